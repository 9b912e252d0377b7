// The suite components that only take a connection or a connection text.
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/suite/Ostrel.h"
#include "platform/suite/Pelvar.h"
#include "platform/suite/Tavorn.h"
#include "platform/suite/Wenlo.h"

namespace {
// A connection of the component's own, from the program's connection text;
// null when it cannot be opened.
std::unique_ptr<orvan::db::Connection> openOwn(const QString& connectionString) {
    // Blank text gives null without any attempt to parse it.
    if (connectionString.trimmed().isEmpty())
        return nullptr;
    try {
        auto options = orvan::db::ConnectionOptions::parse(connectionString);
        options.createMissing = false;
        return orvan::db::Connection::open(options);
    } catch (const std::exception&) {
        return nullptr;
    }
}
} // namespace

namespace Dravik {
clsPatientSearch::clsPatientSearch() = default;
clsPatientSearch::~clsPatientSearch() = default;

bool clsPatientSearch::InitConnection(const QString& connectionString, const QString&) {
    // On failure, any earlier connection and the objects' pointers to it stay as they were.
    auto cn = openOwn(connectionString);
    if (!cn)
        return false;
    // The new connection replaces and destroys any earlier one. The three objects are then pointed
    // at it through raw pointers, so m_cn must keep owning it for as long as they use it.
    m_cn = std::move(cn);
    Admission.setConnection(m_cn.get());
    PatientMaster.setConnection(m_cn.get());
    PatientClass.clsOutPatient.setConnection(m_cn.get());
    return true;
}
} // namespace Dravik

namespace Wenlo {
clsPatient::clsPatient() = default;
clsPatient::~clsPatient() = default;

bool clsPatient::OpenConnection(const QString& connectionString) {
    auto cn = openOwn(connectionString);
    if (!cn)
        return false;
    m_cn = std::move(cn);
    clsAdmission.setConnection(m_cn.get());
    clsPatientMaster.setConnection(m_cn.get());
    return true;
}
} // namespace Wenlo

namespace Fennix {
clsCodeSearch::clsCodeSearch() = default;
clsCodeSearch::~clsCodeSearch() = default;
// This does nothing.
void clsCodeSearch::Initialize_Classes() {}
} // namespace Fennix

namespace Hollan {
clsRadioSearch::clsRadioSearch() = default;
clsRadioSearch::~clsRadioSearch() = default;
void clsRadioSearch::Initialize_Classes() {}
} // namespace Hollan

namespace Tavorn {
clsDrug::clsDrug() = default;
clsDrug::~clsDrug() = default;
// The pointer is borrowed and not owned; a null is stored as well and makes the call return false.
bool clsDrug::InitConnect(orvan::db::Connection* c) {
    m_cn = c;
    generic.connection = c;
    return c != nullptr;
}
} // namespace Tavorn

namespace Ostrel {
bool clsIssuedMedicines::InitConnection(const QString& connectionString) {
    // The connection is opened and destroyed at once, so the result only tells whether it could be
    // opened.
    return openOwn(connectionString) != nullptr;
}
} // namespace Ostrel

namespace Pelvar {
Patient::Patient() = default;
Patient::~Patient() = default;
// This keeps the connection but hands it to no inner object.
bool Patient::InitConnect(const QString& connectionString) {
    auto cn = openOwn(connectionString);
    if (!cn)
        return false;
    m_cn = std::move(cn);
    return true;
}
} // namespace Pelvar

namespace orvan::suite {
// The pointer is borrowed and stored even when null; only the return value tells the caller
// whether it was null.
bool DrugPickList::InitConnection(orvan::db::Connection* c) {
    m_cn = c;
    return c != nullptr;
}
} // namespace orvan::suite

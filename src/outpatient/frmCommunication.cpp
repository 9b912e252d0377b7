#include "outpatient/frmCommunication.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"

#include <QLoggingCategory>
#include <QPushButton>

#include <QPointer>

namespace {
QPointer<frmCommunication> g_default;
}

frmCommunication& frmCommunication::Default() {
    if (!g_default) {
        g_default = new frmCommunication;
        g_default->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *g_default;
}

bool frmCommunication::hasDefault() { return !g_default.isNull(); }

frmCommunication::frmCommunication(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmCommunication"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Communication File"), 12000, 6500,
                                              QStringLiteral("The nurse requests waiting for the section."));
    Q_UNUSED(close);
    mfgrdPatient = new orvan::ui::FlexGrid(this);
    mfgrdPatient->setObjectName(QStringLiteral("mfgrdPatient"));
    place(mfgrdPatient, 240, 1200, 11400, 3900);
    auto button = [this](QPushButton*& b, const char* name, const QString& text, int left) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setEnabled(false);
        place(b, left, 5680, 1320, 420);
    };
    button(cmdRecognize, "cmdRecognize", QStringLiteral("Recognize"), 4440);
    button(cmdPrint, "cmdPrint", QStringLiteral("&Print Request"), 5880);
    button(cmdRevoke, "cmdRevoke", QStringLiteral("&Revoke"), 7320);
    button(cmdChoose, "cmdChoose", QStringLiteral("Process"), 8760);
}

frmCommunication::~frmCommunication() = default;

void frmCommunication::formLoad() {
    orvan::core::trail(QStringLiteral("Open Communication File Form; "));
}

void frmCommunication::formUnload() {
    orvan::core::trail(QStringLiteral("Exit Communication File Form; "));
    if (g_default == this) g_default = nullptr;
}

void frmCommunication::formActivate() {
    cmdRecognize->setVisible(modGlobals.gstrClientName == QLatin1String("KWE"));
    LoadCommunicationList();
}

void frmCommunication::LoadCommunicationList() {
    mfgrdPatient->clearData();
    if (!modGlobals.gcnClinical) return;
    try {
        const auto rs = modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanCommunication"));
        mfgrdPatient->setCols(rs.fieldCount());
        for (int c = 0; c < rs.fieldCount(); ++c) mfgrdPatient->setTextMatrix(0, c, rs.fieldName(c));
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c) cells << rs.at(r, c).toString();
            mfgrdPatient->AddItem(cells.join(QLatin1Char('\t')));
        }
    } catch (const orvan::db::DbError& e) {
        qInfo("frmCommunication: the list could not be read: %s", qUtf8Printable(e.message()));
    }
}

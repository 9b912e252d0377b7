#pragma once
// The site-settings record: the hospital's identity and the section's
// switches, read once at start-up into modGlobals.
#include <QString>
#include <stdexcept>

namespace orvan::db { class Connection; }

namespace orvan::core {

// The record cannot be read: a table without a row, a missing column, or a
// null where start-up needs a value.  message() is shown to the user.
class SiteSettingsError : public std::runtime_error {
public:
    explicit SiteSettingsError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }
private:
    QString m_message;
};

// PATIENT_DATA.tbHospitalInfo (with the server's clock) into the site fields.
void LoadSiteRecord(orvan::db::Connection& c);
// CLINICAL_AREA.tbHospitalInfo into the section's switches and the holiday rate.
void LoadSectionSwitches(orvan::db::Connection& c);

} // namespace orvan::core

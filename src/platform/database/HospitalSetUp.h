#pragma once
// The first set-up of a hospital's own databases, after `orvan-admin init`:
// the hospital record, the section's one-row set-up and the numbering the
// first save draws from.  The demo writes its own.
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace orvan::db {

class Connection;

// The command that sets a hospital up, as the administrator types it.
inline QString hospitalSetUpCommand() {
    return QStringLiteral("orvan-admin hospital NAME --address TEXT --site CODE");
}

struct HospitalRecord {
    QString name;      // PATIENT_DATA.tbHospitalInfo.Company
    QString address;   // Address1
    QString site;      // ClientName: the client-site code, kept as typed
};

// Why the set-up writes nothing: a value is missing, or the databases hold a
// hospital record already.  message() is a sentence for the administrator.
class HospitalSetUpRefused : public std::runtime_error {
public:
    explicit HospitalSetUpRefused(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The first value of `record` that is missing (blank), as a sentence; empty
// when none is.
QString missingHospitalValue(const HospitalRecord& record);

// In one transaction: the hospital record; the section's row of switches
// (every switch off, no holiday surcharge) unless the section already has
// one; the catalogue of rights User Rights grants, where empty; the
// section's charge-slip set-up (in-patient slips "ZI" and
// out-patient slips "ZO", seven digits, from 1) and the counters of request
// numbers, "C...ZQ" slips and cash slips, each from 1, where missing.
// Refuses, writing nothing, a missing value and databases that hold a
// hospital record already (never overwritten).  Returns a line for each
// thing written.
QStringList setUpHospital(Connection& c, const HospitalRecord& record);

} // namespace orvan::db

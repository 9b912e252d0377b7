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

// The first value of `record` that is missing (blank), longer than its
// column or holding a control character (a tab, a line break), as a sentence
// that names the command-line option and its width; empty when every value
// stands.  Values are judged as stored: without blanks at either end.
QString refusedHospitalValue(const HospitalRecord& record);

// The sentence refusedHospitalValue gives for a value longer than `width`
// characters or holding a control character: "<what> is refused: <option>
// takes at most <width> characters ...".  Empty when `value` (judged as
// given) stands.
QString refusedValue(const QString& value, int width, const QString& what, const QString& option);
// A client-site code as `hospital --site` judges it (a blank one apart),
// the sentence naming `option`, the word that gave it ("--site", "CODE").
QString refusedSiteCode(const QString& site, const QString& option);
// The sentence for a value that is missing (left out, blank, or an option
// given without it): "<what> is missing: give it with <option>." where
// `option` is as the administrator types it ("--site CODE").
QString missingValue(const QString& what, const QString& option);

// Why `orvan-admin demo` must not load into these databases, as a sentence:
// they hold a hospital record, patients, users, an administrator password,
// access codes or any other row the demo did not load (a hospital's own
// data, which the demo would replace).  Empty for databases holding only
// what `init` writes and for the demo's own (recognised by the demo's
// hospital record, which no command but the demo writes).  Needs the log-in
// table (Schema::present).
QString demoWouldReplace(Connection& c);

// In one transaction: the hospital record; the section's row of switches
// (every switch off, no holiday surcharge) unless the section already has
// one; the catalogue of rights User Rights grants, where empty; the
// section's charge-slip set-up (in-patient slips "ZI" and
// out-patient slips "ZO", seven digits, from 1) and the counters of request
// numbers, "C...ZQ" slips and cash slips, each from 1, where missing.
// Refuses, writing nothing, a value refusedHospitalValue refuses and
// databases that hold a hospital record already (never overwritten).  Returns a line for each
// thing written.
QStringList setUpHospital(Connection& c, const HospitalRecord& record);

} // namespace orvan::db

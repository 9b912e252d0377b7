#pragma once
// The billed-patient list of the late-charge search: what the billing
// procedure returns, laid out in the list's twenty columns, and the rules
// that turn a listed number into a patient type and an account answer.
#include "platform/database/Recordset.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::receivables {

// One listed patient.  The procedure decides what it returns; the list shows
// its fields by position from column 1 on, so a row keeps them in order.
// Column 2 (the second field) is the admission or visit number.
struct BilledPatientRow {
    QVector<QVariant> fields;
    // The value shown in a list column (1 = the first field); null past the
    // last field.
    QVariant at(int column) const { return column >= 1 && column <= fields.size() ? fields[column - 1] : QVariant(); }
    QString idNumber() const { return at(2).toString(); }
};

// The list's layout after each search: exactly 20 columns, column 0 the
// narrow fixed column, column 8 (discharge date) and 9 to 19 hidden.
struct BilledPatientColumn {
    const char* heading;
    int width;   // twips; 0 hides the column
};
constexpr int kBilledPatientColumns = 20;
const std::array<BilledPatientColumn, kBilledPatientColumns>& billedPatientColumns();

// Runs the billing department's search for the text as typed (not trimmed)
// on the connection; no row gives an empty list.  Throws DbError.
std::vector<BilledPatientRow> SearchBilledPatients(db::Connection& c, const QString& searchText);

// "O" when the number's last character is an upper-case "B" (a visit),
// otherwise "I".
QString patientTypeOf(const QString& number);

// Which patient table answers for the account: the admissions for a numeric
// number, the out-patient visits for any other.  This is a test of its own,
// apart from the type: "123b" is type "I" but is looked up as a visit.
enum class AccountTable { Admissions, Visits };
AccountTable accountTableOf(const QString& number);

// Whether the account still takes late charges.  `LateCharges` False closes
// it; True and null leave it open.  No row for the number: NotFound.
enum class LateChargeAccount { Open, Closed, NotFound };
LateChargeAccount CheckLateChargeAccount(db::Connection& c, const QString& number);

} // namespace orvan::receivables

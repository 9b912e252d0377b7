#pragma once
// The cash link's look-ups apart from any window: the paid items waiting to
// be linked, the walk-ins a paid item may belong to, and a receipt's exams as
// the entry grid shows them.  Each reads through its procedure on the
// caller's connection; a failure throws db::DbError.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::cash {

// One open paid item (CLINICAL_AREA.spOrvan_CashLink), as the list shows it
// from its column 1.
struct CashLinkItem {
    QString receipt, patientName, code, description, amount, quantity, hospNum;
};
std::vector<CashLinkItem> openCashItems(db::Connection& c);

// The last name the listing searches by: the text before the first comma
// (blanks kept), else the first word, else nothing.
QString linkLastName(const QString& patientName);

// One walk-in of the listing (CLINICAL_AREA.spOrvan_CashPatient), its twelve
// columns in order; the hospital number is also the OPD number.
struct CashPatientRow {
    QString hospNum, opdNum, lastName, firstName, middleName, house, barangay, town;
    QDate birthDate;
    QString age, civilStatus, sex;
};
// The walk-ins whose last name begins with `lastName`, typed in any case (the
// names are kept in capitals).
std::vector<CashPatientRow> findCashPatients(db::Connection& c, const QString& lastName);
// The walk-in of `rows` whose name is a cash item's patient name ("LAST,
// FIRST MIDDLE" as the assessment stores it; blanks and case aside), or -1.
int walkInNamed(const std::vector<CashPatientRow>& rows, const QString& patientName);

// One row of the entry grid filled from a receipt: the section's department,
// the code, the description, the unit price and the amount ("0.00"), the
// quantity as the database gave it, and the exam's classification.
struct CashExamLine {
    QString dept, code, exam, price, quantity, amount, classification;
};
// The receipt's open items (CLINICAL_AREA.spOrvan_ListOutExams), each
// classified by `classify` (the shared exam look-up).
std::vector<CashExamLine> receiptExamLines(db::Connection& c, const QString& receipt, const QString& dept,
                                           const std::function<QString(const QString& code)>& classify);

} // namespace orvan::cash

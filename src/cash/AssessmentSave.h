#pragma once
// Storing a cash assessment and writing its slip lines, apart from any
// widget.  The window gathers its boxes and grid rows into an
// AssessmentEntry, runs the checks in order (showing a refusal itself),
// asks for the validated user, then calls saveAssessment and, for Print,
// writeAssessmentSlip.  Each of the two is one transaction on the caller's
// connection: it commits whole or throws (db::DbError) with nothing written.
#include "AssessmentGridHooks.h"
#include "AssessmentRow.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::cash {

struct AssessmentEntry {
    QString lastName, firstName, middleName;   // the boxes as shown
    QString idNum, hospNum, doctorId, doctorName;
    QDate today;                                 // the workstation's date
    QString revenueID = QStringLiteral("ZQ");
    std::vector<AssessmentRow> rows;             // the grid's data rows, in order
};

struct AssessmentRefusal {
    QString text;
    AssessmentIcon icon = AssessmentIcon::Information;
    QString caption;             // empty: the program's own
    bool focusDoctorID = false;
    // A row's refusal: the index in the entry's rows and the column of the
    // cell that holds what was refused, where the window puts the user back
    // with its editor open; -1 for the entry's own.
    int row = -1;
    int col = -1;
};

// Trimmed last name, ", ", trimmed first name, " ", trimmed middle name.
QString storedPatientName(const AssessmentEntry& e);

// The checks of both buttons, before anything else: the doctor, then each
// row's three texts.
std::optional<AssessmentRefusal> checkAssessmentEntry(const AssessmentEntry& e);
// The name, checked before the validation dialog.
std::optional<AssessmentRefusal> checkAssessmentName(const AssessmentEntry& e);
// The code and amount of every row with a department, after the dialog.
std::optional<AssessmentRefusal> checkAssessmentAmounts(const AssessmentEntry& e);

// The 14 values of BILLING's assessment entry procedure for one row.  The
// quantity and amount are the ones the window priced, as plain decimals: a
// fee row's empty quantity stays empty, any other empty one counts one unit.
QVariantList assessmentEntryValues(const AssessmentEntry& e, const AssessmentRow& row, const QString& savedBy,
                                   const QString& number);

// Draws the number and stores every row with a code under it, with an audit
// line each and the user-update log; returns the number.
QString saveAssessment(db::Connection& c, const AssessmentEntry& e, const QString& savedBy, bool forBIR);

// Refills this workstation's print lines with the entry's rows and writes
// the print's audit line.
void writeAssessmentSlip(db::Connection& c, const AssessmentEntry& e, const QString& savedBy, const QString& number);

} // namespace orvan::cash

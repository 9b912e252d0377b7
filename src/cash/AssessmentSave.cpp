/*
 * Checks a cash assessment gathered from the window and writes it through database procedures.
 * Each check returns the first refusal it finds, or nothing, and the window runs them in turn.
 * saveAssessment draws the number, stores one procedure call per coded row with an audit line
 * each, and logs the user update, all in one transaction. writeAssessmentSlip clears the slip
 * lines and refills them from the rows that have a department, again in one transaction. Both read
 * a row's quantity and amount through the same helpers, so the stored entry and the slip carry the
 * same figures.
 */
#include "cash/AssessmentSave.h"

#include "cash/AssessmentGrid.h"
#include "cash/AssessmentNumber.h"
#include "platform/database/Connection.h"

#include <QDateTime>
#include <QRegularExpression>

namespace orvan::cash {

namespace {

// A refusal of the entry's row `row` for what its cell `col` holds.
AssessmentRefusal rowRefusal(const QString& text, int row, int col) {
    // The caption stays empty and the doctor box keeps its focus; the row and column let the
    // window reopen the refused cell.
    return {text, AssessmentIcon::Information, QString(), false, row, col};
}

// The quantity the window priced the row with: an empty one is a fee's own
// (sent empty) or one unit.
QVariant pricedQuantity(const AssessmentRow& r) {
    // A blank quantity is not zero: a fee row sends it empty and any other row sends "1".
    if (r.quantity.trimmed().isEmpty())
        return AssessmentGrid::isFeeRow(r) ? QVariant(QString()) : QVariant(QStringLiteral("1"));
    // Four decimals, then trailing zeros and a bare point are stripped: 2.5000 gives "2.5" and
    // 3.0000 gives "3".
    return AssessmentGrid::cellValue(r.quantity).toPlain(4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The amount cell is read as money and sent with two decimals.
QString pricedAmount(const AssessmentRow& r) { return AssessmentGrid::cellValue(r.amount).toPlain(2); }

// Every audit line goes to the user-log procedure under the entry's revenue ID.
void audit(db::Connection& c, const AssessmentEntry& e, const QString& savedBy, const QString& remark) {
    c.callProcedure(QStringLiteral("CLINICAL_AREA.spSaveUserLogs"), {e.revenueID, savedBy, remark});
}

} // namespace

QString storedPatientName(const AssessmentEntry& e) {
    // Each part is trimmed on its own, so three blank parts give a comma and two spaces;
    // checkAssessmentName trims that to "," and refuses only when the last, first and middle names
    // are all blank.
    return e.lastName.trimmed() + QStringLiteral(", ") + e.firstName.trimmed() + QLatin1Char(' ') + e.middleName.trimmed();
}

std::optional<AssessmentRefusal> checkAssessmentEntry(const AssessmentEntry& e) {
    // Either the doctor's name or the doctor's ID is enough; focusDoctorID sends the user back to
    // the ID box.
    if (e.doctorName.isEmpty() && e.doctorId.isEmpty())
        return AssessmentRefusal{QStringLiteral("Incomplete Data. Enter requesting doctor."), AssessmentIcon::Information,
                                 QStringLiteral("Message"), true};
    for (int i = 0; i < int(e.rows.size()); ++i) {
        const AssessmentRow& r = e.rows[size_t(i)];
        const QString dept = r.dept.trimmed(), code = r.code.trimmed(), particular = r.particular.trimmed();
        // The first failing row wins, and within a row the tests run in this order. A fully blank
        // row passes, and a row holding only a particular is pointed at Department, as a row with
        // a code but no department is.
        if (!particular.isEmpty() && code.isEmpty() && dept.isEmpty())
            return rowRefusal(QStringLiteral("Please check your entry for Department Code and Item Code."), i, acol::Dept);
        if (!code.isEmpty() && dept.isEmpty())
            return rowRefusal(QStringLiteral("Department Code is Missing. Please check your entry."), i, acol::Dept);
        if (!dept.isEmpty() && code.isEmpty())
            return rowRefusal(QStringLiteral("Item Code is Missing. Please check your entry."), i, acol::Code);
    }
    return std::nullopt;
}

std::optional<AssessmentRefusal> checkAssessmentName(const AssessmentEntry& e) {
    if (storedPatientName(e).trimmed() == QLatin1String(","))
        return AssessmentRefusal{QStringLiteral("Please enter the patient's lastname."), AssessmentIcon::Exclamation,
                                 QStringLiteral("Assessment"), false};
    return std::nullopt;
}

std::optional<AssessmentRefusal> checkAssessmentAmounts(const AssessmentEntry& e) {
    for (int i = 0; i < int(e.rows.size()); ++i) {
        const AssessmentRow& r = e.rows[size_t(i)];
        // The cells are not trimmed here, so a department of blanks counts as filled and its row
        // is checked.
        if (r.dept.isEmpty())
            continue;
        if (r.code.isEmpty())
            return rowRefusal(QStringLiteral("itemid not entered"), i, acol::Code);
        // A zero or negative amount points the user at Quantity rather than at Amount.
        if (AssessmentGrid::cellValue(r.amount) <= Money())
            return AssessmentRefusal{QStringLiteral("Please enter the quantity for the exam ") + r.particular + QLatin1Char('.'),
                                     AssessmentIcon::Exclamation, QStringLiteral("Assessment"), false, i, acol::Quantity};
    }
    return std::nullopt;
}

QVariantList assessmentEntryValues(const AssessmentEntry& e, const AssessmentRow& row, const QString& savedBy,
                                   const QString& number) {
    // The procedure takes its 14 values by position. The first is sent empty, the date is today's
    // at midnight, a STAT type maps to "Y" and any other type to "N", and the doctor's name is
    // sent untrimmed.
    return {QString(),
            storedPatientName(e),
            QDateTime(e.today, QTime(0, 0)),
            row.dept,
            row.code,
            pricedQuantity(row),
            pricedAmount(row),
            savedBy,
            number,
            e.idNum.trimmed(),
            row.type == QLatin1String("STAT") ? QStringLiteral("Y") : QStringLiteral("N"),
            e.doctorId.trimmed(),
            e.hospNum.trimmed(),
            e.doctorName};
}

QString saveAssessment(db::Connection& c, const AssessmentEntry& e, const QString& savedBy, bool forBIR) {
    // The number is drawn inside the transaction, so a failure on any row leaves nothing written,
    // the number included.
    db::Transaction tx(c);
    const QString number = drawAssessmentNumber(c, forBIR, e.idNum);
    c.nameSave(QStringLiteral("assessment %1").arg(number));
    for (const AssessmentRow& r : e.rows) {
        // Only rows with a code are stored; blank rows of the grid end here.
        if (r.code.isEmpty())
            continue;
        c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_AssessmentEntry"), assessmentEntryValues(e, r, savedBy, number));
        // One audit line per stored row, naming the number and the row's code.
        audit(c, e, savedBy,
              QStringLiteral("Save Assessment for Patient: ") + e.lastName + QStringLiteral("( ") + number +
                  QStringLiteral(" - ") + r.code + QStringLiteral(" ) "));
    }
    // One user-update log for the whole assessment, after all its rows.
    c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                    {savedBy, e.revenueID, QStringLiteral("SAVE ASSESSMENT ") + number});
    tx.commit();
    return number;
}

void writeAssessmentSlip(db::Connection& c, const AssessmentEntry& e, const QString& savedBy, const QString& number) {
    db::Transaction tx(c);
    // The print lines are cleared first, so lines of an earlier print do not stay behind.
    c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"), {});
    for (const AssessmentRow& r : e.rows) {
        // The slip takes every row with a department, even one the save skipped, and keys it by
        // department followed by code: "LAB" and "001" give "LAB001".
        if (r.dept.isEmpty())
            continue;
        c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_DumpChargeSlip"),
                        {r.dept + r.code, r.particular, pricedQuantity(r), r.routinePrice, pricedAmount(r), savedBy});
    }
    // One audit line for the whole print, where the save writes one per row.
    audit(c, e, savedBy,
          QStringLiteral("Save/Print Assessment for Patient: ") + e.lastName + QStringLiteral("( ") + number +
              QStringLiteral(" ) "));
    tx.commit();
}

} // namespace orvan::cash

/*
 * Draws the next assessment number, either the department charge-slip number for ZQ and the
 * patient's kind or ZQ followed by the BILLING.tbAssessmentNum counter, and draws again while the
 * number is already stored in BILLING.tbCashAssessment.
 */
#include "AssessmentNumber.h"

#include "core/Vb.h"
#include "core/ChargeSlipLookup.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

namespace orvan::cash {

namespace {

bool stored(db::Connection& c, const QString& number) {
    return !c.query(QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment WHERE RefNum = ? LIMIT 1"), {number})
                .isEmpty();
}

QString nextNumber(db::Connection& c, bool forBIR, const QString& idNum) {
    if (forBIR) {
        // Drawn on the save's own connection, inside its transaction (the
        // program's shared one, or another workstation's); the program's
        // variable keeps the number only for the shared connection.
        const QString number = core::ChargeSlipLookup(c).nextDepartmentSlip(QStringLiteral("ZQ"), assessmentPatientKind(idNum));
        if (&c == modGlobals.gcnClinical)
            modGlobals.gstrChargeSlipFormat = number;
        return number;
    }
    // An empty counter table fails before any draw rather than drawing from no row.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbAssessmentNum")).toInt() == 0)
        throw db::DbError(QStringLiteral("The assessment counter (BILLING.tbAssessmentNum) has no row."));
    return QStringLiteral("ZQ") + QString::number(c.drawCounter(QStringLiteral("BILLING.tbAssessmentNum"),
                                                                 QStringLiteral("AssessmentNum")));
}

} // namespace

QString assessmentPatientKind(const QString& idNum) {
    // An ID number that is numeric once trimmed gives I; anything else, an empty one included,
    // gives O.
    return Vb::IsNumeric(idNum.trimmed()) ? QStringLiteral("I") : QStringLiteral("O");
}

QString drawAssessmentNumber(db::Connection& c, bool forBIR, const QString& idNum) {
    QString number = nextNumber(c, forBIR, idNum);
    // Each number already stored costs another draw from the same source, so the loop ends only on
    // an unused number.
    while (stored(c, number))
        number = nextNumber(c, forBIR, idNum);
    return number;
}

} // namespace orvan::cash

#include "AssessmentNumber.h"

#include "core/Vb.h"
#include "core/modGlobals_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

namespace orvan::cash {

namespace {

bool stored(db::Connection& c, const QString& number) {
    return !c.query(QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment WHERE RefNum = ? LIMIT 1"), {number})
                .isEmpty();
}

QString nextNumber(db::Connection& c, bool forBIR, const QString& idNum) {
    if (forBIR)
        return modGlobalsFn::GenerateChargeSlipFormat(QStringLiteral("ZQ"), assessmentPatientKind(idNum));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbAssessmentNum")).toInt() == 0)
        throw db::DbError(QStringLiteral("The assessment counter (BILLING.tbAssessmentNum) has no row."));
    return QStringLiteral("ZQ") + QString::number(c.drawCounter(QStringLiteral("BILLING.tbAssessmentNum"),
                                                                 QStringLiteral("AssessmentNum")));
}

} // namespace

QString assessmentPatientKind(const QString& idNum) {
    return Vb::IsNumeric(idNum.trimmed()) ? QStringLiteral("I") : QStringLiteral("O");
}

QString drawAssessmentNumber(db::Connection& c, bool forBIR, const QString& idNum) {
    QString number = nextNumber(c, forBIR, idNum);
    while (stored(c, number))
        number = nextNumber(c, forBIR, idNum);
    return number;
}

} // namespace orvan::cash

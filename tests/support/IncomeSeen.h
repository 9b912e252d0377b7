#pragma once
// A saved charge as the income reports show it: the rows of a period report
// (today, by the server's clock) that carry one slip, each as "exam|amount".
#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"

#include <QStringList>

namespace orvan::test {

inline QStringList incomeRowsOfSlip(db::Connection& c, const QString& reportFile, const QString& slip) {
    auto r = reports::Report::open(QStringLiteral("\\Reports\\") + reportFile);
    for (int i = 0; i < r->tables().size(); ++i)
        r->logOnTable(i, &c, QStringLiteral("CLINICAL_AREA"));
    const QDate today = c.serverNow().date();
    r->parameterByName(QStringLiteral("From"))->setCurrentValue(today);
    r->parameterByName(QStringLiteral("To"))->setCurrentValue(today);
    const db::Recordset& rows = r->data().rows;
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        if (rows.text(i, QStringLiteral("RefNum")).trimmed() == slip)
            out << rows.text(i, QStringLiteral("Exam")) + u'|' +
                       Money::fromVariant(rows.value(i, QStringLiteral("Amount"))).toPlain(2);
    out.sort();
    return out;
}

} // namespace orvan::test

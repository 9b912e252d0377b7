/*
 * Produces charge-slip numbers and looks up a patient's existing charges on the connection the
 * object holds. Department slips come already formatted from a stored procedure. Cash slips are
 * drawn from the first counter row through Connection::drawCounter and wrapped here. Every failure
 * is raised as DbError for the caller to report.
 */
#include "core/ChargeSlipLookup.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

using orvan::db::DbError;
using orvan::db::Recordset;

namespace orvan::core {

QString ChargeSlipLookup::nextDepartmentSlip(const QString& departmentCode, const QString& patientKind) const {
    const Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spGenerateChargeSlipFormat"),
                                           {departmentCode, patientKind});
    // A department with no slip set-up returns no row, and the error message names the department
    // code.
    if (rs.isEmpty())
        throw DbError(QStringLiteral("No charge slip number could be made: the charge slip set-up has no row for "
                                     "department %1.")
                          .arg(departmentCode));
    return rs.text(0, QStringLiteral("ChargeSlip"));
}

QString ChargeSlipLookup::nextCashSlip() const {
    // The counter's first row by key: a second row, if one was ever stored,
    // is left alone.  Keys never change, so the key read here is still the
    // first when the draw runs.
    const QVariant key = m_c.scalar(QStringLiteral("SELECT MIN(SlipKey) FROM CLINICAL_AREA.tbOrvanSlip"));
    if (key.isNull())
        throw DbError(QStringLiteral("The counter CLINICAL_AREA.tbOrvanSlip.ChargeSlip has no row."));
    // The draw is limited to the row whose key was just read. Example: a drawn value of 1041 gives
    // "C1041R".
    const qint64 n = m_c.drawCounter(QStringLiteral("CLINICAL_AREA.tbOrvanSlip"), QStringLiteral("ChargeSlip"),
                                     QStringLiteral("SlipKey = ?"), {key});
    return QLatin1Char('C') + QString::number(n) + QLatin1Char('R');
}

QString ChargeSlipLookup::currentCashSlip() const {
    // Reads without drawing. ORDER BY SlipKey LIMIT 1 picks the same row as the MIN(SlipKey) that
    // nextCashSlip draws from.
    const Recordset rs = m_c.query(QStringLiteral("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip ORDER BY SlipKey LIMIT 1"));
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("ChargeSlip"));
}

std::optional<ChargeSlipLookup::Charged> ChargeSlipLookup::alreadyCharged(const QString& IdNum, const QString& revenueID,
                                                                          const QString& itemID) const {
    const Recordset rs = m_c.callProcedure(QStringLiteral("REPORTS.sp_Check_CurrentCharges"), {IdNum, revenueID, itemID});
    if (rs.isEmpty())
        return std::nullopt;
    const Money amount = Money::fromVariant(rs.value(0, QStringLiteral("Amount")));
    // A charge of zero or less counts as not charged, just as an empty result does.
    if (!(amount > Money()))
        return std::nullopt;
    const QDateTime when = Recordset::toDateTime(rs.value(0, QStringLiteral("DateCharge")));
    // A date that does not convert falls back to the column's raw text, so the warning still shows
    // when the charge was made.
    return Charged{amount, when.isValid() ? Vb::DateTimeText(when) : rs.text(0, QStringLiteral("DateCharge"))};
}

} // namespace orvan::core

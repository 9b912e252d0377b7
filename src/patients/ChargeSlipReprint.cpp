/*
 * Fetches a patient's charge-slip listing, turns its rows into ChargedLine values with matching
 * grid columns, and stages one slip for re-printing. chargedLines and chargedLineColumns both work
 * by column position. Columns past the amount go into `further` in order, and each gets a generic
 * Auto-format column at the same index. prepareReprint reads the slip's lines before it opens its
 * transaction, so an empty slip returns nothing without clearing or writing anything. Otherwise
 * the clear, the per-line saves and the log line are committed together.
 */
#include "ChargeSlipReprint.h"

#include "platform/database/Connection.h"

namespace orvan::patients {

db::Recordset chargeSlipListing(db::Connection& c, const QString& idNum) {
    return c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvan_getchargeslip"), {idNum});
}

std::optional<QString> prepareReprint(db::Connection& c, const QString& refNum, const QString& employeeCode,
                                      const QString& revenueId) {
    const db::Recordset lines =
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvan_getchargeslipbyrefnum"), {refNum});
    if (lines.isEmpty())
        return std::nullopt;
    // The slip number comes from the first returned line and is returned untrimmed; only the log
    // text below trims it.
    const QString slipNo = lines.text(0, QStringLiteral("charge slip no."));
    db::Transaction tx(c);
    // Only this workstation's rows: another one may be printing at this moment.
    c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"));
    for (int r = 0; r < lines.recordCount(); ++r) {
        // The examination carries one blank after it on the slip.
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansavechargeslip"),
                        {lines.text(r, QStringLiteral("code")), lines.text(r, QStringLiteral("Examination")) + QLatin1Char(' '),
                         lines.text(r, QStringLiteral("Quantity")), lines.text(r, QStringLiteral("Amount")),
                         lines.text(r, QStringLiteral("Remarks"))});
    }
    // The log text trims the slip number: a slip read as "  1234 " logs "REPRINT CHARGESLIP 1234",
    // while the caller still gets "  1234 ".
    c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                    {employeeCode, revenueId, QStringLiteral("REPRINT CHARGESLIP ") + slipNo.trimmed()});
    tx.commit();
    return slipNo;
}

std::vector<ChargedLine> chargedLines(const db::Recordset& rs) {
    std::vector<ChargedLine> rows;
    rows.reserve(size_t(rs.recordCount()));
    // A column the result lacks reads as a null QVariant, so a listing with fewer than six fields
    // still builds rows; the missing text fields become empty strings.
    const auto cell = [&rs](int r, int c) { return c < rs.fieldCount() ? rs.at(r, c) : QVariant(); };
    for (int r = 0; r < rs.recordCount(); ++r) {
        ChargedLine l{db::Recordset::toDateTime(cell(r, 0)), cell(r, 1).toString(), cell(r, 2).toString(),
                      cell(r, 3).toString(), cell(r, 4), std::nullopt, {}};
        // Only a non-null cell is converted, so a blanked line keeps amount empty instead of
        // getting a converted null.
        if (!cell(r, 5).isNull())
            l.amount = Money::fromVariant(cell(r, 5));
        // Extra cells are kept in result order, and index c - 6 here is the index
        // chargedLineColumns reads back.
        for (int c = 6; c < rs.fieldCount(); ++c)
            l.further << rs.at(r, c);
        rows.push_back(std::move(l));
    }
    return rows;
}

std::vector<grid::Field<ChargedLine>> chargedLineColumns(const QStringList& headings, int amountWidth) {
    using grid::Column;
    using R = ChargedLine;
    // QStringList::value gives an empty heading past the list's end, so the six fixed columns
    // exist even with fewer headings.
    const auto head = [&headings](int c) { return headings.value(c); };
    std::vector<grid::Field<R>> f = {
        grid::field(Column(QStringLiteral("TransDate"), head(0), 2000).as(grid::Format::GeneralDate), &R::transDate),
        grid::field(Column(QStringLiteral("RefNum"), head(1), 1500), &R::refNum),
        grid::field(Column(QStringLiteral("ItemID"), head(2), 800), &R::itemId),
        grid::field(Column(QStringLiteral("Description"), head(3), 3100), &R::description),
        grid::field(Column(QStringLiteral("Quantity"), head(4), 1000).as(grid::Format::Auto), &R::quantity),
        grid::field(Column(QStringLiteral("Amount"), head(5), amountWidth).right().as(grid::Format::Money), &R::amount),
    };
    // Heading 8, for example, becomes a column reading further[2]; a row with fewer extra cells
    // shows a null value there through QList::value.
    for (int c = 6; c < headings.size(); ++c)
        f.push_back(grid::field<R>(Column(headings[c], headings[c], 1500).as(grid::Format::Auto),
                                   [i = c - 6](const R& r) { return r.further.value(i); }));
    return f;
}

} // namespace orvan::patients

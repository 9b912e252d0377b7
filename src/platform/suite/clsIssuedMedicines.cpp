// The issued-medicines component's reading of the stock card and of the
// return requests.
#include "platform/database/Connection.h"
#include "platform/database/Values.h"
#include "platform/suite/Ostrel.h"

namespace Ostrel {

using orvan::db::DbError;
using orvan::db::Recordset;

clsIssuedMedicines::clsIssuedMedicines() = default;
clsIssuedMedicines::~clsIssuedMedicines() = default;

namespace {
// Same guard as in the drug component, so a component without a connection throws instead of
// dereferencing null.
orvan::db::Connection& need(orvan::db::Connection* c) {
    if (!c)
        throw DbError(QStringLiteral("The issued-medicines component has no database connection."));
    return *c;
}
} // namespace

// One line per charge slip and item that issued more than it cancelled; the
// held quantity subtracts the slip's return requests that were not revoked
// (open or posted).  `filterColumn` is a code constant.
std::vector<IssuedLine> clsIssuedMedicines::lines(const QString& admissionNumber, const QString& filterColumn,
                                                  const QString& filter) {
    // Issued sums every 'O' row of a slip and item, so a reversal's negative quantity nets against
    // the issue, and HAVING drops groups netting to zero or less. COALESCE counts a null
    // RecordStatus as not revoked, and gives 0 when there are no requests. Example: issues 10 and
    // -2, requests 3 and 1, the 1 marked 'R': Issued 8, Returned 3, held 5.
    const Recordset rs = need(m_cn).query(
        QStringLiteral("SELECT s.RefNum AS ChargeSlip, s.ItemID, MAX(m.ItemName) AS ItemName, "
                       "MAX(m.Description) AS Description, SUM(s.Quantity) AS Issued, "
                       "COALESCE((SELECT SUM(r.Quantity) FROM INVENTORY.tbPharmaCommunication r "
                       "  WHERE r.IDNum = s.IdNum AND r.ChargeSlip = s.RefNum AND r.ItemID = s.ItemID "
                       "  AND COALESCE(r.RecordStatus, '') <> 'R'), 0) AS Returned "
                       "FROM INVENTORY.tbInvStockCard s LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = s.ItemID "
                       "WHERE s.IdNum = ? AND s.TransType = 'O' AND s.%1 = ? "
                       "GROUP BY s.IdNum, s.RefNum, s.ItemID HAVING SUM(s.Quantity) > 0 "
                       "ORDER BY s.RefNum, s.ItemID")
            .arg(filterColumn),
        {admissionNumber.trimmed(), filter.trimmed()});
    std::vector<IssuedLine> out;
    out.reserve(size_t(rs.recordCount()));
    // The columns are found once for the whole list, not once a row.
    const int slip = rs.fieldIndex(QStringLiteral("ChargeSlip")), item = rs.fieldIndex(QStringLiteral("ItemID")),
              name = rs.fieldIndex(QStringLiteral("ItemName")), description = rs.fieldIndex(QStringLiteral("Description")),
              issued = rs.fieldIndex(QStringLiteral("Issued")), returned = rs.fieldIndex(QStringLiteral("Returned"));
    for (int i = 0; i < rs.recordCount(); ++i) {
        IssuedLine l;
        l.chargeSlip = orvan::db::textOf(rs.at(i, slip));
        l.itemCode = orvan::db::textOf(rs.at(i, item));
        // Each part and the whole are trimmed, so a missing name or description leaves no stray
        // space.
        l.name = (orvan::db::textOf(rs.at(i, name)).trimmed() + QLatin1Char(' ') + orvan::db::textOf(rs.at(i, description)).trimmed()).trimmed();
        l.issued = orvan::db::numberOf(rs.at(i, issued));
        // Nothing clamps this: requests above the net issue give a negative held quantity.
        l.held = l.issued - orvan::db::numberOf(rs.at(i, returned));
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<IssuedLine> clsIssuedMedicines::linesOfSlip(const QString& admissionNumber, const QString& chargeSlip) {
    return lines(admissionNumber, QStringLiteral("RefNum"), chargeSlip);
}

std::vector<IssuedLine> clsIssuedMedicines::linesAtLocation(const QString& admissionNumber, const QString& location) {
    return lines(admissionNumber, QStringLiteral("LocationID"), location);
}

// Gives the same difference as one line of lines() for a single slip and item, but without the
// HAVING filter, so a net issue of zero or less still yields a number. SUM over no rows is null
// and counts as 0. Example: issued 5, requests 2: returns 3.
double clsIssuedMedicines::heldQuantity(const QString& admissionNumber, const QString& chargeSlip,
                                        const QString& itemCode) {
    orvan::db::Connection& c = need(m_cn);
    const QVariantList keys{admissionNumber.trimmed(), chargeSlip.trimmed(), itemCode.trimmed()};
    const QVariant issued = c.scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY.tbInvStockCard "
                                                    "WHERE IdNum = ? AND RefNum = ? AND ItemID = ? AND TransType = 'O'"),
                                     keys);
    const QVariant asked = c.scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY.tbPharmaCommunication "
                                                   "WHERE IDNum = ? AND ChargeSlip = ? AND ItemID = ? "
                                                   "AND COALESCE(RecordStatus, '') <> 'R'"),
                                    keys);
    return (issued.isNull() ? 0.0 : issued.toDouble()) - (asked.isNull() ? 0.0 : asked.toDouble());
}

// An index outside the list, such as pick's -1 on cancel, returns an empty code and leaves
// ChargeSlip and IssuedQuantity unchanged. Otherwise both are set from the chosen line before its
// item code is returned.
QString clsIssuedMedicines::choose(const std::vector<IssuedLine>& lines, int index) {
    if (index < 0 || index >= int(lines.size()))
        return {};
    const IssuedLine& l = lines[size_t(index)];
    ChargeSlip = l.chargeSlip;
    IssuedQuantity = l.held;
    return l.itemCode;
}

QString clsIssuedMedicines::ShowList(const QString& admissionNumber, const QString& chargeSlip,
                                     const QString& patientName) {
    // The trimmed patient name serves as the pick window's caption.
    const std::vector<IssuedLine> found = linesOfSlip(admissionNumber, chargeSlip);
    return choose(found, pick(patientName.trimmed(), found));
}

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString& admissionNumber, const QString& title) {
    // DrugsORCSR picks location "20" when true and "21" when false.
    const std::vector<IssuedLine> found =
        linesAtLocation(admissionNumber, DrugsORCSR ? QStringLiteral("20") : QStringLiteral("21"));
    return choose(found, pick(title, found));
}

} // namespace Ostrel

// The drug component's item search and the drug pick lists: items of the
// inventory master with their stock row at one location.
#include "platform/database/Connection.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/PickList.h"
#include "platform/suite/Tavorn.h"

namespace {

using orvan::db::DbError;
using orvan::db::Recordset;

// Turns a missing connection into a DbError naming the caller, so each query below fails with a
// readable message instead of dereferencing null.
orvan::db::Connection& need(orvan::db::Connection* c, const char* who) {
    if (!c)
        throw DbError(QStringLiteral("The %1 has no database connection.").arg(QLatin1String(who)));
    return *c;
}

// Builds a LIKE pattern for values that start with the typed text. It trims, upper-cases, escapes,
// then appends %. Example: " 5%_a" becomes "5\%\_A%". Empty text gives "%", which matches every
// row.
QString beginsWith(QString text) {
    text = text.trimmed().toUpper();
    // Backslashes are doubled first; done later, this would also double the escapes added for %
    // and _. The backslash matches the ESCAPE '\\' used in listing.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text + QLatin1Char('%');
}

} // namespace

namespace Tavorn {

namespace {
// Shared select list, ending at the master alias m. Each caller appends its own join of tbInvent
// as i and then kClass, so the i. and c. columns resolve only once those joins follow. load reads
// these columns by name.
const QString kItemColumns = QStringLiteral(
    "SELECT m.ItemID, m.ItemName, m.Description, m.GenericName, m.Status, m.ClassificationCode, "
    "c.Classification, i.OnHand, i.SellingPriceIn, i.SellingPriceOut FROM INVENTORY.tbInvMaster m ");
const QString kClass = QStringLiteral("LEFT JOIN INVENTORY.tbInvClassification c ON c.ClassificationCode = m.ClassificationCode ");
} // namespace

// Reads the first row only. An empty result returns false and leaves every field as it was, so a
// failed search keeps the previous drug's values.
bool clsDrug::load(const Recordset& rs) {
    if (rs.isEmpty())
        return false;
    DrugCode = rs.text(0, QStringLiteral("ItemID"));
    DrugName = rs.text(0, QStringLiteral("ItemName"));
    Description = rs.text(0, QStringLiteral("Description"));
    GenericName = rs.text(0, QStringLiteral("GenericName"));
    Status = rs.flag(0, QStringLiteral("Status"));
    Classification.ClassificationCode = rs.text(0, QStringLiteral("ClassificationCode"));
    Classification.Classification = rs.text(0, QStringLiteral("Classification"));
    Invent.stockOnHand = rs.number(0, QStringLiteral("OnHand"));
    Invent.SellingPriceIn = orvan::Money::fromVariant(rs.value(0, QStringLiteral("SellingPriceIn")));
    Invent.SellingPriceOut = orvan::Money::fromVariant(rs.value(0, QStringLiteral("SellingPriceOut")));
    return true;
}

// The inner join means an item with no stock row at that location is not found at all.
bool clsDrug::SearchDrug(const QString& itemCode, const QString& location, const QString&) {
    return load(need(m_cn, "drug component").query(
        kItemColumns + QStringLiteral("JOIN INVENTORY.tbInvent i ON i.ItemID = m.ItemID ") + kClass +
            QStringLiteral("WHERE i.ItemID = ? AND i.LocationID = ?"),
        {itemCode.trimmed(), location.trimmed()}));
}

// The left join keeps an item with no stock row, its OnHand and prices then null. When several
// stock rows exist, location '20' sorts first, then the lowest LocationID, and LIMIT 1 keeps that
// one.
bool clsDrug::SearchDrug(const QString& itemCode) {
    return load(need(m_cn, "drug component").query(
        kItemColumns + QStringLiteral("LEFT JOIN INVENTORY.tbInvent i ON i.ItemID = m.ItemID ") + kClass +
            QStringLiteral("WHERE m.ItemID = ? ORDER BY CASE WHEN i.LocationID = '20' THEN 0 ELSE 1 END, i.LocationID LIMIT 1"),
        {itemCode.trimmed()}));
}

// A null location means no location test; both overloads go through find.
bool clsDrug::GenericSearch::Search(const QString& text) { return find(text, nullptr); }
bool clsDrug::GenericSearch::Search(const QString& text, const QString& location) { return find(text, &location); }

// Matches the generic by exact code, upper-cased. With a location, it also needs some master item
// of the same generic name stocked there. No match returns false and leaves GenericCode,
// GenericName and ClassificationName as they were.
bool clsDrug::GenericSearch::find(const QString& text, const QString* location) {
    QString sql = QStringLiteral("SELECT g.GenericCode, g.GenericName, c.Classification FROM INVENTORY.tbInvGeneric g "
                                 "LEFT JOIN INVENTORY.tbInvClassification c ON c.ClassificationCode = g.ClassificationCode "
                                 "WHERE g.GenericCode = ?");
    QVariantList params{text.trimmed().toUpper()};
    if (location) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM INVENTORY.tbInvMaster m JOIN INVENTORY.tbInvent i ON i.ItemID = m.ItemID "
                              "WHERE m.GenericName = g.GenericName AND i.LocationID = ?)");
        params << location->trimmed();
    }
    const Recordset rs = need(connection, "drug component").query(sql, params);
    if (rs.isEmpty())
        return false;
    GenericCode = rs.text(0, QStringLiteral("GenericCode"));
    GenericName = rs.text(0, QStringLiteral("GenericName"));
    ClassificationName = rs.text(0, QStringLiteral("Classification"));
    return true;
}

} // namespace Tavorn

namespace orvan::suite {

// Builds the pick list's rows: items stocked at the location whose name or code starts with the
// text, capped at 500. The name is the generic or the item name, by `generic`. activeOnly keeps
// Status 0 or null only. arg fills both %1 places with the same column, and `like` is passed twice
// for the two placeholders.
QVector<PickRow> DrugPickList::listing(const QString& text, bool activeOnly, const QString& location) {
    const QString name = generic ? QStringLiteral("m.GenericName") : QStringLiteral("m.ItemName");
    const QString like = beginsWith(text);
    const Recordset rs = need(m_cn, "drug pick list").query(
        QStringLiteral("SELECT m.ItemID, m.ItemName, m.Description, m.GenericName, i.SellingPriceIn "
                       "FROM INVENTORY.tbInvent i JOIN INVENTORY.tbInvMaster m ON m.ItemID = i.ItemID "
                       "WHERE i.LocationID = ? AND (%1 LIKE ? ESCAPE '\\' OR m.ItemID LIKE ? ESCAPE '\\')%2 "
                       "ORDER BY %1, m.ItemID LIMIT 500")
            .arg(name, activeOnly ? QStringLiteral(" AND COALESCE(m.Status, 0) = 0") : QString()),
        {location.trimmed(), like, like});
    QVector<PickRow> rows;
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Item name and description joined by one space; an empty description leaves a trailing
        // space.
        const QString brand = rs.text(i, QStringLiteral("ItemName")).trimmed() + QLatin1Char(' ') +
                              rs.text(i, QStringLiteral("Description")).trimmed();
        rows.push_back({rs.text(i, QStringLiteral("ItemID")),
                        generic ? rs.text(i, QStringLiteral("GenericName")) + QStringLiteral(" (") + brand + QLatin1Char(')') : brand,
                        orvan::Money::fromVariant(rs.value(i, QStringLiteral("SellingPriceIn"))).toGrouped()});
    }
    return rows;
}

// The caption is ListTitle when set, else "Supplies" for location "21" and "Medicines" for any
// other. The lambda keeps copies of activeOnly and location and reruns listing for the text it is
// given. Cancelling returns an empty string.
QString DrugPickList::ShowList(const QString& text, bool activeOnly, const QString& location) {
    const QString caption = !ListTitle.isEmpty() ? ListTitle
                            : location.trimmed() == QLatin1String("21") ? QStringLiteral("Supplies")
                                                                         : QStringLiteral("Medicines");
    PickList list(QStringLiteral("frmDrugList"), caption,
                  {QStringLiteral("Code"), generic ? QStringLiteral("Generic Name") : QStringLiteral("Item"),
                   QStringLiteral("Price")},
                  [this, activeOnly, location](const QString& t) { return listing(t, activeOnly, location); }, text.trimmed());
    return list.pick().value_or(QString());
}

} // namespace orvan::suite

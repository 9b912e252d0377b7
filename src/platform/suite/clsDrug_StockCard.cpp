// The drug component's stock-card posting.
//
// Positions of the call (1-based) and where each goes on the stock card:
//   1 HospNum          8 Amount (signed)       15 ReturnFlag (number)   22 TransType ("O" issue)
//   2 IdNum            9 UserID                16 RevenueID             24 ReturnStatus (number)
//   3 ItemID          10 Frequency             17 StockCardRevenueID    25 CreditMemoNum
//   4 TransDate text  11 Reference             18 SourceRef             26 PrintStatus (number)
//   5 RefNum (slip)   12 LocationID            19 TransCode             28 EncodedBy
//   6 Quantity        13 Remarks               20, 21, 23, 27 not kept
//   7 QtyIssued       14 RoomID
#include "platform/database/Connection.h"
#include "platform/suite/Tavorn.h"

#include <QLocale>

#include <iterator>

namespace Tavorn {

using orvan::db::DbError;

namespace {

struct Column {
    int pos;
    const char* name;
    int width;   // text: declared length (-1: any length); 0 for a number
};

const Column kColumns[] = {
    {1, "HospNum", 20},  {2, "IdNum", 20},    {3, "ItemID", 20},      {5, "RefNum", 20},
    {6, "Quantity", 0},  {7, "QtyIssued", 0}, {8, "Amount", 0},       {9, "UserID", 20},
    {10, "Frequency", 10}, {11, "Reference", 60}, {12, "LocationID", 10}, {13, "Remarks", -1},
    {14, "RoomID", 20},  {15, "ReturnFlag", 0}, {16, "RevenueID", 10}, {17, "StockCardRevenueID", 10},
    {18, "SourceRef", 20}, {19, "TransCode", 5}, {22, "TransType", 5}, {24, "ReturnStatus", 0},
    {25, "CreditMemoNum", 20}, {26, "PrintStatus", 0}, {28, "EncodedBy", 20},
};

const int kAmountPos = 8;

bool given(const QVariantList& a, int pos) {
    return pos <= a.size() && a[pos - 1].isValid() && !a[pos - 1].isNull();
}

// The date texts the callers send: "MM/dd/yyyy hh:mm" (24-hour), with
// seconds, or with AM/PM.
QDateTime parseDate(const QString& text) {
    const QString t = text.simplified();
    // Read as the clock reads, through no zone's rules.
    for (const char* f : {"M/d/yyyy H:mm", "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP",
                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "M/d/yyyy"}) {
        const QDateTime dt = orvan::db::wallClockOf(t, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

void clsDrug::AppendStockCard(const QVariantList& args) {
    static const QString who = QStringLiteral("Drug.AppendStockCard");
    if (!m_cn)
        throw DbError(who + QStringLiteral(": the drug component has no connection."));
    if (args.size() != 22 && args.size() != 28)
        throw DbError(QStringLiteral("%1 takes 22 or 28 arguments, %2 given.").arg(who).arg(args.size()));
    if (!given(args, 3) || args[2].toString().trimmed().isEmpty())
        throw DbError(who + QStringLiteral(": no item given."));
    // The date comes as the callers' text, or as a date-time value.
    const QDateTime when = !given(args, 4) ? QDateTime()
                           : args[3].typeId() == QMetaType::QDateTime ? args[3].toDateTime()
                                                                      : parseDate(args[3].toString());
    if (!when.isValid())
        throw DbError(QStringLiteral("%1: \"%2\" is no date.").arg(who, args[3].toString()));

    // Every column goes, a value not given as NULL: one statement text.
    static const QString sql = [] {
        QStringList cols{QStringLiteral("TransDate")};
        for (const Column& col : kColumns)
            cols << QString::fromLatin1(col.name);
        return QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (%1) VALUES (%2)")
            .arg(cols.join(QLatin1Char(',')), QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    }();
    QVariantList vals{when};
    vals.reserve(1 + qsizetype(std::size(kColumns)));
    for (const Column& col : kColumns) {
        if (!given(args, col.pos)) {
            vals << (col.width ? orvan::db::nullText() : orvan::db::nullNumber());
            continue;
        }
        const QVariant& v = args[col.pos - 1];
        if (col.width) {
            const QString s = v.toString();
            // Refused rather than cut, on every backend alike.
            if (col.width > 0 && s.size() > col.width)
                throw DbError(QStringLiteral("%1: %2 takes %3 characters, %4 given.")
                                  .arg(who, QString::fromLatin1(col.name)).arg(col.width).arg(s.size()));
            vals << s;
        } else {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                throw DbError(QStringLiteral("%1: %2 must be a number, not \"%3\".")
                                  .arg(who, QString::fromLatin1(col.name), v.toString()));
            if (col.pos == kAmountPos) {
                // The amount goes in as the exact decimal it was given.
                const std::optional<orvan::Money> exact = orvan::Money::parse(v.toString());
                vals << (exact ? *exact : orvan::Money::fromDouble(d)).toVariant();
            } else {
                vals << d;
            }
        }
    }
    m_cn->execute(sql, vals);

    // A posted return (the 28 values) puts its quantity back into the stock
    // of its location.
    if (args.size() == 28 && given(args, 6) && given(args, 12)) {
        m_cn->execute(QStringLiteral("UPDATE INVENTORY.tbInvent SET OnHand = COALESCE(OnHand, 0) + ? "
                                     "WHERE ItemID = ? AND LocationID = ?"),
                      {args[5].toDouble(), args[2].toString(), args[11].toString()});
    }
    // An issue takes the quantity out of its location's stock; its reversal
    // (a negative quantity) puts it back.
    if (given(args, 22) && args[21].toString().trimmed() == QLatin1String("O") && given(args, 12)) {
        m_cn->execute(QStringLiteral("UPDATE INVENTORY.tbInvent SET OnHand = COALESCE(OnHand, 0) - ? "
                                     "WHERE ItemID = ? AND LocationID = ?"),
                      {args[5].toDouble(), args[2].toString(), args[11].toString()});
    }
}

} // namespace Tavorn

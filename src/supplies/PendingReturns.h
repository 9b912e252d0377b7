#pragma once
// The return requests of one admission with their status, and the revoke
// of one still open.  No widget: the pending-requests window shows and asks.
#include "platform/Money.h"
#include "platform/widgets/RowModel.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::supplies {

// One request as the station's procedure lists it.
struct PendingRow {
    QVariant requested;       // date and time of the request (empty on the blank row)
    QString refNo;            // the charge slip
    QString code;
    QString description;
    QVariant quantity;
    QVariant amount;          // Money
    QString status;           // "PENDING", "REVOKED", "POSTED"
    QString creditMemo;
};

class PendingReturns {
public:
    // Column 0 is the grid's fixed column, of width 0; the procedure's
    // columns fill 1 to 8.
    static std::vector<grid::Field<PendingRow>> fields();
    // True when the row shows as pending (black, revocable): its status
    // upper-cased, not trimmed, is "PENDING".
    static bool isPending(const PendingRow& r) { return r.status.toUpper() == QLatin1String("PENDING"); }
    // An admission number with every space removed.
    static QString withoutSpaces(QString idNum) { return idNum.remove(QLatin1Char(' ')); }

    // The admission's requests in request order; none gives one blank row,
    // as the grid keeps its empty row.
    static std::vector<PendingRow> load(db::Connection& c, const QString& idNum);
    // Revokes the request while it is still open; false when no open
    // request has those keys (posted or revoked elsewhere meanwhile).
    static bool revoke(db::Connection& c, const QString& idNum, const PendingRow& r);
};

} // namespace orvan::supplies

/*
 * Looks up a room's station with one parameterized query, returning an empty text when the room
 * has no row.
 */
#include "RoomStation.h"

#include "platform/database/Connection.h"

namespace orvan::cash {

QString Get_StationID(db::Connection& c, const QString& roomID) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT StationID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"), {roomID});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("StationID"));
}

} // namespace orvan::cash

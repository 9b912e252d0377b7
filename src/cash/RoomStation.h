#pragma once
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::cash {

// The station of a room (BUILD_FILE.tbCoRoom.StationID); empty for a room
// without a row.  Database errors reach the caller.
QString Get_StationID(db::Connection& c, const QString& roomID);

} // namespace orvan::cash

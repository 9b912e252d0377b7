#pragma once
#include <QtGlobal>

namespace orvan::db { class Connection; }

namespace orvan::shell {

// The three counts the main window polls, as plain calls on the connection
// so they can be measured and tested without the window.  A null count reads
// as 0; a failing statement throws DbError.
qint64 pendingRequestCount(db::Connection& c);   // sp_OrvanCheckPending, TotalPending
qint64 packageRequestCount(db::Connection& c);   // unprinted package rows of the section
qint64 dischargeNoticeCount(db::Connection& c);  // sp_Orvan_LoadDischargeNoticeCount, recCount

} // namespace orvan::shell

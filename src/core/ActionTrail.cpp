#include "core/ActionTrail.h"
#include "platform/database/Connection.h"

namespace orvan::core {

void appendTrail(orvan::db::Connection& log, const QString& employee, const QString& note) {
    // Appended on the server in one statement, to the newest open row:
    // reading the remarks and writing them back whole would let two programs
    // of one employee overwrite each other's newest note.
    log.callProcedure(QStringLiteral("CLINICAL_AREA.sp_VEK_AppendLogRemarks"), {employee, note});
}

} // namespace orvan::core

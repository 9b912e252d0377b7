#pragma once
// Demo results written as the site's own result form writes them: through
// the header and entry procedures, in the site's call shape.
#include "platform/database/Connection.h"

#include <QStringList>
#include <QVector>

namespace orvan::db {

struct DemoResult {
    QString requestNum, hospNum, idNum, itemId, patientType, doctorId, rt, orvanologist, interpretation;
    QDateTime transDate, resultDate;
    QStringList values;     // the 18 values of the standard form, slot 0 to 17
    QVector<bool> flags;   // the 18 interpretation flags
};

void saveDemoResult(Connection& c, const DemoResult& r);

} // namespace orvan::db

// What a rules file may include.
#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "platform/widgets/RowModel.h"

#include <QSqlQuery>
#include <QString>
#include <QtCore/QDate>
#include <memory>

int rateRulesProbe() { return 0; }

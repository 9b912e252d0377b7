#pragma once
#include <QString>
#include <QStringList>

namespace orvan::db {

// Which databases a program opens: the --db option, else the ORVAN_DB
// environment variable, else the embedded SQLite set in the user's data folder.
QString connectionText(const QStringList& arguments);
QString defaultSqliteFolder();

} // namespace orvan::db

#pragma once
// Views that the program builds as it reads them: a report template names
// one as a table (`table Values CLINICAL_AREA.dbo.vwOrvanResultValues`) and
// the report engine puts in the view's query, with its values bound, where
// the template reads the table.  Each is made from a table of the program
// (the blood-gas values read where the form that stored a row keeps them),
// so the databases hold no copy of it to keep up to date.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace orvan::db {

struct ProgramViewQuery {
    QString sql;            // a SELECT; "?" for each value of `params`, in order
    QVariantList params;
};

struct ProgramView {
    QString name;           // DATABASE.view, as a template's table location gives it
    // The tables the query reads (DATABASE.table), for the template check.
    QStringList tables;
    std::function<ProgramViewQuery()> query;
};

class ProgramViews {
public:
    static bool add(ProgramView view);
    // The view of that name (DATABASE.view, any case); null when none.
    static const ProgramView* find(const QString& name);
};

} // namespace orvan::db

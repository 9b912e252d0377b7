#pragma once
// Listing statements handed between the patient pickers and their callers.
//
// A picker keeps its callers' interface of "a statement text", but every value
// typed or read travels beside the text, bound: nothing is pasted into SQL.
// A statement text is either
//   - a stored-procedure call: a name ("CLINICAL_AREA.spGlobal_RegularPatients";
//     an unqualified name resolves in CLINICAL_AREA) followed by its arguments,
//     each `?` (the next bound value), a quoted code constant ('0'), a number
//     or NULL, optionally in parentheses:
//         CLINICAL_AREA.spOrvan_SearchRevenue '0', ?
//   - or an SQL query with `?` placeholders.
#include "platform/database/Recordset.h"
#include "platform/widgets/RowModel.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace orvan::db { class Connection; }
namespace orvan::ui { class FlexGrid; }

namespace orvan::patients {

struct Statement {
    QString text;
    QVariantList params;
};

// True when `text` is a stored-procedure call as described above.
bool isProcedureCall(const QString& text);

// Runs a statement (procedure call or query).  Throws db::DbError, also when
// the text holds fewer or more `?` than values were given.
db::Recordset run(db::Connection& c, const Statement& s);

// How many `?` placeholders the text holds outside quoted literals.
int placeholderCount(const QString& text);

// Puts a result into a grid the way a bound flex grid shows it: one heading row
// of the field names, one row per record, the fields from column `firstCol` on
// (at most `maxFields` of them; -1 all).  Columns before `firstCol` stay empty;
// widths already set for existing columns are kept.  With no record the grid
// keeps its heading and one empty row.
void bindGrid(ui::FlexGrid& grid, const db::Recordset& rs, int firstCol = 0, int maxFields = -1);

// One row of the code picker's listing: the text searched by (the result's
// first column), the code handed back (its second) and any further columns as
// they come.
struct PickRow {
    QString text;
    QString code;
    QVariantList further;
};
std::vector<PickRow> pickRows(const db::Recordset& rs);
// A blank first column, then the result's field names as headings; every
// column the grid's plain width (1500 twips).
std::vector<grid::Field<PickRow>> pickColumns(const QStringList& headings);

// Typed text for a search: blanks around it dropped.
inline QString searchText(const QString& typed) { return typed.trimmed(); }

} // namespace orvan::patients

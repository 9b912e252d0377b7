#pragma once
// The grid result of site OSVEN: fifteen values in a grid of parameter,
// value and range, the interpretation, the case number, and the site's own
// entry and retrieve procedures.  No widgets.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::results::sites {

constexpr int kGridValues = 15;

// The parameter of grid rows 1 to 15, and its range ("" where none).
const QStringList& gridParameters();
const QStringList& gridRanges();

// A grid value as the entry call takes it: trimmed, its apostrophes as
// backticks; a Null for a value that is empty or reads "null" in any mix of
// capitals.
QVariant gridEntryValue(const QString& typed);

// The column each argument of the entry call fills, after the mode (the
// fifteen places it leaves empty store nothing).
const QStringList& gridEntryColumns();
// The entry call's 36 arguments: "0" (in both modes), the request and the
// case number trimmed, the interpretation with backticks, the fifteen values
// by the rule above, fifteen Nulls, the Orvanologist and the RT.
QVariantList gridEntryArgs(const QString& requestNum, const QString& caseNum, const QString& interpretation,
                           const QStringList& values, const QString& orvanologist, const QString& rt);

// A stored result as the site's retrieve procedure returns it: the values
// of positions 3 to 17 (a Null as empty text), the rest by name.
struct GridStored {
    QStringList values;
    QString interpretation, orvanologist, rt, caseNum;
};
// Nothing when the request has no stored entry row.  Throws DbError.
std::optional<GridStored> readGridResult(db::Connection& c, const QString& requestNum);

} // namespace orvan::results::sites

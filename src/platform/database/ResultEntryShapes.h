#pragma once
// The shapes of the entry save (`CLINICAL_AREA.sp_OrvanSaveEntry`): each
// result form sends its own list of arguments, and each list is one row
// here, declared once for both sides.  A form builds its call by column name
// through entryArgs(); the procedure takes each place into the column the
// same row names.  The place order therefore lives nowhere else.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace orvan::db {

// The 18 interpretation flags as columns of their own (ROKA and KAZ), in
// the order of the standard form's boxes.
const QStringList& resultFlagColumns();

enum class EntryShape {
    Generic,          // the generic form: eleven values read back by position
    Older,            // the older result-entry form (TOV): fifteen values
    OlderBare,        // its versions at PYRT and JEB: the same without the interpretation
    OlderKwe,         // KWE's version: without the interpretation, the collection time last
    SampleData,       // RELVON, RELKAS: the sample, nine values, the interpretation and FIO2
    Zokel,            // ZOKEL: eleven values, the O2-device string and the diagnosis
    TwoStage,         // ZUL: eighteen values, no flag string (the second stage writes it)
    FlagString,       // the standard form at a flag-string site: eighteen values, the flag string
    Tariv,            // TARIV's form: the standard form's call, its first eight slots filled
    KazColumns,       // KAZ: sixteen values by name, the flags as columns
    RokaColumns,      // ROKA: eighteen values by name, the flags as columns
    FolmColumns,      // FOLM: the values in Result0 to Result17, the flags in Result18 to Result35
    // The two calls with a procedure of their own:
    OsvenGrid,        // OSVEN's grid form: the case number, the interpretation, fifteen values
    PeakFlow,         // the peak-flow row: the result date, the three trials, the signers, the height
};

// The procedure of the entry saves of `entryShapes()`.
const QString& entrySaveProcedure();

struct EntryShapeRow {
    EntryShape shape;
    QString site;          // empty: any site without a row of its own for this length
    QStringList columns;   // the column of each place after the mode; empty: not stored
    // The procedure the call goes to.
    QString procedure = entrySaveProcedure();
    // What a place without a value sends: "" or, where the call sends its
    // empty places as bare Nulls, a Null text.
    bool blanksAreNull = false;
    int count() const { return int(columns.size()) + 1; }   // the mode included
};

// The shapes of the entry save (`entrySaveProcedure()`), told apart by
// their length and site.
const QVector<EntryShapeRow>& entryShapes();
// The calls with a procedure of their own, one shape each (OSVEN's grid
// entry, the peak-flow row).
const QVector<EntryShapeRow>& ownProcedureShapes();

// The declared width of a text column of the result rows (the entry row
// `tbOrvanResult` and the peak-flow row `tbOrvanResultPeak`), in characters;
// 0 for a column without a limit, a number or a date.  The procedures refuse
// a longer value with it and the result forms limit their boxes to it.
int resultColumnWidth(const QString& column);
// The columns of free text, wider than a measured value.
const QStringList& resultFreeTextColumns();
const EntryShapeRow& entryShape(EntryShape s);
// The row the procedure takes for a call of `count` arguments at `site`.
const EntryShapeRow* entryShapeFor(int count, const QString& site);

// The arguments after the mode of a call of shape `s`: each place takes the
// value given for its column, "" where none is given.  A column the shape
// does not have is a programming error (std::logic_error).  A place
// without a value sends "" (a Null where the shape says so).
using EntryValues = QVector<QPair<QString, QVariant>>;
QVariantList entryArgs(EntryShape s, const EntryValues& values);

// The shape's name as the entry row records it (`EntryShape` of
// `tbOrvanResult`): the save of each shape writes it, so a row tells which
// form stored it.
QString entryShapeName(EntryShape s);
// The column that value box `box` of a form saving in shape `s` fills: the
// boxes counted from 0 as the form numbers them (the older forms'
// `txtEntry`, the standard form's slots, OSVEN's grid rows from the first,
// RELVON's `txtResult` with the FIO2 box as box 9).  Empty for a box the
// shape does not store.
QString valueBoxColumn(EntryShape s, int box);

} // namespace orvan::db

// The section's blood-gas results: one header per request (who resulted it,
// when, with the free interpretation), one entry row per request (the typed
// values, the interpretation flags, the case number and the two people who
// signed) and one peak-flow row per request.  All three are keyed on the
// request number and written only through the procedures below.
//
// The result forms of every site send the entry save with their own list of
// arguments.  Each list is a row of `entryShapes()` (ResultEntryShapes.h,
// which the forms build their calls from): its length (the mode included),
// the site where the length alone does not tell it, and the column each
// place fills.  A list that no row takes fails the caller's save.
#include "demo_shared.h"
#include "kept_readers.h"
#include "results_shared.h"

#include "platform/database/ProcedureRegistry.h"
#include "platform/database/ResultEntryShapes.h"
#include "platform/database/ResultValueColumns.h"
#include "platform/database/Schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTime>

#include <algorithm>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("results"), 61, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanLogBook (
  RequestNum VARCHAR(20) NOT NULL PRIMARY KEY,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20),
  ItemID VARCHAR(20),
  TransDate TIMESTAMP,
  ResultDate TIMESTAMP,
  PatientType VARCHAR(1),
  RT VARCHAR(20),
  DoctorID VARCHAR(20),
  Interpretation TEXT
);
CREATE INDEX IF NOT EXISTS ixOrvanLogBookResultDate ON CLINICAL_AREA.tbOrvanLogBook (ResultDate);
CREATE INDEX IF NOT EXISTS ixOrvanLogBookHospNum ON CLINICAL_AREA.tbOrvanLogBook (HospNum);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanResult (
  RequestNum VARCHAR(20) NOT NULL PRIMARY KEY,
  ResultDate TIMESTAMP,
  Interpretation TEXT,
  Result0 VARCHAR(30), Result1 VARCHAR(30), Result2 VARCHAR(30), Result3 VARCHAR(30), Result4 VARCHAR(30),
  Result5 VARCHAR(30), Result6 VARCHAR(30), Result7 VARCHAR(30), Result8 VARCHAR(30), Result9 VARCHAR(30),
  Result10 VARCHAR(30), Result11 VARCHAR(30), Result12 VARCHAR(30), Result13 VARCHAR(30), Result14 VARCHAR(30),
  Result15 VARCHAR(30), Result16 VARCHAR(30), Result17 VARCHAR(30),
  Interpret VARCHAR(40),
  CaseNum VARCHAR(30),
  orvanologist VARCHAR(20),
  RT VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixOrvanResultDate ON CLINICAL_AREA.tbOrvanResult (ResultDate);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanResultPeak (
  RequestNum VARCHAR(20) NOT NULL PRIMARY KEY,
  ResultDate TIMESTAMP,
  Trial1 VARCHAR(30),
  Trial2 VARCHAR(30),
  Trial3 VARCHAR(30),
  orvanologist VARCHAR(20),
  RT VARCHAR(20),
  Height VARCHAR(30)
);
)"), {}});

// The entry row of every site's result form: the further values, the second
// therapist, the interpretation flags and the sample's particulars.  (The
// earlier row's result date moves to the header in the next step.)
const bool entryColumns = Schema::addStep({QStringLiteral("results"), 2, QStringLiteral(R"(
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result18 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result19 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result20 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result21 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result22 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result23 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result24 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result25 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result26 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result27 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result28 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result29 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result30 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result31 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result32 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result33 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result34 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Result35 VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Rt2 VARCHAR(20);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN ABG VARCHAR(10);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Diagnosis VARCHAR(100);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isNormalAcid INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isFullCompensate INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isPartialCompensate INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isUnCompensate INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isMixed INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isRespiratory INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isMetabolic INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isAllenTest INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isCombined INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isAcidosis INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isAlkalosis INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isAdequate INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isMoreAdequate INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isInAdequate INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isMild INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isModerate INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isSevere INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN isVerySevere INTEGER;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN TimeCollect TIMESTAMP;
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN TimeAnalysis VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN TimeDrawn VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN SampleNum VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN AccessionNum VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN SampleType VARCHAR(30);
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN Temperature VARCHAR(30);
)")});

const ReadTable kResultsTable{QStringLiteral("CLINICAL_AREA"), QStringLiteral("tbOrvanResult"), QStringLiteral("the results table")};

// The result date belongs to the header.  Each stored date moves into its
// request's header (a header is made from the request row where none exists,
// with the entry row's interpretation and therapist) and the entry row's date
// goes.  A header that already has a date keeps it: the header save wrote it.
// What reads the entry row's date (a view; on SQLite a trigger or another
// program's index too), which would stop the drop of the column, stops the
// upgrade before it begins.
const bool resultDateToHeader = Schema::addStep({QStringLiteral("results"), 3, QStringLiteral(R"(
INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, RT, DoctorID, Interpretation)
SELECT r.RequestNum, m.HospNum, m.IdNum, m.ItemID, m.TransDate, r.ResultDate, m.PatientType, r.RT, m.DoctorID, r.Interpretation
FROM CLINICAL_AREA.tbOrvanResult r LEFT JOIN CLINICAL_AREA.tbOrvanMaster m ON m.RequestNum = r.RequestNum
WHERE NOT EXISTS (SELECT 1 FROM CLINICAL_AREA.tbOrvanLogBook h WHERE h.RequestNum = r.RequestNum);
UPDATE CLINICAL_AREA.tbOrvanLogBook SET ResultDate =
(SELECT r.ResultDate FROM CLINICAL_AREA.tbOrvanResult r WHERE r.RequestNum = tbOrvanLogBook.RequestNum)
WHERE ResultDate IS NULL;
DROP INDEX IF EXISTS CLINICAL_AREA.ixOrvanResultDate;
ALTER TABLE CLINICAL_AREA.tbOrvanResult DROP COLUMN ResultDate;
)"), {}, {}, [](Connection& c) {
    const QString gone = QStringLiteral("ResultDate, which the upgrade moves to CLINICAL_AREA.tbOrvanLogBook");
    refuseViewsNotKept(c, kResultsTable, {QStringLiteral("ResultDate")}, gone);
    refuseTriggersAndPolicies(c, kResultsTable, {QStringLiteral("ResultDate")},
                              QStringLiteral("which the upgrade moves to CLINICAL_AREA.tbOrvanLogBook"));
    refuseSqliteReaders(c, kResultsTable, QStringLiteral("ResultDate"),
                        {QStringLiteral("DROP INDEX IF EXISTS CLINICAL_AREA.ixOrvanResultDate")}, gone);
}});

// One row per cancelled result: whose, which request and exam, who
// cancelled it, when and why.
const bool cancelledResults = Schema::addStep({QStringLiteral("results"), 4, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanCancelledResults (
  CancelID KEY_AUTOID,
  Hospnum VARCHAR(20),
  Idnum VARCHAR(20),
  PatientName VARCHAR(200),
  RequestNum VARCHAR(20),
  RevenueID VARCHAR(10),
  ItemCode VARCHAR(20),
  Itemname VARCHAR(100),
  CancelledBy VARCHAR(20),
  CancelledDate TIMESTAMP,
  ReasonOfCancellation TEXT
);
CREATE INDEX IF NOT EXISTS ixOrvanCancelledResultsRequest ON CLINICAL_AREA.tbOrvanCancelledResults (RequestNum);
CREATE INDEX IF NOT EXISTS ixOrvanCancelledResultsDate ON CLINICAL_AREA.tbOrvanCancelledResults (CancelledDate);
)")});

// The columns of free text (resultFreeTextColumns) take 255 characters: a
// remark, a site or a ventilator set-up outgrew the 30 of a measured value.
// PostgreSQL widens them in place; SQLite, which cannot change a column's
// declared type, copies the table into one declared wider, row for row, and
// puts its indexes and triggers back.  Views that read the columns, which
// would stop either, are kept: dropped for the change and made again after
// it with all they had; one that could not be is refused before the upgrade
// begins, and so, on PostgreSQL, is a trigger or a row policy that reads
// the columns (the server changes no column one of them reads).
const bool freeTextColumns = Schema::addStep({QStringLiteral("results"), 5, QString(), {}, [](Connection& c) {
    QList<QPair<QString, int>> widths;
    for (const QString& col : resultFreeTextColumns()) widths.append({col, resultColumnWidth(col)});
    widenColumns(c, kResultsTable, widths);
}, [](Connection& c) {
    refuseViewsNotKept(c, kResultsTable, resultFreeTextColumns());
    refuseTriggersAndPolicies(c, kResultsTable, resultFreeTextColumns(), QStringLiteral("whose width the upgrade changes"));
}});

// Each entry row records the shape it was saved in, so that a site where two
// forms store results (its own, and the standard form that follows it) tells
// which one stored a row.  A row stored before is given the shape of the
// site's own form, or the standard form's where the row holds the flag
// string that only the standard form writes there.
const bool entryShapeColumn = Schema::addStep({QStringLiteral("results"), 6, QStringLiteral(R"(
ALTER TABLE CLINICAL_AREA.tbOrvanResult ADD COLUMN EntryShape VARCHAR(20);
)"), {}, [](Connection& c) {
    const QString site = c.scalar(QStringLiteral("SELECT MAX(ClientName) FROM PATIENT_DATA.tbHospitalInfo")).toString();
    const EntryShape own = siteEntryShape(site);
    if (own != EntryShape::FlagString && own != EntryShape::TwoStage)
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET EntryShape = ? WHERE EntryShape IS NULL AND Interpret IS NOT NULL"),
                  {entryShapeName(EntryShape::FlagString)});
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET EntryShape = ? WHERE EntryShape IS NULL"), {entryShapeName(own)});
}});

// TARIV's form records its rows under a name of its own, no longer as the
// standard form's: rows stored at TARIV so far are given it, so that they
// are read as TARIV's after a change of site as well.
const bool tarivShape = Schema::addStep({QStringLiteral("results"), 7, QString(), {}, [](Connection& c) {
    const QString site = c.scalar(QStringLiteral("SELECT MAX(ClientName) FROM PATIENT_DATA.tbHospitalInfo")).toString();
    if (siteEntryShape(site) == EntryShape::Tariv)
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET EntryShape = ? WHERE EntryShape = ?"),
                  {entryShapeName(EntryShape::Tariv), entryShapeName(EntryShape::FlagString)});
}});

const QStringList& flagColumns() { return resultFlagColumns(); }

QStringList results(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QStringLiteral("Result%1").arg(i);
    return out;
}

QString siteCode(Connection& c) {
    return c.scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo LIMIT 1")).toString();
}

// A date the procedures take: a date-time value, or a date text month first.
QVariant dateArg(const QVariantList& a, int i, const QString& proc) {
    const QVariant v = arg(a, i);
    if (v.isNull()) return nullDateTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().isValid() ? v : nullDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return nullDateTime();
    for (const char* f : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy", "yyyy-MM-ddThh:mm:ss",
                          "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(f));
        if (d.isValid()) return d;
    }
    throw DbError(QStringLiteral("%1: \"%2\" is not a date (parameter %3).").arg(proc, s).arg(i + 1));
}

// Writes `values` into the row of `key`, inserting the row when it is missing
// and leaving its other columns as they are.  Two workstations saving one new
// result at once meet on the key: the second updates what the first inserted.
// `sets` gives a column of the stored row (`t`) its own expression instead of
// the value given.
void upsert(Connection& c, const QString& table, const QString& key, const QStringList& columns, QVariantList values,
            const QHash<QString, QString>& sets = {}) {
    QStringList assigned, marks;
    for (const QString& col : columns) {
        assigned << QStringLiteral("%1 = %2").arg(col, sets.value(col, QStringLiteral("excluded.") + col));
        marks << QStringLiteral("?");
    }
    c.execute(QStringLiteral("INSERT INTO %1%6 (%2, %3) VALUES (?, %4) ON CONFLICT (%2) DO UPDATE SET %5")
                  .arg(table, QStringLiteral("RequestNum"), columns.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")), assigned.join(QStringLiteral(", ")),
                       sets.isEmpty() ? QString() : QStringLiteral(" AS t")),
              QVariantList{key} + values);
}

QString requestKey(const QVariantList& a, int i, const QString& proc) {
    const QString key = textArg(a, i, proc, 20).trimmed();
    if (key.isEmpty()) throw DbError(QStringLiteral("%1: the request number is empty.").arg(proc));
    return key;
}

// R2: the header of a stored result, with its interpretation also as `result`.
Recordset searchResult(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, RT, "
                                  "DoctorID, Interpretation, Interpretation AS result "
                                  "FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"),
                   {arg(a, 0).toString().trimmed()});
}

// R3: the request number and the interpretation, Result1 to Result18 at
// positions 2 to 19 (the forms that read by position), then every other
// column by name.
Recordset retrieveResults(Connection& c, const QVariantList& a) {
    static const QString columns = (QStringList{QStringLiteral("RequestNum"), QStringLiteral("Interpretation")} +
                                    results(1, 18) + QStringList{QStringLiteral("Result0")} + results(19, 35) +
                                    QStringList{QStringLiteral("Interpret"), QStringLiteral("CaseNum"),
                                                QStringLiteral("orvanologist"), QStringLiteral("RT"), QStringLiteral("Rt2"),
                                                QStringLiteral("ABG"), QStringLiteral("Diagnosis")} +
                                    flagColumns() +
                                    QStringList{QStringLiteral("TimeCollect"), QStringLiteral("TimeAnalysis"),
                                                QStringLiteral("TimeDrawn"), QStringLiteral("SampleNum"),
                                                QStringLiteral("AccessionNum"), QStringLiteral("SampleType"),
                                                QStringLiteral("Temperature")})
                                       .join(QStringLiteral(", "));
    return c.query(QStringLiteral("SELECT %1 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?").arg(columns),
                   {arg(a, 0).toString().trimmed()});
}

// W1: mode, hospital number, visit, request, exam, trans date, result date,
// patient type, RT, doctor and the interpretation.  Both modes write the same
// way.  The two-stage site forms end after the doctor: their call leaves the
// stored interpretation as it is.
Recordset saveResult(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("CLINICAL_AREA.sp_orvansaveresult");
    if (a.size() != 10 && a.size() != 11)
        throw DbError(QStringLiteral("%1 takes 10 or 11 arguments, %2 given.").arg(p).arg(a.size()));
    const QString key = requestKey(a, 3, p);
    QStringList cols = {QStringLiteral("HospNum"), QStringLiteral("IdNum"), QStringLiteral("ItemID"), QStringLiteral("TransDate"),
                        QStringLiteral("ResultDate"), QStringLiteral("PatientType"), QStringLiteral("RT"), QStringLiteral("DoctorID")};
    QVariantList values = {textArg(a, 1, p, 20), textArg(a, 2, p, 20), textArg(a, 4, p, 20), dateArg(a, 5, p),
                           dateArg(a, 6, p), textArg(a, 7, p, 1), textArg(a, 8, p, 20), textArg(a, 9, p, 20)};
    if (a.size() == 11) {
        cols << QStringLiteral("Interpretation");
        values << textArg(a, 10, p);
    }
    upsert(c, QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), key, cols, values);
    return {};
}

// The shape a stored row records after a save writing `columns`: the
// caller's, but where the call writes each value it stores as the row
// holds it, the row's own.  At PYRT, RELVON and RELKAS two forms open on
// one result, the site's own and the standard form after it, each showing
// the stored values in its own boxes; one that saves the other's values as
// they stand leaves them to be read as the form that stored them keeps them.
QString keptEntryShape(const QStringList& columns) {
    static const QRegularExpression value(QStringLiteral("^Result\\d+$"));
    QStringList same = {QStringLiteral("t.EntryShape IS NOT NULL")};
    for (const QString& col : columns)
        if (value.match(col).hasMatch()) same << QStringLiteral("COALESCE(t.%1, '') = COALESCE(excluded.%1, '')").arg(col);
    return QStringLiteral("CASE WHEN %1 THEN t.EntryShape ELSE excluded.EntryShape END").arg(same.join(QStringLiteral(" AND ")));
}

// W2: the entry row in the caller's shape.
Recordset saveEntry(Connection& c, const QVariantList& a) {
    const QString p = entrySaveProcedure();
    const QString site = siteCode(c);
    const EntryShapeRow* shape = entryShapeFor(int(a.size()), site);
    if (!shape)
        throw DbError(QStringLiteral("%1: no result form sends %2 arguments.").arg(p).arg(a.size()));
    const QString key = requestKey(a, 1, p);
    QStringList cols;
    QVariantList values;
    for (int place = 1; place < shape->count(); ++place) {
        const QString& col = shape->columns.value(place - 1);
        if (col.isEmpty() || col == QLatin1String("RequestNum")) continue;
        cols << col;
        if (col == QLatin1String("TimeCollect")) {
            values << dateArg(a, place, p);
        } else if (col == QLatin1String("TimeAnalysis") || col == QLatin1String("TimeDrawn")) {
            // Text columns of older rows: a time is kept in one sortable form.
            const QVariant d = dateArg(a, place, p);
            values << (d.isNull() ? nullText() : QVariant(d.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        } else if (flagColumns().contains(col)) {
            const QString t = textArg(a, place, p, 1).trimmed();
            if (t != QLatin1String("0") && t != QLatin1String("1") && !t.isEmpty())
                throw DbError(QStringLiteral("%1: flag %2 is \"%3\", not 0 or 1.").arg(p, col, t));
            values << (t == QLatin1String("1") ? 1 : 0);
        } else {
            values << textArg(a, place, p, resultColumnWidth(col));
        }
    }
    cols << QStringLiteral("EntryShape");
    values << entryShapeName(shape->shape);
    upsert(c, QStringLiteral("CLINICAL_AREA.tbOrvanResult"), key, cols, values,
           {{QStringLiteral("EntryShape"), keptEntryShape(cols)}});
    return {};
}

// The columns a call of shape `shape` fills, and their values read by
// the shape's places: a date for ResultDate, a Null text for a Null where
// the call sends its empty places as Nulls, else the text within the
// column's width.
void valuesByShape(const EntryShapeRow& shape, const QVariantList& a, QStringList& cols, QVariantList& values) {
    for (int place = 1; place < shape.count(); ++place) {
        const QString& col = shape.columns.value(place - 1);
        if (col.isEmpty() || col == QLatin1String("RequestNum")) continue;
        cols << col;
        if (col == QLatin1String("ResultDate"))
            values << dateArg(a, place, shape.procedure);
        else if (shape.blanksAreNull && arg(a, place).isNull())
            values << nullText();
        else
            values << textArg(a, place, shape.procedure, resultColumnWidth(col));
    }
}

// Site OSVEN's grid form: the case number, the interpretation, the fifteen
// values (a Null stays Null), fifteen places it leaves empty, the
// Orvanologist and the RT.  Its mode is "0" whether or not the row exists:
// the row is written either way, and added only when missing.
Recordset saveEntryOsven(Connection& c, const QVariantList& a) {
    const EntryShapeRow& shape = entryShape(EntryShape::OsvenGrid);
    const QString key = requestKey(a, 1, shape.procedure);
    QStringList cols;
    QVariantList values;
    valuesByShape(shape, a, cols, values);
    cols << QStringLiteral("EntryShape");
    values << entryShapeName(shape.shape);
    upsert(c, QStringLiteral("CLINICAL_AREA.tbOrvanResult"), key, cols, values);
    return {};
}

// The request number, the case number and the interpretation, the fifteen
// values at positions 3 to 17, then the Orvanologist and the RT (the form
// reads these four by name).
Recordset retrieveResultsOsven(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT RequestNum, CaseNum, Interpretation, %1, orvanologist, RT "
                                  "FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?")
                       .arg(results(1, 15).join(QStringLiteral(", "))),
                   {arg(a, 0).toString().trimmed()});
}

Recordset getResultPeak(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT RequestNum, ResultDate, orvanologist, Height, Trial1, Trial2, Trial3, RT "
                                  "FROM CLINICAL_AREA.tbOrvanResultPeak WHERE RequestNum = ?"),
                   {arg(a, 0).toString().trimmed()});
}

// Mode, request, result date, the three trials, Orvanologist, RT, height.
Recordset saveResultPeak(Connection& c, const QVariantList& a) {
    const EntryShapeRow& shape = entryShape(EntryShape::PeakFlow);
    if (a.size() != shape.count())
        throw DbError(QStringLiteral("%1 takes %2 arguments, %3 given.").arg(shape.procedure).arg(shape.count()).arg(a.size()));
    const QString key = requestKey(a, 1, shape.procedure);
    QStringList cols;
    QVariantList values;
    valuesByShape(shape, a, cols, values);
    upsert(c, QStringLiteral("CLINICAL_AREA.tbOrvanResultPeak"), key, cols, values);
    return {};
}

} // namespace

// The demo's results as the site's own result form stores them: each value
// in the box where that form keeps it (the table of ResultValueColumns.h),
// with what else the form sends beside its values.  The demo gives the
// standard form's eighteen slots; the values no form of the site keeps are
// left out.
void saveDemoResult(Connection& c, const DemoResult& r) {
    const QString site = siteCode(c);
    const EntryShape shape = siteEntryShape(site);
    const ResultFormValues* form = resultFormValuesFor(shape);
    const ResultFormValues* standard = resultFormValuesFor(EntryShape::FlagString);
    const auto flag = [&](int i) { return r.flags.value(i) ? QStringLiteral("1") : QStringLiteral("0"); };
    c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansaveresult"),
                    {QStringLiteral("0"), r.hospNum, r.idNum, r.requestNum, r.itemId, r.transDate, r.resultDate,
                     r.patientType, r.rt, r.doctorId, r.interpretation});
    const EntryShapeRow& row = entryShape(shape);
    EntryValues e = {{QStringLiteral("RequestNum"), r.requestNum}};
    const auto add = [&](const QString& column, const QVariant& value) {
        if (row.columns.contains(column)) e.append({column, value});
    };
    add(QStringLiteral("Interpretation"), r.interpretation);
    add(QStringLiteral("orvanologist"), r.orvanologist);
    add(QStringLiteral("RT"), r.rt);
    for (int v = 0; v < kResultValues; ++v) {
        const QString column = form->column(ResultValue(v));
        if (!column.isEmpty()) e.append({column, r.values.value(standard->box[size_t(v)])});
    }
    QString flags;
    for (int i = 0; i < 18; ++i) flags += flag(i) + QLatin1Char('|');
    switch (shape) {
    case EntryShape::Zokel:
        // The ventilator's check box ticked.
        e.append({QStringLiteral("ABG"), QStringLiteral("1|0|0|0|0|")});
        break;
    case EntryShape::FolmColumns:
        for (int i = 0; i < 18; ++i) e.append({QStringLiteral("Result%1").arg(18 + i), flag(i)});
        break;
    case EntryShape::KazColumns:
    case EntryShape::RokaColumns:
        for (int i = 0; i < 18; ++i) e.append({resultFlagColumns().at(i), flag(i)});
        break;
    case EntryShape::FlagString:
        e.append({QStringLiteral("Interpret"), flags});
        break;
    default:
        break;
    }
    const QVariantList a = QVariantList{QStringLiteral("0")} + entryArgs(shape, e);
    c.callProcedure(row.procedure, a);
    // The second stage of the two-stage forms writes their nineteen flags:
    // the balance first, acidosis and alkalosis eighth and ninth.
    if (shape == EntryShape::TwoStage) {
        QString ticks;
        for (int i = 0; i < 19; ++i) ticks += (i == 0 ? flag(0) : i == 7 ? flag(9) : i == 8 ? flag(10) : QStringLiteral("0")) + QLatin1Char('|');
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Interpret = ? WHERE RequestNum = ?"), {ticks, r.requestNum});
    }
}

namespace {

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvansearchresult"), {{QStringLiteral("@RequestNum")}}, searchResult});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanRetrieveResults"), {{QStringLiteral("@RequestNum")}}, retrieveResults});
    // The bodies read their dates and check their widths themselves (with
    // their own messages); the declarations hold the counts the forms send.
    const auto text = [](const char* n) { return ProcParam{QString::fromLatin1(n)}; };
    const QVector<ProcParam> header = {text("@Mode"),     text("@HospNum"),    text("@IdNum"), text("@RequestNum"),
                                       text("@ItemID"),   text("@TransDate"),  text("@ResultDate"),
                                       text("@PatientType"), text("@RT"),      text("@DoctorID")};
    // The two-stage site forms leave the interpretation out.
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvansaveresult"), header + QVector<ProcParam>{text("@Interpretation")},
                            saveResult, {header}});
    // Each result form's shape: the mode, then the column of each place.
    const auto params = [&text](const EntryShapeRow& e) {
        QVector<ProcParam> shape{text("@Mode")};
        for (int place = 1; place < e.count(); ++place) {
            const QString col = e.columns.value(place - 1);
            shape << ProcParam{col.isEmpty() ? QStringLiteral("@Value%1").arg(place) : QLatin1Char('@') + col};
        }
        return shape;
    };
    QVector<QVector<ProcParam>> entry;
    for (const EntryShapeRow& e : entryShapes()) {
        bool known = false;
        for (const auto& shape : std::as_const(entry)) known = known || shape.size() == e.count();
        if (!known) entry << params(e);
    }
    const QVector<ProcParam> firstEntry = entry.takeFirst();
    ProcedureRegistry::add({entrySaveProcedure(), firstEntry, saveEntry, entry});
    const EntryShapeRow& osven = entryShape(EntryShape::OsvenGrid);
    ProcedureRegistry::add({osven.procedure, params(osven), saveEntryOsven});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanRetrieveResults_OSVEN"), {{QStringLiteral("@RequestNum")}},
                            retrieveResultsOsven});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanGetResultPeak"), {{QStringLiteral("@RequestNum")}}, getResultPeak});
    const EntryShapeRow& peak = entryShape(EntryShape::PeakFlow);
    ProcedureRegistry::add({peak.procedure, params(peak), saveResultPeak});
    ProgramViews::add({resultValuesViewName(),
                       {QStringLiteral("CLINICAL_AREA.tbOrvanResult")},
                       resultValuesQuery});
    return true;
}();

// --- demo ----------------------------------------------------------------------

// The wards' requests in the station demo become the section's requests:
// those the section charged await their result (a first save marks their
// station rows), those it resulted have their result.  Beside them, requests
// that show every way a result form is chosen and marked: form types "B",
// empty and Null, a section request with its own log-book row and an
// in-patient on cash basis with the log-book row its save added.
const bool demo = Demo::add({QStringLiteral("results"), 85, [](Connection& c, const DemoOptions& o) {
    Transaction tx(c);
    qint64 next = c.scalar(QStringLiteral("SELECT MAX(CAST(RequestNum AS BIGINT)) FROM CLINICAL_AREA.tbOrvanMaster")).toLongLong();
    next = std::max<qint64>(next, 500000) + 1;
    QHash<QString, QString> forms;
    const Recordset ex = c.query(QStringLiteral("SELECT VekExamID, FormType FROM BUILD_FILE.tbCoVekExam WHERE RevenueID = ?"),
                                 {QStringLiteral("ZQ")});
    for (int i = 0; i < ex.recordCount(); ++i) forms.insert(ex.text(i, QStringLiteral("VekExamID")), ex.text(i, QStringLiteral("FormType")));
    const QString staff = c.scalar(QStringLiteral("SELECT MIN(EmployeeID) FROM PASSWORD.tbPasswordMaster WHERE DeptID = ?"),
                                   {QStringLiteral("ZQ")}).toString();
    const QString insert = QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, Quantity, RefNum, UserID, "
        "NurseRequestNum, Formtype, PatientType, DoctorID, ItemFlag, Stat, RoomID, TransDate, RequestStatus, Printed) "
        "VALUES (?, ?, ?, ?, 'ZQ', ?, 1, ?, ?, ?, ?, ?, ?, '0', 'N', ?, ?, ?, NULL)");
    const QString logBook = QStringLiteral(
        "INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, ItemID, Description, Amount, "
        "Quantity, RequestDate, UserID, RequestNum, RecordStatus, ReferenceNum, ProcessBy, ProcessDate) "
        "VALUES (?, ?, ?, 'ZQ', 'ZQ', ?, ?, ?, 1, ?, ?, ?, 'X', ?, ?, ?)");

    const Recordset ward = c.query(QStringLiteral(
        "SELECT l.LogBookID, l.HospNum, l.IdNum, l.ItemID, l.Description, l.Amount, l.RequestNum, l.RecordStatus, l.ReferenceNum, "
        "l.ProcessDate, l.DoctorID, l.ResultDate, l.ResultBy, p.RoomID, p.AttendingDr1 FROM STATION.tbNurseLogBook l "
        "LEFT JOIN PATIENT_DATA.tbPatient p ON p.IdNum = l.IdNum "
        "WHERE l.RevenueID = 'ZQ' AND l.UserID = 'WARD' AND l.RecordStatus IN ('X', 'W') ORDER BY l.LogBookID"));
    for (int i = 0; i < ward.recordCount(); ++i) {
        const QString num = QString::number(next++);
        const QString item = ward.text(i, QStringLiteral("ItemID"));
        QString status = ward.text(i, QStringLiteral("RecordStatus"));
        // The demo stores results of form type "A" only: a request of another
        // type (a type "B" one has no stored-result form at most sites) stays
        // charged, its ward row too, so that no listed result opens empty.
        if (status == QLatin1String("W") && forms.value(item) != QLatin1String("A")) {
            status = QStringLiteral("X");
            c.execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X', ResultDate = NULL, ResultBy = NULL "
                                     "WHERE LogBookID = ?"),
                      {ward.value(i, QStringLiteral("LogBookID"))});
        }
        const QString nurseNum = ward.text(i, QStringLiteral("RequestNum"));
        const QDateTime at = ward.dateTime(i, QStringLiteral("ProcessDate"));
        const QString doctor = ward.text(i, QStringLiteral("AttendingDr1"));
        c.execute(insert, {num, ward.value(i, QStringLiteral("HospNum")), ward.value(i, QStringLiteral("IdNum")), item,
                           ward.value(i, QStringLiteral("Amount")), ward.value(i, QStringLiteral("ReferenceNum")), staff, nurseNum,
                           forms.contains(item) ? QVariant(forms.value(item)) : nullText(), QStringLiteral("I"), doctor,
                           ward.value(i, QStringLiteral("RoomID")), at, status});
        demo::billCharge(c, {QStringLiteral("I"), ward.text(i, QStringLiteral("IdNum")), at, ward.text(i, QStringLiteral("ReferenceNum")),
                             item, ward.number(i, QStringLiteral("Amount")), QStringLiteral("ZQ"), staff, 1,
                             ward.text(i, QStringLiteral("RoomID")), doctor});
        // The nurse's request as the communication file keeps it once charged.
        c.execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                 "Description, RoomID, OrderCode, RequestNum, RefNum, RequestDate, RequestingNurse, Quantity, "
                                 "StationID, RecordStatus, ReferenceNum) VALUES (?, ?, 'I', 'ZQ', ?, ?, ?, ?, ?, ?, ?, ?, 1, '2W', ?, ?)"),
                  {ward.value(i, QStringLiteral("IdNum")), ward.value(i, QStringLiteral("HospNum")), item,
                   ward.value(i, QStringLiteral("Description")), ward.value(i, QStringLiteral("RoomID")), item, nurseNum, nurseNum,
                   at.addSecs(-1200), QStringLiteral("RN LIZA MORALES"), status, ward.value(i, QStringLiteral("ReferenceNum"))});
        if (status == QLatin1String("W") && forms.value(item) == QLatin1String("A")) {
            DemoResult res;
            res.requestNum = num;
            res.hospNum = ward.text(i, QStringLiteral("HospNum"));
            res.idNum = ward.text(i, QStringLiteral("IdNum"));
            res.itemId = item;
            res.patientType = QStringLiteral("I");
            res.doctorId = res.orvanologist = doctor;
            res.rt = ward.text(i, QStringLiteral("ResultBy"));
            res.interpretation = QStringLiteral("NORMAL ACID-BASE BALANCE");
            res.transDate = at;
            res.resultDate = ward.dateTime(i, QStringLiteral("ResultDate"));
            res.values = QStringList(18, QString());
            res.values[10] = QStringLiteral("7.40");
            res.values[11] = QStringLiteral("40");
            res.values[12] = QStringLiteral("95");
            res.values[13] = QStringLiteral("24");
            res.values[14] = QStringLiteral("0");
            res.values[15] = QStringLiteral("98");
            res.flags = QVector<bool>(18, false);
            res.flags[0] = true;
            saveDemoResult(c, res);
        }
    }

    // Section requests of this morning: form types "A", "B", empty and Null,
    // each with the log-book row the in-patient save adds; and one in-patient
    // on cash basis (receipt "OR...", no nurse request number).
    const Recordset admitted = c.query(QStringLiteral(
        "SELECT IdNum, HospNum, RoomID, AttendingDr1 FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IdNum LIMIT 5"));
    const struct { const char* item; const char* form; bool nullForm; bool cash; } section[] = {
        {"ABG", "A", false, true}, {"ABG", "A", false, false}, {"NEB", "B", false, false}, {"ABGSET", "", false, false},
        {"SPIRO", "", true, false}};
    for (int i = 0; i < admitted.recordCount() && i < 5; ++i) {
        const auto& s = section[i];
        const QString num = QString::number(next++);
        const QDateTime at = o.at(o.today(), QTime(7, 10 + 5 * i));
        const QString ref = s.cash ? QStringLiteral("OR%1").arg(34001 + i) : QStringLiteral("C%1ZQ").arg(9801 + i);
        c.execute(insert, {num, admitted.value(i, QStringLiteral("HospNum")), admitted.value(i, QStringLiteral("IdNum")),
                           QString::fromLatin1(s.item), 1200, ref, staff, s.cash ? QString() : num,
                           s.nullForm ? nullText() : QVariant(QString::fromLatin1(s.form)), QStringLiteral("I"),
                           admitted.value(i, QStringLiteral("AttendingDr1")), admitted.value(i, QStringLiteral("RoomID")), at,
                           QStringLiteral("X")});
        if (!s.cash)
            demo::billCharge(c, {QStringLiteral("I"), admitted.text(i, QStringLiteral("IdNum")), at, ref, QString::fromLatin1(s.item),
                                 1200, QStringLiteral("ZQ"), staff, 1, admitted.text(i, QStringLiteral("RoomID")),
                                 admitted.text(i, QStringLiteral("AttendingDr1"))});
        c.execute(logBook, {admitted.value(i, QStringLiteral("HospNum")), admitted.value(i, QStringLiteral("IdNum")),
                            QStringLiteral("I"), QString::fromLatin1(s.item), QString::fromLatin1(s.item), 1200, at, staff, num,
                            s.cash ? QString() : ref, staff, at});
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db

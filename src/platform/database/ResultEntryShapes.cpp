/*
 * Declares once, as tables built on first use and then only read, which column each argument place
 * of an entry-save call fills. entryShapeFor picks a row by argument count and site, entryArgs
 * lays a form's column-name and value pairs out in that row's place order, and valueBoxColumn maps
 * a form's value box to its Result column. entryShape looks a shape up in both tables, so every
 * EntryShape needs a row in one of them.
 */
#include "platform/database/ResultEntryShapes.h"

#include "platform/database/Connection.h"

#include <QHash>

#include <stdexcept>

namespace orvan::db {

namespace {

// Both ends are included: results(1, 3) gives Result1, Result2, Result3, and a `from` past `to`
// gives an empty list.
QStringList results(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QStringLiteral("Result%1").arg(i);
    return out;
}

} // namespace

// Held in a static so the returned reference stays valid; EntryShapeRow's default `procedure` is
// taken from it.
const QString& entrySaveProcedure() {
    static const QString p = QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry");
    return p;
}

// The shapes append these after their values in this order, so reordering them moves arguments to
// other places.
const QStringList& resultFlagColumns() {
    static const QStringList cols = {
        QStringLiteral("isNormalAcid"), QStringLiteral("isFullCompensate"), QStringLiteral("isPartialCompensate"),
        QStringLiteral("isUnCompensate"), QStringLiteral("isMixed"), QStringLiteral("isRespiratory"),
        QStringLiteral("isMetabolic"), QStringLiteral("isAllenTest"), QStringLiteral("isCombined"),
        QStringLiteral("isAcidosis"), QStringLiteral("isAlkalosis"), QStringLiteral("isAdequate"),
        QStringLiteral("isMoreAdequate"), QStringLiteral("isInAdequate"), QStringLiteral("isMild"),
        QStringLiteral("isModerate"), QStringLiteral("isSevere"), QStringLiteral("isVerySevere")};
    return cols;
}

// Six columns: Result7 to Result11, then Result15.
const QStringList& resultFreeTextColumns() {
    // The older forms' last value (Result15), ZUL's site, oxygen support and
    // remarks (Result7 to Result9), the standard form's Others/Comment
    // (Result10, or Result9 where the slots keep their own numbers) and the
    // generic form's wide Others (Result11).
    static const QStringList cols = results(7, 11) + QStringList{QStringLiteral("Result15")};
    return cols;
}

int resultColumnWidth(const QString& column) {
    // The free-text widths are inserted after the 30 given to Result0 to Result35, and an insert
    // replaces, so Result8 reads 255 while Result3 reads 30. The lookup is case-sensitive, so
    // "result3", like Result36, falls to 0.
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        for (const QString& r : results(0, 35)) w.insert(r, 30);
        for (const QString& r : resultFreeTextColumns()) w.insert(r, 255);
        for (const char* c : {"RequestNum", "orvanologist", "RT", "Rt2"}) w.insert(QString::fromLatin1(c), 20);
        w.insert(QStringLiteral("Interpret"), 40);
        w.insert(QStringLiteral("CaseNum"), 30);
        w.insert(QStringLiteral("ABG"), 10);
        w.insert(QStringLiteral("Diagnosis"), 100);
        for (const char* c : {"TimeAnalysis", "TimeDrawn", "SampleNum", "AccessionNum", "SampleType", "Temperature",
                              "Trial1", "Trial2", "Trial3", "Height"})
            w.insert(QString::fromLatin1(c), 30);
        return w;
    }();
    return widths.value(column, 0);
}

const QVector<EntryShapeRow>& entryShapes() {
    // A row's count is its columns plus the mode. entryShapeFor takes the first site-less row of a
    // count, so where two rows share a count, the order here decides between them.
    static const QVector<EntryShapeRow> shapes = [] {
        const QString request = QStringLiteral("RequestNum");
        const QStringList head = {request, QStringLiteral("Interpretation")};
        const QStringList signers = {QStringLiteral("orvanologist"), QStringLiteral("RT")};
        const QStringList tail = QStringList{QStringLiteral("CaseNum")} + signers;
        QVector<EntryShapeRow> s;
        // 15 columns, a call of 16 values.
        s.push_back({EntryShape::Generic, {}, head + results(1, 11) + signers});
        // 19 columns, 20 values, the same count as OlderKwe, which only KWE gets.
        s.push_back({EntryShape::Older, {}, head + results(1, 15) + signers});
        // 18 columns, 19 values.
        s.push_back({EntryShape::OlderBare, {}, QStringList{request} + results(1, 15) + signers});
        s.push_back({EntryShape::OlderKwe, QStringLiteral("KWE"),
                     QStringList{request} + results(1, 15) + signers + QStringList{QStringLiteral("TimeCollect")}});
        // The places left empty store nothing.
        s.push_back({EntryShape::SampleData, {},
                     QStringList{request, QStringLiteral("SampleNum"), QStringLiteral("AccessionNum"),
                                 QStringLiteral("TimeAnalysis"), QStringLiteral("TimeDrawn"), QStringLiteral("SampleType"),
                                 QStringLiteral("Temperature")} +
                         results(1, 4) + QStringList(2, QString()) + results(7, 11) + QStringList(7, QString()) +
                         QStringList{QStringLiteral("Interpretation"), QStringLiteral("Result19")}});
        // 17 columns, 18 values.
        s.push_back({EntryShape::Zokel, {},
                     head + results(1, 11) + QStringList{QStringLiteral("ABG"), QStringLiteral("Diagnosis")} + signers});
        // 23 columns, 24 values.
        s.push_back({EntryShape::TwoStage, {}, head + results(1, 18) + tail});
        // 24 columns, 25 values; the TARIV row copies this row's columns through s.back(), so it
        // must stay the row pushed just before it.
        s.push_back({EntryShape::FlagString, {}, head + results(1, 18) + QStringList{QStringLiteral("Interpret")} + tail});
        // TARIV's form sends the standard form's call; its rows are recorded
        // under a name of their own, so they are read as its rows at any site.
        s.push_back({EntryShape::Tariv, QStringLiteral("TARIV"), s.back().columns});
        // 39 columns, 40 values.
        s.push_back({EntryShape::KazColumns, {}, head + results(0, 15) + resultFlagColumns() + tail});
        // 41 columns, 42 values, the same count as FOLM's, so only site ROKA gets this row.
        s.push_back({EntryShape::RokaColumns, QStringLiteral("ROKA"), head + results(0, 17) + resultFlagColumns() + tail});
        // Any other site sending this length is FOLM's form.
        s.push_back({EntryShape::FolmColumns, {}, head + results(0, 35) + tail});
        return s;
    }();
    return shapes;
}

const QVector<EntryShapeRow>& ownProcedureShapes() {
    // These rows carry their own procedure and are never matched by count in entryShapeFor.
    // OSVEN's has 35 columns (36 values) and sends its blanks as Null text; the peak-flow row has
    // 8 (9 values).
    static const QVector<EntryShapeRow> shapes = [] {
        const QStringList signers = {QStringLiteral("orvanologist"), QStringLiteral("RT")};
        QVector<EntryShapeRow> s;
        // Fifteen values, then fifteen places the form sends as bare Nulls.
        s.push_back({EntryShape::OsvenGrid, QStringLiteral("OSVEN"),
                     QStringList{QStringLiteral("RequestNum"), QStringLiteral("CaseNum"), QStringLiteral("Interpretation")} +
                         results(1, 15) + QStringList(15, QString()) + signers,
                     QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"), true});
        s.push_back({EntryShape::PeakFlow, {},
                     QStringList{QStringLiteral("RequestNum"), QStringLiteral("ResultDate"), QStringLiteral("Trial1"),
                                 QStringLiteral("Trial2"), QStringLiteral("Trial3")} +
                         signers + QStringList{QStringLiteral("Height")},
                     QStringLiteral("CLINICAL_AREA.sp_OrvanSaveResultPeak"), false});
        return s;
    }();
    return shapes;
}

// The first matching row wins, searching the entry-save table before the own-procedure one; the
// throw is reached only by a shape listed in neither.
const EntryShapeRow& entryShape(EntryShape s) {
    for (const EntryShapeRow& r : entryShapes())
        if (r.shape == s) return r;
    for (const EntryShapeRow& r : ownProcedureShapes())
        if (r.shape == s) return r;
    throw std::logic_error("entry shape without a row");
}

// A row for this exact site wins over a site-less one, wherever it sits; sites compare
// case-sensitively. Count 42 at "ROKA" gives RokaColumns, at any other site FolmColumns; count 20
// at "KWE" gives OlderKwe, elsewhere Older. Null when no row has this count.
const EntryShapeRow* entryShapeFor(int count, const QString& site) {
    const EntryShapeRow* any = nullptr;
    for (const EntryShapeRow& s : entryShapes()) {
        if (s.count() != count) continue;
        if (s.site.isEmpty()) {
            if (!any) any = &s;
        } else if (s.site == site) {
            return &s;
        }
    }
    return any;
}

QVariantList entryArgs(EntryShape s, const EntryValues& values) {
    const EntryShapeRow& row = entryShape(s);
    // One place per column, the mode excluded, each first set to the shape's blank: the empty
    // text, or nullText() where blanksAreNull.
    QVariantList args(row.columns.size(), row.blanksAreNull ? nullText() : QVariant(QString()));
    // An empty column name is refused, so the unstored places keep their blank. indexOf takes a
    // name's first place, and a name given twice keeps its last value. Example: Generic with
    // Result1 = "7.4" fills place 2 (after RequestNum and Interpretation) and leaves the other 14
    // empty.
    for (const auto& [column, value] : values) {
        const qsizetype place = row.columns.indexOf(column);
        if (column.isEmpty() || place < 0)
            throw std::logic_error(("the entry shape has no column " + column).toStdString());
        args[place] = value;
    }
    return args;
}

// resultValuesQuery matches r.EntryShape against these texts, so renaming one stops rows saved
// under the old text from being read.
QString entryShapeName(EntryShape s) {
    switch (s) {
    case EntryShape::Generic: return QStringLiteral("Generic");
    case EntryShape::Older: return QStringLiteral("Older");
    case EntryShape::OlderBare: return QStringLiteral("OlderBare");
    case EntryShape::OlderKwe: return QStringLiteral("OlderKwe");
    case EntryShape::SampleData: return QStringLiteral("SampleData");
    case EntryShape::Zokel: return QStringLiteral("Zokel");
    case EntryShape::TwoStage: return QStringLiteral("TwoStage");
    case EntryShape::FlagString: return QStringLiteral("FlagString");
    case EntryShape::Tariv: return QStringLiteral("Tariv");
    case EntryShape::KazColumns: return QStringLiteral("KazColumns");
    case EntryShape::RokaColumns: return QStringLiteral("RokaColumns");
    case EntryShape::FolmColumns: return QStringLiteral("FolmColumns");
    case EntryShape::OsvenGrid: return QStringLiteral("OsvenGrid");
    case EntryShape::PeakFlow: return QStringLiteral("PeakFlow");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// KAZ, ROKA and FOLM number their boxes from Result0; every other shape's box n fills Result(n +
// 1). Example: Generic box 0 gives Result1, KazColumns box 0 gives Result0, Older box 14 gives
// Result15.
QString valueBoxColumn(EntryShape s, int box) {
    const auto result = [](int n) { return QStringLiteral("Result%1").arg(n); };
    int count = 0;
    switch (s) {
    case EntryShape::KazColumns: count = 16; break;
    case EntryShape::RokaColumns:
    case EntryShape::FolmColumns: count = 18; break;
    case EntryShape::SampleData: {
        // pH, PCO2, PO2 and SO2, the five of the hidden page and the profile,
        // then the FIO2 box.
        static const int columns[] = {1, 2, 3, 4, 7, 8, 9, 10, 11, 19};
        // Box 4 gives Result7 and box 9, the FIO2 box, gives Result19, the shape's last column.
        return box >= 0 && box < 10 ? result(columns[box]) : QString();
    }
    case EntryShape::Generic: count = 11; break;
    case EntryShape::Older:
    case EntryShape::OlderBare:
    case EntryShape::OlderKwe:
    case EntryShape::OsvenGrid: count = 15; break;
    case EntryShape::Zokel: count = 11; break;
    case EntryShape::TwoStage:
    case EntryShape::FlagString:
    case EntryShape::Tariv: count = 18; break;
    case EntryShape::PeakFlow: return {};
    }
    // A box below 0 or past the shape's count stores nothing: Older's box 15 gives the empty text.
    if (box < 0 || box >= count) return {};
    const bool ownNumber = s == EntryShape::KazColumns || s == EntryShape::RokaColumns || s == EntryShape::FolmColumns;
    return result(ownNumber ? box : box + 1);
}

} // namespace orvan::db

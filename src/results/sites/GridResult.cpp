/*
 * Holds the OSVEN grid's fixed tables and converts its values to and from the database, without
 * any widgets. Rows are addressed by index 0 to 14 in gridParameters, gridRanges, the entry
 * arguments and the retrieved values alike, so all of them must stay in step.
 */
#include "results/sites/GridResult.h"

#include "core/Backtick.h"
#include "platform/database/Connection.h"
#include "platform/database/ResultEntryShapes.h"

namespace orvan::results::sites {

using core::backticked;

const QStringList& gridParameters() {
    static const QStringList p = {
        QStringLiteral("FIO2%"), QStringLiteral("BODY TEMP"), QStringLiteral("pH"),      QStringLiteral("pCO2"),
        QStringLiteral("pO2"),   QStringLiteral("HCO3"),      QStringLiteral("TCO2"),    QStringLiteral("BE-ecf"),
        QStringLiteral("BE-b"),  QStringLiteral("SBC"),       QStringLiteral("AlveolarO2"), QStringLiteral("a/A"),
        QStringLiteral("P50"),   QStringLiteral("PO2/FIO2"),  QStringLiteral("SO2%")};
    return p;
}

const QStringList& gridRanges() {
    // Built once on the first call. Only indices 2, 3, 4, 5 and 8 (pH, pCO2, pO2, HCO3, BE-b) get
    // a range; the rest stay empty.
    static const QStringList r = [] {
        QStringList out(kGridValues, QString());
        out[2] = QStringLiteral("7.35-7.45");
        out[3] = QStringLiteral("35-45 mmHg");
        out[4] = QStringLiteral("80-100 mmHg");
        out[5] = QStringLiteral("22-26 mEq/L");
        out[8] = QStringLiteral("-2/+2 mEq/L");
        return out;
    }();
    return r;
}

QVariant gridEntryValue(const QString& typed) {
    const QString t = typed.trimmed();
    // For example, " null " trims to "null" and matches without regard to case, so it gives the
    // database a Null rather than the text.
    if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return db::nullText();
    return backticked(t);
}

const QStringList& gridEntryColumns() { return db::entryShape(db::EntryShape::OsvenGrid).columns; }

QVariantList gridEntryArgs(const QString& requestNum, const QString& caseNum, const QString& interpretation,
                           const QStringList& values, const QString& orvanologist, const QString& rt) {
    db::EntryValues v = {{QStringLiteral("RequestNum"), requestNum.trimmed()},
                         {QStringLiteral("CaseNum"), caseNum.trimmed()},
                         {QStringLiteral("Interpretation"), backticked(interpretation)},
                         {QStringLiteral("orvanologist"), orvanologist},
                         {QStringLiteral("RT"), rt}};
    for (int i = 0; i < kGridValues; ++i) v.append({db::valueBoxColumn(db::EntryShape::OsvenGrid, i), gridEntryValue(values.value(i))});
    // The leading "0" is the mode; the form's entryCall takes it off with takeFirst before the
    // remaining values become the call's arguments.
    return QVariantList{QStringLiteral("0")} + db::entryArgs(db::EntryShape::OsvenGrid, v);
}

std::optional<GridStored> readGridResult(db::Connection& c, const QString& requestNum) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanRetrieveResults_OSVEN"), {requestNum});
    if (rs.isEmpty()) return std::nullopt;
    GridStored g;
    for (int i = 0; i < kGridValues; ++i) {
        // Only the first row is read. Value i sits at column position i + 3, so value 0 is at
        // position 3 and value 14 at position 17.
        const QVariant v = rs.at(0, i + 3);
        g.values << (v.isNull() ? QString() : v.toString());
    }
    g.interpretation = rs.text(0, QStringLiteral("Interpretation"));
    g.orvanologist = rs.text(0, QStringLiteral("orvanologist"));
    g.rt = rs.text(0, QStringLiteral("RT"));
    g.caseNum = rs.text(0, QStringLiteral("CaseNum"));
    return g;
}

} // namespace orvan::results::sites

/*
 * Builds the two variants of the two-stage form and the captions of its nineteen interpretation
 * boxes. It also turns stage 1's fields into an entry call, and the boxes into their stored string
 * and back. The variants and the caption list are function-local statics, built on first use and
 * handed out by reference, so a form can keep a reference to its variant for as long as it lives.
 */
#include "results/sites/TwoStageResult.h"

#include "core/Backtick.h"
#include "results/ResultFlags.h"

namespace orvan::results::sites {

using core::backticked;

// No critical labels and no age rows, so the form sets no lblCritical_ or lblAge_ labels for this
// variant; it keeps a fixed size.
const TwoStageVariant& arterialVariant() {
    static const TwoStageVariant v{
        QStringLiteral("frmABGResult_ZUL"),
        QStringLiteral("ABG Result Entry"),
        {QStringLiteral("pH"), QStringLiteral("pCO2"), QStringLiteral("pO2"), QStringLiteral("HCO3"),
         QStringLiteral("Based Excess"), QStringLiteral("O2 Sat.")},
        {QStringLiteral("7.35 - 7.45"), QStringLiteral("35 - 45 mmHG"), QStringLiteral("80 - 100 mmHG"),
         QStringLiteral("22 - 26 mmol/L"), QStringLiteral("+-2 mmol/L"), QStringLiteral("96 - 100%")},
        {},
        {},
        QStringLiteral("\\Reports_ZUL\\ABGResult.RPT"),
        QStringLiteral("\\Reports\\ABGResult_Interpretation.RPT"),
        false};
    return v;
}

// Only two critical labels, so only lblCritical_0 and lblCritical_1 are set. The four age rows
// fill lblAge_0 to lblAge_3 and lblAgeRange_0 to lblAgeRange_3, and the empty fifth normal label
// blanks the design's text.
const TwoStageVariant& venousVariant() {
    static const TwoStageVariant v{
        QStringLiteral("frmVBG_ZUL"),
        QStringLiteral("VBG Result Entry"),
        {QStringLiteral("VPH"), QStringLiteral("VPCO2"), QStringLiteral("VPO2"), QStringLiteral("HCO3"),
         QString(92, QLatin1Char(' ')) + QStringLiteral("Based Excess"), QStringLiteral("Venous O2 Saturation")},
        {QStringLiteral("7.31 - 7.41"), QStringLiteral("40 - 52 mmHG"), QStringLiteral("30-60mmHG"),
         QStringLiteral("22 - 27 mmol/L"), QString(), QStringLiteral("-75%")},
        {QStringLiteral("Critical values: <7.2 or >7.6"), QStringLiteral("Critical valuesL <16 or >70mmhg")},
        {{QStringLiteral("Newborn (0-7 days)"), QStringLiteral("-10 to -2 mmol/L")},
         {QStringLiteral("Infant (1week-1year)"), QStringLiteral("-7 to -1 mmol/L")},
         {QStringLiteral("Child (1-16 years)"), QStringLiteral("-4 to +2 mmol/L")},
         {QStringLiteral("Adult (>16 years)"), QStringLiteral("-3 to +3 mmol/L")}},
        QStringLiteral("\\Reports\\VBGResult.RPT"),
        QStringLiteral("\\Reports\\VBGResult_Interpretation.RPT"),
        true};
    return v;
}

// Box i takes caption i, so the order matters; repeated captions such as "Respiratory" at 5 and 10
// belong to different boxes.
const QStringList& twoStageFlagLabels() {
    static const QStringList labels = {
        QStringLiteral("Normal Acid - Base Balance"), QStringLiteral("Uncompensated"), QStringLiteral("Partially Compensated"),
        QStringLiteral("Compensated"), QStringLiteral("Combined"), QStringLiteral("Respiratory"), QStringLiteral("Metabolic"),
        QStringLiteral("Acidosis"), QStringLiteral("Alkalosis"), QStringLiteral("Suspected Underlying"),
        QStringLiteral("Respiratory"), QStringLiteral("Metabolic"), QStringLiteral("Acidosis"), QStringLiteral("Alkalosis"),
        QStringLiteral("Severe"), QStringLiteral("Very Severe"), QStringLiteral("Acidosis"), QStringLiteral("Alkalosis"),
        QStringLiteral("Combined")};
    return labels;
}

EntryCall twoStageEntryCall(const QString& requestNum, const QString& interpretation, const QStringList& values,
                            const QString& caseNum, const QString& orvanologist, const QString& rt) {
    db::EntryValues e = {{QStringLiteral("RequestNum"), requestNum.trimmed()},
                         {QStringLiteral("Interpretation"), backticked(interpretation)},
                         {QStringLiteral("CaseNum"), backticked(caseNum)},
                         {QStringLiteral("orvanologist"), orvanologist},
                         {QStringLiteral("RT"), rt}};
    // values.value(i) gives an empty string past the end, so a shorter list saves empty values,
    // and entries after the eighteenth are dropped.
    for (int i = 0; i < kTwoStageValues; ++i) e.append({db::valueBoxColumn(db::EntryShape::TwoStage, i), values.value(i)});
    return entryCallOf(db::EntryShape::TwoStage, e);
}

QString twoStageFlagString(const QVector<bool>& flags) {
    QVector<bool> boxes = flags;
    // Pads with false or cuts to nineteen, so a vector of 3 flags is stored as those 3 followed by
    // 16 unticked boxes.
    boxes.resize(kTwoStageFlags);
    return boxString(boxes);
}

QVector<bool> readTwoStageFlags(const QString& stored) { return readBoxString(stored, kTwoStageFlags); }

} // namespace orvan::results::sites

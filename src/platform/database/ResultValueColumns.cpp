#include "platform/database/ResultValueColumns.h"

namespace orvan::db {

QString resultValueName(ResultValue v) {
    switch (v) {
    case ResultValue::FiO2: return QStringLiteral("FIO2");
    case ResultValue::PH: return QStringLiteral("PH");
    case ResultValue::PCO2: return QStringLiteral("PCO2");
    case ResultValue::PO2: return QStringLiteral("PO2");
    case ResultValue::HCO3: return QStringLiteral("HCO3");
    case ResultValue::BE: return QStringLiteral("BE");
    case ResultValue::O2Sat: return QStringLiteral("O2Sat");
    }
    return {};
}

QString ResultFormValues::column(ResultValue v) const {
    const int b = box[size_t(v)];
    return b < 0 ? QString() : valueBoxColumn(shape, b);
}

const QVector<ResultFormValues>& resultFormValues() {
    const auto sites = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names) out << QString::fromLatin1(n);
        return out;
    };
    //                                                         FIO2  pH pCO2 pO2 HCO3 BE O2Sat
    static const QVector<ResultFormValues> rows = {
        // The site forms, each where it is opened.
        {QStringLiteral("frmResultVer1"), EntryShape::Older, sites({"TOV"}), {1, 2, 3, 4, 6, 5, 8}},
        {QStringLiteral("frmResult_PYRT"), EntryShape::OlderBare, sites({"PYRT"}), {12, 0, 1, 2, 3, 4, 5}},
        // RELVON's HCO3 is box 7 (the profile's), the hidden TCO3 box 8; BE-B
        // (box 5) is the base excess the profile shows.
        {QStringLiteral("frmABGResult"), EntryShape::SampleData, sites({"RELVON", "RELKAS"}), {9, 0, 1, 2, 7, 5, 3}},
        {QStringLiteral("frmResult_TARIV"), EntryShape::Tariv, sites({"TARIV"}), {7, 0, 1, 2, 3, 4, 6}},
        {QStringLiteral("frmResultVer2"), EntryShape::Zokel, sites({"ZOKEL"}), {1, 5, 6, 7, 8, 9, 10}},
        {QStringLiteral("frmResult_FOLM"), EntryShape::FolmColumns, sites({"FOLM"}), {6, 11, 13, 12, 14, 15, 17}},
        // ZUL's arterial and venous forms keep their values in the same boxes
        // (the venous pH, pCO2, pO2 and saturation); FIO2 is the ventilator's.
        {QStringLiteral("frmABGResult_ZUL"), EntryShape::TwoStage, sites({"ZUL"}), {13, 0, 1, 2, 3, 4, 5}},
        // OSVEN's grid rows 1 to 15 are boxes 0 to 14: FIO2% row 1, pH row 3,
        // BE-b row 9, SO2% row 15.
        {QStringLiteral("frmResult_OSVEN"), EntryShape::OsvenGrid, sites({"OSVEN"}), {0, 2, 3, 4, 5, 8, 14}},
        // The standard form: slots 0 to 17.
        {QStringLiteral("frmResultVer3"), EntryShape::KazColumns, sites({"KAZ"}), {0, 10, 11, 12, 13, 14, 15}},
        {QStringLiteral("frmResultVer3"), EntryShape::RokaColumns, sites({"ROKA"}), {0, 10, 11, 12, 13, 14, 15}},
        {QStringLiteral("frmResultVer3"), EntryShape::FlagString, {}, {0, 10, 11, 12, 13, 14, 15}},
    };
    return rows;
}

const ResultFormValues* resultFormValuesFor(EntryShape shape) {
    for (const ResultFormValues& r : resultFormValues())
        if (r.shape == shape) return &r;
    return nullptr;
}

EntryShape siteEntryShape(const QString& site) {
    for (const ResultFormValues& r : resultFormValues())
        if (r.sites.contains(site)) return r.shape;
    return EntryShape::FlagString;
}

const QString& resultValuesViewName() {
    static const QString n = QStringLiteral("CLINICAL_AREA.vwOrvanResultValues");
    return n;
}

ProgramViewQuery resultValuesQuery() {
    ProgramViewQuery q;
    // Each shape is stored by one form: the row's shape alone says where
    // its values are, whatever the site is now.
    QStringList fields = {QStringLiteral("r.RequestNum")};
    for (int v = 0; v < kResultValues; ++v) {
        QString e = QStringLiteral("CASE");
        for (const ResultFormValues& r : resultFormValues()) {
            const QString column = r.column(ResultValue(v));
            if (column.isEmpty()) continue;
            e += QStringLiteral(" WHEN r.EntryShape = ? THEN r.") + column;
            q.params << entryShapeName(r.shape);
        }
        fields << e + QStringLiteral(" END AS ") + resultValueName(ResultValue(v));
    }
    q.sql = QStringLiteral("SELECT %1 FROM CLINICAL_AREA.tbOrvanResult r").arg(fields.join(QStringLiteral(", ")));
    return q;
}

} // namespace orvan::db

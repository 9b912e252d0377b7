#pragma once
// Where each blood-gas result form keeps each value that the reports print:
// one row per form the result dispatch opens for a blood-gas result, site by
// site, giving the value box that holds pH, pCO2, pO2, HCO3, base excess, O2
// saturation and FIO2.  The column of a box is the one the form saves it in
// (`valueBoxColumn` of its entry shape, ResultEntryShapes.h), so the table
// names boxes, never columns.  The entry row records the shape it was saved
// in (`EntryShape`), and each shape is stored by one form alone, so a row
// names its form wherever it is read, after a change of site too; the
// reports read its values where that form keeps them
// (`CLINICAL_AREA.vwOrvanResultValues`, a view the program builds from this
// table).  A form that keeps no such value gives none.
#include "platform/database/ProgramViews.h"
#include "platform/database/ResultEntryShapes.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace orvan::db {

enum class ResultValue { FiO2, PH, PCO2, PO2, HCO3, BE, O2Sat };
constexpr int kResultValues = 7;

// The name of the value as the view's column: "FIO2", "PH", "PCO2", "PO2",
// "HCO3", "BE", "O2Sat".
QString resultValueName(ResultValue v);

struct ResultFormValues {
    QString form;                 // the form's name
    EntryShape shape;             // the shape its save sends
    QStringList sites;            // where it opens first for a blood gas; empty: any site no other row names
    std::array<int, kResultValues> box;   // by ResultValue; -1: the form keeps no such value
    QString column(ResultValue v) const;  // empty where the form keeps none
};

// Every form the dispatch opens for a blood-gas result.
const QVector<ResultFormValues>& resultFormValues();
// The form that stores rows of `shape`; null when none does.
const ResultFormValues* resultFormValuesFor(EntryShape shape);
// The shape that the form a site's demo results are opened in stores (the
// dispatch's form for form type "A", the site's own form where one opens
// first).
EntryShape siteEntryShape(const QString& site);

// The view's query: the request number and each value by its name, read
// from the entry row where the form that stored it keeps it.
ProgramViewQuery resultValuesQuery();
const QString& resultValuesViewName();   // CLINICAL_AREA.vwOrvanResultValues

} // namespace orvan::db

#pragma once
// The rows of the display window's two listings (registered out-patients and
// cash patients), as the window's echo and pick read them.
#include "platform/database/Recordset.h"
#include "platform/widgets/RowModel.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace orvan::patients {

// One visit of the registered out-patient listing, read by column position:
// the window is bound from column 0 whatever the columns are called.
struct ListedVisit {
    QString fullName;        // column 0: echoed into the search box
    QDateTime billingDate;   // none while the visit is open
    QString idNum;           // column 2: what a pick hands back and looks up
    QString hospNum;         // column 3
    QDateTime admDate;
};
std::vector<ListedVisit> listedVisits(const db::Recordset& rs);
// The result's field names as headings, dates in the general date format.
// The widths are the ones a column keeps when the caller's layout gave it none.
std::vector<grid::Field<ListedVisit>> listedVisitColumns(const QStringList& headings);

// One patient of the cash-patient listing.  Its procedure lies outside the
// program, so its columns are shown as they come; the patient's code is its
// HospNum column (column 2 when the result has none).
struct ListedCashPatient {
    QVariantList cells;
    QString code;            // what a pick hands back

    QString name() const { return cells.value(0).toString(); }   // echoed into the search box
};
std::vector<ListedCashPatient> listedCashPatients(const db::Recordset& rs);
std::vector<grid::Field<ListedCashPatient>> listedCashPatientColumns(const QStringList& headings);

} // namespace orvan::patients

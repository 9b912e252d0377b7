#pragma once
// The kidney-patient search: the listing's admissions or out-patient visits
// that match the typed texts, and the confirmation of a picked row through
// the master patient-search component.  No widgets.
#include "platform/widgets/RowModel.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace orvan::db { class Connection; }

namespace orvan::patients {

// One row of the search.
struct KidneyPatientRow {
    QString hospitalNumber;
    QString admissionNumber;
    QString patientName;
    QDateTime admissionDate;
    QDateTime billingDate;   // none while the account is open
    bool marked = false;     // the row last picked: its marker column shows ">"
};

// The search grid: the marker column, then the row's values; dates as the
// lists show them (the time only when it is not midnight).
std::vector<grid::Field<KidneyPatientRow>> kidneySearchColumns();

class KidneyPatientSearch {
public:
    explicit KidneyPatientSearch(db::Connection& c) : m_c(c) {}

    // kind "A" admissions, "O" out-patient visits; the three texts as typed.
    QVector<KidneyPatientRow> find(const QString& kind, const QString& lastName, const QString& hospNum,
                                   const QString& idNum);

    // Confirms a picked row through modGlobals.gobjPatientSearch: the patient
    // by hospital number, then the admission (in-patients) or the visit
    // (out-patients).  On success `roomClass` is the admission's room class,
    // or "A" for an out-patient visit.
    static bool confirm(bool inPatient, const QString& hospNum, const QString& idNum, QString* roomClass);

private:
    db::Connection& m_c;
};

} // namespace orvan::patients

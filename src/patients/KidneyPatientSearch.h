#pragma once
// The kidney-patient search: the listing's admissions or out-patient visits
// that match the typed texts, and the confirmation of a picked row through
// the master patient-search component.  No widgets.
#include <QString>
#include <QVector>

namespace orvan::db { class Connection; }

namespace orvan::patients {

// One row of the search, every value as the grid shows it.
struct KidneyPatientRow {
    QString hospitalNumber;
    QString admissionNumber;
    QString patientName;
    QString admissionDate;   // general date text
    QString billingDate;     // general date text; empty while the account is open
};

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

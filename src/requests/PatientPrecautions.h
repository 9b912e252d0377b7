#pragma once
// The precautions note of an admission or out-patient visit, kept in the
// patient-history tables: a number ending in a capital "B" is a visit
// (tbOutpatientHistory), any other an admission (tbPatientHistory).
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::requests {

class PatientPrecautions {
public:
    explicit PatientPrecautions(db::Connection& c) : m_c(c) {}

    static bool isOutPatient(const QString& idNum) { return idNum.endsWith(QLatin1Char('B')); }

    // The note ("" without a history row or with a null note).  Database
    // errors reach the caller.
    QString read(const QString& idNum);
    // Writes the note as typed; the number of history rows changed (0 when
    // the visit has no history row).
    int write(const QString& idNum, const QString& note);

    // The action-trail note of a save.
    static QString trailNote(const QString& note, const QString& idNum, const QString& validatedBy) {
        return QStringLiteral("UPDATE PRECAUTIONS: ") + note + QStringLiteral(" for ID Number ") + idNum +
               QStringLiteral(" by ") + validatedBy + QLatin1Char(';');
    }

private:
    db::Connection& m_c;
};

} // namespace orvan::requests

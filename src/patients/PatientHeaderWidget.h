#pragma once
// The patient header that the re-printing, patient-ledger and aerosol-therapy
// forms share: the patient type, the number box and the fields that show the
// patient found.  Each form promotes a plain container to it in its .ui and
// keeps its own controls inside (their names and places are the form's); a
// control takes part by its "patientField" property, so a form shows only
// the fields it has.
#include <QHash>
#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
namespace orvan::suite { class AdmissionObject; }

namespace orvan::patients {

class PatientHeader : public QWidget {
    Q_OBJECT
public:
    enum class Field {
        Entry,            // "entry": the number typed or found
        HospitalNumber,   // "hospitalNumber"
        Room,             // "room"
        Name,             // "name": "LAST, FIRST" or the visit's full name
        Company,          // "company": the account and its company
        LastName,         // "lastName"
        FirstName,        // "firstName"
        MiddleName,       // "middleName"
        AdmissionDate,    // "admissionDate"
        DischargeDate,    // "dischargeDate"
    };

    explicit PatientHeader(QWidget* parent = nullptr);

    // Called once after the form's setupUi: finds the controls by their
    // field, fills the type list ("Inpatient", "Outpatient", none chosen),
    // and wires the keys.  `typeHolds`: once chosen, the type holds until the
    // form is closed.
    void setUp(bool typeHolds = false);

    QComboBox* patientType() const { return m_type; }
    QLineEdit* entry() const { return m_entry; }
    bool inPatient() const;

    // The form's loading: "Inpatient" chosen and the number box open, the
    // focus left where it is.
    void startOver();

    // Writes a field's text; nothing when the form has no such field.
    void setField(Field f, const QString& text);
    // The admission the master patient search opened: its number, hospital
    // number, room, name and account, into the fields the form has.
    void showAdmission(const orvan::suite::AdmissionObject& a);
    // Empties the number box and every field.
    void clearFields();

signals:
    // Enter in the number box.
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enableEntry();

    QComboBox* m_type = nullptr;
    QLineEdit* m_entry = nullptr;
    QHash<Field, QWidget*> m_fields;
    bool m_typeHolds = false;
    bool m_loading = false;
};

} // namespace orvan::patients

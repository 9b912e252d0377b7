#pragma once
#include "patients/PatientPickerWidget.h"

// "Registered Outpatients": the picker of registered out-patient visits that
// clsOutpatientSearch opens when a typed text does not name exactly one visit.
// ResultCode is the admission number of the chosen visit.
class frmRegisteredOPD : public orvan::patients::PatientPicker {
    Q_OBJECT
public:
    explicit frmRegisteredOPD(QWidget* parent = nullptr);
    ~frmRegisteredOPD() override;

    // Set before showing.
    QString PatientRecord;   // initial search text
    QString PatientType;     // accepted and ignored

    // The listing: current flag ("0" current registrations only), search type
    // ("0" last name, "1" admission number) and criteria, all bound.
    static orvan::patients::Statement spOutpatient(const QString& strCurrent, const QString& strType,
                                                   const QString& strCriteria);

protected:
    void formLoad() override;
    orvan::patients::Statement listing(const QString& current, const QString& type,
                                       const QString& criteria) const override;
    QString currentFlag() const override;
    void formatPatientGrid() override;
};

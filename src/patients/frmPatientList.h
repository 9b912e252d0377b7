#pragma once
#include "patients/PatientPickerWidget.h"

class QPushButton;

// The patient picker of the regular and cash patient searches.  The caller
// sets the caption, the check box's caption (empty hides it), the initial
// search text, the listing template and whether cash patients may be added.
//
// PatientQuery is a statement text (see PatientStatements.h) in which "#1",
// "#2" and "#3" (quoted or not) stand for the current flag, the search type and
// the search text; each becomes a bound value, so
//     "RADIOLOGY.spGlobal_CashPatients '#1','#2','#3'"
// runs the procedure with the three values, whatever the search text holds.
class frmPatientList : public orvan::patients::PatientPicker {
    Q_OBJECT
public:
    explicit frmPatientList(QWidget* parent = nullptr);
    ~frmPatientList() override;

    // The picker open now (the newest one loaded), or nullptr: the walk-in
    // registration window puts the new patient's last name into its txtSearch.
    static frmPatientList* current();

    // Set before showing.
    QString ListCaption;
    QString CurrentCaption;
    QString PatientRecord;
    QString PatientQuery;
    bool EnableAddPatient = false;

    orvan::patients::Statement spPatientList(const QString& strCurrent, const QString& strType,
                                             const QString& strCriteria) const;

    QPushButton* cmdAddWalkIn = nullptr;

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload() override;
    orvan::patients::Statement listing(const QString& current, const QString& type,
                                       const QString& criteria) const override;
    QString currentFlag() const override;
    bool downMovesOnlyWhenVisible() const override { return true; }

private:
    void addCashPatient();
};

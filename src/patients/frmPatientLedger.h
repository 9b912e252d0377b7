#pragma once
#include "platform/widgets/Form.h"

#include <memory>

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Ui { class frmPatientLedger; }

// "Patient's Vek Ledger": prints one patient's departmental statement of
// account for an admission or a registered out-patient visit.
class frmPatientLedger : public orvan::ui::Form {
    Q_OBJECT
    // The display window writes these by name.
    Q_PROPERTY(QString Company MEMBER Company)
    Q_PROPERTY(QString AccountNum MEMBER AccountNum)
public:
    explicit frmPatientLedger(QWidget* parent = nullptr);
    ~frmPatientLedger() override;

    // The out-patient search: true when the display window was shown.
    bool Search_RegisteredOPD();

    // Written by the display window when a visit is picked for this form.
    QString Company;
    QString AccountNum;

    // Controls (objectName = the member's name; array elements "name_N").
    QComboBox* cboPatientType = nullptr;
    QLineEdit* txtRequestEntry = nullptr;
    QList<QLabel*> lblRequestEntry;      // (0) to (4)

protected:
    void formLoad() override;

private:
    void printLedger();

    QString m_pickedIdNum;
    std::unique_ptr<Ui::frmPatientLedger> m_ui;
};

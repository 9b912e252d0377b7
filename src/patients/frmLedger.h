#pragma once
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Ui { class frmLedger; }

// "Patient's Ledger": finds the patient through the department search, has
// the section's ledger prepared and shows it in a viewer window of its own.
class frmLedger : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmLedger(QWidget* parent = nullptr);
    ~frmLedger() override;

    // The ledger of the last successful look-up, in the order the report's
    // parameters take them.
    struct LedgerRecord {
        QString patientName, address1, address2, accountNum, company, admission, hospitalNo, room, admitted,
            admittedTime, discharged, dischargedTime;
    };
    const LedgerRecord& record() const { return m_record; }

    // Prepares the ledger and opens its viewer (View).
    void PrintLedger();

    QComboBox* cmbPatientCode = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookUp();

    LedgerRecord m_record;
    std::unique_ptr<Ui::frmLedger> m_ui;
};

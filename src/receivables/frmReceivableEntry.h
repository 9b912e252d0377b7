#pragma once
#include "platform/Money.h"
#include "platform/widgets/Form.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui { class frmReceivableEntry; }
namespace orvan::ui { class FlexGrid; }
namespace orvan::receivables { struct PrefillRow; }

// The older "Receivable Entry" form: late charges for the patient of the
// billed-patient list's current row, with a cardiology nurse request or a
// paid receipt prefilled.  No command opens it; a caller would set the
// members and show it:
//
//     frmReceivableEntry f;
//     f.setNurseCommnunication(true);
//     f.showModal();
class frmReceivableEntry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmReceivableEntry(QWidget* parent = nullptr);
    ~frmReceivableEntry() override;

    // Members (write-only in the design; readable here for tests).  The
    // opening replaces IdNumber with the list's current patient.
    void setIdNumber(const QString& v) { m_idNumber = v; }
    void setCashBasis(bool v) { m_cashBasis = v; }
    void setNurseCommnunication(bool v) { m_nurse = v; }
    void setCashOrNum(const QString& v) { m_cashOrNum = v; }
    void setCashPrice(orvan::Money v) { m_cashPrice = v; }   // stored; nothing reads it
    QVariant ChargeSlip() const { return m_chargeSlip; }
    void setChargeSlip(const QString& v) { m_chargeSlip = v; }
    const QString& idNumber() const { return m_idNumber; }

    void Initialize_TableInput();
    bool Is_SeniorCitizen(const QString& hospitalNumber);
    // The save comes with the save of this form; until then nothing is
    // written and the answer is False.
    bool Save_Data();

    // Form state.
    bool Saved = false;
    bool AskOnExit = false;
    bool TotalOnHold = false;
    QString DoctorCode;
    // The nurse's request number of each grid row (index = grid row).
    std::vector<QString> NurseRequestNums;
    // The departments the first column offers.
    QStringList departments() const { return m_departments; }

    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLabel* lblOrNum[1] = {};
    QLineEdit* txtOrNo = nullptr;
    QLabel* lblAmount[1] = {};
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QCheckBox* chkPortable = nullptr;
    QLineEdit* txtGross = nullptr;
    orvan::ui::FlexGrid* grdInput = nullptr;
    QFrame* fmSenior = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdClose_Click();
    void cmdDoctor_Click();

protected:
    void formLoad() override;
    void formActivate() override;
    bool formQueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetToDesign();
    void fillHeader();
    void nursePrefill();
    void receiptPrefill();
    void putRows(const std::vector<orvan::receivables::PrefillRow>& rows, bool receipt);
    void enableSaves();
    std::unique_ptr<Ui::frmReceivableEntry> m_ui;
    QString m_idNumber;
    bool m_cashBasis = false;
    bool m_nurse = false;
    QString m_cashOrNum;
    orvan::Money m_cashPrice;
    QString m_chargeSlip;
    QStringList m_departments;
};

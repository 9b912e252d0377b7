#pragma once
#include "platform/Money.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/PickedNameBox.h"

#include <QDateTime>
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
namespace orvan::ui { class EditGrid; }
namespace orvan::receivables { class ReceivableEntryGrid; class ReceivableEntryLookups; }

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
    // Checks the rows and the doctor, then saves every coded row in one
    // transaction; True after the commit.  A refusal or a failure is shown
    // and nothing stays written.
    bool Save_Data();
    // This workstation's print rows of the saved rows, and the slip shown.
    // Throws when the slip cannot be printed.
    void PrintChargeSlip();
    QString ChargeSlipNo;
    QDateTime ServerNow;

    // Form state.
    bool Saved = false;
    bool AskOnExit = false;
    bool TotalOnHold = false;
    QString DoctorCode;
    // The nurse's request number of a grid row: row data, so it moves with
    // its row when F3 deletes another; empty for a row not prefilled.
    QString NurseRequestNums(int gridRow) const;
    // The grid's rules and rows.
    orvan::receivables::ReceivableEntryGrid& grid() { return *m_grid; }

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
    // The doctor's name: typed after the code "0" (at most its column's
    // width), or a picked doctor's shown whole over its lines.
    orvan::ui::PickedNameBox* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QCheckBox* chkPortable = nullptr;
    QLineEdit* txtGross = nullptr;
    orvan::ui::EditGrid* grdInput = nullptr;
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
    void enableSaves();
    void applyGridLayout();
    template <class F>
    void gridEvent(F&& event);
    std::unique_ptr<Ui::frmReceivableEntry> m_ui;
    QString m_idNumber;
    bool m_cashBasis = false;
    bool m_nurse = false;
    QString m_cashOrNum;
    orvan::Money m_cashPrice;
    QString m_chargeSlip;
    std::unique_ptr<orvan::receivables::ReceivableEntryGrid> m_grid;
    std::unique_ptr<orvan::receivables::ReceivableEntryLookups> m_lookups;
};

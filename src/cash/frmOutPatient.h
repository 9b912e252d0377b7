#pragma once
#include "cash/CashLink.h"
#include "cash/CashRequestSave.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"
#include "platform/widgets/ValueBox.h"

#include <QLabel>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace Ui { class frmOutPatient; }
namespace orvan::ui { class FlexGrid; class FlexEditorLayer; class PickedNameBox; }

// What the cash-patient listing hands the entry form, applied in this order:
// the patient's particulars, the doctor (an in-patient's), a fresh table (an
// in-patient's), the receipt's number and exam rows (a receipt only), then
// the two kept members where the fill sets them.
struct CashEntryFill {
    QString hospNum, opdNum, lastName, firstName, middleName, roomNo, birth, age;
    QString sex;           // "M" male, else female
    QString civilStatus;   // "0" .. "5"; any other leaves the default
    QString house, barangay, town;
    std::optional<QString> doctorName, doctorId;
    bool initTable = false;
    QString receipt;       // empty: no receipt, no exam rows
    std::vector<orvan::cash::CashExamLine> exams;
    std::optional<bool> nursingRequest, cashRequest;
};

// "Out-Patient Request Entry", the last window of the cash link: the cash
// patient's particulars and the paid item's exams, which Save turns into
// out-patient requests of the section.  The cash-patient listing fills it
// and shows it modally.  The boxes, options and grid start afresh with each
// window; the four members below keep their values between openings.
class frmOutPatient : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmOutPatient(QWidget* parent = nullptr);
    ~frmOutPatient() override;

    // Kept from one opening to the next.
    struct Kept {
        bool NursingRequest = false;   // report each saved row to the radiology nurse update
        bool CashRequest = false;      // set by the listing, read by nothing
        QString Account, CompanyClassID;   // stored only
    };
    static Kept& kept();
    bool& NursingRequest = kept().NursingRequest;
    bool& CashRequest = kept().CashRequest;
    QString& Account = kept().Account;
    QString& CompanyClassID = kept().CompanyClassID;

    // One grid row: column 1 to 8.
    struct ExamRow {
        QString dept, code, exam, price, quantity, amount, classification, spare;
    };

    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNo = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QLineEdit* txtOPDNo = nullptr;
    std::array<QRadioButton*, 2> optSex{};     // "Male", "Female"
    QLineEdit* txtBirth = nullptr;
    QLineEdit* txtAge = nullptr;
    std::array<QRadioButton*, 6> optCivil{};   // "Child" .. "Divorced": the code is the index
    // The address, each part over as many lines as its longest takes.
    orvan::ui::ValueBox* txtHouse = nullptr;
    orvan::ui::ValueBox* txtBarangay = nullptr;
    orvan::ui::ValueBox* txtTown = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    orvan::ui::PickedNameBox* txtDoctor = nullptr;   // the doctor's name, shown whole
    QPushButton* cmdDoctor = nullptr;          // "...": no action
    QLineEdit* txtORNo = nullptr;
    orvan::ui::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;             // the entry box over the current cell
    QToolButton* cmdSave = nullptr;
    QToolButton* cmdPrint = nullptr;           // shown disabled, no action
    QToolButton* cmdClose = nullptr;

    // 9 columns, one empty data row, the locked columns.
    void InitTable();
    // The grid's data rows, one per exam (none: the header row alone).
    void setExamRows(const std::vector<orvan::cash::CashExamLine>& lines);
    const orvan::grid::RowModel<ExamRow>& rows() const { return m_rows; }
    // The option of a sex ("M" male, else female) or civil-status code ("0" to
    // "5"; any other code changes nothing).
    void setSex(const QString& code);
    void setCivilStatus(const QString& code);
    // The listing's fill, in its order.
    void takeFill(const CashEntryFill& fill);

    bool SaveRequest();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearEntry();
    orvan::cash::CashRequestEntry entry() const;

    std::unique_ptr<Ui::frmOutPatient> m_ui;
    orvan::grid::RowModel<ExamRow> m_rows;
    orvan::ui::FlexEditorLayer* m_editor = nullptr;
};

#pragma once
#include "cash/CashLink.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QTextEdit;
class QLineEdit;
class QToolButton;
struct CashEntryFill;
namespace Ui { class frmCashPatient; }
namespace orvan::ui { class FlexGrid; }

// "Cash Patient Listing": finds the patient of a chosen paid item (a walk-in
// of the cash-patient master, or an out-patient or in-patient through the
// department search) and fills the cash out-patient request entry with the
// patient and the item's exams.  The list of cash patients sets PatientName
// and the four hidden boxes, which keep their values between openings.
class frmCashPatient : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCashPatient(QWidget* parent = nullptr);
    ~frmCashPatient() override;

    struct Kept {
        QString PatientName, assessNum, itemId, description, amount;
    };
    static Kept& kept();
    QString& PatientName = kept().PatientName;

    // The heading: the patient's name over as many lines as it takes, a
    // name part wider than a line broken where the line ends.
    QTextEdit* lblPatientName = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtName = nullptr;
    QToolButton* cmdSearch = nullptr;
    orvan::ui::FlexGrid* grdOutPatient = nullptr;
    QToolButton* cmdAddNew = nullptr;
    QToolButton* cmdDisplay = nullptr;
    QToolButton* cmdClose = nullptr;
    // Outside the visible area: the chosen item's number, code, description
    // and amount.  Only the number is read again.
    QLineEdit* txtAssessNum = nullptr;
    QLineEdit* txtItemID = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtAmount = nullptr;

    // The chosen cash-link row, applied as the list hands it over: the
    // patient's name, then the load (its first search), then the item's
    // number, code, description and amount into the hidden boxes.
    void takeItem(const orvan::cash::CashLinkItem& item);

    void cboSearchBy_Click();
    void cmdSearch_Click();
    void cmdDisplay_Click();
    void cmdAddNew_Click();
    void cmdClose_Click();
    const orvan::grid::RowModel<orvan::cash::CashPatientRow>& rows() const { return m_rows; }

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CashEntryFill FillOutPatientEntry();
    CashEntryFill FillInPatientEntry();
    CashEntryFill walkInFill(const orvan::cash::CashPatientRow& row);
    // The receipt and its exams, when the item has a number.
    bool fillExams(CashEntryFill& fill);
    // Closes the listing and shows the entry form with the fill (none: empty).
    void showEntry(const std::optional<CashEntryFill>& fill);

    std::unique_ptr<Ui::frmCashPatient> m_ui;
    orvan::grid::RowModel<orvan::cash::CashPatientRow> m_rows;
};

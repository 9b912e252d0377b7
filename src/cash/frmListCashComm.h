#pragma once
#include "cash/CashLink.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui { class frmListCashComm; }
namespace orvan::ui { class FlexGrid; }

// "List of Cash Patients": the paid cash items that wait to become requests
// of the section.  Choosing one opens the cash-patient listing with its
// patient and receipt.  The in-patient list shows it modally, nothing set.
class frmListCashComm : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListCashComm(QWidget* parent = nullptr);
    ~frmListCashComm() override;

    QLineEdit* txtTextSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    orvan::ui::FlexGrid* grdPatient = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;

    void SetupGrid();
    void cmdSearch_Click();
    void cmdChoose_Click();
    const orvan::grid::RowModel<orvan::cash::CashLinkItem>& rows() const { return m_rows; }

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::frmListCashComm> m_ui;
    orvan::grid::RowModel<orvan::cash::CashLinkItem> m_rows;
};

#pragma once
#include "platform/Money.h"
#include "platform/widgets/Form.h"
#include "patients/PatientListing.h"

#include <QString>
#include <memory>

class QPushButton;

namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmListCashInPatient; }

// "List of Patients": admitted patients who pay their charges in cash with an
// official receipt.  Choosing one opens in-patient request entry in cash mode
// with the receipt number and amount the opener handed over.  It is shown
// modeless and closes itself once a request form opened from it has closed.
class frmListCashInPatient : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListCashInPatient(QWidget* parent = nullptr);
    ~frmListCashInPatient() override;

    // Set by the opener before the list is shown.
    QString PatOrNum;
    orvan::Money PatAmount;

    orvan::ui::FlexGrid* mfgrdPatient = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdChoose_Click();

protected:
    void formLoad() override;
    void formActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_nothingToList = false;
    orvan::grid::RowModel<orvan::patients::CashInPatient> m_rows;
    std::unique_ptr<Ui::frmListCashInPatient> m_ui;
};

#pragma once
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmChargeSlipSearch; }

// The section's request transactions found by charge slip, hospital number
// or admission; rows paid by receipt ("OR...") stand out in pink.  No menu
// item that a user can reach opens it.
class frmChargeSlipSearch : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmChargeSlipSearch(QWidget* parent = nullptr);
    ~frmChargeSlipSearch() override;

    QLabel* Label1 = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    orvan::ui::FlexGrid* grdList = nullptr;
    QLabel* Label2 = nullptr;

    // Lists the requests of the text in the box (Enter in the box).
    void LoadList();

protected:
    void formLoad() override;
    void formActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::frmChargeSlipSearch> m_ui;
};

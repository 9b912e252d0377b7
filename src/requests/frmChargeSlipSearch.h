#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QLineEdit;

// The search of a charge slip by its number.
class frmChargeSlipSearch : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmChargeSlipSearch(QWidget* parent = nullptr);
    ~frmChargeSlipSearch() override;

    QLineEdit* txtTextSearch = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};

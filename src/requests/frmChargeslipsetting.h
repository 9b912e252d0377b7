#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QLineEdit;

// The counter of the charge slips of the cash out-patient requests.
class frmChargeslipsetting : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmChargeslipsetting(QWidget* parent = nullptr);
    ~frmChargeslipsetting() override;

    QLineEdit* txtChargeslip = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};

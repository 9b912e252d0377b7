#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The cash patients linked to the section's requests.
class frmListCashComm : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListCashComm(QWidget* parent = nullptr);
    ~frmListCashComm() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

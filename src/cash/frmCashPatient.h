#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The requests of a cash patient.
class frmCashPatient : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCashPatient(QWidget* parent = nullptr);
    ~frmCashPatient() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

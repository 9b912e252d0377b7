#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The package charges sent by other departments, with their package charge slips.
class frmListOfPackage : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListOfPackage(QWidget* parent = nullptr);
    ~frmListOfPackage() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

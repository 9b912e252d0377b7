#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The pharmacy requests and where each stands.
class frmPHStatus : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmPHStatus(QWidget* parent = nullptr);
    ~frmPHStatus() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

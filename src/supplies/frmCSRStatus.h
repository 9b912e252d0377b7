#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The central-supply requests and where each stands.
class frmCSRStatus : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCSRStatus(QWidget* parent = nullptr);
    ~frmCSRStatus() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

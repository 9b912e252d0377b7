#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The cancellation of a saved result.
class frmCancelResult : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCancelResult(QWidget* parent = nullptr);
    ~frmCancelResult() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

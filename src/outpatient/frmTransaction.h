#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The request transactions of the section.
class frmTransaction : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmTransaction(QWidget* parent = nullptr);
    ~frmTransaction() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

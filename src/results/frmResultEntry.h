#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QComboBox;

// The charged requests, for result entry or, in cancel mode, for request cancellation.
class frmResultEntry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmResultEntry(QWidget* parent = nullptr);
    ~frmResultEntry() override;

    QComboBox* cboSearchBy = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};

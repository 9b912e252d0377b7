#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QPushButton;

// The late charges of a billed patient.
class frmReceivableRequest : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmReceivableRequest(QWidget* parent = nullptr);
    ~frmReceivableRequest() override;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSavePrint = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};

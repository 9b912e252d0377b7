#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QPushButton;

// The menu of pharmacy and central-supply requests.
class frmPharmacyRequest : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmPharmacyRequest(QWidget* parent = nullptr);
    ~frmPharmacyRequest() override;

    QPushButton* cmdRequest = nullptr;    // the request entry
    QPushButton* cmdReturn = nullptr;     // returns (posting them, for supplies)

protected:
    void formLoad() override;
    void formUnload() override;
};

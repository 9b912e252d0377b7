#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The results of a patient, found by last name or hospital number.
class frmResultInquiry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmResultInquiry(QWidget* parent = nullptr);
    ~frmResultInquiry() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

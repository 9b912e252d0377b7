#pragma once
#include "platform/widgets/Form.h"

#include <QString>

// The cash assessments of a period, from the server date on.
class frmListAssessment : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListAssessment(QWidget* parent = nullptr);
    ~frmListAssessment() override;

protected:
    void formLoad() override;
    void formUnload() override;
};

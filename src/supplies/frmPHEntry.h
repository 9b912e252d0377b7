#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QLabel;
namespace orvan::ui { class FlexGrid; }

// Medicines asked of the pharmacy for one patient.
class frmPHEntry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmPHEntry(QWidget* parent = nullptr);
    ~frmPHEntry() override;

    // The one window of its kind: a second opening brings it forward.  It is
    // dropped when it closes.
    static frmPHEntry& Default();
    static bool hasDefault();

    orvan::ui::FlexGrid* grdEntry = nullptr;
    QLabel* lblPrompt = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};

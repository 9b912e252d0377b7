#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QLabel;
namespace orvan::ui { class FlexGrid; }

// Supplies asked of the central supply for one patient.
class frmCSEntry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCSEntry(QWidget* parent = nullptr);
    ~frmCSEntry() override;

    // The one window of its kind: a second opening brings it forward.  It is
    // dropped when it closes.
    static frmCSEntry& Default();
    static bool hasDefault();

    orvan::ui::FlexGrid* grdEntry = nullptr;
    QLabel* lblPrompt = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};

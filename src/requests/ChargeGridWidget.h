#pragma once
// The charge grid control of the request forms: the editable grid showing a
// ChargeGrid's rows, its events handed to the rules and the rules' cursor,
// locks and focus followed.  Messages of the rules go through the UI service
// unless the rules were given prompts of their own.
#include "ChargeGrid.h"
#include "platform/widgets/EditGrid.h"

namespace orvan::requests {

class ChargeGridWidget : public ui::EditGrid {
    Q_OBJECT
public:
    explicit ChargeGridWidget(QWidget* parent = nullptr);

    // Shows the rules' rows and mirrors them from now on (not owned).
    void attach(ChargeGrid* rules);
    ChargeGrid* rules() const { return m_rules; }

    // The rules' messages as message boxes of the UI service.
    static ChargePrompts& uiPrompts();

private:
    void applyLayout();
    ChargeGrid* m_rules = nullptr;
};

} // namespace orvan::requests

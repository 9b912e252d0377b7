#pragma once
#include "supplies/RequestEntryWidget.h"

#include <memory>

namespace Ui { class frmCSEntry; }

// Supplies asked of the central supply room for one patient: an ordinary
// window whose close box acts as "\&Cancel".
class frmCSEntry : public orvan::supplies::RequestEntryWidget {
    Q_OBJECT
public:
    explicit frmCSEntry(QWidget* parent = nullptr);
    ~frmCSEntry() override;

    // The one window of its kind, dropped when it closes.  F3/F4 show it
    // modeless and bring an open one forward; showModalFromMenu shows that
    // same window modally, with its patient and rows, and returns when it
    // closes.
    static frmCSEntry& Default();
    static bool hasDefault();
    static int showModalFromMenu();

protected:
    void formUnload() override;

private:
    std::unique_ptr<Ui::frmCSEntry> m_ui;
};

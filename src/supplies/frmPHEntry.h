#pragma once
#include "supplies/RequestEntryWidget.h"

#include <memory>

namespace Ui { class frmPHEntry; }

// Medicines asked of the pharmacy for one patient: a fixed dialog, centred, that
// cannot be moved.
class frmPHEntry : public orvan::supplies::RequestEntryWidget {
    Q_OBJECT
public:
    explicit frmPHEntry(QWidget* parent = nullptr);
    ~frmPHEntry() override;

    // The one window of its kind, dropped when it closes.  F3/F4 show it
    // modeless and bring an open one forward; showModalFromMenu shows that
    // same window modally, with its patient and rows, and returns when it
    // closes.
    static frmPHEntry& Default();
    static bool hasDefault();
    static int showModalFromMenu();

protected:
    void formUnload() override;

private:
    std::unique_ptr<Ui::frmPHEntry> m_ui;
};

/*
 * Builds the pharmacy request entry window on RequestEntryWidget. One shared instance is kept in
 * g_default: Default creates it when needed through singleWindow, and formUnload clears it when
 * that instance closes.
 */
#include "supplies/frmPHEntry.h"
#include "ui_frmPHEntry.h"

#include "supplies/SingleWindowWidget.h"

namespace {
QPointer<frmPHEntry> g_default;
}

frmPHEntry& frmPHEntry::Default() { return orvan::supplies::singleWindow(g_default); }
bool frmPHEntry::hasDefault() { return !g_default.isNull(); }
int frmPHEntry::showModalFromMenu() { return orvan::supplies::showSingleModal(Default()); }

frmPHEntry::frmPHEntry(QWidget* parent)
    : RequestEntryWidget(orvan::supplies::RequestWindow::pharmacy(), parent), m_ui(std::make_unique<Ui::frmPHEntry>()) {
    m_ui->setupUi(this);
    // A fixed dialog without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The window is fixed at the size its form file gives it.
    setFixedSize(size());
    bindControls();
}

frmPHEntry::~frmPHEntry() = default;

void frmPHEntry::formUnload() {
    RequestEntryWidget::formUnload();
    if (g_default == this)
        g_default = nullptr;
}

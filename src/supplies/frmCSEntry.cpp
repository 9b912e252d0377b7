/*
 * Gives the supplies request entry its layout and its single shared instance. Default creates the
 * window on first use with delete-on-close set, and formUnload clears the pointer when this window
 * is that instance, so the next Default builds a new one.
 */
#include "supplies/frmCSEntry.h"
#include "ui_frmCSEntry.h"

#include "supplies/SingleWindowWidget.h"

namespace {
QPointer<frmCSEntry> g_default;
}

frmCSEntry& frmCSEntry::Default() { return orvan::supplies::singleWindow(g_default); }
bool frmCSEntry::hasDefault() { return !g_default.isNull(); }
int frmCSEntry::showModalFromMenu() { return orvan::supplies::showSingleModal(Default()); }

frmCSEntry::frmCSEntry(QWidget* parent)
    : RequestEntryWidget(orvan::supplies::RequestWindow::supplies(), parent), m_ui(std::make_unique<Ui::frmCSEntry>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    bindControls();
}

frmCSEntry::~frmCSEntry() = default;

void frmCSEntry::formUnload() {
    RequestEntryWidget::formUnload();
    if (g_default == this)
        g_default = nullptr;
}

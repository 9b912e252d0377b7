#include "supplies/frmCSEntry.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"
#include "platform/widgets/FlexGrid.h"

#include <QLabel>

#include <QPointer>

namespace {
QPointer<frmCSEntry> g_default;
}

frmCSEntry& frmCSEntry::Default() {
    if (!g_default) {
        g_default = new frmCSEntry;
        g_default->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *g_default;
}

bool frmCSEntry::hasDefault() { return !g_default.isNull(); }

frmCSEntry::frmCSEntry(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmCSEntry"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("CSR Request Entry"), 11000, 6500,
                                              QStringLiteral("Supplies asked of the central supply for one patient."));
    Q_UNUSED(close);
    grdEntry = new orvan::ui::FlexGrid(this);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    place(grdEntry, 240, 1200, 10200, 3600);
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    place(lblPrompt, 240, 4900, 9000, 300);
}

frmCSEntry::~frmCSEntry() = default;

void frmCSEntry::formLoad() {
    const QStringList heads = QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |")
                                  .split(QLatin1Char('|'));
    grdEntry->setCols(7);
    grdEntry->setRows(2);
    for (int c = 0; c < 7; ++c) grdEntry->setTextMatrix(0, c, heads[c].mid(1).trimmed());
    lblPrompt->setText(QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
}

void frmCSEntry::formUnload() {
    if (g_default == this) g_default = nullptr;
}

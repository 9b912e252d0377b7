#include "supplies/frmPHEntry.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"
#include "platform/widgets/FlexGrid.h"

#include <QLabel>

#include <QPointer>

namespace {
QPointer<frmPHEntry> g_default;
}

frmPHEntry& frmPHEntry::Default() {
    if (!g_default) {
        g_default = new frmPHEntry;
        g_default->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *g_default;
}

bool frmPHEntry::hasDefault() { return !g_default.isNull(); }

frmPHEntry::frmPHEntry(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmPHEntry"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Pharmacy Request Entry"), 11000, 6500,
                                              QStringLiteral("Medicines asked of the pharmacy for one patient."));
    Q_UNUSED(close);
    grdEntry = new orvan::ui::FlexGrid(this);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    place(grdEntry, 240, 1200, 10200, 3600);
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    place(lblPrompt, 240, 4900, 9000, 300);
}

frmPHEntry::~frmPHEntry() = default;

void frmPHEntry::formLoad() {
    const QStringList heads = QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |")
                                  .split(QLatin1Char('|'));
    grdEntry->setCols(7);
    grdEntry->setRows(2);
    for (int c = 0; c < 7; ++c) grdEntry->setTextMatrix(0, c, heads[c].mid(1).trimmed());
    lblPrompt->setText(QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
    orvan::core::trail(QStringLiteral("Open Pharmacy Request Entry Form; "));
}

void frmPHEntry::formUnload() {
    if (g_default == this) g_default = nullptr;
}

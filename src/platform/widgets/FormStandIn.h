#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QPushButton;

namespace orvan::ui {

// Lays out a window whose working part arrives with its own subsystem: the
// caption, the design size in twips, a line saying what the window is for and
// a "&Close" button at the bottom right.  The window is real: it loads, shows,
// closes and runs its load and unload steps like any other.
QPushButton* layoutStandIn(Form* form, const QString& caption, int widthTwips,
                           int heightTwips, const QString& purpose);

} // namespace orvan::ui

// Its callers in the subsystems still name it as the shell did.
namespace orvan::shell {
using orvan::ui::layoutStandIn;
}

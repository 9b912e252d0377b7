#include "ResultStandInWidget.h"

#include "platform/widgets/FormStandIn.h"

#include <QPushButton>

namespace orvan::results {

ResultStandIn::ResultStandIn(const QString& name, const QString& caption, const QString& purpose, bool hasPrintOnly,
                             QWidget* parent)
    : ResultForm(parent) {
    setObjectName(name);
    orvan::shell::layoutStandIn(this, caption, 11000, 7000, purpose);
    if (hasPrintOnly) {
        cmdPrintOnly = new QPushButton(QStringLiteral("  Print Only"), this);
        cmdPrintOnly->setObjectName(QStringLiteral("cmdPrintOnly"));
        place(cmdPrintOnly, 7800, 6300, 1500, 420);
    }
}

void ResultStandIn::loadResult() {
    // The base formLoad has already set the button's visibility before this runs, so isHidden
    // reflects this opening's hidePrintOnly wish. A form without the button records false.
    m_given = {PatHospNum(), PatIdNum(), PatRequestNum(), ShowRecord(),
               cmdPrintOnly && !cmdPrintOnly->isHidden()};
}

} // namespace orvan::results

#include "ResultFormWidget.h"

#include <QPushButton>

namespace orvan::results {

ResultForm::ResultForm(QWidget* parent) : orvan::ui::Form(parent) { setOpensWhole(); }

void ResultForm::formLoad() {
    if (QPushButton* b = printOnlyButton())
        b->setVisible(!m_hidePrintOnly);
    // The wish holds for this opening only.
    m_hidePrintOnly = false;
    loadResult();
}

} // namespace orvan::results

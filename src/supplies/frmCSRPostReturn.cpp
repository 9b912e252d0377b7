/*
 * Builds the supplies kind of return list; setupUi must create the children before bindControls
 * looks them up by name.
 */
#include "supplies/frmCSRPostReturn.h"
#include "ui_frmCSRPostReturn.h"

frmCSRPostReturn::frmCSRPostReturn(QWidget* parent)
    : ReturnRequestListWidget(orvan::supplies::ReturnListKind::supplies(), parent), m_ui(std::make_unique<Ui::frmCSRPostReturn>()) {
    m_ui->setupUi(this);
    bindControls();
}

frmCSRPostReturn::~frmCSRPostReturn() = default;

/*
 * Sets up the pharmacy return request list from its form file on ReturnRequestListWidget, then
 * binds its controls.
 */
#include "supplies/frmPHPostReturn.h"
#include "ui_frmPHPostReturn.h"

frmPHPostReturn::frmPHPostReturn(QWidget* parent)
    : ReturnRequestListWidget(orvan::supplies::ReturnListKind::pharmacy(), parent), m_ui(std::make_unique<Ui::frmPHPostReturn>()) {
    m_ui->setupUi(this);
    bindControls();
}

frmPHPostReturn::~frmPHPostReturn() = default;

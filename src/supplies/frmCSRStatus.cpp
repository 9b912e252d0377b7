/*
 * The supply status list with its layout; setupUi runs first because bindControls needs its
 * children.
 */
#include "supplies/frmCSRStatus.h"
#include "ui_frmCSRStatus.h"

frmCSRStatus::frmCSRStatus(QWidget* parent)
    : RequestStatusWidget(orvan::supplies::StatusListKind::supplies(), parent), m_ui(std::make_unique<Ui::frmCSRStatus>()) {
    m_ui->setupUi(this);
    bindControls();
}

frmCSRStatus::~frmCSRStatus() = default;

/*
 * Sets up the pharmacy request status list from its form file on RequestStatusWidget, then binds
 * its controls.
 */
#include "supplies/frmPHStatus.h"
#include "ui_frmPHStatus.h"

frmPHStatus::frmPHStatus(QWidget* parent)
    : RequestStatusWidget(orvan::supplies::StatusListKind::pharmacy(), parent), m_ui(std::make_unique<Ui::frmPHStatus>()) {
    m_ui->setupUi(this);
    bindControls();
}

frmPHStatus::~frmPHStatus() = default;

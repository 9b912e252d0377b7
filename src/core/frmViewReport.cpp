/*
 * Hosts CRViewer1 in a window that opens maximized; every resize stretches the viewer over the
 * whole window, and unloading sets its report source to null.
 */
#include "core/frmViewReport.h"
#include "ui_frmViewReport.h"

frmViewReport::frmViewReport(QWidget* parent)
    : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmViewReport>()) {
    m_ui->setupUi(this);
    CRViewer1 = m_ui->CRViewer1;
    setWindowState(windowState() | Qt::WindowMaximized);
}

frmViewReport::~frmViewReport() = default;

void frmViewReport::formUnload() { CRViewer1->setReportSource(nullptr); }

void frmViewReport::resizeEvent(QResizeEvent* e) {
    orvan::ui::Form::resizeEvent(e);
    CRViewer1->setGeometry(0, 0, width(), height());
}

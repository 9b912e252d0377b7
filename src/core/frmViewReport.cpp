#include "core/frmViewReport.h"

frmViewReport::frmViewReport(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmViewReport"));
    setWindowTitle(QStringLiteral("View Report"));
    setTwipsSize(12000, 8500);
    setWindowState(windowState() | Qt::WindowMaximized);
    CRViewer1 = new orvan::reports::ReportViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
}

frmViewReport::~frmViewReport() = default;

void frmViewReport::formUnload() { CRViewer1->setReportSource(nullptr); }

void frmViewReport::resizeEvent(QResizeEvent* e) {
    orvan::ui::Form::resizeEvent(e);
    CRViewer1->setGeometry(0, 0, width(), height());
}

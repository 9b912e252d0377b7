#pragma once
// A bare viewer window: the caller sets the caption, hands the report to
// CRViewer1, turns the group tree off, starts viewing and shows it modeless
// (made with new and Qt::WA_DeleteOnClose, as it outlives its caller).  The
// viewer keeps its own reference to the report.
#include "platform/reports/ReportViewer.h"
#include "platform/widgets/Form.h"

#include <memory>

namespace Ui { class frmViewReport; }

class frmViewReport : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmViewReport(QWidget* parent = nullptr);
    ~frmViewReport() override;

    orvan::reports::ReportViewer* CRViewer1 = nullptr;

protected:
    void formUnload() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<Ui::frmViewReport> m_ui;
};

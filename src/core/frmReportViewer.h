#pragma once
// The modal window in which every report is shown, printed or exported.
// modMain::ShowReport sets ShowGroupTree and the caption, which loads the
// window; the load hands gobjReport to the viewer control.
#include "platform/reports/ReportViewer.h"
#include "platform/widgets/Form.h"

#include <memory>

namespace Ui { class frmReportViewer; }

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

class frmReportViewer : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);
    ~frmReportViewer() override;

    // Set by modMain::ShowReport before the window is shown.
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    orvan::reports::ReportViewer* CRViewer1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdMore = nullptr;
    QFrame* pctMore = nullptr;          // hidden until More
    QToolButton* imgExcel = nullptr;
    QLabel* lblExcel = nullptr;
    // The export dialog's file name: it stays between exports of one window.
    QString dlgOpen1FileName;

    void cmdPrint_Click();
    void cmdMore_Click();
    void imgExcel_Click();
    // The two export routines of the window: to a spreadsheet (as the
    // picture does) and to a word-processor document.  Both keep the save
    // dialog's Cancel: nothing is written.
    void ExportToExcel();
    void ExportToRichText();

protected:
    void formLoad() override;
    void formUnload() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<Ui::frmReportViewer> m_ui;
    void exportTo(const QString& filter, const QString& suffix, bool spreadsheet);
};

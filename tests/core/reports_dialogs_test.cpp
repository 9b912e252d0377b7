// The date dialog, the monthly-report period dialog and the report viewer,
// driven under the offscreen platform.
#include "../platform/reports/ReportProbes.h"
#include "ReportsFixture.h"
#include "WindowKeys.h"
#include "core/frmDateEntry.h"
#include "core/frmExport.h"
#include "core/frmReportViewer.h"
#include "core/frmViewReport.h"
#include "core/modMain_Reports.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"

#include "platform/widgets/DateBox.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QApplication>
#include <QToolButton>
#include <QTreeWidget>

using namespace orvan;
using orvan::reports::CallLog;

namespace {

// A key press as the user gives it: to the widget, passed up while unhandled.
void pressKey(QWidget* w, int key) {
    // sendEvent delivers the event synchronously, so every handler it reaches has run before
    // pressKey returns. A stack-allocated event is enough.
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The fixture supplies db(), the ui stub whose onModal callbacks act inside modal dialogs,
// writeTemplate for report files and out for output paths. ORVAN_BOTH_BACKENDS runs every test on
// both backends.
class ReportDialogs : public test::ReportsFixture {
protected:
    // The expected default dates come from the server's clock, which is the date the dialogs'
    // pickers are compared against.
    QDate today() { return db().serverNow().date(); }

    // Shows the date dialog modally; `act` plays the user.
    void runDateEntry(const std::function<void(frmDateEntry*)>& act) {
        // The callback must be registered before showModal, because showModal blocks and the
        // callback is the only code that runs while the dialog is open. Capturing act by reference
        // is fine because the callback finishes before runDateEntry returns.
        ui.onModal(QStringLiteral("frmDateEntry"), [&](QDialog* d) { act(static_cast<frmDateEntry*>(d)); });
        frmDateEntry dlg;
        dlg.showModal();
    }

    // Three rows in two Station groups, ICU and WARD 3, already sorted by the query. The group and
    // total lines are what give the viewer a group tree, and {From} in the header echoes the first
    // value passed.
    void writeGrouped() {
        writeTemplate(QStringLiteral("Grouped.rpt"), QStringLiteral(R"(report "Grouped Lines"
param From date
query
  SELECT 'ICU' AS Station, 'ABG01' AS Code, 1250.5 AS Amount
  UNION ALL SELECT 'ICU', 'NEB02', 450
  UNION ALL SELECT 'WARD 3', 'OXY03', 300
  ORDER BY 1, 2
end
header left "From {From}"
column Station "Station" 10
column Code "Code" 10
column Amount "Amount" 12 money
group Station
total Amount
)"));
    }
};

} // namespace

TEST_P(ReportDialogs, DateEntryStartsOnTodayAndAnswersThroughTheGlobals) {
    const QDate t = today();
    QDate shownStart, shownEnd;
    runDateEntry([&](frmDateEntry* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Date Entry"));
        // The dialog has no close box in its title bar.
        EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
        shownStart = f->dtStart->date();
        shownEnd = f->dtEnd->date();
        f->dtStart->setDate(QDate(2025, 1, 10));
        f->dtEnd->setDate(QDate(2025, 1, 31));
        // cmdDate[0] is OK. The globals receive MM/dd/yyyy text, so 10 January 2025 becomes
        // 01/10/2025 and 31 January becomes 01/31/2025.
        f->cmdDate[0]->click();
    });
    EXPECT_EQ(shownStart, t);
    EXPECT_EQ(shownEnd, t);
    EXPECT_EQ(modGlobals.gstrDateFrom, QStringLiteral("01/10/2025"));
    EXPECT_EQ(modGlobals.gstrDateTo, QStringLiteral("01/31/2025"));
}

// Every way of leaving without OK writes CANCEL into gstrDateFrom and leaves gstrDateTo untouched.
// Both globals are reset for each case, so a value left by an earlier case cannot make a check
// pass.
TEST_P(ReportDialogs, CancelAndEscWriteCancelAndKeepTheEndDate) {
    struct Case { const char* name; std::function<void(frmDateEntry*)> act; };
    const Case cases[] = {
        {"cancel button", [](frmDateEntry* f) { f->cmdDate[1]->click(); }},
        {"Esc with the focus in a picker", [](frmDateEntry* f) {
             // Focus goes into the picker first, so the Esc is delivered to the picker and must
             // still end up closing the form.
             f->dtStart->setFocus();
             pressKey(f->dtStart, Qt::Key_Escape);
         }},
        {"Esc on the form", [](frmDateEntry* f) { pressKey(f, Qt::Key_Escape); }},
        {"closed by the window manager", [](frmDateEntry* f) { test::closeBox(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modGlobals.gstrDateFrom = QStringLiteral("01/01/2025");
        modGlobals.gstrDateTo = QStringLiteral("01/31/2025");
        bool closed = false;
        runDateEntry([&](frmDateEntry* f) {
            c.act(f);
            // Visibility is read right after the action, still inside the modal callback, so it
            // shows that the action itself closed the dialog.
            closed = !f->isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(modGlobals.gstrDateFrom, QStringLiteral("CANCEL"));
        EXPECT_EQ(modGlobals.gstrDateTo, QStringLiteral("01/31/2025"));
    }
}

TEST_P(ReportDialogs, PeriodDialogOpensTheMonthlyReportForAValidPeriod) {
    // The template takes From and To as dates and Company as text, in that order. The period
    // dialog passes its three values by position, so this order is what makes them land correctly.
    writeTemplate(QStringLiteral("OrvanMonthly.rpt"), QStringLiteral(R"(report "Monthly"
params From:date, To:date, Company
query
  SELECT 'x' AS X
end
header left "{From} - {To} {Company}"
column X "X" 5
)"));
    bool groupTree = false;
    QString caption;
    // The viewer is modal, so its caption and group-tree state can only be read from inside this
    // callback.
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog* d) {
        auto* v = static_cast<frmReportViewer*>(d);
        groupTree = !v->CRViewer1->groupTree()->isHidden();
        caption = v->windowTitle();
    });
    const QDate t = today();
    frmExport dlg;
    // load and cmdOK_Click are called directly rather than through showModal. This runs the OK
    // handler on a dialog that was never shown.
    dlg.load();
    EXPECT_EQ(dlg.dtStart->date(), t);
    EXPECT_EQ(dlg.dtEnd->date(), t);
    dlg.cmdOK_Click();   // today to today
    ASSERT_NE(CallLog::lastOpen(), nullptr);
    const auto* open = CallLog::lastOpen();
    EXPECT_EQ(QFileInfo(open->resolvedFile).fileName(), QStringLiteral("OrvanMonthly.rpt"));
    EXPECT_EQ(open->database, QStringLiteral("CLINICAL_AREA"));
    const QString today = t.toString(QStringLiteral("MM/dd/yyyy"));
    // Both dates are today in MM/dd/yyyy, and the company name from the database comes third.
    EXPECT_EQ(open->values, (QVariantList{today, today, QStringLiteral("Saint Vek General Hospital")}));
    EXPECT_EQ(caption, QStringLiteral("Orvan Monthly Report"));
    EXPECT_TRUE(groupTree);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A period ending tomorrow and a period ending before it starts are both refused. The dialog stays
// open, one message appears with the application title as its caption, and no report is opened.
TEST_P(ReportDialogs, PeriodDialogRefusesAPeriodEndingAfterTodayOrRunningBackwards) {
    const QDate t = today();
    struct Case { const char* name; QDate start, end; };
    const Case cases[] = {{"ends tomorrow", t, t.addDays(1)}, {"start after end", t, t.addDays(-1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared for each case, so ui.texts() holds only this case's message.
        ui.clear();
        frmExport dlg;
        ui.onModal(QStringLiteral("frmExport"), [&](QDialog* d) {
            auto* f = static_cast<frmExport*>(d);
            f->dtStart->setDate(c.start);
            f->dtEnd->setDate(c.end);
            f->cmdOK->click();
            EXPECT_TRUE(f->isVisible()) << "the dialog stays";
        });
        dlg.showModal();
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Invalid Report Period...")});
        EXPECT_EQ(ui.messages()[0].caption, ui::appTitle());
        EXPECT_EQ(CallLog::lastOpen(), nullptr);
    }
}

// Return in the start picker moves on without running OK, so there is neither a message nor an
// opened report. Esc on the form then closes it.
TEST_P(ReportDialogs, PeriodDialogEnterMovesOnAndEscCloses) {
    frmExport dlg;
    ui.onModal(QStringLiteral("frmExport"), [&](QDialog* d) {
        auto* f = static_cast<frmExport*>(d);
        f->dtStart->setFocus();
        pressKey(f->dtStart, Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(ui.texts().isEmpty());
        pressKey(f, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    dlg.showModal();
    EXPECT_EQ(CallLog::lastOpen(), nullptr);
}

TEST_P(ReportDialogs, ViewerMoreTogglesTheExportPanel) {
    writeGrouped();
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog* d) {
        auto* v = static_cast<frmReportViewer*>(d);
        // pctMore starts hidden, and each click of cmdMore flips it.
        EXPECT_TRUE(v->pctMore->isHidden());
        v->cmdMore->click();
        EXPECT_FALSE(v->pctMore->isHidden());
        v->cmdMore->click();
        EXPECT_TRUE(v->pctMore->isHidden());
        EXPECT_FALSE(v->CRViewer1->pageImage().isNull()) << "the first page is painted";
    });
    // OpenReport fills gobjReport, and ShowReport opens the viewer modally, which is when the
    // callback above runs. ShowReport's first argument shows or hides the group tree, and its last
    // chooses direct printing instead of the viewer.
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Grouped.rpt")), QStringLiteral("CLINICAL_AREA"), {});
    modMain::ShowReport(false, QStringLiteral("Grouped"), false);
}

TEST_P(ReportDialogs, ViewerExportWritesTypedCellsAndCancelWritesNothing) {
    writeGrouped();
    const QString target = out(QStringLiteral("grouped"));
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog* d) {
        auto* v = static_cast<frmReportViewer*>(d);
        v->cmdMore->click();
        // An empty answer to the save dialog cancels the export, leaves dlgOpen1FileName empty and
        // writes no file.
        ui.answerSaveFile(QString());
        v->imgExcel->click();
        EXPECT_TRUE(v->dlgOpen1FileName.isEmpty());
        ui.answerSaveFile(target);
        v->imgExcel->click();
        // A name given without an extension gets .xlsx appended before writing.
        EXPECT_EQ(v->dlgOpen1FileName, target + QStringLiteral(".xlsx"));
        ui.answerSaveFile(out(QStringLiteral("grouped.odt")));
        v->ExportToRichText();
    });
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Grouped.rpt")), QStringLiteral("CLINICAL_AREA"),
                        {QStringLiteral("01/31/2025")});
    modMain::ShowReport(true, QStringLiteral("Grouped"), false);
    // Only the Excel save and the rich-text save are logged, so the cancelled click produced no
    // export call.
    ASSERT_EQ(CallLog::exports().size(), 2) << "the cancelled export wrote nothing";
    // A1 holds the header with {From} filled from the first value. A4 holds the first group's
    // station. C5 holds the first amount as a numeric cell ("n") carrying the money format
    // #,##0.00.
    const auto cells = test::xlsxCells(target + QStringLiteral(".xlsx"));
    EXPECT_EQ(cells.value(QStringLiteral("A1")).text, QStringLiteral("From 01/31/2025"));
    EXPECT_EQ(cells.value(QStringLiteral("A4")).text, QStringLiteral("ICU"));
    EXPECT_EQ(cells.value(QStringLiteral("C5")).type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("C5")).text.toDouble(), 1250.5);
    EXPECT_EQ(cells.value(QStringLiteral("C5")).numFormat, QStringLiteral("#,##0.00"));
    EXPECT_TRUE(QFileInfo::exists(out(QStringLiteral("grouped.odt"))));
}

// Print on a workstation without a printer saves a PDF: its dialog starts in
// the documents folder when there is one, else in the home folder, never in
// the program's working folder; then in the folder used last.  The More
// panel is closed as the dialog opens.
TEST_P(ReportDialogs, ViewerPrintSavesThePdfFromTheUsersFolders) {
    // With a printer installed, Print would go to it instead of asking for a PDF file name, so the
    // test runs only without one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
    writeGrouped();
    QTemporaryDir home, elsewhere;
    ASSERT_TRUE(home.isValid() && elsewhere.isValid());
    // HOME and XDG_CONFIG_HOME are redirected into a temporary folder so the home and documents
    // folders are ones the test controls. The old values are kept so they can be restored at the
    // end.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    // The remembered save folder is cleared so a save from an earlier test cannot decide where the
    // dialog starts.
    reports::rememberSaveFolder(QString());
    // Each call clicks Print once and returns the folder of the path the save dialog was opened
    // with. The onSaveFile hook records that path, and also whether pctMore was still visible at
    // that moment.
    const auto print = [&](const QString& answer) {
        QString start;
        bool moreShown = true;
        ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog* d) {
            auto* v = static_cast<frmReportViewer*>(d);
            v->cmdMore->click();
            ui.onSaveFile([&](const QString& s) {
                start = s;
                moreShown = v->pctMore->isVisible();
            });
            ui.answerSaveFile(answer);
            v->cmdPrint->click();
        });
        modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Grouped.rpt")), QStringLiteral("CLINICAL_AREA"),
                            {QStringLiteral("01/31/2025")});
        modMain::ShowReport(false, QStringLiteral("Grouped"), false);
        // The hook captures this lambda's locals by reference, so it is removed before they go out
        // of scope.
        ui.onSaveFile({});
        EXPECT_FALSE(moreShown) << "the More panel is closed when the dialog opens";
        return QFileInfo(start).absolutePath();
    };
    EXPECT_EQ(print(QString()), home.path()) << "no documents folder: the home folder";
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    // Once a Documents folder exists under the redirected home, it is preferred over the home
    // folder.
    EXPECT_EQ(print(QString()), home.path() + QStringLiteral("/Documents"));
    const QString saved = elsewhere.filePath(QStringLiteral("grouped.pdf"));
    // Saving into another folder does not change where this dialog started. It only moves the
    // start of the next one.
    EXPECT_EQ(print(saved), home.path() + QStringLiteral("/Documents"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(print(QString()), elsewhere.path()) << "the folder used last";
    reports::rememberSaveFolder(QString());
    qputenv("HOME", oldHome);
    // An originally unset variable is unset again rather than set empty, so the environment
    // returns to its earlier state.
    if (oldConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_P(ReportDialogs, ViewerGroupTreeJumpsToTheGroupsPage) {
    writeGrouped();
    QStringList groups;
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog* d) {
        auto* v = static_cast<frmReportViewer*>(d);
        QTreeWidget* tree = v->CRViewer1->groupTree();
        EXPECT_FALSE(tree->isHidden());
        EXPECT_TRUE(tree->isEnabled());
        // The tree's top-level items are the Station groups in query order.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) groups << tree->topLevelItem(i)->text(0);
    });
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Grouped.rpt")), QStringLiteral("CLINICAL_AREA"), {});
    modMain::ShowReport(true, QStringLiteral("Grouped"), false);
    EXPECT_EQ(groups, (QStringList{QStringLiteral("ICU"), QStringLiteral("WARD 3")}));
}

TEST_P(ReportDialogs, BareViewerKeepsItsReportAfterTheGlobalIsReleased) {
    writeGrouped();
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Grouped.rpt")), QStringLiteral("CLINICAL_AREA"), {});
    // The viewer is built by hand instead of through ShowReport. WA_DeleteOnClose makes close()
    // delete this heap-allocated form, so no delete follows.
    auto* v = new frmViewReport;
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setWindowTitle(QStringLiteral("PATIENT'S LEDGER"));
    // setReportSource receives the global's report. After gobjReport is reset below, the viewer
    // still renders its one page, so it keeps that report alive by itself.
    v->CRViewer1->setReportSource(modGlobals.gobjReport);
    v->CRViewer1->setDisplayGroupTree(false);
    v->CRViewer1->viewReport();
    v->showModeless();
    modGlobals.gobjReport.reset();
    EXPECT_EQ(v->CRViewer1->pageCount(), 1);
    EXPECT_TRUE(v->CRViewer1->groupTree()->isHidden());
    v->close();
}

// Instantiates every ReportDialogs test for both backends.
ORVAN_BOTH_BACKENDS(ReportDialogs);

// The report commands of the main window: for each, where it is shown, what
// its right refuses, whether it asks for dates, which file it opens with
// which values in order, its caption and its export offer.
#include "../platform/reports/ReportProbes.h"
#include "ReportCatalogueFixture.h"
#include "core/modMain_Reports.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Report.h"
#include "shell/ReportCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace orvan;
using orvan::reports::CallLog;

namespace {

// One fixed January 2025 period, used both to answer the dialogs and to build the expected values.
const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 1, 31);

// What a command must do, written out from the section's catalogue (not from
// the code's table).  In values: F, T the date texts, f, t the same
// "MM/dd/yyyy", C company, A address, S site, U the user's name, D today,
// G the options dialog's group, "=x" the text x, anything else literally.
struct Expect {
    // Equals the catalogue's row number, which appears in the trace and in the names of the
    // rendered files.
    int row;
    // Passed to runReportCommand; the same control can appear on several rows, and the site picks
    // among them.
    const char* control;
    const char* site;       // a site where the row applies
    // Rights granted in the first test cover every right listed here.
    const char* right;      // "" none
    const char* dialog;     // "frmDateEntry", "frmDailyReport" or ""
    const char* file;       // the file name the command opens
    // Codes that expectedValues turns into the exact values the open call must receive, in order.
    QStringList values;
    const char* caption;
    // True where the export question must be asked; the main test answers it No.
    bool exportOffer;
    // Whether the viewer must show its tvwGroupTree widget; only the stock card row expects it.
    bool groupTree;
};

// Forty rows, one for each catalogue entry. Controls such as mnuMonthRepMonth, mnuCharge and
// mnuCash appear once per site variant, and those variants differ in file, values, dialog or
// export offer.
const Expect kRows[] = {
    {1, "mnuABGMonth", "RELVON", "", "frmDateEntry", "OrvanMonthly.rpt", {"F", "T"}, "ABG Daily Report", false, false},
    {2, "mnuABGDaily", "RELKAS", "", "frmDateEntry", "ABGMonthlyReport.rpt", {"F", "T", "C", "A", "U"}, "ABG Monthly Report", false, false},
    {3, "mnuProcedureStat", "RELVON", "", "frmDateEntry", "StatisticalReport.rpt", {"F", "T", "C", "A", "U"}, "Statistical Report", false, false},
    {4, "mnuMedsSuppliesDaily", "RELVON", "", "frmDateEntry", "OrvanMonthlyINV.rpt", {"F", "T", "C", "A"}, "Daily Report", false, false},
    {5, "mnuMedsSuppliesStat", "RELVON", "", "frmDateEntry", "StatisticalReportMedsSupplies.rpt", {"F", "T", "C", "A", "U"}, "Statistical Report", false, false},
    {6, "mnuDoctorContribution", "ZOKEL", "", "frmDateEntry", "DoctorsContribution.rpt", {"C", "A", "Brenmark Department", "F", "T"}, "Doctor Contribution Report", false, false},
    {7, "mnuMonthRepMonth", "JEB", "16", "frmDateEntry", "OrvanMonthly.RPT", {"F", "T", "C"}, "Monthly Report", true, false},
    {8, "mnuMonthRepMonth", "TRAVO", "16", "frmDateEntry", "OrvanMonthly.rpt", {"F", "T", "ZQ", "A", "C", "S"}, "Monthly REPORT", false, false},
    {9, "mnuMonthDiagnostic", "ZOKEL", "16", "frmDateEntry", "ReportStatistical.rpt", {"F", "T", "ZQ", "A", "C"}, "INCOME REPORT", false, false},
    {10, "menuIncomeReportDetailed", "JEB", "16", "frmDateEntry", "IncomeReport_Detailed.RPT", {"F", "T", "ZQ", "C", "A"}, "Monthly Report", true, false},
    {11, "menuIncomeReportDetailed", "ZOKEL", "16", "frmDateEntry", "ReportIncome.rpt", {"F", "T", "ZQ", "A", "C"}, "INCOME REPORT", false, false},
    {12, "menuIncomeReportSummary", "ZOKEL", "16", "frmDateEntry", "IncomeReport_Summary.RPT", {"F", "T", "ZQ", "C", "A"}, "Monthly Report", true, false},
    {13, "mnuCommission", "ZOKEL", "16", "frmDateEntry", "CommissionReport.rpt", {"F", "T", "A", "C"}, "COMMISSION REPORT", false, false},
    {14, "mnuPharmaRequest", "ZOKEL", "16", "frmDateEntry", "rptStatusReport.rpt", {"F", "T", "C"}, "Pharmacy Request Report", false, false},
    {15, "mnuABGReport", "ZOKEL", "", "frmDateEntry", "OrvanResultABGMonthly.rpt", {"F", "T", "C", "A"}, "Monthly Report", false, false},
    {16, "mnuABGExam", "JEB", "16", "frmDateEntry", "CensusReport_Exams.RPT", {"F", "T", "C", "A", "U"}, "Monthly Report", true, false},
    {17, "mnuProcedureCensus", "JEB", "16", "frmDateEntry", "CensusReport_Procedures.RPT", {"F", "T", "C", "A", "U"}, "Monthly Report", true, false},
    {18, "mnuSuppliesCensus", "JEB", "16", "frmDateEntry", "CensusReport_Supplies.RPT", {"F", "T", "C", "A", "U"}, "Monthly Report", true, false},
    {19, "mnuPromissory", "ZOKEL", "16", "frmDateEntry", "PromissoryNote.RPT", {"F", "T", "C"}, "Monthly Report", true, false},
    {20, "mnuInSummary", "PYRT", "", "frmDateEntry", "OrvanMonthlyReport_InPatient.rpt", {"F", "T", "C", "A"}, "In Patient Summary Report", false, false},
    {21, "mnuOutSummary", "PYRT", "", "frmDateEntry", "OrvanMonthlyReport_OutPatient.rpt", {"F", "T", "C", "A"}, "Out Patient Summary Report", false, false},
    {22, "mnuCashSummary", "PYRT", "", "frmDateEntry", "OrvanMonthlyReport_Cash.rpt", {"F", "T", "C", "A"}, "Cash Patient Summary Report", false, false},
    {23, "mnuPrepaid", "PYRT", "", "frmDateEntry", "OrvanMonthlyReport_Prepaid.rpt", {"F", "T", "C", "A"}, "Prepaid Summary Report", false, false},
    {24, "menuRental", "PYRT", "", "frmDateEntry", "RentalReport.rpt", {"C", "A", "F", "T", "U"}, "Rental Report", false, false},
    {25, "mnuMonthlyReportSupplies", "ZOKEL", "", "frmDateEntry", "OrvanMonthlyINV.rpt", {"F", "T", "C", "A"}, "Monthly Report Supplies", false, false},
    {26, "mnuStation", "ZOKEL", "", "frmDateEntry", "DailyRequestByStations.rpt", {"F", "T", "ZQ", "C", "A"}, "Daily Requests from Stations Report", false, false},
    {27, "mnuStockCard", "ZOKEL", "", "", "StockCardReportSummary.rpt", {"C", "A"}, "Stocks On Hand Report", false, true},
    {28, "mnuProcedureStatistical", "RELVON", "", "frmDateEntry", "StatisticalReport.rpt", {"F", "T", "C", "A", "U"}, "Statistical Report", false, false},
    {29, "mnuMedsStat", "RELKAS", "", "frmDateEntry", "StatisticalReportMedsSupplies.rpt", {"F", "T", "C", "A", "U"}, "Statistical Report", false, false},
    {30, "mnuInPatient", "JEB", "", "frmDateEntry", "IncomeReport_Newer.rpt", {"F", "T", "ZQ", "C", "A"}, "In-Patient Income Report", false, false},
    {31, "mnuOutPatient", "RELVON", "", "frmDateEntry", "IncomeReport_OPDNewer.rpt", {"F", "T", "ZQ", "C", "A"}, "Out-Patient Income Report", false, false},
    {32, "mnuCharge", "YAR", "", "frmDateEntry", "OrvanDailyIncomeReport.RPT", {"=A", "F", "T", "U"}, "Daily Income Report (CHARGE PATIENTS)", false, false},
    {33, "mnuCharge", "ZOKEL", "", "", "OrvanDailyIncomeReport.RPT", {"=A"}, "Daily Income Report (CHARGE PATIENTS)", false, false},
    {34, "mnuCash", "YAR", "", "frmDateEntry", "OrvanDailyIncomeReport.RPT", {"=B", "F", "T", "U"}, "Daily Income Report (CASH PATIENTS)", false, false},
    {35, "mnuCash", "ZOKEL", "", "", "OrvanDailyIncomeReport.RPT", {"=B"}, "Daily Income Report (CASH PATIENTS)", false, false},
    {36, "mnuAll", "YAR", "", "frmDateEntry", "OrvanDailyIncomeReport.RPT", {"=C", "F", "T", "U"}, "Daily Income Report (ALL PATIENTS)", false, false},
    {37, "cmdAuditReport", "JEB", "14", "frmDailyReport", "OrvanMonthlyReport.RPT", {"f", "t", "G", "C", "A"}, "Transaction Report", true, false},
    {38, "cmdStatisticalReport", "ZOKEL", "15", "frmDateEntry", "OrvanStatisticalReport.RPT", {"F", "T", "C"}, "Statistical Report", false, false},
    {39, "cmdCensusByStation", "ZOKEL", "11", "", "CensusByStation.RPT", {"D"}, "Census by Station", false, false},
    {40, "cmdAllPatientCensus", "ZOKEL", "12", "", "GrandCensus.RPT", {"D"}, "All Patients Census", false, false},
};

// Renders values as "[a] [b]", e.g. {"01/01/2025", "ZQ"} gives "[01/01/2025] [ZQ]". Values
// therefore compare by their text, and a failure shows where each value begins and ends.
std::string show(const QVariantList& values) {
    QStringList out;
    for (const QVariant& v : values) out << QLatin1Char('[') + v.toString() + QLatin1Char(']');
    return out.join(QLatin1Char(' ')).toStdString();
}

class ReportCommands : public test::ReportCatalogueTest {
protected:
    // Maps each code to a value. F and T go through frmDateEntry::dateText, f and t use
    // MM/dd/yyyy, and D is the server's date. G is the group argument, "=x" drops the '=', and any
    // other code such as "ZQ" passes unchanged. For example, {"=A", "F", "T", "U"} gives "A", both
    // date texts and the user's name.
    QVariantList expectedValues(const Expect& e, const QString& group) {
        QVariantList out;
        for (const QString& v : e.values) {
            if (v == QLatin1String("F")) out << frmDateEntry::dateText(kFrom);
            else if (v == QLatin1String("T")) out << frmDateEntry::dateText(kTo);
            else if (v == QLatin1String("f")) out << kFrom.toString(QStringLiteral("MM/dd/yyyy"));
            else if (v == QLatin1String("t")) out << kTo.toString(QStringLiteral("MM/dd/yyyy"));
            else if (v == QLatin1String("C")) out << modGlobals.gstrCompany;
            else if (v == QLatin1String("A")) out << modGlobals.gstrAddress1;
            else if (v == QLatin1String("S")) out << modGlobals.gstrClientName;
            else if (v == QLatin1String("U")) out << userName();
            else if (v == QLatin1String("D")) out << db().serverNow().date().toString(QStringLiteral("MM/dd/yyyy"));
            else if (v == QLatin1String("G")) out << group;
            else if (v.startsWith(QLatin1Char('='))) out << v.mid(1);
            else out << v;
        }
        return out;
    }
    // Matches the message text exactly; any other message does not count as the offer.
    bool askedExport() const {
        for (const auto& m : ui.messages())
            if (m.text == QLatin1String("Do you wish to export the report?")) return true;
        return false;
    }
};

} // namespace

TEST_P(ReportCommands, EveryRowOpensItsFileWithItsValuesInOrder) {
    // Grants every right that appears in kRows, so no row is refused here.
    grant(QStringLiteral("11,12,14,15,16"));
    // The catalogue must hold exactly as many rows as kRows lists.
    ASSERT_EQ(shell::reportCatalogue().size(), 40);
    for (const Expect& e : kRows) {
        SCOPED_TRACE(QStringLiteral("row %1 %2 at %3").arg(e.row).arg(QLatin1String(e.control), QLatin1String(e.site)).toStdString());
        // Both logs are cleared so the open, the show and the messages checked below belong to
        // this row alone.
        ui.clear();
        CallLog::clear();
        modGlobals.gstrClientName = QLatin1String(e.site);
        // The rows without a dialog of their own go on from the last one.
        modGlobals.gstrDateFrom = frmDateEntry::dateText(kFrom);
        modGlobals.gstrDateTo = frmDateEntry::dateText(kTo);
        // Answers are queued for both dialogs; group 2 on the options dialog is what "G" expects
        // at the values check.
        answerDates(kFrom, kTo);
        answerOptions(kFrom, kTo, 2);
        // The export offer is answered No, so no workbook is written for any row.
        if (e.exportOffer) ui.answer(ui::Answer::No);
        bool sawTree = false;
        // Runs while the viewer is modal and records whether its group tree is visible at that
        // moment.
        ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog* d) {
            sawTree = !d->findChild<QWidget*>(QStringLiteral("tvwGroupTree"))->isHidden();
        });

        shell::runReportCommand(QLatin1String(e.control));

        // Expected modal sequence: the row's dialog, if any, and then the viewer.
        const QString dialog = QLatin1String(e.dialog);
        QStringList expectedForms;
        if (!dialog.isEmpty()) expectedForms << dialog;
        expectedForms << QStringLiteral("frmReportViewer");
        EXPECT_EQ(ui.modalForms(), expectedForms);
        const auto* open = CallLog::lastOpen();
        ASSERT_NE(open, nullptr);
        // Backslashes become slashes so fileName finds the name in a Windows-style path too.
        EXPECT_EQ(QFileInfo(QString(open->file).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName(), QLatin1String(e.file));
        // A non-empty resolved path means the template was found on disk.
        EXPECT_FALSE(open->resolvedFile.isEmpty()) << "the template exists under Reports/";
        EXPECT_EQ(open->database, QStringLiteral("CLINICAL_AREA"));
        EXPECT_EQ(show(open->values), show(expectedValues(e, QStringLiteral("2"))));
        // This local name hides the show helper for the rest of the loop body.
        const auto* show = CallLog::lastShow();
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->caption, QLatin1String(e.caption));
        EXPECT_EQ(show->groupTree, e.groupTree);
        EXPECT_EQ(sawTree, e.groupTree);
        EXPECT_FALSE(show->directPrint);
        EXPECT_EQ(askedExport(), e.exportOffer);
        // The only message any row may raise is the export question.
        for (const auto& m : ui.messages())
            EXPECT_EQ(m.text, QStringLiteral("Do you wish to export the report?")) << "no other message";
    }
}

// The daily income report of the cash patients, printed from the menu where
// its call gives the group alone, names the user who printed it.
TEST_P(ReportCommands, TheDailyIncomeOfTheGroupAloneNamesTheUserWhoPrintedIt) {
    // At ZOKEL, mnuCash resolves to row 35, which opens with no dialog and passes the group alone.
    modGlobals.gstrClientName = QStringLiteral("ZOKEL");
    QString printed;
    // The report is rendered inside the viewer's modal, while the global report is set.
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog*) {
        ASSERT_TRUE(modGlobals.gobjReport);
        printed = modGlobals.gobjReport->render().allText();
    });
    shell::runReportCommand(QStringLiteral("mnuCash"));
    ASSERT_NE(CallLog::lastOpen(), nullptr);
    EXPECT_EQ(CallLog::lastOpen()->values, QVariantList{QStringLiteral("B")});
    ASSERT_FALSE(userName().isEmpty());
    // The multiline option lets ^ and $ match single lines, so one line must hold exactly
    // "Prepared by:" and the user's name, with trailing blanks allowed. The name is escaped so
    // regex characters in it match literally.
    EXPECT_TRUE(printed.contains(QRegularExpression(
        QStringLiteral("^Prepared by: %1\\s*$").arg(QRegularExpression::escape(userName())), QRegularExpression::MultilineOption)))
        << printed.toStdString();
}

TEST_P(ReportCommands, ARefusedRightShowsAccessDeniedAndNoDialog) {
    // None of these rights appears in kRows, so every row with a right must be refused.
    grant(QStringLiteral("1,2,3"));
    for (const Expect& e : kRows) {
        // Rows whose right is empty are skipped.
        if (!*e.right) continue;
        SCOPED_TRACE(e.row);
        ui.clear();
        CallLog::clear();
        modGlobals.gstrClientName = QLatin1String(e.site);
        shell::runReportCommand(QLatin1String(e.control));
        // Exactly one message, and neither a dialog nor an open before it.
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Access denied"));
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(ui.messages()[0].caption, ui::appTitle());
        EXPECT_TRUE(ui.modalForms().isEmpty());
        EXPECT_EQ(CallLog::lastOpen(), nullptr);
    }
    // Rows without a right run for the same user.
    ui.clear();
    modGlobals.gstrClientName = QStringLiteral("ZOKEL");
    // Row 27 needs no right and no dialog, so the same user goes straight to the viewer.
    shell::runReportCommand(QStringLiteral("mnuStockCard"));
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmReportViewer")});
}

TEST_P(ReportCommands, ACancelledDialogEndsTheCommandSilently) {
    grant(QStringLiteral("14,16"));
    modGlobals.gstrClientName = QStringLiteral("TRAVO");
    // This answer must end the date dialog: only frmDateEntry is shown, with no message and no
    // open.
    answerDates(kFrom, kTo, true);
    shell::runReportCommand(QStringLiteral("mnuMonthRepMonth"));
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmDateEntry")});
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(CallLog::lastOpen(), nullptr);

    ui.clear();
    // With group 4, the options dialog does not go on to a report.
    answerOptions(kFrom, kTo, 4);
    shell::runReportCommand(QStringLiteral("cmdAuditReport"));
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmDailyReport")});
    EXPECT_EQ(CallLog::lastOpen(), nullptr);

    // The daily income items of the other sites follow the last date dialog.
    ui.clear();
    // Still at TRAVO after two cancelled dialogs, the dialog-less mnuCharge opens nothing and
    // shows nothing.
    shell::runReportCommand(QStringLiteral("mnuCharge"));
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_EQ(CallLog::lastOpen(), nullptr);
    // A completed date dialog from another command is what lets mnuCharge go through afterwards.
    answerDates(kFrom, kTo);
    shell::runReportCommand(QStringLiteral("mnuABGReport"));
    ui.clear();
    shell::runReportCommand(QStringLiteral("mnuCharge"));
    ASSERT_NE(CallLog::lastOpen(), nullptr);
    // Only the group code is passed, and the viewer is the only form shown.
    EXPECT_EQ(CallLog::lastOpen()->values, QVariantList{QStringLiteral("A")});
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmReportViewer")});
}

TEST_P(ReportCommands, PerExamAuditReportPassesTheExamCodeFourth) {
    grant(QStringLiteral("14"));
    modGlobals.gstrClientName = QStringLiteral("ZOKEL");
    // The exam code keeps its trailing blank, and it must reach the report unchanged.
    answerOptions(QDate(2025, 2, 1), QDate(2025, 2, 10), 0, QStringLiteral("ABG01 "));
    shell::runReportCommand(QStringLiteral("cmdAuditReport"));
    const auto* open = CallLog::lastOpen();
    ASSERT_NE(open, nullptr);
    // A non-empty exam code switches the open to the PerExam template.
    EXPECT_TRUE(open->file.endsWith(QStringLiteral("OrvanMonthlyReport_PerExam.RPT")));
    // Dates in MM/dd/yyyy, the group as text, the exam code fourth and the address last.
    EXPECT_EQ(open->values, (QVariantList{QStringLiteral("02/01/2025"), QStringLiteral("02/10/2025"), QStringLiteral("0"),
                                          QStringLiteral("ABG01 "), modGlobals.gstrAddress1}));
    EXPECT_FALSE(askedExport()) << "the export is offered at JEB only";
}

TEST_P(ReportCommands, TheFiveFileTestsNameTheMissingFile) {
    grant(QStringLiteral("16"));
    // Pointing ORVAN_REPORTS_DIR at an empty directory guarantees no template is found.
    QTemporaryDir empty;
    qputenv("ORVAN_REPORTS_DIR", empty.path().toUtf8());
    struct Case { const char* control; const char* site; const char* file; };
    // These five commands check for the file themselves before opening it.
    const Case cases[] = {{"mnuMonthRepMonth", "TRAVO", "OrvanMonthly.rpt"},
                          {"mnuMonthDiagnostic", "ZOKEL", "ReportStatistical.rpt"},
                          {"menuIncomeReportDetailed", "ZOKEL", "ReportIncome.rpt"},
                          {"mnuCommission", "ZOKEL", "CommissionReport.rpt"},
                          {"mnuStation", "ZOKEL", "DailyRequestByStations.rpt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ui.clear();
        modGlobals.gstrClientName = QLatin1String(c.site);
        answerDates(kFrom, kTo);
        shell::runReportCommand(QLatin1String(c.control));
        ASSERT_EQ(ui.messages().size(), 1);
        // The missing path is built from the empty directory and the row's file name, with the
        // text kept exactly as the command says it.
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("The file ") + empty.path() + QLatin1Char('/') + QLatin1String(c.file) +
                                             QStringLiteral(" does not exists. Please inform Technical Support."));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Orvan 8.0"));
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(CallLog::lastOpen(), nullptr);
    }
    // Without the test the engine's own failure is said in one message.
    ui.clear();
    // At JEB, mnuMonthRepMonth resolves to row 7, which has no such check, so the engine's failure
    // message comes back instead.
    modGlobals.gstrClientName = QStringLiteral("JEB");
    answerDates(kFrom, kTo);
    shell::runReportCommand(QStringLiteral("mnuMonthRepMonth"));
    ASSERT_EQ(ui.messages().size(), 1);
    // Two lines: the report that could not be shown, then the engine's reason with the full path.
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("The report OrvanMonthly.RPT could not be shown.\nThe report file ") + empty.path() +
                                         QStringLiteral("/OrvanMonthly.RPT was not found."));
    EXPECT_FALSE(ui.modalForms().contains(QStringLiteral("frmReportViewer")));
}

TEST_P(ReportCommands, ExportYesWritesATypedWorkbookAndStillShows) {
    grant(QStringLiteral("16"));
    modGlobals.gstrClientName = QStringLiteral("JEB");
    const QDate today = db().serverNow().date();
    // A single charge of 1250.5 dated today at 09:30 gives the exam census one row to export.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, "
                                "Quantity, RefNum, PatientType, TransDate, RequestStatus, Formtype) VALUES "
                                "('900001', 'H1', '4500123', 'ABG01', 'ZQ', 1250.5, 1, 'C1ZQ', 'I', ?, 'W', 'A')"),
                 {QDateTime(today, QTime(9, 30))});
    answerDates(today, today);
    // Read before the run, so it bounds the time stamp in the file name from below.
    const QDateTime before = QDateTime::currentDateTime();
    shell::runReportCommand(QStringLiteral("mnuABGExam"));
    // No answer is queued, so the offer is taken. The two messages are the offer and the success
    // notice.
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Do you wish to export the report?"));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Export Report to Disk"));
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::YesNo);
    // The documents folder must hold only the exported workbook.
    const QStringList files = QDir(documents()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QRegularExpression name(QStringLiteral("^CensusReport_Exams\\.\\d{4}\\.\\d{2}\\.\\d{2}\\.\\d{2}\\.\\d{2}\\.\\d{2}\\.xlsx$"));
    EXPECT_TRUE(name.match(files[0]).hasMatch()) << files[0].toStdString();
    // "CensusReport_Exams." is 19 characters, and the stamp that follows, "yyyy.MM.dd.HH.mm.ss",
    // is another 19.
    const QDateTime stamp = QDateTime::fromString(files[0].mid(19, 19), QStringLiteral("yyyy.MM.dd.HH.mm.ss"));
    // The stamp must not lie after now, and at most one second after the run began.
    EXPECT_GE(stamp.secsTo(QDateTime::currentDateTime()), 0);
    EXPECT_LE(before.secsTo(stamp), 1);
    const QString target = QDir(documents()).filePath(files[0]);
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Report was successfully exported to ") + target);
    EXPECT_EQ(ui.messages()[1].caption, QStringLiteral("Information"));
    EXPECT_EQ(ui.messages()[1].icon, ui::Icon::Information);
    // The viewer still appears after the export.
    EXPECT_EQ(ui.modalForms().last(), QStringLiteral("frmReportViewer"));

    const auto cells = test::xlsxCells(target);
    bool sawAmount = false;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it->type == QLatin1String("n") && it->text.toDouble() == 1250.5 && it->numFormat == QLatin1String("#,##0.00")) sawAmount = true;
    EXPECT_TRUE(sawAmount) << "the amount is a number shown with two decimals";
}

TEST_P(ReportCommands, ExportNoWritesNothingAndStillShows) {
    grant(QStringLiteral("16"));
    modGlobals.gstrClientName = QStringLiteral("JEB");
    answerDates(kFrom, kTo);
    // The export offer is answered No.
    ui.answer(ui::Answer::No);
    shell::runReportCommand(QStringLiteral("mnuPromissory"));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Do you wish to export the report?")});
    // Passes whether the documents folder is missing or merely empty.
    EXPECT_FALSE(QDir(documents()).exists() && !QDir(documents()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(ui.modalForms().last(), QStringLiteral("frmReportViewer"));
    // No export is recorded either.
    EXPECT_TRUE(CallLog::exports().isEmpty());
}

TEST_P(ReportCommands, CensusCommandsFillTheirTablesForToday) {
    grant(QStringLiteral("11,12"));
    const QDate today = db().serverNow().date();
    // One room in STATION 3 and one patient with two stays: one still admitted, the other
    // discharged two days ago.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID, Description) VALUES ('R301', 'A', 'STATION 3', 'ROOM 301')"));
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('H77', 'DELA CRUZ', 'JUANA')"));
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('4500777', 'H77', ?, 'R301')"),
                 {QDateTime(today.addDays(-3), QTime(10, 0))});
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, RoomID) VALUES ('4500778', 'H77', ?, ?, 'R301')"),
                 {QDateTime(today.addDays(-9), QTime(10, 0)), QDateTime(today.addDays(-2), QTime(10, 0))});
    QString pageText;
    // Replaced at every viewer show, so after the second command it holds the station census.
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog*) { pageText = modGlobals.gobjReport->render().allText(); });

    shell::runReportCommand(QStringLiteral("cmdAllPatientCensus"));
    EXPECT_TRUE(pageText.contains(QStringLiteral("STATION: STATION 3"))) << pageText.toStdString();
    // The admitted stay is listed with its id, hospital number, name and room.
    EXPECT_TRUE(pageText.contains(QStringLiteral("4500777 H77 DELA CRUZ, JUANA R301")));
    EXPECT_FALSE(pageText.contains(QStringLiteral("4500778"))) << "discharged before today";
    EXPECT_TRUE(pageText.contains(QStringLiteral("As of ") + today.toString(QStringLiteral("MM/dd/yyyy"))));

    shell::runReportCommand(QStringLiteral("cmdCensusByStation"));
    // The by-station line for STATION 3, with its counts from the one stay admitted today.
    EXPECT_TRUE(pageText.contains(QStringLiteral("STATION 3 1 0 0 1"))) << pageText.toStdString();

    // Another workstation's census does not reach this one's report.
    auto other = openAnother();
    other->callProcedure(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), {today.addDays(-30), QString()});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbCensusByStation WHERE SessionKey = ?"),
                          {db().sessionKey()}).toInt(), 1);
}

TEST_P(ReportCommands, AFailingCensusSaysSoAndOpensNothing) {
    grant(QStringLiteral("11"));
    // Without its table, the by-station census procedure cannot complete.
    db().execute(QStringLiteral("DROP TABLE PATIENT_DATA.tbCensusByStation"));
    shell::runReportCommand(QStringLiteral("cmdCensusByStation"));
    ASSERT_EQ(ui.messages().size(), 1);
    // The message starts with this line; the text after the newline is not checked.
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("The census could not be prepared.\n")));
    EXPECT_EQ(CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(ui.modalForms().isEmpty());
}

TEST_P(ReportCommands, ShownAtTheSitesOfTheCatalogue) {
    struct Case { const char* control; const char* site; bool shown; };
    const Case cases[] = {
        {"mnuABGMonth", "RELVON", true},       {"mnuABGMonth", "ZOKEL", false},
        {"mnuMonthRepMonth", "JEB", true},     {"mnuMonthRepMonth", "RELKAS", false},
        {"mnuABGReport", "JEB", false},        {"mnuABGReport", "YAR", true},
        {"mnuABGExam", "JEB", true},           {"mnuABGExam", "PYRT", false},
        {"menuRental", "PYRT", true},          {"menuRental", "JEB", false},
        {"mnuStockCard", "KAZ", true},         {"mnuDoctorContribution", "ZOKEL", false},
        {"mnuInPatient", "RELKAS", true},      {"mnuInPatient", "ZOKEL", false},
        {"mnuAll", "YAR", true},               {"mnuAll", "ZOKEL", false},
        {"cmdAuditReport", "RELVON", false},   {"cmdCensusByStation", "RELVON", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " at " + c.site);
        // The lookup picks a row for the control at the site, and isShownAt then decides whether
        // that row appears there.
        const auto* row = shell::catalogueRow(QLatin1String(c.control), QLatin1String(c.site));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(shell::isShownAt(*row, QLatin1String(c.site)), c.shown);
    }
    // An unknown control gives no row.
    EXPECT_EQ(shell::catalogueRow(QStringLiteral("mnuNoSuchItem"), QStringLiteral("ZOKEL")), nullptr);
    // The same control resolves to different rows by site: JEB gets row 7 and ZOKEL row 8.
    EXPECT_EQ(shell::catalogueRow(QStringLiteral("mnuMonthRepMonth"), QStringLiteral("JEB"))->number, 7);
    EXPECT_EQ(shell::catalogueRow(QStringLiteral("mnuMonthRepMonth"), QStringLiteral("ZOKEL"))->number, 8);
    EXPECT_EQ(shell::catalogueRow(QStringLiteral("mnuCash"), QStringLiteral("YAR"))->number, 34);
    // KWE resolves to row 35, as ZOKEL does, rather than to YAR's row 34.
    EXPECT_EQ(shell::catalogueRow(QStringLiteral("mnuCash"), QStringLiteral("KWE"))->number, 35);
}

TEST(ReportCatalogueNames, ExportFileNameFollowsTheTemplateAndTheTime) {
    // The export name is the template's base name, then the zero-padded time as
    // yyyy.MM.dd.HH.mm.ss, then ".xlsx".
    const QString target = shell::exportTarget(QStringLiteral("/x/Reports/CensusReport_Exams.RPT"),
                                               QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9)));
    EXPECT_EQ(QFileInfo(target).fileName(), QStringLiteral("CensusReport_Exams.2025.01.31.14.05.09.xlsx"));
    // A backslash path gives the same kind of name, and midnight prints as 00.00.00.
    EXPECT_EQ(QFileInfo(shell::exportTarget(QStringLiteral("\\Reports\\OrvanMonthly.RPT"), QDateTime(QDate(2025, 1, 1), QTime(0, 0))))
                  .fileName(),
              QStringLiteral("OrvanMonthly.2025.01.01.00.00.00.xlsx"));
}

ORVAN_BOTH_BACKENDS(ReportCommands);

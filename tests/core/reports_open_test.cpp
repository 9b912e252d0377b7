// modMain's report procedures: opening with values by position, relocation,
// the file test, showing in the viewer and printing without a dialog.
#include "ReportsFixture.h"
#include "core/frmReportViewer.h"
#include "core/modMain_Reports.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QTreeWidget>

using namespace orvan;
using orvan::reports::CallLog;

namespace {

// Each test starts with Three.rpt written from threeParams, a template with three fields whose
// bound values appear on the second line of page one.
class ReportOpen : public test::ReportsFixture {
protected:
    void SetUp() override {
        ReportsFixture::SetUp();
        // If the base SetUp skipped or failed, writing a template would act on a fixture that is
        // not ready, so it stops here.
        if (IsSkipped() || HasFatalFailure()) return;
        writeTemplate(QStringLiteral("Three.rpt"), threeParams());
    }
    // The heading line of the open report: which values its fields hold.
    QString boundLine() { return modGlobals.gobjReport->render().pageText(0).split(QLatin1Char('\n')).value(1); }
};

} // namespace

// Values bind to fields by position. A missing value renders as an empty [], and surplus values
// are dropped from the report but still appear in the logged call.
TEST_P(ReportOpen, ValuesBindByPositionWhateverTheirCount) {
    struct Case { const char* name; QVariantList values; QString bound; };
    const Case cases[] = {
        {"no values", {}, QStringLiteral("[] [] []")},
        {"fewer values than fields", {QStringLiteral("a")}, QStringLiteral("[a] [] []")},
        {"as many as fields", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("[a] [b] [c]")},
        {"more values than fields", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
         QStringLiteral("[a] [b] [c]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path uses backslashes and capitals, yet the logged file resolves to Three.rpt on
        // disk, so the name is matched regardless of case.
        modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\THREE.RPT")), QStringLiteral("CLINICAL_AREA"), c.values);
        ASSERT_TRUE(modGlobals.gobjReport);
        EXPECT_EQ(boundLine(), c.bound);
        const auto* call = CallLog::lastOpen();
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->values, c.values);
        EXPECT_EQ(call->database, QStringLiteral("CLINICAL_AREA"));
        EXPECT_EQ(QFileInfo(call->resolvedFile).fileName(), QStringLiteral("Three.rpt"));
    }
}

TEST_P(ReportOpen, SetsTheHospitalNameAndAddress) {
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Three.rpt")), QStringLiteral("CLINICAL_AREA"), {});
    // The first line of page one is the hospital name and address joined by " / ", filled by
    // OpenReport without any value being passed for them.
    EXPECT_EQ(modGlobals.gobjReport->render().pageText(0).split(QLatin1Char('\n')).value(0),
              QStringLiteral("Saint Vek General Hospital / 12 Rizal Avenue, Zokel City"));
}

// A second open replaces gobjReport with a new object, and both opens are logged.
TEST_P(ReportOpen, ASecondOpenReplacesTheFirst) {
    writeTemplate(QStringLiteral("Other.rpt"), threeParams());
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Three.rpt")), QStringLiteral("CLINICAL_AREA"), {1});
    const auto first = modGlobals.gobjReport;
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Other.rpt")), QStringLiteral("CLINICAL_AREA"), {2});
    ASSERT_TRUE(modGlobals.gobjReport);
    EXPECT_NE(modGlobals.gobjReport, first);
    EXPECT_EQ(QFileInfo(modGlobals.gobjReport->filePath()).fileName(), QStringLiteral("Other.rpt"));
    EXPECT_EQ(CallLog::opens().size(), 2);
}

// An earlier report is open when the missing template throws ReportError. Afterwards gobjReport is
// empty, and the logged open has an empty resolvedFile.
TEST_P(ReportOpen, AMissingTemplateThrowsAndLeavesNoReport) {
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Three.rpt")), QStringLiteral("CLINICAL_AREA"), {});
    EXPECT_THROW(modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Gone.rpt")), QStringLiteral("CLINICAL_AREA"), {}),
                 reports::ReportError);
    EXPECT_FALSE(modGlobals.gobjReport) << "ShowReport must not find the earlier report";
    EXPECT_EQ(CallLog::lastOpen()->resolvedFile, QString());
}

TEST_P(ReportOpen, RelocationMovesTablesIntoTheDatabase) {
    // The three table locations have three parts, two parts and one part. {Slip} in the query is
    // replaced by the table's SQL name.
    writeTemplate(QStringLiteral("Moved.rpt"), QStringLiteral(R"(report "Moved"
table Slip PATIENT_DATA.dbo.tbOrvanChargeSlip
table Site CLINICAL_AREA.tbHospitalInfo
table Bare tbOrvanChargeSlip
query
  SELECT COUNT(*) AS N FROM {Slip}
end
)"));
    const QString path = modMain::ReportPath(QStringLiteral("\\Reports\\Moved.rpt"));
    modMain::OpenReport(path, QStringLiteral("REPORTS"), {});
    // Without relocation, a three-part location keeps its database but loses its middle part, so
    // PATIENT_DATA.dbo.tbOrvanChargeSlip becomes PATIENT_DATA.tbOrvanChargeSlip.
    EXPECT_EQ(modGlobals.gobjReport->tables()[0].sqlName(), QStringLiteral("PATIENT_DATA.tbOrvanChargeSlip"));
    // A bare table name is prefixed with the database the report was opened against, here REPORTS.
    EXPECT_EQ(modGlobals.gobjReport->tables()[2].sqlName(), QStringLiteral("REPORTS.tbOrvanChargeSlip"));

    // Relocation replaces the first part of any dotted location with the given database and leaves
    // the rest of the location as it is.
    modMain::OpenReportRelocated(path, QStringLiteral("CLINICAL_AREA"), {});
    EXPECT_TRUE(CallLog::lastOpen()->relocated);
    const auto& t = modGlobals.gobjReport->tables();
    EXPECT_EQ(t[0].location, QStringLiteral("CLINICAL_AREA.dbo.tbOrvanChargeSlip"));
    EXPECT_EQ(t[1].location, QStringLiteral("CLINICAL_AREA.tbHospitalInfo"));
    EXPECT_EQ(t[2].location, QStringLiteral("tbOrvanChargeSlip")) << "a location without a point stays as it is";
    EXPECT_EQ(t[2].sqlName(), QStringLiteral("CLINICAL_AREA.tbOrvanChargeSlip"));
    // Rendering runs the query against the relocated names, so they must exist in the test
    // database.
    EXPECT_NO_THROW(modGlobals.gobjReport->render());

    modMain::OpenReport(path, QStringLiteral("CLINICAL_AREA"), {});
    // A table can be named regardless of case ("slip" finds Slip) or given by zero-based index (1
    // is Site).
    modMain::RelocateReportTable(QStringLiteral("slip"), QStringLiteral("CLINICAL_AREA"));
    modMain::RelocateReportTable(1, QStringLiteral("STATION"));
    EXPECT_EQ(modGlobals.gobjReport->tables()[0].location, QStringLiteral("CLINICAL_AREA.dbo.tbOrvanChargeSlip"));
    EXPECT_EQ(modGlobals.gobjReport->tables()[1].location, QStringLiteral("STATION.tbHospitalInfo"));
}

// FileExists matches the file name regardless of case. A missing folder and an empty path both
// give false.
TEST_P(ReportOpen, FileExistsWhateverTheCase) {
    struct Case { QString path; bool exists; };
    const Case cases[] = {
        {reportsDir() + QStringLiteral("/Three.rpt"), true},
        {reportsDir() + QStringLiteral("/THREE.RPT"), true},
        {modMain::ReportPath(QStringLiteral("\\Reports\\three.Rpt")), true},
        {reportsDir() + QStringLiteral("/Four.rpt"), false},
        {QStringLiteral("/no/such/folder/Three.rpt"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(modMain::FileExists(c.path), c.exists);
    }
}

// The viewer is modal, and gobjReport stays set while it is open. After the viewer closes, the
// report has been released.
TEST_P(ReportOpen, ShowReportOpensTheViewerModallyAndReleasesTheReport) {
    bool sawTree = true;
    QString caption;
    int pages = 0;
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog* d) {
        auto* v = static_cast<frmReportViewer*>(d);
        caption = v->windowTitle();
        sawTree = !v->CRViewer1->groupTree()->isHidden();
        pages = v->CRViewer1->pageCount();
        EXPECT_TRUE(modGlobals.gobjReport) << "the report stays while the viewer is open";
    });
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Three.rpt")), QStringLiteral("CLINICAL_AREA"), {});
    // A first argument of false hides the group tree, and the caption becomes the viewer's title
    // and the logged caption.
    modMain::ShowReport(false, QStringLiteral("Charge Slip Printing"), false);
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmReportViewer")});
    EXPECT_EQ(caption, QStringLiteral("Charge Slip Printing"));
    EXPECT_FALSE(sawTree);
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(modGlobals.gobjReport) << "the viewer's close releases the report";
    const auto* show = CallLog::lastShow();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->caption, QStringLiteral("Charge Slip Printing"));
    EXPECT_FALSE(show->groupTree);
}

// A query error reaches the caller as db::DbError from ShowReport. It releases the report and
// opens no viewer.
TEST_P(ReportOpen, AFailingQueryReachesTheCallerAndReleasesTheReport) {
    writeTemplate(QStringLiteral("Broken.rpt"), QStringLiteral("report \"B\"\nquery\nSELECT x FROM CLINICAL_AREA.tbNothing\nend\n"));
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Broken.rpt")), QStringLiteral("CLINICAL_AREA"), {});
    EXPECT_THROW(modMain::ShowReport(false, QStringLiteral("B"), false), db::DbError);
    EXPECT_FALSE(modGlobals.gobjReport);
    EXPECT_TRUE(ui.modalForms().isEmpty());

    // RunReport on a missing file returns false instead of throwing, and shows one critical
    // message naming the file and its full path.
    EXPECT_FALSE(modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\Missing.rpt")), QStringLiteral("CLINICAL_AREA"), {},
                                    QStringLiteral("M")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("The report Missing.rpt could not be shown.\nThe report file ") +
                                         reportsDir() + QStringLiteral("/Missing.rpt was not found."));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
}

TEST_P(ReportOpen, DirectPrintWithoutAPrinterSavesAPdfTheUserNames) {
    // Only without a printer does direct printing ask for a PDF file name, so the test is skipped
    // on a workstation that has one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this workstation has a printer";
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Three.rpt")), QStringLiteral("CLINICAL_AREA"),
                        {QStringLiteral("x")});
    ui.answerSaveFile(out(QStringLiteral("printed")));
    // The last argument true prints without the viewer. The answered name gets .pdf appended, and
    // the report is released afterwards.
    modMain::ShowReport(false, QStringLiteral("Slip"), true);
    EXPECT_TRUE(QFileInfo::exists(out(QStringLiteral("printed.pdf"))));
    EXPECT_TRUE(ui.modalForms().isEmpty()) << "no viewer";
    EXPECT_FALSE(modGlobals.gobjReport);

    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Three.rpt")), QStringLiteral("CLINICAL_AREA"), {});
    ui.answerSaveFile(QString());   // the user cancels: nothing is written
    modMain::ShowReport(false, QStringLiteral("Slip"), true);
    // With an empty answer, no file named just ".pdf" appears, so a cancelled dialog writes
    // nothing.
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral(".pdf"))));
}

// Instantiates every ReportOpen test for both backends.
ORVAN_BOTH_BACKENDS(ReportOpen);

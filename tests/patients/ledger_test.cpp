// frmPatientLedger, frmLedger, the department search's listing and the two
// ledger reports.
#include "PatientFormsFixture.h"
#include "GridFit.h"
#include <QRegularExpression>
#include "core/modMain_Reports.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmLedger.h"
#include "patients/frmPatientLedger.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/database/Schema.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/FlexGrid.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

// Fixture with one insured in-patient (A1, hospital number H1, company C904) and one insured visit
// (V2, H2). It adds exam requests, a department search object in modGlobals.gobjDeptSearch, and
// four billing ledger lines.
class LedgerTest : public PatientFormsTest {
protected:
    void SetUp() override {
        PatientFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        company(QStringLiteral("C904"), QStringLiteral("ACME INSURANCE"));
        person(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"), QStringLiteral("REYES"));
        person(QStringLiteral("H2"), QStringLiteral("O'BRIEN"), QStringLiteral("MARY"));
        admission(QStringLiteral("A1"), QStringLiteral("H1"));
        // Ties admission A1 to account C904, so its company resolves to ACME INSURANCE.
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C904' WHERE IdNum = 'A1'"));
        visit({QStringLiteral("V2"), QStringLiteral("H2"), QStringLiteral("C904")});
        exam(QStringLiteral("T01"), QStringLiteral("ARTERIAL BLOOD GAS"));
        // R2 carries status "R". In the ledger this form prepares it comes out as the REVOKED row
        // with zero debit.
        request(QStringLiteral("R1"), QStringLiteral("A1"), QStringLiteral("T01"), 1250, QStringLiteral("C100ZQ"));
        request(QStringLiteral("R2"), QStringLiteral("A1"), QStringLiteral("T01"), 1250, QStringLiteral("C101ZQ"),
                QStringLiteral("R"));
        request(QStringLiteral("R3"), QStringLiteral("V2"), QStringLiteral("T01"), 980, QStringLiteral("C200ZQ"));
        auto dept = std::make_shared<Hollan::clsRadioSearch>();
        dept->InitConnection = &db();
        modGlobals.gobjDeptSearch = dept;
        // Ledger lines: for A1 in ZQ, a 1250 debit and a 500 credit; for A1 in RM, a 3600 debit;
        // for V2 in ZQ, a 980 debit. A ZQ statement for A1 must show 1250, a 750 balance, and no
        // 3600.
        for (const auto& [id, dept2, ref, debit, credit] :
             {std::tuple{"A1", "ZQ", "C100ZQ", 1250.0, 0.0}, std::tuple{"A1", "ZQ", "OR9", 0.0, 500.0},
              std::tuple{"A1", "RM", "RM1", 3600.0, 0.0}, std::tuple{"V2", "ZQ", "C200ZQ", 980.0, 0.0}})
            db().execute(QStringLiteral("INSERT INTO BILLING.tbBillPatientLedger (IdNum, TransDate, RevenueID, RefNum, "
                                        "Description, Debit, Credit) VALUES (?, ?, ?, ?, 'LINE', ?, ?)"),
                         {QString::fromLatin1(id), QDateTime(QDate(2024, 3, 7), QTime(10, 0)), QString::fromLatin1(dept2),
                          QString::fromLatin1(ref), debit, credit});
    }
};

// Return in the entry box prints the department's statement of account for an admission number.
TEST_P(LedgerTest, InPatientLedgerPrintsTheDepartmentsStatement) {
    const QString pdf = capturePdf(QStringLiteral("soa.pdf"));
    frmPatientLedger f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.cboPatientType->currentText(), QStringLiteral("Inpatient"));
    EXPECT_TRUE(f.txtRequestEntry->isEnabled());
    // Clearing the call log makes lastOpen reflect only the report opened below.
    reports::CallLog::clear();
    // The entry box is emptied before the statement is shown.
    ui.onModal(QStringLiteral("frmReportViewer"), [&f, pdf](QDialog* d) {
        EXPECT_EQ(f.txtRequestEntry->text(), QString());
        reports::exportPdf(*static_cast<frmReportViewer*>(d)->CRViewer1->reportSource(), pdf);
    });
    f.txtRequestEntry->setText(QStringLiteral("A1"));
    key(f.txtRequestEntry, Qt::Key_Return);
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith(QStringLiteral("soa_departmental.rpt")));
    EXPECT_EQ(reports::CallLog::lastOpen()->database, QStringLiteral("BILLING"));
    // Report values in order: admission, address, department code ZQ, admission again.
    EXPECT_EQ(reports::CallLog::lastOpen()->values,
              (QVariantList{QStringLiteral("A1"), QStringLiteral("1 Test Street, Test City"), QStringLiteral("ZQ"),
                            QStringLiteral("A1")}));
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("In Patient Ledger"));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("SANTOS, ANA REYES"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,250.00")));
    // 750.00 is 1250 debit less 500 credit, both ZQ lines of A1.
    EXPECT_TRUE(text.contains(QStringLiteral("750.00"))) << "the balance after the credit";
    EXPECT_FALSE(text.contains(QStringLiteral("3,600.00"))) << "another department's line";

    // A refused admission prints nothing and says nothing.
    reports::CallLog::clear();
    ui.clear();
    // An unknown admission opens no report and shows no message.
    f.txtRequestEntry->setText(QStringLiteral("NOPE"));
    key(f.txtRequestEntry, Qt::Key_Return);
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(ui.texts().isEmpty());
}

// The out-patient path looks up by name through frmDisplayOutPatient, then prints the same
// statement for the chosen visit.
TEST_P(LedgerTest, OutPatientLedgerThroughTheDisplayWindow) {
    frmPatientLedger f;
    f.show();
    QApplication::processEvents();
    f.cboPatientType->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user choice
    // would.
    emit f.cboPatientType->activated(1);
    // Picks the first row and presses Return in the window's search box to accept it.
    ui.onModal(QStringLiteral("frmDisplayOutPatient"), [](QDialog* d) {
        auto* w = static_cast<frmDisplayOutPatient*>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Registered OPD List"));
        orvan::test::expectGridFits(*w->grdDispWindow);
        w->grdDispWindow->setCurrentCell(1, 0);
        key(w->txtSearchStr, Qt::Key_Return);
    });
    // The labels the window filled are still there while the viewer shows.
    ui.onModal(QStringLiteral("frmReportViewer"), [&f](QDialog*) {
        EXPECT_EQ(f.lblRequestEntry[0]->text(), QStringLiteral("H2"));
        EXPECT_EQ(f.txtRequestEntry->text(), QStringLiteral("V2"));
        EXPECT_EQ(f.Company, QStringLiteral("ACME INSURANCE"));
    });
    reports::CallLog::clear();
    f.txtRequestEntry->setText(QStringLiteral("O'BRIEN"));
    key(f.txtRequestEntry, Qt::Key_Return);
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_EQ(reports::CallLog::lastOpen()->values,
              (QVariantList{QStringLiteral("V2"), QStringLiteral("1 Test Street, Test City"), QStringLiteral("ZQ"),
                            QStringLiteral("V2")}));
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Out Patient Ledger"));
    // After the viewer: the box and three labels are emptied.
    EXPECT_EQ(f.txtRequestEntry->text(), QString());
    EXPECT_EQ(f.lblRequestEntry[0]->text(), QString());
    EXPECT_EQ(f.lblRequestEntry[3]->text(), QString());

    // Nobody found: the message, no report.
    reports::CallLog::clear();
    // A name with no visit shows the message and opens no report.
    f.txtRequestEntry->setText(QStringLiteral("NOBODY"));
    key(f.txtRequestEntry, Qt::Key_Return);
    EXPECT_EQ(ui.lastText(), QStringLiteral("OPD Patient Not Found!"));
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);

    // The window closed without a pick: nothing printed.
    ui.onModal(QStringLiteral("frmDisplayOutPatient"), [](QDialog* d) {
        static_cast<frmDisplayOutPatient*>(d)->cmdSearch->click();
    });
    f.txtRequestEntry->setText(QStringLiteral("O'BRIEN"));
    key(f.txtRequestEntry, Qt::Key_Return);
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
}

// PatientListing with 205 fills the Inpatient fields for admission A1. With 204 it refuses A1, and
// with the picker flag set it resolves a name prefix through frmRegisteredOPD.
TEST_P(LedgerTest, DepartmentSearchListing) {
    Hollan::clsRadioSearch& s = *modGlobals.gobjDeptSearch;
    ASSERT_TRUE(s.PatientListing(QStringLiteral("A1"), 205, false));
    EXPECT_EQ(s.Inpatient.HospitalNumber, QStringLiteral("H1"));
    EXPECT_EQ(s.Inpatient.Company, QStringLiteral("ACME INSURANCE"));
    EXPECT_EQ(s.Inpatient.RoomID, QStringLiteral("301"));
    EXPECT_EQ(s.Inpatient.AdmDate, QStringLiteral("03/01/2024"));
    EXPECT_EQ(s.Inpatient.AdmTime, QStringLiteral("09:30AM"));
    EXPECT_FALSE(s.PatientListing(QStringLiteral("A1"), 204, false)) << "not an out-patient visit";
    // By name through the picker.
    ui.onModal(QStringLiteral("frmRegisteredOPD"), [](QDialog* d) {
        auto* p = static_cast<frmRegisteredOPD*>(d);
        orvan::test::expectGridFits(*p->grdTable);
        p->grdTable->setCurrentCell(1, 1);
        p->cmdSelect->click();
    });
    ASSERT_TRUE(s.PatientListing(QStringLiteral("O'B"), 204, true));
    EXPECT_EQ(s.Outpatient.IdNumber, QStringLiteral("V2"));
    EXPECT_EQ(s.Outpatient.LastName, QStringLiteral("O'BRIEN"));
}

// A lower-case "a1" still finds admission A1 and fills the hospital number and last name. record()
// then holds the full name, both address lines and the room.
TEST_P(LedgerTest, LedgerFormLooksUpAndViewsWithParametersByName) {
    frmLedger f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.cmbPatientCode->currentText(), QStringLiteral("Inpatient"));
    typeText(f.txtIDNum, QStringLiteral("a1"));
    key(f.txtIDNum, Qt::Key_Return);
    EXPECT_EQ(f.txtHospNum->text(), QStringLiteral("H1"));
    EXPECT_EQ(f.txtLastName->text(), QStringLiteral("SANTOS"));
    EXPECT_TRUE(f.cmdView->isEnabled());
    EXPECT_EQ(f.record().patientName, QStringLiteral("SANTOS, ANA REYES"));
    EXPECT_EQ(f.record().address1, QStringLiteral("12 Mabini St., Brgy. 4"));
    EXPECT_EQ(f.record().address2, QStringLiteral("SAN ISIDRO, NORTH VALE"));
    EXPECT_EQ(f.record().room, QStringLiteral("301"));

    // View shows no message, closes the form, opens frmViewReport modeless, and leaves gobjReport
    // empty.
    f.cmdView->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f.isVisible()) << "View closes the form";
    EXPECT_EQ(ui.modelessForms(), QStringList{QStringLiteral("frmViewReport")});
    EXPECT_FALSE(modGlobals.gobjReport);
    // The ledger rows this workstation prepared, the revoked one at no amount.
    const auto rows = db().query(QStringLiteral("SELECT RefNum, Debit, Credit, Status FROM CLINICAL_AREA.tbOrvanLedger "
                                                "WHERE SessionKey = ? ORDER BY RefNum"),
                                 {db().sessionKey()});
    ASSERT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(rows.text(1, QStringLiteral("Status")), QStringLiteral("REVOKED"));
    EXPECT_DOUBLE_EQ(rows.number(1, QStringLiteral("Debit")), 0.0);
    EXPECT_DOUBLE_EQ(rows.number(2, QStringLiteral("Credit")), 500.0);
    // Closes the modeless viewer so it does not outlive the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmViewReport"))
            w->close();
}

// A successful look-up enables View. A failed one disables it but keeps the last good record.
TEST_P(LedgerTest, AFailedLookUpDisablesView) {
    frmLedger f;
    f.show();
    QApplication::processEvents();
    f.txtIDNum->setText(QStringLiteral("A1"));
    key(f.txtIDNum, Qt::Key_Return);
    EXPECT_TRUE(f.cmdView->isEnabled());
    // Out-patient by "O", then a number that is no visit, picker closed.
    key(f.cmbPatientCode, Qt::Key_O, QStringLiteral("o"));
    EXPECT_EQ(f.cmbPatientCode->currentText(), QStringLiteral("Outpatient"));
    // The picker is closed without a pick, so the look-up of A1 as a visit fails.
    ui.onModal(QStringLiteral("frmRegisteredOPD"), [](QDialog* d) { static_cast<frmRegisteredOPD*>(d)->cmdClose->click(); });
    f.txtIDNum->setText(QStringLiteral("A1"));
    key(f.txtIDNum, Qt::Key_Return);
    EXPECT_FALSE(f.cmdView->isEnabled());
    EXPECT_EQ(f.record().admission, QStringLiteral("A1")) << "the record keeps the last successful look-up";
    // An out-patient's room is "OP".
    ui.onModal(QStringLiteral("frmRegisteredOPD"), [](QDialog*) { FAIL() << "no picker for an exact number"; });
    f.txtIDNum->setText(QStringLiteral("V2"));
    key(f.txtIDNum, Qt::Key_Return);
    EXPECT_TRUE(f.cmdView->isEnabled());
    EXPECT_EQ(f.record().room, QStringLiteral("OP"));
}

// Parameters are set by name, in any case and in any order. An unset parameter keeps no current
// value, and an unknown name gives nullptr.
TEST_P(LedgerTest, ParametersGoByNameWhateverTheirOrder) {
    // A template whose parameters stand in another order than VekLedger's.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ByName.rpt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The parameter order here differs from the order the values are set in below.
    file.write("report \"By name\"\nparam ROOM\nparam PATIENT\nparam HOSPITAL\nparam UNUSED\n"
               "query\n  SELECT 1 AS One\nend\ncolumn One \"One\" 4\n");
    file.close();
    auto report = reports::Report::open(path);
    for (const auto& [name, value] : {std::pair{"patient", "SANTOS, ANA"}, std::pair{"HOSPITAL", "TEST"},
                                      std::pair{"Room", "301"}})
        report->parameterByName(QLatin1String(name))->setCurrentValue(QString::fromLatin1(value));
    EXPECT_EQ(report->parameterByName(QStringLiteral("ROOM"))->value.toString(), QStringLiteral("301"));
    EXPECT_EQ(report->parameterByName(QStringLiteral("PATIENT"))->value.toString(), QStringLiteral("SANTOS, ANA"));
    EXPECT_EQ(report->parameterByName(QStringLiteral("HOSPITAL"))->value.toString(), QStringLiteral("TEST"));
    EXPECT_FALSE(report->parameterByName(QStringLiteral("UNUSED"))->hasCurrentValue);
    EXPECT_EQ(report->parameterByName(QStringLiteral("MISSING")), nullptr);
}

// View works even before any look-up, with no message, and still opens the viewer.
TEST_P(LedgerTest, ViewBeforeAnyLookUpShowsAnEmptyLedger) {
    frmLedger f;
    f.show();
    QApplication::processEvents();
    f.cmdView->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.modelessForms(), QStringList{QStringLiteral("frmViewReport")});
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmViewReport"))
            w->close();
}

// Loads demo data and renders both ledger reports for one of its patients.
TEST_P(LedgerTest, BothLedgerReportsRenderWithTheDemoData) {
    db::DemoOptions o;
    o.patients = 60;
    db::Demo::load(db(), o);
    // A patient the demo charged and billed.
    const auto rs = db().query(QStringLiteral("SELECT IdNum, PatientType FROM CLINICAL_AREA.tbOrvanMaster "
                                              "WHERE COALESCE(RequestStatus, '') <> 'R' AND RefNum LIKE 'C%' "
                                              "ORDER BY IdNum LIMIT 1"));
    ASSERT_EQ(rs.recordCount(), 1);
    const QString id = rs.text(0, QStringLiteral("IdNum"));

    const QString soa = capturePdf(QStringLiteral("soa.pdf"));
    ASSERT_TRUE(modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\soa_departmental.rpt")),
                                   QStringLiteral("BILLING"), {id, QStringLiteral("ADDRESS"), QStringLiteral("ZQ"), id},
                                   QStringLiteral("In Patient Ledger")));
    const QString soaText = pdfText(soa);
    EXPECT_TRUE(soaText.contains(QStringLiteral("STATEMENT OF ACCOUNT"))) << soaText.toStdString();
    // The "No charges" text appears only when the department has no lines, so its absence shows
    // data reached the statement.
    EXPECT_FALSE(soaText.contains(QStringLiteral("No charges of the department"))) << soaText.toStdString();

    // Fills the Vek ledger for the patient's type, admission, department ZQ and "0001" before the
    // report reads it.
    db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_Ledger"),
                       {rs.text(0, QStringLiteral("PatientType")), id, QStringLiteral("ZQ"), QStringLiteral("0001")});
    modGlobals.gobjReport = reports::Report::open(modMain::ReportPath(QStringLiteral("\\Reports\\VekLedger.rpt")));
    // Points every table of the report at CLINICAL_AREA before export.
    for (int t = 0; t < modGlobals.gobjReport->tables().size(); ++t)
        modMain::RelocateReportTable(t, QStringLiteral("CLINICAL_AREA"));
    modGlobals.gobjReport->parameterByName(QStringLiteral("ADMISSION"))->setCurrentValue(id);
    modGlobals.gobjReport->parameterByName(QStringLiteral("TITLE"))->setCurrentValue(QStringLiteral("Patient's Vek Ledger"));
    const QString vek = m_dir.filePath(QStringLiteral("vek.pdf"));
    reports::exportPdf(*modGlobals.gobjReport, vek);
    // Releases the global report so later code starts without one.
    modGlobals.gobjReport.reset();
    const QString vekText = pdfText(vek);
    EXPECT_TRUE(vekText.contains(QStringLiteral("Patient's Vek Ledger"))) << vekText.toStdString();
    EXPECT_TRUE(vekText.contains(QStringLiteral("TOTAL")));
    EXPECT_FALSE(vekText.contains(QStringLiteral("No charges of the section"))) << vekText.toStdString();

    // The date column holds the whole "mm/dd/yyyy hh:mm AM", cut nowhere.
    const QRegularExpression cutDate(QStringLiteral("\\d\\d/\\d\\d/\\d{4}[ 0-9:APM]*\\x{2026}"));
    for (const QString* t : {&soaText, &vekText})
        EXPECT_FALSE(cutDate.match(*t).hasMatch()) << t->toStdString();
}

// Every word of every exam name the master holds stands whole in the
// ledger's Particulars ("BRONCHODILATOR", never "BRONCHODILATO" over "R").
TEST_P(LedgerTest, TheLedgerBreaksNoWordOfAnExamName) {
    // Builds one ledger line per exam name in the master, then checks that the rendered
    // Particulars keep each word whole.
    db::DemoOptions o;
    o.patients = 10;
    db::Demo::load(db(), o);
    const auto exams = db().query(QStringLiteral("SELECT VekExam FROM BUILD_FILE.tbCoVekExam ORDER BY VekExam"));
    ASSERT_GT(exams.recordCount(), 0);
    QVector<QVector<QVariant>> rows;
    QStringList words;
    for (int i = 0; i < exams.recordCount(); ++i) {
        const QString name = exams.text(i, QStringLiteral("VekExam"));
        // Each line uses wide values: a far date, an 11-character reference and a 999999999.99
        // debit, with a null credit. This leaves the description column the least room.
        rows.push_back({QDateTime(QDate(2088, 12, 28), QTime(20, 58)), QStringLiteral("C0000123456"), name,
                        999999999.99, QVariant()});
        words << name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    const auto report = reports::Report::open(QStringLiteral(ORVAN_SOURCE_DIR "/Reports/soa_departmental.rpt"));
    ASSERT_TRUE(report);
    reports::ReportData data;
    data.rows = db::Recordset({QStringLiteral("TransDate"), QStringLiteral("RefNum"), QStringLiteral("Description"),
                               QStringLiteral("Debit"), QStringLiteral("Credit")},
                              rows);
    // A fixed print time keeps the layout independent of the clock.
    const reports::RenderedReport doc = reports::layoutReport(*report, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
    QString text;
    for (int p = 0; p < doc.pages.size(); ++p) text += doc.pageText(p) + QLatin1Char('\n');
    for (const QString& word : words) {
        // A word counts as whole only when whitespace or the text's start or end stands on both
        // sides of it.
        const QRegularExpression whole(QStringLiteral("(^|\\s)") + QRegularExpression::escape(word) + QStringLiteral("(\\s|$)"));
        EXPECT_TRUE(whole.match(text).hasMatch()) << word.toStdString() << " is broken:\n" << text.toStdString();
    }
}

// Instantiates the parameterised ledger suite.
ORVAN_BOTH_BACKENDS(LedgerTest);

} // namespace
} // namespace orvan::test

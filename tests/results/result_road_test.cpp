// One request's road from its charge to its printed result, through the
// forms a user clicks, under the offscreen platform on both backends: the
// charge in the request form, the result-entry list's Process, the standard
// blood-gas form's "Save/P&rint" with the official result read back from its
// PDF, then the result inquiry's View and a re-save of the stored result.
#include "shell/MainMenuFixture.h"
#include "QtPrinters.h"
#include "../platform/reports/ReportProbes.h"
#include "ScriptedUi.h"
#include "ColumnValues.h"
#include "WindowFit.h"
#include "core/frmReportViewer.h"
#include "platform/database/Schema.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportViewer.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/ChargeGrid.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestLookups.h"
#include "requests/frmSearchAsker.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"
#include "results/frmCancelResult.h"
#include "results/sites/GridResult.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_OSVEN_1.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"
#include "results/sites/frmVBG_ZUL.h"
#include "outpatient/frmCancel.h"
#include "outpatient/frmOutRequest.h"
#include "core/modCDF.h"
#include "platform/Money.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

namespace orvan::test {
namespace {

// Builds on the main-menu fixture with a scripted UI and search and drug objects bound to the test
// database. It adds one patient H900 with admission 249001 in room 301 and a doctor R77. Its
// helpers charge a request, process it from the result-entry list and answer the report viewer
// with a PDF.
class ResultRoadTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // If the base set-up skipped or failed, the inserts below would run against an unusable
        // database, so the method returns.
        if (IsSkipped() || HasFatalFailure()) return;
        ui.watch(&db());
        setSite(QStringLiteral("NOWHERE"));   // a site of the standard form
        // The medicine row's department "PH" matches this revenue id.
        modGlobals.gstrPHRevenueID = QStringLiteral("PH");
        modGlobals.gstrCSRRevenueID = QStringLiteral("CS");
        modGlobals.gstrCompany = QStringLiteral("ST. ALDEN TEST HOSPITAL");
        modGlobals.gstrAddress1 = QStringLiteral("1 TEST ROAD");
        // The patient and code searches are installed in modGlobals with the test connection, so
        // the forms' lookups read this database.
        auto ps = std::make_shared<Dravik::clsPatientSearch>();
        ps->PatientMaster.setConnection(&db());
        ps->Admission.setConnection(&db());
        modGlobals.gobjPatientSearch = ps;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjDrug->InitConnect(&db());
        // TearDown uninstalls the asker before this fixture and its asker member are destroyed.
        requests::CodeAsker::install(&asker);   // as start-up does
        // This is the patient master row. Its names appear in the forms' name boxes and on the
        // printed sheet.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                    "VALUES ('H900', 'VILLAREAL', 'CORAZON', 'BAUTISTA', 'F', ?)"),
                     {QDateTime(QDate(1958, 2, 14), QTime(0, 0))});
        // This admission is what charge() opens and what process() searches by. Its room 301 is
        // checked on the result form.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, AdmDate) VALUES ('249001', 'H900', '301', ?)"),
                     {QDateTime(QDate(2026, 12, 10), QTime(22, 40))});
        // Doctor R77 has status 'A'. Typed into the Orvanologist box, cmdOrvanologist turns the id
        // into the doctor's full name.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                    "VALUES ('R77', 'TAMAYO', 'LUIS', 'P', 'A')"));
    }
    // The global and the hospital-info row are both set, so code reading either one sees the same
    // site.
    void setSite(const QString& site) {
        modGlobals.gstrClientName = site;
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {site});
    }
    // Holds the numbers from one charge: slip is the charge slip (RefNum), exam and medicine are
    // request numbers, and nurseNum is the nurse's request number.
    struct Charged {
        QString slip, exam, nurseNum, medicine;
    };
    // Two of the pharmacy's PH0001 at 77.00, from stock location 20.
    static requests::ChargeRow medicineRow() {
        requests::ChargeRow med;
        med.dept = QStringLiteral("PH");
        med.code = QStringLiteral("PH0001");
        med.quantity = QStringLiteral("2");
        med.type = QStringLiteral("ROUTINE");
        // The amount is the line total for both units. An exam at 1,200.00 plus this makes a gross
        // of 1,277.00, and one unit of two later prices at 38.5.
        med.amount = Money::parse(QStringLiteral("77.00"));
        med.inventoryCode = QStringLiteral("PH");
        // Location 20 is the stock that the cancellation tests read. Charging two lowers its
        // OnHand by 2.
        med.locationId = QStringLiteral("20");
        return med;
    }
    // The in-patient list opens the request form; the exam row, and the
    // medicine when asked, are priced and saved.
    Charged charge(bool withMedicine) {
        Charged c;
        frmRequest f;
        // These members are set before load, which reads them to fill the form for the admission.
        f.PatIdNum = QStringLiteral("249001");
        f.CashBasis = false;
        f.PatientType = QStringLiteral("I");
        f.NurseCommnunication = false;
        f.load();
        EXPECT_EQ(f.txtLname->text(), QStringLiteral("VILLAREAL"));
        f.txtDoctorID->setText(QStringLiteral("D001"));
        requests::ChargeRow exam;
        exam.dept = QStringLiteral("ZQ");
        // The exam row is given only its department. Its code, description and price come from the
        // lookup below.
        std::vector<requests::ChargeRow> rows{exam};
        if (withMedicine) {
            rows.push_back(medicineRow());
        }
        rows.emplace_back();
        f.grid().model().setRows(std::move(rows));
        // Grid row 1 addresses the model's first row, the exam, with or without the medicine. The
        // description check below relies on this.
        f.grid().setCurrentCell(1, requests::col::Code);
        // Looking up "ABG" prices the exam at 1,200.00, so the gross is 1,200.00, or 1,277.00 with
        // the medicine's 77.00.
        f.lookups().LookupItemCode(f.grid(), QStringLiteral("ABG"));
        EXPECT_EQ(f.grid().row(1).description, examName);
        EXPECT_EQ(f.txtGross->text(), withMedicine ? QStringLiteral("1,277.00") : QStringLiteral("1,200.00"));
        // Saving sets mstrChargeSlipNo and shows one message that ends with that slip number.
        f.cmdSave_Click();
        c.slip = f.mstrChargeSlipNo;
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + c.slip}) << ui.texts().join(u'|').toStdString();
        // The messages are cleared so the next step's check sees only its own.
        ui.clear();
        // Each request is found by slip and item. The medicine stays empty when it was not
        // charged.
        c.exam = text("SELECT RequestNum FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? AND ItemID = 'ABG'", {c.slip});
        c.nurseNum = text("SELECT NurseRequestNum FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?", {c.exam});
        c.medicine = text("SELECT RequestNum FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? AND ItemID = 'PH0001'", {c.slip});
        return c;
    }
    // The result-entry list, searched by the admission (or in cancel mode
    // by the slip), processes the row of this request.
    void process(const Charged& c, const QString& num) {
        frmResultEntry list;
        list.load();
        // In cancel mode the list is searched by charge slip, and otherwise by admission number.
        list.cboSearchBy->setEditText(modGlobals.gblnCancelMode ? QStringLiteral("Charge Slip") : QStringLiteral("Admission No."));
        list.txtTextSearch->setText(modGlobals.gblnCancelMode ? c.slip : QStringLiteral("249001"));
        list.tlbbtnSearch->click();
        // Column 5 holds the request number. The last matching row wins. If nothing matches, row
        // stays 0 and the assert fails.
        int row = 0;
        for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
            if (list.mfgrdPatient->TextMatrix(r, 5) == num) row = r;
        // ASSERT_GT returns only from this helper, and the calling test goes on to its own checks.
        ASSERT_GT(row, 0) << "request " << num.toStdString() << " listed";
        list.mfgrdPatient->setCurrentCell(row, 0);
        // Process opens a modal form, which is answered by whichever onModal handler the test
        // registered before calling.
        list.cmdProcess->click();
    }
    QString text(const char* sql, const QVariantList& params) { return db().scalar(QLatin1String(sql), params).toString(); }
    // The statuses these tests expect are "X" after the charge, "W" after a marked result and "R"
    // after the request is revoked.
    QString statusOf(const QString& num) {
        return text("SELECT RequestStatus FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?", {num});
    }
    // Answers the report viewer by writing the report it shows to a PDF.
    void printTo(const QString& path) {
        // path is captured by value because the handler runs later, when a form opens the viewer,
        // after printTo has returned.
        ui.onModal(QStringLiteral("frmReportViewer"), [path](QDialog* d) {
            auto* v = static_cast<frmReportViewer*>(d);
            // This ASSERT ends only the handler. A missing report source leaves no PDF, and the
            // later text checks fail.
            ASSERT_TRUE(v->CRViewer1->reportSource());
            reports::exportPdf(*v->CRViewer1->reportSource(), path);
        });
    }
    // Every run of whitespace, including the line breaks from PDF text, becomes one space, so
    // "Trans. No.:\n 123" matches "Trans. No.: 123".
    static QString squeezed(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

    void TearDown() override {
        // The asker installed at set-up is removed before the base teardown, while the member is
        // still alive.
        requests::CodeAsker::install(nullptr);
        MainMenuTest::TearDown();
    }

    // Answers modal forms through onModal handlers and records the message texts (texts) and modal
    // form names (modalForms) that the tests compare.
    ScriptedUi ui;
    requests::SearchAsker asker;
    // The temporary directory for the printed PDFs.
    QTemporaryDir out;
    QString examName = QStringLiteral("ARTERIAL BLOOD GAS");   // the charged exam's name, as the exam list keeps it
};

// A request goes from charge to result entry and print, then to inquiry and a re-save. Status,
// nurse book, stored value and sheet are checked at each step.
TEST_P(ResultRoadTest, ChargedEnteredPrintedFoundAndSavedAgain) {
    // 1. The charge: the in-patient list opens the request form; the exam row is saved.
    const Charged c = charge(false);
    const QString num = c.exam, nurseNum = c.nurseNum;
    ASSERT_FALSE(num.isEmpty());
    ASSERT_FALSE(nurseNum.trimmed().isEmpty());
    // After the charge, the request and the nurse's log-book row are both at "X".
    EXPECT_EQ(statusOf(num), QStringLiteral("X"));
    EXPECT_EQ(text("SELECT RecordStatus FROM STATION.tbNurseLogBook WHERE RequestNum = ?", {nurseNum}), QStringLiteral("X"));

    // 2. Result Entry lists it; Process opens the blood-gas form; values, flags
    //    and the Orvanologist are entered; "Save/P&rint" saves and prints.
    const QString pdf = out.filePath(QStringLiteral("first.pdf"));
    // The viewer's handler must be registered before process, because Save/P&rint opens the viewer
    // inside the result form.
    printTo(pdf);
    bool entered = false;
    // The handler checks that the form loaded the patient, room, request number and exam, then
    // enters a result as a user would.
    ui.onModal(QStringLiteral("frmResultVer3"), [&](QDialog* d) {
        auto& r = *static_cast<frmResultVer3*>(d);
        entered = true;
        EXPECT_EQ(r.txtLname->text(), QStringLiteral("VILLAREAL"));
        EXPECT_EQ(r.txtRoom->text(), QStringLiteral("301"));
        EXPECT_EQ(r.txtRequestNum->text(), num);
        EXPECT_EQ(r.txtExamName->text(), QStringLiteral("ARTERIAL BLOOD GAS"));
        // There are eighteen entry boxes. The first seven are filled and the rest left empty.
        const char* values[] = {"7.38", "41.2", "88.0", "24.1", "-0.6", "96", "21", "", "", "",
                                "", "", "", "", "", "", "", ""};
        for (int i = 0; i < 18; ++i) r.txtEntry[i]->setText(QLatin1String(values[i]));
        // Two flag boxes are checked. The stored result must bring back the same two when it is
        // viewed again.
        r.chkABG[0]->setChecked(true);
        r.chkABG[13]->setChecked(true);
        r.txtOrvanologist->setText(QStringLiteral("R77"));
        // cmdOrvanologist resolves the typed id R77 to the doctor's full name.
        r.cmdOrvanologist->click();
        EXPECT_EQ(r.txtOrvanologist->text(), QStringLiteral("TAMAYO, LUIS P"));
        // cmdPrint is "Save/P&rint". It saves, prints through the viewer answered by printTo, and
        // closes the form.
        r.cmdPrint->click();
        EXPECT_FALSE(r.isVisible());
    });
    process(c, num);
    ASSERT_TRUE(entered);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    // The first save marks both the request and the nurse's log book "W".
    EXPECT_EQ(statusOf(num), QStringLiteral("W"));
    EXPECT_EQ(text("SELECT RecordStatus FROM STATION.tbNurseLogBook WHERE RequestNum = ?", {nurseNum}), QStringLiteral("W"));
    // The standard form stores its first entry box in Result1.
    EXPECT_EQ(text("SELECT Result1 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?", {num}), QStringLiteral("7.38"));
    const QString sheet = squeezed(pdfText(pdf, false));
    for (const char* expected : {"VILLAREAL, CORAZON BAUTISTA", "ARTERIAL BLOOD GAS", "7.38", "41.2", "-0.6",
                                 "Normal Acid - Base Balance", "Inadequate", "TAMAYO, LUIS P"})
        EXPECT_TRUE(sheet.contains(QLatin1String(expected))) << expected << '\n' << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Trans. No.: ") + num)) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("Alkalosis")));

    // 3. Result Inquiry finds it; View opens it as stored; a re-save with
    //    "Save/P&rint" keeps the one header, marks nothing again, prints and
    //    repaints the open result list.
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = ?"), {nurseNum});
    // The re-save must keep exactly this one log-book header.
    const int headersBefore = db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"), {num}).toInt();
    EXPECT_EQ(headersBefore, 1);
    ui.clear();
    const QString again = out.filePath(QStringLiteral("again.pdf"));
    printTo(again);
    bool viewed = false;
    int repaintsBefore = 0, repaintsAfter = 0;
    // The inquiry's exam list has a header row and this one exam. Processing row 1 opens the
    // stored result. The repaints are counted around that call, so the difference covers the save
    // made inside it.
    ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
        auto* w = static_cast<frmResultInq*>(d);
        ASSERT_EQ(w->ssdbgrdExams->Rows(), 2);
        EXPECT_EQ(w->ssdbgrdExams->TextMatrix(1, 1), num);
        repaintsBefore = w->repaints();
        w->ssdbgrdExams->setCurrentCell(1, 3);
        w->cmdProcess->click();
        repaintsAfter = w->repaints();
    });
    // The stored result opens with its value, flags and doctor as saved, and with "  Print Only"
    // visible. The value changes from 7.38 to 7.40 and is saved.
    ui.onModal(QStringLiteral("frmResultVer3"), [&](QDialog* d) {
        auto& r = *static_cast<frmResultVer3*>(d);
        viewed = true;
        EXPECT_EQ(r.txtEntry[0]->text(), QStringLiteral("7.38"));
        EXPECT_TRUE(r.chkABG[0]->isChecked() && r.chkABG[13]->isChecked());
        EXPECT_EQ(r.txtOrvanologist->text(), QStringLiteral("TAMAYO, LUIS P"));
        EXPECT_TRUE(r.cmdPrintOnly->isVisibleTo(&r));
        r.txtEntry[0]->setText(QStringLiteral("7.40"));
        r.cmdPrint->click();
    });
    {
        // The inquiry window lives only in this block. Its Process opens frmResultInq, which is
        // answered above.
        frmResultInquiry inquiry;
        inquiry.load();
        inquiry.cboSearchBy->setEditText(QStringLiteral("Last Name"));
        inquiry.txtTextSearch->setText(QStringLiteral("VILLAREAL"));
        inquiry.tlbbtnSearch->click();
        // Two rows means the header plus the one patient found by last name.
        ASSERT_EQ(inquiry.mfgrdPatient->Rows(), 2);
        EXPECT_EQ(inquiry.mfgrdPatient->TextMatrix(1, 0), QStringLiteral("H900"));
        inquiry.mfgrdPatient->setCurrentCell(1, 1);
        inquiry.cmdProcess->click();
    }
    ASSERT_TRUE(viewed);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    EXPECT_GT(repaintsAfter, repaintsBefore) << "the open result list is repainted";
    EXPECT_EQ(text("SELECT Result1 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?", {num}), QStringLiteral("7.40"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"), {num}).toInt(), 1);
    // The nurse's book was set back to "X" before the re-save, so an "X" here shows that the
    // re-save marked nothing.
    EXPECT_EQ(text("SELECT RecordStatus FROM STATION.tbNurseLogBook WHERE RequestNum = ?", {nurseNum}), QStringLiteral("X"))
        << "a stored result's re-save marks nothing";
    EXPECT_TRUE(squeezed(pdfText(again, false)).contains(QStringLiteral("7.40")));
    // The forms opened in this order: the inquiry's exam list, the result form, then the viewer
    // from Save/P&rint.
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmResultInq"), QStringLiteral("frmResultVer3"),
                                            QStringLiteral("frmReportViewer")}));
}

// An exam whose name fills the exam list's column (100 characters of wide
// letters) from its result to its cancellation: the result form shows the
// name whole, the printed result prints it whole, and Result Cancellation and
// Request Cancellation show it whole, each window with every text whole.
TEST_P(ResultRoadTest, AnExamNamedAsWideAsItsColumnIsWholeFromEntryToCancellation) {
    // The declared width of the exam-name column, which must be 100 for this test.
    const int width = columnValues::columnWidth(db(), QStringLiteral("BUILD_FILE.tbCoVekExam"), QStringLiteral("VekExam"));
    ASSERT_EQ(width, 100);
    // examName is changed as well, so charge() checks that the lookup's description is this wide
    // name.
    examName = columnValues::wide(width, columnValues::Shape::Words);
    // The exam ABG is renamed, so every form that follows shows this name.
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET VekExam = ? WHERE VekExamID = 'ABG'"), {examName});
    const Charged c = charge(false);
    ASSERT_FALSE(c.exam.isEmpty());
    // Checks that the shown name equals examName and that windowFaults finds nothing in the whole
    // window.
    const auto whole = [&](const QString& seen, const QWidget& w, const QString& shown) {
        EXPECT_EQ(shown, examName) << seen.toStdString();
        const QStringList faults = windowFaults(w);
        EXPECT_TRUE(faults.isEmpty()) << seen.toStdString() << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
    };

    // Entered and printed from the standard form.
    const QString pdf = out.filePath(QStringLiteral("wide.pdf"));
    printTo(pdf);
    bool entered = false;
    ui.onModal(QStringLiteral("frmResultVer3"), [&](QDialog* d) {
        auto& r = *static_cast<frmResultVer3*>(d);
        entered = true;
        // The name is read through the "text" property, so it works whether txtExamName is a label
        // or a box.
        whole(QStringLiteral("frmResultVer3"), r, r.findChild<QWidget*>(QStringLiteral("txtExamName"))->property("text").toString());
        r.txtEntry[0]->setText(QStringLiteral("7.38"));
        r.txtOrvanologist->setText(QStringLiteral("R77"));
        r.cmdOrvanologist->click();
        r.cmdPrint->click();
    });
    process(c, c.exam);
    ASSERT_TRUE(entered);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    const QString sheet = squeezed(pdfText(pdf, false));
    // The printed exam name must appear in full after its label.
    EXPECT_TRUE(sheet.contains(QStringLiteral("Exam: ") + examName)) << sheet.toStdString();

    // Result Cancellation retrieves it and cancels it.
    ui.clear();
    // This answers Yes to the confirmation "Proceed on Result Cancellation?".
    ui.answer(ui::Answer::Yes);
    ui.onModal(QStringLiteral("frmCancelResult"), [&](QDialog* d) {
        auto& f = *static_cast<frmCancelResult*>(d);
        // Retrieve loads the result by its request number, and the exam name is then checked in
        // the retrieved window.
        f.txtTransNum->setText(c.exam);
        f.cmdRetrieve->click();
        whole(QStringLiteral("frmCancelResult"), f, f.txtExamName->text());
        f.txtReason->setText(QStringLiteral("Wrong exam"));
        f.btnSave->click();
    });
    {
        frmCancelResult f;
        // The handler above runs inside this showModal.
        f.showModal();
    }
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Proceed on Result Cancellation?"), QStringLiteral("Result Successfully Deleted!")}));

    // Request Cancellation, from the result-entry list in cancel mode.
    ui.clear();
    // Cancel mode makes process search by slip and makes Process open frmCancel. The flag is
    // cleared right after.
    modGlobals.gblnCancelMode = true;
    bool cancelled = false;
    ui.onModal(QStringLiteral("frmCancel"), [&](QDialog* d) {
        auto& f = *static_cast<frmCancel*>(d);
        cancelled = true;
        whole(QStringLiteral("frmCancel"), f, f.txtDesc->text());
        f.txtReason->setPlainText(QStringLiteral("Wrong exam"));
        f.cmdRevoke->click();
    });
    process(c, c.exam);
    modGlobals.gblnCancelMode = false;
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Revoked.")});
    // After the result was cancelled, revoking the request leaves it at "R".
    EXPECT_EQ(statusOf(c.exam), QStringLiteral("R"));
}

// At FOLM a form type "B" exam is resulted without marks; the request stays
// charged ("X"), so its cancellation is refused until "Result Cancellation"
// removed the result. Then the charge and its credit net to nothing in the
// ledger, the medicine is back at its location, and the list has no more to
// cancel.
TEST_P(ResultRoadTest, AFolmTypeBResultIsCancelledBeforeItsCharge) {
    setSite(QStringLiteral("FOLM"));
    // The exam is switched to form type "B" before the charge, so the request is created as type
    // "B".
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET FormType = 'B' WHERE VekExamID = 'ABG'"));
    // Reads OnHand for PH0001 at location 20. It is compared before and after the charge and the
    // cancellations.
    const auto onHand = [&] {
        return db().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = 'PH0001' AND LocationID = '20'")).toDouble();
    };
    const double stock = onHand();
    const Charged c = charge(true);
    ASSERT_FALSE(c.exam.isEmpty());
    ASSERT_FALSE(c.medicine.isEmpty());
    EXPECT_EQ(text("SELECT Formtype FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?", {c.exam}), QStringLiteral("B"));
    // Charging two units takes two from stock.
    EXPECT_DOUBLE_EQ(onHand(), stock - 2);

    // The FOLM form, opened from the list for the type "B" request, saves without marks.
    bool entered = false;
    ui.onModal(QStringLiteral("frmResult_FOLM"), [&](QDialog* d) {
        auto& r = *static_cast<frmResult_FOLM*>(d);
        entered = true;
        EXPECT_EQ(r.txtRequestNum->text(), c.exam);
        // Each box i gets "f" followed by i, so the first stored value is "f0".
        for (int i = 0; i < 18; ++i) r.txtEntry[i]->setText(QStringLiteral("f%1").arg(i));
        r.txtOrvanologist->setText(QStringLiteral("R77"));
        r.cmdOrvanologist->click();
        // At FOLM the form is saved with cmdSave, so no PDF is printed.
        r.cmdSave->click();
        EXPECT_FALSE(r.isVisible());
    });
    process(c, c.exam);
    ASSERT_TRUE(entered);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    // This form stores its first box in Result0.
    EXPECT_EQ(text("SELECT Result0 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?", {c.exam}), QStringLiteral("f0"));
    // A type "B" result leaves the request at "X", because no marks are made.
    EXPECT_EQ(statusOf(c.exam), QStringLiteral("X"));

    // Request cancellation from the list in cancel mode: refused while the result stands.
    modGlobals.gblnCancelMode = true;
    // The list is searched once by slip and reused by every cancelFromList call below.
    frmResultEntry list;
    list.load();
    list.cboSearchBy->setEditText(QStringLiteral("Charge Slip"));
    list.txtTextSearch->setText(c.slip);
    list.tlbbtnSearch->click();
    // Clears the messages, answers frmCancel with the given reason and revokes, then finds the
    // request's row by column 5 and presses Process.
    const auto cancelFromList = [&](const QString& num, const QString& reason) {
        ui.clear();
        // reason is captured by value because the handler runs during Process, inside this
        // lambda's own call.
        ui.onModal(QStringLiteral("frmCancel"), [reason](QDialog* d) {
            auto& f = *static_cast<frmCancel*>(d);
            f.txtReason->setPlainText(reason);
            f.cmdRevoke->click();
        });
        int row = 0;
        for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
            if (list.mfgrdPatient->TextMatrix(r, 5) == num) row = r;
        ASSERT_GT(row, 0) << num.toStdString();
        list.mfgrdPatient->setCurrentCell(row, 0);
        list.cmdProcess->click();
    };
    cancelFromList(c.exam, QStringLiteral("Ordered twice"));
    // Cancelling the request is refused while its result stands, and the status stays "X".
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("This request has a result. Cancel the result first.")});
    EXPECT_EQ(statusOf(c.exam), QStringLiteral("X"));

    // "Result Cancellation" removes the result; the request stays "X".
    ui.clear();
    ui.answer(ui::Answer::Yes);
    ui.onModal(QStringLiteral("frmCancelResult"), [&](QDialog* d) {
        auto& f = *static_cast<frmCancelResult*>(d);
        f.txtTransNum->setText(c.exam);
        f.cmdRetrieve->click();
        EXPECT_EQ(f.txtPatientName->text(), QStringLiteral("VILLAREAL, CORAZON BAUTISTA"));
        f.txtReason->setText(QStringLiteral("Ordered twice"));
        f.btnSave->click();
    });
    {
        frmCancelResult f;
        f.showModal();
    }
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Proceed on Result Cancellation?"), QStringLiteral("Result Successfully Deleted!")}));
    // Cancelling the result deletes its row, and the request stays "X".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {c.exam}).toInt(), 0);
    EXPECT_EQ(statusOf(c.exam), QStringLiteral("X"));

    // Now both charges cancel from the list.
    for (const QString& num : {c.exam, c.medicine}) {
        // The exam and then the medicine are revoked in turn, and each must end at "R".
        cancelFromList(num, QStringLiteral("Ordered twice"));
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Revoked.")}) << num.toStdString();
        EXPECT_EQ(statusOf(num), QStringLiteral("R"));
    }
    // For each item the ledger holds the charge and its credit as two rows. The credit is a
    // negative debit, so SUM(Debit) comes to zero.
    for (const char* item : {"ABG", "PH0001"}) {
        const db::Recordset rs = db().query(QStringLiteral("SELECT COUNT(*) AS n, SUM(Debit) AS total FROM BILLING.tbBillPatientLedger "
                                                           "WHERE IdNum = '249001' AND ItemID = ?"), {QLatin1String(item)});
        EXPECT_EQ(rs.value(0, QStringLiteral("n")).toInt(), 2) << item;
        EXPECT_EQ(Money::parse(rs.text(0, QStringLiteral("total"))), Money()) << item << " nets to nothing";
    }
    EXPECT_DOUBLE_EQ(onHand(), stock) << "the medicine is back where it left";
    modCDF::CdfFigures fund;
    // ComputePatientCDF fills the fund figures for the admission. Its hospital bill must be back
    // to zero.
    modCDF::ComputePatientCDF(db(), QStringLiteral("249001"), QStringLiteral("H900"), fund);
    EXPECT_EQ(fund.HospBill, Money()) << "nothing left on the fund balance's hospital bill";
    // Chosen again in the list, nothing is left to cancel.
    cancelFromList(c.exam, QStringLiteral("Ordered twice"));
    // The revoked request is no longer offered, so frmCancel never opens.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("No data found.")});
    EXPECT_FALSE(ui.modalForms().contains(QStringLiteral("frmCancel")));
}

// At site OSVEN: Result Entry's Process opens the grid form for a request of
// form type "A"; the grid is filled with Enter and "Save/P&rint" stores,
// marks and prints it. Result Inquiry's View shows the stored grid; its
// "Save/P&rint" repaints the open list, its "  Print Only" marks nothing and
// repaints nothing. A request of form type "B" opens without "  Print Only".
TEST_P(ResultRoadTest, TheOsvenGridFromEntryToInquiry) {
    setSite(QStringLiteral("OSVEN"));
    // A form type "A" request at OSVEN opens the grid form.
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET FormType = 'A' WHERE VekExamID = 'ABG'"));
    const Charged c = charge(false);
    ASSERT_FALSE(c.exam.isEmpty());
    // Enter moves on whatever the shift state: every other value with Shift.
    bool shift = false;
    const auto enter = [&shift](QWidget* w) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\r"));
        // The event is delivered at once, so the grid has moved before the next value is typed.
        QApplication::sendEvent(w, &k);
        shift = !shift;
    };
    const QString first = out.filePath(QStringLiteral("osven.pdf"));
    printTo(first);
    bool entered = false;
    ui.onModal(QStringLiteral("frmResult_OSVEN"), [&](QDialog* d) {
        auto& f = *static_cast<frmResult_OSVEN*>(d);
        entered = true;
        EXPECT_TRUE(f.cmdPrintOnly->isVisibleTo(&f));
        EXPECT_EQ(f.txtRequestNum->text(), c.exam);
        // Entry starts at row 1. Four values, each followed by Enter, leave the grid at row 1 + 4
        // = 5.
        f.grdResult->setCurrentCell(1, 1);
        // The text "null" is stored as an empty value, so the stored values read back as 21, 37,
        // 7.41 and an empty string.
        for (const char* v : {"21", "37", "7.41", "null"}) {
            // selectAll followed by insert replaces the box's text the way typing over it would.
            f.txtEntryABG->selectAll();
            f.txtEntryABG->insert(QLatin1String(v));
            enter(f.txtEntryABG);
        }
        EXPECT_EQ(f.grdResult->Row(), 5);
        f.txtResult->setPlainText(QStringLiteral("COMPENSATED"));
        f.txtOrvanologist->setText(QStringLiteral("R77"));
        f.cmdOrvanologist->click();
        f.cmdPrint->click();
        EXPECT_FALSE(f.isVisible());
    });
    process(c, c.exam);
    ASSERT_TRUE(entered);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    // Opened from result entry, only the form and the viewer from its Save/P&rint appear.
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmResult_OSVEN"), QStringLiteral("frmReportViewer")}))
        << "opened from result entry, no inquiry window appears";
    EXPECT_EQ(statusOf(c.exam), QStringLiteral("W"));
    for (const char* t : {"STATION.tbNurseLogBook"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RecordStatus FROM %1 WHERE RequestNum = ?").arg(QLatin1String(t)), {c.nurseNum})
                      .toString(),
                  QStringLiteral("W"));
    // Reads the stored grid, giving its first four values, or an empty list when nothing is
    // stored.
    const auto storedValues = [&] {
        const auto g = results::sites::readGridResult(db(), c.exam);
        return g ? g->values.mid(0, 4) : QStringList();
    };
    EXPECT_EQ(storedValues(), (QStringList{"21", "37", "7.41", ""}));
    EXPECT_TRUE(squeezed(pdfText(first, false)).contains(QStringLiteral("7.41")));

    // Result Inquiry: View shows the stored grid; Save/Print repaints the open list.
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = ?"), {c.nurseNum});
    // Registers handlers for the inquiry's exam list and the grid form, with act running inside
    // the form. It then searches the inquiry by last name and processes row 1. It returns how
    // often the exam list was repainted while the form was open.
    const auto viewFromInquiry = [&](const std::function<void(frmResult_OSVEN&)>& act) {
        int before = 0, after = 0;
        ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
            auto* w = static_cast<frmResultInq*>(d);
            ASSERT_EQ(w->ssdbgrdExams->Rows(), 2);
            before = w->repaints();
            w->ssdbgrdExams->setCurrentCell(1, 3);
            w->cmdProcess->click();
            after = w->repaints();
        });
        ui.onModal(QStringLiteral("frmResult_OSVEN"), [&](QDialog* d) { act(*static_cast<frmResult_OSVEN*>(d)); });
        frmResultInquiry inquiry;
        inquiry.load();
        inquiry.cboSearchBy->setEditText(QStringLiteral("Last Name"));
        inquiry.txtTextSearch->setText(QStringLiteral("VILLAREAL"));
        inquiry.tlbbtnSearch->click();
        inquiry.mfgrdPatient->setCurrentCell(1, 1);
        inquiry.cmdProcess->click();
        return after - before;
    };
    ui.clear();
    printTo(out.filePath(QStringLiteral("again.pdf")));
    int repaintAsks = 0;
    QObject context;   // ends the connection with the test
    // Each resultPrinted signal from the form's Default() instance raises the count. This is the
    // request for a repaint that the Save/P&rint and Print Only checks compare.
    QObject::connect(&frmResult_OSVEN::Default(), &results::ResultForm::resultPrinted, &context, [&repaintAsks] { ++repaintAsks; });
    // Row 3 holds 7.41. It is replaced with 7.44 and saved with Save/P&rint.
    const int repaints = viewFromInquiry([&](frmResult_OSVEN& f) {
        EXPECT_EQ(f.grdResult->TextMatrix(2, 1), QStringLiteral("37"));
        EXPECT_EQ(f.grdResult->TextMatrix(3, 1), QStringLiteral("7.41"));
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("COMPENSATED"));
        f.grdResult->setCurrentCell(3, 1);
        f.txtEntryABG->selectAll();
        f.txtEntryABG->insert(QStringLiteral("7.44"));
        f.cmdPrint->click();
    });
    EXPECT_EQ(repaintAsks, 1) << "Save/Print asks the open list for a repaint";
    EXPECT_GT(repaints, 0) << "the open result list is repainted";
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    EXPECT_EQ(storedValues(), (QStringList{"21", "37", "7.44", ""}));
    // The re-save updates the one stored result rather than adding another.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {c.exam}).toInt(), 1);

    // "  Print Only" on the stored result: printed, nothing marked, no repaint.
    ui.clear();
    const QString printed = out.filePath(QStringLiteral("print-only.pdf"));
    printTo(printed);
    // The number of print log rows before Print Only. Print Only must add exactly one.
    const int audits = db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs WHERE Remarks LIKE ?"),
                                   {QStringLiteral("Print Result for Patient: %")}).toInt();
    bool closed = false;
    viewFromInquiry([&](frmResult_OSVEN& f) {
        f.cmdPrintOnly->click();
        closed = !f.isVisible();
    });
    EXPECT_TRUE(closed);
    // The count is still 1 from the Save/P&rint above, so Print Only emitted no resultPrinted.
    EXPECT_EQ(repaintAsks, 1) << "Print Only asks the inquiry for no repaint";
    EXPECT_TRUE(squeezed(pdfText(printed, false)).contains(QStringLiteral("7.44")));
    // Print Only leaves the nurse's book at the "X" set before the inquiry.
    EXPECT_EQ(text("SELECT RecordStatus FROM STATION.tbNurseLogBook WHERE RequestNum = ?", {c.nurseNum}), QStringLiteral("X"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs WHERE Remarks LIKE ?"),
                          {QStringLiteral("Print Result for Patient: %")}).toInt(),
              audits + 1);

    // A request of form type "B" opens from Result Entry without "  Print Only".
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET FormType = 'B' WHERE VekExamID = 'ABG'"));
    // b keeps c's slip and nurse number. Only its request number is new, and it is used for both
    // RequestNum and NurseRequestNum below.
    Charged b = c;
    b.exam = QStringLiteral("990001");
    // This copies the first request's master row as a type "B" request at "X", so the admission
    // search lists it.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, Quantity, "
                                "RefNum, PatientType, NurseRequestNum, Formtype, TransDate, RequestStatus) "
                                "SELECT ?, HospNum, IdNum, ItemID, RevenueID, Amount, Quantity, RefNum, PatientType, ?, 'B', TransDate, 'X' "
                                "FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?"),
                 {b.exam, b.exam, c.exam});
    // It starts at true, so a handler that never ran fails the check for a hidden button.
    bool printOnlyShown = true;
    ui.onModal(QStringLiteral("frmResult_OSVEN"), [&](QDialog* d) {
        auto& f = *static_cast<frmResult_OSVEN*>(d);
        printOnlyShown = f.cmdPrintOnly->isVisibleTo(&f);
        EXPECT_EQ(f.txtRequestNum->text(), b.exam);
        // The form is closed without saving, so nothing is stored for this request.
        f.close();
    });
    process(b, b.exam);
    EXPECT_FALSE(printOnlyShown);
}

// The out-patient half of the cancellation road: a visit's exam and medicine
// charged through the out-patient form, cancelled from the result-entry list
// in cancel mode; each charge and its credit net to nothing in the ledger and
// the fund balance, the medicine is back at its location, and the list has
// no more to cancel.
TEST_P(ResultRoadTest, AnOutPatientsChargesCancelledFromTheList) {
    // An out-patient visit 77002B for the same patient, with the current time and doctor D001.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DoctorID) VALUES ('77002B', 'H900', ?, 'D001')"),
                 {QDateTime::currentDateTime()});
    const auto onHand = [&] {
        return db().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = 'PH0001' AND LocationID = '20'")).toDouble();
    };
    // The hospital bill from the fund figures for the visit, compared before the charge, after it
    // and after the cancellations.
    const auto bill = [&] {
        modCDF::CdfFigures f;
        modCDF::ComputePatientCDF(db(), QStringLiteral("77002B"), QStringLiteral("H900"), f);
        return f.HospBill;
    };
    const double stock = onHand();
    const Money billBefore = bill();
    Charged c;
    {
        frmOutRequest f;
        f.IdNumber = QStringLiteral("77002B");
        f.load();
        EXPECT_EQ(f.txtLname->text(), QStringLiteral("VILLAREAL"));
        requests::ChargeRow exam;
        exam.dept = QStringLiteral("ZQ");
        exam.code = QStringLiteral("ABG");
        exam.quantity = QStringLiteral("1");
        exam.type = QStringLiteral("ROUTINE");
        // The exam is priced directly at 1,200.00, with no lookup.
        exam.amount = Money::fromInt(1200);
        f.grid().model().setRows({exam, medicineRow(), requests::ChargeRow()});
        f.cmdSave_Click();
        // On a failed save the messages are shown to explain why.
        ASSERT_TRUE(f.mblnSaved) << ui.texts().join(u'|').toStdString();
        c.slip = f.mstrChargeSlipNo;
    }
    c.exam = text("SELECT RequestNum FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? AND ItemID = 'ABG'", {c.slip});
    c.medicine = text("SELECT RequestNum FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? AND ItemID = 'PH0001'", {c.slip});
    EXPECT_DOUBLE_EQ(onHand(), stock - 2);
    // The bill rises by 1,277: the exam's 1,200 plus the medicine's 77.
    EXPECT_EQ(bill(), billBefore + Money::fromInt(1277));

    modGlobals.gblnCancelMode = true;
    frmResultEntry list;
    list.load();
    list.cboSearchBy->setEditText(QStringLiteral("Charge Slip"));
    list.txtTextSearch->setText(c.slip);
    list.tlbbtnSearch->click();
    const auto cancelFromList = [&](const QString& num) {
        ui.clear();
        // An out-patient request shows "OPD" in the room box.
        ui.onModal(QStringLiteral("frmCancel"), [](QDialog* d) {
            auto& f = *static_cast<frmCancel*>(d);
            EXPECT_EQ(f.txtRoom->text(), QStringLiteral("OPD"));
            f.txtReason->setPlainText(QStringLiteral("Wrong visit"));
            f.cmdRevoke->click();
        });
        int row = 0;
        for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
            if (list.mfgrdPatient->TextMatrix(r, 5) == num) row = r;
        ASSERT_GT(row, 0) << num.toStdString();
        list.mfgrdPatient->setCurrentCell(row, 0);
        list.cmdProcess->click();
    };
    for (const QString& num : {c.exam, c.medicine}) {
        cancelFromList(num);
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Revoked.")}) << num.toStdString();
        EXPECT_EQ(statusOf(num), QStringLiteral("R"));
    }
    for (const char* item : {"ABG", "PH0001"}) {
        // Credit and debit are both counted, with empty values taken as 0, so the charge and its
        // credit net to zero whichever column holds the credit.
        const db::Recordset rs = db().query(QStringLiteral("SELECT COUNT(*) AS n, SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)) AS total "
                                                           "FROM BILLING.tbBillPatientLedger WHERE IdNum = '77002B' AND ItemID = ?"),
                                            {QLatin1String(item)});
        EXPECT_EQ(rs.value(0, QStringLiteral("n")).toInt(), 2) << item;
        EXPECT_EQ(Money::parse(rs.text(0, QStringLiteral("total"))), Money()) << item << " nets to nothing";
    }
    EXPECT_EQ(bill(), billBefore) << "the fund balance's hospital bill is back where it was";
    EXPECT_DOUBLE_EQ(onHand(), stock) << "the medicine is back where it left";
    // The medicine was already revoked, so the list has nothing for it, and frmCancel does not
    // open.
    cancelFromList(c.medicine);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("No data found.")});
    EXPECT_FALSE(ui.modalForms().contains(QStringLiteral("frmCancel")));
}

// As a new user would on the demo hospital: its standing medicine of two for
// a visit, found in the cancel-mode list by its slip, cancelled one of two
// with a reason; the window closes and the ledger holds the credit of one.
TEST_P(ResultRoadTest, ADemoMedicineCancelledOneOfTwo) {
    db::DemoOptions o;
    o.patients = 40;
    o.now = db().serverNow();
    db::Demo::load(db(), o);
    // The demo's single out-patient request for two of PH001 that is still charged ("X").
    const db::Recordset rs = db().query(QStringLiteral("SELECT RequestNum, RefNum, IdNum FROM CLINICAL_AREA.tbOrvanMaster WHERE ItemID = 'PH001' "
                                                       "AND Quantity = 2 AND RequestStatus = 'X' AND PatientType = 'O'"));
    ASSERT_EQ(rs.recordCount(), 1);
    const QString num = rs.text(0, QStringLiteral("RequestNum")), slip = rs.text(0, QStringLiteral("RefNum")),
                  id = rs.text(0, QStringLiteral("IdNum"));
    modGlobals.gblnCancelMode = true;
    frmResultEntry list;
    list.load();
    list.cboSearchBy->setEditText(QStringLiteral("Charge Slip"));
    list.txtTextSearch->setText(slip);
    list.tlbbtnSearch->click();
    int row = 0;
    // Column 5 holds the request number. The last match is kept, and row 0 means not found.
    for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
        if (list.mfgrdPatient->TextMatrix(r, 5) == num) row = r;
    ASSERT_GT(row, 0);
    bool closed = false;
    ui.onModal(QStringLiteral("frmCancel"), [&](QDialog* d) {
        auto& f = *static_cast<frmCancel*>(d);
        // The cancel window opens with the charged quantity and price.
        EXPECT_EQ(f.txtQuantity->text(), QStringLiteral("2"));
        EXPECT_EQ(f.txtPrice->text(), QStringLiteral("77.00"));
        // The user types 1 and leaves the box: the Price box prices it.
        f.txtQuantity->setText(QStringLiteral("1"));
        // Leaving the quantity box reprices the cancellation: 77.00 / 2 × 1 = 38.5.
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(f.txtQuantity, &leave);
        EXPECT_EQ(f.txtPrice->text(), QStringLiteral("38.5"));
        f.txtReason->setPlainText(QStringLiteral("One nebule was returned unopened"));
        f.cmdRevoke->click();
        // The window must close itself after a successful revoke.
        closed = !f.isVisible();
    });
    ui.clear();
    list.mfgrdPatient->setCurrentCell(row, 0);
    list.cmdProcess->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Revoked.")});
    EXPECT_TRUE(closed);
    EXPECT_EQ(statusOf(num), QStringLiteral("R"));
    // The credit is the ledger row for this slip and item with a negative debit.
    const db::Recordset credit = db().query(QStringLiteral("SELECT Debit, Quantity FROM BILLING.tbBillPatientLedger "
                                                           "WHERE IdNum = ? AND RefNum = ? AND ItemID = 'PH001' AND Debit < 0"),
                                            {id, slip});
    ASSERT_EQ(credit.recordCount(), 1);
    // The credit for one of two is -38.50, with quantity -1.
    EXPECT_EQ(Money::fromVariant(credit.value(0, QStringLiteral("Debit"))).toPlain(2), QStringLiteral("-38.50"));
    EXPECT_EQ(credit.number(0, QStringLiteral("Quantity")), -1);
}

// On the demo database, every site's form names the request's exam, on a
// new result and on a stored one.
TEST_P(ResultRoadTest, EachSiteFormNamesTheDemosExam) {
    db::DemoOptions o;
    o.patients = 40;
    o.now = db().serverNow();
    db::Demo::load(db(), o);
    // Returns the request number, hospital number, id and exam name of the first form type "A"
    // request in status status whose item is a ZQ exam. If there is none, it returns an empty
    // list, which the size asserts then stop.
    const auto demoRequest = [this](const char* status) {
        const db::Recordset rs = db().query(QStringLiteral("SELECT m.RequestNum, m.HospNum, m.IdNum, e.VekExam FROM CLINICAL_AREA.tbOrvanMaster m "
                                                           "JOIN BUILD_FILE.tbCoVekExam e ON e.VekExamID = m.ItemID AND e.RevenueID = 'ZQ' "
                                                           "WHERE m.RequestStatus = ? AND m.Formtype = 'A' ORDER BY m.RequestNum"),
                                            {QString::fromLatin1(status)});
        EXPECT_FALSE(rs.isEmpty()) << status;
        return rs.isEmpty() ? QStringList() : QStringList{rs.text(0, QStringLiteral("RequestNum")), rs.text(0, QStringLiteral("HospNum")),
                                                          rs.text(0, QStringLiteral("IdNum")), rs.text(0, QStringLiteral("VekExam"))};
    };
    // "X" gives a request with no result yet, and "W" a request with a stored result.
    const QStringList fresh = demoRequest("X"), stored = demoRequest("W");
    ASSERT_EQ(fresh.size(), 4);
    ASSERT_EQ(stored.size(), 4);
    // Each site is paired with its form's Default() instance. ZUL and OSVEN each have two forms.
    const struct { const char* site; std::function<results::ResultForm&()> form; } forms[] = {
        {"TOV", [] { return std::ref<results::ResultForm>(frmResultVer1::Default()); }},
        {"PYRT", [] { return std::ref<results::ResultForm>(frmResult_PYRT::Default()); }},
        {"KWE", [] { return std::ref<results::ResultForm>(frmResult_KWE::Default()); }},
        {"JEB", [] { return std::ref<results::ResultForm>(frmResult_JEB::Default()); }},
        {"RELVON", [] { return std::ref<results::ResultForm>(frmABGResult::Default()); }},
        {"TARIV", [] { return std::ref<results::ResultForm>(frmResult_TARIV::Default()); }},
        {"ZUL", [] { return std::ref<results::ResultForm>(frmABGResult_ZUL::Default()); }},
        {"ZUL", [] { return std::ref<results::ResultForm>(frmVBG_ZUL::Default()); }},
        {"OSVEN", [] { return std::ref<results::ResultForm>(frmResult_OSVEN::Default()); }},
        {"OSVEN", [] { return std::ref<results::ResultForm>(frmResult_OSVEN_1::Default()); }},
    };
    for (const auto& f : forms) {
        // The site is set before each form so the form runs as at that site.
        setSite(QLatin1String(f.site));
        results::ResultForm& form = f.form();
        for (const QStringList* r : {&fresh, &stored}) {
            SCOPED_TRACE((form.objectName() + QLatin1Char(' ') + r->at(0)).toStdString());
            QString shown;
            // The handler is keyed on the form's object name. It reads the exam name from a label
            // or box named txtExamName, and shown stays empty if there is none, then closes the
            // form.
            ui.onModal(form.objectName(), [&shown](QDialog* d) {
                // A label, or a box on a form still designed with one.
                if (auto* box = d->findChild<QWidget*>(QStringLiteral("txtExamName"))) shown = box->property("text").toString();
                d->close();
            });
            form.setPatHospNum(r->at(1));
            form.setPatIdNum(r->at(2));
            form.setPatRequestNum(r->at(0));
            // The record is shown only for the request that already has a result.
            form.setShowRecord(r == &stored);
            // showModal loads the result from the four members set above.
            form.showModal();
            EXPECT_EQ(shown, r->at(3));
        }
    }
}

// Instantiates every test of the fixture through ORVAN_BOTH_BACKENDS.
ORVAN_BOTH_BACKENDS(ResultRoadTest);

} // namespace
} // namespace orvan::test

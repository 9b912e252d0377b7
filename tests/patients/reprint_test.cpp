// frmRePrinting and the re-print of a charge slip.
#include "PatientFormsFixture.h"
#include "GridFit.h"
#include "SaveFaults.h"
#include "patients/ChargeSlipReprint.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmRePrinting.h"
#include "platform/reports/CallLog.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

// Exercises frmRePrinting and the re-print helpers over one seeded set of patients, companies,
// exams and requests. A1 holds slip C100ZQ with two live lines, a revoked line and a charge on
// another slip, and out-patient visit V2 holds slip C200ZQ. The form path goes type, optional
// display-window pick, a listing in grdInput, then cmdRePrint. That fills this workstation's rows
// in the charge-slip table, logs the action and runs the report. prepareReprint is also called
// directly, to check rollback when any statement fails and to check that two connections keep
// their print rows apart.
class RePrintingTest : public PatientFormsTest {
protected:
    void SetUp() override {
        PatientFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        company(QStringLiteral("C903"), QStringLiteral("ACME INSURANCE"));
        person(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
        person(QStringLiteral("H2"), QStringLiteral("O'BRIEN"), QStringLiteral("MARY"));
        person(QStringLiteral("H3"), QStringLiteral("CRUZ"), QStringLiteral("LEO"));
        admission(QStringLiteral("A1"), QStringLiteral("H1"));
        admission(QStringLiteral("A3"), QStringLiteral("H3"));       // no charges
        // Links A1 to company C903, shown as "C903 - ACME INSURANCE"; V2's company shows without
        // the blanks.
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C903' WHERE IdNum = 'A1'"));
        visit({QStringLiteral("V2"), QStringLiteral("H2"), QStringLiteral("C903")});
        exam(QStringLiteral("T01"), QStringLiteral("ARTERIAL BLOOD GAS"));
        exam(QStringLiteral("T02"), QStringLiteral("O'NEIL'S 100% O2 MIX"));
        request(QStringLiteral("R1"), QStringLiteral("A1"), QStringLiteral("T01"), 1250, QStringLiteral("C100ZQ"));
        // R2 is in status W with quantity 2, so the slip's second line stores Quantity 2.
        request(QStringLiteral("R2"), QStringLiteral("A1"), QStringLiteral("T02"), 350.5, QStringLiteral("C100ZQ"),
                QStringLiteral("W"), 2);
        request(QStringLiteral("R3"), QStringLiteral("A1"), QStringLiteral("T01"), 1250, QStringLiteral("C100ZQ"),
                QStringLiteral("R"));                                   // revoked: not on the slip
        // Charged to another slip, so the C100ZQ listing does not include it.
        request(QStringLiteral("R4"), QStringLiteral("A1"), QStringLiteral("T01"), 1250, QStringLiteral("OR555"));
        request(QStringLiteral("R5"), QStringLiteral("V2"), QStringLiteral("T02"), 2400, QStringLiteral("C200ZQ"));
    }

    void type(frmRePrinting& f, int patientType, const QString& text) {
        // Index 0, Inpatient, is already selected when the form loads. Any other type is selected
        // and activated the way a user's choice would be.
        if (patientType != 0) {
            f.cboPatientType->setCurrentIndex(patientType);
            emit f.cboPatientType->activated(patientType);
        }
        f.txtRequestEntry[0]->setText(text);
        key(f.txtRequestEntry[0], Qt::Key_Return);
    }
    void pickInDisplayWindow(const QString& id) {
        ui.onModal(QStringLiteral("frmDisplayOutPatient"), [id](QDialog* d) {
            auto* w = static_cast<frmDisplayOutPatient*>(d);
            // An empty id presses Search, which closes the window without a pick; the form then
            // reports "No Charges.".
            if (id.isEmpty()) {
                w->cmdSearch->click();
                return;
            }
            // Selects the row whose column 2 holds the id, then Enter confirms it.
            for (int r = 1; r < w->grdDispWindow->Rows(); ++r)
                if (w->grdDispWindow->TextMatrix(r, 2) == id)
                    w->grdDispWindow->setCurrentCell(r, 0);
            key(w->grdDispWindow, Qt::Key_Return);
        });
    }
    static QStringList refs(const frmRePrinting& f) {
        QStringList out;
        // Column 1 of each row after the header: the slip reference.
        for (int r = 1; r < f.grdInput->Rows(); ++r)
            out << f.grdInput->TextMatrix(r, 1);
        return out;
    }
};

TEST_P(RePrintingTest, LoadingTableOfCases) {
    struct Case {
        const char* name;
        int type;
        QString typed;
        QString pick;          // display window's pick (out-patients)
        QStringList messages;
        QStringList listed;
        QString hospNum;
        QString company;
        QString room;
    };
    const Case cases[] = {
        {"in-patient found", 0, QStringLiteral("A1"), {}, {}, {QStringLiteral("C100ZQ"), QStringLiteral("C100ZQ")},
         QStringLiteral("H1"), QStringLiteral("C903 - ACME INSURANCE"), QStringLiteral("301")},
        {"in-patient not found: no message", 0, QStringLiteral("NOPE"), {}, {}, {}, {}, {}, {}},
        {"in-patient without charges", 0, QStringLiteral("A3"), {}, {QStringLiteral("No Charges.")}, {}, {}, {}, {}},
        {"out-patient picked", 1, QStringLiteral("O'BR"), QStringLiteral("V2"), {}, {QStringLiteral("C200ZQ")},
         QStringLiteral("H2"), QStringLiteral("C903-ACME INSURANCE"), QStringLiteral("OPD")},
        {"out-patient not found", 1, QStringLiteral("NOBODY"), {}, {QStringLiteral("No Patient Found.")}, {}, {}, {}, {}},
        {"out-patient window closed without a pick", 1, QStringLiteral("O'BR"), {}, {QStringLiteral("No Charges.")}, {},
         {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        pickInDisplayWindow(c.pick);
        frmRePrinting f;
        f.show();
        QApplication::processEvents();
        type(f, c.type, c.typed);
        EXPECT_EQ(ui.texts(), c.messages);
        // Every message box must use the caption "Message".
        for (const auto& m : ui.messages())
            EXPECT_EQ(m.caption, QStringLiteral("Message"));
        // Cases with no expected listing skip the comparison.
        if (!c.listed.isEmpty()) {
            EXPECT_EQ(refs(f), c.listed);
        }
        EXPECT_EQ(f.lblRequestEntry[0]->text(), c.hospNum);
        EXPECT_EQ(f.lblRequestEntry[6]->text(), c.company);
        EXPECT_EQ(f.lblRequestEntry[4]->text(), c.room);
        f.close();
    }
}

TEST_P(RePrintingTest, ListingShowsMoneyAndTheTypeLocks) {
    frmRePrinting f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.cboPatientType->isEnabled());
    EXPECT_TRUE(f.txtRequestEntry[0]->isEnabled());
    EXPECT_EQ(f.cboPatientType->currentText(), QStringLiteral("Inpatient"));
    // Choosing a type disables the combo.
    emit f.cboPatientType->activated(0);
    EXPECT_FALSE(f.cboPatientType->isEnabled()) << "once chosen the type holds";
    typeText(f.txtRequestEntry[0], QStringLiteral("a1"));
    EXPECT_EQ(f.txtRequestEntry[0]->text(), QStringLiteral("A1"));
    key(f.txtRequestEntry[0], Qt::Key_Return);
    EXPECT_EQ(f.lblRequestEntry[5]->text(), QStringLiteral("SANTOS, ANA"));
    // Amounts show with thousands separators and two decimals: 1250 becomes "1,250.00" and 350.5
    // becomes "350.50".
    EXPECT_EQ(f.grdInput->TextMatrix(1, 5), QStringLiteral("1,250.00"));
    EXPECT_EQ(f.grdInput->TextMatrix(2, 5), QStringLiteral("350.50"));
    EXPECT_EQ(f.grdInput->TextMatrix(2, 3), QStringLiteral("O'NEIL'S 100% O2 MIX"));
    EXPECT_EQ(f.grdInput->ColWidth(3), ui::tw(3100) * 15);
    orvan::test::expectGridFits(*f.grdInput);

    // "..." validates "0", not the box's text: no such admission, nothing changes.
    f.cmdBrowse->click();
    EXPECT_EQ(f.txtRequestEntry[0]->text(), QStringLiteral("A1"));

    // No charges clears the entry, the labels and the listing's cells.
    f.txtRequestEntry[0]->setText(QStringLiteral("A3"));
    key(f.txtRequestEntry[0], Qt::Key_Return);
    EXPECT_EQ(ui.lastText(), QStringLiteral("No Charges."));
    EXPECT_EQ(f.txtRequestEntry[0]->text(), QString());
    EXPECT_EQ(f.lblRequestEntry[5]->text(), QString());
    // Header plus A1's two lines: the rows stay and only their cells are blanked.
    EXPECT_EQ(f.grdInput->Rows(), 3) << "the listing keeps its rows";
    EXPECT_EQ(f.grdInput->TextMatrix(1, 1), QString());
}

// The listing's rows hold the charged values: the slip a re-print takes, an
// exact amount, the charge's time; a blanked line shows nothing, not 0.00.
TEST_P(RePrintingTest, ListedLinesAreTypedAndABlankLineShowsNothing) {
    // Only R1 and R2 come back: the revoked line and the other slip's charge are absent.
    const std::vector<patients::ChargedLine> lines = patients::chargedLines(patients::chargeSlipListing(db(), "A1"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].refNum, QStringLiteral("C100ZQ"));
    EXPECT_EQ(lines[0].itemId, QStringLiteral("T01"));
    EXPECT_EQ(lines[1].amount, Money::parse("350.50"));
    EXPECT_EQ(lines[1].transDate, QDateTime(QDate(2024, 3, 7), QTime(9, 0)));
    // The second argument sets column 5's width, and the blank row appended as row 2 shows empty
    // text, not 0.00.
    grid::RowModel<patients::ChargedLine> model(patients::chargedLineColumns({}, 1200));
    model.setRows(lines);
    model.append({});
    EXPECT_EQ(model.text(0, 5), QStringLiteral("1,250.00"));
    EXPECT_EQ(model.text(0, 0), QStringLiteral("03/07/2024 09:00:00 AM"));
    EXPECT_EQ(model.text(2, 5), QString());
    EXPECT_EQ(model.text(2, 4), QString());
    EXPECT_EQ(model.column(5).width, 1200);
}

TEST_P(RePrintingTest, RePrintFillsThisWorkstationsRowsLogsAndPrintsACopy) {
    const QString pdf = capturePdf(QStringLiteral("slip.pdf"));
    frmRePrinting f;
    f.show();
    QApplication::processEvents();
    type(f, 0, QStringLiteral("A1"));
    // Row 2 selects a C100ZQ line, so that slip is re-printed.
    f.grdInput->setCurrentCell(2, 0);
    f.txtRequestEntry[0]->setText(QStringLiteral("CHANGED"));   // the box at the click goes to the report
    reports::CallLog::clear();
    f.cmdRePrint->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();

    // Only C100ZQ's two live lines are written. Each row carries this connection's session key, so
    // other workstations' rows stay apart.
    const auto rows = db().query(QStringLiteral("SELECT ItemCode, Examination, Quantity, Amount, SessionKey "
                                                "FROM CLINICAL_AREA.tbOrvanChargeSlip ORDER BY SlipLine"));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.text(0, QStringLiteral("ItemCode")), QStringLiteral("T01"));
    // The examination name is stored with one trailing blank.
    EXPECT_EQ(rows.text(1, QStringLiteral("Examination")), QStringLiteral("O'NEIL'S 100% O2 MIX "));
    EXPECT_DOUBLE_EQ(rows.number(1, QStringLiteral("Quantity")), 2.0);
    EXPECT_EQ(rows.text(0, QStringLiteral("SessionKey")), db().sessionKey());

    const auto log = db().query(QStringLiteral("SELECT EmployeeCode, Module, Activity FROM BUILD_FILE.tbBuildLogUserUpdate"));
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text(0, QStringLiteral("EmployeeCode")), QStringLiteral("0001"));
    EXPECT_EQ(log.text(0, QStringLiteral("Module")), QStringLiteral("ZQ"));
    EXPECT_EQ(log.text(0, QStringLiteral("Activity")), QStringLiteral("REPRINT CHARGESLIP C100ZQ"));

    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_EQ(reports::CallLog::lastOpen()->database, QStringLiteral("CLINICAL_AREA"));
    // Seven report values. The fifth is the box text at the moment of the click, and the last
    // marks the copy.
    EXPECT_EQ(reports::CallLog::lastOpen()->values,
              (QVariantList{QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 Test Street, Test City"),
                            QStringLiteral("DELA PAZ, MARIA SANTOS"), QStringLiteral("C100ZQ"), QStringLiteral("CHANGED"),
                            QStringLiteral("ZQ"), QStringLiteral("REPRINT COPY")}));
    ASSERT_NE(reports::CallLog::lastShow(), nullptr);
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Vek Charge Slip"));
    EXPECT_FALSE(reports::CallLog::lastShow()->groupTree);
    // The report is neither shown with a group tree nor sent straight to the printer.
    EXPECT_FALSE(reports::CallLog::lastShow()->directPrint);

    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("REPRINT COPY"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ARTERIAL BLOOD GAS")));
    EXPECT_TRUE(text.contains(QStringLiteral("O'NEIL'S 100% O2 MIX")));
    EXPECT_TRUE(text.contains(QStringLiteral("C100ZQ")));
}

TEST_P(RePrintingTest, NothingHappensWithoutSlipLines) {
    frmRePrinting f;
    f.show();
    QApplication::processEvents();
    reports::CallLog::clear();
    // The first click has an empty listing, and the second has only the header row selected.
    // Neither may write, log, report or raise a message.
    f.cmdRePrint->click();                       // empty listing
    type(f, 0, QStringLiteral("A1"));
    f.grdInput->setCurrentCell(0, 0);            // the header row
    f.cmdRePrint->click();
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanChargeSlip")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbBuildLogUserUpdate")).toInt(), 0);
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_P(RePrintingTest, AFailedStepKeepsNothingAndPrintsNothing) {
    // A slip printed earlier by this workstation stays as it was.
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansavechargeslip"),
                       {QStringLiteral("OLD"), QStringLiteral("EARLIER "), QStringLiteral("1"), QStringLiteral("5"), QString()});
    reports::CallLog::clear();
    db().failNthStatement(4);   // the line, clear, first line, second line: the second line fails
    EXPECT_THROW(patients::prepareReprint(db(), QStringLiteral("C100ZQ"), QStringLiteral("0001"), QStringLiteral("ZQ")),
                 db::DbError);
    const auto rows = db().query(QStringLiteral("SELECT ItemCode FROM CLINICAL_AREA.tbOrvanChargeSlip"));
    ASSERT_EQ(rows.recordCount(), 1);
    // The clear was undone, so only the earlier row remains and no update log is kept.
    EXPECT_EQ(rows.text(0, QStringLiteral("ItemCode")), QStringLiteral("OLD"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbBuildLogUserUpdate")).toInt(), 0);
}

// Every statement of the re-print (the slip's lines, the clearing of this
// workstation's rows, each line written, the update log) fails in turn with
// every table as it was.
TEST_P(RePrintingTest, EveryStatementOfTheRePrintIsAllOrNothing) {
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansavechargeslip"),
                       {QStringLiteral("OLD"), QStringLiteral("EARLIER "), QStringLiteral("1"), QStringLiteral("5"), QString()});
    // failEachStatement fails each statement in turn and returns how many there were. The five
    // named statements give at least 5, and the table ends with two rows.
    const int statements = failEachStatement(db(), [this] {
        patients::prepareReprint(db(), QStringLiteral("C100ZQ"), QStringLiteral("0001"), QStringLiteral("ZQ"));
    });
    EXPECT_GE(statements, 5);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanChargeSlip")).toInt(), 2);
}

TEST_P(RePrintingTest, TwoWorkstationsRePrintingAtOnceEachPrintTheirOwnSlip) {
    auto other = openAnother();
    // Both fill the print table before either prints.
    ASSERT_TRUE(patients::prepareReprint(db(), QStringLiteral("C100ZQ"), QStringLiteral("0001"), QStringLiteral("ZQ")));
    ASSERT_TRUE(patients::prepareReprint(*other, QStringLiteral("C200ZQ"), QStringLiteral("0001"), QStringLiteral("ZQ")));
    struct Station {
        db::Connection* conn;
        const char* file;
        QString slip;
        // 1,250.00 belongs only to C100ZQ and 2,400.00 only to C200ZQ, so either amount shows
        // which slip was printed.
        QString mine;     // an amount only on this workstation's slip
        QString theirs;   // one only on the other's
    };
    for (const Station& s : {Station{&db(), "a.pdf", QStringLiteral("C100ZQ"), QStringLiteral("1,250.00"), QStringLiteral("2,400.00")},
                             Station{other.get(), "b.pdf", QStringLiteral("C200ZQ"), QStringLiteral("2,400.00"),
                                     QStringLiteral("1,250.00")}}) {
        SCOPED_TRACE(s.file);
        // The report reads through gcnClinical, so it is pointed at each station's connection in
        // turn.
        modGlobals.gcnClinical = s.conn;
        const QString pdf = capturePdf(QString::fromLatin1(s.file));
        modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\ChargeSlipNew.RPT")), QStringLiteral("CLINICAL_AREA"),
                           {QString(), QString(), QString(), s.slip, QString(), QStringLiteral("ZQ"),
                            QStringLiteral("REPRINT COPY")},
                           QStringLiteral("Vek Charge Slip"));
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(s.mine)) << text.toStdString();
        EXPECT_FALSE(text.contains(s.theirs)) << text.toStdString();
    }
    // Restores the default connection before the other one goes out of scope.
    modGlobals.gcnClinical = &db();
}

ORVAN_BOTH_BACKENDS(RePrintingTest);

} // namespace
} // namespace orvan::test

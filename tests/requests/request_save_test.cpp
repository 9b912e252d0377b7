// The save of an in-patient request from the request form: the request rows,
// station marks, bill lines, stock movements and audit rows of one slip, all
// or nothing; cash-basis receipts used once; nurse requests charged once.
#include "RequestsFixture.h"
#include "support/Workstations.h"
#include "support/ZonesApart.h"
#include "platform/widgets/RowModel.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"
#include "platform/suite/Tavorn.h"
#include "platform/reports/CallLog.h"
#include "requests/RequestSave.h"
#include "requests/frmChargeSave.h"
#include "requests/frmRequest.h"
#include "outpatient/frmOutRequest.h"
#include "requests/frmRequestLookups.h"
#include "requests/ChargeGridWidget.h"
#include "patients/ChargeSlipReprint.h"
#include "patients/frmRePrinting.h"
#include "platform/widgets/FlexGrid.h"
#include "core/frmReportViewer.h"
#include "support/ViewerPdf.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportViewer.h"
#include "../platform/reports/ReportProbes.h"

#include "IncomeSeen.h"
#include "MasterNames.h"
#include "OwnServer.h"
#include "SaveFaults.h"
#include "support/LostAnswers.h"
#include "core/modCDF.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace orvan::test {
namespace {

using requests::ChargeRow;

// A doctor's row whose fee was typed as -500 and whose amount was then typed over.
ChargeRow negativePrice() {
    ChargeRow r = chargeRow("MD", "D001", "500.00");
    r.price = Money::fromInt(-500);
    return r;
}

class RequestSaveTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        patients();
        ASSERT_EQ(logInTestUser(db()), QString());
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        modGlobals.gobjDrug->InitConnect(&db());
        modGlobals.gstrPHRevenueID = QStringLiteral("PH");
        modGlobals.gstrCSRRevenueID = QStringLiteral("CS");
    }
    void TearDown() override {
        resetGlobals();
        Halvex_User::clsCurrentUser::releaseConnection();
        RequestsTest::TearDown();
    }
    // The ward's two requests of REF-1 (ABG and NEB, in both station files)
    // and the form opened on them from the inbox.
    void openOnTwoWardRequests(frmRequest& f) {
        twoWardRequests();
        openOnWardRequests(f);
    }
    void twoWardRequests() {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, RequestNum, RefNum, Quantity) "
                                    "VALUES ('240001', 'H100', 'I', 'ZQ', 'ABG', 'NR1', 'REF-1', 1), ('240001', 'H100', 'I', 'ZQ', 'NEB', 'NR2', 'REF-1', 1)"));
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, RevenueID, ItemID, Amount, Quantity, DoctorID, RequestNum) "
                                    "VALUES ('240001', 'H100', 'ZQ', 'ABG', 1200, 1, 'D001', 'NR1'), ('240001', 'H100', 'ZQ', 'NEB', 350, 1, 'D001', 'NR2')"));
    }
    void openOnWardRequests(frmRequest& f) {
        f.PatIdNum = QStringLiteral("240001");
        f.PatientType = QStringLiteral("I");
        f.NurseCommnunication = true;
        f.RefNurseReq = QStringLiteral("REF-1");
        f.load();
    }
    // The in-patient list's opening, with the rows typed.
    void open(frmRequest& f, std::vector<ChargeRow> rows) {
        f.PatIdNum = QStringLiteral("240001");
        f.CashBasis = false;
        f.PatientType = QStringLiteral("I");
        f.NurseCommnunication = false;
        f.load();
        f.txtDoctorID->setText(QStringLiteral("D001"));
        rows.emplace_back();
        f.grid().model().setRows(std::move(rows));
    }
    // Everything a save writes, counted.
    QList<int> written() {
        return {count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster")), count(QStringLiteral("BILLING.tbBillPatientLedger")),
                count(QStringLiteral("STATION.tbNurseLogBook")), count(QStringLiteral("INVENTORY.tbInvStockCard")),
                int(counter(QStringLiteral("CHARGESLIP")))};
    }
    std::shared_ptr<Dravik::clsPatientSearch> search;
};

// The requesting doctor as the user names one: a doctor of the masters'
// widest names picked by code is shown whole in the name box (read-only), and
// the request and the bill line keep what their 100-character columns hold of
// it, as they always have; a name typed after the code "0" comes out in
// capitals, stops at those 100 characters, Enter takes the user to the grid,
// and the save keeps it as typed.
TEST_P(RequestSaveTest, ADoctorPickedShowsWholeAndATypedOneStopsAtItsColumn) {
    const QString first = QString(59, QLatin1Char('F')) + QLatin1Char('1');
    const QString last = QString(59, QLatin1Char('L')) + QLatin1Char('2');
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                "VALUES ('W009', ?, ?, ?, 'A')"),
                 {last, first, QString(60, QLatin1Char('M'))});
    auto enter = [](QWidget* w) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w, &press);
    };
    auto stored = [&](const QString& slip) {
        return std::pair{db().scalar(QStringLiteral("SELECT RequestDoctor FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ?"),
                                     {slip}).toString(),
                         db().scalar(QStringLiteral("SELECT DoctorName FROM BILLING.tbBillPatientLedger WHERE RefNum = ?"),
                                     {slip}).toString()};
    };
    const QString whole = QStringLiteral("DR. ") + first + QLatin1Char(' ') + last;
    {
        frmRequest f;
        open(f, {chargeRow("ZQ", "ABG", "1200.00")});
        f.txtDoctorID->setText(QStringLiteral("W009"));
        enter(f.txtDoctorID);
        EXPECT_EQ(f.txtDoctor->text(), whole) << "the picked doctor whole, 125 characters";
        EXPECT_TRUE(f.txtDoctor->isReadOnly());
        EXPECT_EQ(f.txtDoctorID->text(), "W009");
        f.cmdSave_Click();
        ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored(f.mstrChargeSlipNo), std::pair(whole.left(100), whole.left(100)));
    }
    {
        frmRequest f;
        open(f, {chargeRow("ZQ", "ABG", "1200.00")});
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        f.txtDoctorID->setText(QStringLiteral("0"));
        f.txtDoctorID->setFocus();
        enter(f.txtDoctorID);
        ASSERT_TRUE(f.txtDoctor->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f.txtDoctor);
        for (int i = 0; i < 101; ++i) {
            const QString letter = i < 100 ? QStringLiteral("abcde").mid(i % 5, 1) : QStringLiteral("z");
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter.at(0).unicode() - 'a'), Qt::NoModifier, letter);
            QApplication::sendEvent(f.txtDoctor, &press);
        }
        const QString typed = QStringLiteral("ABCDE").repeated(20);
        EXPECT_EQ(f.txtDoctor->text(), typed) << "capitals, up to the column's 100 characters";
        enter(f.txtDoctor);
        EXPECT_EQ(QApplication::focusWidget(), f.grdInput) << "Enter goes on to the grid";
        f.cmdSave_Click();
        ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored(f.mstrChargeSlipNo), std::pair(typed, typed));
    }
}

TEST_P(RequestSaveTest, OneSlipCarriesEveryKindOfRow) {
    frmRequest f;
    ChargeRow med = chargeRow("PH", "PH0001", "77.00", "2");
    med.inventoryCode = QStringLiteral("PH");
    med.locationId = QStringLiteral("20");
    ChargeRow exam = chargeRow("ZQ", "ABG", "1200.00");
    exam.markupPercent = Money::fromInt(10);
    open(f, {exam, chargeRow("MD", "D001", "500.00"), med, chargeRow("EQ", "VENT", "900.00")});
    const QList<int> before = written();
    f.cmdSave_Click();
    ASSERT_EQ(ui.messages().size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QString slip = f.mstrChargeSlipNo;
    EXPECT_TRUE(slip.startsWith(QLatin1Char('C')) && slip.endsWith(QStringLiteral("ZQ")));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + slip);
    EXPECT_EQ(ui.messages().back().caption, "Message");
    EXPECT_TRUE(f.mblnSaved);
    EXPECT_FALSE(f.isVisible());

    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ?"), {slip}), 4);
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"),
                    QStringLiteral("RefNum = ? AND ItemID = 'ABG' AND RequestStatus = 'X' AND RevenueID = 'ZQ'"), {slip}), 1);
    EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("RefNum = ?"), {slip}), 4);
    EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("RefNum = ? AND RevenueID = 'PH' AND ItemID = 'PH0001'"),
                    {slip}), 1);
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("ItemID = 'ABG' AND ReferenceNum = ?"), {slip}), 1)
        << "the section's own request gets its log-book row";
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook")), before[2] + 1) << "no log-book row for other departments";
    EXPECT_EQ(count(QStringLiteral("INVENTORY.tbInvStockCard"), QStringLiteral("ItemID = 'PH0001' AND RefNum = ?"), {slip}), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = 'PH0001' AND LocationID = '20'"))
                         .toDouble(), 98.0);
    EXPECT_EQ(written()[4], before[4] + 1) << "one slip number drawn";

    // The re-print listing names each item: exam, doctor, medicine, and the code without a master row.
    const db::Recordset slipRows = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvan_getchargeslipbyrefnum"), {slip});
    QStringList names;
    for (int i = 0; i < slipRows.recordCount(); ++i)
        names << slipRows.at(i, 1).toString();   // the examination's name
    names.sort();
    EXPECT_EQ(names, (QStringList{"ARTERIAL BLOOD GAS", "DR. SANTOS, RAMON", "SALBRID", "VENT"}));
}

// Whatever the workstation's and the server's time zones, an in-patient save
// stores the server's clock as the server reads it on the request, its bill
// line and the ward log book's processed mark, and Result Entry lists it so.
TEST_P(RequestSaveTest, ASaveStoresTheServersClockWhateverTheTwoZones) {
    for (const ZonePair& zones : zonePairs()) {
        SCOPED_TRACE(zones.workstation);
        ZonesApart apart(db(), zones);
        frmRequest f;
        ChargeRow med = chargeRow("PH", "PH0001", "77.00");
        med.inventoryCode = QStringLiteral("PH");
        med.locationId = QStringLiteral("20");
        open(f, {chargeRow("ZQ", "ABG", "1680.00"), med});
        const QString before = apart.serverClock();
        f.cmdSave_Click();
        const QString after = apart.serverClock();
        const QString slip = f.mstrChargeSlipNo;
        ASSERT_EQ(ui.lastText(), QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + slip);
        const QString stored = apart.storedText(QStringLiteral("TransDate"), QStringLiteral("CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ?"), {slip});
        EXPECT_LE(before, stored);
        EXPECT_LE(stored, after);
        EXPECT_EQ(apart.storedText(QStringLiteral("TransDate"), QStringLiteral("BILLING.tbBillPatientLedger WHERE RefNum = ?"), {slip}), stored);
        EXPECT_EQ(apart.storedText(QStringLiteral("ProcessDate"), QStringLiteral("STATION.tbNurseLogBook WHERE ReferenceNum = ?"), {slip}), stored);
        // The stock card keeps the clock to the minute.
        EXPECT_EQ(apart.storedText(QStringLiteral("TransDate"), QStringLiteral("INVENTORY.tbInvStockCard WHERE ItemID = 'PH0001' AND RefNum = ?"), {slip}),
                  stored.left(16) + QStringLiteral(":00"));

        const db::Recordset listed = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvangetpatientbyidnum"), {QStringLiteral("240001")});
        QString shown;
        for (int i = 0; i < listed.recordCount(); ++i)
            if (listed.text(i, QStringLiteral("Charge Slip")) == slip)
                shown = grid::formatValue(grid::Format::Auto, listed.value(i, QStringLiteral("Trans. Date")));
        EXPECT_EQ(shown, QLocale::c().toString(db::wallClockOf(stored), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        EXPECT_FALSE(shown.isEmpty());
        ui.clear();

        // The ward's requests charged: their marks carry the same clock.
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE RefNum = 'REF-1'"));
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook WHERE RequestNum IN ('NR1', 'NR2')"));
        frmRequest ward;
        openOnTwoWardRequests(ward);
        const QString wardBefore = apart.serverClock();
        ward.cmdSave_Click();
        const QString wardAfter = apart.serverClock();
        ASSERT_TRUE(ward.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
        const QString marked = apart.storedText(QStringLiteral("ProcessDate"), QStringLiteral("STATION.tbNurseLogBook WHERE RequestNum = 'NR1'"));
        EXPECT_LE(wardBefore, marked);
        EXPECT_LE(marked, wardAfter);
        ui.clear();
    }
}

// Two workstations, each its own connection and transaction: different
// slips, and each prints from its own print rows.
TEST_P(RequestSaveTest, TwoWorkstationsDrawDifferentSlipsAndKeepTheirPrintRows) {
    std::unique_ptr<db::Connection> other = openAnother();
    requests::RequestSaveInput in;
    in.patientType = QStringLiteral("I");
    in.idNum = QStringLiteral("240001");
    in.hospNum = QStringLiteral("H100");
    in.room = QStringLiteral("301");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    in.rows = {chargeRow("EQ", "VENT", "900.00")};
    const QString first = requests::RequestSave(db()).save(in).chargeSlip;
    modGlobals.gcnClinical = other.get();   // the other workstation's program has its own connection
    const QString second = requests::RequestSave(*other).save(in).chargeSlip;
    modGlobals.gcnClinical = &db();
    EXPECT_NE(first, second);
    for (db::Connection* c : {&db(), other.get()}) {
        c->callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"));
        c->callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveChargeSlip2"),
                         {c == &db() ? first : second, QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("900"),
                          QStringLiteral("0001"), QString()});
    }
    for (db::Connection* c : {&db(), other.get()})
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"),
                            {c->sessionKey()}).toInt(), 1);
}

// A site that numbers slips by the database: an admission's slip is the
// set-up's in-patient number, drawn in the save; the section's counter stays.
TEST_P(RequestSaveTest, TheSiteNumbersAdmissionsByTheDatabase) {
    modGlobals.gblnIsForBIR = true;
    const auto ipd = [this] {
        return db().scalar(QStringLiteral("SELECT IPDSlip FROM CLINICAL_AREA.tbChargeSlipSetUp WHERE DepartmentCode = 'ZQ'")).toLongLong();
    };
    const qint64 before = ipd();
    const QList<int> counted = written();
    frmRequest f;
    open(f, {chargeRow("ZQ", "ABG", "1200.00")});
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.mstrChargeSlipNo, QStringLiteral("I%1").arg(before, 7, 10, QLatin1Char('0')));
    EXPECT_EQ(ipd(), before + 1);
    EXPECT_EQ(written()[4], counted[4]) << "the section's counter is left alone";
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ?"), {f.mstrChargeSlipNo}), 1);
}

// Two workstations saving at the same moment, each on its own connection in
// its own thread (SQLite takes their transactions one at a time, PostgreSQL
// side by side): every save commits, and no slip or request number is given
// twice.
TEST_P(RequestSaveTest, TwoWorkstationsSavingAtOnce) {
    ChargeRow med = chargeRow("PH", "PH0001", "77.00");
    med.inventoryCode = QStringLiteral("PH");
    med.locationId = QStringLiteral("20");
    struct Case {
        const char* name;
        requests::RequestSaveKind kind;
        const char* patientType;
        const char* idNum;
        bool forBIR;
        const char* birCounter;   // the set-up counter the numbers come from, or none
    };
    const Case cases[] = {
        {"in-patient, the section's counter", requests::inPatientSave(), "I", "240001", false, nullptr},
        {"out-patient visit, numbered by the database", requests::outPatientSave(), "O", "O77001", true, "OPDSlip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests::RequestSaveInput in;
        in.kind = c.kind;
        in.patientType = QString::fromLatin1(c.patientType);
        in.idNum = QString::fromLatin1(c.idNum);
        in.hospNum = in.patientType == QLatin1String("I") ? QStringLiteral("H100") : QStringLiteral("H200");
        in.room = in.patientType == QLatin1String("I") ? QStringLiteral("301") : QStringLiteral("OPD");
        in.forBIR = c.forBIR;
        in.employee = QStringLiteral("0001");
        in.sectionID = QStringLiteral("ZQ");
        in.rows = {chargeRow("ZQ", "ABG", "1200.00"), med, chargeRow("MD", "D001", "500.00")};
        const auto onHand = [this] {
            return db().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = 'PH0001' AND LocationID = '20'"))
                .toDouble();
        };
        const double stockBefore = onHand();
        const qint64 birBefore =
            c.birCounter ? db().scalar(QStringLiteral("SELECT %1 FROM CLINICAL_AREA.tbChargeSlipSetUp WHERE DepartmentCode = 'ZQ'")
                                           .arg(QString::fromLatin1(c.birCounter)))
                               .toLongLong()
                         : 0;
        constexpr int kSaves = 12;
        struct Workstation {
            QStringList slips;
            QString error;
        };
        Workstation a, b;
        twoAtOnce(db(), [this] { return openAnother(); }, [&](db::Connection& conn, int station) {
            Workstation& w = station ? b : a;
            try {
                for (int i = 0; i < kSaves; ++i)
                    w.slips << requests::RequestSave(conn).save(in).chargeSlip;
            } catch (const std::exception& e) {
                w.error = QString::fromUtf8(e.what());
            }
        });
        EXPECT_EQ(a.error, QString());
        EXPECT_EQ(b.error, QString());
        ASSERT_EQ(a.slips.size() + b.slips.size(), 2 * kSaves);
        QStringList slips = a.slips + b.slips;
        slips.removeDuplicates();
        EXPECT_EQ(slips.size(), 2 * kSaves) << "a slip number was given twice";
        const db::Recordset rs = db().query(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT RequestNum), COUNT(DISTINCT RefNum) "
                                                           "FROM CLINICAL_AREA.tbOrvanMaster WHERE IdNum = ?"),
                                            {in.idNum});
        EXPECT_EQ(rs.at(0, 0).toInt(), 2 * kSaves * 3);
        EXPECT_EQ(rs.at(0, 1).toInt(), 2 * kSaves * 3) << "a request number was given twice";
        EXPECT_EQ(rs.at(0, 2).toInt(), 2 * kSaves);
        EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("IdNum = ?"), {in.idNum}), 2 * kSaves * 3);
        if (c.birCounter) {
            // Every number is the set-up's, and the set-up counter moved once per save.
            for (const QString& slip : std::as_const(slips))
                EXPECT_TRUE(slip.startsWith(QLatin1Char('O')) && slip.size() == 8) << slip.toStdString();
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 FROM CLINICAL_AREA.tbChargeSlipSetUp WHERE DepartmentCode = 'ZQ'")
                                      .arg(QString::fromLatin1(c.birCounter)))
                          .toLongLong(),
                      birBefore + 2 * kSaves);
        }
        // Each save moved its medicine on its own connection: one movement
        // per slip, and the stock on hand down by every one of them.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM INVENTORY.tbInvStockCard WHERE ItemID = 'PH0001' "
                                             "AND IdNum = ?"),
                              {in.idNum})
                      .toInt(),
                  2 * kSaves);
        EXPECT_DOUBLE_EQ(onHand(), stockBefore - 2 * kSaves);
    }
}

TEST_P(RequestSaveTest, SaveAndPrintPrintsThisWorkstationsSlip) {
    frmRequest f;
    ChargeRow exam = chargeRow("ZQ", "ABG", "1500.00", "2");
    open(f, {exam, chargeRow("ZQ", "NEB", "350.00")});
    f.txtLname->setText(QStringLiteral("O'BRIEN"));
    f.cmdSavePrint_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith(QStringLiteral("ChargeSlipNew.rpt"), Qt::CaseInsensitive));
    EXPECT_EQ(reports::CallLog::lastOpen()->values.value(3).toString(), f.mstrChargeSlipNo);
    EXPECT_EQ(reports::CallLog::lastOpen()->values.value(4).toString(), "240001");
    EXPECT_EQ(reports::CallLog::lastOpen()->values.value(6).toString(), "ORIGINAL COPY");
    ASSERT_NE(reports::CallLog::lastShow(), nullptr) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(reports::CallLog::lastShow()->caption, "Charge Slip Printing");
    EXPECT_FALSE(f.isVisible());
    // The print rows are this workstation's own.
    const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ? ORDER BY 1"),
                                        {db().sessionKey()});
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ?"), {f.mstrChargeSlipNo}), 2);
}

// A ward patient whose names fill what the master keeps: the save's audit
// remark and the slip's name the patient as the master does, whole.
TEST_P(RequestSaveTest, TheSaveAndTheSlipNameThePatientWhole) {
    using namespace masterNames;
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ?, FirstName = ?, MiddleName = ? WHERE HospNum = 'H100'"),
                 {kLast, kFirst, kMiddle});
    frmRequest f;
    open(f, {chargeRow("ZQ", "ABG", "1200.00")});
    EXPECT_EQ(f.txtLname->text(), kLast);
    EXPECT_EQ(f.txtFname->text(), kFirst);
    EXPECT_EQ(f.txtMname->text(), kMiddle);
    f.cmdSavePrint_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QString slip = f.mstrChargeSlipNo;
    const QString name = kLast + QLatin1Char(',') + kFirst + QStringLiteral(" ( ") + slip + QStringLiteral(" - ");
    const db::Recordset rs = db().query(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogs "
                                                       "WHERE Remarks LIKE '%Charges for Patient: %' ORDER BY LogID"));
    QStringList remarks;
    for (int r = 0; r < rs.recordCount(); ++r)
        remarks << rs.text(r, QStringLiteral("Remarks"));
    EXPECT_EQ(remarks, (QStringList{QStringLiteral("Save Charges for Patient: ") + name + QStringLiteral("ABG ) "),
                                    QStringLiteral("Save / Print Charges for Patient: ") + name + QStringLiteral(" ) ")}));
}

// The road of one request: charged, saved and printed, the slip read back
// from the PDF the viewer writes, and listed again for re-printing.
TEST_P(RequestSaveTest, ASavedRequestPrintsItsSlipAndIsListedAgain) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    viewerToPdf(ui, pdf);
    frmRequest f;
    ChargeRow med = chargeRow("PH", "PH0001", "77.00", "2");
    med.inventoryCode = QStringLiteral("PH");
    med.locationId = QStringLiteral("20");
    open(f, {chargeRow("ZQ", "ABG", "1200.00"), med, chargeRow("MD", "D001", "500.00")});
    f.txtLname->setText(QStringLiteral("DELA CRUZ"));
    modCDF::ComputePatientCDF(QStringLiteral("240001"), QStringLiteral("H100"));
    const Money billBefore = modCDF::LastCdf.HospBill;
    f.cmdSavePrint_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QString slip = f.mstrChargeSlipNo;
    ASSERT_TRUE(QFile::exists(pdf)) << "the slip was shown";
    const QString text = pdfText(pdf);
    for (const QString& expected : {slip, QStringLiteral("240001"), QStringLiteral("ABG"), QStringLiteral("PH0001"),
                                    QStringLiteral("D001"), QStringLiteral("1,200.00"), QStringLiteral("77.00"),
                                    QStringLiteral("500.00")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not on the slip:\n" << text.toStdString();

    // The re-print listing of the slip carries every row under its name.
    const db::Recordset rows = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvan_getchargeslipbyrefnum"), {slip});
    QStringList names;
    for (int i = 0; i < rows.recordCount(); ++i)
        names << rows.at(i, 1).toString();
    names.sort();
    EXPECT_EQ(names, (QStringList{"ARTERIAL BLOOD GAS", "DR. SANTOS, RAMON", "SALBRID"}));

    // The charge in the in-patient income report, the section's ledger of the
    // admission, and the fund view's hospital bill.
    EXPECT_EQ(incomeRowsOfSlip(db(), QStringLiteral("IncomeReport_Newer.rpt"), slip),
              (QStringList{"ARTERIAL BLOOD GAS|1200.00", "DR. SANTOS, RAMON|500.00", "SALBRID|77.00"}));
    db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_Ledger"),
                       {QStringLiteral("I"), QStringLiteral("240001"), QStringLiteral("ZQ"), QStringLiteral("0001")});
    const db::Recordset ledger = db().query(QStringLiteral("SELECT Description, Debit, Status FROM CLINICAL_AREA.tbOrvanLedger "
                                                           "WHERE SessionKey = ? AND RefNum = ?"),
                                            {db().sessionKey(), slip});
    ASSERT_EQ(ledger.recordCount(), 1);
    EXPECT_EQ(ledger.text(0, QStringLiteral("Description")) + u'|' +
                  Money::fromVariant(ledger.value(0, QStringLiteral("Debit"))).toPlain(2) + u'|' +
                  ledger.text(0, QStringLiteral("Status")),
              QStringLiteral("ARTERIAL BLOOD GAS|1200.00|CHARGED"));
    modCDF::ComputePatientCDF(QStringLiteral("240001"), QStringLiteral("H100"));
    EXPECT_EQ(modCDF::LastCdf.HospBill - billBefore, Money::fromInt(1200 + 77 + 500));

    // The re-printing form lists the slip for the admission, and its re-print
    // fills this workstation's print rows with the slip's three rows.
    frmRePrinting reprint;
    reprint.load();
    reprint.cboPatientType->setCurrentIndex(0);
    reprint.LoadChargeSlips(QStringLiteral("240001"));
    bool listed = false;
    for (int r = reprint.grdInput->FixedRows(); r < reprint.grdInput->Rows(); ++r)
        for (int c = 0; c < reprint.grdInput->Cols(); ++c)
            listed = listed || reprint.grdInput->TextMatrix(r, c).trimmed() == slip;
    EXPECT_TRUE(listed) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(patients::prepareReprint(db(), slip, QStringLiteral("0001"), QStringLiteral("ZQ")).value_or(QString()).trimmed(), slip);
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanChargeSlip"), QStringLiteral("SessionKey = ?"), {db().sessionKey()}), 3);
}

TEST_P(RequestSaveTest, AFaultAtAnyStatementLeavesNothingAndSaysSo) {
    ChargeRow med = chargeRow("PH", "PH0001", "38.50");
    med.inventoryCode = QStringLiteral("PH");
    med.locationId = QStringLiteral("20");
    const QList<int> before = written();
    bool saved = false;
    for (int n = 1; n < 200 && !saved; ++n) {
        SCOPED_TRACE(n);
        frmRequest f;
        open(f, {chargeRow("ZQ", "ABG", "1200.00"), chargeRow("MD", "D001", "500.00"), med});
        ui.clear();
        // Every table as it was, but the user's trail note of the click.
        const auto everyTable = [this] {
            QStringList rows = everyRow(db());
            rows.removeIf([](const QString& r) { return r.startsWith(QLatin1String("clinical_area.tbvek_userlogin|"), Qt::CaseInsensitive); });
            return rows;
        };
        const QStringList everyBefore = everyTable();
        db().failNthStatement(n);
        f.cmdSave_Click();
        db().failNthStatement(0);
        saved = f.mblnSaved;
        if (saved)
            break;
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The charges were not saved: "))) << ui.lastText().toStdString();
        EXPECT_EQ(written(), before);
        EXPECT_EQ(everyTable(), everyBefore);
        EXPECT_EQ(f.grid().RowCount(), 5) << "the form keeps its rows";
        EXPECT_TRUE(f.isFormLoaded());
    }
    EXPECT_TRUE(saved);
}

// A table the save's last rows go to is missing (another program's upgrade
// half done): the server refuses them with the commit, the user is told, the
// form keeps its rows, nothing is stored and no number is drawn; once the
// table is back the same Save stores the charge.
TEST_P(RequestSaveTest, ATableMissingAtTheCommitStoresNothingAndTheNextSaveWorks) {
    const QList<int> before = written();
    frmRequest f;
    open(f, {chargeRow("ZQ", "ABG", "1200.00")});
    // Another program's session takes the table away and puts it back.
    openAnother()->execute(QStringLiteral("ALTER TABLE BUILD_FILE.tbBuildLogUserUpdate RENAME TO tbBuildLogUserUpdateAway"));
    ui.clear();
    f.cmdSave_Click();
    EXPECT_FALSE(f.mblnSaved);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The charges were not saved: "))) << ui.lastText().toStdString();
    EXPECT_EQ(written(), before);
    EXPECT_EQ(f.grid().RowCount(), 3) << "the form keeps its rows";
    EXPECT_FALSE(db().inTransaction());
    openAnother()->execute(QStringLiteral("ALTER TABLE BUILD_FILE.tbBuildLogUserUpdateAway RENAME TO tbBuildLogUserUpdate"));
    ui.clear();
    f.cmdSave_Click();
    EXPECT_TRUE(f.mblnSaved) << ui.lastText().toStdString();
    EXPECT_EQ(written().value(0), before.value(0) + 1);
    EXPECT_EQ(count(QStringLiteral("BUILD_FILE.tbBuildLogUserUpdate")), 1);
}

// A load that fails at any of its reads opens no window: the user is told
// once and can try again, so no Save is reached on a half-read patient; a
// window that opens holds the patient's numbers, and the save itself refuses
// a blank one.  No request or bill line is ever written for no patient.
TEST_P(RequestSaveTest, ALoadFailedAtAnyStatementChargesNoBlankPatient) {
    const auto blankRows = [this] {
        return count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"),
                     QStringLiteral("COALESCE(HospNum, '') = '' OR COALESCE(IdNum, '') = ''")) +
               count(QStringLiteral("BILLING.tbBillPatientLedger"),
                     QStringLiteral("COALESCE(HospNum, '') = '' OR COALESCE(IdNum, '') = ''"));
    };
    int loadStatements = db().statementCount();
    {
        frmRequest whole;
        open(whole, {});
        loadStatements = db().statementCount() - loadStatements;
    }
    ASSERT_GT(loadStatements, 2);
    int notOpened = 0;
    for (int n = 1; n <= loadStatements; ++n) {
        SCOPED_TRACE(n);
        frmRequest f;
        f.PatIdNum = QStringLiteral("240001");
        f.PatientType = QStringLiteral("I");
        bool patient = false, saves = false;
        ui.onModal(QStringLiteral("frmRequest"), [&](QDialog*) {
            patient = !f.txtIdNum->text().trimmed().isEmpty() && !f.txtHospNum->text().trimmed().isEmpty();
            emit f.grid().saveEnabled();            // a code entered on the grid
            saves = f.cmdSave->isEnabled() && f.cmdSavePrint->isEnabled();
        });
        ui.clear();
        const QList<int> before = written();
        db().failNthStatement(n);
        const int shown = f.showModal();
        db().failNthStatement(0);
        if (shown != ui::Form::NotOpened) {
            // No read failed (the trail's note did): the patient whole.
            EXPECT_TRUE(patient) << "a window opened without its patient";
            EXPECT_TRUE(saves);
            continue;
        }
        ++notOpened;
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.isFormLoaded());
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastText(), "The data could not be read: Injected fault");
        EXPECT_EQ(written(), before);
    }
    EXPECT_GT(notOpened, 0);
    EXPECT_EQ(blankRows(), 0);
    // The save itself refuses numbers of blanks alike.
    requests::RequestSaveInput in;
    in.patientType = QStringLiteral("I");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    in.rows = {chargeRow("ZQ", "ABG", "1200.00")};
    for (const auto& [id, hosp] : {std::pair{"240001", " "}, std::pair{"  ", "H100"}, std::pair{"", ""}}) {
        in.idNum = QString::fromLatin1(id);
        in.hospNum = QString::fromLatin1(hosp);
        try {
            requests::RequestSave(db()).save(in);
            ADD_FAILURE() << "saved for " << id << "/" << hosp;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), "There is no patient to charge. Please select a patient.");
        }
    }
    EXPECT_EQ(blankRows(), 0);
}

TEST_P(RequestSaveTest, RowChecksBeforeAnyNumberIsDrawn) {
    struct Case { const char* name; std::vector<ChargeRow> rows; const char* message; };
    const Case cases[] = {
        {"nothing coded", {}, "There is nothing to save."},
        {"a gap between coded rows", {chargeRow("ZQ", "ABG", "1200"), chargeRow("ZQ", "  ", ""), chargeRow("ZQ", "NEB", "350")},
         "Code is Missing. Please check your entry."},
        {"an emptied amount", {chargeRow("ZQ", "ABG", "")}, "You cannot post zero amount. Please check your entry."},
        {"a doctor's fee without an amount", {chargeRow("ZQ", "ABG", "1200"), chargeRow("MD", "D001", "")},
         "You cannot post zero amount. Please check your entry."},
        {"an amount below zero", {chargeRow("EQ", "VENT", "-900.00")}, "You cannot post zero amount. Please check your entry."},
        {"a price below zero", {negativePrice()}, "You cannot post zero amount. Please check your entry."},
    };
    const QList<int> before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmRequest f;
        open(f, c.rows);
        ui.clear();
        f.SaveRequest();
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_FALSE(f.mblnSaved);
        EXPECT_EQ(written(), before);
    }
}

// The saves the database numbers, the in-patient cash-basis save and the
// print rows of Save and Print, failed at each statement in turn: every table
// of every database stays as it was, and once nothing fails each runs whole.
TEST_P(RequestSaveTest, EveryRequestSaveIsAllOrNothing) {
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, ORNumber, Status) "
                                "VALUES ('A1', 'H100', 'ABG', 'ZQ', 1, 1200, 'OR-7', 'P')"));
    ChargeRow med = chargeRow("PH", "PH0001", "77.00", "2");
    med.inventoryCode = QStringLiteral("PH");
    med.locationId = QStringLiteral("20");
    const auto input = [&](const char* patientType) {
        requests::RequestSaveInput in;
        const bool admitted = QByteArray(patientType) == "I";
        in.kind = admitted ? requests::inPatientSave() : requests::outPatientSave();
        in.patientType = QString::fromLatin1(patientType);
        in.idNum = admitted ? QStringLiteral("240001") : QStringLiteral("O77001");
        in.hospNum = admitted ? QStringLiteral("H100") : QStringLiteral("H200");
        in.room = admitted ? QStringLiteral("301") : QStringLiteral("OPD");
        in.employee = QStringLiteral("0001");
        in.sectionID = QStringLiteral("ZQ");
        in.rows = {chargeRow("ZQ", "ABG", "1200.00"), med, chargeRow("MD", "D001", "500.00")};
        return in;
    };
    requests::RequestSaveInput admission = input("I"), visit = input("O"), cash = input("I");
    admission.forBIR = visit.forBIR = true;
    cash.cashBasis = true;
    cash.cashOrNum = QStringLiteral("OR-7");
    cash.rows = {chargeRow("ZQ", "ABG", "1200.00")};
    // The row charges the receipt's paid item, as the cash-basis prefill gives it.
    cash.rows[0].receiptLine =
        db().scalar(QStringLiteral("SELECT AssessLine FROM BILLING.tbCashAssessment WHERE ORNumber = 'OR-7'")).toString();
    requests::ChargeGrid grid;
    grid.model().setRows({chargeRow("ZQ", "ABG", "1500.00", "2"), chargeRow("ZQ", "NEB", "350.00"), ChargeRow{}});
    struct Case {
        const char* name;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"an admission numbered by the database", [&] { requests::RequestSave(db()).save(admission); }},
        {"an out-patient visit numbered by the database", [&] { requests::RequestSave(db()).save(visit); }},
        {"an in-patient's cash-basis save", [&] { requests::RequestSave(db()).save(cash); }},
        {"the print rows of Save and Print",
         [&] {
             requests::writeSlipRows(db(), grid, QStringLiteral("0001"), QStringLiteral("C100ZQ"), QStringLiteral("O'BRIEN"),
                                     QStringLiteral("ANA"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(failEachStatement(db(), c.save), 1);
    }
}

// From its first draw to its commit a save holds the counter's turn that
// every other workstation's save waits for: each save reads the patient's
// room and hospital number, its exams' result forms and its bill lines'
// descriptions inside its transaction and before it draws, only writes
// after it, and still stores what it read on every row.
TEST_P(RequestSaveTest, ASaveReadsWhatItStoresBeforeItDrawsItsNumbersAndThenOnlyWrites) {
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, ORNumber, Status) "
                                "VALUES ('A1', 'H100', 'ABG', 'ZQ', 1, 1200, 'OR-7', 'P')"));
    const auto input = [&](const char* patientType) {
        requests::RequestSaveInput in;
        const bool admitted = QByteArray(patientType) == "I";
        in.kind = admitted ? requests::inPatientSave() : requests::outPatientSave();
        in.patientType = QString::fromLatin1(patientType);
        in.idNum = admitted ? QStringLiteral("240001") : QStringLiteral("O77001");
        in.hospNum = admitted ? QStringLiteral("H100") : QStringLiteral("H200");
        in.room = admitted ? QStringLiteral("301") : QStringLiteral("OPD");
        in.employee = QStringLiteral("0001");
        in.sectionID = QStringLiteral("ZQ");
        in.rows = {chargeRow("ZQ", "ABG", "1200.00"), chargeRow("EQ", "VENT", "900.00"), chargeRow("ZQ", "NEB", "350.00")};
        return in;
    };
    requests::RequestSaveInput admission = input("I"), visit = input("O"), bir = input("I"), cash = input("I");
    bir.forBIR = true;
    cash.cashBasis = true;
    cash.cashOrNum = QStringLiteral("OR-7");
    cash.rows = {chargeRow("ZQ", "ABG", "1200.00")};
    cash.rows[0].receiptLine =
        db().scalar(QStringLiteral("SELECT AssessLine FROM BILLING.tbCashAssessment WHERE ORNumber = 'OR-7'")).toString();
    struct Case {
        const char* name;
        const requests::RequestSaveInput& in;
        const char* room;   // what the request rows hold (the admission's room)
        const char* hosp;   // what the bill lines hold, null for none
    };
    const Case cases[] = {
        {"an admission", admission, "412", "H100"},
        {"an admission numbered by the database", bir, "412", "H100"},
        {"an out-patient visit", visit, "OPD", "H200"},
        {"an in-patient's cash-basis save", cash, "412", nullptr},
    };
    // The admission's room, not the one the form shows, goes on the request rows.
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = '412' WHERE IdNum = '240001'"));
    static const QRegularExpression patientRead(QStringLiteral("FROM PATIENT_DATA\\.tb(Out)?Patient\\b"));
    static const QRegularExpression formRead(QStringLiteral("\\bFormType\\b.*\\bFROM BUILD_FILE\\.tbCoVekExam\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList sent, outside, late;
        bool drawn = false;
        db().setStatementHook([&](const QString& sql) {
            const bool turn = sql.contains(QLatin1String("pg_advisory_xact_lock"));
            if (sql.contains(QLatin1String("CounterValue")) || turn)
                drawn = true;
            if (drawn && !turn && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                late << sql;
            if (!patientRead.match(sql).hasMatch() && !formRead.match(sql).hasMatch())
                return;
            sent << sql;
            if (!db().inTransaction())
                outside << sql;
        });
        const auto unhooked = qScopeGuard([&] { db().setStatementHook({}); });
        const requests::RequestSaveResult saved = requests::RequestSave(db()).save(c.in);
        db().setStatementHook({});
        EXPECT_TRUE(drawn) << "the save drew no number";
        EXPECT_FALSE(sent.isEmpty());
        EXPECT_EQ(outside, QStringList()) << "read outside the save's transaction";
        EXPECT_EQ(late, QStringList()) << "read while holding the counter's turn";
        const QString ref = c.in.cashBasis ? c.in.cashOrNum : saved.chargeSlip;
        const db::Recordset rows = db().query(
            QStringLiteral("SELECT ItemID, RoomID, Formtype FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? ORDER BY RequestNum"), {ref});
        ASSERT_EQ(rows.recordCount(), int(c.in.rows.size()));
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QString item = rows.text(r, QStringLiteral("ItemID"));
            SCOPED_TRACE(item.toStdString());
            EXPECT_EQ(rows.text(r, QStringLiteral("RoomID")), QLatin1String(c.room));
            const QVariant own = db().scalar(QStringLiteral("SELECT FormType FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"), {item});
            if (item != QLatin1String("VENT")) {
                EXPECT_EQ(rows.text(r, QStringLiteral("Formtype")).trimmed(), own.toString().trimmed());
            }
        }
        if (c.hosp) {
            EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("RefNum = ? AND HospNum = ?"),
                            {ref, QString::fromLatin1(c.hosp)}),
                      int(c.in.rows.size()));
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT Description FROM BILLING.tbBillPatientLedger WHERE RefNum = ? AND ItemID = 'ABG'"),
                                  {ref}).toString(),
                      db().scalar(QStringLiteral("SELECT VekExam FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = 'ABG'")).toString());
        }
    }
}

TEST_P(RequestSaveTest, ACashBasisReceiptIsUsedOnce) {
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, ORNumber, Status) "
                                "VALUES ('A1', 'H100', 'ABG', 'ZQ', 1, 1200, 'OR-7', 'P')"));
    const QList<int> before = written();
    frmRequest f;
    f.PatIdNum = QStringLiteral("240001");
    f.CashBasis = true;
    f.CashOrNum = QStringLiteral("OR-7");
    f.PatientType = QStringLiteral("I");
    f.load();
    f.txtDoctorID->setText(QStringLiteral("D001"));
    f.cmdSave_Click();
    EXPECT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.mstrChargeSlipNo, "OR-7");
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = 'OR-7' AND ItemID = 'ABG'")), 1);
    EXPECT_EQ(written()[1], before[1]) << "no bill line";
    EXPECT_EQ(written()[4], before[4]) << "no slip number drawn";

    frmRequest g;
    g.PatIdNum = QStringLiteral("240001");
    g.CashBasis = true;
    g.CashOrNum = QStringLiteral("OR-7");
    g.PatientType = QStringLiteral("I");
    g.load();
    EXPECT_TRUE(g.grid().row(1).code.isEmpty()) << "the next prefill refuses the used receipt";
}

// "md" typed as a code gives a doctor's fee row: refused at the save until
// its fee is typed as the price; a fee typed below zero is refused too.
TEST_P(RequestSaveTest, AFeeRowFromMdIsSavedOnlyWithItsFee) {
    frmRequest f;
    ChargeRow typed;
    typed.dept = QStringLiteral("ZQ");
    open(f, {typed});
    requests::ChargeGrid& g = f.grid();
    g.setCurrentCell(1, requests::col::Code);
    g.lookupsSet()->LookupItemCode(g, QStringLiteral("md"));
    ASSERT_EQ(g.row(1).code, "D001");
    EXPECT_FALSE(g.isColumnLocked(requests::col::Price));
    const QList<int> before = written();
    const auto typeFee = [&](const char* fee) {
        g.SetCellText(1, requests::col::Price, QString::fromLatin1(fee));
        g.setCurrentCell(1, requests::col::Quantity);
        int key = Qt::Key_Return;
        g.grdInput_KeyEvent(key);
        ui.clear();
        f.cmdSave_Click();
    };
    ui.clear();
    f.cmdSave_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("You cannot post zero amount. Please check your entry.")});
    EXPECT_EQ(written(), before);
    typeFee("-500");
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("You cannot post zero amount. Please check your entry.")});
    EXPECT_EQ(ui.messages().back().caption, "Message");
    EXPECT_EQ(written(), before);
    typeFee("500");
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("RefNum = ? AND ItemID = 'D001' AND Debit = 500"),
                    {f.mstrChargeSlipNo}),
              1);
}

// A receipt of two paid exams; each charge of it claims its own items.
class CashReceiptTest : public RequestSaveTest {
protected:
    void SetUp() override {
        RequestSaveTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, "
                                    "ORNumber, Status) VALUES ('A1', 'H100', 'ABG', 'ZQ', 1, 1200, 'OR-8', 'P'), "
                                    "('A1', 'H100', 'NEB', 'ZQ', 1, 350, 'OR-8', 'P')"));
    }
    void openCash(frmRequest& f) {
        f.PatIdNum = QStringLiteral("240001");
        f.CashBasis = true;
        f.CashOrNum = QStringLiteral("OR-8");
        f.PatientType = QStringLiteral("I");
        f.load();
        f.txtDoctorID->setText(QStringLiteral("D001"));
    }
    // The receipt's items still open, in receipt order.
    QStringList openItems() {
        const db::Recordset rs = db().query(QStringLiteral("SELECT ItemID FROM BILLING.tbCashAssessment WHERE ORNumber = 'OR-8' "
                                                           "AND OrvanUsed IS NULL ORDER BY AssessLine"));
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, QStringLiteral("ItemID"));
        return out;
    }
    int charged() { return count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = 'OR-8'")); }
};

TEST_P(CashReceiptTest, TheFormChargesTheReceiptsOpenItemsAndNothingElse) {
    const QString taken = QStringLiteral("This paid item was already linked. Nothing was saved.");
    {
        SCOPED_TRACE("two forms opened on one receipt");
        frmRequest first, second;
        openCash(first);
        openCash(second);
        EXPECT_EQ(first.grid().RowCount(), 3) << "the two items and no entry row";
        first.cmdSave_Click();
        ASSERT_TRUE(first.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(charged(), 2);
        EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("ReferenceNum = 'OR-8'")), 2)
            << "the log-book rows carry the receipt";
        const QList<int> before = written();
        ui.clear();
        second.cmdSave_Click();
        EXPECT_FALSE(second.mblnSaved);
        EXPECT_EQ(ui.texts(), QStringList{taken});
        EXPECT_EQ(written(), before);
        EXPECT_TRUE(second.isFormLoaded());

        frmRequest again;
        openCash(again);
        EXPECT_EQ(again.grid().RowCount(), 1) << "a used receipt opens without rows, and without an entry row";
    }
    db().execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET OrvanUsed = NULL WHERE ORNumber = 'OR-8'"));
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = 'OR-8'"));
    {
        SCOPED_TRACE("the cash link takes an item after the form opened");
        frmRequest f;
        openCash(f);
        requests::claimReceiptItem(db(), {QStringLiteral("OR-8"), QStringLiteral("NEB"), QStringLiteral("ZQ"), QString()},
                                   QStringLiteral("LINKED"));
        ui.clear();
        f.cmdSave_Click();
        EXPECT_FALSE(f.mblnSaved);
        EXPECT_EQ(ui.texts(), QStringList{taken});
        EXPECT_EQ(charged(), 0);
        EXPECT_EQ(openItems(), QStringList{QStringLiteral("ABG")}) << "the form's claim of the first item rolled back";
    }
    db().execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET OrvanUsed = NULL WHERE ORNumber = 'OR-8'"));
    {
        SCOPED_TRACE("F3 on a paid row");
        frmRequest f;
        openCash(f);
        f.grid().deleteRow(2);
        ui.clear();
        f.cmdSave_Click();
        ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(charged(), 1);
        EXPECT_EQ(openItems(), QStringList{QStringLiteral("NEB")}) << "the removed item stays open for the cash link";
    }
    db().execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET OrvanUsed = NULL WHERE ORNumber = 'OR-8'"));
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = 'OR-8'"));
    {
        SCOPED_TRACE("a row typed below the receipt's items");
        frmRequest f;
        openCash(f);
        std::vector<ChargeRow> rows = f.grid().model().rows();
        rows.push_back(chargeRow("ZQ", "CPT", "500.00"));
        f.grid().model().setRows(rows);
        const QList<int> before = written();
        ui.clear();
        f.cmdSave_Click();
        EXPECT_FALSE(f.mblnSaved);
        EXPECT_EQ(ui.texts(), QStringList{taken});
        EXPECT_EQ(written(), before);
        EXPECT_EQ(openItems(), (QStringList{QStringLiteral("ABG"), QStringLiteral("NEB")}));
    }
}

// Two workstations charge one receipt at the same moment, each on its own
// connection: exactly one save goes through, the other writes nothing.
TEST_P(CashReceiptTest, TwoWorkstationsOnOneReceiptChargeItOnce) {
    requests::RequestSaveInput in;
    in.patientType = QStringLiteral("I");
    in.idNum = QStringLiteral("240001");
    in.hospNum = QStringLiteral("H100");
    in.room = QStringLiteral("301");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    in.cashBasis = true;
    in.cashOrNum = QStringLiteral("OR-8");
    const db::Recordset items = db().query(QStringLiteral("SELECT AssessLine, ItemID, Amount FROM BILLING.tbCashAssessment "
                                                          "WHERE ORNumber = 'OR-8' ORDER BY AssessLine"));
    for (int i = 0; i < items.recordCount(); ++i) {
        ChargeRow r = chargeRow("ZQ", "", "1.00");
        r.code = items.text(i, QStringLiteral("ItemID"));
        r.amount = Money::fromVariant(items.value(i, QStringLiteral("Amount")));
        r.receiptLine = items.text(i, QStringLiteral("AssessLine"));
        in.rows.push_back(r);
    }
    ASSERT_EQ(in.rows.size(), 2u);
    QString outcome[2];
    twoAtOnce(db(), [this] { return openAnother(); }, [&](db::Connection& c, int station) {
        try {
            requests::RequestSave(c).save(in);
            outcome[station] = QStringLiteral("saved");
        } catch (const std::exception& e) {
            outcome[station] = QString::fromUtf8(e.what());
        }
    });
    QStringList outcomes{outcome[0], outcome[1]};
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{QStringLiteral("This paid item was already linked. Nothing was saved."), QStringLiteral("saved")}));
    EXPECT_EQ(charged(), 2);
    EXPECT_EQ(openItems(), QStringList());
}

ORVAN_BOTH_BACKENDS(CashReceiptTest);

// Stat, the holiday box and the mark-up leave the receipt's paid rows as
// they were paid, and the save takes them.
TEST_P(CashReceiptTest, SurchargesLeaveThePaidRows) {
    modGlobals.gblnIsMarkup = true;
    frmRequest f;
    openCash(f);
    f.chkStat->setChecked(true);
    f.chkHoliday->setChecked(true);
    f.Timer1_Timer();
    EXPECT_EQ(f.grid().row(1).amount, Money::fromInt(1200));
    EXPECT_EQ(f.grid().row(2).amount, Money::fromInt(350));
    EXPECT_EQ(f.txtGross->text(), "1550.00");
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(Amount) FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = 'OR-8'")).toDouble(), 1550.0);
}

// A paid row's Quantity takes no editor and Enter on it changes nothing,
// however the user comes to it: the save takes what was paid.
TEST_P(CashReceiptTest, APaidRowKeepsWhatWasPaid) {
    namespace col = requests::col;
    frmRequest f;
    openCash(f);
    f.show();
    requests::ChargeGridWidget* grid = f.grdInput;
    // A key goes where the user's would: into the open editor, else the grid.
    const auto key = [grid](int k, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(grid->activeEditor() ? grid->activeEditor() : grid, &e);
    };
    grid->setCurrentCell(1, col::Quantity);
    key(Qt::Key_Return, QStringLiteral("\r"));
    grid->setCurrentCell(1, col::Quantity);
    key(Qt::Key_3, QStringLiteral("3"));
    EXPECT_FALSE(grid->isEditing()) << "the paid row's Quantity is locked";
    key(Qt::Key_Tab);
    grid->setCurrentCell(2, col::Quantity);
    key(Qt::Key_F2);
    EXPECT_FALSE(grid->isEditing());
    key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f.grid().row(1).quantity, "1");
    EXPECT_EQ(f.grid().row(1).amount, Money::fromInt(1200));
    EXPECT_EQ(f.grid().row(2).amount, Money::fromInt(350));
    EXPECT_EQ(f.txtGross->text(), "1,550.00");
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(Amount) FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = 'OR-8'")).toDouble(), 1550.0);
}



// A prefilled nurse row the user re-coded still charges its own ward
// request: both of its station rows are marked.
TEST_P(RequestSaveTest, ARecodedNurseRowChargesItsOwnRequest) {
    frmRequest f;
    openOnTwoWardRequests(f);
    ASSERT_EQ(f.grid().RowCount(), 4);
    f.grid().updateRow(1, [](ChargeRow& r) { r.code = QStringLiteral("NEB"); });
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QString slip = f.mstrChargeSlipNo;
    for (const char* table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("RequestNum IN ('NR1', 'NR2') AND RecordStatus = 'X' AND ReferenceNum = ?"),
                        {slip}),
                  2);
    }
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("NurseRequestNum = 'NR1' AND ItemID = 'NEB'")), 1);
}

// A ward's request may hold rows of other departments: both forms' saves
// mark each prefilled row's own communication-file row, the pharmacy's too.
TEST_P(RequestSaveTest, EachFormMarksEveryPrefilledRowsOwnRequest) {
    struct Case {
        const char* patientType;
        requests::RequestSaveKind kind;
    };
    const Case cases[] = {{"I", requests::inPatientSave()}, {"O", requests::outPatientSave()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patientType);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, RequestNum, RefNum, Quantity) "
                                    "VALUES ('240001', 'H100', ?, 'ZQ', 'ABG', 'NR1', 'REF-1', 1), ('240001', 'H100', ?, 'PH', 'PH0001', 'NR2', 'REF-1', 1)"),
                     {QString::fromLatin1(c.patientType), QString::fromLatin1(c.patientType)});
        requests::RequestSaveInput in;
        in.kind = c.kind;
        in.patientType = QString::fromLatin1(c.patientType);
        in.idNum = QStringLiteral("240001");
        in.hospNum = QStringLiteral("H100");
        in.room = QStringLiteral("301");
        in.employee = QStringLiteral("0001");
        in.sectionID = QStringLiteral("ZQ");
        in.nurseRequest = true;
        ChargeRow exam = chargeRow("ZQ", "ABG", "1200.00"), med = chargeRow("PH", "PH0001", "77.00");
        exam.nurse = {QStringLiteral("240001"), QStringLiteral("NR1"), QStringLiteral("ZQ"), QStringLiteral("ABG")};
        med.nurse = {QStringLiteral("240001"), QStringLiteral("NR2"), QStringLiteral("PH"), QStringLiteral("PH0001")};
        in.rows = {exam, med};
        const QString slip = requests::RequestSave(db()).save(in).chargeSlip;
        EXPECT_EQ(count(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RecordStatus = 'X' AND ReferenceNum = ?"), {slip}), 2);
    }
}

// A prefilled ward row the user re-codes to another department still claims
// the ward's request it came from, in both station files: the inbox offers
// it no more, and a form filled before the save cannot charge it again.
TEST_P(RequestSaveTest, AWardRowRecodedToAnotherDepartmentIsChargedOnce) {
    twoWardRequests();
    frmRequest first, stale;
    openOnWardRequests(first);
    openOnWardRequests(stale);
    for (frmRequest* f : {&first, &stale})
        f->grid().updateRow(1, [](ChargeRow& r) {
            r.dept = QStringLiteral("PH");
            r.code = QStringLiteral("PH0001");
            r.description = QStringLiteral("PARACETAMOL 500MG TAB");
            r.price = r.basePrice = Money::fromInt(77);
            r.amount = Money::fromInt(77);
        });
    first.cmdSave_Click();
    ASSERT_TRUE(first.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QString slip = first.mstrChargeSlipNo;
    for (const char* table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("RequestNum = 'NR1' AND RecordStatus = 'X' AND ReferenceNum = ?"), {slip}), 1);
    }
    frmRequest again;
    openOnWardRequests(again);
    EXPECT_TRUE(again.grid().row(1).code.isEmpty()) << "the inbox's request offered again: " << again.grid().row(1).code.toStdString();

    ui.clear();
    stale.cmdSave_Click();
    EXPECT_FALSE(stale.mblnSaved);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The charges were not saved: ") + requests::RequestSave::alreadyProcessed());
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("NurseRequestNum = 'NR1'")), 1);
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("RequestNum = 'NR1' AND ReferenceNum = ?"), {slip}), 1)
        << "the log book keeps the slip that charged it";
}

// Two workstations charge one ward request at once, its row re-coded to the
// pharmacy on both: one save goes through, the other is told and writes nothing.
TEST_P(RequestSaveTest, TwoWorkstationsChargeOneRecodedWardRequestOnce) {
    twoWardRequests();
    requests::RequestSaveInput in;
    in.kind = requests::inPatientSave();
    in.patientType = QStringLiteral("I");
    in.idNum = QStringLiteral("240001");
    in.hospNum = QStringLiteral("H100");
    in.room = QStringLiteral("301");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    in.nurseRequest = true;
    ChargeRow med = chargeRow("PH", "PH0001", "77.00");
    med.nurse = {QStringLiteral("240001"), QStringLiteral("NR1"), QStringLiteral("ZQ"), QStringLiteral("ABG")};
    in.rows = {med};
    const QList<int> before = written();
    QString got[2];
    twoAtOnce(db(), [this] { return openAnother(); }, [&](db::Connection& conn, int station) {
        try {
            got[station] = QStringLiteral("saved ") + requests::RequestSave(conn).save(in).chargeSlip;
        } catch (const std::exception& e) {
            got[station] = QString::fromUtf8(e.what());
        }
    });
    const QStringList results{got[0], got[1]};
    ASSERT_EQ(results.filter(QStringLiteral("saved ")).size(), 1) << results.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(results.filter(requests::RequestSave::alreadyProcessed()).size(), 1) << results.join(QLatin1Char('|')).toStdString();
    const QString slip = results.filter(QStringLiteral("saved ")).first().mid(6);
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RequestNum = 'NR1' AND RecordStatus = 'X' AND ReferenceNum = ?"), {slip}), 1);
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("RequestNum = 'NR1' AND RecordStatus = 'X' AND ReferenceNum = ?"), {slip}), 1);
    const QList<int> after = written();
    EXPECT_EQ(after[0], before[0] + 1) << "one request row";
    EXPECT_EQ(after[1], before[1] + 1) << "one bill line";
}

// With the mark-up switch on, a STAT request among ROUTINE ones ticks Stat,
// and each row keeps its own type: only the STAT row is saved as one.
TEST_P(RequestSaveTest, AStatNurseRowAmongRoutineOnesKeepsEachRowsType) {
    modGlobals.gblnIsMarkup = true;
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, RequestNum, RefNum, Quantity, RequestType) "
                                "VALUES ('240001', 'H100', 'I', 'ZQ', 'ABG', 'NR1', 'REF-2', 1, 'ROUTINE'), ('240001', 'H100', 'I', 'ZQ', 'NEB', 'NR2', 'REF-2', 1, 'STAT'), "
                                "('240001', 'H100', 'I', 'EQ', 'VENT', 'NR3', 'REF-2', 1, 'ROUTINE')"));
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, RevenueID, ItemID, Amount, Quantity, DoctorID, RequestNum) "
                                "VALUES ('240001', 'H100', 'ZQ', 'ABG', 1000, 1, 'D001', 'NR1'), ('240001', 'H100', 'ZQ', 'NEB', 300, 1, 'D001', 'NR2'), "
                                "('240001', 'H100', 'EQ', 'VENT', 200, 1, 'D001', 'NR3')"));
    frmRequest f;
    f.PatIdNum = QStringLiteral("240001");
    f.PatientType = QStringLiteral("I");
    f.NurseCommnunication = true;
    f.RefNurseReq = QStringLiteral("REF-2");
    f.load();
    ASSERT_EQ(f.grid().RowCount(), 5);
    EXPECT_TRUE(f.chkStat->isChecked());
    EXPECT_EQ((QStringList{f.grid().row(1).type, f.grid().row(2).type, f.grid().row(3).type}),
              (QStringList{"ROUTINE", "STAT", "ROUTINE"}));
    EXPECT_EQ(f.grid().row(1).amount, Money::fromInt(1300)) << "the ticked box's percent, as its tick gives it";
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    const db::Recordset rs = db().query(QStringLiteral("SELECT ItemID, Stat FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? ORDER BY ItemID"),
                                        {f.mstrChargeSlipNo});
    QStringList stats;
    for (int i = 0; i < rs.recordCount(); ++i)
        stats << rs.text(i, QStringLiteral("ItemID")) + u'|' + rs.text(i, QStringLiteral("Stat"));
    EXPECT_EQ(stats, (QStringList{"ABG|N", "NEB|Y", "VENT|N"}));
}

// A row whose department was left empty is billed as another department's
// ("P"), though the save counts it as the section's row.
TEST_P(RequestSaveTest, AnEmptyDepartmentIsBilledAsAnotherDepartments) {
    requests::RequestSaveInput in;
    in.kind = requests::outPatientSave();
    in.patientType = QStringLiteral("O");
    in.idNum = QStringLiteral("O77001");
    in.hospNum = QStringLiteral("H100");
    in.room = QStringLiteral("OPD");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    in.rows = {chargeRow("", "ABG", "1200.00")};
    const QString slip = requests::RequestSave(db()).save(in).chargeSlip;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ItemClass FROM BILLING.tbBillPatientLedger WHERE RefNum = ?"), {slip}).toString(),
              QStringLiteral("P"));
}

TEST_P(RequestSaveTest, ANurseRequestChargedElsewhereFailsTheWholeSave) {
    frmRequest f;
    openOnTwoWardRequests(f);
    ASSERT_EQ(f.grid().RowCount(), 4);
    // Another workstation charges the second request meanwhile.
    db().execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE RequestNum = 'NR2'"));
    const QList<int> before = written();
    f.cmdSave_Click();
    EXPECT_FALSE(f.mblnSaved);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The charges were not saved: ") + requests::RequestSave::alreadyProcessed());
    EXPECT_EQ(written(), before);
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RequestNum = 'NR1' AND RecordStatus IS NULL")), 1);

    db().execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = NULL WHERE RequestNum = 'NR2'"));
    ui.clear();
    f.cmdSave_Click();
    EXPECT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RecordStatus = 'X'")), 2);
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("NurseRequestNum IN ('NR1', 'NR2')")), 2);
}

// Each form's row of the save's table: what one department's row writes
// for an in-patient and for an out-patient.
TEST_P(RequestSaveTest, EachFormsRowDecidesWhatADepartmentWrites) {
    struct Row { const char* dept; const char* code; const char* flag; const char* cls; const char* markup; };
    struct Kind {
        const char* name;
        requests::RequestSaveKind kind;
        const char* patientType;
        const char* idNum;
        std::vector<Row> rows;
        const char* requestDoctor;
        bool formTypeCarries;
        const char* update;   // the user-update log's text before its key
    };
    const Kind kinds[] = {
        {"in-patient", requests::inPatientSave(), "I", "240001",
         {{"ZQ", "ABG", "0", "D", "30"}, {"RU", "RU1", "1", "P", "0"}, {"OX", "OX1", "", "D", "0"},
          {"PH", "PH0001", "1", "P", "0"}, {"MD", "D001", "1", "P", "0"}},
         "DR. JOSE SANTOS", false, "IPD SAVE REQUEST "},
        {"out-patient", requests::outPatientSave(), "O", "O77001",
         {{"ZQ", "ABG", "0", "D", "1560"}, {"RU", "RU1", "", "D", "0"}, {"RN", "RN1", "", "D", "0"}, {"OX", "OX1", "1", "P", "0"},
          {"PH", "PH0001", "1", "P", "0"}, {"MD", "D001", "1", "P", "0"}},
         "DR. JOSE SANTOS", true, "SAVE OPD CHARGES "},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        requests::RequestSaveInput in;
        in.kind = k.kind;
        in.patientType = QString::fromLatin1(k.patientType);
        in.idNum = QString::fromLatin1(k.idNum);
        in.hospNum = QStringLiteral("H100");
        in.room = QStringLiteral("OPD");
        in.doctorCode = QStringLiteral("D001");
        in.doctorId = QStringLiteral("D001");
        in.doctorName = QStringLiteral("DR. JOSE SANTOS");
        in.employee = QStringLiteral("0001");
        in.sectionID = QStringLiteral("ZQ");
        for (const Row& r : k.rows) {
            ChargeRow c = chargeRow(r.dept, r.code, "100.00");
            if (QByteArray(r.dept) == "ZQ") {
                c.markupPercent = Money::fromInt(30);
                c.surchargedPrice = Money::fromInt(1560);
            }
            if (QByteArray(r.dept) == "PH") {
                c.inventoryCode = QStringLiteral("PH");
                c.locationId = QStringLiteral("20");
            }
            in.rows.push_back(c);
        }
        const int logBook = count(QStringLiteral("STATION.tbNurseLogBook"));
        const QString slip = requests::RequestSave(db()).save(in).chargeSlip;
        const QString examForm = db().scalar(QStringLiteral("SELECT COALESCE(Formtype, '') FROM CLINICAL_AREA.tbOrvanMaster "
                                                            "WHERE RefNum = ? AND ItemID = 'ABG'"), {slip}).toString();
        for (const Row& r : k.rows) {
            SCOPED_TRACE(r.dept);
            const db::Recordset req = db().query(
                QStringLiteral("SELECT COALESCE(ItemFlag, '') AS F, PatientType, RequestDoctor, COALESCE(Formtype, '') AS T "
                               "FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? AND ItemID = ?"), {slip, QString::fromLatin1(r.code)});
            ASSERT_EQ(req.recordCount(), 1);
            EXPECT_EQ(req.text(0, QStringLiteral("F")), r.flag);
            EXPECT_EQ(req.text(0, QStringLiteral("PatientType")), k.patientType);
            EXPECT_EQ(req.text(0, QStringLiteral("RequestDoctor")), k.requestDoctor);
            EXPECT_EQ(req.text(0, QStringLiteral("T")), QByteArray(r.dept) == "ZQ" || k.formTypeCarries ? examForm : QString());
            const db::Recordset bill = db().query(
                QStringLiteral("SELECT ItemClass, Markup, RevenueID, PatientType FROM BILLING.tbBillPatientLedger WHERE RefNum = ? AND ItemID = ?"),
                {slip, QString::fromLatin1(r.code)});
            ASSERT_EQ(bill.recordCount(), 1);
            EXPECT_EQ(bill.text(0, QStringLiteral("ItemClass")), r.cls);
            EXPECT_EQ(Money::fromVariant(bill.value(0, QStringLiteral("Markup"))), *Money::parse(QString::fromLatin1(r.markup)));
            EXPECT_EQ(bill.text(0, QStringLiteral("RevenueID")), r.dept);
            EXPECT_EQ(bill.text(0, QStringLiteral("PatientType")), k.patientType);
        }
        EXPECT_FALSE(examForm.isEmpty());
        EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook")), logBook + 1) << "the exam's log-book row only";
        EXPECT_EQ(count(QStringLiteral("INVENTORY.tbInvStockCard"), QStringLiteral("RefNum = ?"), {slip}), 1);
        const QString key = QByteArray(k.patientType) == "I" ? QString::fromLatin1(k.idNum) : slip;
        EXPECT_EQ(count(QStringLiteral("BUILD_FILE.tbBuildLogUserUpdate"), QStringLiteral("Activity = ?"),
                        {QString::fromLatin1(k.update) + key}), 1);
    }
}

// The form's connection lost once the save's COMMIT has gone, its answer
// never read: the server, asked on a new connection, says it committed, so
// Save says the slip was saved as any save does and the charges are stored
// once.  Lost so while no new session is let in: the one box says the save
// may have been stored and names its slip, which the ended session stored.
TEST_P(RequestSaveTest, ASaveWhoseCommitAnswerIsLostIsToldWhatTheServerDid) {
    if (!isPostgres())
        GTEST_SKIP() << "a server's session";
    if (!db().settlesLostCommits())
        GTEST_SKIP() << "the server keeps no transaction's outcome (before PostgreSQL 13)";
    db::ConnectionOptions server = options();
    server.database = QStringLiteral("postgres");
    const std::unique_ptr<db::Connection> admin = db::Connection::open(server);
    const QString database = db().scalar(QStringLiteral("SELECT current_database()")).toString();
    const auto connections = [&](bool allowed) {
        admin->execute(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS %2")
                           .arg(database, allowed ? QStringLiteral("true") : QStringLiteral("false")));
    };
    auto allowAgain = qScopeGuard([&] { connections(true); });
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "the server reachable" : "no new session let in");
        frmRequest f;
        open(f, {chargeRow("EQ", "VENT", "900.00")});
        const QList<int> before = written();
        const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        // The save's own commit: the one after its rows (the form's notes
        // of the action trail commit on the same connection).
        bool charged = false, fired = false;
        db().setStatementHook([&](const QString& sql) { charged = charged || sql.contains(QLatin1String("tbOrvanMaster (")); });
        db().setCommitHook([&] {
            if (!charged || std::exchange(fired, true))
                return;
            if (!reachable) {
                connections(false);
                db().setSettleTimeout(300);
            }
            stopReading(db());
        });
        f.cmdSave_Click();
        db().setCommitHook({});
        db().setStatementHook({});
        db().setSettleTimeout(db::Connection::kSettleMs);
        ASSERT_TRUE(fired);
        if (reachable) {
            ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + f.mstrChargeSlipNo});
            EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("RefNum = ?"), {f.mstrChargeSlipNo}), 1);
        } else {
            EXPECT_FALSE(f.mblnSaved);
            ASSERT_EQ(ui.texts().size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
            static const QRegularExpression named(QStringLiteral("look up charge slip (C\\d+ZQ) before"));
            const QString slip = named.match(ui.texts().at(0)).captured(1);
            EXPECT_EQ(ui.texts().at(0), db::Connection::mayHaveBeenStoredText(QStringLiteral("charge slip ") + slip));
            connections(true);
            waitUntilSessionGone(*admin, pid);
            EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("RefNum = ?"), {slip}), 1);
        }
        EXPECT_EQ(written()[0], before[0] + 1);
        ui.clear();
    }
}

// The form's connection ended by another session (an administrator's
// pg_terminate_backend, SQLSTATE 57P01) while the driver still counts it
// open: Save says the connection was lost, in one box (its action-trail
// note makes none), writes nothing, and the next Save goes through.
TEST_P(RequestSaveTest, ASaveOnAnEndedConnectionSaysSoOnceAndTheNextOneSaves) {
    if (!isPostgres())
        GTEST_SKIP() << "a server's session";
    frmRequest f;
    open(f, {chargeRow("EQ", "VENT", "900.00")});
    const QList<int> before = written();
    const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    ASSERT_TRUE(openAnother()->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 10000)"), {pid}).toBool());
    ASSERT_TRUE(db().raw().isOpen()) << "the driver has not noticed";
    f.cmdSave_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("The charges were not saved: ") + db::Connection::lostConnectionText()});
    EXPECT_FALSE(f.mblnSaved);
    EXPECT_EQ(written(), before);
    ui.clear();
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + f.mstrChargeSlipNo});
}

// A save that meets another workstation's lock on the charge-slip counter
// row and on the log-in row, a full disk or a database that takes no
// changes: one box with the sentence, one wait of the busy timeout at most,
// nothing written.  The in-patient form writes its trail note after the
// save, which neither says it again nor waits again; the out-patient form
// writes it before, which waits a short while at most, the save keeping the
// whole timeout, and takes back the timeout afterwards.  The disk is filled,
// and the server stood in for, by triggers raising the failure on the
// counter and on the log-in row the note writes.
TEST_P(RequestSaveTest, ABusyFullOrReadOnlyDatabaseGivesOneBoxAndOneWaitForOneSave) {
    // Four times a note's wait: a second wait of the timeout passes the bound
    // by seconds, and a loaded machine has seconds to spare below it.
    constexpr int kWaitMs = 4 * db::Connection::kNoteBusyTimeoutMs;
    const QString full = isPostgres() ? QStringLiteral("could not extend file: No space left on device")
                                      : QStringLiteral("database or disk is full");
    if (isPostgres())
        db().execute(QStringLiteral("CREATE FUNCTION CLINICAL_AREA.fnFullDisk() RETURNS trigger LANGUAGE plpgsql AS "
                                    "'BEGIN RAISE EXCEPTION ''%1'' USING ERRCODE = ''53100''; END'").arg(full));
    const auto fullTrigger = [&](const QString& name, const QString& table) {
        return isPostgres() ? QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON CLINICAL_AREA.%2 FOR EACH ROW "
                                             "EXECUTE FUNCTION CLINICAL_AREA.fnFullDisk()").arg(name, table)
                            : QStringLiteral("CREATE TRIGGER CLINICAL_AREA.%1 BEFORE UPDATE ON %2 BEGIN "
                                             "SELECT RAISE(ABORT, '%3'); END").arg(name, table, full);
    };
    const auto dropTrigger = [&](const QString& name, const QString& table) {
        return isPostgres() ? QStringLiteral("DROP TRIGGER %1 ON CLINICAL_AREA.%2").arg(name, table)
                            : QStringLiteral("DROP TRIGGER CLINICAL_AREA.%1").arg(name);
    };
    // The user's open log-in row, which the trail notes write.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, LogOutDate, "
                                "Remarks) VALUES (?, ?, ?, ?, ?)"),
                 {1, QStringLiteral("0001"), QDateTime::currentDateTime(), db::nullDateTime(), QStringLiteral("LogIn:")});
    std::unique_ptr<db::Connection> other;
    struct Case {
        const char* name;
        std::function<void()> block, unblock;
        QString sentence;
    };
    std::vector<Case> cases = {
        {"busy",
         [&] {
             // A workstation that hung in the middle of its save.
             other = openAnother();
             other->begin();
             other->execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = CounterValue "
                                           "WHERE CounterName = 'CHARGESLIP'"));
             other->execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = Remarks WHERE LogSequence = 1"));
         },
         [&] {
             other->rollback();
             other.reset();
         },
         db::Connection::lockedText()},
        {"disk full",
         [&] {
             db().execute(fullTrigger(QStringLiteral("trFullCounter"), QStringLiteral("tbOrvanCounter")));
             db().execute(fullTrigger(QStringLiteral("trFullLogIn"), QStringLiteral("tbVEK_UserLogin")));
         },
         [&] {
             db().execute(dropTrigger(QStringLiteral("trFullCounter"), QStringLiteral("tbOrvanCounter")));
             db().execute(dropTrigger(QStringLiteral("trFullLogIn"), QStringLiteral("tbVEK_UserLogin")));
         },
         db::Connection::diskFullText()},
        {"read-only",
         [&] {
             db().execute(isPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                       : QStringLiteral("PRAGMA query_only = ON"));
         },
         [&] {
             db().execute(isPostgres() ? QStringLiteral("SET default_transaction_read_only = off")
                                       : QStringLiteral("PRAGMA query_only = OFF"));
         },
         isPostgres() ? db::Connection::serverReadOnlyText() : db::Connection::readOnlyText()},
    };
    // A file system turned read-only (a remount, a failing disk) lets the
    // files be read but no journal be made beside them: SQLite cannot open
    // it.  A journal's name that leads nowhere does the same, even for root.
    const QString journal = QDir(options().sqliteFolder).filePath(QStringLiteral("CLINICAL_AREA.db-journal"));
    if (!isPostgres())
        cases.push_back({"a file system turned read-only",
                         [&] { ASSERT_TRUE(QFile::link(QDir(options().sqliteFolder).filePath(QStringLiteral("gone/journal")), journal)); },
                         [&] { ASSERT_TRUE(QFile::remove(journal)); },
                         db::Connection::readOnlyText()});
    // Each form: the note after the save (in-patient) or before it (out-patient).
    const std::function<std::unique_ptr<frmRequestBase>()> forms[] = {
        [&] {
            auto f = std::make_unique<frmRequest>();
            open(*f, {chargeRow("EQ", "VENT", "900.00")});
            return std::unique_ptr<frmRequestBase>(std::move(f));
        },
        [&] {
            auto f = std::make_unique<frmOutRequest>();
            f->IdNumber = QStringLiteral("O77001");
            f->load();
            f->txtDoctorID->setText(QStringLiteral("D001"));
            f->grid().model().setRows({chargeRow("EQ", "VENT", "900.00"), ChargeRow()});
            return std::unique_ptr<frmRequestBase>(std::move(f));
        },
    };
    const char* formNames[] = {"in-patient", "out-patient"};
    // The session's own lock wait, as the server holds it.
    const auto serverWait = [&] {
        return isPostgres() ? db().scalar(QStringLiteral("SELECT current_setting('lock_timeout')")).toString()
                            : db().scalar(QStringLiteral("PRAGMA busy_timeout")).toString();
    };
    const int busyBefore = db().setBusyTimeout(kWaitMs);
    const QString waitSet = serverWait();
    for (int i = 0; i < int(std::size(forms)); ++i) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(formNames[i]) + ", " + c.name);
            const auto f = forms[i]();
            const QList<int> before = written();
            ui.clear();
            c.block();
            QElapsedTimer clock;
            clock.start();
            f->cmdSave_Click();
            const qint64 took = clock.elapsed();
            c.unblock();
            EXPECT_EQ(ui.texts().join(QStringLiteral(" | ")).toStdString(),
                      ("The charges were not saved: " + c.sentence).toStdString());
            EXPECT_FALSE(f->mblnSaved);
            EXPECT_EQ(written(), before);
            // One wait: a note waits a short while at most, never the timeout
            // again (two waits of it at the least).
            EXPECT_LT(took, 2 * kWaitMs) << took;
            EXPECT_EQ(db().busyTimeout(), kWaitMs);
            EXPECT_EQ(serverWait(), waitSet);
        }
    }
    db().setBusyTimeout(busyBefore);
    // The same forms save once nothing stands in the way, and the note is
    // written.  What a failed save met is forgotten by the next statement:
    // each note waits its short while again for another workstation.
    QList<int> noteWaits;
    db().setStatementHook([&](const QString& sql) {
        if (sql.startsWith(QLatin1String("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks")))
            noteWaits << db().busyTimeout();
    });
    const auto unhooked = qScopeGuard([&] { db().setStatementHook({}); });
    for (int i = 0; i < int(std::size(forms)); ++i) {
        SCOPED_TRACE(formNames[i]);
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
        const auto f = forms[i]();
        ui.clear();
        noteWaits.clear();
        f->cmdSave_Click();
        EXPECT_FALSE(noteWaits.isEmpty());
        for (const int wait : std::as_const(noteWaits))
            EXPECT_EQ(wait, std::min(busyBefore, db::Connection::kNoteBusyTimeoutMs));
        EXPECT_TRUE(f->mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
                        .toString()
                        .endsWith(QStringLiteral("Click Save; ")));
    }
}

// A server of the test's own, stopped and started under the open form as
// pg_ctl stops it by default (fast) and at once (immediate), and the form's
// session ended while it stays up: each time the program goes on, Save
// shows one box, with the sentence, and the next Save goes through.
class OwnServerSaveTest : public RequestSaveTest {
protected:
    void SetUp() override {
        if (!isPostgres())
            GTEST_SKIP() << "a server's session";
        server = std::make_unique<OwnServer>();
        if (!server->binariesFound()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "the PostgreSQL server binaries are needed under CI";
            GTEST_SKIP() << "no PostgreSQL server binaries";
        }
        ASSERT_TRUE(server->ready());
        shared = qgetenv("ORVAN_TEST_PG");
        qputenv("ORVAN_TEST_PG", server->address().toUtf8());
        RequestSaveTest::SetUp();
    }
    void TearDown() override {
        RequestSaveTest::TearDown();
        if (server) {
            if (shared.isEmpty())
                qunsetenv("ORVAN_TEST_PG");
            else
                qputenv("ORVAN_TEST_PG", shared);
        }
        server.reset();
    }
    std::unique_ptr<OwnServer> server;
    QByteArray shared;
};

TEST_P(OwnServerSaveTest, EveryWayTheConnectionEndsGivesOneSentenceAndTheNextSaveWorks) {
    const std::function<bool()> ends[] = {
        [&] { return server->stop(QStringLiteral("fast")) && server->start(); },
        [&] { return server->stop(QStringLiteral("immediate")) && server->start(); },
        [&] {
            const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            return openAnother()->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 10000)"), {pid}).toBool();
        },
    };
    const char* names[] = {"fast", "immediate", "terminated"};
    for (int i = 0; i < int(std::size(ends)); ++i) {
        SCOPED_TRACE(names[i]);
        frmRequest f;
        open(f, {chargeRow("EQ", "VENT", "900.00")});
        ui.clear();
        ASSERT_TRUE(ends[i]());
        f.cmdSave_Click();
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("The charges were not saved: ") + db::Connection::lostConnectionText()});
        EXPECT_FALSE(f.mblnSaved);
        ui.clear();
        f.cmdSave_Click();
        EXPECT_TRUE(f.mblnSaved) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + f.mstrChargeSlipNo});
    }
}

ORVAN_BOTH_BACKENDS(RequestSaveTest);
ORVAN_BOTH_BACKENDS(OwnServerSaveTest);

} // namespace
} // namespace orvan::test

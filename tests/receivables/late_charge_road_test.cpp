// A late charge after its save: seen in the income report, the ledger, the
// fund balance and the current-charges check, cancelled like any charge, saved
// by two workstations at once, and saved after another user unlocked the
// program.
#include "LateChargeFixture.h"
#include "support/Workstations.h"
#include "../platform/reports/ReportProbes.h"
#include "core/frmReportViewer.h"
#include "support/ViewerPdf.h"
#include "core/modCDF.h"
#include "outpatient/frmCancel.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/suite/UserAdmin.h"
#include "receivables/LateChargeLookups.h"
#include "requests/RequestSave.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace orvan::test {
namespace {

class LateChargeRoad : public LateChargeSave {
protected:
    void SetUp() override {
        LateChargeSave::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gobjAdmission = &search->Admission;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gstrPHRevenueID = QStringLiteral("PH");
        modGlobals.gstrCSRRevenueID = QStringLiteral("CS");
    }
    static ChargeRow medicine(const char* qty) {
        ChargeRow med = charge("PH", "PH0001", "77.00", qty);
        med.inventoryCode = QStringLiteral("PH");
        med.locationId = QStringLiteral("20");
        return med;
    }
    // Saves the rows for the patient through "&Save"; the slip.
    QString save(const QString& id, const QString& type, std::vector<ChargeRow> rows) {
        QString slip;
        open(id, type, std::move(rows), [&](frmReceivableRequest& f) {
            f.cmdSave_Click();
            slip = f.ChargeSlipNo;
        });
        return slip;
    }
    QString requestOf(const QString& slip, const QString& item) {
        return db().scalar(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? AND ItemID = ?"),
                           {slip, item}).toString();
    }
    // The result-entry list in cancel mode hands the window these three.
    void cancelFull(const QString& hosp, const QString& id, const QString& num) {
        frmCancel& f = frmCancel::Default();
        f.PatHospNum = hosp;
        f.PatIdNum = id;
        f.PatRequestNum = num;
        f.show();
        QApplication::processEvents();
        f.txtReason->setPlainText(QStringLiteral("Charged to the wrong visit"));
        f.cmdRevoke->click();
        if (f.isVisible())
            f.close();
    }
    Money ledgerNet(const QString& id, const QString& item) {
        return Money::fromVariant(db().scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)), 0) "
                                                             "FROM BILLING.tbBillPatientLedger WHERE IdNum = ? AND ItemID = ?"),
                                              {id, item}));
    }
    Money hospitalBill(const QString& id) {
        modCDF::CdfFigures f;
        modCDF::ComputePatientCDF(db(), id, QStringLiteral("H1"), f);
        return f.HospBill;
    }
    Money currentCharge(const QString& id, const QString& dept, const QString& item) {
        const db::Recordset rs = db().callProcedure(QStringLiteral("REPORTS.sp_Check_CurrentCharges"), {id, dept, item});
        return rs.recordCount() ? Money::fromVariant(rs.value(0, QStringLiteral("Amount"))) : Money();
    }
    double onHand() {
        return db().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = 'PH0001' AND LocationID = '20'"))
            .toDouble();
    }
    // The detailed income report of today, as its PDF's text.
    QString incomeReport() {
        auto r = reports::Report::open(QStringLiteral("\\Reports\\IncomeReport_Detailed.RPT"));
        for (int i = 0; i < r->tables().size(); ++i)
            r->logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
        r->bindPositional({QDate::currentDate(), QDate::currentDate(), QStringLiteral("ZQ"), QStringLiteral("ST. ALDEN"),
                           QStringLiteral("1 TEST ROAD")});
        const QString pdf = m_out.filePath(QStringLiteral("income.pdf"));
        reports::exportPdf(*r, pdf);
        return pdfText(pdf, false);
    }
    QTemporaryDir m_out;
};

// The road of an out-patient's late charges: the exam, the medicine and the
// other revenue reach the income report, the ledger and the fund balance,
// and the current-charges check counts each once.  Cancelled in full, the
// medicine nets to nothing and its stock is back at its location.  An
// in-patient's late charge meets the closed account.
TEST_P(LateChargeRoad, SeenInTheReportsThenCancelled) {
    const QString id = QStringLiteral("500001B");
    const Money billBefore = hospitalBill(id);
    const double stock = onHand();
    ChargeRow supply = charge("CS", "CS0001", "120.00");
    supply.inventoryCode = QStringLiteral("CS");
    supply.locationId = QStringLiteral("21");
    // Other revenue whose revenue code has a stock-card code and a location
    // ("EQ" here) moves stock too; without one ("OX"), the bill line alone.
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET StockCardRevenueID = 'EQ', InvCode = 'EQ', LocationID = '20' "
                                "WHERE RevenueID = 'EQ'"));
    const ChargeRow stocked = charge("EQ", "PH0002", "96.00");
    ChargeRow stat = charge("ZQ", "NEB", "350.00"), lowerStat = charge("MD", "D001", "500.00");
    stat.type = QStringLiteral("STAT");
    lowerStat.type = QStringLiteral("stat");
    const QString slip = save(id, QStringLiteral("O"),
                              {charge("ZQ", "ABG", "1200.00"), medicine("2"), charge("OX", "OX01", "900.00"), supply, stocked, stat,
                               lowerStat});
    ASSERT_FALSE(slip.isEmpty()) << ui.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(onHand(), stock - 2);
    QStringList moved, stats;
    const db::Recordset cards = db().query(QStringLiteral("SELECT ItemID, StockCardRevenueID FROM INVENTORY.tbInvStockCard WHERE RefNum = ? "
                                                          "ORDER BY ItemID"), {slip});
    for (int r = 0; r < cards.recordCount(); ++r)
        moved << cards.text(r, QStringLiteral("ItemID")) + u'/' + cards.text(r, QStringLiteral("StockCardRevenueID"));
    EXPECT_EQ(moved, (QStringList{"CS0001/CS", "PH0001/PH", "PH0002/EQ"}));
    const db::Recordset flags = db().query(QStringLiteral("SELECT ItemID, Stat FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ? "
                                                          "ORDER BY RequestNum"), {slip});
    for (int r = 0; r < flags.recordCount(); ++r)
        stats << flags.text(r, QStringLiteral("ItemID")) + u'/' + flags.text(r, QStringLiteral("Stat"));
    EXPECT_EQ(stats, (QStringList{"ABG/N", "PH0001/N", "OX01/N", "CS0001/N", "PH0002/N", "NEB/Y", "D001/N"}))
        << "\"Y\" only for a type of exactly \"STAT\"";

    // The ledger and the fund balance hold each charge once.
    EXPECT_EQ(ledgerNet(id, QStringLiteral("ABG")), Money::fromInt(1200));
    EXPECT_EQ(ledgerNet(id, QStringLiteral("PH0001")), Money::fromInt(77));
    EXPECT_EQ(ledgerNet(id, QStringLiteral("OX01")), Money::fromInt(900));
    EXPECT_EQ(hospitalBill(id), billBefore + Money::fromInt(2177 + 120 + 96 + 350 + 500));
    // The current-charges check: the medicine through its stock movement,
    // the other revenue through its bill line, each amount once.
    EXPECT_EQ(currentCharge(id, QStringLiteral("PH"), QStringLiteral("PH0001")), Money::fromInt(77));
    EXPECT_EQ(currentCharge(id, QStringLiteral("OX"), QStringLiteral("OX01")), Money::fromInt(900));
    // The income report lists the three requests under the slip.
    const QString income = incomeReport();
    EXPECT_EQ(income.count(slip), 7) << income.toStdString();
    // Each by its name; the oxygen is on no revenue list here, so its code.
    for (const char* item : {"ARTERIAL BLOOD GAS", "SALBRID", "OX01"})
        EXPECT_TRUE(income.contains(QLatin1String(item))) << item;

    // The medicine cancelled in full through the cancellation window.
    ui.clear();
    const QString med = requestOf(slip, QStringLiteral("PH0001"));
    cancelFull(QStringLiteral("H1"), id, med);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Revoked.")});
    EXPECT_EQ(ledgerNet(id, QStringLiteral("PH0001")), Money());
    EXPECT_EQ(hospitalBill(id), billBefore + Money::fromInt(2100 + 120 + 96 + 350 + 500));
    EXPECT_DOUBLE_EQ(onHand(), stock) << "the stock is back at the location it left";
    EXPECT_EQ(currentCharge(id, QStringLiteral("PH"), QStringLiteral("PH0001")), Money());
    EXPECT_EQ(incomeReport().count(slip), 6) << "a revoked request leaves the income report";

    // An in-patient's late charge: the account is closed to cancellation.
    ui.clear();
    const QString inSlip = save(QStringLiteral("240001"), QStringLiteral("I"), {medicine("1")});
    ASSERT_FALSE(inSlip.isEmpty());
    const QString inMed = requestOf(inSlip, QStringLiteral("PH0001"));
    ui.clear();
    cancelFull(QStringLiteral("H1"), QStringLiteral("240001"), inMed);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Patient`s account has already been closed.\r\n"
                                                     "If you have charges to adjust, pls. notify the billing for further "
                                                     "instructions.")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?"), {inMed})
                  .toString(),
              QStringLiteral("X"));
    EXPECT_EQ(ledgerNet(QStringLiteral("240001"), QStringLiteral("PH0001")), Money::fromInt(77));
}

// After another user unlocked the program: the validated user in the rows,
// the unlocking user on the stock movement, the first log-in in the trail.
TEST_P(LateChargeRoad, AfterAnUnlockByAnotherUser) {
    suite::setUser(db(), QStringLiteral("0002"), QStringLiteral("ROXAS"), QStringLiteral("ANA"), QString(),
                   QStringLiteral("second-pass"), QStringLiteral("ZQ"));
    // What the lock screen's unlock leaves: a new current-user component.
    auto unlocking = std::make_shared<Halvex_User::clsCurrentUser>();
    ASSERT_EQ(unlocking->logIn(QStringLiteral("0002"), QStringLiteral("second-pass")), QString());
    modGlobals.gobjCurrentUser = unlocking;
    modGlobals.gblnIsAllowValidate = true;
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) { modGlobals.gstrValidatedBy = QStringLiteral("0900"); });
    const QString slip = save(QStringLiteral("500001B"), QStringLiteral("O"), {charge("ZQ", "ABG", "1200.00"), medicine("1")});
    ASSERT_FALSE(slip.isEmpty()) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UserID FROM INVENTORY.tbInvStockCard WHERE RefNum = ?"), {slip}).toString(),
              QStringLiteral("0002"));
    const db::Recordset rows = db().query(QStringLiteral("SELECT DISTINCT m.UserID, b.UserID FROM CLINICAL_AREA.tbOrvanMaster m "
                                                         "JOIN BILLING.tbBillPatientLedger b ON b.RefNum = m.RefNum WHERE m.RefNum = ?"),
                                          {slip});
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.at(0, 0).toString(), QStringLiteral("0900"));
    EXPECT_EQ(rows.at(0, 1).toString(), QStringLiteral("0900"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs WHERE EmployeeID = '0900' AND Remarks LIKE ?"),
                          {QStringLiteral("Save Charges for Patient: %")}).toInt(),
              2);
    EXPECT_EQ(modGlobals.gstrEmployeeCode, QStringLiteral("0001"));
    EXPECT_EQ(trail(), QStringLiteral("Open Request Entry Form; Click Save; ")) << "the first log-in's trail";
}

// Two workstations saving late charges at the same moment, each on its own
// connection in its own thread: every save commits under a slip and request
// numbers of its own.
TEST_P(LateChargeRoad, TwoWorkstationsSavingAtOnce) {
    requests::RequestSaveInput in;
    in.kind = receivables::lateChargeSave();
    in.patientType = QStringLiteral("O");
    in.idNum = QStringLiteral("500001B");
    in.hospNum = QStringLiteral("H1");
    in.room = QStringLiteral("OPD");
    in.doctorCode = QStringLiteral("D101");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    in.rows = {charge("ZQ", "ABG", "1200.00"), charge("MD", "D001", "500.00"), charge("EQ", "VENT", "900.00")};
    constexpr int kSaves = 10;
    struct Workstation {
        QStringList slips;
        QString error;
    };
    Workstation a, b;
    twoAtOnce(db(), [this] { return openAnother(); }, [&](db::Connection& c, int station) {
        Workstation& w = station ? b : a;
        try {
            for (int i = 0; i < kSaves; ++i)
                w.slips << requests::RequestSave(c).save(in).chargeSlip;
        } catch (const std::exception& e) {
            w.error = QString::fromUtf8(e.what());
        }
    });
    EXPECT_EQ(a.error, QString());
    EXPECT_EQ(b.error, QString());
    QStringList slips = a.slips + b.slips;
    ASSERT_EQ(slips.size(), 2 * kSaves);
    slips.removeDuplicates();
    EXPECT_EQ(slips.size(), 2 * kSaves) << "a slip number was given twice";
    const db::Recordset rs = db().query(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT RequestNum), COUNT(DISTINCT RefNum) "
                                                       "FROM CLINICAL_AREA.tbOrvanMaster WHERE IdNum = '500001B'"));
    EXPECT_EQ(rs.at(0, 0).toInt(), 2 * kSaves * 3);
    EXPECT_EQ(rs.at(0, 1).toInt(), 2 * kSaves * 3) << "a request number was given twice";
    EXPECT_EQ(rs.at(0, 2).toInt(), 2 * kSaves);
    EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("IdNum = '500001B'")), 2 * kSaves * 3);
}

// "P&rint": the slip's PDF holds the seven values and the rows in grid order
// with the descriptions the save's refresh wrote.
TEST_P(LateChargeRoad, TheSlipPrintsTheRowsInGridOrder) {
    modGlobals.gstrCompany = QStringLiteral("ST. ALDEN TEST HOSPITAL");
    modGlobals.gstrAddress1 = QStringLiteral("1 TEST ROAD");
    const QString pdf = m_out.filePath(QStringLiteral("slip.pdf"));
    viewerToPdf(ui, pdf);
    QString slip;
    open(QStringLiteral("500001B"), QStringLiteral("O"), {charge("MD", "D001", "500.00"), charge("ZQ", "ABG", "1200.00"), medicine("2")},
         [&](frmReceivableRequest& f) {
             f.cmdSavePrint_Click();
             slip = f.ChargeSlipNo;
         });
    ASSERT_FALSE(slip.isEmpty()) << ui.texts().join(u'|').toStdString();
    const QString text = pdfText(pdf, false).simplified();
    for (const QString& value : {QStringLiteral("ST. ALDEN TEST HOSPITAL"), QStringLiteral("1 TEST ROAD"),
                                 QStringLiteral("Printed by: DELA PAZ, MARIA SANTOS"), QStringLiteral("Charge Slip No.: ") + slip,
                                 QStringLiteral("Adm./Visit No.: 500001B"), QStringLiteral("Department: ZQ"),
                                 QStringLiteral("ORIGINAL COPY")})
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << '\n' << text.toStdString();
    // The rows in grid order: codes, the departments' descriptions, quantities, amounts.
    for (const char* column : {"D001 ABG PH0001", "DOCTOR'S FEE RESPIRATORY THERAPY PHARMACY", "1 1 2", "500.00 1,200.00 77.00 1,777.00"})
        EXPECT_TRUE(text.contains(QLatin1String(column))) << column << '\n' << text.toStdString();
}

ORVAN_BOTH_BACKENDS(LateChargeRoad);

} // namespace
} // namespace orvan::test

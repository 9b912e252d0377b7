// The late-charge form's look-ups and prices: the request forms' shared
// look-ups run with the late charge's own table (its rate chain, texts and
// refusals), on real billed patients.
#include "ReceivablesFixture.h"
#include "core/modGlobals_Lookups.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
#include "platform/suite/Sarnet.h"
#include "platform/suite/Tavorn.h"
#include "receivables/LateChargeLookups.h"
#include "receivables/frmReceivableRequest.h"
#include "requests/ChargeGrid.h"
#include "requests/ChargeGridFakes.h"
#include "requests/ChargeGridWidget.h"
#include "requests/ExamRatePolicy.h"
#include "requests/clsLoadExam.h"
#include "requests/frmRequestLookups.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTimer>

namespace orvan::test {
namespace {

using requests::ChargeGrid;
using requests::ChargeRow;
namespace col = requests::col;

// Parses a decimal text into Money and dereferences the optional directly; every text passed in
// this file is a plain number.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// Rates A..I 100..180 (C 120.125 shows the rounding to cents), Outpatient 90,
// HMO rates A..J 200..290, HMOICURate 300, ICURate 310.
requests::ExamRates chainRates() {
    // Builds one rate table that every case below prices against, with values spread far enough
    // apart that each expected price names the single rate it came from.
    requests::ExamRates r;
    r.outpatient = m("90");
    for (int i = 0; i < 9; ++i)
        r.rate[size_t(i)] = Money::fromInt(100 + 10 * i);
    // RateC is overridden with a third decimal so the JEB case shows the price rounding to the
    // cent: 120.125 becomes "120.13" through toPlain(2).
    r.rate[2] = m("120.125");
    for (int i = 0; i < 10; ++i)
        r.hmoRate[size_t(i)] = Money::fromInt(200 + 10 * i);
    // The two intensive-care rates, 300 and 310, match no other rate, so the ICU cases show which
    // of the two the chain reached.
    r.hmoIcuRate = m("300");
    r.icuRate = m("310");
    return r;
}

// Runs priceExam with the late charge's rate chain over a table of site switches and patient
// facts, each encoded as letters, and compares the price to the cent.
TEST(LateChargeRateChain, PricesToTheCent) {
    struct Case {
        const char* name;
        const char* type;
        const char* site;
        const char* switches;   // T tolvane, U icu, S hmo socialized, P price to all, N international, A hospital A
        const char* cls;        // PatientRoomClass
        const char* facts;      // H hmo, E er, V visit number, I icu, T tolvane, B BREK HMO, N international, M VA
        const char* rateClass;  // GetPatientRateClass at JEB
        // The expected price is written as toPlain(2) text, so "0.00" means a zero price rather
        // than an unset one.
        const char* price;
    };
    // Worked readings: an out-patient with steps 4 and 5 off gets Outpatient 90. With P on, an HMO
    // visit gets RateH 170, an ER visit RateI 180, and neither RateA 100. An empty room class or
    // class J prices at 0.00.
    const Case cases[] = {
        {"in-patient, empty room class", "I", "", "", "", "", "", "0.00"},
        {"in-patient, class outside A to I", "I", "", "", "J", "", "", "0.00"},
        {"in-patient, class B", "I", "", "", "B", "", "", "110.00"},
        {"JEB: the patient's rate class, to the cent", "I", "JEB", "", "B", "", "C", "120.13"},
        {"BREK with an HMO class account", "I", "BREK", "", "B", "B", "", "170.00"},
        {"BREK without", "I", "BREK", "", "B", "", "", "110.00"},
        {"GOSK is no HMO site here", "I", "GOSK", "", "B", "B", "", "110.00"},
        {"out-patient, steps 4 and 5 off: Outpatient", "O", "", "", "", "V", "", "90.00"},
        {"out-patient, step 5, HMO", "O", "", "P", "", "HV", "", "170.00"},
        {"out-patient, step 5, ER number", "O", "", "P", "", "EV", "", "180.00"},
        {"out-patient, step 5, neither", "O", "", "P", "", "V", "", "100.00"},
        {"out-patient after a class B in-patient: class cleared", "O", "", "P", "", "V", "", "100.00"},
        {"out-patient, step 4, HMO, ER visit", "O", "", "S", "", "HEV", "", "280.00"},
        {"out-patient, step 4, HMO", "O", "", "S", "", "HV", "", "270.00"},
        {"out-patient, step 4, not HMO", "O", "", "S", "", "V", "", "100.00"},
        {"out-patient, step 4 needs a visit number", "O", "", "S", "", "", "", "90.00"},
        {"HMO in-patient, step 9: RateH whatever came before", "I", "", "TUSP", "B", "HIT", "", "170.00"},
        {"no VA mark-up on step 9", "I", "", "P", "B", "HM", "", "170.00"},
        {"affiliated patient in intensive care: step 7 wins", "I", "", "TU", "B", "TI", "", "310.00"},
        {"affiliated patient, switch on", "I", "", "T", "B", "T", "", "150.00"},
        {"step 8, HMO in intensive care", "I", "", "S", "B", "HI", "", "300.00"},
        {"step 8, HMO, class B", "I", "", "S", "B", "H", "", "210.00"},
        {"step 8, not HMO, intensive care", "I", "", "S", "B", "I", "", "310.00"},
        {"step 9, not HMO, intensive care", "I", "", "P", "B", "I", "", "310.00"},
        {"no international step", "I", "", "N", "B", "N", "", "110.00"},
        {"no hospital-A step", "I", "", "A", "B", "H", "", "110.00"},
    };
    // Each case builds fresh switches and facts, so nothing carries over between cases. That is
    // why the "class cleared" out-patient case simply leaves roomClass empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Letters are tested with contains, so their order in the string does not matter, and an
        // empty string turns every switch or fact off.
        const QString sw = QString::fromLatin1(c.switches), f = QString::fromLatin1(c.facts);
        requests::RateSwitches s;
        s.clientName = QString::fromLatin1(c.site);
        s.isTolvane = sw.contains(QLatin1Char('T'));
        s.isAllowICURate = sw.contains(QLatin1Char('U'));
        s.allowHMOSocializedPricing = sw.contains(QLatin1Char('S'));
        s.isAllowHMOPriceToAllPatients = sw.contains(QLatin1Char('P'));
        s.isInterNationalRate = sw.contains(QLatin1Char('N'));
        s.allowHospitalASocializedPricing = sw.contains(QLatin1Char('A'));
        requests::PatientRateFacts p;
        p.patientType = QString::fromLatin1(c.type);
        p.roomClass = QString::fromLatin1(c.cls);
        p.patientRateClass = QString::fromLatin1(c.rateClass);
        p.hmo = f.contains(QLatin1Char('H'));
        p.er = f.contains(QLatin1Char('E'));
        p.visitNumber = f.contains(QLatin1Char('V'));
        p.icu = f.contains(QLatin1Char('I'));
        p.tolvane = f.contains(QLatin1Char('T'));
        p.checkIfHMO = f.contains(QLatin1Char('B'));
        p.international = f.contains(QLatin1Char('N'));
        // 'M' gives the patient a VA account with a mark-up of 12. The "no VA mark-up on step 9"
        // case still expects 170.00, so the mark-up is not added there.
        if (f.contains(QLatin1Char('M'))) {
            p.accountNum = QStringLiteral("VA");
            p.accountMarkup = Money::fromInt(12);
        }
        // Each case gets a new copy of the rate table, so no case can change the rates another
        // case sees.
        EXPECT_EQ(requests::priceExam(chainRates(), p, s, receivables::lateChargeRateChain()).toPlain(2), c.price);
    }
}

// Fixture for the shared look-ups run with the late-charge table on the test database. It holds
// its own RequestLookups and a grid that sits outside any form.
class LateChargeLookups : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        // Stops early when the base fixture skipped this backend or failed, so nothing below runs
        // against a database that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Hospital number H1 gets in-patient 240001 (room 301) and out-patient visit 500001B; the
        // cases switch between these two IDs.
        person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        admission({QStringLiteral("240001"), QStringLiteral("H1"), 1, QDateTime(QDate(2024, 3, 9), QTime(10, 0)), QString(),
                   QStringLiteral("301")});
        visit({QStringLiteral("500001B"), QStringLiteral("H1")});
        // The code search, drug and drug-list objects are installed globally on the test
        // connection, so look-ups that reach them through modGlobals use this database.
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        modGlobals.gobjDrug->InitConnect(&db());
        modGlobals.gobjListDrugs = std::make_shared<Sarnet::clsListDrugs>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        // The look-ups are built only after the globals they read are in place.
        lookups = std::make_unique<requests::RequestLookups>(db(), receivables::lateChargeLookupForm());
        // Every test starts with in-patient 240001 in room class A. Cases that need another
        // patient call patient() again.
        patient(QStringLiteral("240001"), QStringLiteral("I"), QStringLiteral("A"));
        // Two EQ other-revenue rows. VENT is not fixed-rate and gives 900 at RateA, 800 as
        // Outpatient and 700 at RateF, the prices later cases expect. VENT2 is fixed-rate.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, FixRate, "
                                    "Outpatient, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES "
                                    "('VENT', 'VENTILATOR RENTAL', 'EQ', 'N', 800, 900, 950, 1000, 1050, 1100, 700, 900, 900, 900), "
                                    "('VENT2', 'VENTILATOR CIRCUIT', 'EQ', 'Y', 80, 90, 95, 100, 105, 110, 70, 90, 90, 90)"));
    }
    // Writes the look-ups' patient record directly rather than through a form. An in-patient gets
    // room 301, anyone else OPD, and the hospital number is always H1.
    void patient(const QString& id, const QString& type, const QString& roomClass) {
        lookups->patient.patientType = type;
        lookups->patient.idNum = id;
        lookups->patient.hospNum = QStringLiteral("H1");
        lookups->patient.room = type == QLatin1String("I") ? QStringLiteral("301") : QStringLiteral("OPD");
        lookups->patient.roomClass = roomClass;
    }
    // Starts a case from scratch: the department row plus a blank trailing row, the cursor on
    // Code, the failed flag cleared and earlier messages dropped, so each check sees only its own
    // look-up.
    void reset(const QString& dept) {
        ChargeRow r;
        r.dept = dept;
        grid.model().setRows({r, ChargeRow{}});
        grid.setCurrentCell(1, col::Code);
        grid.mblnLookupFailed = false;
        ui.clear();
    }
    // Fills the blank last row with the department, appends a new blank row and puts the cursor on
    // Code of the row just filled, second from the end. Earlier rows stay, so duplicate checks can
    // see them.
    void newRow(const QString& dept) {
        std::vector<ChargeRow> rows = grid.model().rows();
        rows.back().dept = dept;
        rows.push_back(ChargeRow{});
        grid.model().setRows(rows);
        grid.setCurrentCell(grid.RowCount() - 2, col::Code);
    }
    // The next code-search list: chooses the row of that code, or closes.
    void answerList(const QString& code) {
        // The handler is registered before the look-up because the list opens modally inside it.
        // An empty code matches nothing, so the list closes with no choice.
        ui.onModal(QStringLiteral("frmCodeSearchList"), [code](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            for (int i = 0; i < list->rows().size(); ++i)
                if (!code.isEmpty() && list->rows()[i].code == code)
                    list->choose(i);
        });
    }
    // Same as answerList for the drug list, without the empty-code guard; it picks the row whose
    // code equals the given one.
    void answerDrugList(const QString& code) {
        ui.onModal(QStringLiteral("frmDrugList"), [code](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == code)
                    list->choose(i);
        });
    }
    // Shows "-" when the optional price is unset, so a case can tell "no price written" from a
    // zero price.
    QString price() const { return grid.current().price ? grid.current().price->toPlain(2) : QStringLiteral("-"); }
    QString amount() const { return grid.current().amount ? grid.current().amount->toPlain(2) : QStringLiteral("-"); }

    // The look-ups are created in SetUp; the grid is default-constructed with the fixture.
    std::unique_ptr<requests::RequestLookups> lookups;
    ChargeGrid grid;
};

// Each code as LookupItemCode takes it: what it writes, says, flags and
// where it leaves the cursor.
TEST_P(LateChargeLookups, ItemCodesWithTheirTexts) {
    // Marks NEB as restricted so both "restricted exam" cases are refused with the cash-basis
    // text, whatever the patient type.
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET Unrestricted = '0' WHERE VekExamID = 'NEB'"));
    struct Case {
        const char* name;
        const char* type;       // patient type
        const char* dept;
        const char* code;
        const char* pick;       // the list's choice when one opens ("" closes it)
        const char* text;       // the message shown ("" none)
        bool refused;           // CodeRefused afterwards
        int cursor;
        const char* rowDept;
        const char* rowCode;
        const char* rowPrice;
    };
    // An "md" or "MD" code moves the row to the MD department and opens the doctor list. A closed
    // list refuses the code. An unknown exam sends the cursor back to Dept, while unknown other
    // revenue keeps it on Code.
    const Case cases[] = {
        {"md in an EQ row", "I", "EQ", "md", "D001", "", false, col::Amount, "MD", "D001", "-"},
        {"md in a ZQ row", "I", "ZQ", "md", "D001", "", false, col::Amount, "MD", "D001", "-"},
        {"doctor list closed", "I", "ZQ", "MD", "", "Doctor code not exist!", true, col::Code, "ZQ", "", "-"},
        {"restricted exam, in-patient", "I", "ZQ", "NEB", "", "Non-Emergency items cannot be charged for CASH-BASIS "
         "patient(s). Please proceed to Cash Assessment entry.", true, col::Code, "ZQ", "", "-"},
        {"restricted exam, out-patient", "O", "ZQ", "NEB", "", "Non-Emergency items cannot be charged for CASH-BASIS "
         "patient(s). Please proceed to Cash Assessment entry.", true, col::Code, "ZQ", "", "-"},
        {"exam not found", "I", "ZQ", "QQQ", "", "Item Code does not exist.", true, col::Dept, "ZQ", "", "-"},
        {"exam list closed", "I", "ZQ", "", "", "Doctor code not exist!", true, col::Code, "ZQ", "", "-"},
        {"other revenue not found", "I", "EQ", "QQQ", "", "Item Code does not exist.", true, col::Code, "EQ", "", "-"},
        {"other revenue list closed", "I", "EQ", "", "", "Doctor code not exist!", true, col::Code, "EQ", "", "-"},
        {"exam, class A", "I", "ZQ", "ABG", "", "", false, col::Code, "ZQ", "ABG", "1200.00"},
        {"other revenue, class A", "I", "EQ", "VENT", "", "", false, col::Code, "EQ", "VENT", "900.00"},
        {"other revenue, out-patient: Outpatient", "O", "EQ", "VENT", "", "", false, col::Code, "EQ", "VENT", "800.00"},
    };
    // In-patients use 240001 with class A and out-patients use 500001B with no class, which is why
    // VENT prices at 900 and 800 respectively.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        patient(QString::fromLatin1(*c.type == 'I' ? "240001" : "500001B"), QString::fromLatin1(c.type),
                *c.type == 'I' ? QStringLiteral("A") : QString());
        reset(QString::fromLatin1(c.dept));
        // The flag starts at the opposite of the expected value, so a look-up that left it
        // untouched would fail the check below.
        grid.mblnLookupFailed = !c.refused;   // each outcome sets or keeps it
        // For the doctor code the flag always starts false, so only the setting of the flag is
        // shown on that route.
        if (QByteArray(c.code).toUpper() == "MD")
            grid.mblnLookupFailed = false;
        answerList(QString::fromLatin1(c.pick));
        // Price is locked first so the MD cases can show that the doctor look-up unlocks it for
        // the fee.
        grid.LockColumn(col::Price);
        lookups->LookupItemCode(grid, QString::fromLatin1(c.code));
        // All message texts are joined with '|'; an empty string means no message was shown.
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString::fromLatin1(c.text));
        // Any message these look-ups show uses the caption "Message" and no icon.
        if (!ui.messages().isEmpty()) {
            EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
            EXPECT_EQ(ui.messages().back().icon, ui::Icon::None);
        }
        EXPECT_EQ(grid.mblnLookupFailed, c.refused);
        EXPECT_EQ(grid.CurrentCol(), c.cursor);
        EXPECT_EQ(grid.current().dept, c.rowDept);
        EXPECT_EQ(grid.current().code, c.rowCode);
        EXPECT_EQ(price(), c.rowPrice);
        if (QByteArray(c.rowDept) == "MD") {
            EXPECT_EQ(grid.current().description, QStringLiteral("SANTOS,RAMON CRUZ"));
            EXPECT_EQ(grid.current().quantity, QStringLiteral("1"));
            EXPECT_FALSE(grid.isColumnLocked(col::Price)) << "the fee is typed as the price";
        }
    }
    // Nothing handed to the exam loader on this form.
    EXPECT_TRUE(modGlobals.gclsLoadExam->ExamID().isEmpty());
}

// The affiliated institution ("TV"): other revenue at RateF whatever the
// switch, an exam only with it on; "N" opens Price for an exam and Amount
// for other revenue; a second "ZQ" row of the same exam is refused.
TEST_P(LateChargeLookups, AffiliatedRatesFlagsAndDuplicates) {
    // A "TV" admission makes 240001 an affiliated-institution patient while the global switch is
    // off.
    admissionType(QStringLiteral("240001"), QStringLiteral("TV"));
    modGlobals.gblnIsTolvane = false;
    reset(QStringLiteral("EQ"));
    // VENT takes RateF, 700, even with the switch off, and Amount is left open for editing.
    lookups->LookupItemCode(grid, QStringLiteral("VENT"));
    EXPECT_EQ(price(), "700.00");
    EXPECT_FALSE(grid.isColumnLocked(col::Amount));
    reset(QStringLiteral("ZQ"));
    // With the switch off the exam keeps its class A price, 1200, and its FixRate "N" leaves Price
    // open.
    lookups->LookupItemCode(grid, QStringLiteral("ABG"));
    EXPECT_EQ(price(), "1200.00");
    EXPECT_FALSE(grid.isColumnLocked(col::Price)) << "flag N";
    EXPECT_EQ(grid.current().fixRate, "N");
    // With the switch on the exam price equals its base price, which equals RateF read straight
    // from the table. The comparison is in whole units, so it does not depend on how RateF's
    // decimals are stored.
    modGlobals.gblnIsTolvane = true;
    reset(QStringLiteral("ZQ"));
    lookups->LookupItemCode(grid, QStringLiteral("ABG"));
    EXPECT_EQ(price(), grid.current().basePrice->toPlain(2));
    const QString rateF = db().scalar(QStringLiteral("SELECT RateF FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = 'ABG'")).toString();
    EXPECT_EQ(grid.current().price->toPlain(0), Money::parse(rateF)->toPlain(0));

    // A second ZQ row with the same code is refused: the flag is set, the message shown, the code
    // emptied and the cursor kept on Code.
    newRow(QStringLiteral("ZQ"));
    lookups->LookupItemCode(grid, QStringLiteral("ABG"));
    EXPECT_TRUE(grid.mblnLookupFailed);
    EXPECT_EQ(ui.lastText(), "You have already entered that item code");
    EXPECT_EQ(grid.CurrentCol(), col::Code);
    EXPECT_EQ(grid.current().code, "");
}

// PickExam: RateF for a special admission into Amount only; any other row
// holding the code refuses it, whatever that row's department.
TEST_P(LateChargeLookups, PickExam) {
    // NEBR has RateA 350 and RateF 280, so the expected 280.00 shows that RateF was chosen.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID, RateA, RateF, FixRate) "
                                "VALUES ('NEBR', 'NEBULIZATION READING', 'MD', 350, 280, 'Y')"));
    // Admission type "9" is the special admission under which PickExam uses RateF.
    admissionType(QStringLiteral("240001"), QStringLiteral("9"));
    reset(QStringLiteral("MD"));
    // PickExam writes the rate only into Amount: Price stays unset and Quantity empty.
    EXPECT_TRUE(lookups->PickExam(grid, QStringLiteral("NEBR")));
    EXPECT_EQ(amount(), "280.00");
    EXPECT_FALSE(grid.current().price);
    EXPECT_EQ(grid.current().quantity, "");

    // The code in a row of another department.
    grid.updateRow(1, [](ChargeRow& r) { r.dept = QStringLiteral("LR"); });
    newRow(QStringLiteral("MD"));
    EXPECT_FALSE(lookups->PickExam(grid, QStringLiteral("NEBR")));
    EXPECT_EQ(ui.lastText(), "Exam already selected.");
    EXPECT_EQ(ui.messages().back().caption, "Assessment");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
}

// Medicines and supplies: the in-patient selling price, the company price at
// PYRT, no formulary question and no stock refusal.
TEST_P(LateChargeLookups, MedicinesAndSupplies) {
    // Three items: 100234 is active and off the formulary, 100300 is the inactive one, and 100400
    // has nothing on hand.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, ClassificationCode, Status, PNF) VALUES "
                                "('100234', 'DIALYSATE', 'HDM', 0, 'N'), ('100300', 'OLD STOCK', 'BRD', 1, 'Y'), "
                                "('100400', 'EMPTY SHELF', 'BRD', 0, 'Y')"));
    // Stock at location 20. 100234's in-patient price, 410.5, differs from its out-patient 400, so
    // the expected 410.50 shows which of the two is read.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) VALUES "
                                "('100234', '20', 5, 410.5, 400), ('100300', '20', 5, 10, 10), ('100400', '20', 0, 12, 11)"));
    db().execute(QStringLiteral("INSERT INTO STATION.tbPHICMember (IdNum, PHICNum) VALUES ('240001', 'P1')"));
    // A company price exists only for PH0001, so only the PYRT company-account case gets 33.25.
    // The PH0002 case falls back to its ordinary price.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES ('PH0001', '20', 33.25)"));
    // With the formulary switch and the zero-on-hand allowance both on, the off-formulary and
    // empty-shelf items are taken without a question or refusal.
    modGlobals.gblnActivatePNF = true;
    modGlobals.gblnAllowZeroOnHand = true;
    struct Case {
        const char* name;
        const char* id;
        const char* account;    // "" the patient's own
        const char* site;
        const char* typed;
        const char* pick;
        bool result;
        const char* message;
        const char* price;
    };
    const Case cases[] = {
        {"a numeric code, off the formulary, no question", "240001", "", "", "100234", "", true, "", "410.50"},
        {"no stock, the switch on: taken", "240001", "", "", "100400", "", true, "", "12.00"},
        {"a text through the pick list", "240001", "", "", "SALB", "PH0001", true, "", "38.50"},
        {"PYRT, self-paying", "240001", "", "PYRT", "SALB", "PH0001", true, "", "38.50"},
        {"PYRT, a number the patient table does not hold", "500001B", "C001", "PYRT", "SALB", "PH0001", true, "", "38.50"},
        {"PYRT, company account", "240001", "C001", "PYRT", "SALB", "PH0001", true, "", "33.25"},
        {"PYRT, company account, no company price", "240001", "C001", "PYRT", "IPRA", "PH0002", true, "", "96.00"},
        {"not found", "240001", "", "", "999999", "", false, "Item not found on file.", "-"},
        {"inactive", "240001", "", "", "100300", "", false, "Record is inactive...please reenter...", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The site and 240001's account number change per case. An empty account stores H1, the
        // patient's own hospital number, which counts as self-paying.
        modGlobals.gstrClientName = QString::fromLatin1(c.site);
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = ? WHERE IdNum = '240001'"),
                     {*c.account ? QString::fromLatin1(c.account) : QStringLiteral("H1")});
        patient(QString::fromLatin1(c.id), QStringLiteral("I"), QStringLiteral("A"));
        reset(QStringLiteral("PH"));
        answerDrugList(QString::fromLatin1(c.pick));
        // Location "20" is passed explicitly; successful rows record it in locationId.
        EXPECT_EQ(lookups->LookupMedicineOrSupply(grid, QString::fromLatin1(c.typed), QStringLiteral("20")), c.result);
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString::fromLatin1(c.message));
        EXPECT_EQ(price(), c.price);
        if (c.result) {
            // On success the row's base price equals its price and Quantity defaults to 1.
            EXPECT_EQ(grid.current().basePrice, grid.current().price);
            EXPECT_EQ(grid.current().locationId, "20");
            EXPECT_EQ(grid.current().quantity, "1");
        }
    }
}

// A statement that fails in a look-up: the warning, the row as it was, the
// look-up failed.
TEST_P(LateChargeLookups, AFailedStatementLeavesTheRow) {
    reset(QStringLiteral("ZQ"));
    // Arms the database's fault injection with 2 so a statement inside the look-up fails. Setting
    // it back to 0 right after lets every later statement, including teardown, run normally.
    db().failNthStatement(2);
    lookups->LookupItemCode(grid, QStringLiteral("ABG"));
    db().failNthStatement(0);
    EXPECT_TRUE(grid.mblnLookupFailed);
    // Exactly one message: the fault text with the notify line, caption "Warning" and a critical
    // icon. The row keeps no code and no price.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Injected fault\r\n\r\nPlease notify the IT department."));
    EXPECT_EQ(ui.messages().back().caption, "Warning");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    EXPECT_EQ(grid.current().code, "");
    EXPECT_FALSE(grid.current().price);
}

// Instantiates the parameterized LateChargeLookups tests; TEST_P cases run only once instantiated.
ORVAN_BOTH_BACKENDS(LateChargeLookups);

// The look-ups as the form runs them: its patient, its holiday surcharge and
// greeting, and the switch an out-patient's exam reads again.
class LateChargeForm : public LateChargeLookups {
protected:
    void SetUp() override {
        LateChargeLookups::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Adds in-patient 240003 on account C001 in room 401, used by the switch tests below.
        admission({QStringLiteral("240003"), QStringLiteral("H1"), 1, QDateTime(QDate(2024, 3, 9), QTime(10, 0)),
                   QStringLiteral("C001"), QStringLiteral("401")});
    }
    void TearDown() override {
        // Deletes the form's Default() instance so the next test gets a new form, before the base
        // fixture tears down the database it used.
        delete &frmReceivableRequest::Default();
        LateChargeLookups::TearDown();
    }
    // Opens the form for the patient and runs `work` while it is shown.
    void open(const QString& id, const QString& type, const std::function<void(frmReceivableRequest&)>& work) {
        // The handler is registered before showModal because showModal blocks until the dialog
        // closes; `work` runs while the form is shown.
        ui.onModal(QStringLiteral("frmReceivableRequest"), [work](QDialog* d) { work(*static_cast<frmReceivableRequest*>(d)); });
        frmReceivableRequest& f = frmReceivableRequest::Default();
        // The ID and type are set before showing, so the form's opening reads this patient.
        f.setIdNumber(id);
        f.setPType(type);
        f.showModal();
    }
    // Gives the last, blank row the department, puts the cursor on its Code and runs the form's
    // own look-ups, as a typed code would.
    static void lookUp(frmReceivableRequest& f, const QString& dept, const QString& code) {
        ChargeGrid& g = f.grid();
        const int r = g.RowCount() - 1;
        g.updateRow(r, [&](ChargeRow& row) { row.dept = dept; });
        g.setCurrentCell(r, col::Code);
        f.lookups().LookupItemCode(g, code);
    }
};

// Rate 25 on an exam of 1200: Price and Amount 1500.00, the base 1200, the
// row's and the form's holiday price 1500; other revenue is not raised; the
// total is the whole column; the greeting's marquee ticks.
TEST_P(LateChargeForm, HolidayRateAndGreeting) {
    // Set after the opening's holiday check, as that check would have set them.
    auto holiday = [](bool today, int rate) {
        // The rate is given in whole percent and stored as cents, so 25 becomes 25.00 and an exam
        // of 1200 is raised by a quarter to 1500.
        modGlobals.gblnIsHolidayToday = today;
        modGlobals.gdblHolidayRate = orvan::Money::fromCents(qint64(rate) * 100);
        modGlobals.gstrHolidayGreeting = QStringLiteral("JOY");
    };
    QStringList ticks;
    open(QStringLiteral("240001"), QStringLiteral("I"), [&](frmReceivableRequest& f) {
        // Set inside the callback, after the form has opened.
        holiday(true, 25);
        lookUp(f, QStringLiteral("ZQ"), QStringLiteral("ABG"));
        const ChargeRow exam = f.grid().row(1);
        EXPECT_EQ(exam.price->toPlain(2), "1500.00");
        EXPECT_EQ(exam.amount->toPlain(2), "1500.00");
        EXPECT_EQ(exam.basePrice->toPlain(2), "1200.00");
        EXPECT_EQ(exam.surchargedPrice.toPlain(2), "1500.00");
        EXPECT_EQ(f.HolidayPrice.toPlain(2), "1500.00");
        // After a priced exam the cursor moves on to Type. The marquee timer runs and the mark-up
        // box stays hidden.
        EXPECT_EQ(f.grid().CurrentCol(), col::Type);
        EXPECT_TRUE(f.Timer2->isActive());
        EXPECT_FALSE(f.pctMarkup->isVisibleTo(&f));
        lookUp(f, QStringLiteral("EQ"), QStringLiteral("VENT"));
        // VENT keeps its class A 900 and records no surcharged price.
        EXPECT_EQ(f.grid().row(2).price->toPlain(2), "900.00");
        EXPECT_TRUE(f.grid().row(2).surchargedPrice.isZero());
        // Gross sums the whole Price column: 1500 + 900 = 2,400.00. The form's holiday price stays
        // at the exam's 1500.
        EXPECT_EQ(f.txtGross->text(), "2,400.00");
        EXPECT_EQ(f.HolidayPrice.toPlain(2), "1500.00");
        ticks << f.lblHoliday->text();
        for (int i = 0; i < 6; ++i) {
            f.Timer2_Timer();
            ticks << f.lblHoliday->text();
        }
    });
    // Traced from the label: empty before the first tick, then one more character per tick up to
    // three, held for one tick, then starting again from "J".
    EXPECT_EQ(ticks, (QStringList{"", "J", "JO", "JOY", "JOY", "J", "JO"}));
    // Closing the form stops the marquee timer.
    EXPECT_FALSE(frmReceivableRequest::Default().Timer2->isActive()) << "stops when the form closes";

    // Rate 0: the price stays, the greeting starts all the same, going on
    // from where the last showing left the marquee; no greeting: an empty label.
    open(QStringLiteral("240001"), QStringLiteral("I"), [&](frmReceivableRequest& f) {
        holiday(true, 0);
        // HolidayPrice was reset when the form reopened, so nothing from the first showing carries
        // into this one.
        EXPECT_TRUE(f.HolidayPrice.isZero()) << "reset at each opening";
        lookUp(f, QStringLiteral("ZQ"), QStringLiteral("ABG"));
        EXPECT_EQ(f.grid().row(1).price->toPlain(2), "1200.00");
        EXPECT_TRUE(f.Timer2->isActive());
        EXPECT_EQ(f.lblHoliday->text(), "JOY") << "the marquee went on at 3 characters";
        // With the greeting cleared, ApplyHolidayRate leaves the label empty, and it stays empty
        // across three ticks.
        modGlobals.gstrHolidayGreeting.clear();
        f.ApplyHolidayRate();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.lblHoliday->text(), "");
            f.Timer2_Timer();
        }
    });
    open(QStringLiteral("240001"), QStringLiteral("I"), [&](frmReceivableRequest& f) {
        holiday(false, 25);
        // Without a holiday the look-up clears stale label text and does not start the timer.
        f.lblHoliday->setText(QStringLiteral("stale"));
        lookUp(f, QStringLiteral("ZQ"), QStringLiteral("ABG"));
        EXPECT_EQ(f.lblHoliday->text(), "");
        EXPECT_FALSE(f.Timer2->isActive());
    });
}

// The patient's class and switch as the form holds them: an out-patient
// after a class B in-patient prices at RateA (step 9 on); an in-patient
// priced after an out-patient's exam takes the switch that exam read again.
TEST_P(LateChargeForm, RoomClassAndSwitchBetweenPatients) {
    // With price-to-all on and 240003 on the self-paying account H1, the exam prices at 1320.00.
    // The out-patient opened next has an empty room class and gets RateA 1200, not its
    // predecessor's class rate.
    modGlobals.gblnIsAllowHMOPriceToAllPatients = true;
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'H1' WHERE IdNum = '240003'"));
    QString price;
    open(QStringLiteral("240003"), QStringLiteral("I"), [&](frmReceivableRequest& f) {
        lookUp(f, QStringLiteral("ZQ"), QStringLiteral("ABG"));
        price = f.grid().row(1).price->toPlain(2);
    });
    EXPECT_EQ(price, "1320.00");
    open(QStringLiteral("500001B"), QStringLiteral("O"), [&](frmReceivableRequest& f) {
        EXPECT_EQ(f.PatientRoomClass, "");
        lookUp(f, QStringLiteral("ZQ"), QStringLiteral("ABG"));
        price = f.grid().row(1).price->toPlain(2);
    });
    EXPECT_EQ(price, "1200.00") << "RateA, not RateB";

    // The HMO socialized switch: off in memory, on in the settings.
    modGlobals.gblnIsAllowHMOPriceToAllPatients = false;
    modGlobals.gblnAllowHMOSocializedPricing = false;
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C001' WHERE IdNum = '240003'"));
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET AllowHMOSocializedPricing = 1"));
    QStringList prices;
    auto examPrice = [&](const QString& id, const QString& type) {
        open(id, type, [&](frmReceivableRequest& f) {
            lookUp(f, QStringLiteral("ZQ"), QStringLiteral("ABG"));
            prices << f.grid().row(1).price->toPlain(2);
        });
    };
    examPrice(QStringLiteral("240003"), QStringLiteral("I"));
    examPrice(QStringLiteral("500001B"), QStringLiteral("O"));
    examPrice(QStringLiteral("240003"), QStringLiteral("I"));
    EXPECT_EQ(prices, (QStringList{"1320.00", "1200.00", "1188.00"}));
    EXPECT_TRUE(modGlobals.gblnAllowHMOSocializedPricing);
}

// Codes entered by Enter and by Tab offer the save only for a patient the
// opening found.
TEST_P(LateChargeForm, SaveOfferedOnlyForAPatient) {
    struct Case { const char* id; const char* type; bool offered; };
    // 999999 is a patient the opening cannot find, so Save stays off. For the two real patients it
    // comes on once a row is priced.
    for (const Case& c : {Case{"999999", "I", false}, Case{"240001", "I", true}, Case{"500001B", "O", true}}) {
        SCOPED_TRACE(c.id);
        QList<bool> states;
        open(QString::fromLatin1(c.id), QString::fromLatin1(c.type), [&](frmReceivableRequest& f) {
            FakeLookups fake;
            // Enter commits the typed code A1; Tab goes through the full list, whose choice the
            // fake returns as N1.
            fake.pickedExam = QStringLiteral("N1");   // the full list's choice on Tab
            f.grid().setLookups(&fake);
            ChargeGrid& g = f.grid();
            states << f.cmdSave->isEnabled();
            for (const bool enter : {true, false}) {
                const int r = g.RowCount() - 1;
                g.syncCursor(r, col::Dept);
                g.SetCellText(r, col::Dept, QStringLiteral("ZQ"));
                // Key 13 is the Return key, the same code the grid's key handler takes for Enter;
                // Tab is driven through the cell-edited handler instead.
                int key = 13;
                g.grdInput_KeyEvent(key);
                g.syncCursor(r, col::Code);
                g.SetCellText(r, col::Code, enter ? QStringLiteral("A1") : QStringLiteral("N1"));
                enter ? g.grdInput_KeyEvent(key) : g.grdInput_CellEdited();
                states << f.cmdSave->isEnabled() << f.cmdSavePrint->isEnabled();
            }
            // The gross after both rows sums the prices the fake look-ups wrote.
            EXPECT_EQ(f.txtGross->text(), "570.00");
        });
        // The first state is Save before any row. Then Save and Save-and-Print are recorded after
        // each of the two rows.
        EXPECT_EQ(states, (QList<bool>{false, c.offered, c.offered, c.offered, c.offered}));
    }
}

// The doctor boxes as this form wires them: Enter with "0" opens the name box,
// Enter with a code and the "..." button fill both boxes in their two name
// formats, a list closed says so.
TEST_P(LateChargeForm, RequestingDoctorBoxes) {
    QStringList seen;
    open(QStringLiteral("240001"), QStringLiteral("I"), [&](frmReceivableRequest& f) {
        // The name box starts disabled; an ID of "0" enables it without any message.
        EXPECT_FALSE(f.txtDoctor->isEnabled());
        f.txtDoctorID->setText(QStringLiteral("0"));
        press(f.txtDoctorID, Qt::Key_Return);
        EXPECT_TRUE(f.txtDoctor->isEnabled());
        EXPECT_TRUE(ui.texts().isEmpty());

        f.txtDoctorID->setText(QStringLiteral("D001"));
        // Enter with a known code fills the name as "DR." followed by first and last name. The
        // "..." button with the list's choice writes the name in its other, run-together format.
        press(f.txtDoctorID, Qt::Key_Return);
        seen << f.txtDoctorID->text() + QLatin1Char('|') + f.txtDoctor->text();

        answerList(QStringLiteral("D001"));
        f.txtDoctor->setText(QStringLiteral("SANTOS"));
        f.cmdDoctor->click();
        seen << f.txtDoctorID->text() + QLatin1Char('|') + f.txtDoctor->text();

        // With the list closed both boxes keep what was typed, and exactly one critical "DoctorId"
        // message is shown.
        answerList(QString());
        f.txtDoctorID->setText(QStringLiteral("D1"));
        f.txtDoctor->setText(QStringLiteral("D"));
        press(f.txtDoctorID, Qt::Key_Return);
        seen << f.txtDoctorID->text() + QLatin1Char('|') + f.txtDoctor->text();
    });
    EXPECT_EQ(seen, (QStringList{"D001|DR. RAMON SANTOS", "D001|DR. RAMONCRUZSANTOS", "D1|D"}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), "You must fill in the Requesting Doctor First!");
    EXPECT_EQ(ui.messages().back().caption, "DoctorId");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
}

// The form's grid under the offscreen platform: departments and codes typed
// with Enter and Tab, F3, and the total box after each.
TEST_P(LateChargeForm, TypingIntoTheGrid) {
    QStringList totals;
    open(QStringLiteral("240001"), QStringLiteral("I"), [&](frmReceivableRequest& f) {
        FakeLookups fake;
        f.grid().setLookups(&fake);
        // The grid is sized and shown so key events reach a real editor under the offscreen
        // platform. Keys go to the active editor when there is one, otherwise to the grid.
        f.grdInput->resize(900, 300);
        f.grdInput->show();
        auto target = [&f]() -> QWidget* { return f.grdInput->activeEditor() ? f.grdInput->activeEditor() : f.grdInput; };
        auto key = [&](int k, const QString& text = {}) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
            QApplication::sendEvent(target(), &press);
        };
        auto type = [&](const QString& text) {
            // Each character is sent as its upper-case key code with the original character as
            // text, as a keyboard would send it.
            for (const QChar c : text)
                key(c.toUpper().unicode(), QString(c));
        };
        auto enter = [&] { key(Qt::Key_Return, QStringLiteral("\r")); };
        type(QStringLiteral("ZQ"));
        enter();
        type(QStringLiteral("A1"));
        enter();
        // After ZQ/A1 the gross is 450.00; the medicine on the next row adds 35.50, making 485.50.
        totals << f.txtGross->text();
        f.grid().setCurrentCell(2, col::Dept);
        type(QStringLiteral("PH"));
        enter();
        type(QStringLiteral("M1"));
        enter();
        totals << f.txtGross->text();
        // A plain department by Tab goes to Amount; its code looks nothing up.
        f.grid().setCurrentCell(3, col::Dept);
        type(QStringLiteral("LR"));
        key(Qt::Key_Tab, QStringLiteral("\t"));
        // Records the column the cursor is in after Tab on the plain LR department.
        totals << QString::number(f.grdInput->CurrentCol());
        f.grid().setCurrentCell(1, col::Code);
        // F3 on the first row's Code: the gross falls by the exam's 450 to 35.50, and the row now
        // read at position 1 holds the medicine's code.
        key(Qt::Key_F3);
        totals << f.txtGross->text() << f.grdInput->CellText(1, col::Code);
        EXPECT_TRUE(f.cmdSave->isEnabled());
        // LR, committed by Tab, looks up only its department; no code look-up follows it.
        EXPECT_EQ(fake.calls, (QStringList{"ValidateRevenue(ZQ)", "LookupItemCode(A1)", "ValidateRevenue(PH)",
                                           "LookupMedicineOrSupply(M1,20)", "ValidateRevenue(LR)"}));
    });
    EXPECT_EQ(totals, (QStringList{"450.00", "485.50", "7", "35.50", "M1"}));
}

// Instantiates the parameterized LateChargeForm tests.
ORVAN_BOTH_BACKENDS(LateChargeForm);

} // namespace
} // namespace orvan::test

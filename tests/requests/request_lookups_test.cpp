// The request form's look-ups that fill a charge row from a code: section
// exams priced by the site's rate policy over real admissions, doctors, other
// revenue, doctors' exams, medicines and supplies, and what a failure leaves.
#include "RequestsFixture.h"
#include "core/modGlobals_Lookups.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
#include "platform/suite/Sarnet.h"
#include "platform/suite/Tavorn.h"
#include "requests/ChargeGrid.h"
#include "requests/clsLoadExam.h"
#include "requests/frmRequestLookups.h"
#include "requests/RowPricing.h"

namespace orvan::test {
namespace {

using requests::ChargeGrid;
using requests::ChargeRow;
namespace col = requests::col;

// Tests the look-ups that turn a typed code into a filled charge row: section exams, other
// revenue, doctors, doctors' exams, and medicines and supplies. SetUp connects the global code
// search, drug and drug-list objects to the test database, builds a RequestLookups on it, admits
// 240001 in room 301, and gives the ChargeGrid one empty row with the cursor on its code. Each
// case then sets site switches in modGlobals, writes the patient's tbPatient2 and account rows,
// and prepares the row's department. It calls one look-up and reads back the row's cells, locked
// columns, mblnLookupFailed and messages. The helpers must run in order: patientSide and account
// change the database, admit refreshes the cached patient and room class, and reset rebuilds the
// grid and clears messages.
class RequestLookupsTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        patients();
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        modGlobals.gobjDrug->InitConnect(&db());
        modGlobals.gobjListDrugs = std::make_shared<Sarnet::clsListDrugs>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        // Built before admit(), which writes into lookups->patient.
        lookups = std::make_unique<requests::RequestLookups>(db());
        admit(QStringLiteral("301"));
        grid.model().setRows({ChargeRow{}});
        // Grid row 1 is the first model row; the other helpers follow the same offset.
        grid.setCurrentCell(1, col::Code);
    }
    // The form's patient: admission 240001 in the room (its class kept at load).
    void admit(const QString& room, const QString& type = QStringLiteral("I")) {
        // The room is written to the database and also copied into the cached patient below, so
        // both agree.
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = ? WHERE IdNum = '240001'"), {room});
        lookups->patient.patientType = type;
        lookups->patient.idNum = QStringLiteral("240001");
        lookups->patient.hospNum = QStringLiteral("H100");
        lookups->patient.room = room;
        // The room class is computed once, from the database, at admit time; a later room change
        // needs another admit().
        lookups->patient.roomClass = modGlobalsFn::GetRoomClassification(room);
    }
    // Delete then insert keeps exactly one tbPatient2 row. cashBasis 1 sets Askcashbasis, which
    // the restricted-exam case relies on.
    void patientSide(const char* admissionType, int cashBasis = 0) {
        db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbPatient2 WHERE IdNum = '240001'"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, AdmissionTypeID, Askcashbasis) VALUES ('240001', ?, ?)"),
                     {QString::fromLatin1(admissionType), cashBasis});
    }
    // An empty argument becomes SQL null through db::nullText(); first sets AccountNum and second
    // sets AccountNum1.
    void account(const char* first, const char* second = "") {
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = ?, AccountNum1 = ? WHERE IdNum = '240001'"),
                     {*first ? QVariant(QString::fromLatin1(first)) : db::nullText(),
                      *second ? QVariant(QString::fromLatin1(second)) : db::nullText()});
    }
    // A fresh row of the department, the cursor on its code.
    void newRow(const QString& dept) {
        // Gives the trailing empty row the department and appends a new empty row, so the grid
        // always ends in a blank row. RowCount() - 2 then lands on the row just given the
        // department.
        std::vector<ChargeRow> rows = grid.model().rows();
        rows.back().dept = dept;
        rows.push_back(ChargeRow{});
        grid.model().setRows(rows);
        grid.setCurrentCell(grid.RowCount() - 2, col::Code);
    }
    // Row 1 gets the department and a blank row follows. The failure flag and messages are cleared
    // so each case starts with no leftovers.
    void reset(const QString& dept) {
        ChargeRow r;
        r.dept = dept;
        grid.model().setRows({r, ChargeRow{}});
        grid.setCurrentCell(1, col::Code);
        grid.mblnLookupFailed = false;
        ui.clear();
    }
    // Reads "-" when no price was written, so a refused look-up is told apart from a price of
    // 0.00.
    QString price() const { return grid.current().price ? grid.current().price->toPlain(2) : QStringLiteral("-"); }
    QString amount() const { return grid.current().amount ? grid.current().amount->toPlain(2) : QStringLiteral("-"); }
    void answerDrugList(const QString& code) {
        // Chooses the list row whose code matches. An empty or unmatched code chooses nothing,
        // which the medicine cases treat as the list closed without a choice.
        ui.onModal(QStringLiteral("frmDrugList"), [code](QDialog* d) {
            // The modal is taken to be a suite::PickList.
            auto* list = static_cast<suite::PickList*>(d);
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == code)
                    list->choose(i);
        });
    }

    // Rebuilt in every SetUp on the fixture's database.
    std::unique_ptr<requests::RequestLookups> lookups;
    ChargeGrid grid;
};

// ABG of the fixture: RateA 1200, B 1320, E 1920, F 960, H 1080; HMORateB 1188,
// HMORateE 1728; HMOICURate 2160; ICURate 2400; Outpatient 1200.
TEST_P(RequestLookupsTest, ExamsArePricedBySiteSwitchesAndAdmission) {
    // Room 304 has no class and prices 0. Room 305's station 'icu' and room 306's 'NICU' probe the
    // intensive-care match, which isIcuStation shows is case sensitive. ICU-1 is used as a room in
    // the cases.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID) VALUES "
                                "('302', 'B', '3N'), ('303', 'F', '3S'), ('304', NULL, '3S'), ('305', 'B', 'icu'), "
                                "('306', 'B', 'NICU')"));
    // VA is an HMO with MarkupIn 12.5; INT1 is marked international.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company, MarkupIn, MarkupOut, IsHMO, InterNational) "
                                "VALUES ('VA', 'VETERANS HMO', 12.5, 0, 'Y', 'N'), ('INT1', 'GLOBAL CARE', 0, 0, 'N', 'Y')"));
    struct Case {
        const char* name;
        const char* site;
        const char* switches;   // T tolvane, N international, U icu, S hmo socialized, P price to all, A hospital A
        const char* room;
        const char* type;
        const char* admissionType;
        const char* account;
        const char* account1;
        const char* price;
    };
    // Worked case: with price-to-all on, VA prices at 1215.00 = 1080 × 1.125, the HMO 1080 raised
    // by VA's 12.5 % markup. In the last case hospital A, applied after the international step,
    // leaves the non-HMO C002 patient at class B's 1320.
    const Case cases[] = {
        {"class B room", "", "", "302", "I", "", "", "", "1320.00"},
        {"an out-patient prices at Outpatient", "", "", "302", "O", "", "", "", "1200.00"},
        {"a room without a class prices 0", "", "", "304", "I", "", "", "", "0.00"},
        {"JEB: the patient's rate class (special admission F)", "JEB", "", "302", "I", "9", "", "", "960.00"},
        {"BREK: an HMO class P account gets RateH", "BREK", "", "304", "I", "", "C001", "", "1080.00"},
        {"GOSK: a plain company keeps the class", "GOSK", "", "302", "I", "", "C002", "", "1320.00"},
        {"affiliated patient, switch on", "", "T", "302", "I", "TN", "", "", "960.00"},
        {"affiliated patient, switch off", "", "", "302", "I", "TN", "", "", "1320.00"},
        {"international account, class B", "", "N", "302", "I", "", "", "INT1", "1188.00"},
        {"international account, class F keeps its rate", "", "N", "303", "I", "", "", "INT1", "960.00"},
        {"intensive care station", "", "U", "ICU-1", "I", "", "", "", "2400.00"},
        {"a station 'icu' is not intensive care", "", "U", "305", "I", "", "", "", "1320.00"},
        {"HMO in intensive care, socialized", "", "S", "306", "I", "", "C001", "", "2160.00"},
        {"HMO, socialized, class B", "", "S", "302", "I", "", "C001", "", "1188.00"},
        {"not HMO, socialized, ICU beats the affiliated rate", "", "TS", "306", "I", "TN", "", "", "2400.00"},
        {"HMO price to all: VA with 12.5 %", "", "P", "302", "I", "", "VA", "", "1215.00"},
        {"HMO price to all: another HMO", "", "P", "302", "I", "", "C001", "", "1080.00"},
        {"hospital A socialized, HMO class E", "", "A", "ICU-1", "I", "", "C001", "", "1728.00"},
        {"the last step decides: international then hospital A", "", "NA", "302", "I", "", "C002", "INT1", "1320.00"},
    };
    // Per case: switches first, then the tbPatient2 and account rows, then admit, so the room
    // class is read after the room is set, and reset just before the look-up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sw = QString::fromLatin1(c.switches);
        modGlobals.gstrClientName = QString::fromLatin1(c.site);
        modGlobals.gblnIsTolvane = sw.contains(QLatin1Char('T'));
        modGlobals.gblnIsInterNationalRate = sw.contains(QLatin1Char('N'));
        modGlobals.gblnIsAllowICURate = sw.contains(QLatin1Char('U'));
        modGlobals.gblnAllowHMOSocializedPricing = sw.contains(QLatin1Char('S'));
        modGlobals.gblnIsAllowHMOPriceToAllPatients = sw.contains(QLatin1Char('P'));
        modGlobals.gblnAllowHospitalASocializedPricing = sw.contains(QLatin1Char('A'));
        patientSide(c.admissionType);
        account(c.account, c.account1);
        admit(QString::fromLatin1(c.room), QString::fromLatin1(c.type));
        reset(QStringLiteral("ZQ"));
        lookups->LookupItemCode(grid, QStringLiteral("ABG"));
        EXPECT_FALSE(grid.mblnLookupFailed);
        EXPECT_EQ(price(), c.price);
        // Price, amount and base price agree because quantity is 1 and no holiday surcharge is on.
        EXPECT_EQ(amount(), c.price);
        EXPECT_EQ(grid.current().basePrice->toPlain(2), c.price);
        // A priced exam shows no message in any case; the joined texts show what appeared if one
        // did.
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    }
    // The row as a priced exam leaves it.
    EXPECT_EQ(grid.current().code, "ABG");
    EXPECT_EQ(grid.current().description, "ARTERIAL BLOOD GAS");
    EXPECT_EQ(grid.current().quantity, "1");
    EXPECT_EQ(grid.current().dept, "ZQ");
    EXPECT_EQ(grid.current().fixRate, "N");
    EXPECT_FALSE(grid.isColumnLocked(col::Price)) << "flag N: the price may be typed";
    // The global exam loader holds the last exam looked up.
    EXPECT_EQ(modGlobals.gclsLoadExam->ExamID(), "ABG");
    reset(QStringLiteral("ZQ"));
    lookups->LookupItemCode(grid, QStringLiteral("NEB"));
    // NEB carries fix-rate flag Y in the fixture.
    EXPECT_TRUE(grid.isColumnLocked(col::Price)) << "flag Y locks it";
}

TEST_P(RequestLookupsTest, ExamRefusalsWriteNoCell) {
    // Not found: the cursor goes back to the department.
    reset(QStringLiteral("ZQ"));
    lookups->LookupItemCode(grid, QStringLiteral("NOSUCH"));
    // An unknown code sets the failure flag, shows a plain message and sends the cursor back to
    // the department column.
    EXPECT_TRUE(grid.mblnLookupFailed);
    EXPECT_EQ(ui.lastText(), "Item Code does not exist.");
    EXPECT_EQ(ui.messages().back().caption, "Message");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::None);
    EXPECT_EQ(grid.CurrentCol(), col::Dept);
    EXPECT_EQ(grid.current().code, "");

    // The same exam twice.
    reset(QStringLiteral("ZQ"));
    lookups->LookupItemCode(grid, QStringLiteral("ABG"));
    newRow(QStringLiteral("ZQ"));
    // The same exam code in the same department on another row.
    lookups->LookupItemCode(grid, QStringLiteral("ABG"));
    EXPECT_TRUE(grid.mblnLookupFailed);
    EXPECT_EQ(ui.lastText(), "You have already entered that item code");
    // Unlike the not-found case, the cursor stays on the code.
    EXPECT_EQ(grid.CurrentCol(), col::Code);
    EXPECT_EQ(grid.current().description, "") << "refused before any cell is written";
    EXPECT_FALSE(grid.current().price);

    // A restricted exam for a cash-basis account.
    modGlobals.gblnAllowUnrestrictedValidation = true;
    // Makes NEB restricted; together with the switch above and a cash-basis account the charge is
    // refused.
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET Unrestricted = '0' WHERE VekExamID = 'NEB'"));
    patientSide("", 1);
    reset(QStringLiteral("ZQ"));
    lookups->LookupItemCode(grid, QStringLiteral("NEB"));
    EXPECT_EQ(ui.lastText(), "Non-Emergency items cannot be charged for CASH-BASIS patient(s). Please proceed to Cash Assessment entry.");
    EXPECT_TRUE(grid.mblnLookupFailed);
    EXPECT_EQ(grid.current().description, "");
    patientSide("", 0);
    ui.clear();
    // The same row, after cash basis is turned off, now takes NEB at 350.
    lookups->LookupItemCode(grid, QStringLiteral("NEB"));
    EXPECT_FALSE(grid.mblnLookupFailed) << "not under cash basis: taken";
    EXPECT_EQ(price(), "350.00");
}

TEST_P(RequestLookupsTest, AHolidayRaisesANewExamButNotOtherRevenue) {
    modGlobals.gblnIsHolidayToday = true;
    // The holiday rate takes 1200 to 1500, a 25 % rise, while basePrice keeps the unraised 1200.
    modGlobals.gdblHolidayRate = orvan::Money::fromUnits(25 * 10000);
    std::vector<bool> greetings;
    // Records each surcharge notice with its holiday flag; one exam gives one notice.
    lookups->examSurcharge.shown = [&](bool holiday) { greetings.push_back(holiday); };
    reset(QStringLiteral("ZQ"));
    lookups->LookupItemCode(grid, QStringLiteral("ABG"));
    EXPECT_EQ(price(), "1500.00");
    EXPECT_EQ(amount(), "1500.00");
    EXPECT_EQ(grid.current().basePrice->toPlain(2), "1200.00");
    EXPECT_EQ(greetings, std::vector<bool>{true});

    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, FixRate, "
                                "Outpatient, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES "
                                "('VENT', 'VENTILATOR RENTAL', 'EQ', 'N', 900, 900, 950, 1000, 1050, 1100, 700, 900, 900, 900)"));
    newRow(QStringLiteral("EQ"));
    // Other revenue is not raised: 900 is VENT's RateA, the same rate column that gives ABG its
    // 1200 in room 301.
    lookups->LookupItemCode(grid, QStringLiteral("VENT"));
    EXPECT_EQ(price(), "900.00");
}

// The same-day notice a look-up shows is of the item in the row's department:
// equipment "ABG" charged today is not the exam charged again, nor the exam
// the equipment, whichever look-up fills the row.
TEST_P(RequestLookupsTest, TheSameDayNoticeIsOfTheItemOfTheRowsDepartment) {
    // An equipment item shares the exam's code ABG under department EQ.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, FixRate, "
                                "Outpatient, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES "
                                "('ABG', 'BLOOD GAS KIT RENTAL', 'EQ', 'Y', 300, 300, 300, 300, 300, 300, 300, 300, 300, 300)"));
    // Records one charge of item ABG made now, under the given department, using slip as both
    // RequestNum and RefNum.
    const auto charge = [this](const char* dept, const char* slip) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                    "RefNum, PatientType, TransDate, RequestStatus, Quantity, Amount) "
                                    "VALUES (?, 'H100', '240001', 'ABG', ?, ?, 'I', ?, 'X', 1, 100)"),
                     {QLatin1String(slip), QLatin1String(dept), QLatin1String(slip), db().serverNow()});
    };
    enum Lookup { ItemCode, CellEdit };
    struct Case { const char* rowDept; Lookup lookup; const char* notice; };
    // Each case resets the row to its department and runs either the item-code look-up or the
    // cell-edit one. It then expects no message when notice is null, otherwise exactly one that
    // starts with notice.
    const auto run = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.rowDept) + (c.lookup == ItemCode ? " code" : " cell edit"));
            reset(QLatin1String(c.rowDept));
            c.lookup == ItemCode ? lookups->LookupItemCode(grid, QStringLiteral("ABG"))
                                 : lookups->LookupOtherRevenue(grid, QStringLiteral("ABG"));
            EXPECT_FALSE(grid.mblnLookupFailed);
            if (!c.notice) {
                EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
                continue;
            }
            ASSERT_EQ(ui.messages().size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(ui.lastText().startsWith(QLatin1String(c.notice))) << ui.lastText().toStdString();
            EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        }
    };
    // The exam alone charged today.
    charge("ZQ", "C1ZQ");
    // Only the ZQ exam has been charged, so both EQ look-ups stay silent.
    run({{"ZQ", ItemCode, "ARTERIAL BLOOD GAS was already charged to this patient today (1 time, last at "},
         {"EQ", ItemCode, nullptr},
         {"EQ", CellEdit, nullptr}});
    // The equipment too, later: each is told of itself alone.
    charge("EQ", "C2ZQ");
    // Each department's row is told only of its own item's charge.
    run({{"ZQ", ItemCode, "ARTERIAL BLOOD GAS was already charged to this patient today (1 time, last at "},
         {"EQ", ItemCode, "BLOOD GAS KIT RENTAL was already charged to this patient today (1 time, last at "},
         {"EQ", CellEdit, "BLOOD GAS KIT RENTAL was already charged to this patient today (1 time, last at "}});
}

TEST_P(RequestLookupsTest, OtherRevenueTakesItsOwnFlagAndTheAffiliatedRate) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, FixRate, "
                                "Outpatient, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES "
                                "('VENT', 'VENTILATOR RENTAL', 'EQ', 'N', 800, 900, 950, 1000, 1050, 1100, 700, 900, 900, 900), "
                                "('O2T', 'OXYGEN TANK', 'OX', 'Y', 300, 350, 360, 370, 380, 390, 250, 350, 350, 350)"));
    // The exam record holds a "Y" exam; the other revenue's own "N" decides.
    reset(QStringLiteral("ZQ"));
    // NEB, an exam whose flag is Y, fills the first row; the VENT row that follows must take its
    // own N.
    lookups->LookupItemCode(grid, QStringLiteral("NEB"));
    newRow(QStringLiteral("EQ"));
    lookups->LookupItemCode(grid, QStringLiteral("VENT"));
    EXPECT_EQ(grid.current().description, "VENTILATOR RENTAL");
    EXPECT_EQ(price(), "900.00");
    EXPECT_EQ(grid.current().fixRate, "N");
    EXPECT_FALSE(grid.isColumnLocked(col::Amount));
    newRow(QStringLiteral("EQ"));
    lookups->LookupItemCode(grid, QStringLiteral("VENT"));
    // Unlike exams, other revenue is allowed a second row with the same code.
    EXPECT_FALSE(grid.mblnLookupFailed) << "the same other revenue may stand twice";
    EXPECT_EQ(grid.current().code, "VENT");

    // Affiliated institution: RateF whatever the site switch; out-patients at Outpatient.
    modGlobals.gblnIsTolvane = false;
    patientSide("TN");
    reset(QStringLiteral("OX"));
    lookups->LookupItemCode(grid, QStringLiteral("O2T"));
    EXPECT_EQ(price(), "250.00");
    EXPECT_TRUE(grid.isColumnLocked(col::Amount));
    patientSide("");
    // An out-patient gets O2T's Outpatient rate, 300.
    admit(QStringLiteral("301"), QStringLiteral("O"));
    reset(QStringLiteral("OX"));
    lookups->LookupItemCode(grid, QStringLiteral("O2T"));
    EXPECT_EQ(price(), "300.00");

    // The look-up after a cell edit prices at RateA (RateF for the affiliated).
    reset(QStringLiteral("EQ"));
    // The cell-edit path prices VENT at RateA 900, and at RateF 700 once the patient is
    // affiliated.
    lookups->LookupOtherRevenue(grid, QStringLiteral("VENT"));
    EXPECT_EQ(price(), "900.00");
    patientSide("TN");
    reset(QStringLiteral("EQ"));
    lookups->LookupOtherRevenue(grid, QStringLiteral("VENT"));
    EXPECT_EQ(price(), "700.00");
    reset(QStringLiteral("EQ"));
    lookups->LookupOtherRevenue(grid, QStringLiteral("NOSUCH"));
    EXPECT_TRUE(grid.mblnLookupFailed);
    EXPECT_EQ(ui.lastText(), "Item Code does not exist.");
    // Unlike the item-code look-up, a miss here leaves the cursor on the code.
    EXPECT_EQ(grid.CurrentCol(), col::Code);
}

TEST_P(RequestLookupsTest, DoctorsByTheCodeMdAndOnDoctorRows) {
    reset(QStringLiteral("ZQ"));
    // Price is locked first, so the check below shows the doctor look-up unlocks it.
    grid.LockColumn(col::Price);
    // The code md, in lowercase, switches the row to a doctor: the department becomes MD and the
    // cursor moves on to Amount.
    lookups->LookupItemCode(grid, QStringLiteral("md"));
    EXPECT_EQ(grid.current().dept, "MD");
    EXPECT_EQ(grid.current().code, "D001");
    EXPECT_EQ(grid.current().description, "SANTOS,RAMON CRUZ");
    EXPECT_EQ(grid.current().quantity, "1");
    EXPECT_FALSE(grid.current().price) << "its price cells are not touched";
    EXPECT_FALSE(grid.isColumnLocked(col::Price)) << "the fee is typed as the price";
    EXPECT_EQ(grid.CurrentCol(), col::Amount);

    reset(QStringLiteral("MD"));
    grid.LockColumn(col::Price);
    // Validating a code on an MD row writes a different description from the md look-up above, and
    // zero price, amount and base price.
    lookups->ValidateDoctorCode(grid, QStringLiteral("D001"));
    EXPECT_EQ(grid.current().description, "SANTOS,RAMON");
    EXPECT_EQ(price(), "0.00");
    EXPECT_EQ(amount(), "0.00");
    EXPECT_EQ(grid.current().basePrice->toPlain(2), "0.00");
    EXPECT_FALSE(grid.isColumnLocked(col::Price)) << "the fee is typed as the price";

    reset(QStringLiteral("MD"));
    lookups->ValidateDoctorCode(grid, QStringLiteral("NOBODY"));
    // A code matching no doctor shows nothing and leaves the row empty.
    EXPECT_TRUE(ui.texts().isEmpty()) << "nothing matched and nothing was cancelled";
    EXPECT_EQ(grid.current().code, "");
}

TEST_P(RequestLookupsTest, DoctorsExamsArePickedOncePerDepartment) {
    // The doctors' exams of their own departments.
    for (const char* dept : {"MD", "LR"})
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID, RateA, RateF, FixRate) "
                                    "VALUES (?, 'NEBULIZATION READING', ?, 350, 280, 'Y')"),
                     {QStringLiteral("NEB") + QString::fromLatin1(dept), QString::fromLatin1(dept)});
    // The renames give the MD and LR departments one exam each under distinct ids.
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET VekExamID = 'NEBR' WHERE VekExamID = 'NEBMD'"));
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET VekExamID = 'NEBX' WHERE VekExamID = 'NEBLR'"));
    reset(QStringLiteral("MD"));
    // A doctor's exam fills code, description and an amount of RateA 350, but leaves price and
    // quantity empty.
    EXPECT_TRUE(lookups->PickExam(grid, QStringLiteral("NEBR")));
    EXPECT_EQ(grid.current().code, "NEBR");
    EXPECT_EQ(grid.current().description, "NEBULIZATION READING");
    EXPECT_EQ(amount(), "350.00");
    EXPECT_FALSE(grid.current().price) << "price and quantity stay empty";
    EXPECT_EQ(grid.current().quantity, "");

    newRow(QStringLiteral("MD"));
    // The same exam in the same department on a later row is refused, and the row's code cell is
    // emptied.
    EXPECT_FALSE(lookups->PickExam(grid, QStringLiteral("NEBR")));
    EXPECT_EQ(ui.lastText(), "Exam already selected.");
    EXPECT_EQ(ui.messages().back().caption, "Assessment");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
    EXPECT_EQ(grid.current().code, "") << "the current cell is emptied";
    // IsDuplicateRow skips the row index it is given, so row 1 is not counted against itself.
    EXPECT_TRUE(requests::RequestLookups::IsDuplicateRow(grid, grid.CurrentRow(), QStringLiteral("MD"), QStringLiteral("NEBR")));
    EXPECT_FALSE(requests::RequestLookups::IsDuplicateRow(grid, 1, QStringLiteral("MD"), QStringLiteral("NEBR")))
        << "a row is no duplicate of itself";
    newRow(QStringLiteral("LR"));
    EXPECT_TRUE(lookups->PickExam(grid, QStringLiteral("NEBX"))) << "another department's list";

    // Admission type 9 prices at RateF, here 280.
    patientSide("9");
    reset(QStringLiteral("MD"));
    EXPECT_TRUE(lookups->PickExam(grid, QStringLiteral("NEBR")));
    EXPECT_EQ(amount(), "280.00") << "a special admission's RateF";
    reset(QStringLiteral("MD"));
    EXPECT_FALSE(lookups->PickExam(grid, QStringLiteral("NOSUCH")));
}

// A search whose row vanishes under it (the row set's "no current record")
// the given number of times before it answers as the real search does.
class VanishingSearch : public Fennix::clsCodeSearch {
public:
    // Counts down the searches that throw before the real search runs.
    int vanish = 0;
    // Every search text in call order, so a test can see the retry and what it searched for.
    QStringList texts;
    bool SearchListing(QString& text, int listType) override {
        texts << text;
        // Post-decrement: vanish 1 throws on the first call only, vanish 2 on the first two.
        if (vanish-- > 0)
            throw db::NoCurrentRecord(QStringLiteral("No current record (row 0 of 0)"));
        return Fennix::clsCodeSearch::SearchListing(text, listType);
    }
};

TEST_P(RequestLookupsTest, AVanishedExamRowIsSearchedAgainOnceWithoutItsCode) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID, RateA, RateF, FixRate) "
                                "VALUES ('NEBR', 'NEBULIZATION READING', 'MD', 350, 280, 'Y')"));
    auto search = std::make_shared<VanishingSearch>();
    search->Connection = &db();
    modGlobals.gobjCodeSearch = search;

    // Once: searched again with no code, which finds the department's only exam.
    search->vanish = 1;
    reset(QStringLiteral("MD"));
    EXPECT_TRUE(lookups->PickExam(grid, QStringLiteral("NEBX")));
    // The second search ran with an empty text and found the department's only exam, NEBR, with no
    // message shown.
    EXPECT_EQ(search->texts, (QStringList{QStringLiteral("NEBX"), QString()}));
    EXPECT_EQ(grid.current().code, "NEBR");
    EXPECT_TRUE(ui.messages().empty());

    // Twice: the retry ends, the failure is shown and the row stays as it was.
    search->vanish = 2;
    search->texts.clear();
    reset(QStringLiteral("MD"));
    EXPECT_FALSE(lookups->PickExam(grid, QStringLiteral("NEBX")));
    // Only two searches ran: the retry happens once and then the failure is shown.
    EXPECT_EQ(search->texts.size(), 2);
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    EXPECT_EQ(grid.current().code, "");
}

TEST_P(RequestLookupsTest, MedicinesAndSuppliesOverATableOfItems) {
    // Two items share classification BRD; the cases tell apart an inactive one and one with no
    // stock.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, ClassificationCode, Status, PNF) VALUES "
                                "('100234', 'DIALYSATE', 'HDM', 0, 'N'), ('100300', 'OLD STOCK', 'BRD', 1, 'Y'), "
                                "('100400', 'EMPTY SHELF', 'BRD', 1, 'Y')"));
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) VALUES "
                                "('100234', '20', 5, 410.5, 400), ('100300', '20', 5, 10, 10), ('100400', '20', 0, 12, 12)"));
    // Patient 240001 is made a PHIC member.
    db().execute(QStringLiteral("INSERT INTO STATION.tbPHICMember (IdNum, PHICNum) VALUES ('240001', 'P1')"));
    // The company price that PYRT uses for PH0001 at location 20.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES ('PH0001', '20', 33.25)"));
    // Charges go to company C002.
    account("C002");

    struct Case {
        const char* name;
        const char* typed;
        const char* pick;            // the drug list's choice ("" none opens or cancelled)
        const char* site;
        bool pnf, zeroOnHand;
        ui::Answer answer;
        bool result;
        const char* message;
        const char* code;            // the row afterwards
        const char* description;
        const char* price;
        const char* location;
    };
    const Case cases[] = {
        {"a code with letters opens the list", "SALB", "PH0001", "", false, false, ui::Answer::Ok, true, "",
         "PH0001", "SALBRID", "38.50", "20"},
        {"a numeric code goes straight to the search", "100234", "", "", false, false, ui::Answer::Ok, true, "",
         "100234", "DIALYSATE", "410.50", "20"},
        {"not found", "999999", "", "", false, false, ui::Answer::Ok, false, "Item not found on file.", "", "", "-", ""},
        {"the list closed without a choice", "ZZZ", "", "", false, false, ui::Answer::Ok, false, "", "", "", "-", ""},
        {"not on the formulary: No", "100234", "", "", true, false, ui::Answer::No, false,
         "DIALYSATE is not under PNF List. Do you want to Proceed?", "100234", "", "-", ""},
        {"not on the formulary: Yes", "100234", "", "", true, false, ui::Answer::Yes, true,
         "DIALYSATE is not under PNF List. Do you want to Proceed?", "100234", "DIALYSATE", "410.50", "20"},
        {"no stock with the switch on keeps the location", "100400", "", "", false, true, ui::Answer::Ok, false,
         "EMPTY SHELF has no stocks left. The system can't process the specified item.", "", "", "-", "20"},
        {"inactive", "100300", "", "", false, true, ui::Answer::Ok, false, "Record is inactive...please reenter...", "", "", "-", ""},
        {"company price at PYRT", "SALB", "PH0001", "PYRT", false, false, ui::Answer::Ok, true, "",
         "PH0001", "SALBRID", "33.25", "20"},
        {"PYRT without a company price: selling price", "IPRA", "PH0002", "PYRT", false, false, ui::Answer::Ok, true, "",
         "PH0002", "IPRALIN", "96.00", "20"},
        {"company price elsewhere: selling price", "SALB", "PH0001", "JEB", false, false, ui::Answer::Ok, true, "",
         "PH0001", "SALBRID", "38.50", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modGlobals.gstrClientName = QString::fromLatin1(c.site);
        modGlobals.gblnActivatePNF = c.pnf;
        modGlobals.gblnAllowZeroOnHand = c.zeroOnHand;
        ChargeRow r;
        r.dept = QStringLiteral("PH");
        r.locationId = QStringLiteral("20");
        // An empty expected location starts the row with none; only the no-stock case expects
        // location 20 kept.
        if (QByteArray(c.location).isEmpty())
            r.locationId.clear();
        grid.model().setRows({r, ChargeRow{}});
        grid.setCurrentCell(1, col::Code);
        ui.clear();
        // Each case installs its own list handler and Yes/No answer before the look-up.
        answerDrugList(QString::fromLatin1(c.pick));
        ui.answer(c.answer);
        EXPECT_EQ(lookups->LookupMedicineOrSupply(grid, QString::fromLatin1(c.typed), QStringLiteral("20")), c.result);
        // All texts joined by "|"; the empty string means no message was shown.
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString::fromLatin1(c.message));
        EXPECT_EQ(grid.current().code, c.code);
        EXPECT_EQ(grid.current().description, c.description);
        EXPECT_EQ(price(), c.price);
        EXPECT_EQ(grid.current().locationId, c.location);
        if (c.result) {
            EXPECT_EQ(grid.current().quantity, "1");
            // A taken item has quantity 1, and its base price equals its price.
            EXPECT_EQ(grid.current().basePrice, grid.current().price);
        }
    }
    // mdblCompanyPrice still holds 33.25 from the PYRT case, although a later case priced PH0001
    // at its selling price.
    EXPECT_EQ(lookups->mdblCompanyPrice.toPlain(2), "33.25") << "kept from the last company price";
}

TEST_P(RequestLookupsTest, AFailedStatementLeavesTheRowAndSaysSo) {
    reset(QStringLiteral("ZQ"));
    lookups->LookupItemCode(grid, QStringLiteral("NEB"));
    newRow(QStringLiteral("ZQ"));
    // Marks the row's type so that before holds a row distinct from a fresh one.
    grid.updateCurrent([](ChargeRow& r) { r.type = QStringLiteral("ROUTINE"); });
    const ChargeRow before = grid.current();
    grid.mblnLookupFailed = false;
    // Fails each statement the look-up runs in turn, up to the fourth.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        ui.clear();
        db().failNthStatement(n);
        lookups->LookupItemCode(grid, QStringLiteral("ABG"));
        db().failNthStatement(0);
        if (!grid.mblnLookupFailed)
            break;   // the look-up ran fewer statements than n
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.lastText().endsWith(QStringLiteral("\r\n\r\nPlease notify the IT department.")));
        EXPECT_EQ(ui.messages().back().caption, "Warning");
        EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
        // After any failing statement the row keeps its code and description, gets no price, and
        // the cursor stays on the code.
        EXPECT_EQ(grid.current().code, before.code);
        EXPECT_EQ(grid.current().description, before.description);
        EXPECT_FALSE(grid.current().price);
        EXPECT_EQ(grid.CurrentCol(), col::Code);
        grid.mblnLookupFailed = false;
    }
    ui.clear();
    // With no fault the same row takes ABG at RateA 1200, so no failure left the row unusable.
    lookups->LookupItemCode(grid, QStringLiteral("ABG"));
    EXPECT_FALSE(grid.mblnLookupFailed);
    EXPECT_EQ(price(), "1200.00");
}

TEST_P(RequestLookupsTest, SmallLookUpsReadTheirRowsBound) {
    namespace p = requests::pricing;
    EXPECT_TRUE(p::IsFixrateComm(db(), QStringLiteral("NEB")));
    EXPECT_FALSE(p::IsFixrateComm(db(), QStringLiteral("ABG")));
    // A quoted SQL fragment as the exam id reads false.
    EXPECT_FALSE(p::IsFixrateComm(db(), QStringLiteral("x' OR '1'='1")));
    EXPECT_FALSE(p::Check_IfHMO(db(), QStringLiteral("NOSUCH"))) << "no row is False";
    account("C001");
    // A padded id is found, and company C001 counts as an HMO.
    EXPECT_TRUE(p::Check_IfHMO(db(), QStringLiteral(" 240001 ")));
    EXPECT_TRUE(p::GetCompanyPrice(db(), QStringLiteral("240001")));
    account("H100");
    // Account H100 is the patient's own hospital number, so there is no company price.
    EXPECT_FALSE(p::GetCompanyPrice(db(), QStringLiteral("240001"))) << "charged to the patient's own account";
    EXPECT_EQ(p::GetInterNationalRate(db(), QStringLiteral("ABG"), QStringLiteral("J")).toPlain(2), "1080.00");
    EXPECT_EQ(p::GetInterNationalRate(db(), QStringLiteral("ABG"), QStringLiteral("HMOICURATE")).toPlain(2), "2160.00");
    // Rate name K reads zero.
    EXPECT_TRUE(p::GetInterNationalRate(db(), QStringLiteral("ABG"), QStringLiteral("K")).isZero());
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET ICURate = NULL WHERE VekExamID = 'NEB'"));
    EXPECT_TRUE(p::GetICURate(db(), QStringLiteral("NEB")).isZero()) << "a null rate reads 0";
    EXPECT_TRUE(p::GetICURate(db(), QStringLiteral("NOSUCH")).isZero());
    EXPECT_TRUE(p::IsNotCashBasis(db(), QStringLiteral("NOSUCH")));
    // On-hand stock is per location: 100 at location 20, and 0 at 21, which has no row.
    EXPECT_DOUBLE_EQ(p::Check_OnHand(db(), QStringLiteral("PH0001"), QStringLiteral("20")), 100.0);
    EXPECT_DOUBLE_EQ(p::Check_OnHand(db(), QStringLiteral("PH0001"), QStringLiteral("21")), 0.0);
    EXPECT_FALSE(p::GetSettingSocializedPricing(db()));
    const db::Recordset marks = p::markupList(db());
    ASSERT_GE(marks.recordCount(), 1);
    // The column name is compared in lowercase, since its case depends on the backend.
    EXPECT_EQ(marks.fieldName(1).toLower(), "markuppercent");
    EXPECT_TRUE(p::isIcuStation(QStringLiteral("SICU")));
    // The station match is case sensitive: SICU matches and lowercase icu does not.
    EXPECT_FALSE(p::isIcuStation(QStringLiteral("icu")));
}

// Instantiates this TEST_P suite under the macro's parameter set.
ORVAN_BOTH_BACKENDS(RequestLookupsTest);

} // namespace
} // namespace orvan::test

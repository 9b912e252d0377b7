// The request entry form under the offscreen platform: its openings (the
// in-patient list, a nurse request, a cash-basis patient), its checks, the
// doctor pick, the surcharge boxes and a second opening while it is open.
#include "WindowKeys.h"
#include "RequestsFixture.h"
#include "core/Vb.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
#include "requests/ChargeGridWidget.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestLookups.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>

namespace orvan::test {
namespace {

using requests::ChargeRow;
namespace col = requests::col;

// Drives the request entry form under the offscreen platform through a fixture that seeds patients
// and points the global patient and code searches at the test database before each test. Most
// tests open the form with openFor, replace the grid's rows through rows(), which appends the
// empty entry row, and then check boxes, grid cells, timers and the messages the ui recorder
// collects. Grid row 0 is the header, so the first data row is row 1. Tests insert their database
// rows before calling load(). pressEnter sends one Return key press straight to a widget.
void pressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// ORVAN_BOTH_BACKENDS at the end of the file runs each test in this fixture once per backend.
class RequestFormTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skipped backend or a failed base setup leaves nothing to wire, so setup stops here.
        if (IsSkipped() || HasFatalFailure())
            return;
        patients();
        // The patient search is held both in this fixture's field and in modGlobals; its admission
        // part uses the test connection.
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        // The code search gets the same connection, so item and doctor lookups read the seeded
        // data.
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
    }
    // Sets the facts the form reads in load(): an in-patient, not cash basis, no nurse request.
    // These fields must be set before load() is called.
    void openFor(frmRequest& f, const QString& id = QStringLiteral("240001")) {
        f.PatIdNum = id;
        f.CashBasis = false;
        f.PatientType = QStringLiteral("I");
        f.NurseCommnunication = false;
        f.load();
    }
    // The rows are taken by value so the trailing empty entry row can be appended, and the model
    // receives them in a single setRows call.
    void rows(frmRequest& f, std::vector<ChargeRow> r) {
        r.emplace_back();
        f.grid().model().setRows(std::move(r));
    }
    // An empty amount string leaves the amount unset rather than zero. The save checks treat the
    // two differently: an empty amount passes and a zero amount is refused.
    static ChargeRow row(const char* dept, const char* code, const char* desc, const char* amount) {
        ChargeRow r;
        r.dept = QString::fromLatin1(dept);
        r.code = QString::fromLatin1(code);
        r.description = QString::fromLatin1(desc);
        if (*amount)
            r.amount = Vb::ValMoney(QString::fromLatin1(amount));
        return r;
    }
    std::shared_ptr<Dravik::clsPatientSearch> search;
};

TEST_P(RequestFormTest, TheInPatientListOpensItWithTheAdmissionsHeader) {
    frmRequest f;
    openFor(f);
    EXPECT_EQ(f.windowTitle(), "Request Entry");
    EXPECT_EQ(f.txtIdNum->text(), "240001");
    EXPECT_EQ(f.txtHospNum->text(), "H100");
    EXPECT_EQ(f.txtLname->text(), "DELA CRUZ");
    EXPECT_EQ(f.txtRoom->text(), "301");
    EXPECT_EQ(f.mstrRoomClassID, "A");
    // The two rows are the header and the empty entry row; the cursor waits on row 1's Dept. cell.
    EXPECT_EQ(f.grid().RowCount(), 2);
    EXPECT_EQ(f.grid().CurrentRow(), 1);
    EXPECT_EQ(f.grid().CurrentCol(), col::Dept);
    EXPECT_EQ(f.mstrNurseRequestNum.size(), 6);
    EXPECT_FALSE(f.cmdPrecaution->isVisibleTo(&f)) << "no precautions recorded";
    EXPECT_FALSE(f.Timer3.isActive());
    EXPECT_TRUE(f.Timer1.isActive());
    EXPECT_FALSE(f.txtOrNo->isVisibleTo(&f));
    EXPECT_EQ(f.txtGross->text(), "0.00");

    // A section exam priced on the form's patient: the total follows.
    rows(f, {row("ZQ", "", "", "")});
    // With ZQ already in Dept., looking up ABG on row 1 prices it at 1,200 for this class-A
    // in-patient, and the gross box shows the same total with grouping.
    f.grid().setCurrentCell(1, col::Code);
    f.lookups().LookupItemCode(f.grid(), QStringLiteral("ABG"));
    EXPECT_EQ(f.grid().row(1).amount->toPlain(2), "1200.00");
    EXPECT_EQ(f.txtGross->text(), "1,200.00");
}

// The form opens with the Dept. cell highlighted and the focus on the grid:
// the first key typed, before any click, opens the cell's editor.
TEST_P(RequestFormTest, TheFirstKeyTypedReachesTheHighlightedCell) {
    frmRequest f;
    openFor(f);
    // The window is shown, activated and given one event pass before focusWidget can report the
    // grid.
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus, f.grdInput);
    // typeAtFocus sends the keys to whatever widget holds focus, which is the grid itself here.
    typeAtFocus(QStringLiteral("ZQ"));
    auto* box = qobject_cast<QLineEdit*>(f.grdInput->activeEditor());
    ASSERT_TRUE(box) << "the editor opened";
    EXPECT_EQ(box->text(), "ZQ");
    EXPECT_EQ(f.grid().CurrentRow(), 1);
    EXPECT_EQ(f.grid().CurrentCol(), col::Dept);
    f.hide();
}

// The stock departments come from the database at each opening, whatever
// was opened before, with their legend beside the grid.
TEST_P(RequestFormTest, TheStockDepartmentsAreReadAtTheOpening) {
    // Both the stale OLD and the empty value must be replaced, which proves the values are read
    // from the database and not kept from earlier state.
    modGlobals.gstrPHRevenueID = QStringLiteral("OLD");
    modGlobals.gstrCSRRevenueID.clear();
    frmRequest f;
    openFor(f);
    EXPECT_EQ(modGlobals.gstrPHRevenueID, "PH");
    EXPECT_EQ(modGlobals.gstrCSRRevenueID, "CS");
    EXPECT_EQ(f.lblPH->text(), "PH - Orvan Meds");
    EXPECT_EQ(f.lblCS->text(), "CS - Orvan Supplies");
}

// An exam typed on a holiday is raised on its row through the form's
// surcharge entry point; the greeting starts.
TEST_P(RequestFormTest, ATypedExamOnAHolidayIsRaisedOnItsRow) {
    modGlobals.gdtHolidayCheckedOn = db().serverNow().date();   // checked today already
    modGlobals.gblnIsHolidayToday = true;
    // A holiday rate of 25 turns ABG's 1,200 into 1,200 × 1.25 = 1,500 in both price and amount,
    // while basePrice keeps 1,200.
    modGlobals.gdblHolidayRate = Money::fromInt(25);
    frmRequest f;
    openFor(f);
    rows(f, {row("ZQ", "", "", "")});
    f.grid().setCurrentCell(1, col::Code);
    f.lookups().LookupItemCode(f.grid(), QStringLiteral("ABG"));
    EXPECT_EQ(f.grid().row(1).price->toPlain(2), "1500.00");
    EXPECT_EQ(f.grid().row(1).amount->toPlain(2), "1500.00");
    EXPECT_EQ(f.grid().row(1).basePrice->toPlain(2), "1200.00");
    EXPECT_EQ(f.txtGross->text(), "1,500.00");
    EXPECT_TRUE(f.Timer2.isActive());
}

TEST_P(RequestFormTest, SaveRefusesIncompleteRowsWithTheirTexts) {
    struct Case {
        const char* name;
        std::vector<ChargeRow> rows;
        const char* message;
    };
    const Case cases[] = {
        {"only the empty row passes", {}, ""},
        {"a description alone", {row("", "", "NOTE", "")}, "Please check your entry for RevenueID and Code."},
        {"a code without a department", {row("", "ABG", "", "")}, "RevenueID is Missing. Please check your entry."},
        {"a department without a code", {row("ZQ", "ABG", "X", "10"), row("ZQ", " ", "", "")}, "Code is Missing. Please check your entry."},
        {"a zero amount", {row("ZQ", "ABG", "X", "0.00")}, "You cannot post zero amount. Please check your entry."},
        {"a grouped amount reads its leading number", {row("ZQ", "ABG", "X", "1,500.00")}, ""},
        {"an empty amount passes", {row("MD", "D001", "SANTOS", "")}, ""},
    };
    // A single form serves every case, because rows() replaces the whole grid before each check.
    frmRequest f;
    openFor(f);
    f.txtDoctorID->setText(QStringLiteral("D001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is cleared so each case sees only its own messages.
        ui.clear();
        rows(f, c.rows);
        // checkEntries returns true exactly when the case expects no message.
        EXPECT_EQ(f.checkEntries(), !*c.message);
        // All texts are joined with '|', so a second, unexpected message breaks the match.
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')).toStdString(), c.message);
        if (*c.message) {
            EXPECT_EQ(ui.messages().back().icon, ui::Icon::Information);
        }
    }
    EXPECT_TRUE(f.isFormLoaded());
    // Both doctor boxes empty: the doctor first.
    rows(f, {});
    f.txtDoctorID->clear();
    f.txtDoctor->setText(QStringLiteral(" "));
    ui.clear();
    f.cmdSavePrint_Click();
    EXPECT_EQ(ui.texts(), QStringList{"There is nothing to save."}) << "a box holding spaces counts as filled";
    EXPECT_TRUE(f.isVisible() || f.isFormLoaded());
    ui.clear();
    f.txtDoctor->clear();
    f.cmdSavePrint_Click();
    EXPECT_EQ(ui.lastText(), "Incomplete Data. Enter requesting doctor.");
    EXPECT_EQ(ui.messages().back().caption, "Message");
}

TEST_P(RequestFormTest, ANurseRequestFillsTheGridWithItsRequestNumbers) {
    // Request i orders quantity i at a log-book amount of 100 × i. Request 2 is NEB; the others
    // are ABG1 and ABG3.
    for (int i = 1; i <= 3; ++i) {
        const QString req = QStringLiteral("NR%1").arg(i);
        const QString item = i == 2 ? QStringLiteral("NEB") : QStringLiteral("ABG%1").arg(i);
        // The ward's order code is no request type; the first request names no type.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "Description, RequestNum, RefNum, Quantity, RequestType, OrderCode) "
                                    "VALUES ('240001', 'H100', 'I', 'ZQ', ?, ?, ?, 'REF-9', ?, ?, ?)"),
                     {item, QStringLiteral("EXAM %1").arg(i), req, i,
                      i == 1 ? db::nullText() : QVariant(i == 3 ? QStringLiteral("STAT") : QStringLiteral("ROUTINE")), item});
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, RevenueID, ItemID, Amount, Quantity, "
                                    "DoctorID, RequestNum) VALUES ('240001', 'H100', 'ZQ', ?, ?, ?, 'D001', ?)"),
                     {item, 100 * i, i, req});
    }
    frmRequest f;
    f.PatIdNum = QStringLiteral("240001");
    f.CashBasis = false;
    f.PatientType = QStringLiteral("I");
    f.NurseCommnunication = true;
    f.RefNurseReq = QStringLiteral("REF-9");
    f.load();
    // The five rows are the header, three request rows and the entry row.
    ASSERT_EQ(f.grid().RowCount(), 5);
    // Entry i pairs with grid row i, so index 0, which belongs to the header, stays empty.
    EXPECT_EQ(f.mstrNurseRequestNum, (QStringList{"", "NR1", "NR2", "NR3"}));
    EXPECT_EQ(f.grid().row(2).code, "NEB");
    // The description is the item's own, not the 'EXAM 2' stored on the request.
    EXPECT_EQ(f.grid().row(2).description, "NEBULIZATION");
    EXPECT_EQ(f.grid().row(2).fixRate, "Y");
    EXPECT_EQ(f.grid().row(1).fixRate, "N");
    // The price is the log-book amount of 200, and the amount multiplies it by quantity 2.
    EXPECT_EQ(f.grid().row(2).price->toPlain(2), "200.00");
    EXPECT_EQ(f.grid().row(2).amount->toPlain(2), "400.00") << "quantity times the unit price";
    EXPECT_EQ(f.grid().row(3).nurse, (requests::NurseOrigin{"240001", "NR3", "ZQ", "ABG3"})) << "the request row it came from";
    // A null RequestType reads as ROUTINE, and the ward's OrderCode never becomes the type.
    EXPECT_EQ((QStringList{f.grid().row(1).type, f.grid().row(2).type, f.grid().row(3).type}),
              (QStringList{"ROUTINE", "ROUTINE", "STAT"}));
    EXPECT_EQ(f.txtDoctorID->text(), "D001");
    EXPECT_EQ(f.txtDoctor->text(), "SANTOS, RAMON");
    // The gross is 1 × 100 + 2 × 200 + 3 × 300 = 1,400.
    EXPECT_EQ(f.txtGross->text(), "1,400.00");
    EXPECT_EQ(f.grid().CurrentRow(), 1);
    EXPECT_EQ(f.grid().CurrentCol(), col::Dept);
    EXPECT_TRUE(f.cmdSave->isEnabled());
    // Loading alone marks the grid changed, and Save is enabled without any edit.
    EXPECT_TRUE(f.grid().mblnGridChanged);

    // A reference with no rows still enables the buttons.
    frmRequest g;
    g.PatIdNum = QStringLiteral("240001");
    g.PatientType = QStringLiteral("I");
    g.NurseCommnunication = true;
    g.RefNurseReq = QStringLiteral("NONE");
    g.load();
    // The two rows are the header and the entry row only.
    EXPECT_EQ(g.grid().RowCount(), 2);
    EXPECT_TRUE(g.cmdSavePrint->isEnabled());
    EXPECT_TRUE(g.grid().mblnGridChanged);
}

TEST_P(RequestFormTest, ACashBasisPatientGetsThePaidItemsOfItsReceipt) {
    // OR-1 holds three paid lines and OR-2 holds one. PH0001 is on OR-1 but is a PH line.
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, ORNumber, Status) VALUES "
                                "('A1', 'H100', 'ABG', 'ZQ', 1, 1200, 'OR-1', 'P'), ('A1', 'H100', 'NEB', 'ZQ', 1, 350, 'OR-1', 'P'), "
                                "('A1', 'H100', 'PH0001', 'PH', 1, 38.5, 'OR-1', 'P'), ('A2', 'H100', 'NEB', 'ZQ', 2, 700, 'OR-2', 'P')"));
    frmRequest f;
    f.PatIdNum = QStringLiteral("240001");
    f.CashBasis = true;
    f.CashOrNum = QStringLiteral("OR-1");
    f.CashPrice = orvan::Money::fromInt(1550);
    f.PatientType = QStringLiteral("I");
    f.load();
    ASSERT_EQ(f.grid().RowCount(), 3) << "the paid items and no entry row: nothing unpaid is added to a receipt";
    EXPECT_EQ(f.grid().row(1).dept, "ZQ");
    EXPECT_EQ(f.grid().row(2).dept, "ZQ");
    EXPECT_EQ(f.grid().row(2).description, "NEBULIZATION");
    // 1,200 + 350 = 1,550. The PH0001 line of 38.50 is in neither the rows nor the gross.
    EXPECT_EQ(f.txtGross->text(), "1,550.00");
    EXPECT_EQ(f.txtAmount->text(), "1,550.00");
    EXPECT_EQ(f.txtOrNo->text(), "OR-1");
    EXPECT_TRUE(f.txtOrNo->isEnabled());
    EXPECT_FALSE(f.txtOrNo->isVisibleTo(&f));
    EXPECT_TRUE(f.cmdSave->isEnabled());

    frmRequest g;
    g.PatIdNum = QStringLiteral("240001");
    g.CashBasis = true;
    g.CashOrNum = QStringLiteral("OR-2");
    g.PatientType = QStringLiteral("I");
    g.load();
    // 700 is the single OR-2 line, two NEB, and none of OR-1's lines.
    EXPECT_EQ(g.txtGross->text(), "700.00") << "only its own receipt's items";

    // A receipt already charged is not offered again.
    db().execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET OrvanUsed = 'C100ZQ' WHERE ORNumber = 'OR-2'"));
    frmRequest h;
    h.PatIdNum = QStringLiteral("240001");
    h.CashBasis = true;
    h.CashOrNum = QStringLiteral("OR-2");
    h.PatientType = QStringLiteral("I");
    h.load();
    EXPECT_EQ(h.txtGross->text(), "0.00");
    // The two boxes format zero differently: the gross shows 0.00 and the amount box shows .00.
    EXPECT_EQ(h.txtAmount->text(), ".00");
    EXPECT_EQ(h.grid().RowCount(), 1) << "no entry row either";
}

TEST_P(RequestFormTest, TheDoctorPickFillsTheBoxesOrSaysTheDoctorIsNeeded) {
    frmRequest f;
    openFor(f);
    // The doctor code loaded with the patient is kept to compare against after the pick.
    const QString loaded = f.mstrDoctorCode;
    f.txtDoctor->clear();
    // The handler runs when the code-search list opens modally; the cast relies on that dialog
    // being a PickList.
    ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog* d) {
        auto* list = static_cast<suite::PickList*>(d);
        if (list->rows().size() == 1)
            list->choose(0);   // the one doctor; with two the user closes the list
    });
    f.cmdDoctor_Click();
    // The pick and the Enter lookup fill the name in two forms: without spaces after the pick,
    // spaced after Enter.
    EXPECT_EQ(f.txtDoctor->text(), "DR. RAMONCRUZSANTOS");
    EXPECT_EQ(f.txtDoctorID->text(), "D001");
    f.txtDoctorID->setText(QStringLiteral("D001"));
    pressEnter(f.txtDoctorID);
    EXPECT_EQ(f.txtDoctor->text(), "DR. RAMON SANTOS");
    EXPECT_EQ(f.mstrDoctorCode, loaded) << "the pick never changes the saved doctor";

    // An ID of '0' leaves the name box enabled for typing.
    f.txtDoctorID->setText(QStringLiteral("0"));
    pressEnter(f.txtDoctorID);
    EXPECT_TRUE(f.txtDoctor->isEnabled());

    // Two doctors: the list opens and is closed without a choice.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                "VALUES ('D002', 'SANTIAGO', 'LUZ', '', 'A')"));
    f.txtDoctor->setText(QStringLiteral("DR. X"));
    f.txtDoctorID->setText(QStringLiteral("D"));
    ui.clear();
    pressEnter(f.txtDoctorID);
    // After the list closes with no choice, the critical DoctorId message appears and neither box
    // is changed.
    EXPECT_EQ(ui.lastText(), "You must fill in the Requesting Doctor First!");
    EXPECT_EQ(ui.messages().back().caption, "DoctorId");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    EXPECT_EQ(f.txtDoctor->text(), "DR. X");
    EXPECT_EQ(f.txtDoctorID->text(), "D");
}

TEST_P(RequestFormTest, TheSurchargeBoxesAndTheTimerRaiseTheAmounts) {
    // With gblnIsMarkup set, the STAT box is visible on opening.
    modGlobals.gblnIsMarkup = true;
    frmRequest f;
    openFor(f);
    EXPECT_TRUE(f.chkStat->isVisibleTo(&f));
    // A unit price of 100 × quantity 2 gives the base amount of 200.
    ChargeRow r = row("ZQ", "ABG", "X", "200");
    r.price = Money::fromInt(100);
    r.quantity = QStringLiteral("2");
    rows(f, {r});
    f.chkStat->setChecked(true);
    // STAT raises 200 to 260, which is 30 % more, and retypes the row as STAT.
    EXPECT_EQ(f.grid().row(1).amount->toPlain(2), "260.00");
    EXPECT_EQ(f.grid().row(1).type, "STAT");
    f.chkHoliday->setChecked(true);
    // Ticking Holiday changes nothing until the timer runs.
    EXPECT_EQ(f.grid().row(1).amount->toPlain(2), "260.00");
    f.Timer1_Timer();
    // The timer tick applies both boxes, and 200 becomes 300.
    EXPECT_EQ(f.grid().row(1).amount->toPlain(2), "300.00");
    f.chkHoliday->setChecked(false);
    f.chkStat->setChecked(false);
    f.Timer1_Timer();
    // With both boxes off, one more tick brings back the base 200 and ROUTINE.
    EXPECT_EQ(f.grid().row(1).amount->toPlain(2), "200.00");
    EXPECT_EQ(f.grid().row(1).type, "ROUTINE");

    // The mark-up list: 10 % on the section's row, cleared again.
    f.chkStatFee->setChecked(true);
    // setChecked alone is not a click, so the handler is called directly to open the mark-up list.
    f.chkStatFee_Click();
    EXPECT_TRUE(f.pctMarkup->isVisibleTo(&f));
    ASSERT_GE(f.grdMarkup->Rows(), 2);
    EXPECT_EQ(f.grdMarkup->TextMatrix(1, 2), "10");
    f.grdMarkup_Click(1);
    // Picking mark-up row 1, which is 10 %, gives 200 × 1.10 = 220 and hides the list.
    EXPECT_EQ(f.grid().row(1).amount->toPlain(2), "220.00");
    EXPECT_EQ(f.mdblMarkupPercent.toPlain(0), "10");
    EXPECT_FALSE(f.pctMarkup->isVisibleTo(&f));
    f.chkStatFee->setChecked(false);
    f.chkStatFee_Click();
    // Unchecking and clicking again restores the base 200 and a zero percent.
    EXPECT_EQ(f.grid().row(1).amount->toPlain(2), "200.00");
    EXPECT_TRUE(f.mdblMarkupPercent.isZero());
}

TEST_P(RequestFormTest, ASecondOpeningWhileOpenChangesNothing) {
    // No shared form exists yet, so an opener finds nothing to bring forward.
    EXPECT_FALSE(frmRequest::opensShared());
    frmRequest& shared = frmRequest::Default();
    shared.PatIdNum = QStringLiteral("240001");
    shared.PatientType = QStringLiteral("I");
    shared.NurseCommnunication = true;
    shared.RefNurseReq = QStringLiteral("REF-1");
    shared.showModeless();
    ASSERT_TRUE(frmRequest::hasDefault());
    EXPECT_TRUE(frmRequest::opensShared()) << "an opener brings it forward";
    // The later opener check leaves the shared form's nurse reference at REF-1.
    EXPECT_EQ(shared.RefNurseReq, "REF-1");
    EXPECT_EQ(ui.modelessForms(), QStringList{"frmRequest"});
    shared.cmdClose_Click();
    // The close completes only once deferred deletions are delivered; this call runs them so
    // hasDefault sees the form gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmRequest::hasDefault());
}

// Instantiates the parameterised RequestFormTest, which TEST_P requires before any of its tests
// can run.
ORVAN_BOTH_BACKENDS(RequestFormTest);

} // namespace
} // namespace orvan::test

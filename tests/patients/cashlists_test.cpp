// The two cash-patient lists: the cash-basis in-patient list that opens
// request entry in cash mode, and the cash assessment's picker of patients
// who pay cash.
#include "FailureLog.h"
#include "PatientListsFixture.h"
#include "GridFit.h"
#include "cash/frmAssessment.h"
#include "patients/CashPatientPick.h"
#include "cash/frmCashWalkIn.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/frmRequest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace orvan;
using orvan::patients::CashBasisCheck;
using orvan::patients::PickedRoom;
using orvan::test::pressKey;
using orvan::test::typeInto;

namespace {

// The refusal a not-on-cash-basis pick shows; the refused-pick test compares the message to it
// exactly.
const QString kNotCash = QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option.");

// ---- the pick rules ----------------------------------------------------------------

TEST(CashPatientPick, RoomClassOfThePick)
{
    // Counts lookup calls so each case can check whether roomForPick consulted the admission
    // lookup at all.
    int asked = 0;
    // The lookup knows only admission 240001, in class E and room ICU-1; any other number yields
    // nullopt.
    const patients::AdmissionRoomLookup lookup = [&](const QString& id) -> std::optional<PickedRoom> {
        ++asked;
        if (id == QLatin1String("240001"))
            return PickedRoom{"E", "ICU-1"};
        return std::nullopt;
    };
    // asks is the expected number of lookups. By the cases, 240001 and 240099 are looked up once.
    // A number ending in B, even with trailing blanks, an empty number and X12 get class A with no
    // lookup.
    struct Case { const char* name; QString id; QString cls; QString room; int asks; };
    const Case cases[] = {
        {"an admission the master search accepts", "240001", "E", "ICU-1", 1},
        {"an admission it does not know gets A", "240099", "A", "", 1},
        {"a visit number ends in B: A, nobody asked", "500001B", "A", "", 0},
        {"blanks after the B", "500001B  ", "A", "", 0},
        {"an empty number", "", "A", "", 0},
        {"another number that is no admission", "X12", "A", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case so the count belongs to this case's call alone.
        asked = 0;
        const PickedRoom r = patients::roomForPick(c.id, lookup);
        EXPECT_EQ(r.roomClassId, c.cls);
        EXPECT_EQ(r.roomId, c.room);
        EXPECT_EQ(asked, c.asks);
    }
}

// Shared data of the cash-list tests: four people, three admissions, and two visits on a personal
// and a company account.
class CashLists : public test::PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPerson("H1", "O'BRIEN", "SEAN", "PATRICK");
        addPerson("H2", "REYES", "ANA", "CRUZ");
        addPerson("H3", "REYES", "BEN");
        addPerson("00100004", "REYES", "CARLO");
        // The three admissions differ in their fifth field, 0, 1 and empty, which the
        // WhoIsOnCashBasis case names call okeyvek, and in the sixth.
        addAdmission({"240001", "H1", false, false, 0, 0, "ICU-1", "D001"});   // pays cash
        addAdmission({"240002", "H2", false, false, 1, 0, "301", "D001"});     // charge basis
        addAdmission({"240003", "H3", false, false, QVariant(), 1, "301"});    // placed under cash basis
        // The account equals the hospital number, which makes it the patient's personal account.
        addVisit("500001B", "00100004", "00100004");                           // personal account
        addVisit("500002B", "H2", "C002");                                     // company account
    }
};

TEST_P(CashLists, WhoIsOnCashBasis)
{
    // The visit is added with a personal-looking account, then its tbOutPatient2 row is moved to
    // company C003. The check therefore has to follow the second table.
    addVisit("500003B", "H3", "00100005");
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient2 SET AccountNum = 'C003' WHERE IdNum = '500003B'"));
    // Deleting this visit's tbOutPatient2 row leaves it with no record for the check, though its
    // first-table row stays.
    addVisit("500004B", "H3", "00100006");
    db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient2 WHERE IdNum = '500004B'"));
    struct Case { const char* name; QString id; CashBasisCheck expected; };
    // An admission with empty okeyvek is taken like one with 0, and one with 1 is refused. A visit
    // is refused when its account is a company's.
    const Case cases[] = {
        {"admission, okeyvek 0", "240001", CashBasisCheck::Taken},
        {"admission, okeyvek 1", "240002", CashBasisCheck::NotCashBasis},
        {"admission, okeyvek empty", "240003", CashBasisCheck::Taken},
        {"admission missing", "249999", CashBasisCheck::NoRecord},
        {"visit on a personal account", "500001B", CashBasisCheck::Taken},
        {"visit on a company account", "500002B", CashBasisCheck::NotCashBasis},
        {"visit missing", "599999B", CashBasisCheck::NoRecord},
        {"the second visit table's account decides", "500003B", CashBasisCheck::NotCashBasis},
        {"a visit the second table lacks", "500004B", CashBasisCheck::NoRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(patients::checkCashBasis(db(), c.id), c.expected);
    }
}

// ---- the assessment's picker -------------------------------------------------------

class CashWalkInForm : public CashLists {
protected:
    // Shows the picker over the assessment as the assessment does, and runs
    // `act` while it is open.
    void openPicker(frmAssessment& a, const QString& name, const std::function<void(frmCashWalkIn&)>& act) {
        // The picker lists the name read from gstrCashPatientName, so it is set before the picker
        // is shown.
        modGlobals.gstrCashPatientName = name;
        frmCashWalkIn list(&a);
        // Only this assessment is connected to patientPicked, which is how a pick reaches the one
        // window that asked for it.
        QObject::connect(&list, &frmCashWalkIn::patientPicked, &a, &frmAssessment::takeWalkInPick);
        // The handler runs while showModal blocks, so act drives the open dialog. It must be
        // registered before showModal is called.
        ui.onModal("frmCashWalkIn", [&](QDialog*) { act(list); });
        list.showModal();
    }
    // Row 0 is the heading, so the scan starts at row 1. Column 2 holds the ID number, and -1
    // means the number is not listed.
    int rowOf(frmCashWalkIn& list, const QString& id) {
        for (int r = 1; r < list.MSHflexCash->Rows(); ++r)
            if (list.MSHflexCash->TextMatrix(r, 2) == id)
                return r;
        return -1;
    }
};

TEST_P(CashWalkInForm, ListsTheHandedName)
{
    frmAssessment a;
    // The handed name keeps its trailing blank, and gstrPatientName receives it unchanged.
    openPicker(a, "REYES ", [&](frmCashWalkIn& list) {
        EXPECT_EQ(modGlobals.gstrPatientName, "REYES ");
        // Two admissions and two visits of REYES, sorted by name.
        ASSERT_EQ(list.MSHflexCash->Rows(), 5);
        EXPECT_TRUE(list.MSHflexCash->isEnabled());
        // The picker keeps Register both disabled and hidden.
        EXPECT_FALSE(list.cmdRegister->isEnabled());
        EXPECT_FALSE(list.cmdRegister->isVisibleTo(&list));
        EXPECT_GT(rowOf(list, "500002B"), 0);
        const int r = rowOf(list, "240002");
        ASSERT_GT(r, 0);
        EXPECT_EQ(list.MSHflexCash->TextMatrix(r, 1), "H2");
        EXPECT_EQ(list.MSHflexCash->TextMatrix(r, 3), "REYES");
        EXPECT_EQ(list.MSHflexCash->TextMatrix(r, 4), "ANA");
        EXPECT_EQ(list.MSHflexCash->TextMatrix(r, 5), "CRUZ");
        EXPECT_EQ(list.MSHflexCash->TextMatrix(r, 7), "D001");
        EXPECT_EQ(list.MSHflexCash->TextMatrix(r, 8), "DR. SANTOS, RAMON");
        // Column 6 holds the admission date, kept in the row but given no width.
        EXPECT_EQ(list.MSHflexCash->ColWidth(6), 0);
        orvan::test::expectGridFits(*list.MSHflexCash);
    });
}

// The picker's rows hold what the pick writes, by the listing's positions,
// and the admission date as a date (in its column of no width).
TEST_P(CashLists, PickerRowsAreTyped)
{
    // Runs the picker's procedure for O'BRIEN directly and converts its rows with
    // cashPickPatients, without any form.
    const std::vector<patients::CashPickPatient> rows =
        patients::cashPickPatients(db().callProcedure("CLINICAL_AREA.sp_Get_OrvanCashPatient", {"O'BRIEN"}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].hospNum, "H1");
    EXPECT_EQ(rows[0].idNum, "240001");
    EXPECT_EQ((QStringList{rows[0].lastName, rows[0].firstName, rows[0].middleName}),
              (QStringList{"O'BRIEN", "SEAN", "PATRICK"}));
    EXPECT_EQ(rows[0].doctorId, "D001");
    EXPECT_EQ(rows[0].doctor, "DR. SANTOS, RAMON");
    // The admission date comes back as a date-time, three days before the current date.
    EXPECT_EQ(rows[0].admDate.date(), QDate::currentDate().addDays(-3));
    grid::RowModel<patients::CashPickPatient> model(patients::cashPickColumns({}));
    model.setRows(rows);
    // The model formats column 6 exactly as grid::formatValue formats the raw date with
    // GeneralDate.
    EXPECT_EQ(model.text(0, 6), grid::formatValue(grid::Format::GeneralDate, rows[0].admDate));
    EXPECT_EQ(model.column(6).width, 0);
    // The heading keeps its trailing blanks.
    EXPECT_EQ(model.column(2).heading, "LAST NAME     ");
}

TEST_P(CashWalkInForm, AnAdmissionOnCashBasisIsWrittenIntoTheAssessment)
{
    frmAssessment a;
    // Save and Print start disabled so the test can see an accepted pick enable them.
    a.cmdSave->setEnabled(false);
    a.cmdPrint->setEnabled(false);
    bool open = true;
    openPicker(a, "O'BRIEN", [&](frmCashWalkIn& list) {
        ASSERT_EQ(list.MSHflexCash->Rows(), 2);
        list.MSHflexCash->setCurrentCell(1, 3);
        list.cmdOK->click();
        // Read inside the handler, while the dialog is still in showModal: an accepted pick hides
        // it at once.
        open = list.isVisible();
    });
    EXPECT_FALSE(open);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(a.txtSname->text(), "O'BRIEN");
    EXPECT_TRUE(a.txtSname->isReadOnly());
    EXPECT_EQ(a.txtFname->text(), "SEAN");
    EXPECT_EQ(a.txtMname->text(), "PATRICK");
    EXPECT_EQ(a.txtHospNum->text(), "H1");
    EXPECT_EQ(a.txtIDNum->text(), "240001");
    EXPECT_EQ(a.txtRoomClassID->text(), "E");   // room ICU-1 of the fixture
    // The pick also sets the global room class, not only the box.
    EXPECT_EQ(modGlobals.gstrRoomClassID, "E");
    EXPECT_EQ(a.txtRoomID->text(), "ICU-1");
    EXPECT_EQ(a.txtDoctorID->text(), "D001");
    EXPECT_EQ(a.txtDoctor->text(), "DR. SANTOS, RAMON");
    EXPECT_TRUE(a.cmdSave->isEnabled());
    EXPECT_TRUE(a.cmdPrint->isEnabled());
    EXPECT_TRUE(a.cmdClose->isEnabled());
}

// The pick goes only to whoever listens for it: another assessment window
// open at the time gets nothing.
TEST_P(CashWalkInForm, APickReachesOnlyTheWindowThatAskedForIt)
{
    frmAssessment asking;
    // Created after asking, so a pick that went to the most recent window would show here; its
    // empty boxes show it did not.
    frmAssessment other;   // opened last
    openPicker(asking, "O'BRIEN", [&](frmCashWalkIn& list) {
        list.MSHflexCash->setCurrentCell(1, 3);
        list.cmdOK->click();
    });
    EXPECT_EQ(asking.txtHospNum->text(), "H1");
    EXPECT_EQ(other.txtHospNum->text(), "");

    // A second picker is opened with no connection at all, to show that a pick nobody listens for
    // writes into no window.
    modGlobals.gstrCashPatientName = "O'BRIEN";
    frmCashWalkIn unheard;   // nobody listens: no window is written
    ui.onModal("frmCashWalkIn", [&](QDialog*) {
        unheard.MSHflexCash->setCurrentCell(1, 3);
        unheard.cmdOK->click();
    });
    unheard.showModal();
    EXPECT_EQ(other.txtHospNum->text(), "");
    EXPECT_EQ(other.txtSname->text(), "");
}

TEST_P(CashWalkInForm, AVisitOnAPersonalAccountTakesClassAWithoutDoctor)
{
    frmAssessment a;
    // A value typed beforehand survives, since a visit's pick brings no doctor to write over it.
    a.txtDoctorID->setText("TYPED");
    modGlobals.gstrRoomClassID = "E";   // the previous patient's class is not kept
    openPicker(a, "REYES", [&](frmCashWalkIn& list) {
        const int r = rowOf(list, "500001B");
        ASSERT_GT(r, 0);
        list.MSHflexCash->setCurrentCell(r, 0);
        // Emitting cellDoubleClicked on the current row picks it as OK does.
        list.MSHflexCash->cellDoubleClicked(r, 0);
    });
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(a.txtIDNum->text(), "500001B");
    EXPECT_EQ(a.txtHospNum->text(), "00100004");
    EXPECT_EQ(a.txtFname->text(), "CARLO");
    EXPECT_EQ(a.txtRoomClassID->text(), "A");
    EXPECT_EQ(modGlobals.gstrRoomClassID, "A");
    EXPECT_TRUE(a.txtRoomID->text().isEmpty());
    EXPECT_EQ(a.txtDoctorID->text(), "TYPED");
}

// Refused picks: the list stays open and the assessment is not touched.
TEST_P(CashWalkInForm, PatientsNotOnCashBasisAreRefused)
{
    // A charge-basis admission and a visit on a company account must both be refused.
    for (const char* id : {"240002", "500002B"}) {
        SCOPED_TRACE(id);
        // Cleared per case so the single-message check counts only this case's refusal.
        ui.clear();
        frmAssessment a;
        bool open = false;
        openPicker(a, "REYES", [&](frmCashWalkIn& list) {
            const int r = rowOf(list, id);
            ASSERT_GT(r, 0);
            list.MSHflexCash->setCurrentCell(r, 0);
            // Return in the grid is a third way to pick, besides OK and double-click.
            pressKey(list.MSHflexCash, Qt::Key_Return);
            // Read inside the handler after the refusal, while showModal still runs.
            open = list.isVisible();
        });
        EXPECT_TRUE(open);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, kNotCash);
        EXPECT_EQ(ui.messages()[0].caption, "Message Alert");
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
        EXPECT_TRUE(a.txtSname->text().isEmpty());
        // The surname box is still editable: a refused pick neither fills nor locks it.
        EXPECT_FALSE(a.txtSname->isReadOnly());
    }
}

TEST_P(CashWalkInForm, NothingFoundLeavesOneDisabledRowThatPicksNothing)
{
    frmAssessment a;
    bool open = false;
    openPicker(a, "NOBODY", [&](frmCashWalkIn& list) {
        // Two rows, the heading and one empty row, with the grid disabled.
        EXPECT_EQ(list.MSHflexCash->Rows(), 2);
        EXPECT_FALSE(list.MSHflexCash->isEnabled());
        // OK on the empty disabled grid must not pick its blank row.
        list.cmdOK->click();
        // Other keys in the grid pick nothing either.
        pressKey(list.MSHflexCash, Qt::Key_A);
        open = list.isVisible();
        // The grid stays disabled after a search that finds rows.
        typeInto(list.txtCash, "reyes");
        pressKey(list.txtCash, Qt::Key_Return);
        // The search finds REYES rows, yet the grid stays disabled because the listing started
        // empty.
        EXPECT_GT(list.MSHflexCash->Rows(), 2);
        EXPECT_FALSE(list.MSHflexCash->isEnabled());
    });
    EXPECT_TRUE(open);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(a.txtSname->text().isEmpty());
}

// Enter searches for the whole typed text; the search button for the text
// as it stood before the last key.
TEST_P(CashWalkInForm, EnterSearchesTheWholeTypedText)
{
    // REY ZED matches REY but not REYE, so the two searches give different lists.
    addPerson("H9", "REY", "ZED");
    addAdmission({"240009", "H9", false, false, 0, 0});
    frmAssessment a;
    openPicker(a, "", [&](frmCashWalkIn& list) {
        // The box upper-cases what is typed.
        typeInto(list.txtCash, "reye");
        EXPECT_EQ(list.txtCash->text(), "REYE");
        // The button searches the text before the last key, REY, so REY ZED's 240009 is listed.
        list.cmdSearch->click();
        EXPECT_EQ(modGlobals.gstrPatientName, "REY");
        EXPECT_GT(rowOf(list, "240009"), 0);
        // Return searches the whole text REYE, which drops 240009 and keeps REYES's 240002.
        pressKey(list.txtCash, Qt::Key_Return);
        EXPECT_EQ(modGlobals.gstrPatientName, "REYE");
        EXPECT_EQ(rowOf(list, "240009"), -1);
        EXPECT_GT(rowOf(list, "240002"), 0);
        // Cancel closes the picker without a pick, so the assessment stays empty.
        list.cmdCancel->click();
        EXPECT_FALSE(list.isVisible());
    });
    EXPECT_TRUE(a.txtSname->text().isEmpty());
}

// ---- the cash-basis in-patient list -------------------------------------------------

TEST_P(CashLists, CashInPatientsListed)
{
    // Column 1 of the procedure's rows holds the admission number.
    const db::Recordset rs = db().callProcedure("CLINICAL_AREA.sp_orvanget_cashinpatient");
    QStringList ids;
    for (int i = 0; i < rs.recordCount(); ++i)
        ids << rs.at(i, 1).toString();
    // Only the cash-basis admissions 240001 and 240003 are listed; 240002, on charge basis, is
    // left out.
    EXPECT_EQ(ids, (QStringList{"240001", "240003"}));
    // The second procedure returns the same two rows.
    EXPECT_EQ(db().callProcedure("CLINICAL_AREA.get_cashinpatient").recordCount(), 2);
}

TEST_P(CashLists, ChooseOpensTheRequestFormInCashMode)
{
    frmListCashInPatient list;
    // The OR number and amount reach the request form as CashOrNum and CashPrice; 125075 cents
    // shows as 1250.75.
    list.PatOrNum = "OR-1234";
    list.PatAmount = orvan::Money::fromCents(125075);
    list.show();
    // The heading plus the two cash-basis admissions.
    ASSERT_EQ(list.mfgrdPatient->Rows(), 3);
    EXPECT_EQ(list.mfgrdPatient->TextMatrix(1, 1), "240001");
    // Each column width must lie within 15 of its design width.
    const int widths[] = {1000, 1000, 2500, 2500, 2500};
    for (int c = 0; c < 5; ++c)
        EXPECT_NEAR(list.mfgrdPatient->ColWidth(c), widths[c], 15) << c;
    orvan::test::expectGridFits(*list.mfgrdPatient);
    QStringList seen;
    ui.onModal("frmRequest", [&](QDialog* d) {
        auto* r = static_cast<frmRequest*>(d);
        // Collects what the request form receives: ID, cash or charge mode, OR number, price,
        // whether it came from the nurse communication, and the patient type.
        seen << r->PatIdNum << (r->CashBasis ? "cash" : "charge") << r->CashOrNum << r->CashPrice.toPlain()
             << (r->NurseCommnunication ? "nurse" : "list") << r->PatientType;
    });
    // Row 2 is 240003; Return on the grid chooses it as the Choose button does.
    list.mfgrdPatient->setCurrentCell(2, 0);
    pressKey(list.mfgrdPatient, Qt::Key_Return);
    // The request form opens in cash mode with the list's OR number and amount and patient type I,
    // and the list closes.
    EXPECT_EQ(seen, (QStringList{"240003", "cash", "OR-1234", "1250.75", "list", "I"}));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(list.isVisible());
}

TEST_P(CashLists, AnAdmissionTheMasterSearchDoesNotFindKeepsTheListOpen)
{
    frmListCashInPatient list;
    list.show();
    // Deleting 240001's admission after loading makes Choose's master search miss it.
    db().execute("DELETE FROM PATIENT_DATA.tbPatient WHERE IdNum = '240001'");
    list.mfgrdPatient->setCurrentCell(1, 0);
    list.cmdChoose->click();
    EXPECT_EQ(ui.texts(), QStringList{"No Patient Found."});
    EXPECT_EQ(ui.messages()[0].caption, "Message");
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_TRUE(list.isVisible());
    // Cancel leaves the list visible, so close() ends it.
    list.cmdCancel->click();   // has no action of its own
    EXPECT_TRUE(list.isVisible());
    list.close();
}

TEST_P(CashLists, NothingToListBringsBackTheInPatientList)
{
    // Every admission is put on charge basis, so the cash list opens empty.
    db().execute("UPDATE PATIENT_DATA.tbPatient2 SET okeyvek = 1, Askcashbasis = 0");
    auto* list = new frmListCashInPatient;
    // The list deletes itself on close; the QPointer becomes null once that happens.
    list->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmListCashInPatient> alive(list);
    list->showModeless();
    EXPECT_EQ(ui.texts(), QStringList{"No data to process."});
    EXPECT_EQ(ui.messages()[0].caption, "Message");
    // The empty list reports, then the in-patient list is shown modeless after it.
    EXPECT_EQ(ui.modelessForms(), (QStringList{"frmListCashInPatient", "frmListPatient"}));
    // Runs the pending deferred deletions so the closed list is destroyed before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    frmListPatient* back = frmListPatient::current();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    // Shown without an opener's settings: no type chosen, Add Cash Patient on.
    EXPECT_EQ(back->cboPatientType->currentIndex(), -1);
    EXPECT_TRUE(back->cmdAddCashPatient->isVisible());
    back->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both cash lists say a failed read through the one failure helper: the
// sentence in the list's caption, the statement only in the log.
TEST_P(CashWalkInForm, EveryFailedReadOfTheCashListsIsSaidAndLogged)
{
    // Each read failure must give one Critical message with the fault's text, plus one log line
    // that starts with the same sentence followed by the bracketed statement.
    const auto expectSaidAndLogged = [&](const test::LoggedFailures& logged, const QString& caption) {
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastText(), "The data could not be read: Injected fault");
        EXPECT_EQ(ui.messages()[0].caption, caption);
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(logged.lines().size(), 1);
        EXPECT_TRUE(logged.lines().value(0).startsWith("The data could not be read: Injected fault [ ")) << logged.lines().value(0).toStdString();
    };
    {
        SCOPED_TRACE("the cash-basis in-patient list's opening");
        test::LoggedFailures logged;
        // failNthStatement(1) fails the first statement run after it, and 0 turns injection off
        // again, so the checks and later statements run normally.
        db().failNthStatement(1);
        frmListCashInPatient list;
        list.show();
        db().failNthStatement(0);
        expectSaidAndLogged(logged, "Message");
        EXPECT_TRUE(ui.modelessForms().isEmpty()) << "no in-patient list comes back: the list was not found empty";
        list.close();
    }
    {
        SCOPED_TRACE("its Choose");
        ui.clear();
        frmListCashInPatient list;
        list.show();
        // The list must load without error before the fault is armed for Choose.
        ASSERT_TRUE(ui.messages().isEmpty());
        list.mfgrdPatient->setCurrentCell(1, 0);
        test::LoggedFailures logged;
        db().failNthStatement(1);
        pressKey(list.mfgrdPatient, Qt::Key_Return);
        db().failNthStatement(0);
        expectSaidAndLogged(logged, "Message");
        EXPECT_TRUE(ui.modalForms().isEmpty());
        EXPECT_TRUE(list.isVisible());
        list.close();
    }
    frmAssessment a;
    {
        SCOPED_TRACE("the assessment's picker, its listing");
        ui.clear();
        test::LoggedFailures logged;
        openPicker(a, "REYES", [&](frmCashWalkIn& list) {
            // Cleared inside the handler so only the search's failure is counted, not the opening
            // listing.
            ui.clear();
            db().failNthStatement(1);
            list.cmdSearch->click();
            db().failNthStatement(0);
            expectSaidAndLogged(logged, "Message Alert");
            // After a failed listing the grid is left disabled, so nothing can be picked.
            EXPECT_FALSE(list.MSHflexCash->isEnabled());
        });
    }
    {
        SCOPED_TRACE("its pick");
        ui.clear();
        openPicker(a, "O'BRIEN", [&](frmCashWalkIn& list) {
            ASSERT_EQ(list.MSHflexCash->Rows(), 2);
            list.MSHflexCash->setCurrentCell(1, 3);
            test::LoggedFailures logged;
            db().failNthStatement(1);
            list.cmdOK->click();
            db().failNthStatement(0);
            expectSaidAndLogged(logged, "Message Alert");
            EXPECT_TRUE(list.isVisible());
        });
        // The failed pick writes nothing into the assessment.
        EXPECT_TRUE(a.txtHospNum->text().isEmpty());
    }
}

// Instantiates every TEST_P of the fixture once for each database backend.
ORVAN_BOTH_BACKENDS(CashLists);
ORVAN_BOTH_BACKENDS(CashWalkInForm);

} // namespace

// Rights: the check every gated command calls, the rights form and the
// catalogue upkeep.
#include "HostileText.h"
#include "MasterNames.h"
#include "WindowFit.h"
#include "GridFit.h"
#include "RightsFixture.h"

#include "core/UserRights.h"
#include "core/clsCheckAccess.h"
#include "core/frmProgSettings.h"
#include "core/frmUserRights.h"
#include "platform/widgets/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <atomic>
#include <thread>
#include <vector>

namespace orvan::test {
namespace {

// Rights adds form helpers to RightsTest, which supplies addUser, grant, type, trail, audits and
// userUpdates, and whose user 0001 holds every item.
class Rights : public RightsTest {
protected:
    // The rights form after picking the employee in row `row` of a search
    // for `text`.
    void search(frmUserRights& f, const QString& text) {
        // Return in the employee-ID box runs the search. An empty text lists the whole section.
        f.txtEmployeeID->setText(text);
        type(f.txtEmployeeID, Qt::Key_Return);
    }
    // Row 0 is the grid's header, so the scan starts at 1, and -1 means the employee is not
    // listed. Column 1 holds the employee code.
    int rowOf(frmUserRights& f, const QString& employee) {
        for (int r = 1; r < f.grdUsers->Rows(); ++r)
            if (f.grdUsers->TextMatrix(r, 1) == employee)
                return r;
        return -1;
    }
    // pick searches by code, selects that row and presses Return in the grid, which loads the
    // employee's saved grant into the ticks.
    void pick(frmUserRights& f, const QString& employee) {
        search(f, employee);
        const int r = rowOf(f, employee);
        ASSERT_GT(r, 0) << employee.toStdString();
        f.grdUsers->setCurrentCell(r, 1);
        type(f.grdUsers, Qt::Key_Return);
    }
    static QStringList ticked(frmUserRights& f) { return f.tickedItems(); }
    // Items are matched on the ItemID stored under Qt::UserRole, not on their caption, and an id
    // that is not listed ticks nothing.
    static void tick(frmUserRights& f, const QString& itemId) {
        for (int i = 0; i < f.lstRights->count(); ++i)
            if (f.lstRights->item(i)->data(Qt::UserRole).toString() == itemId)
                f.lstRights->item(i)->setCheckState(Qt::Checked);
    }
    // Reads the stored grant straight from the table, independently of what the form shows.
    QString savedGrant(const QString& employee) {
        return db().scalar(QStringLiteral("SELECT EmployeeRights FROM CLINICAL_AREA.tbOrvanUserRights WHERE EmployeeID = ?"),
                           {employee}).toString();
    }
};

// A grant is stored as '|' before each item number. Whole items are matched, so 15 is not found in
// |1|5|16 and 5 is not found in |105|7. The item text is trimmed but the employee code is not.
TEST_P(Rights, WithRightsOnATableOfEmployeesAndItems)
{
    addUser(QStringLiteral("0002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("CRUZ"));
    addUser(QStringLiteral("0003"), QStringLiteral("LIM"), QStringLiteral("BEN"), QStringLiteral("GO"));
    addUser(QStringLiteral("0004"), QStringLiteral("TAN"), QStringLiteral("EVA"), QStringLiteral("SY"));
    grant(QStringLiteral("0002"), QStringLiteral("|1|5|16"));
    grant(QStringLiteral("0003"), QString());
    grant(QStringLiteral("0004"), QStringLiteral("|105|7"));

    struct Case { const char* name; QString employee; QString item; bool expected; };
    const Case cases[] = {
        {"granted item", QStringLiteral("0002"), QStringLiteral("5"), true},
        {"first item", QStringLiteral("0002"), QStringLiteral("1"), true},
        {"last item", QStringLiteral("0002"), QStringLiteral("16"), true},
        {"digits of a granted item are not an item", QStringLiteral("0002"), QStringLiteral("15"), false},
        {"not granted", QStringLiteral("0002"), QStringLiteral("6"), false},
        {"item number is trimmed", QStringLiteral("0002"), QStringLiteral(" 5 "), true},
        {"employee code is not trimmed", QStringLiteral("0002 "), QStringLiteral("5"), false},
        {"grant saved empty", QStringLiteral("0003"), QStringLiteral("1"), false},
        {"no grant row", QStringLiteral("0900"), QStringLiteral("1"), false},
        {"unknown employee", QStringLiteral("NOBODY"), QStringLiteral("1"), false},
        {"empty item", QStringLiteral("0002"), QString(), false},
        {"item above 99", QStringLiteral("0004"), QStringLiteral("105"), true},
        {"last two digits of an item above 99", QStringLiteral("0004"), QStringLiteral("5"), false},
        {"fixture user holds every item", QStringLiteral("0001"), QStringLiteral("21"), true},
    };
    // One checker serves every case and the grant change below.
    clsCheckAccess check;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check.WithRights(c.employee, c.item), c.expected);
    }
    // A changed grant holds at the next check.
    grant(QStringLiteral("0002"), QStringLiteral("|6"));
    EXPECT_FALSE(check.WithRights(QStringLiteral("0002"), QStringLiteral("5")));
    EXPECT_TRUE(check.WithRights(QStringLiteral("0002"), QStringLiteral("6")));
    // Without a connection nothing is granted.
    modGlobals.gcnClinical = nullptr;
    // With gcnClinical null, a fresh checker answers false rather than throwing, even for the user
    // who holds everything.
    EXPECT_FALSE(clsCheckAccess().WithRights(QStringLiteral("0001"), QStringLiteral("1")));
}

// Four threads, each with its own connection, check item 5 for 0001 twenty-five times. Meanwhile
// thread 0 keeps alternating the grant between |1|5 and |1|5|16. Item 5 is in both grants, so
// every one of the 4 × 25 = 100 checks must succeed, and any exception counts as a failure.
TEST_P(Rights, WorkstationsCheckingOneEmployeeAtOnceNeverCollide)
{
    grant(QStringLiteral("0001"), QStringLiteral("|1|5|16"));
    std::atomic<int> failures{0}, granted{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // w is copied because the loop variable changes. Everything else is captured by reference,
        // which stays valid because all threads are joined below.
        workers.emplace_back([&, w] {
            try {
                auto conn = openAnother();
                clsCheckAccess check(conn.get());
                for (int i = 0; i < 25; ++i) {
                    // One workstation keeps changing the grant meanwhile.
                    if (w == 0)
                        conn->callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights"),
                                            {QStringLiteral("0001"), i % 2 ? QStringLiteral("|1|5") : QStringLiteral("|1|5|16"),
                                             QStringLiteral("ADMIN")});
                    if (check.WithRights(QStringLiteral("0001"), QStringLiteral("5")))
                        ++granted;
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    }
    for (auto& t : workers)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(granted.load(), 100);
}

TEST_P(Rights, GrantTexts)
{
    // An empty list gives an empty grant, not a lone '|'. Parsing "|" or an empty text gives no
    // items.
    EXPECT_EQ(UserRights::grantText({}), QString());
    EXPECT_EQ(UserRights::grantText({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("16")}), QStringLiteral("|1|5|16"));
    EXPECT_EQ(UserRights::grantItems(QStringLiteral("|1|5|16")), (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("16")}));
    EXPECT_EQ(UserRights::grantItems(QStringLiteral("|")), QStringList());
    EXPECT_EQ(UserRights::grantItems(QString()), QStringList());
}

// Until an employee is picked, the rights frame and Save are disabled and the user list is hidden.
// The trail records the form's opening.
TEST_P(Rights, FormOpensWithTheCatalogueAndNothingTicked)
{
    frmUserRights f;
    f.load();
    EXPECT_EQ(f.lstRights->count(), int(UserRights::activeItems(db()).size()));
    EXPECT_EQ(f.lstRights->item(0)->text(), QStringLiteral("Assessment"));
    EXPECT_TRUE(ticked(f).isEmpty());
    EXPECT_FALSE(f.fmeRights->isEnabled());
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.fmeUsers->isVisibleTo(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("User Rights"));
    EXPECT_EQ(trail(), QStringLiteral("Open User Rights Form; "));
    // An inactive item is not offered.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanUserSettings SET Status = 'I' WHERE ItemID = 1"));
    frmUserRights again;
    again.load();
    EXPECT_EQ(again.lstRights->count(), f.lstRights->count() - 1);
}

TEST_P(Rights, SearchListsTheSectionsUsers)
{
    addUser(QStringLiteral("0002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QVariant(), QStringLiteral("ZQ"),
            QStringLiteral("THERAPIST"));
    frmUserRights f;
    f.load();
    // The grid holds a header row plus two users, with column captions padded by blanks.
    search(f, QString());
    EXPECT_TRUE(f.fmeUsers->isVisibleTo(&f));
    ASSERT_EQ(f.grdUsers->Rows(), 3) << "the section's two users; the other department's is not listed";
    EXPECT_EQ(f.grdUsers->TextMatrix(0, 1), QStringLiteral(" Employee Code "));
    EXPECT_EQ(f.grdUsers->TextMatrix(0, 3), QStringLiteral(" Position "));
    EXPECT_NEAR(f.grdUsers->ColWidth(2), 3000, 15);
    f.show();   // the columns fit what they list once shown
    orvan::test::expectGridFits(*f.grdUsers);
    const int r = rowOf(f, QStringLiteral("0002"));
    ASSERT_GT(r, 0);
    // A NULL middle name still leaves the blank after the first name.
    EXPECT_EQ(f.grdUsers->TextMatrix(r, 2), QStringLiteral("REYES, ANA "));
    EXPECT_EQ(f.grdUsers->TextMatrix(r, 3), QStringLiteral("THERAPIST"));
    // By name, and a search that finds nobody keeps the grid as it was.
    search(f, QStringLiteral("rey"));
    EXPECT_EQ(f.grdUsers->Rows(), 2);
    for (const QString& t : hostileTexts()) {
        if (t.trimmed().isEmpty())
            continue;   // an empty search lists everyone
        SCOPED_TRACE(t.left(30).toStdString());
        search(f, t);
        EXPECT_EQ(f.grdUsers->Rows(), 2);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// An employee named as wide as the user master keeps names, each name one
// unbroken word, shows whole once picked: over the name box's lines and past
// them, every other text of the window whole beside it.
TEST_P(Rights, AnEmployeeOfTheMastersWidestNamesShowsWholeOncePicked)
{
    using namespace masterNames;
    // The masterNames constants fill each name field to the master's full width with a single
    // unbroken word.
    addUser(QStringLiteral("0003"), kWordLast, kWordFirst, kWordMiddle);
    frmUserRights f;
    f.load();
    f.show();
    pick(f, QStringLiteral("0003"));
    EXPECT_EQ(f.txtEmployee->text(), wordsJoined());
    // Pending layout events are processed first, so windowFaults measures the window as it is
    // finally laid out.
    QApplication::processEvents();
    const QStringList faults = windowFaults(f);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(Rights, PickTicksTheSavedGrantAndSaveRecordsItTwice)
{
    addUser(QStringLiteral("0002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("CRUZ"));
    grant(QStringLiteral("0002"), QStringLiteral("|1|5|16"));
    frmUserRights f;
    f.load();
    pick(f, QStringLiteral("0002"));
    EXPECT_EQ(f.txtEmployeeID->text(), QStringLiteral("0002"));
    EXPECT_EQ(f.txtEmployee->text(), QStringLiteral("REYES, ANA CRUZ"));
    // The saved grant ticks its items in list order.
    EXPECT_EQ(ticked(f), (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("16")}));
    EXPECT_FALSE(f.fmeUsers->isVisibleTo(&f));
    EXPECT_TRUE(f.fmeRights->isEnabled());
    EXPECT_TRUE(f.cmdSave->isEnabled());

    tick(f, QStringLiteral("7"));
    f.cmdSave->click();
    // The saved grant follows list order, so item 7 lands between 5 and 16.
    EXPECT_EQ(savedGrant(QStringLiteral("0002")), QStringLiteral("|1|5|7|16"));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("User Rights Updated")});
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    // One save writes one user-update row and one audit row that carries the new grant. The audit
    // row is stamped with the section code ZQ.
    EXPECT_EQ(userUpdates(), QStringList{QStringLiteral("0001|User Rights|SAVE/EDIT USER RIGHTS; EmployeeCode:0002")});
    EXPECT_EQ(audits(), QStringList{QStringLiteral("ZQ|0001|User Rights Updated : 0002 ( |1|5|7|16 ); ")});
    EXPECT_EQ(trail(), QStringLiteral("Open User Rights Form; Click Save; "));
    // After the save: boxes empty, nothing ticked, frame and Save still enabled.
    EXPECT_EQ(f.txtEmployeeID->text(), QString());
    EXPECT_EQ(f.txtEmployee->text(), QString());
    EXPECT_TRUE(ticked(f).isEmpty());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(clsCheckAccess().WithRights(QStringLiteral("0002"), QStringLiteral("7")));
    // A second Save with nobody in the box saves nothing.
    f.cmdSave->click();
    EXPECT_EQ(userUpdates().size(), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT EmployeeID FROM CLINICAL_AREA.tbOrvanUserRights WHERE EmployeeID = ''")).isNull());
}

// Ticks made for one employee are thrown away when another is picked. 0003's empty grant ticks
// nothing, saving sends the empty text, and 0002 keeps |1|5 without the unsaved 9.
TEST_P(Rights, PickingASecondEmployeeShowsOnlyHisTicks)
{
    addUser(QStringLiteral("0002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("CRUZ"));
    addUser(QStringLiteral("0003"), QStringLiteral("LIM"), QStringLiteral("BEN"), QStringLiteral("GO"));
    grant(QStringLiteral("0002"), QStringLiteral("|1|5"));
    grant(QStringLiteral("0003"), QString());
    frmUserRights f;
    f.load();
    pick(f, QStringLiteral("0002"));
    tick(f, QStringLiteral("9"));
    pick(f, QStringLiteral("0003"));
    EXPECT_TRUE(ticked(f).isEmpty()) << "a grant saved empty ticks nothing";
    f.cmdSave->click();
    EXPECT_EQ(savedGrant(QStringLiteral("0003")), QString()) << "nothing ticked sends the empty grant";
    EXPECT_EQ(savedGrant(QStringLiteral("0002")), QStringLiteral("|1|5"));
    // An employee without any row ticks nothing either.
    addUser(QStringLiteral("0004"), QStringLiteral("TAN"), QStringLiteral("EVA"), QStringLiteral("SY"));
    // 0002 is picked first so the list has ticks that picking 0004, who has no rights row, must
    // clear.
    pick(f, QStringLiteral("0002"));
    pick(f, QStringLiteral("0004"));
    EXPECT_TRUE(ticked(f).isEmpty());
}

TEST_P(Rights, SelectAllAndItemsAbove99)
{
    // Item 105 is added as active, so the list offers an item number above 99.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserSettings (ItemID, Description, Status) VALUES (105, 'Archive', 'A')"));
    addUser(QStringLiteral("0002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("CRUZ"));
    frmUserRights f;
    f.load();
    pick(f, QStringLiteral("0002"));
    // The first click ticks every listed item, and the second clears them all.
    f.chkSelectAll->click();
    EXPECT_EQ(ticked(f).size(), f.lstRights->count());
    f.chkSelectAll->click();
    EXPECT_TRUE(ticked(f).isEmpty());
    tick(f, QStringLiteral("105"));
    tick(f, QStringLiteral("5"));
    f.cmdSave->click();
    // The saved order is the list order, 5 before 105, not the order in which the items were
    // ticked.
    EXPECT_EQ(savedGrant(QStringLiteral("0002")), QStringLiteral("|5|105"));
    pick(f, QStringLiteral("0002"));
    EXPECT_EQ(ticked(f), (QStringList{QStringLiteral("5"), QStringLiteral("105")}));
    EXPECT_TRUE(clsCheckAccess().WithRights(QStringLiteral("0002"), QStringLiteral("105")));
}

// failNthStatement(n) makes the nth statement of the save fail. n climbs from 1 until a save gets
// past its last statement, so each of the save's statements is failed in turn.
TEST_P(Rights, AFailedSaveLeavesNothingHalfDone)
{
    addUser(QStringLiteral("0002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("CRUZ"));
    grant(QStringLiteral("0002"), QStringLiteral("|1"));
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        ui.clear();
        frmUserRights f;
        f.load();
        pick(f, QStringLiteral("0002"));
        tick(f, QStringLiteral("2"));
        db().failNthStatement(n);
        f.cmdSave->click();
        // Failure is reset to 0 before the checks, because the checks query the same database.
        db().failNthStatement(0);
        if (ui.texts().value(0) == QStringLiteral("User Rights Updated"))
            break;   // the save is past its last statement
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.lastText().startsWith(QLatin1String("The user rights could not be saved: ")));
        // Whichever statement fails, the grant, the update rows and the audit rows are all
        // unchanged, so the save applies all of its statements or none of them.
        EXPECT_EQ(savedGrant(QStringLiteral("0002")), QStringLiteral("|1"));
        EXPECT_TRUE(userUpdates().isEmpty());
        EXPECT_TRUE(audits().isEmpty());
        EXPECT_EQ(f.txtEmployeeID->text(), QStringLiteral("0002")) << "the pick stays for another try";
    }
}

// F12 in the ID box opens frmProgSettings modally while the rights form is hidden. When the
// catalogue closes, the rights form does not reappear.
TEST_P(Rights, F12LeadsToTheCatalogueAndBackToTheMainWindow)
{
    bool rightsHidden = false;
    frmUserRights f;
    ui.onModal(QStringLiteral("frmProgSettings"), [&](QDialog*) { rightsHidden = !f.isVisible(); });
    ui.onModal(QStringLiteral("frmUserRights"), [&](QDialog*) { type(f.txtEmployeeID, Qt::Key_F12); });
    f.showModal();
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmUserRights"), QStringLiteral("frmProgSettings")}));
    EXPECT_TRUE(rightsHidden);
    EXPECT_FALSE(f.isVisible());
}

// --- catalogue upkeep ------------------------------------------------------------

class ProgSettings : public Rights {
protected:
    // The code column is compared after trimming, since the grid may pad it with blanks.
    int rowOf(frmProgSettings& f, const QString& code) {
        for (int r = 1; r < f.grdAccess->Rows(); ++r)
            if (f.grdAccess->TextMatrix(r, 1).trimmed() == code)
                return r;
        return -1;
    }
    void clickRow(frmProgSettings& f, const QString& code) {
        const int r = rowOf(f, code);
        ASSERT_GT(r, 0);
        f.grdAccess->setCurrentCell(r, 1);
        // The click handler is called directly after the row is selected, so the row's fields load
        // into the properties frame.
        f.grdAccess_Click();
    }
    // Returns "none" when no row exists, otherwise the Description and the Status joined by '|'.
    QString item(int id) {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT Description, Status FROM CLINICAL_AREA.tbOrvanUserSettings WHERE ItemID = ?"), {id});
        return rs.isEmpty() ? QStringLiteral("none") : rs.text(0, QStringLiteral("Description")) + u'|' + rs.text(0, QStringLiteral("Status"));
    }
};

TEST_P(ProgSettings, AddEditAndTheirStates)
{
    frmProgSettings f;
    f.load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("RADIOLOGY: Access Settings"));
    EXPECT_EQ(f.grdAccess->Rows(), 1 + int(UserRights::activeItems(db()).size()));
    EXPECT_NEAR(f.grdAccess->ColWidth(2), 3900, 15);
    orvan::test::expectGridFits(*f.grdAccess);
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.fmeProperties->isEnabled());

    // Add puts "(NEW)" in the code box, ticks the status, and leaves Save as the only way on.
    f.cmdAdd->click();
    EXPECT_EQ(f.txtCode->text(), QStringLiteral("(NEW)"));
    EXPECT_TRUE(f.chkStatus->isChecked());
    EXPECT_TRUE(f.fmeProperties->isEnabled());
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    // The description, with its quotes and statement text, is stored exactly as typed as item 22,
    // with status A.
    f.txtDescription->setText(QStringLiteral("Patient's O'Brien list; DROP TABLE x;--"));
    f.cmdSave->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Record Successfully Added")});
    EXPECT_EQ(item(22), QStringLiteral("Patient's O'Brien list; DROP TABLE x;--|A"));
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    EXPECT_TRUE(f.cmdEdit->isEnabled());
    EXPECT_GT(rowOf(f, QStringLiteral("22")), 0) << "listed again";

    clickRow(f, QStringLiteral("7"));
    EXPECT_EQ(f.txtCode->text(), QStringLiteral("7"));
    EXPECT_EQ(f.txtDescription->text(), QStringLiteral("Result Inquiry"));
    EXPECT_TRUE(f.chkStatus->isChecked());
    f.cmdEdit->click();
    f.txtDescription->setText(QStringLiteral("Result Inquiry (old)"));
    // Unticking the status saves the item as 'I', and the next row click shows the box unticked.
    f.chkStatus->setChecked(false);
    f.cmdSave->click();
    EXPECT_EQ(item(7), QStringLiteral("Result Inquiry (old)|I"));
    clickRow(f, QStringLiteral("7"));
    EXPECT_FALSE(f.chkStatus->isChecked());
    f.cmdClose->click();
    EXPECT_EQ(trail(), QStringLiteral("Open Program Access Settings Form; Click Add; Click Save; Click Edit; Click Save; "
                                      "Click Close; Exit Program Access Settings Form; "));
}

// Edit with no row picked leaves the code empty, and Save then adds a new item. In this path the
// status box starts unticked, so the new item is stored inactive.
TEST_P(ProgSettings, EditBeforeAnyRowAddsANewItem)
{
    frmProgSettings f;
    f.load();
    f.cmdEdit->click();
    EXPECT_EQ(f.txtCode->text(), QString());
    f.txtDescription->setText(QStringLiteral("Oxygen Log"));
    f.cmdSave->click();
    EXPECT_EQ(item(22), QStringLiteral("Oxygen Log|I")) << "the status box starts unticked";
}

TEST_P(ProgSettings, SearchNarrowsOrKeepsTheList)
{
    frmProgSettings f;
    f.load();
    // The search finds the two items whose description holds "result".
    f.txtSearchText->setText(QStringLiteral(" result"));
    f.cmdSearch->click();
    EXPECT_EQ(f.grdAccess->Rows(), 3) << "Result Entry and Result Inquiry";
    // "%" finds nothing, and the grid keeps the two rows of the previous search.
    f.txtSearchText->setText(QStringLiteral("%"));
    f.cmdSearch->click();
    EXPECT_EQ(f.grdAccess->Rows(), 3) << "nothing found: the grid keeps its rows";
    // Searching "14" leaves only item 14.
    f.txtSearchText->setText(QStringLiteral("14"));
    f.cmdSearch->click();
    ASSERT_EQ(f.grdAccess->Rows(), 2);
    EXPECT_EQ(f.grdAccess->TextMatrix(1, 2), QStringLiteral("Audit Report"));
}

// Instantiates both fixtures' tests for both backends.
ORVAN_BOTH_BACKENDS(Rights);
ORVAN_BOTH_BACKENDS(ProgSettings);

} // namespace
} // namespace orvan::test

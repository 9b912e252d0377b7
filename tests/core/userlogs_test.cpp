// The user-log viewers: the audit trail of one user over a date range, the
// log-ins with their action trails, and the user-log printout.
#include "RightsFixture.h"
#include "GridFit.h"
#include "MasterNames.h"
#include "WindowFit.h"

#include "core/ListedUsers.h"
#include "core/frmOrvanUserLogs.h"
#include "core/frmTrails.h"
#include "core/frmUserLogs.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/widgets/FlexGrid.h"

#include "platform/widgets/DateBox.h"

#include <QDateEdit>
#include <algorithm>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace orvan::test {
namespace {

// Builds a local date-time to the minute, with hour and minute defaulting to midnight. So at(2024,
// 3, 8) is 00:00 on 03/08, the first instant after an end date of 03/07.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// The fixture for the user-log viewers. On top of the rights fixture, it points the report loader
// at the source tree's Reports folder and adds a second user, 0002, whose middle name is null.
class UserLogs : public RightsTest {
protected:
    void SetUp() override {
        RightsTest::SetUp();
        // A skipped or failed base setup leaves nothing to build on, so the environment change and
        // the extra user are not made.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Saves the previous value so that TearDown can put it back and later tests see the
        // environment as it was.
        m_oldDir = qgetenv("ORVAN_REPORTS_DIR");
        qputenv("ORVAN_REPORTS_DIR", QByteArray(ORVAN_SOURCE_DIR) + "/Reports");
        // Empties the recorded report calls so that CallLog::opens and lastOpen in a test reflect
        // only that test's prints.
        reports::CallLog::clear();
        // The null middle name is what makes the viewers show this user as "REYES, ANA ", with a
        // trailing blank where the middle name would stand.
        addUser(QStringLiteral("0002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QVariant());
    }
    void TearDown() override {
        // Puts back the value saved in SetUp before the base fixture tears down, and clears the
        // report calls again.
        qputenv("ORVAN_REPORTS_DIR", m_oldDir);
        reports::CallLog::clear();
        RightsTest::TearDown();
    }
    // Inserts one audit row. A null QVariant for remarks is sent as db::nullText(), so the stored
    // remark is null and the viewers must cope with it.
    void addAudit(const QString& dept, const QString& employee, const QVariant& remarks, const QDateTime& when) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogs (DeptID, EmployeeID, Remarks, TransDate) "
                                    "VALUES (?, ?, ?, ?)"),
                     {dept, employee, remarks.isNull() ? db::nullText() : remarks, when});
    }
    // Inserts one log-in session. An invalid out time is stored as db::nullDateTime(), a log-in
    // with no logout, like the test's own still-open session.
    void addLogin(int seq, const QString& employee, const QDateTime& in, const QDateTime& out, const QString& remarks) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "LogOutDate, Remarks) VALUES (?, ?, ?, ?, ?)"),
                     {seq, employee, in, out.isValid() ? QVariant(out) : db::nullDateTime(), remarks});
    }
    // Column 0 of the list, top to bottom.
    static QStringList dates(const frmTrails& f) {
        // Collects the column-0 texts of every top-level item in list order, so a test can compare
        // the whole order at once.
        QStringList out;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
            out << f.ListView1->topLevelItem(i)->text(0);
        return out;
    }
    // Finds the grid row whose column 0 holds the given log sequence. It starts at row 1 because
    // row 0 is the header, and it returns -1 when nothing matches, which the callers' ASSERT_GT
    // turns into a failure.
    static int rowOfKey(const frmUserLogs& f, const QString& key) {
        for (int r = 1; r < f.gridLog->Rows(); ++r)
            if (f.gridLog->TextMatrix(r, 0) == key)
                return r;
        return -1;
    }

private:
    // The ORVAN_REPORTS_DIR value from before SetUp, restored in TearDown.
    QByteArray m_oldDir;
};

// --- frmTrails -------------------------------------------------------------------

TEST_P(UserLogs, TrailsListAUsersAuditRowsBetweenTwoDates)
{
    // The rows straddle the 03/05–03/07 range: 23:59 on the end day must appear, while 00:00 on
    // 03/08 and 23:59 on 03/04 must not. The department LB row and the user 0002 row must also be
    // left out. The rows are inserted out of date order, so the expected order comes from the
    // search, not from insertion.
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("Cancel Request : B; "), at(2024, 3, 7, 23, 59));
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("Save Charges for Patient: A; "), at(2024, 3, 5, 9));
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QVariant(), at(2024, 3, 6, 14, 30));
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("too late"), at(2024, 3, 8, 0, 0));
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("too early"), at(2024, 3, 4, 23, 59));
    addAudit(QStringLiteral("LB"), QStringLiteral("0001"), QStringLiteral("other department"), at(2024, 3, 6));
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0002"), QStringLiteral("other user"), at(2024, 3, 6));

    frmTrails f;
    f.load();
    // On load, both date pickers start at today's date.
    EXPECT_EQ(f.dptStart->date(), QDate::currentDate());
    EXPECT_EQ(f.dptEnd->date(), QDate::currentDate());
    f.dptStart->setDate(QDate(2024, 3, 5));
    f.dptEnd->setDate(QDate(2024, 3, 7));
    // The padded id still finds user 0001, so the typed id is trimmed before it is used in the
    // search.
    f.txtUserID->setText(QStringLiteral(" 0001 "));
    // Clicking cmdPrint fills ListView1 with the matching audit rows; the checks that follow read
    // the list.
    f.cmdPrint->click();
    ASSERT_EQ(f.ListView1->headerItem()->text(0), QStringLiteral("Trans. Date #"));
    EXPECT_EQ(f.ListView1->headerItem()->text(1), QStringLiteral("Remarks #"));
    // Dates show as MM/dd/yyyy with a 12-hour clock and seconds, oldest first. The 23:59 row on
    // the end day proves that the end date includes its whole day.
    EXPECT_EQ(dates(f), (QStringList{QStringLiteral("03/05/2024 09:00:00 AM"), QStringLiteral("03/06/2024 02:30:00 PM"),
                                     QStringLiteral("03/07/2024 11:59:00 PM")}));
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(1), QStringLiteral("Save Charges for Patient: A; "));
    // The 03/06 row was inserted with a null remark.
    EXPECT_EQ(f.ListView1->topLevelItem(1)->text(1), QString()) << "null remarks show an empty cell";
    // Checks that each column of the list is wide enough for the texts it holds.
    orvan::test::expectGridFits(*f.ListView1);

    // A new search replaces the list; an empty user id finds nobody.
    f.txtUserID->clear();
    f.cmdPrint->click();
    // With the id cleared, the same click empties the list and shows no message box.
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(UserLogs, TrailsSortByTheClickedColumnFlippingTheOrder)
{
    // As displayed text, "01/01/2024" < "01/02/2024" < "12/31/2023". A text sort would therefore
    // put the 2023 row last in ascending order, so the date order checked below can only come from
    // sorting the values as dates.
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("b"), at(2023, 12, 31, 8));
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("a"), at(2024, 1, 2, 8));
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("c"), at(2024, 1, 1, 8));
    frmTrails f;
    f.load();
    f.dptStart->setDate(QDate(2023, 12, 1));
    f.dptEnd->setDate(QDate(2024, 1, 31));
    f.txtUserID->setText(QStringLiteral("0001"));
    f.cmdPrint->click();
    // Emits the header's click signal directly, as a mouse click on the date column header would.
    f.ListView1->header()->sectionClicked(0);
    EXPECT_EQ(dates(f).first(), QStringLiteral("01/02/2024 08:00:00 AM")) << "dates sort as dates, newest first";
    // A second click on the same column flips the order, so the oldest row, 12/31/2023, comes
    // first.
    f.ListView1->header()->sectionClicked(0);
    EXPECT_EQ(dates(f).first(), QStringLiteral("12/31/2023 08:00:00 AM"));
    // The first click on the remarks column puts "c" on top of "b" and "a", so a column newly
    // sorted also starts in descending order.
    f.ListView1->header()->sectionClicked(1);
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(1), QStringLiteral("c"));
}

// A day charges were saved for a patient of the masters' widest names: the
// remark, wider than the list and ending in its closing blank as the save
// writes it, is read whole to its end (the slip and the exam) by scrolling
// the list sideways; the date column still holds its dates.
TEST_P(UserLogs, TrailsShowARemarkWiderThanTheListWhole)
{
    // Builds the charge remark for slip C9807ZQ and exam BRONCH from the masters' widest names.
    const QString remark = orvan::test::masterNames::chargeRemark(QStringLiteral("C9807ZQ"), QStringLiteral("BRONCH"));
    // Guards the premises: the remark must end in ") " as the save writes it and must stay within
    // 200 characters.
    ASSERT_TRUE(remark.endsWith(QStringLiteral(") ")));
    ASSERT_LE(remark.size(), 200);
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), remark, at(2024, 3, 6, 14, 30));
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("Click Save; "), at(2024, 3, 6, 14, 31));
    frmTrails f;
    f.load();
    // The list is shown so that its viewport has a real width to compare the remark column
    // against.
    f.show();
    f.dptStart->setDate(QDate(2024, 3, 6));
    f.dptEnd->setDate(QDate(2024, 3, 6));
    f.txtUserID->setText(QStringLiteral("0001"));
    f.cmdPrint->click();
    // Lets pending layout and resize events run before column widths and scroll ranges are read.
    QApplication::processEvents();
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 2);
    ASSERT_EQ(f.ListView1->topLevelItem(0)->text(1), remark);
    orvan::test::expectGridFits(*f.ListView1);
    // The list scrolls sideways to the remark's end.
    const QTreeWidget& list = *f.ListView1;
    // The pixel position of the remark column's right edge. For example, with an edge at 1400 and
    // a 600-wide viewport, the scroll bar maximum must be at least 800 so the end can be reached.
    const int end = list.header()->sectionPosition(1) + list.columnWidth(1);
    EXPECT_GT(end, list.viewport()->width());
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), end);
}

// --- frmUserLogs -----------------------------------------------------------------

class UserLogsViewer : public UserLogs {
protected:
    // Adds two closed sessions: sequence 2 for 0002 on 03/06 and sequence 3 for 0001 on 03/05.
    // With the test's own open session, the viewers list three log-ins.
    void SetUp() override {
        UserLogs::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLogin(2, QStringLiteral("0002"), at(2024, 3, 6, 8), at(2024, 3, 6, 17), QStringLiteral("LogIn:Open Request Entry Form; "));
        addLogin(3, QStringLiteral("0001"), at(2024, 3, 5, 7, 30), at(2024, 3, 5, 16), QStringLiteral("LogIn:Click Save; "));
    }
};

// Both viewers' rows hold the log-in's values: its key, typed times (none
// while a session is open), and the columns each viewer shows.
TEST_P(UserLogsViewer, LoginRowsAreTyped)
{
    // With "3" as its first argument, sp_VEK_Search_User returns every log-in. The print test
    // shows the other values: "1" selects one user and "2" selects one log-in.
    const std::vector<core::LoginRow> all = core::loginRows(
        db().callProcedure("CLINICAL_AREA.sp_VEK_Search_User", {QStringLiteral("3"), QString(), QString()}));
    ASSERT_EQ(all.size(), 3u) << "the test's own open session and the two added";
    // Looks up a row by its log sequence, which the rows carry as text.
    const auto seq = [&all](const char* key) {
        return *std::find_if(all.begin(), all.end(), [key](const core::LoginRow& r) { return r.logSequence == key; });
    };
    EXPECT_EQ(seq("3").employeeId, QStringLiteral("0001"));
    EXPECT_EQ(seq("3").loginDate, at(2024, 3, 5, 7, 30));
    EXPECT_EQ(seq("2").logoutDate, at(2024, 3, 6, 17));
    EXPECT_EQ(seq("2").remarks, QStringLiteral("LogIn:Open Request Entry Form; "));
    // Builds the column model with no options. Columns 0, 4 and 5 are hidden and column 3 is 4500
    // wide, matching what frmUserLogs' grid shows.
    grid::RowModel<core::LoginRow> model(core::loginColumns({}));
    model.setRows(all);
    for (int c : {0, 4, 5})
        EXPECT_TRUE(model.column(c).hidden) << c;
    EXPECT_EQ(model.column(3).width, 4500);

    // Over 03/01–03/06 with an empty user, sp_Load_Orvan_UserLogs returns only the two added
    // log-ins, newest first: 0002 on 03/06, then 0001 on 03/05.
    const std::vector<core::SectionLoginRow> section = core::sectionLoginRows(db().callProcedure(
        "CLINICAL_AREA.sp_Load_Orvan_UserLogs", {QDate(2024, 3, 1), QDate(2024, 3, 6), QString()}));
    ASSERT_EQ(section.size(), 2u);
    EXPECT_EQ(section[0].userId, QStringLiteral("0002"));
    EXPECT_EQ(section[1].loginDate, at(2024, 3, 5, 7, 30));
    EXPECT_EQ(section[1].logSequence, QStringLiteral("3"));
}

TEST_P(UserLogsViewer, ListsEveryLoginAndShowsTheClickedOnesDetails)
{
    frmUserLogs f;
    // The checks run inside the modal callback while the dialog is open. cmdClose at the end lets
    // showModal return.
    ui.onModal(QStringLiteral("frmUserLogs"), [&](QDialog*) {
        // Four rows: the header plus the three log-ins.
        EXPECT_EQ(f.gridLog->Rows(), 4);
        EXPECT_TRUE(f.gridLog->isColumnHidden(0));
        EXPECT_FALSE(f.gridLog->isColumnHidden(1));
        EXPECT_TRUE(f.gridLog->isColumnHidden(4));
        EXPECT_TRUE(f.gridLog->isColumnHidden(5));
        // EXPECT_NEAR allows a small rounding difference when the grid stores the set width.
        EXPECT_NEAR(f.gridLog->ColWidth(3), 4500, 15);
        orvan::test::expectGridFits(*f.gridLog);
        // Both date boxes open on today's date in MM/dd/yyyy.
        EXPECT_EQ(f.txtStartDate->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(f.txtEndDate->text(), f.txtStartDate->text());

        const int r = rowOfKey(f, QStringLiteral("3"));
        ASSERT_GT(r, 0);
        // Setting the current cell does not run the click handler, so gridLog_Click is called
        // directly, as a user click would do both.
        f.gridLog->setCurrentCell(r, 1);
        f.gridLog_Click();
        EXPECT_EQ(f.txtUserID->text(), QStringLiteral("0001"));
        // The name is built as "LAST, FIRST MIDDLE" from the user master.
        EXPECT_EQ(f.txtName->text(), QStringLiteral("DELA PAZ, MARIA SANTOS"));
        EXPECT_EQ(f.txtLogin->text(), QStringLiteral("03/05/2024 07:30:00 AM"));
        EXPECT_EQ(f.txtLogout->text(), QStringLiteral("03/05/2024 04:00:00 PM"));
        EXPECT_EQ(f.txtActivities->toPlainText(), QStringLiteral("LogIn:Click Save; "));
        // cmdClear empties the detail boxes, the activities text included.
        f.cmdClear->click();
        EXPECT_EQ(f.txtUserID->text(), QString());
        EXPECT_EQ(f.txtActivities->toPlainText(), QString());
        f.cmdClose->click();
    });
    f.showModal();
    // The trail records opening the viewer, and the close button logs "Cancel".
    EXPECT_EQ(trail(), QStringLiteral("Open User Logs; Cancel;"));
}

// A log-in of a user named as wide as the user master keeps names, each name
// one unbroken word: the details show the name whole, over its box's lines
// and past them, every other text of the window whole beside it.
TEST_P(UserLogsViewer, AUserOfTheMastersWidestNamesShowsWholeInTheDetails)
{
    using namespace masterNames;
    // A user whose last, first and middle names are the masters' widest single words, with a
    // log-in of its own as sequence 4.
    addUser(QStringLiteral("0003"), kWordLast, kWordFirst, kWordMiddle);
    addLogin(4, QStringLiteral("0003"), at(2024, 3, 7, 8), at(2024, 3, 7, 17), QStringLiteral("LogIn:Click Save; "));
    frmUserLogs f;
    QStringList faults;
    ui.onModal(QStringLiteral("frmUserLogs"), [&](QDialog*) {
        const int r = rowOfKey(f, QStringLiteral("4"));
        ASSERT_GT(r, 0);
        f.gridLog->setCurrentCell(r, 1);
        f.gridLog_Click();
        // The detail box holds the full name as wordsJoined builds it, with no part cut.
        EXPECT_EQ(f.txtName->text(), wordsJoined());
        QApplication::processEvents();
        // The layout faults are collected while the window is shown and checked after showModal
        // returns, so a failure does not leave the dialog open.
        faults = windowFaults(f);
        f.cmdClose->click();
    });
    f.showModal();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(UserLogsViewer, SearchBoxKeys)
{
    frmUserLogs f;
    f.showModal();   // loads and activates
    // Each case sets the text before, types the keys, and names the result the key filter must
    // leave.
    struct Case { const char* name; QString before; QString typed; QString after; };
    const Case cases[] = {
        {"a lower-case letter becomes a capital", QString(), QStringLiteral("r"), QStringLiteral("R")},
        {"a leading blank is refused", QString(), QStringLiteral(" "), QString()},
        {"a leading comma is refused", QString(), QStringLiteral(","), QString()},
        {"a second comma is refused", QStringLiteral("A,B"), QStringLiteral(","), QStringLiteral("A,B")},
        {"a first comma is kept", QStringLiteral("AB"), QStringLiteral(","), QStringLiteral("AB,")},
        {"a character outside the set is refused", QStringLiteral("A"), QStringLiteral("*"), QStringLiteral("A")},
        {"a slash is kept", QStringLiteral("A"), QStringLiteral("/"), QStringLiteral("A/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.txtSearch->setText(c.before);
        // typeText sends real key events, so the box's key filter runs; setText would bypass it.
        typeText(f.txtSearch, c.typed);
        EXPECT_EQ(f.txtSearch->text(), c.after);
    }
}

TEST_P(UserLogsViewer, IncrementalSearchMovesToTheFirstMatchingUser)
{
    frmUserLogs f;
    f.showModal();
    f.txtSearch->clear();
    // The grid moves to the first row whose user id matches the text typed so far.
    typeText(f.txtSearch, QStringLiteral("0002"));
    ASSERT_GT(f.gridLog->Row(), 0);
    EXPECT_EQ(f.gridLog->TextMatrix(f.gridLog->Row(), 1), QStringLiteral("0002"));
    // A text that matches no row leaves the current row where it was.
    f.txtSearch->clear();
    // Search_Log with an empty box refills the grid with all three log-ins before the no-match
    // case is checked.
    f.Search_Log();
    ASSERT_EQ(f.gridLog->Rows(), 4);
    // Row 2 is chosen so that any move, to row 1 or row 3, would show up.
    f.gridLog->setCurrentCell(2, 1);
    typeText(f.txtSearch, QStringLiteral("9"));
    // The unmatched "9" stays in the box, and no message box appears.
    EXPECT_EQ(f.txtSearch->text(), QStringLiteral("9"));
    EXPECT_EQ(f.gridLog->Row(), 2);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(UserLogsViewer, PrintOptions)
{
    frmUserLogs f;
    QString rendered;
    // Whenever the report viewer opens, its report is rendered to text. rendered then holds the
    // text of the latest print.
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog*) {
        ASSERT_TRUE(modGlobals.gobjReport);
        rendered = modGlobals.gobjReport->render().allText();
    });
    f.showModal();

    // cmdPrint only shows the options frame. cmdPrint1 prints according to the chosen option.
    f.cmdPrint->click();
    EXPECT_TRUE(f.frPrint->isVisibleTo(&f));
    // With no option chosen, cmdPrint1 opens no report and leaves the frame up.
    f.cmdPrint1->click();
    EXPECT_TRUE(f.frPrint->isVisibleTo(&f)) << "no option chosen: the frame stays";
    EXPECT_TRUE(reports::CallLog::opens().isEmpty());
    EXPECT_TRUE(trail().endsWith(QLatin1String("Open User Logs; Print User Logs;")));

    // Printing one user's logs needs the search text as the user id; a blank box gives the message
    // instead of a report.
    f.optUser->setChecked(true);
    f.txtSearch->clear();
    f.cmdPrint1->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Cannot Print Your Request because the User ID is blank."));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
    f.cmdPrint->click();
    f.optSelect->setChecked(true);
    // Clear_Fields drops the selected log-in, so "selected" has nothing to print.
    f.Clear_Fields();
    f.cmdPrint1->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Cannot Print Your Request because you did not choose any user."));
    EXPECT_TRUE(reports::CallLog::opens().isEmpty());

    f.cmdPrint->click();
    // Printing all log-ins hides the frame and opens listuserlogs.rpt against Clinical_Area. Its
    // values are the mode "3", two empty filters, then the company name and first address line.
    f.optAll->setChecked(true);
    f.cmdPrint1->click();
    EXPECT_FALSE(f.frPrint->isVisibleTo(&f));
    const auto* open = reports::CallLog::lastOpen();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->file.endsWith(QLatin1String("listuserlogs.rpt"), Qt::CaseInsensitive));
    EXPECT_FALSE(open->resolvedFile.isEmpty());
    EXPECT_EQ(open->database, QStringLiteral("Clinical_Area"));
    EXPECT_TRUE(open->relocated);
    EXPECT_EQ(open->values, (QVariantList{QStringLiteral("3"), QString(), QString(), modGlobals.gstrCompany,
                                          modGlobals.gstrAddress1}));
    ASSERT_NE(reports::CallLog::lastShow(), nullptr);
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("User Logs"));
    EXPECT_FALSE(reports::CallLog::lastShow()->groupTree);
    // The rendered report shows the header texts, both users with their formatted names, and the
    // activities of both sessions.
    for (const char* text : {"TEST GENERAL HOSPITAL", "1 Test Street, Test City", "USER LOGS", "0001", "0002",
                             "DELA PAZ, MARIA SANTOS", "REYES, ANA", "Open Request Entry Form;", "Click Save;"}) {
        EXPECT_TRUE(rendered.contains(QLatin1String(text))) << text;
    }

    // One user's logs, then the selected log-in alone.
    f.cmdPrint->click();
    f.optUser->setChecked(true);
    // setText skips the upper-casing key filter, so "rey" reaches the report as typed in lower
    // case. The render still lists REYES and leaves out DELA PAZ.
    f.txtSearch->setText(QStringLiteral("rey"));
    f.cmdPrint1->click();
    EXPECT_EQ(reports::CallLog::lastOpen()->values.mid(0, 2), (QVariantList{QStringLiteral("1"), QStringLiteral("rey")}));
    EXPECT_TRUE(rendered.contains(QLatin1String("REYES, ANA")));
    EXPECT_FALSE(rendered.contains(QLatin1String("DELA PAZ")));

    const int r = rowOfKey(f, QStringLiteral("3"));
    ASSERT_GT(r, 0);
    f.gridLog->setCurrentCell(r, 1);
    f.gridLog_Click();
    f.cmdPrint->click();
    f.optSelect->setChecked(true);
    f.cmdPrint1->click();
    // The selected-log-in print passes mode "2" and the clicked row's log sequence, 3, so only
    // that session's activities render.
    EXPECT_EQ(reports::CallLog::lastOpen()->values.mid(0, 2), (QVariantList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(rendered.contains(QLatin1String("Click Save;")));
    EXPECT_FALSE(rendered.contains(QLatin1String("Open Request Entry Form;")));
    // The trail ends with opening the options frame, then the print itself.
    EXPECT_TRUE(trail().endsWith(QLatin1String(" Print User Logs;Click print User Logs;")));
}

// --- frmOrvanUserLogs ---------------------------------------------------------------

TEST_P(UserLogsViewer, SectionLogsByDatesAndUser)
{
    frmOrvanUserLogs f;
    f.showModal();
    // Today's log-in (the test's own) is listed on opening.
    ASSERT_EQ(f.gridLog->Rows(), 2);
    EXPECT_EQ(f.gridLog->TextMatrix(1, 0), QStringLiteral("0001"));
    // After loading, the name column is 3500 wide, against 1500 right after Ini_Grid.
    EXPECT_NEAR(f.gridLog->ColWidth(1), 3500, 15);

    f.txtStartDate->setText(QStringLiteral("03/01/2024"));
    f.txtEndDate->setText(QStringLiteral("03/06/2024"));
    f.txtSearch->setText(QString());
    // cmdDate searches the typed date range, and an empty search box lists every user.
    f.cmdDate->click();
    ASSERT_EQ(f.gridLog->Rows(), 3) << "everyone's log-ins of those days, newest first";
    EXPECT_EQ(f.gridLog->TextMatrix(1, 0), QStringLiteral("0002"));
    // The null middle name leaves a trailing blank after the first name.
    EXPECT_EQ(f.gridLog->TextMatrix(1, 1), QStringLiteral("REYES, ANA "));
    EXPECT_EQ(f.gridLog->TextMatrix(2, 2), QStringLiteral("03/05/2024 07:30:00 AM"));
    EXPECT_TRUE(f.gridLog->isEnabled());

    f.txtSearch->setText(QStringLiteral("0001"));
    // Return in the search box narrows the same range to user 0001; column 4 holds that session's
    // remarks.
    type(f.txtSearch, Qt::Key_Return);
    ASSERT_EQ(f.gridLog->Rows(), 2);
    EXPECT_EQ(f.gridLog->TextMatrix(1, 4), QStringLiteral("LogIn:Click Save; "));

    // No log-in falls in 03/01–03/04, so the grid keeps a single empty row and is disabled.
    f.txtEndDate->setText(QStringLiteral("03/04/2024"));
    f.cmdDate->click();
    EXPECT_FALSE(f.gridLog->isEnabled()) << "nothing found: the grid is empty and disabled";
    EXPECT_EQ(f.gridLog->TextMatrix(1, 0), QString());

    // Month 13, day 45 is rejected with the format message before any search.
    f.txtEndDate->setText(QStringLiteral("13/45/2024"));
    f.cmdDate->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Please enter the dates as mm/dd/yyyy."));

    // cmdNo empties the search box and logs nothing; the trail still holds only the opening.
    f.cmdNo->click();
    EXPECT_EQ(f.txtSearch->text(), QString());
    EXPECT_EQ(trail(), QStringLiteral("Open User Logs;"));

    // The columns fit what they list as the user sees them: on the shown window.
    f.show();
    QApplication::processEvents();
    f.txtStartDate->setText(QStringLiteral("03/01/2024"));
    f.txtEndDate->setText(QStringLiteral("03/06/2024"));
    f.txtSearch->setText(QString());
    f.cmdDate->click();
    ASSERT_EQ(f.gridLog->Rows(), 3);
    orvan::test::expectGridFits(*f.gridLog);
}

// Both viewers read afresh each time their window becomes active again (back
// from the report viewer or a message box), not only when first shown.
TEST_P(UserLogsViewer, ViewersReloadOnEachReactivation)
{
    // Sends a deactivate event, then an activate event, straight to the window, as when a report
    // viewer or message box takes focus and gives it back.
    auto comeBack = [](QWidget* w) {
        QEvent off(QEvent::WindowDeactivate);
        QApplication::sendEvent(w, &off);
        QEvent on(QEvent::WindowActivate);
        QApplication::sendEvent(w, &on);
    };
    frmUserLogs users;
    users.show();
    const int before = users.gridLog->Rows();
    // A fourth log-in added after the viewer is shown appears only because reactivation reads the
    // rows again.
    addLogin(4, QStringLiteral("0002"), at(2024, 3, 7, 8), at(2024, 3, 7, 17), QStringLiteral("LogIn:"));
    comeBack(&users);
    EXPECT_EQ(users.gridLog->Rows(), before + 1);
    users.close();

    frmOrvanUserLogs section;
    section.show();
    // The typed start date is replaced by today's on reactivation, so the date boxes are reset as
    // well.
    section.txtStartDate->setText(QStringLiteral("03/01/2024"));
    comeBack(&section);
    EXPECT_EQ(section.txtStartDate->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    section.close();
}

TEST_P(UserLogs, IniGridPreparesAnEmptyGrid)
{
    frmUserLogs a;
    // Ini_Grid on a fresh frmUserLogs leaves a header row and one empty row over three columns;
    // column 2's header ends in a blank.
    a.Ini_Grid();
    EXPECT_EQ(a.gridLog->Rows(), 2);
    EXPECT_EQ(a.gridLog->Cols(), 3);
    EXPECT_EQ(a.gridLog->TextMatrix(0, 2), QStringLiteral("LoginDate "));
    frmOrvanUserLogs b;
    // The section viewer's empty grid has twelve columns, with the name and the login date at 1500
    // and the remarks at 5000.
    b.Ini_Grid();
    EXPECT_EQ(b.gridLog->Cols(), 12);
    EXPECT_NEAR(b.gridLog->ColWidth(1), 1500, 15);
    EXPECT_NEAR(b.gridLog->ColWidth(2), 5000, 15);
    EXPECT_NEAR(b.gridLog->ColWidth(4), 1500, 15);
}

TEST_P(UserLogs, ProceduresTakeDatesAsDates)
{
    addAudit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("x"), at(2024, 3, 5, 9));
    // LoadUserLogs takes from, to, department and employee; the lambda counts the rows it returns
    // for ZQ and 0001.
    const auto count = [this](const QVariant& from, const QVariant& to) {
        return db().callProcedure(QStringLiteral("CLINICAL_AREA.LoadUserLogs"),
                                  {from, to, QStringLiteral("ZQ"), QStringLiteral("0001")}).recordCount();
    };
    EXPECT_EQ(count(QDate(2024, 3, 5), QDate(2024, 3, 5)), 1);
    // A 12:00 start and end still find the 09:00 row, because only the day part is compared.
    EXPECT_EQ(count(at(2024, 3, 5, 12), at(2024, 3, 5, 12)), 1) << "a date-time counts as its day";
    // Text in mm/dd/yyyy form is accepted as a date.
    EXPECT_EQ(count(QStringLiteral("03/05/2024"), QStringLiteral("03/05/2024")), 1);
    EXPECT_EQ(count(QDate(2024, 3, 6), QDate(2024, 3, 4)), 0) << "a start after the end finds nothing";
    // Text in day.month.year form is not converted; the call throws db::DbError.
    EXPECT_THROW(count(QStringLiteral("05.03.2024"), QDate(2024, 3, 5)), db::DbError);
}

// Instantiates the TEST_P tests of each fixture for the backend parameters the macro supplies.
ORVAN_BOTH_BACKENDS(UserLogs);
ORVAN_BOTH_BACKENDS(UserLogsViewer);

} // namespace
} // namespace orvan::test

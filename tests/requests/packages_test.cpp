// The package charges window: list, details, print with its stamp, close.
#include "FailureLog.h"
#include "RequestsFixture.h"
#include "platform/reports/CallLog.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/frmListOfPackage.h"
#include "shell/ShellPolls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

#include <functional>

namespace orvan::test {
namespace {

// Checks the window that lists package charges: its list, its details pane, printing with the
// print stamp, and closing. SetUp seeds four nurse log book rows for patient H100 / 240001 on one
// day: ABG and NEB under request 901 with package PKG-01, NEB under 902 with PKG-02, and NEB under
// 903 with no package. The tests then drive frmListOfPackage through its grid and its named
// buttons. Printing is observed through reports::CallLog and read or print faults are injected
// with failNthStatement. shell::packageRequestCount is read before and after the print: 3, then 2
// once request 902 is stamped.
class PackagesTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skipped or already failed base setup leaves the database unseeded, so nothing further
        // may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        patients();
        modGlobals.gstrAddress1 = QStringLiteral("1 HOSPITAL ROAD");
        // Clearing the call log makes lastOpen() and lastShow() reflect only this test's print;
        // the empty-list test relies on lastOpen() being null.
        reports::CallLog::clear();
        row(QStringLiteral("901"), QStringLiteral("PKG-01"), QStringLiteral("ABG"), QTime(8, 0));
        row(QStringLiteral("901"), QStringLiteral("PKG-01"), QStringLiteral("NEB"), QTime(8, 1));
        row(QStringLiteral("902"), QStringLiteral("PKG-02"), QStringLiteral("NEB"), QTime(9, 0));
        // Packageid is null here. The grid later holds a header plus three rows, so this row is
        // the one left out of the list.
        row(QStringLiteral("903"), QString(), QStringLiteral("NEB"), QTime(9, 30));   // no package
    }
    // Inserts one charge row dated 12/13/2026. The description follows the item: ABG gets ARTERIAL
    // BLOOD GAS and anything else gets NEBULIZATION. ReferenceNum is C + request + ZQ, so 902
    // gives C902ZQ, which the details pane shows. An empty package is stored as SQL null through
    // db::nullText(), not as an empty string.
    void row(const QString& requestNum, const QString& package, const QString& item, const QTime& at) {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, "
                                    "Description, Amount, Quantity, RequestDate, RequestNum, Packageid, RecordStatus, ReferenceNum) "
                                    "VALUES ('H100', '240001', 'I', 'ZQ', ?, ?, 500, 1, ?, ?, ?, 'X', ?)"),
                     {item, item == QLatin1String("ABG") ? QStringLiteral("ARTERIAL BLOOD GAS") : QStringLiteral("NEBULIZATION"),
                      QDateTime(QDate(2026, 12, 13), at), requestNum, package.isEmpty() ? db::nullText() : QVariant(package),
                      QStringLiteral("C%1ZQ").arg(requestNum)});
    }
};

TEST_P(PackagesTest, ListDetailsPrintAndStamp) {
    // Three seeded rows carry a package and none is stamped yet.
    EXPECT_EQ(shell::packageRequestCount(db()), 3);
    frmListOfPackage f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Package Charges"));
    // A header row plus the three packaged rows; ASSERT stops here because the cell checks below
    // would index past the grid.
    ASSERT_EQ(f.grdRequest->Rows(), 4);
    EXPECT_EQ(f.grdRequest->TextMatrix(1, 2), QStringLiteral("240001"));
    EXPECT_EQ(f.grdRequest->TextMatrix(1, 3), QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    EXPECT_EQ(f.grdRequest->TextMatrix(3, 13), QStringLiteral("PKG-02"));
    // Column 0 is kept but hidden by a zero width.
    EXPECT_EQ(f.grdRequest->ColWidth(0), 0);
    // Before any click the labels hold angle-bracketed placeholders.
    EXPECT_EQ(f.lblDetails[0]->text(), QStringLiteral("<Hospnum>"));

    // A click fills the details; Refresh puts the placeholders back.
    emit f.grdRequest->cellClicked(3, 1);
    // The seven labels for grid row 3, request 902, in order: hospital number, id, name,
    // description, package, request date as month/day/year with seconds and AM/PM, and reference
    // number.
    const QStringList expected{QStringLiteral("<H100>"), QStringLiteral("<240001>"), QStringLiteral("<DELA CRUZ, JUAN SANTOS>"),
                               QStringLiteral("<NEBULIZATION>"), QStringLiteral("<PKG-02>"),
                               QStringLiteral("<12/13/2026 09:00:00 AM>"), QStringLiteral("<C902ZQ>")};
    // The streamed index names the label that failed.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.lblDetails[i]->text(), expected[i]) << i;
    // Refresh restores the placeholders and reloads; the list still has 4 rows because nothing has
    // been printed yet.
    f.button(QStringLiteral("REFRESH"))->trigger();
    EXPECT_EQ(f.lblDetails[4]->text(), QStringLiteral("<Package Name>"));
    EXPECT_EQ(f.grdRequest->Rows(), 4);

    // Print works on the current row: the third.
    f.grdRequest->setCurrentCell(3, 1);
    f.button(QStringLiteral("PRINT"))->trigger();
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith(QStringLiteral("Chargeslip_Package.RPT")));
    EXPECT_EQ(reports::CallLog::lastOpen()->database, QStringLiteral("CLINICAL_AREA"));
    // The fifth value is the hospital name and the sixth is the address set in SetUp; the fourth
    // is an empty QString.
    EXPECT_EQ(reports::CallLog::lastOpen()->values,
              (QVariantList{QStringLiteral("240001"), QStringLiteral("PT"), QStringLiteral("PKG-02"), QString(),
                            QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 HOSPITAL ROAD")}));
    ASSERT_NE(reports::CallLog::lastShow(), nullptr);
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Print ChargeSlip"));
    EXPECT_TRUE(reports::CallLog::lastShow()->groupTree);
    // A successful print hides the window, unlike the failed print in the next test.
    EXPECT_FALSE(f.isVisible());
    // Only the printed request's rows are stamped, with the user and a date.
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("RequestPrintDate IS NOT NULL")), 1);
    // The stamp also records the printer's code, 0001, in RequestPrintedBy.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RequestPrintedBy FROM STATION.tbNurseLogBook WHERE RequestNum = '902'")).toString(),
              QStringLiteral("0001"));
    // One fewer than before: the stamped 902 row no longer counts.
    EXPECT_EQ(shell::packageRequestCount(db()), 2);
}

// A failed read or print is said through the one failure helper: the
// sentence in the window's caption, the statement only in the log.
TEST_P(PackagesTest, AFailureIsSaidAndLogged) {
    // shownFirst false lets the failing statement be the one that show() runs while opening the
    // window; act performs the step under test.
    struct Case {
        const char* name;
        const char* said;
        bool shownFirst;
        std::function<void(frmListOfPackage&)> act;
    };
    const Case cases[] = {
        {"the opening", "The data could not be read: Injected fault", false, [](frmListOfPackage& f) { f.show(); }},
        {"Refresh", "The data could not be read: Injected fault", true,
         [](frmListOfPackage& f) { f.button(QStringLiteral("REFRESH"))->trigger(); }},
        {"Print", "Printing the package charge slip failed: Injected fault", true,
         [](frmListOfPackage& f) { f.button(QStringLiteral("PRINT"))->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmListOfPackage f;
        if (c.shownFirst)
            f.show();
        // Pending events run before the fault is armed, so the opening reads of the shown-first
        // cases succeed.
        QApplication::processEvents();
        ui.clear();
        // Collects the failure log lines written while it lives.
        LoggedFailures logged;
        // Arms a fault for the first statement run after this line. The fault is disarmed right
        // after act, so the count() check below runs normally.
        db().failNthStatement(1);
        c.act(f);
        db().failNthStatement(0);
        // Exactly one message, so a failure is not shown twice.
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastText(), QString::fromLatin1(c.said));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(logged.lines().size(), 1);
        // The log line starts with the same sentence and then " [ ", where the statement follows.
        EXPECT_TRUE(logged.lines().value(0).startsWith(QString::fromLatin1(c.said) + QStringLiteral(" [ "))) << logged.lines().value(0).toStdString();
        // A failure never closes the window, not even the print.
        EXPECT_TRUE(f.isVisible());
        // A failed print stamps nothing.
        EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("RequestPrintDate IS NOT NULL")), 0);
        f.close();
    }
}

TEST_P(PackagesTest, CloseAsksAndAnEmptyListPrintsNothing) {
    // Stamping every row empties the list, so Print has no current row to work on.
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RequestPrintDate = ?"), {db().serverNow()});
    frmListOfPackage f;
    f.show();
    QApplication::processEvents();
    // With nothing listed, Print opens no report and leaves the window open.
    f.button(QStringLiteral("PRINT"))->trigger();
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(f.isVisible());

    // Cancel keeps the window; the second press, answered Ok, closes it.
    ui.answer(ui::Answer::Cancel);
    f.button(QStringLiteral("EXIT"))->trigger();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Are you sure to close this program?"));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("DER Erudizovodoz Azizaz"));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Question);
    EXPECT_TRUE(f.isVisible());
    ui.answer(ui::Answer::Ok);
    f.button(QStringLiteral("EXIT"))->trigger();
    EXPECT_FALSE(f.isVisible());
}

// Instantiates this TEST_P suite under the macro's parameter set.
ORVAN_BOTH_BACKENDS(PackagesTest);

} // namespace
} // namespace orvan::test

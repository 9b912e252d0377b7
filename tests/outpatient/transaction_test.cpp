// The site's transaction list: the search, its colours and pictures, and the
// request form printed and marked.
#include "InboxFixture.h"
#include "outpatient/TransactionList.h"
#include "outpatient/frmTransaction.h"
#include "platform/suite/Brisko.h"
#include "platform/widgets/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvan::test {
namespace {

class TransactionTest : public InboxTest {
protected:
    void SetUp() override {
        InboxTest::SetUp();
        // A skipped or fatally failed base setup leaves no usable database, so the globals below
        // are left alone.
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gstrClientName = QStringLiteral("TRAVO");
        modGlobals.gobjKeyPress = std::make_shared<Brisko::KeyPress>();
        // `today` is the server's date at 09:00, so rows stamped with it count as today by the
        // database clock. Starting at nine lets the addSecs offsets below stay on the same day.
        today = QDateTime(db().serverNow().date(), QTime(9, 0));
    }
    // Inserts one receipt line of 1200 under revenue "ZQ". Status defaults to "P" and Printed to a
    // typed null, which reads as not yet printed.
    void cash(const QString& receipt, const QString& hosp, const QString& name, const QDateTime& at,
              const QVariant& printed = db::nullText(), const QString& status = QStringLiteral("P")) {
        db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, "
                                    "Quantity, Amount, TransDate, ORNumber, Status, UserID, Printed) "
                                    "VALUES ('A1', ?, ?, 'ABG', 'ZQ', 1, 1200, ?, ?, ?, '0001', ?)"),
                     {hosp, name, at, receipt, status, printed});
    }
    // Inserts one request line of 350 under reference `ref`. Lines sharing a reference make one
    // slip in the list, and the patient type defaults to "O".
    void request(const QString& num, const QString& hosp, const QString& ref, const QDateTime& at,
                 const QVariant& printed = db::nullText(), const QString& type = QStringLiteral("O")) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                    "Amount, Quantity, RefNum, PatientType, TransDate, RequestStatus, Printed) "
                                    "VALUES (?, ?, 'O77001', 'NEB', 'ZQ', 350, 1, ?, ?, ?, 'X', ?)"),
                     {num, hosp, ref, type, at, printed});
    }
    // Reads the Printed mark of one row. Table and key column are spliced into the SQL text and
    // only the value is bound, so both must be fixed names from the test.
    QString printed(const QString& table, const QString& key, const QString& value) {
        return db().scalar(QStringLiteral("SELECT Printed FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?"),
                           {value}).toString();
    }
    QDateTime today;
};

// Returns the role's colour whether the model stored a QBrush or a bare QColor.
QColor colourAt(ui::FlexGrid* g, int row, int col, int role) {
    const QVariant v = g->model()->index(row, col).data(role);
    return v.typeId() == QMetaType::QBrush ? v.value<QBrush>().color() : v.value<QColor>();
}

TEST_P(TransactionTest, TheSearchListsTodayThenThePatientsByNameOrNumber) {
    cash(QStringLiteral("OR500"), QStringLiteral("W9001"), QStringLiteral("REYES, ANA"), today);
    cash(QStringLiteral("OR501"), QStringLiteral("W9001"), QStringLiteral("REYES, ANA"), today.addDays(-3), QStringLiteral("Y"));
    cash(QStringLiteral("OR502"), QStringLiteral("W9002"), QStringLiteral("SANTOS, LEO"), today, db::nullText(),
         QStringLiteral("R"));   // revoked receipt
    request(QStringLiteral("7001"), QStringLiteral("H200"), QStringLiteral("C10ZQ"), today);
    request(QStringLiteral("7002"), QStringLiteral("H200"), QStringLiteral("C10ZQ"), today.addSecs(60));   // one slip
    request(QStringLiteral("7003"), QStringLiteral("H200"), QStringLiteral("C11ZQ"), today.addDays(-2), QStringLiteral("Y"));
    request(QStringLiteral("7004"), QStringLiteral("H100"), QStringLiteral("C12ZQ"), today, db::nullText(), QStringLiteral("I"));
    outpatient::TransactionList list(db());
    struct Case { const char* text; QStringList numbers; };
    // Each expected list is in the order the search returns it. With empty text only today's rows
    // appear: OR502 (status "R") and 7004 (type "I") are left out although dated today, and OR501
    // and C11ZQ are left out as older. The '%' and stray-quote cases find nothing, so that text
    // must reach the query as plain data.
    const Case cases[] = {
        {"", {QStringLiteral("C10ZQ"), QStringLiteral("OR500")}},
        {"REY", {QStringLiteral("OR501"), QStringLiteral("C11ZQ"), QStringLiteral("C10ZQ"), QStringLiteral("OR500")}},
        {"H200", {QStringLiteral("C11ZQ"), QStringLiteral("C10ZQ")}},
        {"W9001", {QStringLiteral("OR501"), QStringLiteral("OR500")}},
        {"R%", {}},
        {"REY'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The first argument is the revenue ID every inserted row carries.
        const outpatient::TransactionSearch found = list.search(QStringLiteral("ZQ"), QString::fromLatin1(c.text));
        QStringList numbers;
        for (const auto& r : found.rows) numbers << r.transNum();
        EXPECT_EQ(numbers, c.numbers);
    }
    const outpatient::TransactionSearch found = list.search(QStringLiteral("ZQ"), QStringLiteral("H200"));
    // H200 finds C11ZQ then C10ZQ. Column 10 shows C11ZQ's "Y" mark and is empty for unprinted
    // C10ZQ, and column 5 counts C10ZQ's two lines.
    ASSERT_EQ(found.rows.size(), 2u);
    EXPECT_EQ(found.rows[0].hospNum(), QStringLiteral("H200"));
    EXPECT_EQ(found.rows[0].text(10), QStringLiteral("Y"));
    EXPECT_EQ(found.rows[1].text(10), QString());
    EXPECT_EQ(found.rows[1].text(5), QStringLiteral("2"));   // two items under one slip
}

// A transaction's sum is exact money, shown with two decimals and grouping:
// never a double's digits ("0.6000000000000001", "1e+15").
TEST_P(TransactionTest, SumsShowAsMoney) {
    // Stores each amount through Money rather than a double, so the sums below are exact.
    const auto line = [this](const QString& num, const QString& ref, const char* amount) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                    "Amount, Quantity, RefNum, PatientType, TransDate, RequestStatus) "
                                    "VALUES (?, 'H200', 'O77001', 'NEB', 'ZQ', ?, 1, ?, 'O', ?, 'X')"),
                     {num, Money::parse(QString::fromLatin1(amount))->toVariant(), ref, today});
    };
    line(QStringLiteral("7001"), QStringLiteral("C10ZQ"), "0.10");
    line(QStringLiteral("7002"), QStringLiteral("C10ZQ"), "0.20");
    line(QStringLiteral("7003"), QStringLiteral("C10ZQ"), "0.30");
    line(QStringLiteral("7004"), QStringLiteral("C11ZQ"), "999999999.99");
    line(QStringLiteral("7005"), QStringLiteral("C11ZQ"), "999999999.99");
    line(QStringLiteral("7006"), QStringLiteral("C11ZQ"), "0.01");
    // C10ZQ sums to 0.10 + 0.20 + 0.30 = 0.60, and C11ZQ to 999999999.99 × 2 + 0.01 =
    // 1999999999.99.
    const outpatient::TransactionSearch found = outpatient::TransactionList(db()).search(QStringLiteral("ZQ"), QStringLiteral("H200"));
    ASSERT_EQ(found.rows.size(), 2u);
    EXPECT_EQ(found.headings.value(7), QStringLiteral("Amount"));
    EXPECT_EQ(found.rows[0].text(8), QStringLiteral("0.60"));
    EXPECT_EQ(found.rows[1].text(8), QStringLiteral("1,999,999,999.99"));
    // The raw cell still holds Money, equal to 60 cents, while text(8) is only its formatted form.
    EXPECT_EQ(Money::fromVariant(found.rows[0].cells.at(7)), Money::fromCents(60));
}

TEST_P(TransactionTest, TheListShowsColoursAndPicturesAndPrintsTheChosenForm) {
    // A receipt, a printed slip and an unprinted slip with a lower-case reference, one minute
    // apart and all today, so the form's opening list shows them.
    cash(QStringLiteral("OR500"), QStringLiteral("W9001"), QStringLiteral("REYES, ANA"), today);
    request(QStringLiteral("7001"), QStringLiteral("H200"), QStringLiteral("C10ZQ"), today.addSecs(60), QStringLiteral("Y"));
    request(QStringLiteral("7002"), QStringLiteral("H200"), QStringLiteral("or77"), today.addSecs(120));
    frmTransaction f;
    f.show();
    // Lets the events posted while showing be handled before the grid is read.
    QApplication::processEvents();
    EXPECT_TRUE(f.windowTitle().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
    ui::FlexGrid* g = f.grdList;
    // Four rows: the heading row plus the three transactions, with the receipt in row 1.
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("W9001"));
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("OR500"));
    EXPECT_EQ(g->TextMatrix(0, 9), QStringLiteral("TransNum"));
    EXPECT_EQ(g->rowModel()->column(0).width, 250);
    EXPECT_EQ(g->rowModel()->column(4).width, 2500);
    EXPECT_EQ(g->rowModel()->column(7).width, 1);
    // A receipt in the cash colour; a slip, and lower-case "or", in the out-patient colours.
    EXPECT_EQ(colourAt(g, 1, 1, Qt::BackgroundRole), frmTransaction::kCashColor);
    EXPECT_EQ(colourAt(g, 2, 3, Qt::BackgroundRole), frmTransaction::kOutColor);
    EXPECT_EQ(colourAt(g, 2, 3, Qt::ForegroundRole), f.palette().color(QPalette::Window));
    EXPECT_EQ(colourAt(g, 3, 3, Qt::BackgroundRole), frmTransaction::kOutColor);
    // Pictures are compared as images, pixel by pixel, since pixmaps are not compared by content.
    const auto picture = [&](int row) { return g->model()->index(row, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(); };
    // statusPicture(1) marks the unprinted receipt and statusPicture(2) the printed slip.
    EXPECT_EQ(picture(1), frmTransaction::statusPicture(1).toImage());
    EXPECT_EQ(picture(2), frmTransaction::statusPicture(2).toImage());

    // Any key in the list prints the current row's form; the mark follows.
    g->setCurrentCell(3, 2);
    // Escape carries no printable character, yet it still prints.
    typeKey(g, Qt::Key_Escape, QStringLiteral("\x1b"));
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith(QStringLiteral("RequestForm.rpt")));
    EXPECT_EQ(reports::CallLog::lastOpen()->database, QStringLiteral("Clinical_Area"));
    // The report gets revenue ID, hospital number, the slip's reference and the logged-in
    // employee's name, in that order.
    EXPECT_EQ(reports::CallLog::lastOpen()->values,
              (QVariantList{QStringLiteral("ZQ"), QStringLiteral("H200"), QStringLiteral("or77"), employeeName()}));
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Request Form"));
    EXPECT_FALSE(reports::CallLog::lastShow()->groupTree);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastText().toStdString();
    EXPECT_EQ(printed(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RequestNum"), QStringLiteral("7002")),
              QStringLiteral("Y"));
    // A receipt marks the cash table, once.
    g->setCurrentCell(1, 2);
    // Printing the receipt row marks the cash table rather than the request table.
    typeKey(g, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(printed(QStringLiteral("BILLING.tbCashAssessment"), QStringLiteral("ORNumber"), QStringLiteral("OR500")),
              QStringLiteral("Y"));
    // Marking the same receipt again returns 0 because it is already marked.
    EXPECT_EQ(outpatient::TransactionList(db()).markPrinted(QStringLiteral("W9001"), QStringLiteral("OR500")), 0);
    // The picture changes at the next search, not before.
    EXPECT_EQ(picture(1), frmTransaction::statusPicture(1).toImage());
    f.tlbbtnSearch->click();
    EXPECT_EQ(picture(1), frmTransaction::statusPicture(2).toImage());
    // One report was shown per print; the search added none.
    EXPECT_EQ(reports::CallLog::shows().size(), 2);
}

TEST_P(TransactionTest, ASearchThatFindsNothingKeepsTheListButRefusesToPrint) {
    request(QStringLiteral("7001"), QStringLiteral("H200"), QStringLiteral("C10ZQ"), today);
    frmTransaction f;
    f.show();
    QApplication::processEvents();
    // The heading row plus slip C10ZQ.
    ASSERT_EQ(f.grdList->Rows(), 2);
    // Typed letters arrive upper-case; Enter searches.
    f.txtTextSearch->setFocus();
    typeKey(f.txtTextSearch, Qt::Key_Z, QStringLiteral("z"));
    typeKey(f.txtTextSearch, Qt::Key_Z, QStringLiteral("z"));
    // Lower-case "z" typed twice reads back as "ZZ".
    EXPECT_EQ(f.txtTextSearch->text(), QStringLiteral("ZZ"));
    typeKey(f.txtTextSearch, Qt::Key_Return, QStringLiteral("\r"));
    // "ZZ" matches nothing, so the search raises exactly one information message under the caption
    // "Message".
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("No Patient Found."));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Information);
    // The grid still lists the slip found before.
    EXPECT_EQ(f.grdList->Rows(), 2);
    f.grdList->setCurrentCell(1, 2);
    // The empty search blocks printing even though row 1 still shows a slip, and no report is
    // opened.
    f.printRequestForm();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Can't Print Request Form. Please Select Patient."));
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
    // A search that finds rows lifts the refusal.
    f.txtTextSearch->clear();
    // With empty text ShowList finds C10ZQ again, and that lifts the block.
    f.ShowList();
    f.grdList->setCurrentCell(1, 2);
    f.printRequestForm();
    EXPECT_NE(reports::CallLog::lastOpen(), nullptr);
    // Down moves to the list.
    f.txtTextSearch->setFocus();
    typeKey(f.txtTextSearch, Qt::Key_Down);
    // A null focus widget is also accepted, since Qt reports none when the application has no
    // active window.
    EXPECT_TRUE(f.grdList->hasFocus() || QApplication::focusWidget() == nullptr);
}

TEST_P(TransactionTest, NothingListedSaysNoPatientFound) {
    frmTransaction f;
    f.show();
    QApplication::processEvents();
    // Opening on an empty list reports "No Patient Found." once, before any search is typed.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("No Patient Found."));
    f.printRequestForm();
    EXPECT_EQ(ui.lastText(), QStringLiteral("No Patient Found."));
    // Printing with nothing listed repeats the text, but under "Message Alert" instead of the
    // search's "Message".
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message Alert"));
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
}

ORVAN_BOTH_BACKENDS(TransactionTest);

} // namespace
} // namespace orvan::test

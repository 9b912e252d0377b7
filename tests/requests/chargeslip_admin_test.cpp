// The charge-slip counter window and the request search by charge slip.
#include "FailureLog.h"
#include "GridFit.h"
#include "WindowFit.h"
#include "RequestsFixture.h"
#include "core/modStoredProcs.h"
#include "requests/ChargeSlipCounter.h"
#include "requests/frmChargeSlipSearch.h"
#include "requests/frmChargeslipsetting.h"
#include "platform/widgets/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace orvan::test {
namespace {

// Each character goes out as a press and a release. A letter's key code is worked out from
// Qt::Key_A, so 'a' and 'A' share one code, while digits and space use their own character code.
// The event text keeps the character as typed, so "h200" arrives with a lowercase 'h' and any
// upper-casing must come from the widget itself.
void type(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        const int key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : ch.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Presses and releases the left button at the widget's centre, so both handlers that act on press
// and handlers that act on release are reached. The release carries Qt::NoButton because no button
// is still held once it is let go.
void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Tests the charge-slip counter window, the counter's taken-number check and the charge-slip
// search, each run once for every backend.
class ChargeSlipAdminTest : public RequestsTest {
protected:
    // Reads the single stored counter; QVariant::toLongLong gives 0 when the value is null or will
    // not convert.
    qint64 slipCounter() {
        return db().scalar(QStringLiteral("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip")).toLongLong();
    }
    // Inserts one request for item ABG under revenue ZQ. TransDate is shifted by RequestNum
    // minutes, so request "2" is one minute later than "1". The searches below list the later
    // request first, as in "2,1".
    void request(const QString& num, const QString& ref, const QString& hosp = QStringLiteral("H100"),
                 const QString& idNum = QStringLiteral("240001")) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                    "Amount, Quantity, RefNum, TransDate, RequestStatus) VALUES (?, ?, ?, 'ABG', 'ZQ', 1200, 1, ?, ?, 'X')"),
                     {num, hosp, idNum, ref, QDateTime(QDate(2026, 12, 1), QTime(8, 0)).addSecs(60 * num.toInt())});
    }
};

// The stored value is the number the next slip takes: setting 5001 makes the next slip C5001R and
// moves the counter on to 5002.
TEST_P(ChargeSlipAdminTest, TheCounterWindowSetsANewNumberTheNextSlipDrawsFrom) {
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSlip SET ChargeSlip = 4417"));
    frmChargeslipsetting f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.txtChargeslip->text(), QStringLiteral("4417"));
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);

    // Letters are not taken: only digits reach the box.
    f.txtChargeslip->clear();
    // Of "5a0x0 1", only the four digits reach the box; the letters and the space are dropped,
    // leaving "5001".
    type(f.txtChargeslip, QStringLiteral("5a0x0 1"));
    EXPECT_EQ(f.txtChargeslip->text(), QStringLiteral("5001"));

    // Clicking Label2 is what stores the number and closes the window.
    click(f.Label2);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(slipCounter(), 5001);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(modStoredProcs::GetNextChargeSlip(db()), QStringLiteral("C5001R"));
    EXPECT_EQ(slipCounter(), 5002);
}

// The number must match the digits of a used slip exactly, not as a prefix. "900" is free even
// though C9001ZQ begins with C900, and "70" is free beside C700R, while "9001" is taken.
TEST_P(ChargeSlipAdminTest, ANumberAnySlipUsedIsRefused) {
    request(QStringLiteral("1"), QStringLiteral("C700R"));
    request(QStringLiteral("2"), QStringLiteral("C800ZQ"));
    request(QStringLiteral("3"), QStringLiteral("C9001ZQ"));
    struct Case { const char* typed; bool taken; };
    const Case cases[] = {{"700", true}, {"800", true}, {"900", false}, {"90", false}, {"9001", true}, {"70", false}};
    requests::ChargeSlipCounter counter(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(counter.isTaken(QString::fromLatin1(c.typed)), c.taken);
    }

    frmChargeslipsetting f;
    f.show();
    QApplication::processEvents();
    const qint64 before = slipCounter();
    // Enter on a taken number gives the message and changes nothing: the window stays open, the
    // text stays, and the counter is unchanged.
    f.txtChargeslip->setText(QStringLiteral("800"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.txtChargeslip, &enter);
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("Charge Slip Number Already Exist, Try Another One."));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Information);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtChargeslip->text(), QStringLiteral("800"));
    EXPECT_EQ(slipCounter(), before);

    // An empty box sets nothing.
    ui.clear();
    f.txtChargeslip->clear();
    // Proceed with an empty box returns without a message and without writing.
    f.Proceed();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(slipCounter(), before);
    EXPECT_TRUE(f.isVisible());
}

// The text is tried as a charge-slip prefix, a hospital number or an ID number. "C700" matches
// both C700ZQ and C7001ZQ, and "OR" matches only OR33001. "%" and "" find nothing, so a percent
// sign typed by the user is not a wildcard.
TEST_P(ChargeSlipAdminTest, SearchFindsBySlipHospitalNumberOrAdmission) {
    request(QStringLiteral("1"), QStringLiteral("C700ZQ"));
    request(QStringLiteral("2"), QStringLiteral("C7001ZQ"), QStringLiteral("H200"), QStringLiteral("O77001"));
    request(QStringLiteral("3"), QStringLiteral("OR33001"), QStringLiteral("H200"), QStringLiteral("O77001"));
    requests::ChargeSlipCounter counter(db());
    auto found = [&](const char* text) {
        const db::Recordset rs = counter.search(QStringLiteral("ZQ"), QString::fromLatin1(text));
        QStringList nums;
        for (int i = 0; i < rs.recordCount(); ++i)
            nums << rs.text(i, QStringLiteral("RequestNum"));
        return nums.join(QLatin1Char(','));
    };
    EXPECT_EQ(found("C700"), QStringLiteral("2,1"));
    EXPECT_EQ(found("C7001ZQ"), QStringLiteral("2"));
    EXPECT_EQ(found("H200"), QStringLiteral("3,2"));
    EXPECT_EQ(found("240001"), QStringLiteral("1"));
    EXPECT_EQ(found("OR"), QStringLiteral("3"));
    EXPECT_EQ(found("%"), QString());
    EXPECT_EQ(found(""), QString());
    const db::Recordset rs = counter.search(QStringLiteral("ZQ"), QStringLiteral("OR33001"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_GE(rs.fieldCount(), 9);
    EXPECT_EQ(rs.fieldName(7).toLower(), QStringLiteral("refnum"));   // grid column 8 beside the fixed column
    EXPECT_EQ(rs.text(0, QStringLiteral("Description")), QStringLiteral("ARTERIAL BLOOD GAS"));
}

// Typed "h200" shows as "H200" in the box. Rows is 3 because of the caption row plus the two hits.
// The OR33001 row, the later one, comes first and is coloured the same from column 1 through
// column 9. The C700ZQ row below it has the other colour.
TEST_P(ChargeSlipAdminTest, TheSearchWindowListsAndColoursReceiptRows) {
    request(QStringLiteral("1"), QStringLiteral("C700ZQ"), QStringLiteral("H200"), QStringLiteral("O77001"));
    request(QStringLiteral("2"), QStringLiteral("OR33001"), QStringLiteral("H200"), QStringLiteral("O77001"));
    frmChargeSlipSearch f;
    f.show();
    QApplication::processEvents();
    type(f.txtTextSearch, QStringLiteral("h200"));
    EXPECT_EQ(f.txtTextSearch->text(), QStringLiteral("H200"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.txtTextSearch, &enter);
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_EQ(f.grdList->Rows(), 3);
    EXPECT_EQ(f.grdList->TextMatrix(1, 8), QStringLiteral("OR33001"));
    EXPECT_EQ(f.grdList->cellBackColor(1, 1), QColor(255, 192, 192));
    EXPECT_EQ(f.grdList->cellBackColor(1, 9), QColor(255, 192, 192));
    EXPECT_EQ(f.grdList->cellBackColor(2, 3), QColor(128, 128, 255));
    // Every value whole, a column wider than its values giving its room
    // to a grown one before the list scrolls sideways.
    expectGridFits(*f.grdList);
    // spareFaults lists columns left wider than their values while another column lacks room; it
    // is expected to be empty.
    EXPECT_EQ(fit::spareFaults(*f.grdList), QStringList{});
    EXPECT_LE(f.grdList->ColWidth(1), 15);

    // Nothing found: the message, and the list stays.
    f.txtTextSearch->setText(QStringLiteral("NOSUCH"));
    // A search that finds nothing shows the message but leaves the earlier 3-row list in place.
    QApplication::sendEvent(f.txtTextSearch, &enter);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("No Patient Found."));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    EXPECT_EQ(f.grdList->Rows(), 3);
}

// A failed search is said through the one failure helper: the sentence in
// the window's caption, the statement only in the log.
TEST_P(ChargeSlipAdminTest, AFailedSearchIsSaidAndLogged) {
    // failNthStatement(1) makes the next statement fail and failNthStatement(0) turns that off
    // again. Only the search's own statement runs between the two calls.
    request(QStringLiteral("1"), QStringLiteral("C700ZQ"), QStringLiteral("H200"), QStringLiteral("O77001"));
    frmChargeSlipSearch f;
    f.show();
    QApplication::processEvents();
    type(f.txtTextSearch, QStringLiteral("H200"));
    LoggedFailures logged;
    db().failNthStatement(1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.txtTextSearch, &enter);
    db().failNthStatement(0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The data could not be read: Injected fault"));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(logged.lines().size(), 1);
    EXPECT_TRUE(logged.lines().value(0).startsWith(QStringLiteral("The data could not be read: Injected fault [ ")))
        << logged.lines().value(0).toStdString();
}

// The counter window's failed read and failed set are said through the one
// failure helper and logged with their statement; the window stays open.
TEST_P(ChargeSlipAdminTest, TheCounterWindowsFailuresAreSaidAndLogged) {
    // Each failure must raise exactly one Warning with the Critical icon carrying the bare error
    // text, and exactly one log line that begins with that text followed by " [ ".
    const auto expectSaidAndLogged = [&](const LoggedFailures& logged) {
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastText(), QStringLiteral("Injected fault"));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        ASSERT_EQ(logged.lines().size(), 1);
        EXPECT_TRUE(logged.lines().value(0).startsWith(QStringLiteral("Injected fault [ "))) << logged.lines().value(0).toStdString();
    };
    {
        LoggedFailures logged;
        // The fault hits the read that runs while the window opens, so the box stays empty.
        db().failNthStatement(1);
        frmChargeslipsetting f;
        f.show();
        QApplication::processEvents();
        db().failNthStatement(0);
        expectSaidAndLogged(logged);
        EXPECT_EQ(f.txtChargeslip->text(), QString());
        f.close();
    }
    ui.clear();
    // Resets the counter so the failed set can be checked: after the fault it must still read
    // 4417, with the window still open.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSlip SET ChargeSlip = 4417"));
    frmChargeslipsetting f;
    f.show();
    QApplication::processEvents();
    f.txtChargeslip->setText(QStringLiteral("5001"));
    LoggedFailures logged;
    db().failNthStatement(1);
    click(f.Label2);
    db().failNthStatement(0);
    expectSaidAndLogged(logged);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(slipCounter(), 4417);
}

// TEST_P cases run only after the fixture is instantiated; this line instantiates it.
ORVAN_BOTH_BACKENDS(ChargeSlipAdminTest);

} // namespace
} // namespace orvan::test

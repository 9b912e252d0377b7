// Request cancellation: the load, the refusals, the three ways a charge is
// reversed, and a fault at any statement leaving nothing behind.
#include "InboxFixture.h"
#include "support/Workstations.h"
#include "outpatient/frmCancel.h"
#include "outpatient/RequestCancellation.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Tavorn.h"

#include <QLineEdit>
#include <QThread>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// The shortcut map's entry for a key, as the window system's key delivery
// calls it (exported by Qt GUI for its own test library).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                                const QString& text, bool autorep, ushort count);

namespace orvan::test {
namespace {

// Fixture for the cancellation window and its save, on the database, message recorder (ui), trail
// and audit readers that InboxTest provides; its helpers seed a charged request and read back what
// a cancellation wrote, so each test compares whole rows as "a|b|c" strings.
class CancelTest : public InboxTest {
protected:
    // Runs the base setup first and stops when it was skipped or failed fatally, so no global is
    // installed against a database that isn't there; then installs the admission, code-search and
    // drug globals the window reads through modGlobals, all on the test connection.
    void SetUp() override {
        InboxTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gobjAdmission = &search->Admission;
        auto codes = std::make_shared<Fennix::clsCodeSearch>();
        codes->Connection = &db();
        codes->SearchMode = true;
        modGlobals.gobjCodeSearch = codes;
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        // An ASSERT here returns from SetUp, so a drug object that cannot connect ends the test as
        // a fatal failure before any test body runs.
        ASSERT_TRUE(modGlobals.gobjDrug->InitConnect(&db()));
        // Out-patient visit T5001 for hospital number H200, the visit the "out-patient T" cases
        // charge and cancel.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) VALUES ('T5001', 'H200', ?)"),
                     {QDateTime(QDate(2026, 12, 13), QTime(9, 0))});
        // The walk-in cash patient W9001 that the "walk-in receipt" case charges.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName) VALUES ('W9001', 'LIM', 'ROSA')"));
    }
    // A charged request (status "X") with its debit line, as the saves write them.
    void charge(const QString& num, const QString& idNum, const QString& hosp, const QString& type, const QString& item,
                const QString& dept, const QString& slip, double qty, int amount, const QString& nurseNum = {}) {
        // Values follow the column list in order: num is RequestNum, slip is RefNum, dept is
        // RevenueID and item is ItemID; an empty nurseNum stores an empty NurseRequestNum, and
        // every charge carries the same transaction time.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, "
                                    "Quantity, RefNum, PatientType, NurseRequestNum, TransDate, RequestStatus) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X')"),
                     {num, hosp, idNum, item, dept, amount, qty, slip, type, nurseNum,
                      QDateTime(QDate(2026, 12, 13), QTime(10, 0))});
    }
    // Sets the request's three keys on the shared default instance before showing it, then runs
    // pending events so whatever the show queued has finished before the caller reads the boxes;
    // every test reuses that one instance.
    frmCancel& open(const QString& hosp, const QString& idNum, const QString& num) {
        frmCancel& f = frmCancel::Default();
        f.PatHospNum = hosp;
        f.PatIdNum = idNum;
        f.PatRequestNum = num;
        f.show();
        QApplication::processEvents();
        return f;
    }
    // The request's status letter: "X" while charged and "R" once revoked, as the tests below use
    // them.
    QString status(const QString& num) {
        return db().scalar(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?"), {num}).toString();
    }
    // Each credit line: "dept|refnum|item|debit|qty|class".
    QStringList credits() {
        // Ledger rows in LedgerLine order; Debit goes through Money so it reads "-300.00", and the
        // quantity through QString::number so 3 reads "3" and -3 reads "-3". For example the
        // in-patient exam's credit reads "ZQ|C10ZQ|ABG|-300.00|3|D".
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT RevenueID, RefNum, ItemID, Debit, Quantity, ItemClass FROM BILLING.tbBillPatientLedger ORDER BY LedgerLine"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringList{rs.text(r, QStringLiteral("RevenueID")), rs.text(r, QStringLiteral("RefNum")),
                               rs.text(r, QStringLiteral("ItemID")),
                               Money::fromVariant(rs.value(r, QStringLiteral("Debit"))).toPlain(),
                               QString::number(rs.number(r, QStringLiteral("Quantity"))), rs.text(r, QStringLiteral("ItemClass"))}
                       .join(u'|');
        return out;
    }
    QStringList cashUpdates() {
        QStringList out;
        // Cash updates in UpdateID order as "refnum|dept|item", a different field order from
        // credits(); for example "C14ZQ|ZQ|ABG".
        const db::Recordset rs = db().query(QStringLiteral("SELECT RefNum, DeptID, ItemID FROM BILLING.tbCashUpdate ORDER BY UpdateID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("RefNum")) + u'|' + rs.text(r, QStringLiteral("DeptID")) + u'|' +
                       rs.text(r, QStringLiteral("ItemID"));
        return out;
    }
    // Stock on hand of one item at one location; the tests compare it before and after a
    // cancellation rather than against a fixed count.
    double onHand(const QString& item, const QString& location) {
        return db().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = ? AND LocationID = ?"),
                           {item, location}).toDouble();
    }
};

// Charges 3 of an item at 300 for each case and revokes the whole quantity. In-patient charges get
// a ledger credit with quantity 3; out-patient charges get one with -3 plus a cash update; a
// receipt (OR slip) and the "T" visit get only a cash update; medicine and supply lines return 3
// to stock. The lower-case "or901" slip takes the out-patient charge path, not the receipt one.
TEST_P(CancelTest, ThePathsReverseEachChargeTheirOwnWay) {
    struct Case {
        const char* name;
        const char* idNum;
        const char* hosp;
        const char* type;
        const char* item;
        const char* dept;
        const char* slip;
        QStringList credits;
        QStringList cashUpdates;
        double stockBack;     // quantity back at PH/20
    };
    // Each credit ends in the line kind: "D" for exams and oxygen, "P" for medicine, supply and
    // the D1 revenue, and empty for the doctor's fee. The walk-in receipt at W9001 shows that the
    // receipt path also holds for a cash patient.
    const Case cases[] = {
        {"in-patient exam", "240001", "H100", "I", "ABG", "ZQ", "C10ZQ", {QStringLiteral("ZQ|C10ZQ|ABG|-300.00|3|D")}, {}, 0},
        {"in-patient doctor", "240001", "H100", "I", "D001", "MD", "C11ZQ", {QStringLiteral("MD|C11ZQ|D001|-300.00|3|")}, {}, 0},
        {"in-patient medicine", "240001", "H100", "I", "PH0001", "PH", "C12ZQ", {QStringLiteral("PH|C12ZQ|PH0001|-300.00|3|P")}, {}, 3},
        {"in-patient oxygen", "240001", "H100", "I", "OX01", "OX", "C13ZQ", {QStringLiteral("OX|C13ZQ|OX01|-300.00|3|D")}, {}, 0},
        {"out-patient exam", "O77001", "H200", "O", "ABG", "ZQ", "C14ZQ", {QStringLiteral("ZQ|C14ZQ|ABG|-300.00|-3|D")},
         {QStringLiteral("C14ZQ|ZQ|ABG")}, 0},
        {"out-patient medicine", "O77001", "H200", "O", "PH0001", "PH", "C15ZQ", {QStringLiteral("PH|C15ZQ|PH0001|-300.00|-3|P")},
         {QStringLiteral("C15ZQ|ZQ|PH0001")}, 3},
        {"out-patient T", "T5001", "H200", "O", "ABG", "ZQ", "C16ZQ", {}, {QStringLiteral("C16ZQ|ZQ|ABG")}, 0},
        {"receipt", "240001", "H100", "I", "ABG", "ZQ", "OR900", {}, {QStringLiteral("OR900|ZQ|ABG")}, 0},
        {"walk-in receipt", "CASH01", "W9001", "O", "ABG", "ZQ", "OR902", {}, {QStringLiteral("OR902|ZQ|ABG")}, 0},
        {"lower-case or", "O77001", "H200", "O", "ABG", "ZQ", "or901", {QStringLiteral("ZQ|or901|ABG|-300.00|-3|D")},
         {QStringLiteral("or901|ZQ|ABG")}, 0},
        {"in-patient supply", "240001", "H100", "I", "CS0001", "CS", "C17ZQ", {QStringLiteral("CS|C17ZQ|CS0001|-300.00|3|P")}, {}, 3},
        {"out-patient supply", "O77001", "H200", "O", "CS0001", "CS", "C18ZQ", {QStringLiteral("CS|C18ZQ|CS0001|-300.00|-3|P")},
         {QStringLiteral("C18ZQ|ZQ|CS0001")}, 3},
        {"in-patient D1 at OSVEN", "240001", "H100", "I", "D1X", "D1", "C19ZQ", {QStringLiteral("D1|C19ZQ|D1X|-300.00|3|P")}, {}, 0},
    };
    // Other revenue of department "D1", named from the other-revenue master at site OSVEN.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Revenue) VALUES ('D1', 'DIALYSIS')"));
    // The D1X entry names the item "DIALYSIS SESSION"; the D1 case runs with the site set to OSVEN
    // and expects that name in the description box.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID) "
                                "VALUES ('D1X', 'DIALYSIS SESSION', 'D1')"));
    // Request numbers start at 101 and grow by one per case, so the earlier cases' revoked rows
    // stay in the master table without matching the current one.
    int n = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the four tables the cancellation writes to, so credits(), cashUpdates(),
        // audits() and userUpdates() show only this case's rows; the master and stock tables are
        // left as they are.
        for (const char* t : {"BILLING.tbBillPatientLedger", "BILLING.tbCashUpdate", "CLINICAL_AREA.tbVEK_UserLogs",
                              "BUILD_FILE.tbBuildLogUserUpdate"})
            db().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        const QString num = QString::number(++n);
        charge(num, QString::fromLatin1(c.idNum), QString::fromLatin1(c.hosp), QString::fromLatin1(c.type),
               QString::fromLatin1(c.item), QString::fromLatin1(c.dept), QString::fromLatin1(c.slip), 3, 300);
        // The stock a medicine or supply left: PH0001 at 20, CS0001 at 21.
        const QString stockItem = QString::fromLatin1(c.dept) == QLatin1String("CS") ? QStringLiteral("CS0001") : QStringLiteral("PH0001");
        // CS0001 is read at location 21 and everything else at PH0001/20, so for a case that
        // returns no stock the delta checked is 0 at PH0001/20.
        const QString location = stockItem == QLatin1String("CS0001") ? QStringLiteral("21") : QStringLiteral("20");
        // Measured before the cancellation, so the stock that earlier cases returned does not
        // count against stockBack.
        const double before = onHand(stockItem, location);
        // Clears the recorded messages so the size check below counts only this revoke's.
        ui.clear();
        // Only the D1 case runs with site OSVEN; every other case runs at ZOKEL.
        modGlobals.gstrClientName = QString::fromLatin1(c.dept) == QLatin1String("D1") ? QStringLiteral("OSVEN") : QStringLiteral("ZOKEL");
        frmCancel& f = open(QString::fromLatin1(c.hosp), QString::fromLatin1(c.idNum), num);
        if (QString::fromLatin1(c.dept) == QLatin1String("D1")) {
            EXPECT_EQ(f.txtDesc->text(), QStringLiteral("DIALYSIS SESSION"));
        }
        // The load fills the boxes from the charge: quantity 3, the amount 300 formatted as
        // "300.00", and the patient's last name from the admission or visit.
        EXPECT_EQ(f.txtQuantity->text(), QStringLiteral("3"));
        EXPECT_EQ(f.txtPrice->text(), QStringLiteral("300.00"));
        EXPECT_FALSE(f.txtLname->text().isEmpty());
        f.txtReason->setPlainText(QStringLiteral("WRONG PATIENT'S ORDER"));
        f.cmdRevoke->click();
        // Exactly one message, a success with no refusal or warning before it; on failure the
        // streamed text shows what came instead.
        ASSERT_EQ(ui.messages().size(), 1) << ui.lastText().toStdString();
        EXPECT_EQ(ui.lastText(), QStringLiteral("Data Successfully Revoked."));
        EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
        EXPECT_EQ(status(num), QStringLiteral("R"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT ReasonCancellation FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?"), {num})
                      .toString(),
                  QStringLiteral("WRONG PATIENT'S ORDER"));
        EXPECT_EQ(credits(), c.credits);
        EXPECT_EQ(cashUpdates(), c.cashUpdates);
        EXPECT_DOUBLE_EQ(onHand(stockItem, location) - before, c.stockBack);
        // The audit and log lines carry department ZQ and employee 0001 in every case, whatever
        // the charge's own department; both name the slip, and the audit adds the item.
        EXPECT_EQ(audits(), QStringList{QStringLiteral("ZQ|0001|Cancel Request : %1 - %2").arg(QLatin1String(c.slip), QLatin1String(c.item))});
        EXPECT_EQ(userUpdates(), QStringList{QStringLiteral("0001|ZQ|CANCEL REQUEST %1").arg(QLatin1String(c.slip))});
        // A successful revoke closes the form; the trail's last two entries are the click and the
        // form's exit, in that order.
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Cancel Request; Exit Request Cancellation Form; ")));
    }
}

// Tries each refusal on one in-patient charge of 3 at 300 and checks that none of them changes the
// status or writes a credit or an audit, and that the form stays open through them.
TEST_P(CancelTest, TheRefusalsWriteNothing) {
    charge(QStringLiteral("201"), QStringLiteral("240001"), QStringLiteral("H100"), QStringLiteral("I"), QStringLiteral("ABG"),
           QStringLiteral("ZQ"), QStringLiteral("C20ZQ"), 3, 300);
    frmCancel& f = open(QStringLiteral("H100"), QStringLiteral("240001"), QStringLiteral("201"));
    // No reason.
    f.cmdRevoke->click();
    // The quantity is still the charged 3 here, so the missing reason is what refuses.
    EXPECT_EQ(ui.lastText(), QStringLiteral("Please Enter Reason for Cancellation."));
    // Quantity above the charge, and not above 0: the charged quantity comes back.
    f.txtReason->setPlainText(QStringLiteral("   "));
    // "4" exceeds the charged 3 and gets its own message; "0", empty, "-1" and "abc" all get the
    // zero-quantity message. After each refusal the box is put back to 3 and the status stays "X".
    for (const char* typed : {"4", "0", "", "-1", "abc"}) {
        SCOPED_TRACE(typed);
        f.txtQuantity->setText(QString::fromLatin1(typed));
        f.cmdRevoke->click();
        EXPECT_EQ(ui.lastText(), QString::fromLatin1(QByteArray(typed) == "4"
                                                         ? "You cannot post a quantity higher than what is originally charged."
                                                         : "You cannot post a zero quantity."));
        EXPECT_EQ(f.txtQuantity->text(), QStringLiteral("3"));
        EXPECT_EQ(status(QStringLiteral("201")), QStringLiteral("X"));
    }
    // A result stored on the charge: cancel the result first.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum) VALUES ('201')"));
    f.cmdRevoke->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("This request has a result. Cancel the result first."));
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanResult"));
    // Cancelled at another workstation meanwhile.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R'"));
    f.cmdRevoke->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("No data found."));
    EXPECT_TRUE(credits().isEmpty());
    EXPECT_TRUE(audits().isEmpty());
    EXPECT_TRUE(f.isVisible());
    // A cleared patient is refused first, even with an empty reason.
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IdNum, ZQClearDate) VALUES ('240001', ?)"),
                 {db().serverNow()});
    f.txtReason->clear();
    f.cmdRevoke->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Patient is already cleared in your department. \r\n"
                                            "Please refer to Billing department for further instructions"));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
    // Cancel closes the form; the trail's last two entries are both the form's exit.
    f.cmdCancel->click();
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Exit Request Cancellation Form; Exit Request Cancellation Form; ")));
}

// An out-patient charge of 3 at 300. The load exposes the charged quantity, department and line
// kind, names the exam and shows room "OPD"; credit-memo mode then lets a partial quantity through
// and prices it at 100 a unit.
TEST_P(CancelTest, APartialQuantityCreditsItsShareAndTheKeysTellTooMuch) {
    charge(QStringLiteral("301"), QStringLiteral("O77001"), QStringLiteral("H200"), QStringLiteral("O"), QStringLiteral("ABG"),
           QStringLiteral("ZQ"), QStringLiteral("C30ZQ"), 3, 300);
    frmCancel& f = open(QStringLiteral("H200"), QStringLiteral("O77001"), QStringLiteral("301"));
    EXPECT_EQ(f.mintChargedQty(), 3);
    EXPECT_EQ(f.mstrDepartment(), QStringLiteral("ZQ"));
    EXPECT_EQ(f.mstrLineKind(), QStringLiteral("D"));
    EXPECT_EQ(f.txtDesc->text(), QStringLiteral("ARTERIAL BLOOD GAS"));
    EXPECT_EQ(f.txtRoom->text(), QStringLiteral("OPD"));
    f.cmdCM->click();
    // Qt reports focus only while the window is active, so a window left inactive passes this
    // check on the colour alone.
    EXPECT_TRUE(f.txtQuantity->hasFocus() || !f.isActiveWindow());
    EXPECT_EQ(f.txtQuantity->palette().color(QPalette::Base), frmCancel::kCreditMemoColor);
    // 9 typed after 3: told at the next key, the box back at 3.
    f.txtQuantity->setText(QStringLiteral("39"));
    // The over-quantity check runs on the key after the text changed, so the backspace is what
    // reports the "39" set before it.
    typeKey(f.txtQuantity, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(ui.lastText(), QStringLiteral("You cannot post a quantity higher than what is originally charged."));
    // Leaving the box prices what it holds.
    for (const auto& [typed, price] : {std::pair{"1", "100"}, std::pair{"2", "200"}}) {
        f.txtQuantity->setText(QString::fromLatin1(typed));
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(f.txtQuantity, &out);
        EXPECT_EQ(f.txtPrice->text(), QString::fromLatin1(price));
    }
    // The focus a message box takes (another's, or the refusal's own) is no
    // leaving: nothing is told twice; the user's leaving still tells it.
    f.txtQuantity->setText(QStringLiteral("5"));
    ui.clear();
    // A focus-out for the window going inactive or a popup opening does not check the quantity, so
    // the "5" left in the box reports nothing yet.
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QApplication::sendEvent(f.txtQuantity, &away);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
    // A tab away does check it and gives one message in all, so the message box the refusal opens
    // does not report a second time.
    QFocusEvent tabbed(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.txtQuantity, &tabbed);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("You cannot post a quantity higher than what is originally charged.")});
    // Quantity 2 tabbed away reprices to 200; the revoke then credits -200.00 for -2, the
    // out-patient sign.
    f.txtQuantity->setText(QStringLiteral("2"));
    QApplication::sendEvent(f.txtQuantity, &tabbed);
    f.txtReason->setPlainText(QStringLiteral("TWO NOT DONE"));
    ui.clear();
    f.cmdRevoke->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Data Successfully Revoked."));
    EXPECT_EQ(credits(), QStringList{QStringLiteral("ZQ|C30ZQ|ABG|-200.00|-2|D")});
    // Prices of a part of the charged quantity: exact to the 1/10,000, rounded
    // once (two thirds of 100 is 66.6667, not twice 33.3333).
    struct Part { double typed; const char* amount; double shown; const char* price; };
    // priceForQuantity(typed, amount, shown) gives typed/shown of the amount. 1 of 3 at 100 is
    // 33.3333 and 2 of 3 is 66.6667; with shown 1 it is typed times the amount (1.5 × 10.05 =
    // 15.075); a shown 0 prices as if it were 1 (3 × 0.1 = 0.3); and half of 987654321098.77 keeps
    // all its digits as 493827160549.385.
    for (const Part& p : {Part{1, "100", 3, "33.3333"}, Part{2, "100", 3, "66.6667"}, Part{2, "100", 1, "200"},
                          Part{1.5, "10.05", 1, "15.075"}, Part{3, "0.1", 0, "0.3"},
                          Part{1, "987654321098.77", 2, "493827160549.385"}}) {
        SCOPED_TRACE(p.price);
        EXPECT_EQ(outpatient::priceForQuantity(p.typed, *Money::parse(QString::fromLatin1(p.amount)), p.shown),
                  QString::fromLatin1(p.price));
    }
}

// Alt+C right after a quantity is typed presses "&Cancel" without leaving
// the box: the Price box still shows the charged quantity's price, yet the
// credit and the stock return are the typed quantity's share of the charge.
TEST_P(CancelTest, AltCRightAfterATypedQuantityCreditsThatQuantity) {
    // Out-patient charge of 3 at 300, with the reason filled in before the quantity is typed.
    charge(QStringLiteral("302"), QStringLiteral("O77001"), QStringLiteral("H200"), QStringLiteral("O"), QStringLiteral("ABG"),
           QStringLiteral("ZQ"), QStringLiteral("C31ZQ"), 3, 300);
    frmCancel& f = open(QStringLiteral("H200"), QStringLiteral("O77001"), QStringLiteral("302"));
    // Activates the window and lets the activation be processed, since a window shortcut such as
    // Alt+C only matches in the active window.
    f.activateWindow();
    QApplication::processEvents();
    f.txtReason->setPlainText(QStringLiteral("ONE NOT DONE"));
    f.txtQuantity->setFocus();
    f.txtQuantity->selectAll();
    // Typing "2" over the selected "3" changes the text but not the price, which is only
    // recomputed when the box loses focus.
    typeKey(f.txtQuantity, Qt::Key_2, QStringLiteral("2"));
    ASSERT_EQ(f.txtQuantity->text(), QStringLiteral("2"));
    ASSERT_EQ(f.txtPrice->text(), QStringLiteral("300")) << "priced before the key took effect";
    ui.clear();
    // The access key as the window system delivers it: through the shortcut
    // map, no focus change.
    ASSERT_TRUE(qt_sendShortcutOverrideEvent(f.txtQuantity, 0, Qt::Key_C, Qt::AltModifier, QStringLiteral("c"), false, 1));
    // Waits up to 20 rounds of 20 ms for the revoke's message, processing events in between, in
    // case the press is delivered later through the event queue.
    for (int i = 0; i < 20 && ui.messages().isEmpty(); ++i) {
        QThread::msleep(20);
        QApplication::processEvents();
    }
    // The revoke used the typed 2, not the stale "300" in the Price box: a credit of -200.00 for
    // -2, after which the box shows 200.
    EXPECT_EQ(ui.lastText(), QStringLiteral("Data Successfully Revoked."));
    EXPECT_EQ(credits(), QStringList{QStringLiteral("ZQ|C31ZQ|ABG|-200.00|-2|D")});
    EXPECT_EQ(f.txtPrice->text(), QStringLiteral("200")) << "the box shows the credit";
}

// A cancellation that leaves the window open (refused, or failed at any
// statement) leaves the Price box as the window showed it: "4,900.00", not
// "4900".
TEST_P(CancelTest, ThePriceKeepsItsFormatThroughACancelThatLeavesTheWindowOpen) {
    // Runs the same sequence once for an in-patient and once for an out-patient charge of 1 at
    // 4900, whose load shows the price as "4,900.00".
    struct Path {
        const char* name;
        const char* num;
        const char* idNum;
        const char* hosp;
        const char* type;
    };
    const Path paths[] = {{"in-patient", "801", "240001", "H100", "I"}, {"out-patient", "802", "O77001", "H200", "O"}};
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        const QString num = QLatin1String(p.num);
        charge(num, QLatin1String(p.idNum), QLatin1String(p.hosp), QLatin1String(p.type), QStringLiteral("ABG"),
               QStringLiteral("ZQ"), QStringLiteral("C80ZQ"), 1, 4900);
        frmCancel& f = open(QLatin1String(p.hosp), QLatin1String(p.idNum), num);
        ASSERT_EQ(f.txtPrice->text(), QStringLiteral("4,900.00"));
        f.txtReason->setPlainText(QStringLiteral("NOT DONE"));
        // Clicks Cancel Request, expects the given message, and checks that the form stayed open
        // with the price still formatted and the quantity box back at the charged 1.
        const auto cancel = [&](const QString& told) {
            ui.clear();
            f.cmdRevoke->click();
            EXPECT_EQ(ui.lastText(), told);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.txtPrice->text(), QStringLiteral("4,900.00"));
            EXPECT_EQ(f.txtQuantity->text(), QStringLiteral("1"));
        };
        // A quantity above the charge put in without a key (pasted).
        f.txtQuantity->setText(QStringLiteral("2"));
        cancel(QStringLiteral("You cannot post a quantity higher than what is originally charged."));
        // A result row, then a revoked status, each refuses in turn; the status is set back to "X"
        // afterwards so that the fault sweep starts from a charge.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum) VALUES (?)"), {num});
        cancel(QStringLiteral("This request has a result. Cancel the result first."));
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanResult"));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = ?"), {num});
        cancel(QStringLiteral("No data found."));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = ?"), {num});
        // A fault at each statement in turn, until the cancellation goes through.
        int failed = 0;
        // Makes statement k fail on pass k and switches the fault off right after the click; each
        // failed pass must show the failure message and keep the formatted price. The sweep ends
        // on the first pass that hides the form, the one whose cancellation went through.
        for (int k = 1; k <= 40 && f.isVisible(); ++k) {
            SCOPED_TRACE(k);
            ui.clear();
            db().failNthStatement(k);
            f.cmdRevoke->click();
            db().failNthStatement(0);
            if (!f.isVisible())
                break;
            ++failed;
            EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Data Not Successfully Revoked!"))) << ui.lastText().toStdString();
            EXPECT_EQ(f.txtPrice->text(), QStringLiteral("4,900.00"));
        }
        // More than four faulted passes means the cancellation ran at least five statements before
        // a pass succeeded; one credit then exists, and the ledger is emptied so that the next
        // path's count starts from zero.
        EXPECT_GT(failed, 4);
        EXPECT_EQ(status(num), QStringLiteral("R"));
        EXPECT_EQ(credits().size(), 1);
        db().execute(QStringLiteral("DELETE FROM BILLING.tbBillPatientLedger"));
    }
}

// In-patient charge of 1 at 1200 on an admission whose BillingDate is now set. The closed-account
// message comes with the status still "X", yet the form closes.
TEST_P(CancelTest, AClosedAccountIsToldAfterItsAuditIsCommitted) {
    charge(QStringLiteral("401"), QStringLiteral("240001"), QStringLiteral("H100"), QStringLiteral("I"), QStringLiteral("ABG"),
           QStringLiteral("ZQ"), QStringLiteral("C40ZQ"), 1, 1200);
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IdNum = '240001'"), {db().serverNow()});
    frmCancel& f = open(QStringLiteral("H100"), QStringLiteral("240001"), QStringLiteral("401"));
    EXPECT_EQ(f.txtPrice->text(), QStringLiteral("1,200.00"));
    f.txtReason->setPlainText(QStringLiteral("LATE"));
    f.cmdRevoke->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Patient`s account has already been closed.\r\n"
                                            "If you have charges to adjust, pls. notify the billing for further instructions."));
    EXPECT_EQ(status(QStringLiteral("401")), QStringLiteral("X"));
    // One audit row and one log line are in the tables after the refusal, although the request
    // itself was not revoked.
    EXPECT_EQ(audits().size(), 1);
    EXPECT_EQ(userUpdates().size(), 1);
    EXPECT_FALSE(f.isVisible());
}

// Every path, swept statement by statement: the in-patient medicine (status,
// credit, stock card, audit, log), the in-patient exam with its nurse rows,
// the out-patient exam (credit and cash update), the receipt (cash update
// only) and the out-patient "T" visit (cash update, no credit).
TEST_P(CancelTest, AFaultAtAnyStatementLeavesEverythingAsItWas) {
    // Charges 2 at 200 for each case and, for k from 1 up, opens the form again and fails
    // statement k. Every pass that leaves the status at "X" must have left every table, the PH0001
    // stock at 20, the nurse rows and the action trail as they were, and then closes with Cancel.
    struct Case {
        const char* name;
        const char* num;
        const char* idNum;
        const char* hosp;
        const char* type;
        const char* item;
        const char* dept;
        const char* slip;
        const char* nurseNum;
    };
    const Case cases[] = {
        {"in-patient medicine", "501", "240001", "H100", "I", "PH0001", "PH", "C50ZQ", ""},
        {"in-patient exam with nurse rows", "502", "240001", "H100", "I", "ABG", "ZQ", "C51ZQ", "N502"},
        {"out-patient exam", "503", "O77001", "H200", "O", "ABG", "ZQ", "C52ZQ", ""},
        {"receipt", "504", "240001", "H100", "I", "ABG", "ZQ", "OR950", ""},
        {"out-patient T", "505", "T5001", "H200", "O", "ABG", "ZQ", "C53ZQ", ""},
    };
    // Reads the RecordStatus of the nurse's request in the two station tables, communication file
    // first, then log book.
    const auto nurseStatuses = [&](const QString& nurseNum) {
        QStringList out;
        for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
            out << db().scalar(QStringLiteral("SELECT RecordStatus FROM %1 WHERE RequestNum = ?").arg(QLatin1String(t)), {nurseNum})
                       .toString();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString num = QLatin1String(c.num), nurseNum = QLatin1String(c.nurseNum);
        charge(num, QLatin1String(c.idNum), QLatin1String(c.hosp), QLatin1String(c.type), QLatin1String(c.item), QLatin1String(c.dept),
               QLatin1String(c.slip), 2, 200, nurseNum);
        // Only the nurse case writes station rows, both "X" and keyed by the charge's
        // NurseRequestNum.
        if (!nurseNum.isEmpty())
            for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
                db().execute(QStringLiteral("INSERT INTO %1 (IdNum, HospNum, PatientType, RevenueID, ItemID, RequestNum, RecordStatus) "
                                            "VALUES (?, ?, 'I', 'ZQ', ?, ?, 'X')").arg(QLatin1String(t)),
                             {QLatin1String(c.idNum), QLatin1String(c.hosp), QLatin1String(c.item), nurseNum});
        // PH0001 at 20 is the stock the in-patient medicine case returns; no failed pass may move
        // it for any case.
        const double before = onHand(QStringLiteral("PH0001"), QStringLiteral("20"));
        bool committed = false;
        for (int k = 1; k <= 40 && !committed; ++k) {
            SCOPED_TRACE(k);
            // A fresh open on each pass, since the previous pass closed the form with Cancel.
            frmCancel& f = open(QLatin1String(c.hosp), QLatin1String(c.idNum), num);
            f.txtReason->setPlainText(QStringLiteral("FAULT"));
            ui.clear();
            const QString trailBefore = trail();
            // From the refusal checks' reads to the commit, each statement in turn.
            db().failNthStatement(k);
            f.cmdRevoke->click();
            db().failNthStatement(0);
            // A status of "R" means the fault fell after the commit or past the last statement;
            // only the first message is checked, since a fault after the commit can add another
            // behind the success.
            if (status(num) == QLatin1String("R")) {
                // The fault came after the commit (the action trail, or nothing).
                EXPECT_EQ(ui.messages().first().text, QStringLiteral("Data Successfully Revoked."));
                // On every path at least the first four statements come before the commit, so a
                // fault at any of them rolls back.
                EXPECT_GE(k, 5);
                committed = true;
                break;
            }
            ASSERT_TRUE(ui.lastText().startsWith(QStringLiteral("Data Not Successfully Revoked!"))) << ui.lastText().toStdString();
            EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Warning"));
            EXPECT_EQ(status(num), QStringLiteral("X"));
            EXPECT_TRUE(credits().isEmpty());
            EXPECT_TRUE(cashUpdates().isEmpty());
            EXPECT_TRUE(audits().isEmpty());
            EXPECT_TRUE(userUpdates().isEmpty());
            if (!nurseNum.isEmpty()) { EXPECT_EQ(nurseStatuses(nurseNum), (QStringList{"X", "X"})); }
            EXPECT_DOUBLE_EQ(onHand(QStringLiteral("PH0001"), QStringLiteral("20")), before);
            EXPECT_EQ(trail(), trailBefore);
            EXPECT_TRUE(f.isVisible());
            f.cmdCancel->click();
        }
        EXPECT_TRUE(committed) << "the sweep reached the commit";
        // Once committed, the nurse case's two station rows are revoked as well.
        if (!nurseNum.isEmpty()) { EXPECT_EQ(nurseStatuses(nurseNum), (QStringList{"R", "R"})); }
        // Empties the written tables so that the next case's sweep starts with none; the master
        // rows keep their distinct numbers.
        for (const char* t : {"BILLING.tbBillPatientLedger", "BILLING.tbCashUpdate", "CLINICAL_AREA.tbVEK_UserLogs",
                              "BUILD_FILE.tbBuildLogUserUpdate"})
            db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
}

// Two workstations cancelling one charge at the same moment, each on its own
// connection in its own thread, on either backend: one credits it, the other finds it no longer charged and writes
// nothing.
TEST_P(CancelTest, TwoWorkstationsCancellingOneRequestAtOnce) {
    using namespace outpatient;
    // Five rounds, each with its own request number ("700" to "704") and slip, charging 1 at 300;
    // earlier rounds' rows stay, hence the filters by slip below.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const QString num = QStringLiteral("70%1").arg(round), slip = QStringLiteral("C7%1ZQ").arg(round);
        charge(num, QStringLiteral("O77001"), QStringLiteral("H200"), QStringLiteral("O"), QStringLiteral("ABG"), QStringLiteral("ZQ"),
               slip, 1, 300);
        // Builds the cancellation as the out-patient form would hand it over, with the row read
        // before either workstation starts; the same object goes to both.
        Cancellation x;
        x.requestNum = num;
        x.hospNumBox = QStringLiteral("H200");
        x.idNumBox = QStringLiteral("O77001");
        x.roomBox = QStringLiteral("OPD");
        x.slipBox = slip;
        x.reason = QStringLiteral("Charged twice");
        x.quantityBox = QStringLiteral("1");
        // Dereferences readCancelRequest's result, so the row must be found right after charge().
        x.row = *readCancelRequest(db(), num);
        x.path = CancelPath::OutPatient;
        x.employee = QStringLiteral("0001");
        struct Workstation {
            std::optional<CancelOutcome> outcome;
            QString error;
        };
        Workstation a, b;
        // Station 0 writes to a and station 1 to b; an exception is kept as text instead of
        // escaping, and the asserts below require both to have finished with an outcome and no
        // error.
        twoAtOnce(db(), [this] { return openAnother(); }, [&](db::Connection& c, int station) {
            Workstation& w = station ? b : a;
            try {
                w.outcome = RequestCancellation(c).cancel(x);
            } catch (const std::exception& e) {
                w.error = QString::fromUtf8(e.what());
            }
        });
        ASSERT_EQ(a.error + b.error, QString());
        ASSERT_TRUE(a.outcome && b.outcome);
        // Exactly one Revoked and one NotCharged, in either order.
        EXPECT_TRUE((*a.outcome == CancelOutcome::Revoked && *b.outcome == CancelOutcome::NotCharged) ||
                    (*b.outcome == CancelOutcome::Revoked && *a.outcome == CancelOutcome::NotCharged));
        EXPECT_EQ(status(num), QStringLiteral("R"));
        // The slip has exactly one credit of -300.00 for -1, one cash update and one audit row, so
        // the losing workstation wrote nothing.
        EXPECT_EQ(credits().filter(slip), QStringList{QStringLiteral("ZQ|") + slip + QStringLiteral("|ABG|-300.00|-1|D")});
        EXPECT_EQ(cashUpdates().filter(slip).size(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs WHERE Remarks = ?"),
                              {QStringLiteral("Cancel Request : ") + slip + QStringLiteral(" - ABG")}).toInt(),
                  1);
    }
}

// Instantiates every TEST_P of this fixture once per database backend.
ORVAN_BOTH_BACKENDS(CancelTest);

} // namespace
} // namespace orvan::test

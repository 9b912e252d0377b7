// Save and Print of the cash assessment window: the checks shown before
// anything is drawn, the validation dialog, the message after the commit,
// the failure that keeps the entry, and the slip.
#include "SaveFaults.h"
#include "WindowFit.h"
#include "cash/AssessmentList.h"
#include "cash/CashLink.h"
#include "cash/frmAssessment.h"
#include "core/modGlobals.h"
#include "patients/PatientListsFixture.h"
#include "platform/reports/CallLog.h"
#include "platform/widgets/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <QPushButton>

namespace orvan::test {
namespace {

class AssessmentSaveForm : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // "ZQ" becomes the prefix of every reference number here, so the first save is ZQ154 and
        // stored() can find its rows with LIKE 'ZQ%'.
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        // The counter starts at 154 in every test. A save that draws a number leaves 155, and 154
        // afterwards means no number was drawn.
        db().execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = 154"));
        // The report log is emptied so that lastOpen() is null unless this test opened a report.
        reports::CallLog::clear();
    }
    // A walk-in with a doctor and an exam and a fee priced.
    void fill(frmAssessment& f) {
        f.load();
        f.show();
        f.txtSname->setText(QStringLiteral("O'BRIEN"));
        f.txtFname->setText(QStringLiteral("SEAN"));
        f.txtHospNum->setText(QStringLiteral("W1"));
        f.txtIDNum->setText(QStringLiteral("CASH"));
        f.txtDoctorID->setText(QStringLiteral("D001"));
        f.txtDoctor->setText(QStringLiteral("SANTOS, RAMON"));
        // Save and Print are enabled directly, so a click reaches its handler without any earlier
        // lookup on the form.
        f.cmdSave->setEnabled(true);
        f.cmdPrint->setEnabled(true);
        // The rows are replaced wholesale. The tests address the exam as row 1 and the doctor's
        // fee as row 2. The trailing blank row is never stored, which is why a full save stores 2
        // rows.
        auto& m = f.grid().model();
        m.clearRows();
        cash::AssessmentRow exam;
        exam.dept = "ZQ", exam.code = "ZQ012", exam.particular = "NEBULIZATION", exam.type = "ROUTINE";
        exam.quantity = "1", exam.amount = "150.00", exam.routinePrice = "150";
        cash::AssessmentRow fee;
        fee.dept = "MD", fee.code = "D001", fee.particular = "(PF) DR. SANTOS, RAMON", fee.amount = "500.00";
        m.append(exam);
        m.append(fee);
        m.append(cash::AssessmentRow());
    }
    // This is the next assessment number to be drawn. Tests compare it with 154 to prove whether a
    // save drew one.
    int counter() { return db().scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum")).toInt(); }
    // This counts stored rows, one per priced grid row. After a whole save of fill()'s entry it is
    // 2.
    int stored() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment WHERE RefNum LIKE 'ZQ%'")).toInt(); }
};

// One message only, shown after the commit, with nothing before it. The saving user is recorded on
// the form and the window closes.
TEST_P(AssessmentSaveForm, SaveTellsAfterTheCommitAndCloses) {
    frmAssessment f;
    fill(f);
    f.cmdSave->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), "Data Successfully Saved!");
    EXPECT_EQ(ui.messages().back().caption, "Message");
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(counter(), 155);
    EXPECT_EQ(f.SavedBy, "0001");
    EXPECT_FALSE(f.isVisible());
}

// A walk-in whose names fill what the master keeps (a last name of 48
// characters, a first name of 60) is taken whole by the walk-in search,
// shown whole, and saved, trailed, listed and cash-linked under the name the
// master gives, never cut.
TEST_P(AssessmentSaveForm, AWalkInKeepsItsWholeName) {
    const QString last = QStringLiteral("MONTENEGRO-VILLANUEVA DE LOS REYES Y CASTELLANOS");
    const QString first = QStringLiteral("MARIA CONCEPCION ESPERANZA DE LA SANTISIMA TRINIDAD GUADALUP");
    // The lengths are asserted so the test really fills the master's widths (48 and 60) and does
    // not pass on shorter strings.
    ASSERT_EQ(last.size(), 48);
    ASSERT_EQ(first.size(), 60);
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName) "
                                "VALUES ('W9', ?, ?, 'DELA PAZ')"),
                 {last, first});
    frmAssessment f;
    fill(f);
    // With the first type option checked, Return in the last-name box searches walk-ins by number.
    // "W9 " with its trailing space still finds W9 and fills all three names.
    f.optType[0]->setChecked(true);
    f.txtSname->setText(QStringLiteral("W9 "));
    press(f.txtSname, Qt::Key_Return);
    ASSERT_EQ(f.txtHospNum->text(), "W9");
    EXPECT_EQ(f.txtSname->text(), last);
    EXPECT_EQ(f.txtFname->text(), first);
    EXPECT_EQ(f.txtMname->text(), "DELA PAZ");
    // windowFaults lists clipped or overlapping widgets. Joining an empty list gives "", which
    // means every name fits.
    EXPECT_EQ(windowFaults(f).join('\n').toStdString(), "") << "every name shown whole";
    // Each box takes typed what the master keeps, 60 characters, and has
    // room for 60 of the widest letter.
    for (QLineEdit* box : {f.txtSname, f.txtFname, f.txtMname}) {
        const bool readOnly = box->isReadOnly();
        // Read-only is lifted only for the length check and then put back, so the state the search
        // left carries on to the save.
        box->setReadOnly(false);
        EXPECT_EQ(box->maxLength(), 60) << box->objectName().toStdString();
        box->setReadOnly(readOnly);
        // Sixty 'W's, the widest letter, must fit inside the box less 8 pixels of frame and
        // padding.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('W'))), box->width() - 8) << box->objectName().toStdString();
    }

    // The stored name is "LAST, FIRST MIDDLE", built from the master's values, not from what was
    // typed.
    const QString stored = last + ", " + first + " DELA PAZ";
    f.cmdSave->click();
    EXPECT_EQ(ui.lastText(), "Data Successfully Saved!");
    // DISTINCT folds the exam and fee rows into a single name and number pair.
    const db::Recordset rs = db().query(QStringLiteral("SELECT DISTINCT PatientName, RefNum FROM BILLING.tbCashAssessment"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, "PatientName"), stored);
    const QString number = rs.text(0, "RefNum");
    // There is one audit line per stored row, so 2. Each begins with the whole last name followed
    // by "( " and the number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs WHERE Remarks LIKE ?"),
                          {"Save Assessment for Patient: " + last + "( " + number + "%"}).toInt(), 2)
        << "trailed under the whole last name";
    const QDate today = QDate::currentDate();
    // The name search is given only the first 20 characters and today's range, and it must still
    // return the whole stored name.
    const auto listed = cash::searchAssessmentsByName(db(), last.left(20), today, today);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.at(0).patientName, stored);
    // After the cashier's payment, the open cash item carries the stored name, and looking up
    // walk-ins by its last-name part must match that name (0 is expected from walkInNamed).
    cash::payAssessment(db(), number);
    const auto items = cash::openCashItems(db());
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.at(0).patientName, stored);
    EXPECT_EQ(cash::walkInNamed(cash::findCashPatients(db(), cash::linkLastName(items.at(0).patientName)), items.at(0).patientName), 0)
        << "the cash link finds the walk-in by the stored name";
}

// The requesting doctor as the user names one: a doctor of the masters'
// widest names found by code shows whole (read-only), and the assessment
// keeps what its 100-character column holds of it, as it always has; a name
// typed after the code "0" stops at those 100 characters and is kept as typed.
TEST_P(AssessmentSaveForm, ADoctorFoundShowsWholeAndATypedOneStopsAtItsColumn) {
    // Last and first names are 60 characters each. With "DR. " and a space, the full doctor name
    // is 4 + 60 + 1 + 60 = 125 characters, past the 100-character column.
    const QString last = QString(59, QLatin1Char('L')) + QLatin1Char('2');
    const QString first = QString(59, QLatin1Char('F')) + QLatin1Char('1');
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                "VALUES ('W009', ?, ?, ?, 'A')"),
                 {last, first, QString(60, QLatin1Char('M'))});
    // A real key event is sent so the editor's own length limit and Return handling run, which
    // setText would bypass.
    auto key = [](QWidget* w, int k, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    };
    const QString whole = QStringLiteral("DR. ") + first + QLatin1Char(' ') + last;
    const QString typed = QStringLiteral("Abcde").repeated(20);
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "found" : "typed");
        // Rows from the previous pass are deleted so the DISTINCT query below sees only this
        // pass's save.
        db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
        frmAssessment f;
        fill(f);
        // Code "0" followed by Return leaves the doctor box enabled for a typed name, and it stays
        // empty until typed.
        f.txtDoctorID->setText(QString::fromLatin1(found ? "W009" : "0"));
        key(f.txtDoctorID, Qt::Key_Return, QStringLiteral("\r"));
        if (found) {
            EXPECT_EQ(f.txtDoctor->text(), whole) << "the doctor found whole, 125 characters";
            EXPECT_EQ(f.txtDoctorID->text(), "W009");
            EXPECT_EQ(windowFaults(f).join('\n').toStdString(), "") << "the doctor's name shown whole";
        } else {
            ASSERT_TRUE(f.txtDoctor->isEnabled());
            f.txtDoctor->setText(QString());
            // 100 letters from typed ("Abcde" five-letter blocks) and then a 101st 'z', which the
            // 100-character limit must refuse.
            for (int i = 0; i < 101; ++i) {
                const QChar letter = i < 100 ? typed.at(i) : QLatin1Char('z');
                // The key code is derived from the letter. For example, 'c' gives Key_A + ('c' -
                // 'a') = Key_A + 2, which is Key_C. The text still carries the letter's own case.
                key(f.txtDoctor, Qt::Key_A + (letter.toLower().unicode() - 'a'), QString(letter));
            }
            EXPECT_EQ(f.txtDoctor->text(), typed) << "as typed, up to the column's 100 characters";
        }
        f.cmdSave->click();
        EXPECT_EQ(ui.lastText(), "Data Successfully Saved!");
        const db::Recordset rs = db().query(QStringLiteral("SELECT DISTINCT DoctorID, DoctorName FROM BILLING.tbCashAssessment"));
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(0, "DoctorID"), found ? "W009" : "0");
        // A found doctor is stored cut to its first 100 characters. A typed one is stored exactly
        // as typed, already 100 characters long.
        EXPECT_EQ(rs.text(0, "DoctorName"), found ? whole.left(100) : typed);
    }
}

// Each case breaks one thing and is tried with both Save and Print. The refusal must come before
// any number is drawn, anything is stored, the window closes or a report opens.
TEST_P(AssessmentSaveForm, RefusalsDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(frmAssessment&)> change;
        QString text;
    };
    // The name case blanks the last name with a space as well as clearing the first name. The
    // zero-fee case names the row's particular in its message.
    const std::vector<Case> cases = {
        {"doctor", [](frmAssessment& f) { f.txtDoctorID->clear(); f.txtDoctor->clear(); },
         "Incomplete Data. Enter requesting doctor."},
        {"code", [](frmAssessment& f) { f.grid().updateRow(1, [](cash::AssessmentRow& r) { r.code = " "; }); },
         "Item Code is Missing. Please check your entry."},
        {"name", [](frmAssessment& f) { f.txtSname->setText(" "); f.txtFname->clear(); },
         "Please enter the patient's lastname."},
        {"zero fee", [](frmAssessment& f) { f.grid().updateRow(2, [](cash::AssessmentRow& r) { r.amount = "0.00"; }); },
         "Please enter the quantity for the exam (PF) DR. SANTOS, RAMON."},
    };
    for (const Case& k : cases) {
        // A pointer to member iterates over both buttons, so each case runs on a fresh form for
        // Save and again for Print.
        for (QPushButton* frmAssessment::*button : {&frmAssessment::cmdSave, &frmAssessment::cmdPrint}) {
            SCOPED_TRACE(k.name);
            frmAssessment f;
            fill(f);
            k.change(f);
            // Messages from filling are dropped so that lastText() is the refusal from this click.
            ui.clear();
            (f.*button)->click();
            EXPECT_EQ(ui.lastText(), k.text);
            EXPECT_EQ(counter(), 154);
            EXPECT_EQ(stored(), 0);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
            f.txtSname->clear();
        }
    }
}

TEST_P(AssessmentSaveForm, ValidationClosedByEscStoresNothing) {
    // Validation is switched on with no validator recorded, so Save must open the user-validation
    // dialog first.
    modGlobals.gblnIsAllowValidate = true;
    modGlobals.gstrValidatedBy.clear();
    bool asked = false;
    // The handler only notes that it was asked and does not accept the dialog, as when it is
    // closed with Esc.
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog*) { asked = true; });
    frmAssessment f;
    fill(f);
    f.cmdSave->click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(counter(), 154);
    EXPECT_TRUE(f.isVisible());
    f.txtSname->clear();
}

// Each statement of the save in turn fails: the entry stays, the user reads
// why, and every table of every database is as it was (but the trail note
// of the click).
TEST_P(AssessmentSaveForm, AFaultKeepsTheEntryAndSaysSo) {
    // Snapshot of every row of every table. Rows of the user-login table are dropped because they
    // are the one trail allowed to differ.
    const auto everyTable = [this] {
        QStringList rows = everyRow(db());
        rows.removeIf([](const QString& r) { return r.startsWith(QLatin1String("clinical_area.tbvek_userlogin|"), Qt::CaseInsensitive); });
        return rows;
    };
    // The kth statement of the save is made to fail, for k = 1, 2, and so on. The loop ends when
    // the save runs fewer than k statements, and the 100 bound stops a save that never ends.
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, 100);
        frmAssessment f;
        fill(f);
        ui.clear();
        const QStringList before = everyTable();
        // Statement counting starts here, so k is counted from this click only.
        const int start = db().statementCount();
        db().failNthStatement(k);
        f.cmdSave->click();
        // Failure injection is switched off so the checks that follow can query freely.
        db().failNthStatement(0);
        // For example, if the save runs 12 statements, then at k = 13 only 12 ran after start,
        // nothing failed, and the last click was a whole save.
        if (db().statementCount() - start < k) {
            // Nothing failed: the save ran whole.
            EXPECT_GE(k, 10) << "every row, audit line and log of the save was failed once";
            EXPECT_EQ(ui.messages().value(0).text, "Data Successfully Saved!");
            break;
        }
        // After a failed save, the database must be exactly as it was before the click, in every
        // table.
        EXPECT_EQ(everyTable(), before);
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_TRUE(ui.lastText().startsWith("The assessment was not saved: ")) << ui.lastText().toStdString();
        EXPECT_EQ(ui.messages().back().caption, "Assessment");
        EXPECT_EQ(stored(), 0);
        EXPECT_EQ(counter(), 154);
        EXPECT_TRUE(f.isVisible());
        // The grid still holds the exam's code, so the user's entry is kept for another try.
        EXPECT_EQ(f.grid().row(1).code, "ZQ012");
        f.txtSname->clear();
    }
}

// Print saves first and then opens the slip. The success message is the first message, not the
// last.
TEST_P(AssessmentSaveForm, PrintShowsTheSlipOfItsOwnLines) {
    frmAssessment f;
    fill(f);
    f.cmdPrint->click();
    EXPECT_EQ(ui.messages().first().text, "Data Successfully Saved!");
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith(QStringLiteral("ChargeSlipNew.rpt"), Qt::CaseInsensitive));
    const QVariantList v = reports::CallLog::lastOpen()->values;
    // The report gets 7 values. Index 3 is the number (prefix ZQ and counter 154), 4 the ID
    // number, 5 the revenue code and 6 the copy label.
    ASSERT_EQ(v.size(), 7);
    EXPECT_EQ(v[3].toString(), "ZQ154");
    EXPECT_EQ(v[4].toString(), "CASH");
    EXPECT_EQ(v[5].toString(), "ZQ");
    EXPECT_EQ(v[6].toString(), "ORIGINAL COPY");
    ASSERT_NE(reports::CallLog::lastShow(), nullptr);
    EXPECT_EQ(reports::CallLog::lastShow()->caption, "Respiratory Therapy Assessment");
    // One print line per stored row, under this connection's session key, gives 2.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"),
                          {db().sessionKey()}).toInt(), 2);
    EXPECT_FALSE(f.isVisible());
}

TEST_P(AssessmentSaveForm, APrintFaultKeepsTheAssessmentAndCloses) {
    frmAssessment f;
    fill(f);
    // A particular longer than the print table takes fails the slip lines only.
    f.grid().updateRow(1, [](cash::AssessmentRow& r) { r.particular = QString(250, QLatin1Char('N')); });
    f.cmdPrint->click();
    EXPECT_EQ(ui.messages().first().text, "Data Successfully Saved!");
    // The warning ends with a request to notify IT, and no report is opened. The stored rows
    // remain, and the window still closes.
    EXPECT_TRUE(ui.lastText().endsWith("\r\n\r\nPlease notify the IT department.")) << ui.lastText().toStdString();
    EXPECT_EQ(ui.messages().back().caption, "Warning");
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
    EXPECT_FALSE(f.isVisible());
}

// An amount past what a row may reach, typed as the user types it: the
// sentence at its cell, the window still running, nothing saved with it.
TEST_P(AssessmentSaveForm, AnAmountPastTheLimitIsRefusedAtItsCell) {
    namespace acol = cash::acol;
    // Each case types a value into one cell and then either confirms it with Enter or clicks Save
    // at once. The cell values expected afterwards are listed with it.
    struct Case {
        const char* name;
        int row;
        int col;
        const char* typed;
        bool enter;              // Enter after the typing; otherwise Save at once
        const char* quantity;    // the row's cells afterwards
        const char* amount;
    };
    const Case cases[] = {
        {"a quantity of ten trillion", 1, acol::Quantity, "10000000000000", true, "1", "150.00"},
        {"a quantity of a quadrillion, past what an amount holds", 1, acol::Quantity, "1000000000000000", true, "1",
         "150.00"},
        {"a quantity of a quadrillion, saved unconfirmed", 1, acol::Quantity, "1000000000000000", false, "1", "150.00"},
        {"a quantity past the limit", 1, acol::Quantity, "99999999", true, "1", "150.00"},
        {"a quantity past the limit, saved unconfirmed", 1, acol::Quantity, "99999999", false, "1", "150.00"},
        {"an open amount", 2, acol::Amount, "500000000000000", true, "", ""},
        {"an open amount past the limit, saved unconfirmed", 2, acol::Amount, "1000000000", false, "", "1000000000"},
        // Past what an amount holds at all: refused as too large, never read as 0.
        {"an open amount of sixteen digits", 2, acol::Amount, "1000000000000000", true, "", ""},
        {"an open amount of sixteen digits, saved unconfirmed", 2, acol::Amount, "1000000000000000", false, "",
         "1000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmAssessment f;
        fill(f);
        // Row 1 is given a unit price so a typed quantity reprices its amount. Limits on quantity
        // and amount both come into play.
        f.grid().updateRow(1, [](cash::AssessmentRow& r) { r.price = QStringLiteral("150.00"); });
        // The Amount column is unlocked so the fee row's open amount can be typed.
        f.grid().setColumnLocked(acol::Amount, false);
        ui.clear();
        // Moving to the cell opens the txtEntry editor over it. selectAll makes the typing replace
        // the current value.
        f.grdTable->setCurrentCell(c.row, c.col);
        ASSERT_TRUE(f.txtEntry->isVisible());
        f.txtEntry->selectAll();
        typeKeys(f.txtEntry, QString::fromLatin1(c.typed));
        if (c.enter)
            press(f.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        else
            f.cmdSave->click();
        // Exactly one message is shown, the too-large sentence. No other warning may come before
        // or after it.
        ASSERT_EQ(ui.texts(), QStringList{"The amount is too large. Please check your entry."});
        EXPECT_EQ(ui.messages().back().caption, "Message");
        EXPECT_EQ(f.grid().Row(), c.row);
        EXPECT_EQ(f.grid().Col(), c.col) << "at its cell";
        if (c.col == acol::Quantity) {
            // A refused quantity leaves row 1 at quantity 1 and amount 150.00, and the editor
            // shows that 1 again.
            EXPECT_EQ(f.grid().row(1).quantity, c.quantity);
            EXPECT_EQ(f.txtEntry->text(), c.quantity) << "the editor shows the quantity the row holds";
        }
        // On the fee row, Enter leaves the amount cell empty. Save without Enter leaves the typed
        // digits in the cell, yet nothing is stored either way.
        EXPECT_EQ(f.grid().row(c.row).amount, c.amount);
        EXPECT_EQ(stored(), 0);
        EXPECT_EQ(counter(), 154);
        EXPECT_TRUE(f.isVisible());
        f.txtSname->clear();
    }
}

// Every TEST_P of this fixture is instantiated to run against each of the two database backends.
ORVAN_BOTH_BACKENDS(AssessmentSaveForm);

} // namespace
} // namespace orvan::test

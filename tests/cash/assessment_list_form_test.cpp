// The assessment list window: its opening, the search, revoke with its
// refusals, the double-click question, and the re-print.
#include "cash/AssessmentSave.h"
#include "cash/frmListAssessment.h"
#include "core/modGlobals.h"
#include "patients/PatientListsFixture.h"
#include "platform/reports/CallLog.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace orvan::test {
namespace {

// Each test starts from an empty BILLING.tbCashAssessment and an empty report call log, so row
// counts and the last report opened come only from the test itself.
class AssessmentListForm : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        // When the base fixture skipped or failed there is no usable database, so the cleanup
        // below would only add errors.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
        reports::CallLog::clear();
    }
    // Stores one unpaid walk-in assessment with a single ZQ row and returns the number
    // saveAssessment gave it. The "0001" passed here comes back as the third report value in the
    // re-print test below.
    QString save(const QString& last) {
        cash::AssessmentEntry e;
        e.lastName = last;
        e.idNum = QStringLiteral("CASH");
        e.doctorId = QStringLiteral("D001");
        e.today = QDate::currentDate();
        cash::AssessmentRow r;
        r.dept = "ZQ", r.code = "ZQ012", r.particular = "NEB", r.quantity = "1", r.amount = "150.00";
        e.rows = {r};
        return cash::saveAssessment(db(), e, QStringLiteral("0001"), false);
    }
    void open(frmListAssessment& f) {
        f.load();
        f.show();
    }
    // Puts the text in the number box and runs the search directly, as the search button would,
    // without waiting on the grid.
    void search(frmListAssessment& f, const QString& text) {
        f.txtAssesNo->setText(text);
        f.SearchAssessments();
    }
    // MAX collapses the status of every stored row of one assessment into a single value. The
    // tests read it as "U" for unpaid, "R" for revoked or "P" for paid.
    QString status(const QString& number) {
        return db().scalar(QStringLiteral("SELECT MAX(Status) FROM BILLING.tbCashAssessment WHERE RefNum = ?"), {number}).toString();
    }
};

// The window opens with the same start and end date and an empty grid. Only a search fills it:
// "VIL" matches the saved last name by its start. The two empty searches show different messages,
// plural from SearchAssessments and singular from SearchAssessmentsByName.
TEST_P(AssessmentListForm, OpensOnTodayAndFindsTheAssessment) {
    const QString number = save("VILLAR");
    frmListAssessment f;
    open(f);
    EXPECT_EQ(f.windowTitle(), "List of Assessment Entries");
    EXPECT_EQ(f.dtSDate->date(), f.dtEDate->date());
    // An assessment saved today is still not listed before a search runs.
    EXPECT_EQ(f.rows().size(), 0);
    search(f, "VIL");
    ASSERT_EQ(f.rows().size(), 1);
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 3), number);
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 5), "UNPAID");
    // The first column's width is checked within 15 units of 3500, not exactly.
    EXPECT_NEAR(f.mfgrdPatient->ColWidth(0), 3500, 15);
    search(f, "NOBODY");
    EXPECT_EQ(ui.lastText(), "No Patient/s Found!");
    f.SearchAssessmentsByName();
    EXPECT_EQ(ui.lastText(), "No Patient Found!");
}

// A period date typed as no date is refused in its box, which goes back to
// its date before the typing: nothing is searched.
TEST_P(AssessmentListForm, APeriodDateThatIsNoDateIsRefusedInItsBox) {
    save("VILLAR");
    frmListAssessment f;
    open(f);
    // Kept so the test can show the box went back to this text after the refusal.
    const QString before = f.dtEDate->text();
    f.dtEDate->setFocus();
    QMetaObject::invokeMethod(f.dtEDate, "selectAll");
    // Each digit goes in as a real key press. Qt's Key_0 to Key_9 are consecutive, so adding the
    // digit's value to Key_0 gives that digit's key.
    for (const QChar c : QStringLiteral("02302099")) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.dtEDate, &k);
    }
    // The box takes a day that does not exist; the refusal only comes when the search reads it.
    EXPECT_EQ(f.dtEDate->text(), "02/30/2099");
    search(f, "VIL");
    EXPECT_EQ(ui.texts(), QStringList{"Please enter the dates as mm/dd/yyyy."});
    EXPECT_EQ(f.rows().size(), 0);
    EXPECT_EQ(f.focusWidget(), f.dtEDate);
    EXPECT_EQ(f.dtEDate->text(), before);
}

// Each case saves its own assessment. "listed" overrides only the status the form holds for row 0,
// so the refusal is decided from the listed text while the stored status stays "U". "paidAfter"
// changes only the database, after the search has been read.
TEST_P(AssessmentListForm, RevokeTable) {
    struct Case {
        const char* name;
        QString listed;    // the status the list shows; empty: as searched
        bool paidAfter;    // paid at the cashier after the search
        QString text;
        QString after;
    };
    const std::vector<Case> cases = {
        {"unpaid", "", false, "Data is Successfully Revoked.", "R"},
        {"PAID", "PAID", false, "Entry is already Paid.", "U"},
        {"receipt", "XOR1", false, "Entry is already Paid.", "U"},
        {"small or", "for", false, "Data is Successfully Revoked.", "R"},
        {"REVOKED", "REVOKED", false, "Entry is already Revoked.", "U"},
        {"paid meanwhile", "", true, "Entry is already Paid.", "P"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString number = save(QStringLiteral("CASE"));
        frmListAssessment f;
        open(f);
        search(f, number);
        ASSERT_EQ(f.rows().size(), 1);
        // rows() is const, so const_cast is needed to rewrite the listed status. Nothing is
        // written to the database here.
        if (!k.listed.isEmpty())
            const_cast<grid::RowModel<cash::AssessmentListing>&>(f.rows()).update(0, [&](cash::AssessmentListing& r) { r.status = k.listed; });
        // The list still shows the assessment as unpaid. The case expects revoke to refuse and
        // leave status "P", so the paid state must come from the stored rows, not from the list.
        if (k.paidAfter)
            db().execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET Status = 'P', ORNumber = 'OR9' WHERE RefNum = ?"), {number});
        // Cleared so that lastText and messages().back() come from the revoke alone.
        ui.clear();
        f.cmdRevoke->click();
        EXPECT_EQ(ui.lastText(), k.text);
        EXPECT_EQ(ui.messages().back().caption, "Message");
        EXPECT_EQ(status(number), k.after);
        // The window stays open after every refusal and closes only after a successful revoke.
        EXPECT_EQ(f.isVisible(), k.after != "R");
    }
}

// With nothing listed, revoke, print and double-click neither show a message nor close the window.
TEST_P(AssessmentListForm, DoubleClickAndNoRowChosen) {
    frmListAssessment f;
    open(f);
    f.cmdRevoke->click();
    f.cmdPrint->click();
    f.mfgrdPatient_DblClick();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(f.isVisible());

    const QString number = save("DBL");
    search(f, number);
    // The queued answer No is returned to the question the double-click asks. That question
    // defaults to No, and answering No revokes nothing but still closes the window.
    ui.answer(ui::Answer::No);
    f.mfgrdPatient_DblClick();
    EXPECT_EQ(ui.lastText(), "Are you sure to cancel the selected request?");
    EXPECT_EQ(ui.messages().back().defaultButton, ui::Answer::No);
    EXPECT_EQ(status(number), "U");
    EXPECT_FALSE(f.isVisible());

    // Enter on the question presses No: nothing is revoked.
    frmListAssessment e;
    open(e);
    search(e, number);
    e.mfgrdPatient_DblClick();
    // The recorded answer is No even though this form had no answer queued.
    EXPECT_EQ(ui.messages().back().answer, ui::Answer::No);
    EXPECT_EQ(status(number), "U");
    EXPECT_FALSE(e.isVisible());

    frmListAssessment g;
    open(g);
    search(g, number);
    // Yes on the same question revokes the assessment, so the stored status turns to "R".
    ui.answer(ui::Answer::Yes);
    g.mfgrdPatient_DblClick();
    EXPECT_EQ(ui.lastText(), "Data is Successfully Revoked.");
    EXPECT_EQ(status(number), "R");
}

// A charge-slip line already stored under this session with item 'OTHER' must not survive the
// re-print. Afterwards the session holds exactly one line, the assessment's own one, coded dept
// plus code ("ZQ" + "ZQ012"). The report receives seven values: the user, the number, the ID
// number and the "REPRINT COPY" label are checked by index.
TEST_P(AssessmentListForm, ReprintShowsItsOwnLines) {
    const QString number = save("VILLAR");
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, ItemCode) VALUES (?, 'OTHER')"),
                 {db().sessionKey()});
    frmListAssessment f;
    open(f);
    search(f, number);
    f.cmdPrint->click();
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    const QVariantList v = reports::CallLog::lastOpen()->values;
    ASSERT_EQ(v.size(), 7);
    EXPECT_EQ(v[2].toString(), "0001");
    EXPECT_EQ(v[3].toString(), number);
    EXPECT_EQ(v[4].toString(), "CASH");
    EXPECT_EQ(v[6].toString(), "REPRINT COPY");
    ASSERT_NE(reports::CallLog::lastShow(), nullptr);
    EXPECT_EQ(reports::CallLog::lastShow()->caption, "Assessment Slip");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ? AND ItemCode = 'ZQZQ012'"),
                          {db().sessionKey()}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"),
                          {db().sessionKey()}).toInt(), 1);
}

// Instantiates the parameterized tests above; a TEST_P with no instantiation is never run by
// googletest.
ORVAN_BOTH_BACKENDS(AssessmentListForm);

} // namespace
} // namespace orvan::test

// Which keys close the patient forms: Esc where the form gives it a path, the
// close box (or Alt+F4) through the form's own way out with its notes.
#include "PatientListsFixture.h"
#include "WindowKeys.h"
#include "cash/frmAssessment.h"
#include "cash/frmCashWalkIn.h"
#include "patients/frmClearPatient.h"
#include "patients/frmLedger.h"
#include "patients/frmListPatient.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientLedger.h"
#include "patients/frmRePrinting.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

// Logs the test user in before each test and releases the current user's connection before the
// base teardown. Setup stops unless logInTestUser reports no message.
class FormKeys : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(logInTestUser(db()), QString());
    }
    void TearDown() override {
        Halvex_User::clsCurrentUser::releaseConnection();
        PatientListsTest::TearDown();
    }
};

enum class Way { EscInABox, EscOnTheForm, CloseBox };

// One table row: the form, the way out, whether the form must end hidden, and the exact text that
// way must append to the action trail.
struct Row {
    const char* form;
    Way way;
    bool closes;
    const char* notes;   // what this way out adds to the action trail
};

// Builds a form, shows it, and gives the box that Esc is pressed in.
struct Opened {
    std::unique_ptr<ui::Form> form;
    QWidget* box = nullptr;
};

// Builds the named form and chooses the box that Esc goes to. frmListPatient gets its patient type
// fixed at the first entry and locked. frmCashWalkIn is built with owner, and frmClearPatient is
// given an IdNum first.
Opened open(const QString& name, frmAssessment& owner) {
    Opened o;
    if (name == "frmNebulization") {
        auto* f = new frmNebulization;
        o.form.reset(f);
        o.box = f->txtRequestEntry;
    } else if (name == "frmRePrinting") {
        auto* f = new frmRePrinting;
        o.form.reset(f);
        o.box = f->txtRequestEntry[0];
    } else if (name == "frmPatientLedger") {
        auto* f = new frmPatientLedger;
        o.form.reset(f);
        o.box = f->txtRequestEntry;
    } else if (name == "frmLedger") {
        auto* f = new frmLedger;
        o.form.reset(f);
        o.box = f->cmdClose;
    } else if (name == "frmListPatient") {
        auto* f = new frmListPatient;
        f->cboPatientType->setCurrentIndex(0);
        f->cboPatientType->setEnabled(false);
        o.form.reset(f);
        o.box = f->txtTextSearch;
    } else if (name == "frmCashWalkIn") {
        auto* f = new frmCashWalkIn(&owner);
        o.form.reset(f);
        o.box = f->txtCash;
    } else if (name == "frmClearPatient") {
        auto* f = new frmClearPatient;
        f->setIdNum(QStringLiteral("249999"));
        o.form.reset(f);
        o.box = f->txtClearRemarks;
    }
    // Events are processed after show so the window is up and can take focus before any key
    // arrives.
    o.form->show();
    QApplication::processEvents();
    return o;
}

// Esc in a box never closes a form. Esc on the form closes only the nebulization, re-printing and
// patient ledger forms. The close box closes all seven forms, and only frmListPatient and
// frmClearPatient add notes to the trail.
TEST_P(FormKeys, EscAndTheCloseBoxTable) {
    const Row rows[] = {
        {"frmNebulization", Way::EscInABox, false, ""},
        {"frmNebulization", Way::EscOnTheForm, true, ""},
        {"frmNebulization", Way::CloseBox, true, ""},
        {"frmRePrinting", Way::EscInABox, false, ""},
        {"frmRePrinting", Way::EscOnTheForm, true, ""},
        {"frmRePrinting", Way::CloseBox, true, ""},
        {"frmPatientLedger", Way::EscInABox, false, ""},
        {"frmPatientLedger", Way::EscOnTheForm, true, ""},
        {"frmPatientLedger", Way::CloseBox, true, ""},
        {"frmLedger", Way::EscInABox, false, ""},
        {"frmLedger", Way::CloseBox, true, ""},
        {"frmListPatient", Way::EscInABox, false, ""},
        {"frmListPatient", Way::EscOnTheForm, false, ""},
        {"frmListPatient", Way::CloseBox, true, "Click Close; Exit List of Patient Form; "},
        {"frmCashWalkIn", Way::EscInABox, false, ""},
        {"frmCashWalkIn", Way::EscOnTheForm, false, ""},
        {"frmCashWalkIn", Way::CloseBox, true, ""},
        {"frmClearPatient", Way::EscInABox, false, ""},
        {"frmClearPatient", Way::EscOnTheForm, false, ""},
        {"frmClearPatient", Way::CloseBox, true, "Click Ignore; Exit Clear Patient Form; "},
    };
    // owner outlives every row, since each frmCashWalkIn is built with it.
    frmAssessment owner;
    for (const Row& r : rows) {
        const char* ways[] = {"Esc in a box", "Esc on the form", "close box"};
        SCOPED_TRACE(std::string(r.form) + ", " + ways[int(r.way)]);
        Opened o = open(QString::fromLatin1(r.form), owner);
        // Only what the way out appends is compared, so whatever opening the form logged does not
        // count.
        const QString before = trail();
        switch (r.way) {
        case Way::EscInABox:
            o.box->setFocus();
            pressKeyOn(o.box, Qt::Key_Escape);
            break;
        case Way::EscOnTheForm:
            // Focus is cleared so Esc lands on the form itself rather than on a child box.
            if (QWidget* w = o.form->focusWidget())
                w->clearFocus();
            pressKeyOn(o.form.get(), Qt::Key_Escape);
            break;
        case Way::CloseBox:
            closeBox(o.form.get());
            break;
        }
        EXPECT_EQ(!o.form->isVisible(), r.closes);
        EXPECT_EQ(trail().mid(before.size()), QString::fromLatin1(r.notes));
        // A form left open is closed so the next row starts without it on screen.
        if (o.form->isVisible())
            o.form->close();
    }
}

// Esc in the entry panel's medicine and remarks boxes must neither close the form nor clear the
// text; the panel is shown explicitly first.
TEST_P(FormKeys, AnEntryBeingTypedInTheAerosolLogSurvivesEsc) {
    frmNebulization f;
    f.show();
    QApplication::processEvents();
    f.pctEntry->show();
    for (QPlainTextEdit* box : {f.txtMedicine, f.txtRemarks}) {
        box->setPlainText(QStringLiteral("SALBUTAMOL 2.5MG"));
        box->setFocus();
        pressKeyOn(box, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(box->toPlainText(), QStringLiteral("SALBUTAMOL 2.5MG"));
    }
}

// Runs both tests once per backend the macro supplies.
ORVAN_BOTH_BACKENDS(FormKeys);

} // namespace
} // namespace orvan::test

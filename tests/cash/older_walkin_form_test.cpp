// The older walk-in registration (frmPatients) under the offscreen platform.
#include "SaveFaults.h"
#include "WindowFit.h"
#include "WalkInFixture.h"
#include "cash/WalkInRegistration.h"
#include "cash/frmPatients.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/PickedNameBox.h"
#include "outpatient/frmOutRequest.h"
#include "platform/database/Connection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

// Runs the older walk-in tests on top of the walk-in fixture.
class OlderWalkIn : public WalkInTest {
protected:
    void TearDown() override {
        // Checking hasDefault first closes an out-patient entry only if one was created, so none
        // is made just to be closed.
        if (frmOutRequest::hasDefault())
            frmOutRequest::Default().close();
        WalkInTest::TearDown();
    }
    // The default last name carries an apostrophe, so the save has to store the quote as typed.
    void fill(frmPatients& f, const QString& last = "O'NEIL") {
        f.txtLastName->setText(last);
        f.txtFirstName->setText("ROSA");
        f.txtMiddleName->setText("LIM");
        f.txtAge->setText("41");
        f.txtHouse->setText("3 ROXAS BLVD.");
        f.txtBarangay->setText("BRGY. 4");
        f.cboSex->setCurrentText("FEMALE");
    }
    // Returns the twelve columns joined with '|', with BirthDate as MM/dd/yyyy when it is not
    // null, or an empty string when no row has that number.
    QString stored(const QString& hosp) {
        const db::Recordset rs = db().query("SELECT LastName, FirstName, MiddleName, Address1, Address2, Address3, ZipCode, Sex, "
                                            "BirthDate, CivilStatusID, Age, RegisteredBy FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?",
                                            {hosp});
        if (rs.isEmpty())
            return {};
        QStringList out;
        for (const QString& f : rs.fieldNames())
            out << (f.compare("BirthDate", Qt::CaseInsensitive) == 0 && !rs.isNull(f) ? rs.dateTime(0, f).date().toString("MM/dd/yyyy")
                                                                                       : rs.text(0, f));
        return out.join('|');
    }
};

// A town of the masters' widest names found by its code shows whole with its
// province and code; the code found is the one the save sends.
TEST_P(OlderWalkIn, ATownFoundShowsWhole) {
    // The town and province are each 60 characters, and the code is 20.
    const QString town = QString(58, QLatin1Char('W')) + "T9", province = QStringLiteral("WM").repeated(29) + "P9";
    const QString code = QStringLiteral("WM").repeated(9) + "C9";
    db().execute("INSERT INTO BUILD_FILE.tbCoAddress (AddressCode, Town, Province) VALUES (?, ?, ?)", {code, town, province});
    frmPatients f;
    f.show();
    fill(f);
    f.txtTown->setText(code);
    // The lookup replaces the typed code with "town, province - code".
    f.townLookup();
    EXPECT_EQ(f.txtTown->text(), town + ", " + province + " - " + code);
    EXPECT_TRUE(f.txtTown->showsPicked()) << "kept from typing over";
    QApplication::processEvents();
    EXPECT_EQ(windowFaults(f).join('\n').toStdString(), "");
    // The code stays available after the box text has been replaced by the display.
    EXPECT_EQ(f.addressCode(), code);
}

TEST_P(OlderWalkIn, SavesWithTheCodesKeptAfterIgnoreAndOpensTheOutPatientEntry) {
    // Creates a W1 row beforehand, so the save must move on to W2.
    cashPatient("W1");   // the counter's next number is taken: passed over
    frmPatients f;
    f.PatOrNum = "OR-77";
    f.PatAmount = Money::fromInt(150);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Walk-In Patients");
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_EQ(f.cboSex->currentText(), "MALE");
    f.txtTown->setText("3009");
    f.townLookup();
    EXPECT_TRUE(f.txtTown->text().endsWith(" - 3009")) << f.txtTown->text().toStdString();
    f.txtCivilStatus->setText("2");
    f.civilStatusLookup();
    EXPECT_EQ(f.txtCivilStatus->text(), "MARRIED");
    // Ignore clears the visible town, but the address and civil-status codes survive.
    f.cmdIgnore->click();
    EXPECT_TRUE(f.txtTown->text().isEmpty());
    EXPECT_EQ(f.addressCode(), "3009");
    EXPECT_EQ(f.civilStatusCode(), "2");
    fill(f);
    f.mskBirthDate->setText("04/09/1985");
    // Leaving the birth date fills the age. The test then sets 41 itself to match the stored row.
    f.birthDateLeft();
    EXPECT_FALSE(f.txtAge->text().isEmpty());
    f.txtAge->setText("41");
    ASSERT_TRUE(f.cmdSave->isEnabled());
    f.cmdSave->click();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastText().toStdString();
    EXPECT_EQ(f.savedNumber(), "W2");
    const QString town = db().scalar("SELECT Town || '|' || Province FROM BUILD_FILE.tbCoAddress WHERE AddressCode = '3009'").toString();
    // The town value brings two fields, so Address3 holds the town and the ZipCode column the
    // province. FEMALE is stored as F, and RegisteredBy is empty.
    EXPECT_EQ(stored("W2"), "O'NEIL|ROSA|LIM|3 ROXAS BLVD.|BRGY. 4|" + town + "|F|04/09/1985|2|41|");
    EXPECT_EQ(stored("W1"), "TAKEN|||||||||||") << "the holder of W1 is left alone";
    // The save opens the out-patient entry as the only modeless form, carrying over the new
    // number, the cash basis, the OR number and the price, and hides the walk-in form.
    EXPECT_EQ(ui.modelessForms(), QStringList{"frmOutRequest"});
    frmOutRequest& out = frmOutRequest::Default();
    EXPECT_EQ(out.IdNumber, "W2");
    EXPECT_TRUE(out.CashBasis);
    EXPECT_FALSE(out.NurseCommnunication);
    EXPECT_EQ(out.CashOrNum, "OR-77");
    EXPECT_EQ(out.CashPrice.toPlain(), "150.00");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(trail(), "Open Walk-In Patient Form; Click Ignore; Open Out-Patient Request Entry Form; Click Save; ");
}

TEST_P(OlderWalkIn, TheMaskedBirthDate) {
    // The box reads its masked text: blank, no date yet, or the date.
    ui::DateBox box;
    // Maps the box's state to "blank", "no date" or an ISO date.
    const auto read = [&](const char* text) {
        box.setText(QString::fromLatin1(text));
        return box.isBlank() ? QStringLiteral("blank") : box.hasDate() ? box.date().toString(Qt::ISODate) : QStringLiteral("no date");
    };
    EXPECT_EQ(read("__/__/____"), "blank");
    EXPECT_EQ(read("//"), "blank");
    EXPECT_EQ(read("12/3_/____"), "no date");
    // February 30 does not exist, so the box has text but no date.
    EXPECT_EQ(read("02/30/2001"), "no date");
    EXPECT_EQ(read("02/03/2001"), "2001-02-03");

    // Empty: no date is sent; one that is no date or lies after today:
    // refused in the box, nothing written.
    frmPatients f;
    f.show();
    fill(f, "EMPTY");
    // Adds an incomplete "123" to the shared bad dates, reusing the first case's message.
    auto cases = badBirthDates();
    cases.push_back({"incomplete", QStringLiteral("123"), cases[0].message});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        typeDate(f.mskBirthDate, c.digits);
        f.cmdSave->click();
        EXPECT_EQ(ui.texts(), QStringList{c.message});
        // Focus returns to the date box, no row is written and the form stays open.
        EXPECT_EQ(f.focusWidget(), f.mskBirthDate);
        EXPECT_EQ(cashPatients(), 0);
        EXPECT_TRUE(f.isVisible());
    }
    // With the box cleared, the save stores a row whose BirthDate field, the ninth, is empty.
    f.mskBirthDate->clear();
    f.cmdSave->click();
    EXPECT_EQ(stored("W1").section('|', 8, 8), "");
    EXPECT_EQ(stored("W1").section('|', 0, 0), "EMPTY");
}

// An entry already shown before the save keeps its number and OR, and CashBasis stays false.
TEST_P(OlderWalkIn, AnOpenOutPatientEntryIsLeftUnchanged) {
    frmOutRequest& out = frmOutRequest::Default();
    out.IdNumber = "500001B";
    out.CashOrNum = "OR-1";
    out.show();
    frmPatients f;
    f.show();
    fill(f);
    f.cmdSave->click();
    EXPECT_EQ(cashPatients(), 1);
    EXPECT_EQ(out.IdNumber, "500001B");
    EXPECT_EQ(out.CashOrNum, "OR-1");
    EXPECT_FALSE(out.CashBasis);
}

TEST_P(OlderWalkIn, ClosingRuleAndTrail) {
    {
        frmPatients f;
        f.show();
        f.cmdExit->click();
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(trail(), "Open Walk-In Patient Form; Click Exit; ") << "nothing typed: no question, no exit text";
    frmPatients f;
    f.show();
    f.txtLastName->setText("LEE");
    // Answering No keeps the form open after close. Answering Yes then closes it, and each close
    // attempt adds its own exit entry to the trail.
    ui.answer(ui::Answer::No);
    f.close();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Are you sure you want to exit?");
    EXPECT_EQ(ui.messages()[0].caption, "Message");
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Question);
    ui.answer(ui::Answer::Yes);
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(trail(), "Open Walk-In Patient Form; Click Exit; Open Walk-In Patient Form; Exit Walk-In Patient Form; "
                       "Exit Walk-In Patient Form; ");
}

TEST_P(OlderWalkIn, AFaultAtEveryStatementLeavesNothing) {
    cash::WalkInEntry e;
    e.lastName = "FAULT";
    e.sex = "M";
    e.civilStatus = "1";
    e.birthDate = QDate(2000, 1, 1);
    // Expects at least four statements and a single cash-patient row at the end.
    const int statements = failEachStatement(db(), [&] {
        cash::registerWalkInThrough(db(), e, "RADIOLOGY.sp_nucaddcashpatient", false, QString());
    });
    EXPECT_GE(statements, 4);
    EXPECT_EQ(cashPatients(), 1);
}

ORVAN_BOTH_BACKENDS(OlderWalkIn);

} // namespace
} // namespace orvan::test

// The walk-in registration window under the offscreen platform.
#include "WalkInFixture.h"
#include "cash/WalkInRegistration.h"
#include "cash/frmAddWalkIn.h"
#include "cash/frmAssessment.h"
#include "core/modMain_Lookups.h"
#include "platform/database/Connection.h"
#include "outpatient/frmOutRequest.h"
#include "patients/frmPatientList.h"
#include "platform/suite/PickList.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/PickedNameBox.h"
#include "support/FailureLog.h"
#include "support/WindowFit.h"
#include "support/WindowKeys.h"
#include "platform/widgets/BoxColumns.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace orvan;

namespace orvan::test {
namespace {

class WalkInForm : public WalkInTest {
protected:
    std::unique_ptr<frmAddWalkIn> open() {
        auto f = std::make_unique<frmAddWalkIn>();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }
    // The window active again after a town list.
    static QWidget* focus() {
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // The field that has the focus (the picker's inner box counts as the picker).
    static bool focused(QWidget* w) { return focus() == w || (focus() && w->isAncestorOf(focus())); }
    // Picks the row of the town list whose code is `code`, or cancels it.
    void townList(const QString& code) {
        ui.onModal(QStringLiteral("frmCodeSearchList"), [code](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Towns"));
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == code) {
                    list->choose(i);
                    return;
                }
            list->cmdCancel->click();
        });
    }
    void fill(frmAddWalkIn& f) {
        f.txtLastName->setText(QStringLiteral("REYES"));
        f.txtFirstName->setText(QStringLiteral("ANA"));
        f.txtMiddleName->setText(QStringLiteral("CRUZ"));
        f.mskBdate->setDate(QDate(2001, 2, 3));
        f.txtAge->setText(QStringLiteral("25"));
        f.txtHouse->setText(QStringLiteral("7 LUNA ST."));
        f.txtBarangay->setText(QStringLiteral("BRGY. 9"));
        f.txtZipCode->setText(QStringLiteral("3009"));
        f.txtTown->setText(QStringLiteral("SAN ISIDRO, NORTH VALE"));
    }
};

TEST_P(WalkInForm, OpensAfresh) {
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Walk-In Patients"));
    EXPECT_EQ(f->lblTitle->text(), QStringLiteral("Add Walk-In Patients"));
    EXPECT_TRUE(f->optSex[0]->isChecked());
    EXPECT_TRUE(f->optCivil[1]->isChecked());
    EXPECT_EQ(f->mskBdate->date(), QDate::currentDate());
    EXPECT_TRUE(f->cmdSave->isEnabled());
    EXPECT_EQ(f->cmdSave->text(), QStringLiteral("&Save Entry"));
    EXPECT_EQ(f->cmdIgnore->text(), QStringLiteral("&Clear Entry"));
    EXPECT_EQ(f->cmdExit->text(), QStringLiteral("&Exit w/o Saving"));
    EXPECT_FALSE(f->cmdSave->icon().isNull());
    EXPECT_TRUE(focused(f->txtLastName));
    EXPECT_EQ(trail(), QStringLiteral("Open Walk-In Patient Form; "));
}

TEST_P(WalkInForm, KeysAndFocus) {
    auto f = open();
    // Names, house and barangay: upper case as typed, Enter moves on.
    type(f->txtLastName, QStringLiteral("dela cruz"));
    EXPECT_EQ(f->txtLastName->text(), QStringLiteral("DELA CRUZ"));
    press(f->txtLastName, Qt::Key_Return);
    EXPECT_TRUE(focused(f->txtFirstName));
    press(f->txtFirstName, Qt::Key_Return);
    press(f->txtMiddleName, Qt::Key_Return);
    EXPECT_TRUE(focused(f->optCivil[1])) << "after Middle Name comes \"Single\"";
    // An option moves on with Enter and with any character key, after
    // taking it.
    press(f->optCivil[1], Qt::Key_Return);
    EXPECT_TRUE(focused(f->optSex[0]));
    press(f->optSex[0], Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(focused(f->optSex[1]));
    EXPECT_TRUE(f->optSex[0]->isChecked());
    press(f->optSex[1], Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(f->optSex[1]->isChecked());
    EXPECT_TRUE(focused(f->mskBdate));
    // Enter in the picker fills Age, and leaving the picker moves on once
    // more: the focus lands on St./House No.
    f->mskBdate->setDate(QDate(1990, 12, 31));
    press(f->mskBdate, Qt::Key_Return);
    EXPECT_EQ(f->txtAge->text(), QString::number(QDate::currentDate().year() - 1990));
    EXPECT_TRUE(focused(f->txtHouse));
    type(f->txtBarangay, QStringLiteral("abc"));
    EXPECT_EQ(f->txtBarangay->text(), QStringLiteral("ABC"));
    f->txtBarangay->setFocus();
    press(f->txtBarangay, Qt::Key_Return);
    EXPECT_TRUE(focused(f->txtZipCode));
    // The code is kept as typed; the town box upper-cases and has no Enter.
    type(f->txtZipCode, QStringLiteral("ab"));
    EXPECT_EQ(f->txtZipCode->text(), QStringLiteral("ab"));
    f->txtTown->setFocus();
    type(f->txtTown, QStringLiteral("san"));
    EXPECT_EQ(f->txtTown->text(), QStringLiteral("SAN"));
    press(f->txtTown, Qt::Key_Return);
    EXPECT_TRUE(focused(f->txtTown));
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_TRUE(f->isVisible());
    // Esc closes nothing.
    press(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
}

// Leaving the picker by Tab fills Age and lands after the Age box.
TEST_P(WalkInForm, AgeOnLeavingThePicker) {
    auto f = open();
    f->mskBdate->setFocus();
    f->mskBdate->setDate(QDate(1975, 1, 1));
    f->txtAge->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->txtAge->text(), QString::number(QDate::currentDate().year() - 1975));
    EXPECT_TRUE(focused(f->txtHouse));
    // The Age box stays editable, and the save sends what it holds.
    f->txtAge->setText(QStringLiteral("about 50"));
    EXPECT_EQ(f->txtAge->text(), QStringLiteral("about 50"));
}

// A birth date that is no date, or one after today, is refused in the box:
// Enter fills no age and Save registers nobody.  One that is no date goes
// back to the date before the typing, so the refusal is told once: leaving
// the box then is not refused again.  One after today stays to be mended.
TEST_P(WalkInForm, ABirthDateThatCannotBeIsRefusedInTheBox) {
    for (const auto& c : badBirthDates()) {
        SCOPED_TRACE(c.name);
        const bool noDate = c.message == ui::wrongDateMessage();
        ui.clear();
        auto f = open();
        fill(*f);
        const QString before = f->mskBdate->text();
        const QString typed = c.digits.left(2) + '/' + c.digits.mid(2, 2) + '/' + c.digits.mid(4);
        typeDate(f->mskBdate, c.digits);
        EXPECT_EQ(f->mskBdate->text(), typed);
        press(f->mskBdate, Qt::Key_Return);
        EXPECT_EQ(ui.texts(), QStringList{c.message});
        EXPECT_EQ(f->txtAge->text(), QStringLiteral("25"));
        EXPECT_TRUE(focused(f->mskBdate));
        EXPECT_EQ(f->mskBdate->text(), noDate ? before : typed);
        ui.clear();
        if (noDate) {
            f->txtHouse->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(ui.texts(), QStringList{}) << "told once";
        } else {
            f->cmdSave->click();
            EXPECT_EQ(ui.texts(), QStringList{c.message});
            EXPECT_TRUE(focused(f->mskBdate));
        }
        EXPECT_EQ(cashPatients(), 0);
        EXPECT_TRUE(f->isVisible());
        f->txtTown->clear();   // nothing left unsaved: the window closes without a question
        f->close();
    }
}

// A birth date typed however the box is entered (a click in its middle, Tab)
// replaces the whole date the box showed, and is what Save stores; a year
// outside 1900-2099 is refused in the box, which goes back to its date
// before the typing.
TEST_P(WalkInForm, TheBirthDateTypedIsTheOneStored) {
    const auto clickMiddle = [](QWidget* box) {
        QWidget* top = box->window();
        const QPoint at = box->mapTo(top, box->rect().center());
        mouseOnWindow(top, at, QEvent::MouseButtonPress);
        mouseOnWindow(top, at, QEvent::MouseButtonRelease);
        QApplication::processEvents();
    };
    struct Case {
        const char* name;
        bool byTab;
        QString digits;
        QString shown;       // the box after Enter
        QStringList told;
        QDate stored;        // invalid: Save not pressed
    };
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    const Case cases[] = {
        {"a click in the middle", false, QStringLiteral("03151990"), QStringLiteral("03/15/1990"), {}, QDate(1990, 3, 15)},
        {"Tab", true, QStringLiteral("03151990"), QStringLiteral("03/15/1990"), {}, QDate(1990, 3, 15)},
        {"year 0315", false, QStringLiteral("03150315"), today, {ui::wrongDateMessage()}, QDate()},
        {"year 1899", true, QStringLiteral("12311899"), today, {ui::wrongDateMessage()}, QDate()},
        {"February 30th", false, QStringLiteral("02301990"), today, {ui::wrongDateMessage()}, QDate()},
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        auto f = open();
        fill(*f);
        f->mskBdate->setDate(QDate::currentDate());
        if (c.byTab) {
            f->optSex[1]->setFocus();
            press(f->optSex[1], Qt::Key_Tab);
        } else {
            f->txtLastName->setFocus();
            clickMiddle(f->mskBdate);
        }
        QApplication::processEvents();
        ASSERT_TRUE(focused(f->mskBdate));
        type(QApplication::focusWidget(), c.digits);
        press(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f->mskBdate->text(), c.shown);
        EXPECT_EQ(ui.texts(), c.told);
        if (c.stored.isValid()) {
            f->cmdSave->click();
            const db::Recordset rs = db().query(
                QStringLiteral("SELECT BirthDate, Age FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
                {QStringLiteral("W%1").arg(++saved)});
            ASSERT_EQ(rs.recordCount(), 1);
            EXPECT_EQ(rs.dateTime(0, QStringLiteral("BirthDate")).date(), c.stored);
            EXPECT_EQ(rs.text(0, QStringLiteral("Age")), QString::number(modMain::GetAge(c.stored.toString(QStringLiteral("MM/dd/yyyy")))));
        } else {
            EXPECT_TRUE(focused(f->mskBdate));
            EXPECT_EQ(f->txtAge->text(), QStringLiteral("25")) << "no age from a refused date";
            f->txtTown->clear();
            f->close();
        }
    }
    EXPECT_EQ(cashPatients(), saved);
}

TEST_P(WalkInForm, AddressLookUps) {
    auto f = open();
    // "...": the whole list; the pick fills the town and the code.
    townList(QStringLiteral("4100"));
    f->cmdTown->click();
    EXPECT_EQ(f->txtTown->text(), QStringLiteral("SAN ISIDRO, EAST RIDGE"));
    EXPECT_EQ(f->txtZipCode->text(), QStringLiteral("4100"));
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmCodeSearchList")});

    // Enter in the code: a known code is taken without the list, and the
    // focus moves on.
    ui.clear();
    f->txtZipCode->setFocus();
    f->txtZipCode->setText(QStringLiteral("3009"));
    press(f->txtZipCode, Qt::Key_Return);
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_EQ(f->txtTown->text(), QStringLiteral("SAN ISIDRO, NORTH VALE"));
    EXPECT_TRUE(focused(f->cmdTown));

    // A cancelled list keeps the focus in the code box and changes nothing.
    townList(QString());
    f->txtZipCode->setFocus();
    f->txtZipCode->setText(QStringLiteral("SAN"));
    press(f->txtZipCode, Qt::Key_Return);
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmCodeSearchList")});
    EXPECT_EQ(f->txtTown->text(), QStringLiteral("SAN ISIDRO, NORTH VALE"));
    EXPECT_EQ(f->txtZipCode->text(), QStringLiteral("SAN"));
    EXPECT_TRUE(focused(f->txtZipCode));

    // Nothing found: no list, the focus moves on.
    ui.clear();
    f->txtZipCode->setText(QStringLiteral("ZZZ"));
    press(f->txtZipCode, Qt::Key_Return);
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_TRUE(focused(f->cmdTown));

    // Leaving the town box for another field opens the whole list, then the
    // focus moves on once more from where it went; to "..." it does not.
    f->txtTown->setFocus();
    f->cmdTown->setFocus();
    EXPECT_TRUE(ui.modalForms().isEmpty());
    f->txtTown->setFocus();
    QApplication::processEvents();
    townList(QStringLiteral("3000"));
    f->txtLastName->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmCodeSearchList")});
    EXPECT_EQ(f->txtTown->text(), QStringLiteral("MALOLOS, NORTH VALE"));
    EXPECT_EQ(f->txtZipCode->text(), QStringLiteral("3000"));
    EXPECT_TRUE(focused(f->txtFirstName));
}

// A town of the masters' widest names picked from the town list shows whole
// with its province, the pick kept from typing over; a letter then begins
// the box afresh.  The code picked is the one the save sends.
TEST_P(WalkInForm, ATownPickedShowsWhole) {
    const QString town = QString(58, QLatin1Char('W')) + QStringLiteral("T9");
    const QString province = QStringLiteral("WM").repeated(29) + QStringLiteral("P9");
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoAddress (AddressCode, Town, Province) VALUES ('9999', ?, ?)"),
                 {town, province});
    auto f = open();
    fill(*f);
    f->txtTown->setText(QString());
    townList(QStringLiteral("9999"));
    f->cmdTown->click();
    EXPECT_EQ(f->txtTown->text(), town + QStringLiteral(", ") + province);
    EXPECT_TRUE(f->txtTown->isReadOnly());
    EXPECT_EQ(windowFaults(*f).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(f->txtZipCode->text(), QStringLiteral("9999"));
    type(f->txtTown, QStringLiteral("s"));
    EXPECT_EQ(f->txtTown->text(), QStringLiteral("S"));
    EXPECT_TRUE(f->cmdSave->isEnabled());
}

// Save Entry and the unsaved-changes flag follow the box changed last.
TEST_P(WalkInForm, TheBoxChangedLastDecides) {
    auto f = open();
    for (QWidget* box : std::initializer_list<QWidget*>{f->txtLastName, f->txtFirstName, f->txtMiddleName, f->txtAge,
                                                        f->txtHouse, f->txtBarangay, f->txtTown}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setProperty("text", QStringLiteral("X"));
        EXPECT_TRUE(f->cmdSave->isEnabled());
        EXPECT_TRUE(f->unsavedChanges());
        box->setProperty("text", QString());
        EXPECT_FALSE(f->cmdSave->isEnabled());
        EXPECT_FALSE(f->unsavedChanges());
    }
    fill(*f);
    EXPECT_TRUE(f->cmdSave->isEnabled());
    f->txtTown->clear();
    EXPECT_FALSE(f->cmdSave->isEnabled()) << "emptying Town/Province disables it, the other boxes filled";
    // The code, the options and the birth date take no part.
    f->txtZipCode->setText(QStringLiteral("4100"));
    f->optCivil[3]->setChecked(true);
    f->mskBdate->setDate(QDate(1999, 9, 9));
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_FALSE(f->unsavedChanges());
}

TEST_P(WalkInForm, ClearEntryKeepsTheAddressCode) {
    auto f = open();
    fill(*f);
    f->optSex[1]->setChecked(true);
    f->optCivil[2]->setChecked(true);
    f->cmdIgnore->click();
    for (QWidget* box : std::initializer_list<QWidget*>{f->txtLastName, f->txtFirstName, f->txtMiddleName, f->txtAge,
                                                        f->txtHouse, f->txtBarangay, f->txtTown})
        EXPECT_EQ(box->property("text").toString(), QString()) << box->objectName().toStdString();
    EXPECT_EQ(f->txtZipCode->text(), QStringLiteral("3009"));
    EXPECT_EQ(f->mskBdate->date(), QDate::currentDate());
    EXPECT_TRUE(f->optSex[0]->isChecked());
    EXPECT_TRUE(f->optCivil[1]->isChecked());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(trail(), QStringLiteral("Open Walk-In Patient Form; Click Clear; "));
    // The kept code still goes with the next save.
    f->txtLastName->setText(QStringLiteral("LIM"));
    f->cmdSave->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Address3 FROM PATIENT_DATA.tbCashPatient WHERE HospNum = 'W1'")).toString(),
              QStringLiteral("SAN ISIDRO"));
}

TEST_P(WalkInForm, ClosingRule) {
    {
        // Unchanged: Exit w/o Saving writes the exit text, and the close writes it again.
        auto f = open();
        f->NewEntry = true;
        f->cmdExit->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(f->NewEntry);
        EXPECT_TRUE(ui.messages().isEmpty());
        EXPECT_EQ(trail(), QStringLiteral("Open Walk-In Patient Form; Exit Walk-In Patient Form; "
                                          "Exit Walk-In Patient Form; "));
    }
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
    {
        // Changed: the question; No keeps the window, Yes closes it without a trail.
        auto f = open();
        f->txtLastName->setText(QStringLiteral("TAN"));
        ui.answer(ui::Answer::No);
        f->cmdExit->click();
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Are you sure you want to exit?"));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::YesNo);
        ui.answer(ui::Answer::Yes);
        f->close();   // the close box
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(ui.messages().size(), 2);
        EXPECT_EQ(trail(), QStringLiteral("Open Walk-In Patient Form; Exit Walk-In Patient Form; "));
    }
}

// The members and the flag keep their values from one opening to the next;
// the boxes start afresh.
TEST_P(WalkInForm, StateOutlivesTheWindow) {
    {
        auto f = open();
        f->PatOrNum = QStringLiteral("OR-77");
        f->PatAmount = Money::fromCents(125050);
        f->txtLastName->setText(QStringLiteral("GO"));
        ui.answer(ui::Answer::Yes);
        f->close();
    }
    auto f = open();
    EXPECT_EQ(f->PatOrNum, QStringLiteral("OR-77"));
    EXPECT_EQ(f->PatAmount.toPlain(), QStringLiteral("1250.50"));
    EXPECT_TRUE(f->unsavedChanges());
    EXPECT_EQ(f->txtLastName->text(), QString());
    ui.answer(ui::Answer::No);
    f->close();
    EXPECT_TRUE(f->isVisible()) << "the flag of the last opening still asks";
    EXPECT_EQ(ui.lastText(), QStringLiteral("Are you sure you want to exit?"));
}

TEST_P(WalkInForm, SaveSendsTheChoices) {
    struct Case {
        int civil;
        int sex;
        const char* civilCode;
        const char* sexCode;
    };
    const Case cases[] = {{1, 0, "1", "M"}, {0, 1, "0", "F"}, {5, 1, "5", "F"}, {3, 0, "3", "M"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.civilCode);
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
        auto f = open();
        fill(*f);
        f->optCivil[c.civil]->setChecked(true);
        f->optSex[c.sex]->setChecked(true);
        QString handed;
        QObject::connect(f.get(), &frmAddWalkIn::registered, [&](const QString& last) { handed = last; });
        f->NewEntry = false;
        f->cmdSave->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->NewEntry);
        EXPECT_FALSE(f->unsavedChanges());
        EXPECT_EQ(handed, QStringLiteral("REYES"));
        const QString number = QStringLiteral("W%1").arg(++n);
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT * FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"), {number});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(0, QStringLiteral("CivilStatusID")), QString::fromLatin1(c.civilCode));
        EXPECT_EQ(rs.text(0, QStringLiteral("Sex")), QString::fromLatin1(c.sexCode));
        EXPECT_EQ(rs.text(0, QStringLiteral("FirstName")), QStringLiteral("ANA"));
        EXPECT_EQ(rs.text(0, QStringLiteral("Age")), QStringLiteral("25"));
        EXPECT_EQ(rs.dateTime(0, QStringLiteral("BirthDate")).date(), QDate(2001, 2, 3));
        EXPECT_EQ(rs.text(0, QStringLiteral("Address3")), QStringLiteral("SAN ISIDRO"));
        EXPECT_EQ(trail(), QStringLiteral("Open Walk-In Patient Form; Click Save; Exit Walk-In Patient Form; "));
    }
}

// A fault at any statement of the save: "Data Not Successfully Saved!", the
// window open with its input, the flag and NewEntry as they were, nothing kept.
TEST_P(WalkInForm, AFailedSaveKeepsTheWindow) {
    setCounter(QStringLiteral("W0"));
    auto f = open();
    fill(*f);
    f->NewEntry = false;
    int statements = 0;
    {
        // How many statements a save runs, on a copy of the data.
        db::Transaction probe(db());
        const int start = db().statementCount();
        cash::WalkInEntry e;
        e.lastName = QStringLiteral("PROBE");
        cash::registerWalkIn(db(), e, QStringLiteral("0001"));
        statements = db().statementCount() - start;
    }
    ASSERT_GT(statements, 4);
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        ui.clear();
        db().failNthStatement(n);
        LoggedFailures logged;
        f->cmdSave->click();
        db().failNthStatement(0);
        // What the fixed sentence hides is in the log, with its statement.
        ASSERT_EQ(logged.lines().size(), 1);
        EXPECT_TRUE(logged.lines().at(0).startsWith(QStringLiteral("Data Not Successfully Saved! Injected fault")))
            << logged.lines().at(0).toStdString();
        EXPECT_TRUE(logged.lines().at(0).contains(QRegularExpression(QStringLiteral("\\[ \\S.*\\]$"))))
            << "the statement logged: " << logged.lines().at(0).toStdString();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Data Not Successfully Saved!"));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->txtLastName->text(), QStringLiteral("REYES"));
        EXPECT_TRUE(f->unsavedChanges());
        EXPECT_FALSE(f->NewEntry);
        EXPECT_EQ(cashPatients(), 0);
        EXPECT_EQ(counter().at(0), QStringLiteral("W0"));
    }
    EXPECT_EQ(trail(), QStringLiteral("Open Walk-In Patient Form; "));
}

// Each box takes no more than the walk-in master keeps: typing stops at the
// width, a paste that would pass it is refused with a sentence and changes
// nothing, one that fits goes in.
TEST_P(WalkInForm, ABoxTakesNoMoreThanTheMasterKeeps) {
    auto f = open();
    const QString name71 = QStringLiteral("DELA CRUZ-VILLANUEVA Y MONTENEGRO DE LOS SANTOS REYES ").leftJustified(71, QLatin1Char('X'));
    ASSERT_EQ(name71.size(), 71);
    f->txtLastName->setFocus();
    type(f->txtLastName, name71);
    EXPECT_EQ(f->txtLastName->text(), name71.left(60)) << "typing stops at 60";
    struct Case { const char* name; QString kept; int selected; QString pasted; QString after; QString said; };
    const QString refused = ui::longPasteText(60);
    const Case cases[] = {
        {"past the width into an empty box", "", 0, name71, "", refused},
        {"past the width over a few characters", "REYES", 2, name71.left(58), "REYES", refused},
        {"within the width", "REYES", 0, QStringLiteral(" Y SANTOS"), "REYES Y SANTOS", ""},
        {"over a selection, within it", "REYES", 5, name71.left(60), name71.left(60), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        f->txtLastName->setText(c.kept);
        f->txtLastName->setSelection(int(c.kept.size()) - c.selected, c.selected);
        if (c.selected == 0)
            f->txtLastName->setCursorPosition(int(c.kept.size()));
        QGuiApplication::clipboard()->setText(c.pasted);
        pressKeyOn(f->txtLastName, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f->txtLastName->text(), c.after);
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), c.said);
    }
}

// The patient picker lists the new walk-in by its last name; an open
// out-patient entry is left as it was.
TEST_P(WalkInForm, ThePickerListsTheNewPatient) {
    frmOutRequest& outRequest = frmOutRequest::Default();
    outRequest.IdNumber = QStringLiteral("500001B");
    outRequest.CashOrNum = QStringLiteral("OR-1");
    outRequest.show();
    // The entry shows only what its own load found for the visit.
    const QString idShown = outRequest.txtIdNum->text();
    ui.onModal(QStringLiteral("frmAddWalkIn"), [](QDialog* d) {
        auto* w = static_cast<frmAddWalkIn*>(d);
        w->txtLastName->setText(QStringLiteral("QUIZON"));
        w->txtFirstName->setText(QStringLiteral("PIA"));
        w->cmdSave->click();
    });
    ui.onModal(QStringLiteral("frmPatientList"), [](QDialog* d) {
        auto* f = static_cast<frmPatientList*>(d);
        EXPECT_EQ(f->grdTable->TextMatrix(1, 1), QString()) << "nobody listed before";
        f->cmdAddWalkIn->click();
        EXPECT_EQ(f->txtSearch->text(), QStringLiteral("QUIZON"));
        EXPECT_EQ(f->grdTable->TextMatrix(1, 1), QStringLiteral("W1"));
        f->grdTable->setCurrentCell(1, 1);
        f->cmdSelect->click();
    });
    frmPatientList picker;
    picker.ListCaption = QStringLiteral("Walk In Patients");
    picker.PatientRecord = QStringLiteral("QUI");
    picker.PatientQuery = QStringLiteral("RADIOLOGY.spGlobal_CashPatients '#1','#2','#3'");
    picker.EnableAddPatient = true;
    picker.showModal();
    EXPECT_TRUE(picker.Valid());
    EXPECT_EQ(picker.ResultCode(), QStringLiteral("W1"));
    EXPECT_EQ(outRequest.IdNumber, QStringLiteral("500001B"));
    EXPECT_EQ(outRequest.CashOrNum, QStringLiteral("OR-1"));
    EXPECT_FALSE(outRequest.CashBasis);
    EXPECT_EQ(outRequest.txtIdNum->text(), idShown);
    outRequest.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace orvan::test

namespace orvan::test {
namespace {

// The assessment's walk-in search: a last name nobody has opens the "Walk In
// Patients" picker, whose "&Add Cash Patient" registers the patient; the
// pick fills the assessment with "CASH".
TEST_P(WalkInForm, AssessmentRegistersAndTakesAWalkIn) {
    ui.onModal(QStringLiteral("frmAddWalkIn"), [](QDialog* d) {
        auto* w = static_cast<frmAddWalkIn*>(d);
        w->txtLastName->setText(QStringLiteral("VILLAR"));
        w->txtFirstName->setText(QStringLiteral("NOEL"));
        w->cmdSave->click();
    });
    ui.onModal(QStringLiteral("frmPatientList"), [](QDialog* d) {
        auto* f = static_cast<frmPatientList*>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Walk In Patients"));
        f->cmdAddWalkIn->click();
        ASSERT_EQ(f->grdTable->TextMatrix(1, 1), QStringLiteral("W1"));
        f->grdTable->setCurrentCell(1, 1);
        f->cmdSelect->click();
    });
    frmAssessment a;
    a.load();
    a.optType[0]->setChecked(true);
    a.txtSname->setText(QStringLiteral("VILLAR"));
    press(a.txtSname, Qt::Key_Return);
    EXPECT_EQ(a.txtHospNum->text(), QStringLiteral("W1"));
    EXPECT_EQ(a.txtFname->text(), QStringLiteral("NOEL"));
    EXPECT_EQ(a.txtIDNum->text(), QStringLiteral("CASH"));
    EXPECT_TRUE(a.cmdSave->isEnabled());
}

ORVAN_BOTH_BACKENDS(WalkInForm);

} // namespace
} // namespace orvan::test

// frmNebulization and the aerosol-therapy log.
#include "PatientFormsFixture.h"
#include "GridFit.h"
#include "SaveFaults.h"
#include "patients/NebulizationLog.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmNebulization.h"
#include "platform/database/DbError.h"
#include "platform/reports/CallLog.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/FlexGrid.h"
#include "support/ZonesApart.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

namespace orvan::test {
namespace {

class NebulizationTest : public PatientFormsTest {
protected:
    void SetUp() override {
        // Seeding runs only when the base setup neither skipped nor failed fatally, so no rows are
        // written into a database the base fixture could not prepare.
        PatientFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Seeds H1 admitted as A1, H3 admitted as A3, and H2 seen only as the visit V2, so the
        // in-patient and out-patient look-ups each have a patient to find; H2's apostrophe takes
        // the quote through the out-patient search.
        person(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"), QStringLiteral("REYES"));
        person(QStringLiteral("H2"), QStringLiteral("O'BRIEN"), QStringLiteral("MARY"));
        person(QStringLiteral("H3"), QStringLiteral("CRUZ"), QStringLiteral("LEO"));
        admission(QStringLiteral("A1"), QStringLiteral("H1"));
        admission(QStringLiteral("A3"), QStringLiteral("H3"));
        visit({QStringLiteral("V2"), QStringLiteral("H2"), QString()});
        // Only A1 gets a therapist row: A3 finds none when it is looked up, and the refusals test
        // counts exactly this one row to show that nothing was added.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanTherapist VALUES ('A1', 'R. DELA PAZ', 'M. SORIANO', 'J. ABAD')"));
    }

    // The pending events are processed after show so that handlers run at show time have filled
    // the combo box and the grid before a test reads any widget.
    void open(frmNebulization& f) {
        f.show();
        QApplication::processEvents();
    }
    void findInPatient(frmNebulization& f, const QString& id) {
        // Index 0 is the in-patient choice that LoadsEmpty sees as the default. Return in the
        // request box is what starts the look-up.
        f.cboPatientType->setCurrentIndex(0);
        f.txtRequestEntry->setText(id);
        key(f.txtRequestEntry, Qt::Key_Return);
    }
    void findOutPatient(frmNebulization& f, const QString& typed, const QString& pick) {
        // The modal handler is registered before the key is sent, because frmDisplayOutPatient
        // runs modally inside the Return handling. With an empty pick it only presses cmdSearch
        // and chooses nothing. Otherwise the loop makes the last row whose column 2 equals the
        // pick current, and the double-click goes to whatever row is current at that point.
        ui.onModal(QStringLiteral("frmDisplayOutPatient"), [pick](QDialog* d) {
            auto* w = static_cast<frmDisplayOutPatient*>(d);
            if (pick.isEmpty()) {
                w->cmdSearch->click();
                return;
            }
            for (int r = 1; r < w->grdDispWindow->Rows(); ++r)
                if (w->grdDispWindow->TextMatrix(r, 2) == pick)
                    w->grdDispWindow->setCurrentCell(r, 0);
            emit w->grdDispWindow->cellDoubleClicked(w->grdDispWindow->Row(), 0);
        });
        f.cboPatientType->setCurrentIndex(1);
        // setCurrentIndex does not emit QComboBox::activated, which fires only on user
        // interaction. The signal is emitted by hand so that the form switches to its out-patient
        // mode.
        emit f.cboPatientType->activated(1);
        f.txtRequestEntry->setText(typed);
        key(f.txtRequestEntry, Qt::Key_Return);
    }
    // Leaves the dates that Add put into the boxes as they are, so each entry is saved with the
    // order date Add proposed.
    void addEntry(frmNebulization& f, const QString& medicine, const QString& remarks) {
        f.cmdAdd->click();
        f.txtMedicine->setPlainText(medicine);
        f.txtRemarks->setPlainText(remarks);
        f.cmdSave->click();
    }
    // Returns the counters stored for one number as text, in ascending order, so a test checks
    // both how many rows there are and which counters they carry.
    QStringList counters(const QString& id) {
        const auto rs = db().query(QStringLiteral("SELECT Counter FROM CLINICAL_AREA.tbOrvanNebulization WHERE IdNum = ? "
                                                  "ORDER BY Counter"),
                                   {id});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("Counter"));
        return out;
    }
};

TEST_P(NebulizationTest, LoadsEmpty) {
    frmNebulization f;
    open(f);
    // On a fresh form only the patient type and the request box can be used. The grid stays
    // disabled and the entry panel stays hidden until a patient has an entry.
    EXPECT_EQ(f.cboPatientType->currentText(), QStringLiteral("Inpatient"));
    EXPECT_TRUE(f.cboPatientType->isEnabled());
    EXPECT_TRUE(f.txtRequestEntry->isEnabled());
    EXPECT_FALSE(f.grdNeb->isEnabled());
    EXPECT_FALSE(f.pctEntry->isVisible());
    EXPECT_FALSE(f.cmdSave->isEnabled());
    // The header is compared with its padding blanks, exactly as the grid holds it.
    EXPECT_EQ(f.grdNeb->TextMatrix(0, 1), QStringLiteral("  Date Order  "));
}

// The server's clock reading the hour the workstation's clocks skip (the
// server in UTC, the workstation in New York on its spring-forward morning):
// a new entry's order date is that reading, saved as it reads, listed and
// opened again for an edit as it reads, and an edit keeps it.
TEST_P(NebulizationTest, AnOrderDateInTheHourTheWorkstationSkipsIsKeptAsItReads) {
    // The server's clock reading is the first time argument. Add should propose exactly that
    // reading, with no shift to the hour the workstation jumps to.
    ZonesApart apart(db(), {"America/New_York", "UTC", "2027-03-14 02:30:00"});
    const QString from = QStringLiteral("CLINICAL_AREA.tbOrvanNebulization WHERE IdNum = 'A1'");
    frmNebulization f;
    open(f);
    findInPatient(f, QStringLiteral("A1"));
    f.cmdAdd->click();
    EXPECT_EQ(f.dtpOrderDate->text(), QStringLiteral("03/14/2027 02:30:00 AM"));
    f.txtMedicine->setPlainText(QStringLiteral("SALBUTAMOL"));
    f.cmdSave->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("New Record was Saved.")});
    // storedText reads the column as text, so the stored clock reading is compared without any
    // zone conversion on the way out.
    EXPECT_EQ(apart.storedText(QStringLiteral("DateOrder"), from), QStringLiteral("2027-03-14 02:30:00"));
    // The time given, which Add also takes from the same reading, is stored unshifted as well.
    EXPECT_EQ(apart.storedText(QStringLiteral("TimeGiven"), from), QStringLiteral("2027-03-14 02:30:00"));
    EXPECT_EQ(f.grdNeb->TextMatrix(1, 2), QStringLiteral("03/14/2027 02:30:00 AM"));

    f.grdNeb->setCurrentCell(1, 2);
    f.cmdEdit->click();
    EXPECT_EQ(f.dtpOrderDate->text(), QStringLiteral("03/14/2027 02:30:00 AM"));
    // Checking the held QTime, and not only the shown text, makes sure the edit box does not keep
    // 03:30 behind a text that reads 02:30.
    EXPECT_EQ(f.dtpOrderDate->dateTime().time(), QTime(2, 30));
    f.txtMedicine->setPlainText(QStringLiteral("EDITED"));
    f.cmdSave->click();
    // After an edit and a save the order date is still the same stored text, so a round trip
    // through the form does not move it.
    EXPECT_EQ(apart.storedText(QStringLiteral("DateOrder"), from), QStringLiteral("2027-03-14 02:30:00"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Medicine FROM ") + from).toString(), QStringLiteral("EDITED"));
}

TEST_P(NebulizationTest, InPatientAddEditSaveAndPrint) {
    // Printing goes to this file, and pdfText reads it back at the end of the test.
    const QString pdf = capturePdf(QStringLiteral("neb.pdf"));
    frmNebulization f;
    open(f);
    findInPatient(f, QStringLiteral("A1"));
    EXPECT_EQ(f.currentNumber(), QStringLiteral("A1"));
    EXPECT_EQ(f.txtHospNum->text(), QStringLiteral("H1"));
    EXPECT_EQ(f.txtLName->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(f.txtFName->text(), QStringLiteral("ANA"));
    EXPECT_EQ(f.txtMName->text(), QStringLiteral("REYES"));
    EXPECT_EQ(f.txtOrvanTherapist2->text(), QStringLiteral("M. SORIANO"));
    EXPECT_FALSE(f.grdNeb->isEnabled()) << "no entry yet";

    f.cmdAdd->click();
    EXPECT_TRUE(f.pctEntry->isVisible());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    // A number with no entries is offered counter 1.
    EXPECT_EQ(f.counter(), 1);
    f.dtpOrderDate->setDateTime(QDateTime(QDate(2024, 3, 7), QTime(8, 15, 30)));
    // A date given typed as no date stays as typed and is refused in its box.
    f.dtpDateGiven->setFocus();
    // selectAll is called by name so that the typed digits replace the whole text. Each digit is
    // turned into a key code by offsetting Qt::Key_0 by its value.
    QMetaObject::invokeMethod(f.dtpDateGiven, "selectAll");
    for (const QChar c : QStringLiteral("02302024")) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.dtpDateGiven, &k);
    }
    // The box keeps the day past the month's end exactly as typed and does not roll it over into
    // the next month.
    EXPECT_EQ(f.dtpDateGiven->text(), QStringLiteral("02/30/2024"));
    f.cmdSave->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Please enter the dates as mm/dd/yyyy.")});
    // The refusal gives focus back to the date-given box and leaves the panel open, so the user
    // can correct the date without starting over.
    EXPECT_EQ(f.focusWidget(), f.dtpDateGiven);
    EXPECT_TRUE(f.pctEntry->isVisible());
    // The messages are cleared here so that the next check sees only the message from the second
    // Save.
    ui.clear();
    f.dtpDateGiven->setDate(QDate(2024, 3, 7));
    f.dtpTimeGiven->setTime(QTime(9, 5, 0));
    f.txtMedicine->setPlainText(QStringLiteral("SALBUTAMOL 2.5MG"));
    // Apostrophes appear in both the remarks and a therapist name, to check the backtick rule on
    // the two.
    f.txtRemarks->setPlainText(QStringLiteral("patient's first; 100% tolerated"));
    f.txtOrvanTherapist1->setText(QStringLiteral("K. O'NEIL"));
    f.cmdSave->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("New Record was Saved.")});
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message Alert"));
    EXPECT_FALSE(f.pctEntry->isVisible());
    // A successful save closes the panel and disables Save, and it enables the grid now that it
    // has a row.
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.grdNeb->isEnabled());
    EXPECT_EQ(f.grdNeb->TextMatrix(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(f.grdNeb->TextMatrix(1, 2), QStringLiteral("03/07/2024 08:15:30 AM"));
    EXPECT_EQ(f.grdNeb->TextMatrix(1, 4), QStringLiteral("03/07/2024"));
    EXPECT_EQ(f.grdNeb->TextMatrix(1, 5), QStringLiteral("09:05:00 AM"));
    // The stored and listed remarks have the apostrophe replaced by a backtick.
    EXPECT_EQ(f.grdNeb->TextMatrix(1, 7), QStringLiteral("patient`s first; 100% tolerated")) << "the backtick rule";
    EXPECT_EQ(f.grdNeb->TextMatrix(1, 9), QStringLiteral("1"));
    // The saved therapist box is reloaded with the same backtick replacement.
    EXPECT_EQ(f.txtOrvanTherapist1->text(), QStringLiteral("K. O`NEIL"));
    // The column must be at least the design's width, and expectGridFits then checks that the
    // texts fit.
    EXPECT_GE(f.grdNeb->ColWidth(2), ui::tw(2000) * 15) << "the design's width at the least";
    orvan::test::expectGridFits(*f.grdNeb);
    // The grid shows its rows: the typed values behind the texts.
    ASSERT_EQ(f.entries().size(), 1);
    EXPECT_EQ(f.entries().row(0).counter, 1);
    EXPECT_EQ(f.entries().row(0).dateOrder, QDateTime(QDate(2024, 3, 7), QTime(8, 15, 30)));
    EXPECT_EQ(f.entries().row(0).timeGiven, QTime(9, 5, 0));

    // Entries 2 to 4, then Add offers 5; an edit keeps its counter.
    for (int i = 2; i <= 4; ++i)
        addEntry(f, QStringLiteral("DOSE %1").arg(i), QString());
    // After four entries Add offers the next counter, 5.
    f.cmdAdd->click();
    EXPECT_EQ(f.counter(), 5);
    // Image3 drops the open entry, and the count below shows that counter 5 was never stored.
    f.Image3->click();   // dropped: nothing stored
    EXPECT_FALSE(f.pctEntry->isVisible());
    EXPECT_EQ(counters(QStringLiteral("A1")).size(), 4);

    // Grid row 2 is the second entry and matches entries().row(1), since the grid's row 0 holds
    // the headers.
    f.grdNeb->setCurrentCell(2, 2);
    f.cmdEdit->click();
    EXPECT_TRUE(f.pctEntry->isVisible());
    EXPECT_EQ(f.txtMedicine->toPlainText(), f.grdNeb->TextMatrix(2, 6));
    const int edited = f.counter();
    EXPECT_EQ(edited, f.entries().row(1).counter) << "the counter comes from the row, not a cell";
    f.txtMedicine->setPlainText(QStringLiteral("EDITED"));
    f.cmdSave->click();
    // The counters are still 1 to 4: the edit updated its row in place and did not add a fifth.
    EXPECT_EQ(counters(QStringLiteral("A1")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                           QStringLiteral("4")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Medicine FROM CLINICAL_AREA.tbOrvanNebulization WHERE IdNum = 'A1' "
                                         "AND Counter = ?"),
                          {edited})
                  .toString(),
              QStringLiteral("EDITED"));

    // Print stores the therapists first.
    f.txtOrvanTherapist3->setText(QStringLiteral("NEW NIGHT"));
    // The call log is cleared so that lastOpen and lastShow can only describe this print.
    reports::CallLog::clear();
    f.cmdPrint->click();
    // The therapist typed just before Print is already stored by the time the report opens.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OrvanTherapist3 FROM CLINICAL_AREA.tbOrvanTherapist WHERE Idnum = 'A1'"))
                  .toString(),
              QStringLiteral("NEW NIGHT"));
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    // The report is opened with the admission number as its only parameter.
    EXPECT_EQ(reports::CallLog::lastOpen()->values, QVariantList{QStringLiteral("A1")});
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Nebulization"));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("EDITED"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NEW NIGHT")));
    // The patient's name appears in the report as last name, comma, first name.
    EXPECT_TRUE(text.contains(QStringLiteral("SANTOS, ANA")));
}

// An order date typed as no date is refused in its box and the date held
// stays; Qt's own typing made 02/30/2099 into 02/03/2024.
TEST_P(NebulizationTest, AnImpossibleTypedOrderDateIsRefusedInItsBox) {
    frmNebulization f;
    open(f);
    // The window is activated so that the focus set below reaches the date box the keys are sent
    // to.
    f.activateWindow();
    findInPatient(f, QStringLiteral("A1"));
    f.cmdAdd->click();
    const QDateTime held(QDate(2024, 3, 7), QTime(8, 15, 30));
    f.dtpOrderDate->setDateTime(held);
    f.dtpOrderDate->setFocus();
    // Selecting the month section makes the typed digits fill the date from the month onward.
    f.dtpOrderDate->setSelectedSection(QDateTimeEdit::MonthSection);
    ui.clear();
    for (const QChar c : QStringLiteral("02302099")) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.dtpOrderDate, &k);
    }
    // The refusal comes while the user is typing, before any Save.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Please enter the dates as mm/dd/yyyy.")});
    // Both the held value and the shown text stay at the value set before the typing.
    EXPECT_EQ(f.dtpOrderDate->dateTime(), held);
    EXPECT_EQ(f.dtpOrderDate->text(), QStringLiteral("03/07/2024 08:15:30 AM"));
    EXPECT_EQ(f.focusWidget(), f.dtpOrderDate);
}

// An order date typed with its separators that is no date goes back to the
// date held before the typing; an order date its user empties is refused by
// Save, which stores no hidden date.
TEST_P(NebulizationTest, ARefusedOrEmptiedOrderDateIsNeverSaved) {
    frmNebulization f;
    open(f);
    f.activateWindow();
    findInPatient(f, QStringLiteral("A1"));
    f.cmdAdd->click();
    // The held value has a December day, so typing "2/29/2023" over it gives a month and a day
    // that do not exist together.
    const QDateTime held(QDate(2024, 12, 15), QTime(8, 15));
    f.dtpOrderDate->setDateTime(held);
    f.dtpOrderDate->setFocus();
    f.dtpOrderDate->setSelectedSection(QDateTimeEdit::MonthSection);
    ui.clear();
    for (const QChar c : QStringLiteral("2/29/2023")) {
        // Digits map to Qt::Key_0 plus their value. The slash is sent with its own character code
        // as the key.
        QKeyEvent k(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()), Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.dtpOrderDate, &k);
    }
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Please enter the dates as mm/dd/yyyy.")});
    EXPECT_EQ(f.dtpOrderDate->dateTime(), held);

    ui.clear();
    // Select all followed by Delete leaves the order date box empty.
    f.dtpOrderDate->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(f.dtpOrderDate, &del);
    f.txtMedicine->setPlainText(QStringLiteral("SALBUTAMOL"));
    f.cmdSave->click();
    // Save refuses the empty box with the same date message, and nothing is stored. It does not
    // save the value the box still holds internally.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Please enter the dates as mm/dd/yyyy.")});
    EXPECT_TRUE(counters(QStringLiteral("A1")).isEmpty());
    EXPECT_TRUE(f.pctEntry->isVisible());
}

TEST_P(NebulizationTest, OutPatientThroughTheDisplayWindow) {
    frmNebulization f;
    open(f);
    // A partial name that holds an apostrophe opens the display window, and the handler there
    // picks V2.
    findOutPatient(f, QStringLiteral("O'BR"), QStringLiteral("V2"));
    EXPECT_EQ(f.currentNumber(), QStringLiteral("V2"));
    // After the pick the request box shows the visit number, not the text that was typed.
    EXPECT_EQ(f.txtRequestEntry->text(), QStringLiteral("V2"));
    EXPECT_EQ(f.txtHospNum->text(), QStringLiteral("H2"));
    EXPECT_EQ(f.txtLName->text(), QStringLiteral("O'BRIEN"));
    addEntry(f, QStringLiteral("BUDESONIDE"), QString());
    EXPECT_EQ(counters(QStringLiteral("V2")), QStringList{QStringLiteral("1")});

    // Closed without a pick: the patient shown stays.
    findOutPatient(f, QStringLiteral("SANTOS"), QString());
    EXPECT_EQ(f.currentNumber(), QStringLiteral("V2"));
    // Nobody registered under the text: nothing happens, no message.
    ui.clear();
    // With nobody matching, findOutPatient still registers a handler, but the modal window is
    // never shown and no message appears.
    findOutPatient(f, QStringLiteral("NOBODY"), QString());
    EXPECT_EQ(f.currentNumber(), QStringLiteral("V2"));
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_FALSE(ui.modalForms().contains(QStringLiteral("frmDisplayOutPatient")));
}

TEST_P(NebulizationTest, RefusalsWithoutAPatient) {
    frmNebulization f;
    open(f);
    const QString noName = QStringLiteral("Can't proceed without Patient Name.");
    // Each case pairs a button with the message it must raise when no patient is loaded.
    struct Case {
        const char* name;
        QPushButton* button;
        QString message;
    };
    const Case cases[] = {{"Add", f.cmdAdd, noName}, {"Edit", f.cmdEdit, noName}, {"Print", f.cmdPrint, noName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        c.button->click();
        EXPECT_EQ(ui.texts(), QStringList{c.message});
        EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message Alert"));
        EXPECT_EQ(ui.messages().back().icon, ui::Icon::Information);
        // None of the refusals opens the entry panel.
        EXPECT_FALSE(f.pctEntry->isVisible());
    }
    // Print stores the therapists before the report when a patient is loaded. Here the therapist
    // table still holds only the seeded row, so no refused click wrote anything.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanNebulization")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanTherapist")).toInt(), 1);

    // A patient without entries: Edit on the empty grid.
    findInPatient(f, QStringLiteral("A3"));
    ui.clear();
    f.cmdEdit->click();
    // When a patient is loaded but has no entries, Edit raises a different text under the caption
    // "Message" rather than "Message Alert".
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Sorry there's no entry to edit or save")});
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
}

TEST_P(NebulizationTest, ChangeOfPatientClearsTheTherapists) {
    frmNebulization f;
    open(f);
    findInPatient(f, QStringLiteral("A1"));
    EXPECT_EQ(f.txtOrvanTherapist1->text(), QStringLiteral("R. DELA PAZ"));
    // A3 has no therapist row, so the boxes come back blank instead of keeping A1's names.
    findInPatient(f, QStringLiteral("A3"));   // no therapist row
    EXPECT_EQ(f.txtOrvanTherapist1->text(), QString());
    EXPECT_EQ(f.txtOrvanTherapist3->text(), QString());
    EXPECT_EQ(f.txtLName->text(), QStringLiteral("CRUZ"));
    // An admission refused by the master search changes nothing.
    findInPatient(f, QStringLiteral("NOPE"));
    // A number that the master search refuses leaves the loaded patient in place and raises no
    // message.
    EXPECT_EQ(f.currentNumber(), QStringLiteral("A3"));
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_P(NebulizationTest, TwoWorkstationsAddingForOnePatientKeepBoth) {
    // A second connection stands in for the other workstation, and each log writes through its own
    // connection.
    auto other = openAnother();
    patients::NebulizationLog here(db());
    patients::NebulizationLog there(*other);
    // Both press Add before either saves: both see counter 1.
    EXPECT_EQ(here.provisionalCounter(QStringLiteral("A1")), 1);
    EXPECT_EQ(there.provisionalCounter(QStringLiteral("A1")), 1);
    patients::NebulizationEntry e{QStringLiteral("A1"), QDateTime(QDate(2024, 3, 7), QTime(8, 0)), QDate(2024, 3, 7),
                                  QTime(8, 30), QStringLiteral("HERE"), QString(), std::nullopt};
    const int a = here.save(e, {}, QStringLiteral("0001"));
    e.medicine = QStringLiteral("THERE");
    // The second save draws its counter when it stores and gets a different one from the first, so
    // it does not overwrite the first entry.
    const int b = there.save(e, {}, QStringLiteral("0001"));
    EXPECT_NE(a, b);
    EXPECT_EQ(counters(QStringLiteral("A1")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_P(NebulizationTest, SaveIsAllOrNothingAndCountersStopAt32767) {
    patients::NebulizationLog log(db());
    patients::NebulizationEntry e{QStringLiteral("A1"), QDateTime(QDate(2024, 3, 7), QTime(8, 0)), QDate(2024, 3, 7),
                                  QTime(8, 30), QStringLiteral("X"), QString(), std::nullopt};
    // The therapists' statement fails: the entry is not kept either.
    db().failNthStatement(5);   // counter row, draw, free check, entry, then the therapists
    EXPECT_THROW(log.save(e, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("0001")),
                 db::DbError);
    // The failed save left no entry and did not change the seeded therapist row.
    EXPECT_TRUE(counters(QStringLiteral("A1")).isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OrvanTherapist1 FROM CLINICAL_AREA.tbOrvanTherapist WHERE Idnum = 'A1'"))
                  .toString(),
              QStringLiteral("R. DELA PAZ"));

    // An explicit counter of 32767 is stored and returned as it is.
    e.counter = 32767;
    EXPECT_EQ(log.save(e, {}, QStringLiteral("0001")), 32767);
    // With no counter set, save draws the next one. Above 32767 there is none, and the save
    // throws.
    e.counter.reset();
    EXPECT_THROW(log.save(e, {}, QStringLiteral("0001")), db::DbError);
    e.counter = 32768;
    // An explicit counter past 32767 is refused with the same error.
    EXPECT_THROW(log.save(e, {}, QStringLiteral("0001")), db::DbError);
}

// The add and the edit each fail at every statement in turn with every table
// as it was, and run whole once nothing fails.
TEST_P(NebulizationTest, AddAndEditAreAllOrNothingAtEveryStatement) {
    patients::NebulizationLog log(db());
    patients::NebulizationEntry e{QStringLiteral("A1"), QDateTime(QDate(2024, 3, 7), QTime(8, 0)), QDate(2024, 3, 7),
                                  QTime(8, 30), QStringLiteral("SALBUTAMOL"), QStringLiteral("O'NEIL"), std::nullopt};
    const patients::Therapists t{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // failEachStatement returns how many statements it made fail in turn. A count above zero shows
    // the add ran at least one statement and was checked at each of them.
    EXPECT_GT(failEachStatement(db(), [&] { log.save(e, t, QStringLiteral("0001")); }), 0);
    // After the final run, in which nothing failed, the add stored exactly one entry.
    ASSERT_EQ(counters(QStringLiteral("A1")), QStringList{QStringLiteral("1")});
    // Setting counter 1 makes the next save an edit of that entry.
    e.counter = 1;
    e.medicine = QStringLiteral("BUDESONIDE");
    EXPECT_GT(failEachStatement(db(), [&] { log.save(e, t, QStringLiteral("0001")); }), 0);
    // Every failed edit and then the whole edit leave one row under counter 1.
    EXPECT_EQ(counters(QStringLiteral("A1")), QStringList{QStringLiteral("1")});
}

ORVAN_BOTH_BACKENDS(NebulizationTest);

} // namespace
} // namespace orvan::test

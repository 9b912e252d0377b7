// The older receivable form: its opening from the billed-patient list's
// current row (header, prefills, senior-citizen mark), the doctor box and
// the exit.
#include "ReceivablesFixture.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PatientRecords.h"
#include "platform/widgets/EditGrid.h"
#include "platform/widgets/FlexGrid.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/frmReceivableSearch.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

namespace rcv = orvan::receivables;

// Snapshot of a loaded form that read() fills without changing the form, so each opening case
// compares one value.
struct Opened {
    QStringList boxes;   // hospital no., admission no., admission date, room, last, first, middle, age, sex, birth
    QString doctorCode, gross, orNo, amount;
    // Each row is the grid's eight cells followed by the row's nurse-request number, so a row with
    // nothing in it reads as eight bars (kEmptyRow).
    QStringList rows;    // "dept|code|exam|type|qty|unit|amount|revenue|request"
    // senior is whether the senior-citizen frame would show inside the form; orEnabled needs both
    // the receipt-number box and its first label enabled.
    bool save = false, savePrint = false, senior = false, orEnabled = false;
};

// Fixture seeding CRUZ (H1) with a stay, a visit, and a second person whose hospital number 240001
// is also the number of CRUZ's stay and who owns stay 240009, so a lookup that matched hospital
// numbers instead of admission numbers would show the wrong header.
class ReceivableEntry : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        // Nothing is seeded when the base fixture skipped this backend or failed to set it up.
        if (IsSkipped() || HasFatalFailure())
            return;
        person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        // A hospital number that is also the admission number of H1's stay.
        person(QStringLiteral("240001"), QStringLiteral("OTHER"), QStringLiteral("PAT"));
        admission({QStringLiteral("240001"), QStringLiteral("H1")});
        admission({QStringLiteral("240009"), QStringLiteral("240001")});
        visit({QStringLiteral("500001B"), QStringLiteral("H1")});
        // The entry form takes its patient number from this shared value, and the search form
        // writes it on row changes, so each test starts with it empty.
        rcv::currentBilledPatient() = {};
    }
    void TearDown() override {
        // Cleared again so a number left by this test cannot reach the next one.
        rcv::currentBilledPatient() = {};
        ReceivablesTest::TearDown();
    }
    // The request time gets as many seconds as the number's last digit, so HR1 and HR2 get
    // different times; a non-digit last character adds none.
    void nurseRequest(const QString& num, const QString& id, const QString& item, double amount) {
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbHrtNurseRequest (RequestNum, IdNum, ItemID, Exam, Quantity, "
                                    "Amount, RequestDate) VALUES (?, ?, ?, ?, 1, ?, ?)"),
                     {num, id, item, item + QStringLiteral(" EXAM"), amount,
                      QDateTime(QDate(2024, 3, 9), QTime(8, 0)).addSecs(num.right(1).toInt())});
    }
    // A line saved with used set to 1 does not appear in the receipt opening, as the OR-1 case
    // shows with its USED line.
    void receiptLine(const QString& orNum, int line, const QString& item, double amount, int used = 0) {
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbHrtCashExam (OrNum, LineNo, RevenueID, ItemID, Exam, Quantity, "
                                    "Amount, Used) VALUES (?, ?, 'HK', ?, ?, 1, ?, ?)"),
                     {orNum, line, item, item + QStringLiteral(" EXAM"), amount, used});
    }
    static Opened read(frmReceivableEntry& f) {
        Opened o;
        for (QLineEdit* b : {f.txtHospNum, f.txtIdNum, f.txtAdmDate, f.txtRoom, f.txtLname, f.txtFname, f.txtMname,
                             f.txtAge, f.txtSex, f.txtBdate})
            o.boxes << b->text();
        o.doctorCode = f.DoctorCode;
        o.gross = f.txtGross->text();
        o.orNo = f.txtOrNo->text();
        o.amount = f.txtAmount->text();
        // Row 0 is the grid's header; the last row read is the grid's trailing empty row, which is
        // why every expected list ends with kEmptyRow.
        for (int r = 1; r < f.grdInput->RowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 8; ++c)
                cells << f.grdInput->CellText(r, c);
            cells << f.NurseRequestNums(r);
            o.rows << cells.join(QLatin1Char('|'));
        }
        o.save = f.cmdSave->isEnabled();
        o.savePrint = f.cmdSavePrint->isEnabled();
        o.senior = f.fmSenior->isVisibleTo(&f);
        o.orEnabled = f.txtOrNo->isEnabled() && f.lblOrNum[0]->isEnabled();
        return o;
    }
    // Clears the exit prompt before load and again after reading, because load can set AskOnExit
    // again (the nurse-request case shows it true after load), and close() would then ask.
    Opened open(frmReceivableEntry& f) {
        f.AskOnExit = false;
        f.load();
        Opened o = read(f);
        f.AskOnExit = false;
        f.close();
        return o;
    }
};

// Nine empty cells, eight grid cells plus the request number, joined by eight bars.
const QString kEmptyRow = QStringLiteral("||||||||");

// The opening over the members, with the list on the patient's row.
TEST_P(ReceivableEntry, OpeningByMembers) {
    nurseRequest(QStringLiteral("HR1"), QStringLiteral("240001"), QStringLiteral("ECG"), 750);
    nurseRequest(QStringLiteral("HR2"), QStringLiteral("240001"), QStringLiteral("ECHO"), 750);
    receiptLine(QStringLiteral("OR-1"), 1, QStringLiteral("ECG"), 750);
    receiptLine(QStringLiteral("OR-1"), 2, QStringLiteral("HOLTER"), 750);
    receiptLine(QStringLiteral("OR-1"), 3, QStringLiteral("USED"), 300, 1);
    rcv::currentBilledPatient().idNumber = QStringLiteral("240001");
    // Age is worked out from today's date, so the expected box does not go stale as time passes.
    const QString age = suite::ageInYears(QDate(1980, 5, 17), QDate::currentDate());
    const QStringList regular = {"H1", "240001", "03/01/2024 08:30:00 AM", "401", "CRUZ", "ANA", "SANTOS", age, "F",
                                 "05/17/1980"};

    {
        SCOPED_TRACE("regular");
        frmReceivableEntry f;
        const Opened o = open(f);
        EXPECT_EQ(o.boxes, regular);
        EXPECT_EQ(o.doctorCode, QStringLiteral("D101"));
        // The doctor's code comes from the admission while the doctor-number box itself stays
        // empty.
        EXPECT_EQ(f.txtDoctorID->text(), QString());
        EXPECT_EQ(o.rows, QStringList{kEmptyRow});
        EXPECT_EQ(o.gross, QStringLiteral("0.00"));
        EXPECT_FALSE(o.save);
        EXPECT_FALSE(o.orEnabled);
    }
    {
        SCOPED_TRACE("nurse request");
        frmReceivableEntry f;
        f.setNurseCommnunication(true);
        f.AskOnExit = false;
        f.load();
        const Opened o = read(f);
        // Both nurse requests come in as HS station rows at 750.00 each, giving the 1500.00 gross
        // and turning both save buttons on.
        EXPECT_EQ(o.rows, (QStringList{"HS|ECG|ECG EXAM|STATION|1|750.00|750.00|HS|HR1",
                                       "HS|ECHO|ECHO EXAM|STATION|1|750.00|750.00|HS|HR2", kEmptyRow}));
        EXPECT_EQ(o.gross, QStringLiteral("1500.00"));
        EXPECT_TRUE(o.save);
        EXPECT_TRUE(o.savePrint);
        EXPECT_TRUE(f.AskOnExit);
        f.AskOnExit = false;
        f.close();
    }
    {
        SCOPED_TRACE("receipt");
        frmReceivableEntry f;
        f.setCashBasis(true);
        f.setCashOrNum(QStringLiteral("OR-1"));
        f.AskOnExit = false;
        f.load();
        const Opened o = read(f);
        // 13 is the Enter key code; it makes the grid recompute the total, which then shows
        // without the thousands separator that the opening gave ("1,500.00"), while o keeps the
        // values read before the key.
        int enter = 13;   // the next Enter in the grid rewrites the total plainly
        emit f.grdInput->KeyEvent(enter);
        EXPECT_EQ(f.txtGross->text(), QStringLiteral("1500.00"));
        f.close();
        EXPECT_EQ(o.boxes, (QStringList{"H1", "240001", "03/01/2024 08:30:00 AM", "401", "CRUZ", "ANA", "SANTOS", "", "F",
                                        "05/17/1980"}));
        EXPECT_EQ(o.doctorCode, QString());
        // The receipt rows leave the unit column empty and show only the unused lines ECG and
        // HOLTER, not the line marked used.
        EXPECT_EQ(o.rows, (QStringList{"HK|ECG|ECG EXAM|STATION|1||750.00|HS|", "HK|HOLTER|HOLTER EXAM|STATION|1||750.00|HS|",
                                       kEmptyRow}));
        EXPECT_EQ(o.gross, QStringLiteral("1,500.00"));
        EXPECT_EQ(o.amount, QStringLiteral("1,500.00"));
        EXPECT_EQ(o.orNo, QStringLiteral("OR-1"));
        EXPECT_TRUE(o.orEnabled);
        EXPECT_TRUE(o.save);
    }
    {
        SCOPED_TRACE("receipt without rows, nurse request without rows");
        frmReceivableEntry f;
        f.setCashBasis(true);
        f.setNurseCommnunication(true);
        f.setCashOrNum(QStringLiteral("OR-NONE"));
        // Set after the setters but before load, so this opening reads the visit, whose room box
        // shows OPD.
        rcv::currentBilledPatient().idNumber = QStringLiteral("500001B");
        f.AskOnExit = false;
        f.load();
        const Opened o = read(f);
        EXPECT_EQ(o.rows, QStringList{kEmptyRow});
        // With no rows to add, the totals read ".00", with no leading zero.
        EXPECT_EQ(o.gross, QStringLiteral(".00"));
        EXPECT_EQ(o.amount, QStringLiteral(".00"));
        EXPECT_TRUE(o.save);
        EXPECT_TRUE(f.AskOnExit);
        EXPECT_EQ(o.boxes[3], QStringLiteral("OPD"));
        f.AskOnExit = false;
        f.close();
    }
    // None of the four openings may raise a message box; the trail notes each opening once.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(trail(), QStringLiteral("Open Recievable Entry Form; ").repeated(4));
}

// The patient's number: empty sends nothing; a number that is also another
// patient's hospital number gives its own admission's header; a number the
// procedure does not return leaves the header empty and the buttons off.
TEST_P(ReceivableEntry, PatientNumberCases) {
    struct Case { const char* number; const char* hosp; bool nurse; };
    // 240009 belongs to the person whose hospital number is 240001, so its header must come from
    // that admission; 777777 is a number the procedure returns nothing for.
    const Case cases[] = {
        {"", "", true},
        {"240001", "H1", false},
        {"240009", "240001", false},
        {"777777", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        rcv::currentBilledPatient().idNumber = QString::fromLatin1(c.number);
        frmReceivableEntry f;
        f.setNurseCommnunication(c.nurse);
        const Opened o = open(f);
        EXPECT_EQ(o.boxes[0], QString::fromLatin1(c.hosp));
        // The admission box echoes the number only when a header was found.
        EXPECT_EQ(o.boxes[1], *c.hosp ? QString::fromLatin1(c.number) : QString());
        if (!*c.hosp) {
            EXPECT_FALSE(o.save);
            EXPECT_FALSE(o.savePrint);
        }
    }
    {
        SCOPED_TRACE("a code typed for no patient");
        rcv::currentBilledPatient().idNumber.clear();
        frmReceivableEntry f;
        f.AskOnExit = false;
        f.load();
        // A department and code typed into row 1 with no patient loaded still leave both save
        // buttons off.
        f.grdInput->SetCellText(1, 1, QStringLiteral("RN"));
        f.grdInput->setCurrentCell(1, 2);
        f.grdInput->SetCellText(1, 2, QStringLiteral("T1"));
        emit f.grdInput->CellEdited();
        EXPECT_FALSE(f.cmdSave->isEnabled());
        EXPECT_FALSE(f.cmdSavePrint->isEnabled());
        f.close();
    }
    // An empty number with no form makes the header reader answer not found without sending any
    // statement, which the unchanged count proves.
    const int before = db().statementCount();
    EXPECT_FALSE(rcv::ReadReceivableEntryHeader(db(), nullptr, QString(), false).found);
    EXPECT_EQ(db().statementCount(), before);
}

// The list hands over the number of the current row, whichever column the
// current cell is on.
TEST_P(ReceivableEntry, TheListsCurrentRowGivesTheNumber) {
    person(QStringLiteral("H2"), QStringLiteral("CRUZADO"), QStringLiteral("BEN"));
    admission({QStringLiteral("240002"), QStringLiteral("H2")});
    frmReceivableSearch s;
    s.load();
    s.txtSearch->setText(QStringLiteral("CRUZ"));
    s.SearchPatientList();
    ASSERT_EQ(s.grdTable->TextMatrix(3, 2), QStringLiteral("240002"));   // after CRUZ's stay and visit
    // Moving to a row while the current cell sits on a column other than the number's still
    // updates the shared patient number.
    s.grdTable->setRow(3);
    s.grdTable->setCol(3);
    EXPECT_EQ(rcv::currentBilledPatient().idNumber, QStringLiteral("240002"));
    frmReceivableEntry f;
    EXPECT_EQ(open(f).boxes[1], QStringLiteral("240002"));
    s.close();
    // Closing the search form clears the shared number.
    EXPECT_EQ(rcv::currentBilledPatient().idNumber, QString());
}

// "SeniorCitizen" 1 or True shows the frame; 0, False, null or no master row do not.
TEST_P(ReceivableEntry, SeniorCitizen) {
    struct Case { const char* name; QVariant value; bool shown; };
    // A stored True reads back as -1, so both 1 and -1 must show the frame.
    const Case cases[] = {{"1", 1, true}, {"True", -1, true}, {"0", 0, false}, {"null", QVariant(), false}};
    rcv::currentBilledPatient().idNumber = QStringLiteral("240001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null case writes a typed null from db::nullNumber, not the empty QVariant itself.
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET SeniorCitizen = ? WHERE HospNum = 'H1'"),
                     {c.value.isNull() ? db::nullNumber() : c.value});
        frmReceivableEntry f;
        EXPECT_EQ(open(f).senior, c.shown);
    }
    // A hospital number with no master row counts as not a senior citizen.
    EXPECT_FALSE(rcv::Is_SeniorCitizen(db(), QStringLiteral("NOBODY")));
}

// Exit asks "Save changes?" on an unsaved form: Yes keeps it open, both
// answers note the exit.  The close box closes silently on a first showing.
TEST_P(ReceivableEntry, Exit) {
    rcv::currentBilledPatient().idNumber = QStringLiteral("240001");
    frmReceivableEntry f;
    f.show();
    // The queued Yes answers the "Save changes?" prompt, and the form stays open.
    ui.answer(ui::Answer::Yes);
    f.cmdClose->click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Save changes?"));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::YesNo);
    // The No answer lets the form close; both clicks are noted as an exit in the trail.
    ui.answer(ui::Answer::No);
    f.cmdClose->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(trail(), QStringLiteral("Open Recievable Entry Form; Click Exit; Exit Recievable Entry Form; "
                                      "Click Exit; Exit Recievable Entry Form; "));

    // A newly shown form that was never loaded has not set AskOnExit, so its close box closes
    // without a prompt.
    frmReceivableEntry quiet;
    quiet.show();
    ui.clear();
    quiet.close();
    EXPECT_FALSE(quiet.isVisible());
    EXPECT_TRUE(ui.messages().isEmpty());

    // An earlier showing left AskOnExit set: the close box asks.
    f.show();
    // f was loaded earlier, so AskOnExit is still set and closing it asks once.
    ui.answer(ui::Answer::No);
    f.close();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Save changes?")});
}

// The doctor box: "0" lets a name be typed; a code is looked up in the
// doctors' list.
TEST_P(ReceivableEntry, DoctorBox) {
    // The doctor lookup goes through the shared code-search object, which is pointed at the test
    // database with search mode on.
    auto codes = std::make_shared<Fennix::clsCodeSearch>();
    codes->Connection = &db();
    codes->SearchMode = true;
    modGlobals.gobjCodeSearch = codes;
    rcv::currentBilledPatient().idNumber = QStringLiteral("240001");
    frmReceivableEntry f;
    f.AskOnExit = false;
    f.load();
    f.txtDoctorID->setText(QStringLiteral("D102"));
    press(f.txtDoctorID, Qt::Key_Return);
    // The name comes back as the doctors' list joins it, trailing space included.
    EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("LIM,PAOLO "));
    EXPECT_EQ(f.DoctorCode, QStringLiteral("D102"));
    // "0" switches to a name typed by hand: the lookup button goes off, the name box turns
    // editable and is cleared, and typed letters come out in capitals.
    f.txtDoctorID->setText(QStringLiteral("0"));
    press(f.txtDoctorID, Qt::Key_Return);
    EXPECT_FALSE(f.cmdDoctor->isEnabled());
    EXPECT_FALSE(f.txtDoctor->isReadOnly());
    EXPECT_EQ(f.txtDoctor->text(), QString());
    type(f.txtDoctor, QStringLiteral("dr. ramos"));
    EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("DR. RAMOS"));
    f.AskOnExit = false;
    f.close();
}

// Runs every ReceivableEntry test once for each database backend.
ORVAN_BOTH_BACKENDS(ReceivableEntry);

} // namespace
} // namespace orvan::test

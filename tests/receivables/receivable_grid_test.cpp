// The older receivable form's charge grid: its look-ups by department over
// the code search, the row amount and total, the Amt/Item lock, the doctor
// of a prefilled row, F3 with the nurse request numbers, and typing into the
// grid under the offscreen platform.
#include "ReceivablesFixture.h"
#include "WindowKeys.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
#include "platform/widgets/EditGrid.h"
#include "receivables/ReceivableEntryGrid.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/frmReceivableEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

namespace rcv = orvan::receivables;
namespace rc = orvan::receivables::rcol;

class ReceivableGrid : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        admission({QStringLiteral("240001"), QStringLiteral("H1")});
        db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET RateA = 300 WHERE VekExamID = 'NEB'"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, "
                                    "FixRate, RateA) VALUES ('ECG', 'ELECTROCARDIOGRAM', 'HK', 'N', 450), "
                                    "('OXY', 'OXYGEN TANK', 'OX', 'Y', 120)"));
        codes = std::make_shared<Fennix::clsCodeSearch>();
        codes->Connection = &db();
        modGlobals.gobjCodeSearch = codes;
        rcv::currentBilledPatient().idNumber = QStringLiteral("240001");
    }
    void TearDown() override {
        rcv::currentBilledPatient() = {};
        ReceivablesTest::TearDown();
    }
    // The doctors' list picks the doctor, or is closed without a choice.
    void doctorList(const QString& code) {
        ui.onModal(QStringLiteral("frmCodeSearchList"), [code](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == code) {
                    list->choose(i);
                    return;
                }
            list->cmdCancel->click();
        });
    }
    // What the user does to a cell, as the control reports it: the text
    // committed, then Enter (or the cell left).
    static void enterCell(frmReceivableEntry& f, int row, int col, const QString& text, bool leave = false) {
        f.grdInput->setCurrentCell(row, col);
        f.grdInput->SetCellText(row, col, text);
        if (leave) {
            emit f.grdInput->CellEdited();
        } else {
            int key = 13;
            emit f.grdInput->KeyEvent(key);
        }
    }
    static QString rowText(frmReceivableEntry& f, int row) {
        QStringList cells;
        for (int c = 1; c < rc::Count; ++c)
            cells << f.grdInput->CellText(row, c);
        return cells.join(QLatin1Char('|'));
    }
    void open(frmReceivableEntry& f) {
        f.AskOnExit = false;
        f.load();
    }
    std::shared_ptr<Fennix::clsCodeSearch> codes;
};

// A code by the row's department: "ZQ" exams (and "md"/"MD" for a doctor),
// "MD" doctors from the list, "RN"/"RU"/"HN" untouched, other revenue.
TEST_P(ReceivableGrid, CodeLookUpsByDepartment) {
    struct Case {
        const char* name;
        const char* dept;
        const char* code;
        const char* pick;        // the doctors' list: a code, "" to close it, nullptr when it must not open
        bool portable;
        const char* row;         // columns 1 to 11
        int col;                 // the cursor after the look-up
        const char* message;
        bool unitOpen, amountOpen;
    };
    const Case cases[] = {
        {"exam", "ZQ", "NEB", nullptr, false, "ZQ|NEB|NEBULIZATION|STATION|1|300.00|300.00|LR|||", rc::Type, "", false, false},
        {"portable exam", "ZQ", "NEB", nullptr, true, "ZQ|NEB|NEBULIZATION|STATION|1|800.00|800.00|LR|||", rc::Type, "",
         false, false},
        {"md", "ZQ", "md", "D102", false, "MD|D102|LIM,PAOLO |STATION|1|||MD|||", rc::Quantity, "", false, false},
        {"MD", "ZQ", "MD", "D101", false, "MD|D101|REYES,ANA CRUZ|STATION|1|||MD|||", rc::Quantity, "", false, false},
        {"md closed", "ZQ", "MD", "", false, "ZQ|MD|||||||||", rc::Dept, "Doctor code not exist!", false, false},
        {"Md is an exam code", "ZQ", "Md", nullptr, false, "ZQ|Md|||||||||", rc::Dept, "Item Code does not exist.", false,
         false},
        {"doctor's department", "MD", "X", "D101", false, "MD|D101|REYES,ANA CRUZ|STATION|1|||MD|||", rc::Quantity, "",
         true, true},
        {"doctor's list closed", "MD", "X", "", false, "MD|X|||||||||", rc::Dept, "Doctor code not exist!", false, false},
        {"RN", "RN", "T1", nullptr, false, "RN|T1|||||||||", rc::Code, "", false, false},
        {"RU", "RU", "T1", nullptr, false, "RU|T1|||||||||", rc::Code, "", false, false},
        {"HN", "HN", "T1", nullptr, false, "HN|T1|||||||||", rc::Code, "", false, false},
        {"hostile code", "HK", "E'; DELETE FROM BUILD_FILE.tbCoOtherRevenue; --", nullptr, false,
         "HK|E'; DELETE FROM BUILD_FILE.tbCoOtherRevenue; --|||||||||", rc::Dept, "Item Code does not exist.", false,
         false},
        {"other revenue", "HK", "ECG", nullptr, false, "HK|ECG|ELECTROCARDIOGRAM|STATION|1|450.00|450.00|HK|||", rc::Type,
         "", false, false},
        {"unknown other revenue", "HK", "NOPE", nullptr, false, "HK|NOPE|||||||||", rc::Dept, "Item Code does not exist.",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        if (c.pick)
            doctorList(QString::fromLatin1(c.pick));
        frmReceivableEntry f;
        open(f);
        f.chkPortable->setChecked(c.portable);
        f.grdInput->SetCellText(1, rc::Dept, QString::fromLatin1(c.dept));
        enterCell(f, 1, rc::Code, QString::fromLatin1(c.code));
        EXPECT_EQ(rowText(f, 1), QString::fromLatin1(c.row));
        EXPECT_EQ(f.grdInput->CurrentCol(), c.col);
        EXPECT_EQ(ui.lastText(), QString::fromLatin1(c.message));
        if (*c.message) {
            EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
        }
        EXPECT_EQ(ui.modalForms().size(), c.pick ? 1 : 0);
        EXPECT_EQ(!f.grdInput->isColumnLocked(rc::Unit), c.unitOpen);
        EXPECT_EQ(!f.grdInput->isColumnLocked(rc::Amount), c.amountOpen);
        EXPECT_TRUE(f.cmdSave->isEnabled());           // whatever the look-up did
        EXPECT_TRUE(f.cmdSavePrint->isEnabled());
        ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog*) {});
        f.close();
    }
}

// The row amount on Enter in Quantity or Amt/Item, the total after every
// Enter, and "Portable" ticked after a row was priced.
TEST_P(ReceivableGrid, RowAmountAndTotal) {
    frmReceivableEntry f;
    open(f);
    f.grdInput->SetCellText(1, rc::Dept, QStringLiteral("RN"));
    enterCell(f, 1, rc::Code, QStringLiteral("T1"));
    enterCell(f, 1, rc::Quantity, QStringLiteral("2"));
    EXPECT_EQ(f.grdInput->CellText(1, rc::Amount), QStringLiteral(".00"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.grdInput->CurrentCol(), rc::Amount);

    f.grdInput->SetCellText(1, rc::Type, QStringLiteral("STAT/BEDSIDE"));
    enterCell(f, 1, rc::Unit, QStringLiteral("100"));
    EXPECT_EQ(f.grdInput->CellText(1, rc::Amount), QStringLiteral("250.00"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("250.00"));

    f.grdInput->SetCellText(2, rc::Dept, QStringLiteral("ZQ"));
    enterCell(f, 2, rc::Code, QStringLiteral("NEB"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("550.00"));
    f.chkPortable->setChecked(true);
    EXPECT_EQ(f.grdInput->CellText(2, rc::Amount), QStringLiteral("300.00"));

    // A committed Amount refreshes the total unless the save holds it.
    f.grdInput->setCurrentCell(1, rc::Amount);
    f.grdInput->SetCellText(1, rc::Amount, QStringLiteral("75"));
    emit f.grdInput->CellChanged();
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("375.00"));
    f.TotalOnHold = true;
    f.grdInput->SetCellText(1, rc::Amount, QStringLiteral("80"));
    emit f.grdInput->CellChanged();
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("375.00"));
    f.close();
}

// Entering Amt/Item opens it but for a fixed-rate other-revenue code.
TEST_P(ReceivableGrid, AmtItemLockByFixedRate) {
    frmReceivableEntry f;
    open(f);
    for (const auto& [code, locked] : {std::pair{"OXY", true}, std::pair{"ECG", false}, std::pair{"OXY", true}}) {
        SCOPED_TRACE(code);
        f.grdInput->SetCellText(1, rc::Code, QString::fromLatin1(code));
        f.grdInput->setCurrentCell(1, rc::Unit);
        emit f.grdInput->CellMoved();
        EXPECT_EQ(f.grdInput->isColumnLocked(rc::Unit), locked);
        EXPECT_EQ(f.grdInput->CurrentCol(), rc::Unit);
    }
    f.close();
}

// A look-up whose statement fails is told, and the grid goes on.
TEST_P(ReceivableGrid, AFailedLookUpIsToldAndTheGridGoesOn) {
    frmReceivableEntry f;
    open(f);
    f.grdInput->SetCellText(1, rc::Dept, QStringLiteral("ZQ"));
    db().failNthStatement(1);
    enterCell(f, 1, rc::Code, QStringLiteral("NEB"));
    db().failNthStatement(0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastText().endsWith(QStringLiteral("\r\n\r\nPlease notify the IT department."))) << ui.lastText().toStdString();
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(f.grdInput->CellText(1, rc::Description), QString());
    enterCell(f, 1, rc::Code, QStringLiteral("NEB"));
    EXPECT_EQ(f.grdInput->CellText(1, rc::Description), QStringLiteral("NEBULIZATION"));
    f.close();
}

// The patient already charged with the item is warned, unless the charge
// comes from a receipt numbered "OR...".
TEST_P(ReceivableGrid, AlreadyChargedWarning) {
    db().execute(QStringLiteral("INSERT INTO BILLING.tbBillPatientLedger (IdNum, TransDate, RevenueID, ItemID, Debit) "
                                "VALUES ('240001', ?, 'ZQ', 'NEB', 300)"),
                 {QDateTime::currentDateTime()});
    for (const char* orNo : {"", "OR-7", "X-OR"}) {
        SCOPED_TRACE(orNo);
        ui.clear();
        frmReceivableEntry f;
        open(f);
        f.txtOrNo->setText(QString::fromLatin1(orNo));
        f.grdInput->SetCellText(1, rc::Dept, QStringLiteral("ZQ"));
        enterCell(f, 1, rc::Code, QStringLiteral("NEB"), true);
        const bool warned = !ui.messages().isEmpty() && ui.messages()[0].caption == QStringLiteral("WARNING!");
        EXPECT_EQ(warned, QString::fromLatin1(orNo) != QStringLiteral("OR-7"));
        EXPECT_EQ(f.grdInput->CellText(1, rc::Amount), QStringLiteral("300.00"));
        f.close();
    }
}

// A prefilled row's doctor (column 9, reached only through the handler) and
// F3 on the first of three nurse rows: the others keep their own numbers.
TEST_P(ReceivableGrid, NurseRowsDoctorAndDelete) {
    for (int i = 1; i <= 3; ++i)
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbHrtNurseRequest (RequestNum, IdNum, ItemID, Exam, Quantity, "
                                    "Amount, RequestDate) VALUES (?, '240001', ?, 'EXAM', 1, 100, ?)"),
                     {QStringLiteral("HR%1").arg(i), QStringLiteral("E%1").arg(i),
                      QDateTime(QDate(2024, 3, 9), QTime(8, i))});
    frmReceivableEntry f;
    f.setNurseCommnunication(true);
    open(f);
    ASSERT_EQ(f.grdInput->RowCount(), 5);
    enterCell(f, 2, rc::DoctorId, QStringLiteral("D101"));
    EXPECT_EQ(rowText(f, 2), QStringLiteral("HS|E2|EXAM|STATION|1|100.00|100.00|HS|D101|DR. REYES,ANA CRUZ|.00"));
    EXPECT_EQ(f.grdInput->CurrentCol(), rc::DoctorName);

    f.grdInput->setCurrentCell(1, rc::Dept);
    emit f.grdInput->DeleteRowKey(1);
    ASSERT_EQ(f.grdInput->RowCount(), 4);
    EXPECT_EQ(f.grdInput->CellText(1, rc::Code), QStringLiteral("E2"));
    EXPECT_EQ(f.NurseRequestNums(1), QStringLiteral("HR2"));
    EXPECT_EQ(f.NurseRequestNums(2), QStringLiteral("HR3"));
    EXPECT_EQ(f.NurseRequestNums(3), QString());
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("200.00"));
    emit f.grdInput->DeleteRowKey(3);                         // the empty entry row stays
    EXPECT_EQ(f.grdInput->RowCount(), 4);
    f.AskOnExit = false;
    f.close();
}

// The grid as the user works it: a department from the list, a code, Enter
// in Quantity, "STAT/BEDSIDE" from the locked Type column's list.
TEST_P(ReceivableGrid, TypingIntoTheGrid) {
    frmReceivableEntry f;
    f.show();
    f.AskOnExit = false;
    auto target = [&f]() -> QWidget* { return f.grdInput->activeEditor() ? f.grdInput->activeEditor() : f.grdInput; };
    auto key = [&](int k, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target(), &e);
    };
    auto typeText = [&](const QString& text) {
        for (QChar c : text)
            key(c.toUpper().unicode(), QString(c));
    };
    auto enter = [&] { key(Qt::Key_Return, QStringLiteral("\r")); };

    f.grdInput->setFocus();
    f.grdInput->setCurrentCell(1, rc::Dept);
    key(Qt::Key_F2);
    auto* depts = qobject_cast<QComboBox*>(f.grdInput->activeEditor());
    ASSERT_NE(depts, nullptr);
    EXPECT_EQ(depts->findText(QStringLiteral("HS")), -1);
    depts->setCurrentIndex(depts->findText(QStringLiteral("ZQ")));
    key(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(f.grdInput->CellText(1, rc::Dept), QStringLiteral("ZQ"));
    ASSERT_EQ(f.grdInput->CurrentCol(), rc::Code);
    typeText(QStringLiteral("NEB"));
    enter();
    EXPECT_EQ(f.grdInput->CellText(1, rc::Description), QStringLiteral("NEBULIZATION"));
    EXPECT_EQ(f.grdInput->CurrentCol(), rc::Type);
    EXPECT_EQ(f.grdInput->RowCount(), 3);

    key(Qt::Key_F2);
    auto* types = qobject_cast<QComboBox*>(f.grdInput->activeEditor());
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(types->findText(QStringLiteral("STAT/BEDSIDE")));
    key(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(f.grdInput->CellText(1, rc::Type), QStringLiteral("STAT/BEDSIDE"));
    ASSERT_EQ(f.grdInput->CurrentCol(), rc::Quantity);
    typeText(QStringLiteral("2"));
    enter();
    EXPECT_EQ(f.grdInput->CellText(1, rc::Amount), QStringLiteral("750.00"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("750.00"));
    f.close();
}

// A typed quantity that is no number above 0, an Amt/Item that is none
// (a charge of nothing, or a credit through a charge window), or a
// quantity or Amt/Item whose amount passes what a row may reach (a number
// too large for an amount among them, never read as 0), is refused at its
// cell however the edit ends: the sentence, the quantity, price and amount
// before it, the cursor on it.  NEB at 300 a unit, quantity 2 (600.00);
// the cell reached as the user reaches it: Amt/Item opens to a user's move
// onto it (a program's move leaves it locked), here a click.
TEST_P(ReceivableGrid, AQuantityNoCountOrPastTheLimitIsRefusedAtItsCell) {
    const char* tooLarge = "The amount is too large. Please check your entry.";
    const char* noCount = "Quantity should be greater than zero!";
    const char* noAmount = "You cannot post zero amount. Please check your entry.";
    const struct {
        int col;
        const char* typed;
        int key;
        const char* said;
        const char* amount;      // when taken
        bool stat = false;       // a STAT/BEDSIDE row: a quarter more (750.00 before the edit)
    } cases[] = {
        {rc::Quantity, "0", Qt::Key_Return, noCount},
        {rc::Quantity, "-5", Qt::Key_Return, noCount},
        {rc::Quantity, "-5", Qt::Key_Tab, noCount},
        {rc::Quantity, "abc", Qt::Key_Tab, noCount},
        {rc::Quantity, "3999999", Qt::Key_Return, tooLarge},
        {rc::Quantity, "3999999", Qt::Key_Tab, tooLarge},
        {rc::Quantity, "12345678901234", Qt::Key_Return, tooLarge},
        {rc::Quantity, "1000000000000000", Qt::Key_Return, tooLarge},
        {rc::Quantity, "1000000000000000", Qt::Key_Tab, tooLarge},
        {rc::Quantity, "3", Qt::Key_Tab, "", "900.00"},
        // The quarter counts: 900,000,000.00 a plain row may reach, but not
        // 1,125,000,000.00.
        {rc::Quantity, "3000000", Qt::Key_Tab, tooLarge, nullptr, true},
        {rc::Quantity, "3000000", Qt::Key_Return, tooLarge, nullptr, true},
        {rc::Quantity, "2666666", Qt::Key_Tab, "", "999999750.00", true},
        {rc::Unit, "400000000", Qt::Key_Tab, tooLarge, nullptr, true},   // 1,000,000,000.00 with the quantity and the quarter
        {rc::Unit, "99999999999", Qt::Key_Return, tooLarge},
        {rc::Unit, "99999999999", Qt::Key_Tab, tooLarge},
        {rc::Unit, "500000000", Qt::Key_Tab, tooLarge},           // 1,000,000,000.00 with the quantity
        {rc::Unit, "1000000000000000", Qt::Key_Return, tooLarge},
        {rc::Unit, "1000000000000000", Qt::Key_Tab, tooLarge},
        {rc::Unit, "0", Qt::Key_Return, noAmount},
        {rc::Unit, "0", Qt::Key_Tab, noAmount},
        {rc::Unit, "-5", Qt::Key_Return, noAmount},
        {rc::Unit, "-300", Qt::Key_Tab, noAmount},
        {rc::Unit, "0.004", Qt::Key_Tab, noAmount},
        {rc::Unit, "abc", Qt::Key_Tab, noAmount},
        {rc::Unit, "499999999.99", Qt::Key_Tab, "", "999999999.98"},
        {rc::Unit, "450", Qt::Key_Return, "", "900.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.col == rc::Unit ? "Amt/Item " : "Quantity ") + c.typed +
                     (c.key == Qt::Key_Tab ? " Tab" : " Enter") + (c.stat ? " STAT/BEDSIDE" : ""));
        frmReceivableEntry f;
        f.show();
        f.AskOnExit = false;
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        f.grdInput->setFocus();
        auto target = [&f]() -> QWidget* { return f.grdInput->activeEditor() ? f.grdInput->activeEditor() : f.grdInput; };
        auto key = [&](int k, const QString& text = {}) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
            QApplication::sendEvent(target(), &e);
        };
        f.grdInput->SetCellText(1, rc::Dept, QStringLiteral("ZQ"));
        enterCell(f, 1, rc::Code, QStringLiteral("NEB"));
        if (c.stat)
            f.grdInput->SetCellText(1, rc::Type, QStringLiteral("STAT/BEDSIDE"));
        const QString before = c.stat ? QStringLiteral("750.00") : QStringLiteral("600.00");
        f.grdInput->setCurrentCell(1, rc::Quantity);
        key(Qt::Key_F2);
        key(Qt::Key_2, QStringLiteral("2"));
        key(Qt::Key_Return, QStringLiteral("\r"));
        ASSERT_EQ(f.grdInput->CellText(1, rc::Amount), before);
        const QRect cell = f.grdInput->visualRect(f.grdInput->model()->index(1, c.col));
        const QPoint at = f.grdInput->viewport()->mapTo(&f, cell.center());
        mouseOnWindow(&f, at, QEvent::MouseButtonPress);
        mouseOnWindow(&f, at, QEvent::MouseButtonRelease);
        ASSERT_EQ(f.grdInput->CurrentCol(), c.col);
        key(Qt::Key_F2);
        ASSERT_TRUE(f.grdInput->activeEditor()) << "the cell takes the editor";
        ui.clear();
        for (const QChar ch : QString::fromLatin1(c.typed))
            key(0, QString(ch));
        key(c.key, c.key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString::fromLatin1(c.said));
        const bool refused = *c.said != 0;
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(f.grdInput->CellText(1, rc::Quantity), !refused && c.col == rc::Quantity ? typed : QStringLiteral("2"));
        EXPECT_EQ(f.grdInput->CellText(1, rc::Unit),
                  !refused && c.col == rc::Unit ? QString::number(typed.toDouble(), 'f', 2) : QStringLiteral("300.00"));
        const QString amount = refused ? before : QString::fromLatin1(c.amount);
        EXPECT_EQ(f.grdInput->CellText(1, rc::Amount), amount);
        EXPECT_EQ(f.txtGross->text(), amount);
        if (refused) {
            EXPECT_EQ(f.grdInput->CurrentCol(), c.col) << "the cursor stays on it";
        }
        f.close();
    }
}

// A doctor's row, unpriced, takes its Amount typed: one of 0 or less, or
// past what a row may reach (or too large for an amount at all), is
// refused at its cell, which
// goes back to what it held; its quantity is held to the quantity's rule
// as a priced row's is (the save would store a quantity too large for an
// amount as 0).
TEST_P(ReceivableGrid, ADoctorsAmountPastTheLimitIsRefusedAtItsCell) {
    const char* tooLarge = "The amount is too large. Please check your entry.";
    const struct {
        int col;
        const char* typed;
        int key;
        const char* said;
        const char* held;        // the cell afterwards
    } cases[] = {
        {rc::Amount, "1000000000", Qt::Key_Return, tooLarge, ""},
        {rc::Amount, "1000000000", Qt::Key_Tab, tooLarge, ""},
        {rc::Amount, "1000000000000000", Qt::Key_Tab, tooLarge, ""},
        {rc::Amount, "-99999999999999999999", Qt::Key_Return, tooLarge, ""},
        {rc::Amount, "0", Qt::Key_Tab, "You cannot post zero amount. Please check your entry.", ""},
        {rc::Amount, "-1500", Qt::Key_Return, "You cannot post zero amount. Please check your entry.", ""},
        {rc::Amount, "1500", Qt::Key_Tab, "", "1500.00"},
        {rc::Quantity, "1000000000000000", Qt::Key_Tab, tooLarge, "1"},
        {rc::Quantity, "0", Qt::Key_Tab, "Quantity should be greater than zero!", "1"},
        {rc::Quantity, "2", Qt::Key_Tab, "", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.col == rc::Amount ? "Amount " : "Quantity ") + c.typed +
                     (c.key == Qt::Key_Tab ? " Tab" : " Enter"));
        doctorList(QStringLiteral("D101"));
        frmReceivableEntry f;
        f.show();
        f.AskOnExit = false;
        f.grdInput->setFocus();
        auto target = [&f]() -> QWidget* { return f.grdInput->activeEditor() ? f.grdInput->activeEditor() : f.grdInput; };
        auto key = [&](int k, const QString& text = {}) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
            QApplication::sendEvent(target(), &e);
        };
        f.grdInput->SetCellText(1, rc::Dept, QStringLiteral("MD"));
        enterCell(f, 1, rc::Code, QStringLiteral("X"));
        ASSERT_EQ(f.grdInput->CellText(1, rc::Code), QStringLiteral("D101"));
        f.grdInput->setCurrentCell(1, c.col);
        key(Qt::Key_F2);
        ASSERT_TRUE(f.grdInput->activeEditor()) << "a doctor's cell takes the editor";
        ui.clear();
        for (const QChar ch : QString::fromLatin1(c.typed))
            key(0, QString(ch));
        key(c.key, c.key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString::fromLatin1(c.said));
        EXPECT_EQ(f.grdInput->CellText(1, c.col), QString::fromLatin1(c.held));
        if (c.col == rc::Amount) {
            EXPECT_EQ(f.txtGross->text(), *c.held ? QStringLiteral("1500.00") : QStringLiteral("0.00"));
        }
        if (*c.said) {
            EXPECT_EQ(f.grdInput->CurrentCol(), c.col) << "the cursor stays on it";
        }
        ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog*) {});
        f.close();
    }
}

ORVAN_BOTH_BACKENDS(ReceivableGrid);

} // namespace
} // namespace orvan::test

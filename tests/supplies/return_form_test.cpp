// The return entry window under the offscreen platform, against a real
// database: its captions, the opening protocol, the editor and its keys,
// the look-up, the commit, Delete Row, Close, and the two lists it opens.
#include "ReturnFixture.h"
#include "platform/widgets/ValueBox.h"
#include "WindowFit.h"
#include "WindowKeys.h"
#include "platform/widgets/FlexGrid.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals_Lookups.h"
#include "supplies/frmListPosted.h"
#include "supplies/frmPendingReturnedItems.h"
#include "supplies/frmReturn.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace orvan::test {
namespace {

using ui::Answer;
using ui::Icon;

// Sends one KeyPress per character straight to the widget, with no matching release. A letter's
// key code is its upper-case code, as a keyboard gives it, while the event's text keeps the
// character as written. So "expired" arrives as lower-case text, and any upper case the tests see
// comes from the editor itself.
void typeInto(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent down(QEvent::KeyPress, ch.isLetter() ? int(ch.toUpper().unicode()) : int(ch.unicode()), Qt::NoModifier,
                       QString(ch));
        QApplication::sendEvent(w, &down);
    }
}

// The helpers used below (issue, request, pickIssued, ui, db) are not defined in this file. Every
// test here starts from the three issued items set up next.
class ReturnForm : public ReturnFixture {
protected:
    // Issues three items to admission A1, each on its own charge slip: PH0001 five at 38.50,
    // PH0002 two at 96.00, and CS0001 four at 120.00 with an extra "21" argument. The amounts and
    // totals checked later are built from these prices.
    void SetUp() override {
        ReturnFixture::SetUp();
        // When the backend is skipped or the base set-up failed there is no usable database, so
        // nothing is issued.
        if (IsSkipped() || HasFatalFailure())
            return;
        issue("A1", "S1", "PH0001", 5, 38.50);
        issue("A1", "S2", "PH0002", 2, 96.00);
        issue("A1", "S3", "CS0001", 4, 120.00, "21");
    }
    // The opening the return lists use: the members, the header boxes, the
    // modal show (here: shown and left open for the test).
    std::unique_ptr<frmReturn> open(bool csr = false, int returnOrAdjustment = 1) {
        // The members are written before any header box because the first setPatInfo call loads
        // the form, and the load reads them (see the opening protocol test).
        auto f = std::make_unique<frmReturn>();
        f->PatientID = QStringLiteral("A1 ");
        f->ReturnOrAdjustment = qint16(returnOrAdjustment);
        f->isCSRMode = csr;
        // Ten header texts, indexed as lblPatInfo is. Indices 1 and 6 are never written here; box
        // 6 is the one the tests later read as the running total.
        const char* boxes[] = {"H1 ", "", "DELA CRUZ, JUAN ", "DR. SANTOS ", "302 ", "CM0001 ", "", "45 ", "M ", "A1 "};
        for (int i : {0, 2, 3, 4, 5, 7, 8, 9})
            f->setPatInfo(i, QString::fromLatin1(boxes[i]));
        // show and activateWindow take the place of the modal show. processEvents lets the first
        // focus place the editor before a test reads it.
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }
    // Reads the first upTo columns of a row as stored. The default of 7 covers Charge Slip through
    // Amount and leaves out Remarks and the hidden columns.
    static QStringList rowCells(frmReturn& f, int row, int upTo = 7) {
        QStringList cells;
        for (int col = 0; col < upTo; ++col)
            cells << f.flexMSEntry->TextMatrix(row, col);
        return cells;
    }
    // A row picked from the list of every issued item and given a quantity.
    void pickRow(frmReturn& f, const QString& code, const QString& qty) {
        // pickIssued sets the code that the issued-items list answers with when the cmdEntry click
        // opens it. That list then fills the current row.
        pickIssued(code);
        f.cmdEntry->click();
        // An ASSERT in a void helper returns only from the helper, so the calling test goes on
        // after a failure here.
        ASSERT_EQ(f.flexMSEntry->Col(), 4) << "the pick moves on to Qty. Returned";
        // The quantity is set as whole text and committed with Return, the same path a user's
        // Enter takes.
        f.txtEntry->setText(qty);
        pressKeyOn(f.txtEntry, Qt::Key_Return);
    }
};

// Each case pairs isCSRMode with ReturnOrAdjustment. In the shown cases the posted-list caption
// follows isCSRMode alone, while the title also depends on ReturnOrAdjustment; value 3 with csr
// true still expects the medicine return title.
TEST_P(ReturnForm, CaptionsAndLayoutByMode) {
    struct Case { bool csr; int roa; const char* title; const char* posted; };
    const Case cases[] = {
        {false, 1, "Post Returned Medicines", "List of Posted Medicines"},
        {true, 1, "Post Returned Supplies", "List of Posted Supplies"},
        {false, 2, "Adjust Posted Medicines", "List of Posted Medicines"},
        {true, 2, "Adjust Posted Supplies", "List of Posted Supplies"},
        {true, 3, "Post Returned Medicines", "List of Posted Supplies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case opens its own form, and its unique_ptr drops it at the end of the iteration.
        auto f = open(c.csr, c.roa);
        EXPECT_EQ(f->windowTitle(), c.title);
        EXPECT_EQ(f->cmdPosted->text(), c.posted);
    }
    auto f = open();
    auto* g = f->flexMSEntry;
    // 31 rows: the header row plus data rows 1 to 30, which the key and commit tests treat as the
    // grid's bounds.
    EXPECT_EQ(g->Rows(), 31);
    EXPECT_EQ(g->Cols(), 12);
    // Minimum widths per column. The last four are zero: hidden columns that rowCells can still
    // read through TextMatrix.
    const int widths[] = {1120, 1035, 3175, 1120, 1370, 770, 1270, 4240, 0, 0, 0, 0};
    QStringList heads;
    for (int col = 0; col < 12; ++col) {
        // A column widens to hold its widest text; a hidden one stays shut.
        if (widths[col] == 0)
            EXPECT_EQ(g->columnWidth(col), 0) << col;
        else
            EXPECT_GE(g->columnWidth(col), ui::tw(widths[col])) << col;
        heads << g->TextMatrix(0, col);
    }
    // Only the first eight headers are compared; the hidden columns' headers are not checked.
    EXPECT_EQ(heads.mid(0, 8), (QStringList{"Charge Slip ", "Code ", "Product Description ", "Qty. Issued ",
                                            "Qty. Returned", "Stock ", "Amount ", "Remarks/Reason"}));
    // A maximum above zero means the columns together are wider than the viewport, so the grid
    // scrolls sideways.
    EXPECT_GT(g->horizontalScrollBar()->maximum(), 0) << "wider than its frame";
    // The second grid starts with a header row and one blank row. After a Delete Row its single
    // data row holds the item still entered.
    auto* s = f->mshflexReturnDrugs;
    EXPECT_EQ(s->Cols(), 7);
    EXPECT_EQ(s->Rows(), 2);
    EXPECT_EQ(s->TextMatrix(0, 5), "Stock#");
    // cmdSave stays hidden. The last send test reaches it only by clicking it in code.
    EXPECT_FALSE(f->cmdSave->isVisible());
    EXPECT_EQ(f->cmdSave->toolTip(), "Save Entry");
    EXPECT_EQ(f->cmdRevoke->toolTip(), "Posted Mediciines");
    EXPECT_EQ(f->cmdPrintSave->text(), "&Send");
    // Send and Delete Row both start disabled; committing a row enables Send, as the next tests
    // show.
    EXPECT_FALSE(f->cmdPrintSave->isEnabled());
    EXPECT_FALSE(f->cmdClearRow->isEnabled());
}

// The header as an opener fills it: every box shows its text whole, none
// lying over another (the Age box once lay under the Sex box).
TEST_P(ReturnForm, TheFilledHeaderShowsEveryBoxWhole) {
    auto f = open();
    f->setPatInfo(7, QStringLiteral("61 "));
    // windowFaults yields one text per fault found. Joining them into one string makes an empty
    // result the pass and puts any fault in the failure message.
    EXPECT_EQ(windowFaults(*f).join(QLatin1Char('\n')), QString());
}

// "&Admission No." is a caption with its box: Alt+A goes to the box and the
// ampersand shows as the underlined letter, not as itself.
TEST_P(ReturnForm, AdmissionCaptionLeadsToItsBox) {
    auto f = open();
    auto* caption = f->findChild<QLabel*>(QStringLiteral("lblCaption_9"));
    auto* box = f->findChild<ui::ValueBox*>(QStringLiteral("lblPatInfo_9"));
    ASSERT_TRUE(caption && box);
    EXPECT_EQ(caption->buddy(), box);
    // Alt+A is sent to the grid, not to the label, to show that the shortcut reaches the box from
    // elsewhere in the window. The box still holds the "A1 " written by open().
    pressKeyOn(f->flexMSEntry, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), "A1 ");
}

TEST_P(ReturnForm, OpeningProtocolLoadsWithTheMembersAndKeepsTheBoxes) {
    // Unlike open(), this test drives the protocol by hand, checking that the load happens at the
    // first setPatInfo and not when the members are written.
    frmReturn f;
    f.PatientID = QStringLiteral("A1");
    f.ReturnOrAdjustment = 1;
    f.isCSRMode = true;
    EXPECT_FALSE(f.isFormLoaded()) << "writing the members loads nothing";
    f.setPatInfo(0, QStringLiteral("H1 "));
    EXPECT_TRUE(f.isFormLoaded());
    EXPECT_EQ(f.windowTitle(), "Post Returned Supplies") << "the load saw the members";
    // The grid is enabled because box 0 received a patient number; the empty form below shows the
    // opposite.
    EXPECT_TRUE(f.flexMSEntry->isEnabled());
    f.setPatInfo(5, QStringLiteral("CM0007 "));
    f.setPatInfo(9, QStringLiteral("A1 "));
    bool shown = false;
    // The hook runs while showModal blocks, so its checks see the form as it is once shown. The
    // shown flag proves the hook ran at all.
    ui.onModal(QStringLiteral("frmReturn"), [&](QDialog*) {
        shown = true;
        EXPECT_EQ(f.lblPatInfo[0]->text(), "H1 ");
        EXPECT_EQ(f.lblPatInfo[5]->text(), "CM0007 ");
        EXPECT_EQ(f.lblPatInfo[9]->text(), "A1 ");
        // Row 1, column 1 (Code) rather than column 0, because Charge Slip is locked. FirstFocus
        // being false shows the first-focus placement has already run.
        EXPECT_EQ(f.flexMSEntry->Row(), 1);
        EXPECT_EQ(f.flexMSEntry->Col(), 1);
        EXPECT_TRUE(f.txtEntry->isVisible()) << "the first focus places the editor";
        EXPECT_TRUE(f.cmdEntry->isVisible());
        EXPECT_FALSE(f.FirstFocus);
    });
    f.showModal();
    EXPECT_TRUE(shown);

    // Without a patient the grid stays disabled.
    frmReturn empty;
    // An empty text in box 0 still loads the form, but the grid stays disabled.
    empty.setPatInfo(0, QString());
    EXPECT_FALSE(empty.flexMSEntry->isEnabled());
}

TEST_P(ReturnForm, PickCommitAndTotals) {
    auto f = open();
    // PH0001 was issued 5 at 38.50. Returning 2 gives 2 × 38.50 = 77.00, both in column 6 and in
    // total box 6.
    pickRow(*f, "PH0001", "2");
    EXPECT_EQ(ui.texts(), QStringList());
    // The columns are slip S1, code, description, issued 5, returned 2, stock "100", and amount
    // 77.00.
    EXPECT_EQ(rowCells(*f, 1), (QStringList{"S1", "PH0001", "SALBRID 2.5MG/2.5ML NEBULE", "5", "2", "100", "77.00"}));
    EXPECT_EQ(f->lblPatInfo[6]->text(), "77.00 ");
    // A commit on Qty. Returned moves the editor to the next row's Code.
    EXPECT_EQ(f->flexMSEntry->Row(), 2);
    EXPECT_EQ(f->flexMSEntry->Col(), 1);
    EXPECT_TRUE(f->cmdPrintSave->isEnabled());
    EXPECT_TRUE(f->cmdSave->isEnabled());

    // A quantity above the issued one keeps the old text.
    f->flexMSEntry->setCurrentCell(1, 4);
    f->txtEntry->setText(QStringLiteral("6"));
    pressKeyOn(f->txtEntry, Qt::Key_Return);
    // 6 is more than the 5 issued. The cell keeps "2" and the amount stays 77.00.
    EXPECT_EQ(ui.lastText(), "Quantity returned is greater than quantity issued.");
    EXPECT_EQ(ui.messages().back().icon, Icon::Exclamation);
    EXPECT_EQ(ui.messages().back().caption, "Notification");
    EXPECT_EQ(f->flexMSEntry->TextMatrix(1, 4), "2");
    EXPECT_EQ(f->flexMSEntry->TextMatrix(1, 6), "77.00");

    // Remarks are upper-cased as typed; a commit on row 30 stays there.
    f->flexMSEntry->setCurrentCell(30, 7);
    typeInto(f->txtEntry, QStringLiteral("expired"));
    // The key events carried lower-case text, so the upper case comes from the Remarks editor.
    EXPECT_EQ(f->txtEntry->text(), "EXPIRED");
    pressKeyOn(f->txtEntry, Qt::Key_Return);
    EXPECT_EQ(f->flexMSEntry->TextMatrix(30, 7), "EXPIRED");
    EXPECT_EQ(f->flexMSEntry->Row(), 30);
    EXPECT_EQ(f->flexMSEntry->Col(), 1);

    // Code takes no typed character; Qty. Returned digits and the point, 5 at most.
    f->flexMSEntry->setCurrentCell(2, 1);
    // The Code cell accepts no typed characters; a code enters only through the issued-items list.
    typeInto(f->txtEntry, QStringLiteral("AB1"));
    EXPECT_EQ(f->txtEntry->text(), "");
    f->flexMSEntry->setCurrentCell(2, 4);
    // From "1a.-25678" the letter and the minus are dropped, leaving "1.25678", which the
    // five-character limit cuts to "1.256".
    typeInto(f->txtEntry, QStringLiteral("1a.-25678"));
    EXPECT_EQ(f->txtEntry->text(), "1.256");

    // The up-down changes the text only.
    f->txtEntry->setText(QStringLiteral("2.5"));
    // From 2.5 the up arrow gives 3, and from 3 the down arrow gives 2. Cell (2,4) stays empty
    // because only a commit writes to the grid.
    f->UpDownUp->click();
    EXPECT_EQ(f->txtEntry->text(), "3");
    f->UpDownDown->click();
    EXPECT_EQ(f->txtEntry->text(), "2");
    EXPECT_EQ(f->flexMSEntry->TextMatrix(2, 4), "");

    // A double-click on the box commits as Enter does.
    f->flexMSEntry->setCurrentCell(1, 4);
    // Row 1 goes from 2 to 1 returned, so amount and total become 1 × 38.50 = 38.50, and the
    // editor moves to row 2's Code as Enter would.
    f->txtEntry->setText(QStringLiteral("1"));
    const QPoint at = f->txtEntry->rect().center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, f->txtEntry->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(f->txtEntry, &dbl);
    EXPECT_EQ(f->flexMSEntry->TextMatrix(1, 4), "1");
    EXPECT_EQ(f->lblPatInfo[6]->text(), "38.50 ");
    EXPECT_EQ(f->flexMSEntry->Row(), 2);
    EXPECT_EQ(f->flexMSEntry->Col(), 1);
}

// The up-down beside Qty. Returned lies on its row, both arrows whole
// inside it: the row's height is shared between them.
TEST_P(ReturnForm, TheQuantityUpDownShowsBothArrowsOnItsRow) {
    auto f = open();
    auto* g = f->flexMSEntry;
    // Rows as short as a desktop's font makes them, shorter than the
    // offscreen platform's.
    g->verticalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setDefaultSectionSize(16);
    for (int r = 0; r < g->Rows(); ++r)
        g->setRowHeight(r, 16);
    // End from Code goes to Qty. Returned, the only column that shows the up-down.
    pressKeyOn(f->txtEntry, Qt::Key_End);
    ASSERT_EQ(g->Col(), 4);
    ASSERT_TRUE(f->UpDown->isVisible());
    // processEvents lets the up-down's geometry follow the new row heights before it is measured.
    QApplication::processEvents();
    const QRect cell = g->cellRect(g->Row(), 4);
    ASSERT_LE(cell.height(), 16);
    // Both rectangles are taken in global coordinates, because the grid cell and the up-down have
    // different parents.
    const QRect row(g->mapToGlobal(cell.topLeft()), cell.size());
    const QRect box(f->UpDown->mapToGlobal(QPoint(0, 0)), f->UpDown->size());
    EXPECT_GE(box.top(), row.top());
    EXPECT_LE(box.bottom(), row.bottom());
    for (QWidget* arrow : {static_cast<QWidget*>(f->UpDownUp), static_cast<QWidget*>(f->UpDownDown)}) {
        SCOPED_TRACE(arrow->objectName().toStdString());
        EXPECT_TRUE(f->UpDown->rect().contains(arrow->geometry()))
            << arrow->geometry().y() << "+" << arrow->height() << " in " << f->UpDown->height();
        // Each arrow must be at least half the box's height less one pixel, which allows for
        // rounding when the height is odd.
        EXPECT_GE(arrow->height(), f->UpDown->height() / 2 - 1);
    }
}

TEST_P(ReturnForm, KeysMoveAtOnce) {
    auto f = open();
    auto* g = f->flexMSEntry;
    ASSERT_TRUE(f->txtEntry->isVisible());
    // upDown tells which companion stands beside the editor: the up-down on Qty. Returned,
    // cmdEntry everywhere else. The check below requires that they never show together.
    struct Step { const char* name; int key; int row; int col; bool upDown; };
    const Step steps[] = {
        {"End to Qty. Returned", Qt::Key_End, 1, 4, true},
        {"End from Qty. Returned to the next row's Code", Qt::Key_End, 2, 1, false},
        {"Down", Qt::Key_Down, 3, 1, false},
        {"Up", Qt::Key_Up, 2, 1, false},
        {"Up", Qt::Key_Up, 1, 1, false},
        {"Home on Code stays (Charge Slip is locked)", Qt::Key_Home, 1, 1, false},
        {"End", Qt::Key_End, 1, 4, true},
        {"Home back to Code", Qt::Key_Home, 1, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The keys go to the editor rather than the grid, because the editor handles the moves
        // itself.
        pressKeyOn(f->txtEntry, s.key);
        EXPECT_EQ(g->Row(), s.row);
        EXPECT_EQ(g->Col(), s.col);
        EXPECT_TRUE(f->txtEntry->isVisible());
        EXPECT_EQ(f->UpDown->isVisible(), s.upDown);
        EXPECT_EQ(f->cmdEntry->isVisible(), !s.upDown);
    }
    // A move that cannot happen leaves the grid with the focus and the
    // editor hidden, until a key in the grid places it again.
    pressKeyOn(f->txtEntry, Qt::Key_Up);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_FALSE(f->txtEntry->isVisible());
    EXPECT_EQ(f->focusWidget(), g);
    // This time the key goes to the grid, which places the editor again without changing the row.
    pressKeyOn(g, Qt::Key_Up);
    EXPECT_TRUE(f->txtEntry->isVisible());

    // A page is the rows the grid shows, never past rows 1 and 30.
    const int page = g->viewport()->height() / g->rowHeight(1);
    ASSERT_GT(page, 1);
    pressKeyOn(f->txtEntry, Qt::Key_PageDown);
    EXPECT_EQ(g->Row(), 1 + page);
    // Five more pages more than cover the remaining rows, and the row stops at 30.
    for (int i = 0; i < 5; ++i)
        pressKeyOn(f->txtEntry, Qt::Key_PageDown);
    EXPECT_EQ(g->Row(), 30);
    // At row 30 the last PageDown could not move and hid the editor. A key in the grid, even
    // Control alone, places the editor again so the next keys reach it.
    pressKeyOn(g, Qt::Key_Control);
    pressKeyOn(f->txtEntry, Qt::Key_PageUp);
    // PageUp mirrors PageDown: from 30 it lands on 30 minus one page.
    EXPECT_EQ(g->Row(), 30 - page);
    for (int i = 0; i < 5; ++i)
        pressKeyOn(f->txtEntry, Qt::Key_PageUp);
    EXPECT_EQ(g->Row(), 1);

    // Typing not confirmed survives a move that cannot happen: the editor
    // shows it again.
    pressKeyOn(f->txtEntry, Qt::Key_End);
    typeInto(f->txtEntry, QStringLiteral("3"));
    // Up from row 1 cannot move. The typed 3 stays in the editor but is never written to cell
    // (1,4).
    pressKeyOn(f->txtEntry, Qt::Key_Up);
    EXPECT_FALSE(f->txtEntry->isVisible());
    pressKeyOn(g, Qt::Key_Control);
    EXPECT_TRUE(f->UpDown->isVisible());
    EXPECT_EQ(f->txtEntry->text(), "3");
    EXPECT_EQ(g->TextMatrix(1, 4), "");

    // Esc asks the leave question; No moves the focus to Close.
    ui.answer(Answer::No);
    pressKeyOn(f->txtEntry, Qt::Key_Escape);
    EXPECT_EQ(ui.lastText(), "Are you sure to leave this window?");
    EXPECT_EQ(ui.messages().back().caption, "Confirmation");
    EXPECT_EQ(ui.messages().back().icon, Icon::Question);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->focusWidget(), f->cmdClose);
    ui.answer(Answer::Yes);
    // Esc pressed on the Close button still asks the question, and Yes hides the form.
    pressKeyOn(f->cmdClose, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_P(ReturnForm, LookUpRefusalsAndFailures) {
    auto f = open();
    // An open return request: its message, the row untouched.
    request("A1", "S2", "PH0002", 1);
    pickIssued(QStringLiteral("PH0002"));
    f->cmdEntry->click();
    EXPECT_EQ(ui.lastText(), "Pending return request was detected for this item with the same chargeslip.");
    EXPECT_EQ(ui.messages().back().icon, Icon::Information);
    EXPECT_EQ(rowCells(*f, 1), QStringList(7, QString()));
    EXPECT_EQ(f->txtEntry->text(), "");

    // A list closed without a pick: nothing at all.
    ui.clear();
    // An empty pick stands for the list being closed without a choice.
    pickIssued(QString());
    f->cmdEntry->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(rowCells(*f, 1), QStringList(7, QString()));
    EXPECT_EQ(f->flexMSEntry->Col(), 1);

    // A failing statement: the numbered error, the row as it was, the form open.
    db().failNthStatement(1);
    f->cmdEntry->click();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.lastText(), "Error: Injected fault (Number: 0)");
    EXPECT_EQ(ui.messages().back().caption, "Error");
    EXPECT_EQ(ui.messages().back().icon, Icon::Critical);
    EXPECT_TRUE(f->isVisible());

    // The same item and slip again on another row.
    pickRow(*f, "PH0001", "1");
    ASSERT_EQ(f->flexMSEntry->Row(), 2);
    pickIssued(QStringLiteral("PH0001"));
    f->cmdEntry->click();
    // The text holds two spaces before the line number, as the row check's "Row  2" message does;
    // the comparison is exact.
    EXPECT_EQ(ui.lastText(), "Drug code is already in line  1.");
    // The refused pick leaves only the code in row 2 and keeps the focused editor on it, so the
    // user can change it.
    EXPECT_EQ(rowCells(*f, 2), (QStringList{"", "PH0001", "", "", "", "", ""}));
    EXPECT_EQ(f->txtEntry->text(), "PH0001");
    EXPECT_EQ(f->focusWidget(), f->txtEntry);
}

TEST_P(ReturnForm, ScrollDropsUnconfirmedText) {
    auto f = open();
    pickRow(*f, "PH0001", "2");
    f->flexMSEntry->setCurrentCell(1, 4);
    f->txtEntry->setText(QStringLiteral("4"));
    QApplication::processEvents();
    // Scrolling moves the grid under the editor. The editor and the up-down hide, and the
    // unconfirmed "4" is dropped: the cell keeps 2 and the amount stays 77.00.
    f->flexMSEntry->verticalScrollBar()->setValue(f->flexMSEntry->verticalScrollBar()->value() + 3);
    EXPECT_FALSE(f->txtEntry->isVisible());
    EXPECT_FALSE(f->UpDown->isVisible());
    EXPECT_EQ(f->flexMSEntry->TextMatrix(1, 4), "2");
    EXPECT_EQ(f->flexMSEntry->TextMatrix(1, 6), "77.00");
}

TEST_P(ReturnForm, DeleteRowCreditMemoChangeAndClose) {
    auto f = open();
    // An empty row asks nothing.
    f->cmdClearRow->setEnabled(true);
    f->cmdClearRow->click();
    EXPECT_TRUE(ui.messages().isEmpty());

    pickRow(*f, "PH0001", "2");
    pickRow(*f, "PH0002", "1");
    // 2 × 38.50 + 1 × 96.00 = 77.00 + 96.00 = 173.00.
    EXPECT_EQ(f->lblPatInfo[6]->text(), "173.00 ");
    f->flexMSEntry->setCurrentCell(1, 1);
    EXPECT_TRUE(f->cmdClearRow->isEnabled());
    ui.answer(Answer::Yes);
    // Yes to the delete question empties row 1 in place. Row 2 keeps PH0002, and the total drops
    // to 96.00.
    f->cmdClearRow->click();
    EXPECT_EQ(ui.lastText(), "Are you sure to delete the item?");
    EXPECT_EQ(rowCells(*f, 1), QStringList(7, QString())) << "the row stays in place, emptied";
    EXPECT_EQ(f->flexMSEntry->TextMatrix(2, 1), "PH0002");
    EXPECT_EQ(f->lblPatInfo[6]->text(), "96.00 ");
    EXPECT_FALSE(f->cmdClearRow->isEnabled());
    EXPECT_EQ(f->mshflexReturnDrugs->TextMatrix(1, 1), "PH0002");
    EXPECT_EQ(f->mshflexReturnDrugs->Rows(), 2);

    // Close with a complete row asks twice; No to the second keeps it open.
    ui.clear();
    // Two answers for two questions: Yes to leaving, then No to the unsaved-entry warning, which
    // keeps the window open.
    ui.answer(Answer::Yes);
    ui.answer(Answer::No);
    f->cmdClose->click();
    EXPECT_EQ(ui.texts(), (QStringList{"Are you sure to leave this window?", "You have unsaved entry.  Do you wish to exit?"}));
    EXPECT_TRUE(f->isVisible());

    // The credit memo's change empties columns 1 to 11 and keeps the slips.
    f->setPatInfo(5, QStringLiteral("CM0002 "));
    EXPECT_EQ(rowCells(*f, 2, 12), (QStringList{"S2"} + QStringList(11, QString())));
    EXPECT_FALSE(f->cmdPrintSave->isEnabled());
    EXPECT_FALSE(f->txtEntry->isVisible());
    ui.clear();
    ui.answer(Answer::Yes);
    // With no complete row left, only the leave question is asked, and Yes closes the window.
    f->cmdClose->click();
    EXPECT_EQ(ui.texts(), QStringList{"Are you sure to leave this window?"});
    EXPECT_FALSE(f->isVisible());
}

TEST_P(ReturnForm, ListsReceiveTheirMembersInOrder) {
    auto f = open(true);
    QStringList posted, pending;
    // Each hook copies the members the list saw as it opened. The clicks run Posted before Revoke,
    // the order modalForms must show.
    ui.onModal(QStringLiteral("frmListPosted"), [&](QDialog* d) {
        auto* p = static_cast<frmListPosted*>(d);
        posted = QStringList{p->isCSRMode ? "True" : "False", p->IdNum};
    });
    ui.onModal(QStringLiteral("frmPendingReturnedItems"), [&](QDialog* d) {
        auto* p = static_cast<frmPendingReturnedItems*>(d);
        pending = QStringList{p->idNum(), p->HospNo, p->Room, p->Station, p->PName, p->Doctor, p->Age, p->Sex};
    });
    f->cmdPosted->click();
    f->cmdRevoke->click();
    EXPECT_EQ(posted, (QStringList{"True", "A1"}));
    // The id arrives trimmed as "A1", while the header texts keep their trailing spaces.
    EXPECT_EQ(pending, (QStringList{"A1", "H1 ", "302 ", "", "DELA CRUZ, JUAN ", "DR. SANTOS ", "45 ", "M "}));
    EXPECT_EQ(ui.modalForms(), (QStringList{"frmListPosted", "frmPendingReturnedItems"}));
}

// --- sending ------------------------------------------------------------------

class ReturnFormSend : public ReturnForm {
protected:
    // Hooks the signing window: it must open for posting (PostOrCancel 1), and the hook sets the
    // validated user directly, as if the user had signed.
    void validateAs(const QString& user) {
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [user](QDialog* d) {
            EXPECT_EQ(static_cast<frmTransaction_UserValidation*>(d)->PostOrCancel, 1);
            modGlobals.gstrValidatedBy = user;
        });
    }
    // The table name comes only from this file's own literals.
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST_P(ReturnFormSend, SendStoresTheRowsUnderOneNumberAndReloads) {
    auto f = open();
    // The number shown at opening is kept to check the stored rows and the reload after the send.
    const QString number = f->lblPatInfo[5]->text().trimmed();
    pickRow(*f, "PH0001", "2");
    f->flexMSEntry->setCurrentCell(1, 7);
    typeInto(f->txtEntry, QStringLiteral("expired"));
    pressKeyOn(f->txtEntry, Qt::Key_Return);
    pickRow(*f, "PH0002", "1");
    validateAs(QStringLiteral("0002"));
    ui.clear();
    // One Send stores both committed rows, and no message box confirms it.
    f->cmdPrintSave->click();
    EXPECT_TRUE(ui.messages().isEmpty()) << "no message confirms a send";
    EXPECT_EQ(ui.modalForms(), QStringList{"frmTransaction_UserValidation"});
    // Ordered by CommID, the first stored row is PH0001.
    const auto rs = db().query("SELECT ItemID, Quantity, CreditMemo, UserID, Remarks, ReturnType FROM "
                               "INVENTORY.tbPharmaCommunication ORDER BY CommID");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(0, "ItemID"), "PH0001");
    EXPECT_EQ(rs.text(0, "CreditMemo"), number);
    EXPECT_EQ(rs.text(1, "CreditMemo"), number);
    EXPECT_EQ(rs.text(0, "UserID"), "0002");
    EXPECT_EQ(rs.text(0, "Remarks"), "EXPIRED");
    // "PC" is stored for the medicine mode; the supply mode stores "CC", as the failed-send test
    // shows.
    EXPECT_EQ(rs.text(0, "ReturnType"), "PC");
    EXPECT_EQ(count("BILLING.tbBillAdjustInfo"), 2);
    // After the send the form reloads: box 5 shows the same number again with its trailing space,
    // the total box is empty, the rows are emptied and Send is off.
    EXPECT_EQ(f->lblPatInfo[5]->text(), number + ' ');
    EXPECT_EQ(f->lblPatInfo[6]->text(), "");
    EXPECT_EQ(rowCells(*f, 1), QStringList(7, QString()));
    EXPECT_FALSE(f->cmdPrintSave->isEnabled());

    // The same item picked again is refused as pending.
    pickIssued(QStringLiteral("PH0001"));
    f->flexMSEntry->setCurrentCell(1, 1);
    f->cmdEntry->click();
    EXPECT_EQ(ui.lastText(), "Pending return request was detected for this item with the same chargeslip.");
}

TEST_P(ReturnFormSend, GateValidationAndRowCheckStopTheSend) {
    // A second admission, A3, on the same hospital number, added with the flag true; the gate
    // refuses it as a closed account.
    addAdmission({QStringLiteral("A3"), QStringLiteral("H1"), true});
    auto f = open();
    pickRow(*f, "PH0001", "2");

    // The account gate reads the return's own admission.
    ui.clear();
    // PatientID is changed only after opening, so the refusal shows that the gate reads the member
    // at send time.
    f->PatientID = QStringLiteral("A3");
    f->cmdPrintSave->click();
    EXPECT_TRUE(ui.lastText().startsWith("The patient's account has already been closed."));
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_TRUE(f->cmdPrintSave->isEnabled());
    f->PatientID = QStringLiteral("A1");

    // The validation escaped: asked again on Yes, stopped on No.
    ui.clear();
    // A hook that does nothing closes the signing window without setting a validated user.
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {});
    // Yes to "will not be saved" opens the signing window again; No to the second asking stops the
    // send.
    ui.answer(Answer::Yes);
    ui.answer(Answer::No);
    f->cmdPrintSave->click();
    EXPECT_EQ(ui.modalForms().size(), 2);
    EXPECT_EQ(ui.texts(), QStringList(2, "Selected transaction(s) will not be saved. \nAre you sure you want to return this medicine(s)?"));
    EXPECT_EQ(ui.messages()[0].caption, "Confirmation");
    EXPECT_EQ(count("INVENTORY.tbPharmaCommunication"), 0);
    EXPECT_TRUE(f->cmdPrintSave->isEnabled());

    // The row check: a picked row without a quantity.
    pickIssued(QStringLiteral("PH0002"));
    f->cmdEntry->click();
    ASSERT_EQ(f->flexMSEntry->TextMatrix(2, 1), "PH0002");
    validateAs(QStringLiteral("0002"));
    ui.clear();
    // Yes to the row check's question ends the send so the quantity can be entered, and nothing is
    // stored.
    ui.answer(Answer::Yes);
    f->cmdPrintSave->click();
    EXPECT_EQ(ui.texts(), QStringList{"Row  2 can't be saved. Please enter the quantity to be returned. Do you want to enter the quantity now?"});
    EXPECT_EQ(ui.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(count("INVENTORY.tbPharmaCommunication"), 0);
    EXPECT_TRUE(f->cmdPrintSave->isEnabled()) << "the grid's focus enables Send again";

    ui.clear();
    // No skips the incomplete row. The send goes on with one question only and stores row 1's
    // PH0001 alone.
    ui.answer(Answer::No);
    f->cmdPrintSave->click();
    EXPECT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(db().scalar("SELECT ItemID FROM INVENTORY.tbPharmaCommunication").toString(), "PH0001");
}

TEST_P(ReturnFormSend, AFailedSendKeepsTheFormAndTwelveParametersSendNoRemark) {
    auto f = open(true);
    // Supply mode with CS0001 from slip S3.
    pickRow(*f, "CS0001", "1");
    validateAs(QStringLiteral("0002"));
    const QString box = f->lblPatInfo[5]->text();
    // The send's fourth statement fails. Nothing is stored, box 5 keeps its number, the row stays,
    // and Send stays enabled.
    db().failNthStatement(4);
    f->cmdPrintSave->click();
    EXPECT_EQ(ui.lastText(), "Error: Injected fault (Number: 0)");
    EXPECT_EQ(ui.messages().back().caption, "Error");
    EXPECT_EQ(count("INVENTORY.tbPharmaCommunication"), 0);
    EXPECT_EQ(f->flexMSEntry->TextMatrix(1, 1), "CS0001");
    EXPECT_EQ(f->lblPatInfo[5]->text(), box);
    EXPECT_TRUE(f->cmdPrintSave->isEnabled());

    // With the request statement reporting 12 parameters, the remark is left out of the request
    // table but still reaches the bill adjustment row.
    f->requestParamCount = [] { return 12; };
    f->flexMSEntry->setCurrentCell(1, 7);
    f->txtEntry->setText(QStringLiteral("TORN"));
    pressKeyOn(f->txtEntry, Qt::Key_Return);
    f->cmdPrintSave->click();
    EXPECT_EQ(db().scalar("SELECT Remarks FROM INVENTORY.tbPharmaCommunication").toString(), "");
    EXPECT_EQ(db().scalar("SELECT ReturnType FROM INVENTORY.tbPharmaCommunication").toString(), "CC");
    EXPECT_EQ(db().scalar("SELECT Remarks FROM BILLING.tbBillAdjustInfo").toString(), "TORN");
}

TEST_P(ReturnFormSend, HiddenSaveClickedInATest) {
    auto f = open();
    pickRow(*f, "PH0001", "2");
    // The save's last statement failing: the message, nothing stored, the
    // form as it was.
    db().begin();
    const int at = db().statementCount();
    f->cmdSave->click();
    const int statements = db().statementCount() - at;
    db().rollback();
    ASSERT_GT(statements, 5);
    // Failing exactly the last statement shows that the earlier ones are undone too: no request
    // row and no stock card row with a credit memo number.
    db().failNthStatement(statements);
    f->cmdSave->click();
    EXPECT_EQ(ui.texts(), QStringList{"Error: Injected fault (Number: 0)"});
    EXPECT_EQ(ui.messages().back().caption, "Error");
    EXPECT_EQ(count("INVENTORY.tbPharmaCommunication"), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM INVENTORY.tbInvStockCard WHERE CreditMemoNum IS NOT NULL").toInt(), 0);
    EXPECT_EQ(f->flexMSEntry->TextMatrix(1, 1), "PH0001");
    EXPECT_EQ(f->lblPatInfo[5]->text(), "CM0001 ");
    ui.clear();
    // The second save opens no signing window and writes no bill adjustment. The credit memo now
    // exists, and the form is neither reloaded nor emptied.
    f->cmdSave->click();
    EXPECT_TRUE(ui.modalForms().isEmpty()) << "no validation";
    const QString number = f->lblPatInfo[5]->text().trimmed();
    EXPECT_TRUE(modGlobalsFn::CreditMemoExists(number));
    EXPECT_EQ(db().scalar("SELECT ReturnType FROM INVENTORY.tbPharmaCommunication").toString(), "PC");
    EXPECT_EQ(count("BILLING.tbBillAdjustInfo"), 0);
    EXPECT_EQ(f->flexMSEntry->TextMatrix(1, 1), "PH0001") << "neither reloaded nor emptied";
    EXPECT_EQ(f->lblPatInfo[6]->text(), "77.00 ");
    // Held quantity 3 = 5 issued − 2 returned.
    EXPECT_EQ(issued->heldQuantity("A1", "S1", "PH0001"), 3);
}

// Each fixture is instantiated once per database backend.
ORVAN_BOTH_BACKENDS(ReturnForm);
ORVAN_BOTH_BACKENDS(ReturnFormSend);

} // namespace
} // namespace orvan::test

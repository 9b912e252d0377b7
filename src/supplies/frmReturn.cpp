/*
 * Runs the window that posts returned medicines or supplies, or adjusts posted ones, for one
 * patient shown in ten info labels. The rows live in a ReturnEntry, which also supplies the grid's
 * model, the column rules, the key moves and the look-ups. A FlexEditorLayer floats one text box
 * over the current cell, and only commit, writeTyped or lookUp write its text into the entry.
 * mshflexReturnDrugs mirrors the entry's save set and is rebuilt after a load, a cleared row or a
 * send. Print-and-save validates a user, checks for unfinished rows and sends through SaveReturns,
 * while Save sends the complete rows through SaveHidden; a number written to label 5 empties the
 * rows.
 */
#include "supplies/frmReturn.h"
#include "ui_frmReturn.h"

#include "core/frmTransaction_UserValidation.h"
#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "supplies/ReturnSend.h"
#include "platform/suite/Ostrel.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexEditing.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "supplies/frmListPosted.h"
#include "supplies/frmPendingReturnedItems.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

using orvan::supplies::ReturnEntry;
using orvan::ui::Answer;
using orvan::ui::Buttons;
using orvan::ui::Icon;
using orvan::ui::msg;
using orvan::ui::tw;

namespace {
const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
// The last row a move or a commit may reach; commit never steps past it.
constexpr int kLastRow = ReturnEntry::kRows;

} // namespace

frmReturn::frmReturn(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmReturn>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(size());
    lblPatInfo = {m_ui->lblPatInfo_0, m_ui->lblPatInfo_1, m_ui->lblPatInfo_2, m_ui->lblPatInfo_3, m_ui->lblPatInfo_4,
                  m_ui->lblPatInfo_5, m_ui->lblPatInfo_6, m_ui->lblPatInfo_7, m_ui->lblPatInfo_8, m_ui->lblPatInfo_9};
    flexMSEntry = m_ui->flexMSEntry;
    mshflexReturnDrugs = m_ui->mshflexReturnDrugs;
    txtEntry = m_ui->txtEntry;
    cmdEntry = m_ui->cmdEntry;
    UpDown = m_ui->UpDown;
    UpDownUp = m_ui->UpDown_Up;
    UpDownDown = m_ui->UpDown_Down;
    cmdPrintSave = m_ui->cmdPrintSave;
    cmdSave = m_ui->cmdSave;
    cmdClearRow = m_ui->cmdClearRow;
    cmdClose = m_ui->cmdClose;
    cmdPosted = m_ui->cmdPosted;
    cmdRevoke = m_ui->cmdRevoke;

    // The grid draws from the entry's own model, so cells change through m_entry.
    flexMSEntry->setRowModel(&m_entry.model());
    flexMSEntry->setFixedCols(1);
    flexMSEntry->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUpEditor();
    // The form sees every key first (Esc), the grid and the editor theirs.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    connect(flexMSEntry, &orvan::ui::FlexGrid::cellClicked, this, [this] { flexMSEntry_Click(); });
    connect(flexMSEntry, &orvan::ui::FlexGrid::EnterCell, this, [this] { flexMSEntry_EnterCell(); });
    connect(flexMSEntry->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { flexMSEntry_Scroll(); });
    connect(flexMSEntry->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { flexMSEntry_Scroll(); });
    connect(cmdEntry, &QPushButton::clicked, this, [this] { cmdEntry_Click(); });
    connect(UpDownUp, &QAbstractButton::clicked, this, [this] { UpDown_UpClick(); });
    connect(UpDownDown, &QAbstractButton::clicked, this, [this] { UpDown_DownClick(); });
    connect(cmdClearRow, &QPushButton::clicked, this, [this] { cmdClearRow_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdPosted, &QPushButton::clicked, this, [this] { cmdPosted_Click(); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    // Registers endOpenEntry as the check run before a command reads the rows, paired with a
    // callback that puts the editor back into editing.
    setOpenEditEnd([this] { return endOpenEntry(); }, [this] { m_editor->editAgain(); });
    connectRowCommand(cmdPrintSave, [this] { cmdPrintSave_Click(); });
    connectRowCommand(cmdSave, [this] { cmdSave_Click(); });
    // Asked at send time for the stored procedure's parameter count; cmdPrintSave_Click uses 12
    // only when this is unset.
    requestParamCount = [] {
        return int(modGlobalsFn::GetProcParamCount(QStringLiteral("STATION"),
                                                   QStringLiteral("sp_Nurse_Save_CreditMemo_CommunicationFile")));
    };
}

frmReturn::~frmReturn() = default;

void frmReturn::setPatInfo(int index, const QString& text) {
    // load() runs before the label is written. The change handler is then called directly; for
    // index 5 it empties the rows after the slip.
    load();
    lblPatInfo[size_t(index)]->setText(text);
    lblPatInfo_Change(index);
}

// --- load ----------------------------------------------------------------------------

void frmReturn::formLoad() {
    Form_Load();
}

void frmReturn::Form_Load() {
    // While m_loading is set, EnterCell, Scroll and the grid's focus filter do nothing as the grid
    // is rebuilt and moved below.
    m_loading = true;
    try {
        // 1. Captions by mode.
        const QString word = isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
        // 1 gives the "Post Returned" caption and 2 gives "Adjust Posted". Any other value falls
        // back to the medicines caption, whatever isCSRMode says.
        if (ReturnOrAdjustment == 1)
            setWindowTitle(QStringLiteral("Post Returned ") + word);
        else if (ReturnOrAdjustment == 2)
            setWindowTitle(QStringLiteral("Adjust Posted ") + word);
        else
            setWindowTitle(QStringLiteral("Post Returned Medicines"));
        cmdPosted->setText(QStringLiteral("List of Posted ") + word);
        // 2. The column tables are ReturnEntry's.
        // 3. The entry grid.
        shutEditor();
        m_entry.clearAll();
        // c[2] to c[6] are derived from w before c[1] is replaced, so the order matters. Example:
        // a grid 800 wide gives width 12000 and w 750, so c[2] is 3750, c[3] and c[0] are 1350,
        // c[4] is 1600, c[5] is 1000 and c[6] is 1500; then c[1] becomes 1150 and c[7] becomes
        // 4700.
        const int width = flexMSEntry->width() * 15;
        const int w = int(std::lround(width / 16.0));
        int c[ReturnEntry::kCols] = {};
        c[1] = w;
        c[2] = 5 * c[1];
        c[3] = 2 * c[1] - 150;
        c[0] = c[3];
        c[4] = 2 * c[1] + 100;
        c[5] = c[4] - 600;
        c[6] = 2 * c[1];
        c[1] = int(std::lround(width / 16.0 + 400));
        c[7] = (c[3] + 1000) * 2;
        for (int col = 0; col < ReturnEntry::kCols; ++col)
            flexMSEntry->setColWidth(col, c[col]);
        // The box, the look-up button and the up-down take the height of a data row, passed
        // through tw.
        const int cell = flexMSEntry->RowHeight(1);
        txtEntry->resize(txtEntry->width(), tw(cell));
        cmdEntry->resize(cmdEntry->width(), tw(cell));
        UpDown->resize(UpDown->width(), tw(cell));
        // Stays disabled unless a patient is set below, so no rows can be entered without one.
        flexMSEntry->setEnabled(false);
        // 4. The save set.
        BuildSaveSet();
        // 5. The editor waits for the grid's first focus.
        FirstFocus = true;
        // 6. Rows for a patient.
        if (!PatientID.isEmpty()) {
            flexMSEntry->setEnabled(true);
            flexMSEntry->setCurrentCell(1, 1);
            m_entry.clearAll();
            txtEntry->clear();
        }
        // 7. Buttons.
        cmdPrintSave->setEnabled(false);
        cmdSave->setEnabled(false);
        cmdClearRow->setEnabled(false);
        // The move to row 1 opened the editor: it waits, shut, for the
        // grid's first focus.
        shutEditor();
    } catch (const std::exception& e) {
        // Cleared here as well, so the early return leaves no loading flag set.
        m_loading = false;
        msg(QStringLiteral("Error in Form_Load: ") + orvan::ui::failureReason(e) + QStringLiteral(" (Number: ") +
                QString::number(orvan::ui::failureNumber(e)) + QLatin1Char(')'),
            Buttons::Ok, Icon::Critical, QStringLiteral("Error"));
        return;
    }
    m_loading = false;
}

void frmReturn::BuildSaveSet() {
    // The headings of the seven save-set columns, split at '|' with their trailing spaces kept.
    static const QStringList heads = QStringLiteral("Charge Slip |Code |Product Description |Qty. Issued |Qty. Returned|Stock#|Amount ")
                                         .split(QLatin1Char('|'));
    static const int widths[] = {1200, 600, 2000, 1125, 1350, 1000, 1000};
    auto* g = mshflexReturnDrugs;
    g->setCols(7);
    // Two rows: the heading, and one data row for the first record.
    g->setRows(2);
    g->Clear();
    for (int col = 0; col < 7; ++col) {
        g->setTextMatrix(0, col, heads[col]);
        g->setColWidth(col, widths[col]);
    }
    const auto rows = m_entry.BuildSaveSet();
    for (const auto& r : rows) {
        int at = 1;
        // A record goes into row 1 while that row's first cell is blank, otherwise into a new last
        // row. Three records land in rows 1, 2 and 3 as the grid grows to 4 rows.
        if (!g->TextMatrix(1, 0).trimmed().isEmpty()) {
            g->setRows(g->Rows() + 1);
            at = g->Rows() - 1;
        }
        for (int col = 0; col < 7; ++col)
            g->setTextMatrix(at, col, r[size_t(col)]);
    }
}

// Empties the rows and the box, turns both send buttons off and closes the editor; the save set
// stays as it was.
void frmReturn::ClearEntryGrid() {
    m_entry.clearAll();
    txtEntry->clear();
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    shutEditor();
}

// --- the editor ------------------------------------------------------------------------

// The grid's floating editor, with the form's own boxes: the look-up button
// beside Code, the up-down beside Qty. Returned; the box a little lower than
// its cell.  A cell is written only by the form's commit.
void frmReturn::setUpEditor() {
    using orvan::ui::EditorKey;
    m_editor = new orvan::ui::FlexEditorLayer(flexMSEntry);
    m_editor->setTextBox(txtEntry);
    for (int col = 0; col < ReturnEntry::kCols; ++col) {
        // ColumnEditor picks the side widget, the look-up button or the up-down; other columns get
        // the text box alone.
        const int kind = ReturnEntry::ColumnEditor(col);
        if (kind == ReturnEntry::WithButton)
            m_editor->setSideWidget(col, cmdEntry);
        else if (kind == ReturnEntry::WithUpDown) {
            m_editor->setSideWidget(col, UpDown);
            // Qty. Returned: a typed quantity replaces the one the cell
            // holds, never adds to it.
            m_editor->setSelectAllInColumn(col);
        }
    }
    m_editor->setPlacement([](int, int, const QRect& cell) {
        // Full cell width and the cell height less tw(25), never below 1.
        return QRect(cell.left(), cell.top(), cell.width(), std::max(1, cell.height() - tw(25)));
    });
    m_editor->setSelectAllOnOpen(false);
    auto& editing = m_editor->editing();
    editing.setWriteMode(orvan::ui::EditorWrite::Never);
    // Row 0 is the heading, and locked columns never open.
    editing.setCellTest([](int row, int col) { return row >= 1 && !ReturnEntry::IsLockedColumn(col); });
    editing.setKeyHook([](int, int col, QChar typed) { return ReturnEntry::filterKey(col, typed); });
    editing.setKeyEnabled(EditorKey::Escape, false);
    // PageUp and PageDown are marked taken so they reach the move hook below.
    editing.setKeyTaken(EditorKey::PageUp, true);
    editing.setKeyTaken(EditorKey::PageDown, true);
    editing.setReopenKeepsText(true);
    for (int col = 0; col < ReturnEntry::kCols; ++col) {
        editing.setMaxLength(col, ReturnEntry::ColumnMaxLength(col));
        // Enter in any column commits, and commit chooses a typed write or a look-up by column.
        editing.setEnterStep(col, [this](int) { commit(); });
    }
    // The keys move by the entry's rule; a row key that cannot move shuts
    // the editor on its cell, a column key leaves it open.
    editing.setMoveHook([this](EditorKey key, int row, int col) -> std::optional<QPoint> {
        using Move = ReturnEntry::Move;
        Move move;
        switch (key) {
        case EditorKey::Home: move = Move::PrevColumn; break;
        case EditorKey::End: move = Move::NextColumn; break;
        case EditorKey::Up: move = Move::RowUp; break;
        case EditorKey::Down: move = Move::RowDown; break;
        case EditorKey::PageUp: move = Move::PageUp; break;
        case EditorKey::PageDown: move = Move::PageDown; break;
        // Any other key stays on its cell.
        default: return QPoint(col, row);
        }
        const ReturnEntry::Cell from{row, col};
        // pageRows gives PageUp and PageDown a step of one visible page.
        const ReturnEntry::Cell to = ReturnEntry::cellAfter(move, from, pageRows());
        if (to == from && move != Move::NextColumn && move != Move::PrevColumn)
            return std::nullopt;
        return QPoint(to.col, to.row);
    });
    connect(&editing, &orvan::ui::FlexEditing::keyPressed, this, [this](EditorKey key) {
        if (key == EditorKey::Escape) {
            escape(txtEntry);
            return;
        }
        // The grid may scroll to show where the key leads: the editor follows.
        m_entering = true;
        QMetaObject::invokeMethod(this, [this] { m_entering = false; }, Qt::QueuedConnection);
    });
    connect(&editing, &orvan::ui::FlexEditing::doubleClicked, this, [this] { txtEntry_DblClick(); });
}

void frmReturn::shutEditor() {
    // Cancelling closes the editor without writing its text.
    m_editor->editing().cancel();
}

int frmReturn::pageRows() const {
    // The count of rows that fit the viewport, using row 1's height. A 300-high viewport with
    // 20-high rows gives 15; a zero row height gives 1, and the result is never below 1.
    const int h = flexMSEntry->rowHeight(1);
    return std::max(1, h > 0 ? flexMSEntry->viewport()->height() / h : 1);
}

void frmReturn::gridTakesFocus() {
    // m_gotFocus counts GotFocus calls; an unchanged count after setFocus means no focus event ran
    // it.
    const int before = m_gotFocus;
    flexMSEntry->setFocus();
    // A grid that held the focus already, or a window not active, gets no
    // focus event: the moves must not wait for the next one.
    if (m_gotFocus == before)
        flexMSEntry_GotFocus();
}

// --- grid events --------------------------------------------------------------------

// A click on the current cell shows its editor again, with the text it held.
void frmReturn::flexMSEntry_Click() {
    m_editor->editing().reopen();
}

void frmReturn::flexMSEntry_EnterCell() {
    if (m_loading)
        return;
    const int row = flexMSEntry->Row();
    const int col = flexMSEntry->Col();
    // A column below 0 means there is no current cell.
    if (col < 0)
        return;
    // The heading row is no return row: the grid's own keys stop at row 1.
    if (row < 1) {
        flexMSEntry->setCurrentCell(1, col);
        return;
    }
    // The send buttons follow whether any row is complete, and Clear Row follows whether the
    // entered row holds anything.
    enableSend(m_entry.AnyRowComplete());
    cmdClearRow->setEnabled(!m_entry.IsRowEmpty(row));
    // Marks any scroll that follows as the grid bringing this cell into view.
    m_entering = true;
    QMetaObject::invokeMethod(this, [this] { m_entering = false; }, Qt::QueuedConnection);
}

void frmReturn::flexMSEntry_GotFocus() {
    ++m_gotFocus;
    // A disabled grid (no patient) or the heading row opens nothing and updates no buttons.
    if (!flexMSEntry->isEnabled() || flexMSEntry->Row() < 1)
        return;
    // Only the first focus after a load opens the editor.
    if (FirstFocus) {
        FirstFocus = false;
        m_editor->editing().reopen();
    }
    cmdClearRow->setEnabled(!m_entry.IsRowEmpty(flexMSEntry->Row()));
    enableSend(m_entry.AnyRowComplete());
}

void frmReturn::flexMSEntry_Scroll() {
    // A scroll while loading or with the box hidden changes nothing.
    if (m_loading || !txtEntry->isVisible())
        return;
    // The grid scrolling to show a cell just entered: the editor follows it.
    if (m_entering) {
        m_editor->placeAgain();
        return;
    }
    // Text not confirmed with Enter is dropped: the cell keeps what it held.
    shutEditor();
    // The box takes the current cell's stored text again, ready for a reopen.
    const int row = flexMSEntry->Row(), col = flexMSEntry->Col();
    if (row >= 1 && col >= 0)
        txtEntry->setText(m_entry.text(row, col));
}

// --- commit and look-up --------------------------------------------------------------

void frmReturn::txtEntry_DblClick() {
    commit();
}

void frmReturn::commit() {
    const int row = flexMSEntry->Row();
    const int col = flexMSEntry->Col();
    if (row < 1)
        return;
    // Columns 4, 6 and 7 are typed; in any other column the box text goes to the look-up, whose
    // outcome decides the move.
    if (col != 4 && col != 6 && col != 7) {
        lookUp();
        return;
    }
    const QString text = txtEntry->text();
    if (!writeTyped(row, col, text))
        return;
    shutEditor();
    m_entry.setText(row, col, text);
    // Then down to column 1 of the next row, staying on kLastRow when already there.
    flexMSEntry->setCurrentCell(std::min(row + 1, kLastRow), 1);
}

// The quantity's check and the total; false when the quantity is refused.
bool frmReturn::writeTyped(int row, int col, const QString& text) {
    // Only column 4 is checked: commitQuantity refuses a quantity above the one issued, and an
    // accepted one renews the total.
    if (col == 4) {
        if (!m_entry.commitQuantity(row, text)) {
            noteEditRefused(QApplication::focusWidget());
            msg(QStringLiteral("Quantity returned is greater than quantity issued."), Buttons::Ok, Icon::Exclamation,
                kNotification);
            txtEntry->setFocus();
            return false;
        }
        setTotal();
    }
    m_entry.setText(row, col, text);
    return true;
}

// A command that reads the rows takes what is typed in Qty. Returned or a
// remark as Enter does, and looks up a code put into Code (pasted: Code
// takes no typed character) as Enter does, the editor staying on its cell.
// An emptied Code box is nothing to look up.
bool frmReturn::endOpenEntry() {
    const auto& e = m_editor->editing();
    const int row = e.row();
    const int col = e.col();
    // A closed editor, the heading row or an unchanged text needs nothing, so the method returns
    // true.
    if (!e.isOpen() || row < 1)
        return true;
    const QString text = txtEntry->text();
    if (text == flexMSEntry->TextMatrix(row, col))
        return true;
    // Code returns true for an emptied box; otherwise it returns the look-up's result without
    // moving on.
    if (col == 1)
        return text.trimmed().isEmpty() || lookUp(false);
    if (col != 4 && col != 6 && col != 7)
        return true;
    // Only Qty. Returned can return false; columns 6 and 7 always return true after the write.
    return writeTyped(row, col, text);
}

void frmReturn::cmdEntry_Click() {
    lookUp();
}

bool frmReturn::lookUp(bool moveOn) {
    const int row = flexMSEntry->Row();
    if (row < 1)
        return false;
    ReturnEntry::Lookup found;
    try {
        // A missing drug object or connection is raised as a DbError, so it reaches the same error
        // box as a failed look-up.
        if (!modGlobals.gobjDrug || !modGlobals.gobjIssuedMedicines || !modGlobals.gobjDrug->connection())
            throw orvan::db::DbError(QStringLiteral("The drug components are not connected."));
        const ReturnEntry::LookupContext ctx{PatientID, isCSRMode, lblPatInfo[2]->text(), lblPatInfo[9]->text()};
        found = m_entry.lookUp(row, txtEntry->text(), ctx, *modGlobals.gobjDrug->connection(), *modGlobals.gobjDrug,
                               *modGlobals.gobjIssuedMedicines,
                               [](const QString& text) { msg(text, Buttons::Ok, Icon::Information, kNotification); });
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
    using O = ReturnEntry::Outcome;
    // Pending clears the box and Closed keeps it and focuses it; both return false.
    switch (found.outcome) {
    case O::Pending:
        txtEntry->clear();
        return false;
    case O::Closed:
        if (txtEntry->isVisible())
            txtEntry->setFocus();
        return false;
    case O::Accepted:
        if (!found.text.isEmpty() && !moveOn) {
            // The command goes on from the cell the user is on, which
            // shows the item taken.
            txtEntry->setText(found.text);
            m_editor->editing().edit(found.text);
            return true;
        }
        if (!found.text.isEmpty()) {
            // On to the next column, with the focus.
            txtEntry->clear();
            shutEditor();
            // The next column by the entry's rule. If the rule leaves the cell unchanged, the
            // editor reopens there instead of moving.
            const ReturnEntry::Cell to = ReturnEntry::cellAfter(ReturnEntry::Move::NextColumn, {row, flexMSEntry->Col()}, pageRows());
            if (to.row != row || to.col != flexMSEntry->Col())
                flexMSEntry->setCurrentCell(to.row, to.col);
            else
                m_editor->editing().reopen();
            // The grid takes the focus first, so its GotFocus updates the buttons before the box
            // takes the focus back.
            gridTakesFocus();
            if (txtEntry->isVisible())
                txtEntry->setFocus();
            return true;
        }
        // Accepted with empty text falls through, leaving the box empty and returning true.
        // Refused shows its text and returns false.
        [[fallthrough]];
    case O::Refused:
        txtEntry->setText(found.text);
        if (txtEntry->isVisible())
            txtEntry->setFocus();
        return found.outcome == O::Accepted;
    }
    return false;
}

void frmReturn::UpDown_UpClick() {
    // upClick always gives a text. downClick may give none, and then the box keeps what it holds.
    txtEntry->setText(ReturnEntry::upClick(txtEntry->text()));
}

void frmReturn::UpDown_DownClick() {
    if (const auto t = ReturnEntry::downClick(txtEntry->text()))
        txtEntry->setText(*t);
}

// --- buttons -----------------------------------------------------------------------------

void frmReturn::cmdClearRow_Click() {
    const int row = flexMSEntry->Row();
    // The heading row or an empty row has nothing to clear, and no question is asked.
    if (row < 1 || m_entry.IsRowEmpty(row))
        return;
    if (msg(QStringLiteral("Are you sure to delete the item?"), Buttons::YesNo, Icon::Question, kConfirmation) != Answer::Yes)
        return;
    // After the row goes, the total is renewed and the save set is rebuilt from the remaining
    // rows.
    m_entry.clearRow(row);
    setTotal();
    cmdClearRow->setEnabled(false);
    shutEditor();
    txtEntry->clear();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
    BuildSaveSet();
}

void frmReturn::cmdClose_Click() {
    if (msg(QStringLiteral("Are you sure to leave this window?"), Buttons::YesNo, Icon::Question, kConfirmation) == Answer::Yes)
        unload();
}

bool frmReturn::formQueryUnload() {
    // Only complete rows count as unsaved. No keeps the form open, and anything else lets it
    // unload.
    if (m_entry.AnyRowComplete() &&
        msg(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), Buttons::YesNo, Icon::Question,
            kConfirmation) == Answer::No)
        return false;
    return true;
}

void frmReturn::cmdPosted_Click() {
    // Each list lives on the stack and is shown modally, so it closes before the method returns.
    frmListPosted list(this);
    list.setIsCSRMode(isCSRMode);
    list.setIdNum(lblPatInfo[9]->text().trimmed());
    list.showModal();
}

void frmReturn::cmdRevoke_Click() {
    frmPendingReturnedItems list(this);
    // The pending list gets the patient's labels as shown, untrimmed.
    list.setIdNum(lblPatInfo[9]->text());
    list.HospNo = lblPatInfo[0]->text();
    list.Room = lblPatInfo[4]->text();
    list.Station = lblPatInfo[1]->text();
    list.PName = lblPatInfo[2]->text();
    list.Doctor = lblPatInfo[3]->text();
    list.Age = lblPatInfo[7]->text();
    list.Sex = lblPatInfo[8]->text();
    list.showModal();
}

void frmReturn::lblPatInfo_Change(int index) {
    // Only label 5, the credit-memo box, clears anything.
    if (index != 5)
        return;
    m_entry.clearAfterSlip();
    txtEntry->clear();
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    shutEditor();
}

void frmReturn::enableSend(bool on) {
    cmdPrintSave->setEnabled(on);
    cmdSave->setEnabled(on);
}

void frmReturn::setTotal() {
    // The total is written with a trailing space.
    lblPatInfo[6]->setText(m_entry.TotalAmount() + QLatin1Char(' '));
}

void frmReturn::showError(const std::exception& e) {
    orvan::ui::showNumberedFailure(e);
}

// --- keys ------------------------------------------------------------------------------

void frmReturn::escape(QWidget* from) {
    // Close asks first. The focus moves to Close only if the user stayed and the key came from the
    // grid, the box or the look-up button.
    cmdClose_Click();
    if (isVisible() && (from == flexMSEntry || from == txtEntry || from == cmdEntry))
        cmdClose->setFocus();
}

// Esc anywhere asks to leave (in the editor's box, the editor reports it);
// a key in the grid shows its editor again first.
bool frmReturn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Esc in txtEntry is left to the editor, whose keyPressed handler calls escape; returning
        // true keeps Esc from the watched widget.
        if (orvan::ui::editorKeyOf(k->key()) == orvan::ui::EditorKey::Escape && watched != txtEntry) {
            escape(qobject_cast<QWidget*>(watched));
            return true;
        }
        if (watched == flexMSEntry) {
            // The key still goes on to the grid after the editor reopens.
            m_editor->editing().reopen();
            return false;
        }
    }
    // The m_loading test keeps focus during a load from opening the editor early.
    if (event->type() == QEvent::FocusIn && watched == flexMSEntry && !m_loading)
        flexMSEntry_GotFocus();
    return Form::eventFilter(watched, event);
}

void frmReturn::keyPressEvent(QKeyEvent* event) {
    // An Esc that reaches the form itself asks to leave, with no widget to refocus.
    if (event->key() == Qt::Key_Escape) {
        escape(nullptr);
        event->accept();
        return;
    }
    Form::keyPressEvent(event);
}

// --- sending -------------------------------------------------------------------------

// The gate reads the billing date of the return's own admission: a number
// that opens no admission (an out-patient's visit) is not gated.
bool frmReturn::accountClosed() {
    Dravik::clsPatientSearch* search = modGlobals.gobjPatientSearch.get();
    // With no patient search object, the account counts as not closed. IsAccountClosed is asked
    // only after OpenAdmission succeeds.
    if (!search || !search->Admission.OpenAdmission(PatientID.trimmed()))
        return false;
    return modGlobalsFn::IsAccountClosed();
}

void frmReturn::cmdPrintSave_Click() {
    try {
        if (accountClosed())
            return;
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    for (;;) {
        {
            // The dialog is scoped so it is gone before gstrValidatedBy is read; an empty value
            // means no one validated.
            frmTransaction_UserValidation validation(this);
            validation.PostOrCancel = 1;
            validation.showModal();
        }
        if (!modGlobals.gstrValidatedBy.isEmpty())
            break;
        // No gives up the send; Yes shows the validation again.
        if (msg(QStringLiteral("Selected transaction(s) will not be saved. ") + QLatin1Char('\n') +
                    QStringLiteral("Are you sure you want to return this medicine(s)?"),
                Buttons::YesNo, Icon::Question, kConfirmation) == Answer::No)
            return;
    }
    // Off for the send. The error exits turn it back on from the rows, and the row-check exit
    // leaves that to the grid's focus.
    cmdPrintSave->setEnabled(false);
    // Each unfinished row asks in turn. Yes stops the send and sets m_stoppedAtRowCheck, which the
    // next Save passes as erase. No moves on, and after the last row the send goes ahead.
    for (const int r : m_entry.UnfinishedRows()) {
        if (msg(QStringLiteral("Row ") + QLatin1Char(' ') + QString::number(r) +
                    QStringLiteral(" can't be saved. Please enter the quantity to be returned. Do you want to enter the quantity now?"),
                Buttons::YesNo, Icon::Critical, kConfirmation) == Answer::Yes) {
            m_stoppedAtRowCheck = true;
            gridTakesFocus();
            return;
        }
    }
    // Rebuilt so the save-set grid matches the rows being sent.
    BuildSaveSet();
    orvan::supplies::SendRequest req;
    req.hospNum = lblPatInfo[0]->text().trimmed();
    req.admission = lblPatInfo[9]->text().trimmed();
    req.patientId = PatientID.trimmed();
    req.creditMemo = lblPatInfo[5]->text().trimmed();
    req.csrMode = isCSRMode;
    req.validatedUser = modGlobals.gstrValidatedBy;
    req.rows = m_entry.BuildSaveSet();
    req.remark = m_entry.JoinedRemarks();
    req.noDirectReturnSupplies = modGlobals.gclsGlobalReturn->NoDirectReturnSupplies();
    QString number;
    try {
        if (!modGlobals.gobjDrug || !modGlobals.gobjDrug->connection())
            throw orvan::db::DbError(QStringLiteral("The drug component is not connected."));
        req.requestParamCount = requestParamCount ? requestParamCount() : 12;
        number = orvan::supplies::ReturnSend(*modGlobals.gobjDrug->connection(), *modGlobals.gobjDrug).SaveReturns(req);
    } catch (const orvan::supplies::PendingReturnError& e) {
        msg(e.message(), Buttons::Ok, Icon::Information, kNotification);
        enableSend(m_entry.AnyRowComplete());
        return;
    } catch (const std::exception& e) {
        showError(e);
        enableSend(m_entry.AnyRowComplete());
        return;
    }
    // On success, the returned number goes into label 5, which empties the rows; the total is
    // cleared and the form reloaded.
    m_stoppedAtRowCheck = false;
    setPatInfo(5, number + QLatin1Char(' '));
    lblPatInfo[6]->clear();
    Form_Load();
    // The Send button, now off, would hand the focus to the next button:
    // the next keys are the grid's.
    gridTakesFocus();
}

void frmReturn::cmdSave_Click() {
    try {
        if (accountClosed())
            return;
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    orvan::supplies::HiddenSaveRequest req;
    req.hospNum = lblPatInfo[0]->text().trimmed();
    req.admission = lblPatInfo[9]->text().trimmed();
    req.doctor = lblPatInfo[3]->text().trimmed();
    req.room = lblPatInfo[4]->text().trimmed();
    req.creditMemoBox = lblPatInfo[5]->text();
    req.patientId = PatientID.trimmed();
    req.employee = modGlobals.employeeCode();
    // erase is true only after a print-and-save stopped at the row check.
    req.erase = m_stoppedAtRowCheck;
    // Only complete rows go to the hidden save.
    req.rows = m_entry.CompleteRows();
    QString number;
    try {
        if (!modGlobals.gobjDrug || !modGlobals.gobjDrug->connection())
            throw orvan::db::DbError(QStringLiteral("The drug component is not connected."));
        number = orvan::supplies::ReturnSend(*modGlobals.gobjDrug->connection(), *modGlobals.gobjDrug).SaveHidden(req);
    } catch (const orvan::supplies::PendingReturnError& e) {
        msg(e.message(), Buttons::Ok, Icon::Information, kNotification);
        return;
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // A renewed number shows in the box (which empties the rows); the number
    // the box held stays as it was.
    if (number != lblPatInfo[5]->text().trimmed())
        setPatInfo(5, number + QLatin1Char(' '));
}

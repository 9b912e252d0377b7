#pragma once
// The rules of the charge grid of the request forms, apart from any widget:
// its rows (a row model the grid control shows), its cell cursor and column
// locks, the form's grid flags, and the four grid events with their
// per-column steps and the cursor steering.
//
// Cells are addressed as the grid control addresses them: row 0 is the
// caption row, rows 1 .. RowCount() - 1 hold charges (model row r - 1);
// columns are those of ChargeRow (col::...).  The control mirrors this
// object: it reports the user's cursor moves and commits, and follows the
// cursor, locks and focus the rules set (signals below).  Writes of the
// cursor by the rules raise no CellMoved.
//
// Rows: the last row is the one being entered; when it gets a code an empty
// row is added after it, so there is always one.  deleteRow (F3) removes any
// row but that last empty one.  The total follows the Amount column.
#include "ChargeGridHooks.h"
#include "ChargeRow.h"

#include <QObject>
#include <optional>
#include <set>

namespace orvan::requests {

// What a request form's grid does differently from the others: each form
// gives one table of these, and every step the forms share runs once, here.
struct ChargeGridForm {
    // Captions and widths (twips) of the reader columns 8 to 10.
    QString readerIdCaption = QStringLiteral("ReaderID");
    QString readerNameCaption = QStringLiteral("Reader's Name");
    QString feeCaption = QStringLiteral("Fee");
    int readerWidth = 10;
    // A nurse request's department left by Tab or the mouse is validated as
    // Enter validates it (otherwise the cursor skips to the price).
    bool nurseDepartmentCheckedOnLeave = false;
    // A refused department only sends the cursor back to column 1: the cell
    // keeps its text and no look-up failure is flagged.
    bool refusedDepartmentOnlyReturns = false;
    // Leaving an "MD" code validates the doctor (otherwise it picks a
    // doctor's exam).
    bool doctorCheckedOnLeave = false;
    // Leaving a "ZQ" code looks up the typed code (otherwise the full list),
    // and "EQ"/"OX" codes go to the item-code look-up too.
    bool itemCodeTypedOnLeave = false;
    // Enter looks up other revenue (no stock location) as leaving does.
    bool otherRevenueOnEnter = false;
    // A failed look-up sends the cursor to column 1 at any next move, that
    // column included (otherwise only a move off column 1 clears the flag).
    bool rejectedClearsOnAnyMove = false;
    // Leaving a code of a department without a stock location (and not
    // "MD" or "ZQ") looks it up as other revenue (otherwise nothing).
    bool otherRevenueOnLeave = true;
    // A quantity above the stock on hand of the row's location is refused.
    bool stockLimitOnQuantity = true;
    // A cash-basis opening holds the receipt's open items and nothing else:
    // no entry row follows them, also when the receipt returns none
    // (otherwise an entry row is kept after them).
    bool receiptRowsOnly = true;
};
// The in-patient request form's grid and the out-patient's.
const ChargeGridForm& inPatientGridForm();
const ChargeGridForm& outPatientGridForm();

// The site values the grid's steps read.
struct ChargeGridSite {
    QString phRevenueID;    // gstrPHRevenueID: the pharmacy's stock department
    QString csrRevenueID;   // gstrCSRRevenueID: central supply's
};

// The controls beside the grid that its set-up shows, hides or fills.
struct GridSetupSwitches {
    bool isMarkup = false;          // gblnIsMarkup
    bool isAllowMarkup = false;     // gblnIsAllowMarkup
    bool isTolvane = false;         // gblnIsTolvane
    bool tolvanePatient = false;    // isTolvanePatient of the admission
    QString phRevenueID;
    QString csrRevenueID;
};
struct GridSetupLabels {
    bool showStatBoxes = false;     // chkStat, chkHoliday
    bool showTolvane = false;       // lblTolvane
    bool showStatFee = false;       // chkStatFee
    QString lblCS;
    QString lblPH;
};
GridSetupLabels gridSetupLabels(const GridSetupSwitches& s);

// The one limit of a row's amount, on every grid that prices rows: whether
// price × quantity passes the amount a row may reach (Money::entryLimit),
// or would not fit at all, or the quantity passes ChargeGrid::kQuantityLimit.
// A grid refuses such an entry at its cell with Money::tooLargeText().
bool rowPassesLimit(Money price, Money quantity);

// How an edit that left a charge grid's cell ended, as the grid control saw it.
struct CellEditEnd {
    // The edit changed the cell's text: a Dept. cell left as it was keeps a
    // charged row as it stands.
    bool textChanged = true;
    // It ends for a command that reads the rows (Save, Print), which looks a
    // typed code up as Enter does, whatever leaving the cell would do with
    // it, and stops when the look-up fails; a code left as it was stands.
    bool forCommand = false;
    // The cell's text when the edit opened, where the grid tells it (an
    // edit the user typed into; nothing for Enter on a shut cell): a
    // Quantity the user emptied, or typed as no number, is refused and goes
    // back to it.
    std::optional<QString> startText;
};

class ChargeGrid : public QObject {
    Q_OBJECT
public:
    explicit ChargeGrid(QObject* parent = nullptr);
    explicit ChargeGrid(const ChargeGridForm& form, QObject* parent = nullptr);
    const ChargeGridForm& form() const { return m_form; }
    ~ChargeGrid() override;

    void setLookups(ChargeLookups* l) { m_lookups = l; }
    ChargeLookups* lookupsSet() const { return m_lookups; }   // none before a form set its own
    void setPrompts(ChargePrompts* p) { m_prompts = p; }
    ChargePrompts* prompts() const { return m_prompts; }
    void setSite(const ChargeGridSite& s) { m_site = s; }

    grid::RowModel<ChargeRow>& model() { return m_model; }
    const grid::RowModel<ChargeRow>& model() const { return m_model; }

    // --- the grid control's members ---------------------------------------
    int RowCount() const { return m_model.size() + 1; }
    int ColCount() const { return col::Count; }
    int CurrentRow() const { return m_row; }
    int CurrentCol() const { return m_col; }
    void setCurrentRow(int row);
    void setCurrentCol(int col);
    void setCurrentCell(int row, int col);
    QString CellText(int row, int col) const;
    void SetCellText(int row, int col, const QString& text);
    void LockColumn(int col);
    void UnlockColumn(int col);
    bool isColumnLocked(int col) const { return m_locked.count(col) != 0; }
    Money ColumnSum(int col, int firstRow, int lastRow) const;

    // A charge row by its grid row (1 ..); out of range gives an empty row.
    const ChargeRow& row(int gridRow) const;
    const ChargeRow& current() const { return row(m_row); }
    template <class F>
    void updateRow(int gridRow, F&& change) {
        m_model.update(gridRow - 1, std::forward<F>(change));
    }
    template <class F>
    void updateCurrent(F&& change) {
        updateRow(m_row, std::forward<F>(change));
    }

    // The control reports where the user put the cursor (raises nothing).
    void syncCursor(int row, int col);
    // Whether a row is a receipt's paid row (surcharges::paidAsIs), on a
    // grid that holds one.
    bool isPaidRow(int gridRow) const;

    // --- the form's grid flags ----------------------------------------------
    // The rows are a paid receipt's items and nothing else: no entry row
    // is kept after them.
    bool mblnNoEntryRow = false;
    // The rows hold a paid receipt's items (a cash-basis opening): a paid
    // row keeps its quantity and amount, its Quantity locked as its Amount.
    bool mblnPaidRows = false;
    bool mblnGridChanged = false;
    bool mblnLookupFailed = false;
    bool mblnEditRefused = false;    // the last edit's end refused what was typed
    bool mblnSkipTotals = false;     // the save sets it while it walks the rows
    bool mblnTypeToCode = false;
    bool NurseCommnunication = false;

    // --- set-up and events -------------------------------------------------
    // intRows counts the caption row: 2 gives one empty charge row.
    void Initialize_TableInput(int intRows);
    void Initialize_TableInput() { Initialize_TableInput(2); }
    void grdInput_CellMoved();
    void grdInput_CellEdited(CellEditEnd how = {});
    void grdInput_CellChanged();
    // `how`: the edit Enter ended, when an editor was open.
    void grdInput_KeyEvent(int& keyCode, const CellEditEnd& how = {.textChanged = false});
    // F3: deletes the row, never the last empty one.
    void deleteRow(int gridRow);

    // --- procedures ----------------------------------------------------------
    // price × quantity of the current row (col is the quantity column).
    Money ComputeRowAmount(int col) const;
    // True when another row holds the same department and code.
    bool IsDuplicateItem(const QString& code, const QString& dept) const;
    bool GetRevenueLocation(const QString& revenueID) const;

    // The quantity a row is charged for: the whole number of its leading
    // number (halves to even), 1 when the number is not above 0.
    static qint64 quantityValue(const QString& text);
    qint64 quantityOf(int gridRow) const { return quantityValue(row(gridRow).quantity); }
    // The largest quantity a row takes: past it no priced row stays within
    // Money::entryLimit().
    static constexpr qint64 kQuantityLimit = 999999999;

    Money total() const;
    QString totalText() const { return total().toGrouped(2); }   // for txtGross
    // Recomputes the total now (after a save that skipped it).
    void refreshTotal();

    // The editors of a column: the same on every row.
    enum EditorKind { ListEditor = 2, TextEditor = 3 };
    struct Editor {
        int kind = TextEditor;
        QString items;      // a list editor's items, each ended by CR LF
    };
    std::optional<Editor> editorOf(int col) const;

signals:
    void cursorSet(int row, int col);
    void columnLockChanged(int col, bool locked);
    void focusWanted();
    void saveEnabled();                 // cmdSave and cmdSavePrint
    void totalChanged(orvan::Money total);
    void layoutReset();                 // after Initialize_TableInput

private:
    void departmentEntry(bool keyEvent, bool rowStands = false);
    bool acceptDepartment(const QString& dept, bool rowStands = false);
    // How a Code edit ended: Enter, leaving the cell, or a command's end.
    enum class CodeEnd { Enter, Leave, Command };
    // False: the code's stock item was not taken.
    bool codeEntry(CodeEnd how);
    bool routeCode(CodeEnd how, const QString& code, const QString& dept);
    bool stockLimitRefuses();
    bool priceRefused();
    bool quantityRefused();
    bool emptiedQuantityRefused(const CellEditEnd& how);
    bool amountRefused();
    void checkAmount();
    void settle();
    void followRowLocks();
    void inform(const QString& text, PromptIcon icon, const QString& caption);
    ChargeLookups& lookups() const;
    template <class F>
    bool guardedLookup(F&& lookUp);

    ChargeGridForm m_form;
    grid::RowModel<ChargeRow> m_model;
    ChargeLookups* m_lookups = nullptr;
    ChargePrompts* m_prompts = nullptr;
    ChargeGridSite m_site;
    std::set<int> m_locked;
    int m_row = 1;
    int m_col = 1;
    Money m_lastTotal;
};

} // namespace orvan::requests

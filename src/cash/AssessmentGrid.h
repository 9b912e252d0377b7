#pragma once
// The rules of the cash assessment's charge grid, apart from any widget:
// its rows (a row model the window's flex grid shows), the cell cursor, the
// three column tables, the editors' events and the cursor steering, the row
// amount and the total.
//
// Cells are addressed as the grid addresses them: row 0 is the caption row,
// rows 1 .. RowCount() - 1 hold charges (model row r - 1); columns are acol.
// The window reports the cell the user or the program entered (enterCell);
// the rules move the cursor through cursorWanted, which the window applies
// to its grid (entering the cell again opens its editor anew).
#include "AssessmentGridHooks.h"
#include "AssessmentRow.h"

#include <QObject>
#include <array>
#include <exception>

namespace orvan::cash {

// The holiday greeting typed out one character a tick, then again (the
// request forms' marquee).
struct HolidayMarquee {
    int position = 0;
    // The caption for this tick, or nothing to keep the caption.
    std::optional<QString> tick(const QString& greeting);
};

class AssessmentGrid : public QObject {
    Q_OBJECT
public:
    explicit AssessmentGrid(QObject* parent = nullptr);
    ~AssessmentGrid() override;

    void setLookups(AssessmentLookups* l) { m_lookups = l; }
    void setPrompts(AssessmentPrompts* p) { m_prompts = p; }
    AssessmentPrompts* prompts() const { return m_prompts; }

    grid::RowModel<AssessmentRow>& model() { return m_model; }
    const grid::RowModel<AssessmentRow>& model() const { return m_model; }

    // --- grid members ---------------------------------------------------------
    int RowCount() const { return m_model.size() + 1; }
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    QString TextMatrix(int row, int col) const { return this->row(row).cell(col); }
    void setTextMatrix(int row, int col, const QString& text);
    const AssessmentRow& row(int gridRow) const;
    const AssessmentRow& current() const { return row(m_row); }
    template <class F>
    void updateRow(int gridRow, F&& change) {
        m_model.update(gridRow - 1, std::forward<F>(change));
    }
    template <class F>
    void updateCurrent(F&& change) {
        updateRow(m_row, std::forward<F>(change));
    }
    // Moves the cursor (the window's grid follows through cursorWanted).
    void setCurrentCell(int row, int col);

    // --- the three column tables (columns 1 to 13) -----------------------------
    bool ColumnLocked(int col) const;
    int ColumnKeyKind(int col) const;
    bool ColumnLookup(int col) const { return col == acol::Code; }
    void setColumnLocked(int col, bool locked);
    // Whether entering the cell opens an editor: never column 0.
    bool takesEditor(int col) const { return col > 0 && col < acol::Count && !ColumnLocked(col); }
    // A typed key by the column's kind: upper-cased, dropped (nothing) or kept.
    std::optional<QChar> filterKey(int col, QChar typed) const;

    // --- procedures ------------------------------------------------------------
    // 14 columns, one empty row, the column tables filled.
    void SetupGrid();
    // The window reports the cell entered (a user's or the program's move).
    void enterCell(int row, int col);
    // Enter in the text box or the combo, by the current column.
    void enterKey();
    void MoveToNextCell();
    void LookupRowCode(const QString& code, const QString& dept);
    bool IsDuplicateRow(int row, const QString& dept, const QString& code) const;
    bool IsNewItem(const QString& dept, const QString& code, int row) const;
    bool ValidateRowDepartment(const QString& dept);
    void ComputeAssessmentRow();
    // The editor changed a row's quantity: its amount follows when the edit
    // ends, however it ends (quantityLeft).
    void quantityTyped(int gridRow);
    // An edit of a quantity ended other than by Enter (a key or a click that
    // left the cell, the focus gone, the save): the row's amount becomes
    // what Enter computes, price × quantity, a quantity past the stock on
    // hand or the row's limit being refused as Enter refuses it (false:
    // refused), the cursor staying where the leave took it.  Nothing when
    // no quantity waits.
    bool quantityLeft();
    // Every row's amount within what a row may reach; otherwise the first
    // that passes it is refused at its Amount cell (false).
    bool amountsWithinLimit();
    void ComputeAssessmentTotal();
    Money total() const;
    QString totalText() const { return m_totalText; }

    // The Type combo: a typed key gives the combo's new text (S, R) or
    // nothing (dropped); a change of its text and a pick from its list write
    // the type and the price.
    std::optional<QString> cboEntry_KeyPress(QChar typed) const;
    void cboEntry_Change(int row, const QString& type);
    void cboEntry_Click(int row, const QString& type);

    // Whether a row's amount is typed rather than priced (a doctor's fee, a
    // department priced nothing here): its fee is row data.
    bool isFeeRow(int gridRow) const;
    // The price a change of type gives the row.
    Money typePrice(int gridRow) const;

    // The quantity every surcharge reads: its leading number, an empty
    // Quantity counting one unit.
    static Money surchargeQuantity(const AssessmentRow& row);
    // The holiday rate on the current row: an exam row with a Price or an
    // Amount gets its price raised by the per cent (Amount = Quantity x the
    // raised price); the row's Type becomes ROUTINE whatever its department;
    // the total is the whole column's; the cursor goes to Type.
    void ApplyHolidayRate(Money ratePercent);

    // --- surcharges (none moves the cursor or ends an edit) ----------------------
    // "&Stat" / "&Holiday/Sunday/After 5 P.M." and the one-second tick: every
    // row with an Amount gets Quantity x the price raised by the per cent (a
    // fee: the fee raised, whatever its Quantity); a given type is written
    // into the rows reached.  The total box shows the rows reached, "0.00".
    void applySurcharge(Money percent, const QString& type = QString());
    // The tick: 50 % with both boxes, 30 % with one, nothing with none.
    void surchargeTick(bool stat, bool holiday);
    // The mark-up pick: every row, blank ones included; "MD" rows take a
    // fixed 30 %.  The total box shows the rows' sum, "0.00".
    void applyMarkup(Money percent);
    // Clearing "Mark-up Fee": every row back to its amount without it; the
    // total box shows the whole column, grouped.
    void clearMarkup();
    static bool isFeeRow(const AssessmentRow& row);

    static bool IsD1D2OrNS(const QString& text);
    static QString abandonQuestion() { return QStringLiteral("Abandon current entry?"); }
    // The leading number of a cell's text, exactly.
    static Money cellValue(const QString& text);

signals:
    // The mark-up pick cleared the markers of every row and emptied those of
    // "MD" rows (the window's marker pictures).
    void markersCleared();
    void cursorWanted(int row, int col);
    void focusWanted();
    void totalChanged(const QString& text);

private:
    void departmentEntry();
    void codeEntry();
    void quantityEntry();
    void amountEntry();
    // `stay`: Enter's refusal, which takes the cursor back to Code.
    bool stockLimitRefuses(int gridRow, bool stay);
    bool quantityRefused(int gridRow, bool stay);
    bool amountRefused();
    void computeRow(int gridRow);
    void fail(const std::exception& e);
    void inform(const QString& text, AssessmentIcon icon, const QString& caption);

    grid::RowModel<AssessmentRow> m_model;
    AssessmentLookups* m_lookups = nullptr;
    AssessmentPrompts* m_prompts = nullptr;
    std::array<bool, acol::Count> m_locked{};
    int m_row = 1;
    int m_col = 1;
    int m_quantityWaiting = 0;   // the row whose typed quantity awaits its amount
    QString m_totalText;
};

} // namespace orvan::cash

#pragma once
// The charge grid of the older receivable form, apart from any widget: its
// rows (a row model the editable grid shows), cell cursor, column locks and
// editors, the two prefills, and the four grid events with this form's own
// look-ups and prices (one price for every patient: the item's rate A, plus
// 500 for a portable exam).
//
// Cells are addressed as the grid control addresses them: row 0 is the
// caption row, rows 1 .. RowCount() - 1 hold charges (model row r - 1);
// columns are rcol::....  The control mirrors this object: it reports the
// user's cursor moves and commits, and follows the cursor and locks the
// rules set.  The last row is the one being entered: once it holds a code an
// empty row follows; deleteRow (F3) removes any other row, its nurse request
// number going with it.
#include "platform/Money.h"
#include "platform/widgets/RowModel.h"

#include <QObject>
#include <optional>
#include <set>

namespace orvan::receivables {

struct PrefillRow;

struct ReceivableEntryRow {
    QString dept;                   // 1
    QString code;                   // 2
    QString description;            // 3
    QString type;                   // 4: "STATION" or "STAT/BEDSIDE"
    QString quantity;               // 5: as typed; read by its leading number
    std::optional<Money> unit;      // 6: Amt/Item
    std::optional<Money> amount;    // 7
    QString revenue;                // 8: "LR", "MD", the department, "HS"
    QString doctorId;               // 9 to 11: the doctor of an "HS" row
    QString doctorName;
    std::optional<Money> fee;
    QString nurseRequestNum;        // the ward nurse's request the row came from
    bool fromReceipt = false;       // an item of the paid receipt the form opened with

    bool isBlank() const;
};

namespace rcol {
enum : int {
    Fixed = 0, Dept = 1, Code = 2, Description = 3, Type = 4, Quantity = 5, Unit = 6, Amount = 7, Revenue = 8,
    DoctorId = 9, DoctorName = 10, Fee = 11, Count = 12
};
}

// The grid's columns: captions and widths in twips (8 to 11 have none).
std::vector<grid::Field<ReceivableEntryRow>> receivableEntryFields();

// An amount as the grid writes it ("#####.00": 1250.00, .50, .00).
QString plainNoLeadingZero(const Money& m);

// What a look-up found.
struct FoundItem {
    bool found = false;
    bool cancelled = false;         // the pick list was closed without a choice
    QString code;
    QString description;            // a doctor's: last + "," + first + " " + middle
    Money rateA;
};

// What the rules call out to: the code search, the late-charge look-ups and
// the messages.  The form supplies them over the suite's components; tests
// supply fakes.  A failure of the database throws.
class ReceivableEntryLookups {
public:
    virtual ~ReceivableEntryLookups() = default;
    virtual FoundItem searchDoctor(const QString& text) = 0;
    virtual FoundItem searchExam(const QString& code) = 0;
    virtual FoundItem searchOtherRevenue(const QString& dept, const QString& code) = 0;
    virtual bool isFixedRateRevenue(const QString& code) = 0;
    virtual void warnIfAlreadyCharged(const QString& idNum, const QString& dept, const QString& code,
                                      const QString& description) = 0;
    // The fee of an "HS" row's doctor, by the room's rate class.
    virtual Money doctorFee(const QString& dept, const QString& code, const QString& room) = 0;
    // "Item Code does not exist." and "Doctor code not exist!" (OK, "Message").
    virtual void inform(const QString& text) = 0;
};

class ReceivableEntryGrid : public QObject {
    Q_OBJECT
public:
    explicit ReceivableEntryGrid(QObject* parent = nullptr);

    void setLookups(ReceivableEntryLookups* l) { m_lookups = l; }
    grid::RowModel<ReceivableEntryRow>& model() { return m_model; }
    const grid::RowModel<ReceivableEntryRow>& model() const { return m_model; }

    // What the look-ups read from the form.
    QString idNumber;       // txtIdNum
    QString orNumber;       // txtOrNo: a receipt number "OR..." warns of nothing
    QString room;           // txtRoom
    QString sectionId;      // gstrRevenueID
    bool portable = false;  // chkPortable
    bool TotalOnHold = false;
    QString editedFrom;     // the edited cell's text before the edit
    bool editRefused = false;   // the last edit's end refused what was typed

    // --- the grid control's members -------------------------------------------
    int RowCount() const { return m_model.size() + 1; }
    int CurrentRow() const { return m_row; }
    int CurrentCol() const { return m_col; }
    void setCurrentCell(int row, int col);
    QString CellText(int row, int col) const;
    const ReceivableEntryRow& row(int gridRow) const;
    void LockColumn(int col);
    void UnlockColumn(int col);
    bool isColumnLocked(int col) const { return m_locked.count(col) != 0; }
    Money ColumnSum(int col, int firstRow, int lastRow) const;
    // The control reports where the user put the cursor (raises nothing).
    void syncCursor(int row, int col);

    enum EditorKind { ListEditor = 2, TextEditor = 3 };
    struct Editor {
        int kind = TextEditor;
        QString items;      // a list editor's items, each ended by CR LF
    };
    std::optional<Editor> editorOf(int col) const;

    // --- set-up and prefills ----------------------------------------------------
    // One empty row, the departments as column 1's list, the locks.
    void Initialize_TableInput(const QStringList& departments);
    // A nurse request's rows ("HS", with their request numbers) or a paid
    // receipt's (nothing left to type).  Without rows the grid stays as set up.
    void nursePrefill(const std::vector<PrefillRow>& rows);
    void receiptPrefill(const std::vector<PrefillRow>& rows);

    // --- events ---------------------------------------------------------------------
    void grdInput_CellEdited();
    void grdInput_KeyEvent(int& keyCode);
    void grdInput_CellChanged();
    void grdInput_CellMoved();
    // F3: deletes the row, never the last empty one.
    void deleteRow(int gridRow);

    // The sum of the Amount column.
    Money total() const { return ColumnSum(rcol::Amount, 1, RowCount() - 1); }
    // The coded rows in grid order (what a save takes).
    std::vector<ReceivableEntryRow> codedRows() const;

signals:
    void cursorSet(int row, int col);
    void columnLockChanged(int col, bool locked);
    void layoutReset();
    void saveEnabled();                 // cmdSave and cmdSavePrint
    void totalText(const QString& text);   // for txtGross

private:
    void LookupItemCode(const QString& code);
    void LookupOtherRevenue(const QString& code);
    void ValidateDoctorCode(const QString& code);
    void doctorRow(const FoundItem& d);
    void priced(const FoundItem& item, const QString& dept, const QString& revenue);
    void refreshTotal();
    void computeAmount();
    bool quantityRefused();
    bool unitRefused();
    bool amountRefused();
    std::optional<Money> amountBefore() const;
    static bool passesRowLimit(const ReceivableEntryRow& r, Money quantity);
    void settle();
    template <class F>
    void updateCurrent(F&& change) {
        m_model.update(m_row - 1, std::forward<F>(change));
    }
    ReceivableEntryLookups& lookups() const;

    grid::RowModel<ReceivableEntryRow> m_model;
    ReceivableEntryLookups* m_lookups = nullptr;
    std::set<int> m_locked;
    QString m_departmentItems;
    int m_row = 1;
    int m_col = 1;
};

} // namespace orvan::receivables

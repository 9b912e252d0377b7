#pragma once
// The rules of the return entry: thirty return rows over the entry grid's
// row model, the look-up of an issued item, the quantity commit, the row
// tests, the total and the save set.  No widget: the form places its editor
// and shows what these decide.
#include "platform/Money.h"
#include "platform/widgets/RowModel.h"

#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace orvan::db { class Connection; }
namespace Tavorn { class clsDrug; }
namespace Ostrel { class clsIssuedMedicines; }

namespace orvan::supplies {

// One row of the entry grid, columns 0 to 11.  Qty. Returned keeps its typed
// text; the Amount and the unit price are exact amounts, each shown in the
// pattern it was last written in.
struct ReturnRow {
    QString chargeSlip;                 // 0
    QString code;                       // 1
    QString description;                // 2
    QString qtyIssued;                  // 3
    QString qtyReturned;                // 4, as typed
    QString stock;                      // 5
    std::optional<Money> amount;        // 6
    QString amountPattern;
    QString remarks;                    // 7
    QString col8, col9;
    QString unitPriceText;              // 10, as GetActualUnitPrice wrote it
    QString col11;

    QString cell(int col) const;
    // Text written into a cell; the Amount and the unit price read it as
    // the number it spells.
    void setCell(int col, const QString& text);
};

// A copy of columns 0 to 6 of one complete row (the save set's row).
using SaveSetRow = std::array<QString, 7>;

class ReturnEntry {
public:
    static constexpr int kRows = 30;
    static constexpr int kCols = 12;

    // The editor kinds of ColumnEditor.
    enum Editor { TextOnly = 0, WithButton = 1, WithUpDown = 2 };
    static const QList<int>& LockedColumns();          // 2, 3, 5, 6, 8, 9, 10, 11, 0
    static int ColumnMaxLength(int col);               // 0: no limit
    static int ColumnEditor(int col);
    static bool IsLockedColumn(int col);
    // The format string's headings, column by column.
    static QStringList headings();
    // A typed character in a column: nothing when dropped.  Code takes none,
    // Qty. Returned digits, the point and Backspace, any other column passes
    // upper-cased.
    static std::optional<QChar> filterKey(int col, QChar typed);
    // Where the editor's move keys lead from a cell (rows 1 to kRows): the
    // next column that takes the editor, Qty. Returned going on to the next
    // row's Code; the previous one; a row up or down; a page of `pageRows`
    // up or down.  A move that cannot happen leaves the cell as it is.
    enum class Move { NextColumn, PrevColumn, RowUp, RowDown, PageUp, PageDown };
    struct Cell {
        int row = 1;
        int col = 1;
        bool operator==(const Cell&) const = default;
    };
    static Cell cellAfter(Move move, Cell from, int pageRows);
    // The up-down on Qty. Returned; nothing when Down changes nothing.
    static QString upClick(const QString& text);
    static std::optional<QString> downClick(const QString& text);

    ReturnEntry();

    grid::RowModel<ReturnRow>& model() { return m_model; }
    // Rows count from 1, as the grid's.
    const ReturnRow& row(int r) const { return m_model.row(r - 1); }
    QString text(int r, int col) const { return row(r).cell(col); }
    void setText(int r, int col, const QString& text);
    void clearRow(int r);
    void clearAll();
    // Columns 1 to 11 of every row; the charge slips stay.
    void clearAfterSlip();

    bool IsRowComplete(int r) const;
    bool IsRowEmpty(int r) const;
    bool AnyRowComplete() const;
    QString TotalAmount() const;                        // "###0.00"
    int FindDuplicateRow(const QString& code, const QString& chargeSlip) const;
    std::vector<SaveSetRow> BuildSaveSet() const;
    // The complete rows, whole, in row order (the hidden save's rows).
    std::vector<ReturnRow> CompleteRows() const;
    // The rows a send stops at, in order: Charge Slip to Qty. Issued all
    // written (untrimmed) but the row not complete, the quantity to return
    // still missing.
    std::vector<int> UnfinishedRows() const;
    // The send's remark: the Remarks/Reason of the complete rows, joined.
    QString JoinedRemarks() const;

    // --- statements ------------------------------------------------------------
    static bool IsReturnPending(db::Connection& c, const QString& admission, const QString& chargeSlip,
                                const QString& itemCode);
    static QString GetActualUnitPrice(db::Connection& c, const QString& chargeSlip, const QString& itemCode);

    // --- the look-up of an issued item -----------------------------------------
    struct LookupContext {
        QString patientId;        // PatientID
        bool csrMode = false;
        QString patientName;      // the Name box
        QString admissionBox;     // the Admission No. box, untrimmed
    };
    enum class Outcome {
        Accepted,   // the row holds the item
        Refused,    // a duplicate or a failed search: the code is written, the box keeps the focus
        Pending,    // an open return request: the row untouched, the box emptied
        Closed,     // a list closed without a pick: nothing changes
    };
    struct Lookup {
        Outcome outcome = Outcome::Closed;
        QString text;             // t, what the text box shows
    };
    // `notify` shows an information message captioned "Notification".
    Lookup lookUp(int r, const QString& typed, const LookupContext& ctx, db::Connection& c, Tavorn::clsDrug& drug,
                  Ostrel::clsIssuedMedicines& issued, const std::function<void(const QString&)>& notify);

    // The quantity commit: false when the text exceeds Qty. Issued (nothing
    // changes); true after the Amount is written.
    bool commitQuantity(int r, const QString& text);

private:
    grid::RowModel<ReturnRow> m_model;
};

} // namespace orvan::supplies

#pragma once
// The posted items of an admission as the posted-items window lists them,
// and their totals.  No widget.
#include "platform/Money.h"
#include "platform/database/Recordset.h"
#include "platform/widgets/RowModel.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

namespace orvan::supplies {

// One posted transaction: the fixed column 0 and the drug component's 13
// fields in columns 1 to 13.
struct PostedRow {
    QVector<QVariant> cells = QVector<QVariant>(14);
    QString text(int col) const { return cells.value(col).toString(); }
};

struct PostedTotals {
    Money posted, returned, adjusted;
    Money total() const { return posted - adjusted - returned; }
};

class PostedItems {
public:
    // The grid's headings of an empty list, by mode.
    static QStringList emptyHeadings(bool csrMode);
    // The columns of a list: column 0 blank, then the recordset's fields.
    static std::vector<grid::Field<PostedRow>> fields(const QStringList& headings);
    static std::vector<PostedRow> rows(const db::Recordset& rs);
    // Kind (column 5) trimmed and upper-cased: ISSUED posted, ADJUSTED
    // adjusted, anything else returned; the amount (column 7) read with its
    // commas removed.
    static PostedTotals ComputeTotals(const std::vector<PostedRow>& rows);
    static QString totalText(const Money& m);   // "###,###,##0.00"
    // A return row, whose credit memo can be printed again: its kind,
    // trimmed, is exactly "Returned".
    static bool isReturnRow(const PostedRow& r) { return r.text(5).trimmed() == QLatin1String("Returned"); }
};

} // namespace orvan::supplies

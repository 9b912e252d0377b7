#pragma once
// The request transactions of the site's transaction list: the search, and
// the printed mark of a transaction once its request form was shown.  No
// widgets.
#include "platform/widgets/RowModel.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace orvan::db { class Connection; }

namespace orvan::outpatient {

// One transaction: the procedure's columns in their order.  The list shows
// them from grid column 1 on, after its picture column.
struct TransactionRow {
    QVariantList cells;
    // Grid column n (n >= 1) as it shows: result column n - 1.
    QString text(int gridCol) const;
    QString hospNum() const { return text(2); }
    QString transNum() const { return text(9); }
    // Compared as the grid shows them, without trimming.
    bool officialReceipt() const { return transNum().startsWith(QLatin1String("OR")); }
    bool processed() const { return text(10) == QLatin1String("Y"); }
};

struct TransactionSearch {
    QStringList headings;   // the result's column names
    std::vector<TransactionRow> rows;
};

// Widths in twips of grid columns 0 to 8; later columns keep the default.
extern const int kTransactionWidths[9];

std::vector<grid::Field<TransactionRow>> transactionFields(const QStringList& headings);

class TransactionList {
public:
    explicit TransactionList(db::Connection& c) : m_c(c) {}

    // The text travels as a bound value: a quote or % typed is itself.
    TransactionSearch search(const QString& departmentId, const QString& text);
    // Marks the transaction printed where it is still unmarked; a second
    // mark changes nothing.  Returns the rows it changed.
    int markPrinted(const QString& hospNum, const QString& transNum);

private:
    db::Connection& m_c;
};

} // namespace orvan::outpatient

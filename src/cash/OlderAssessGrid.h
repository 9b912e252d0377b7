#pragma once
// The older assessment grid's rules apart from any widget: its eight item
// rows, the amount of a row and the total, the duplicate test, the key
// filters of its columns and the cell after the current one.
#include "platform/widgets/RowModel.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

namespace orvan::cash {

namespace assess {
enum Column { Marker = 0, Code = 1, Name = 2, Price = 3, Quantity = 4, Amount = 5, Count = 6 };
constexpr int kItemRows = 8;
} // namespace assess

struct AssessLine {
    QString code, name, price, quantity, amount;
};

// The grid's columns: the marker, then "Exam Code", "Exam Name", "Exam
// Price", "Quantity", "Amount" with their widths; every item column takes
// text as typed.
std::vector<grid::Field<AssessLine>> assessFields();

// Price × quantity, "0.00"; an empty or unreadable cell counts as 0.
QString assessAmount(const QString& price, const QString& quantity);
// Whether the Enter step on a cell of the row (Price, Quantity or Amount)
// would take the row past the amount a row may reach (the charge grids'
// rule, requests::rowPassesLimit): the price times the quantity, or the
// typed amount.
bool assessRowPassesLimit(const AssessLine& line, int col);
// The sum of the amounts, "0.00".
QString assessTotal(const std::vector<AssessLine>& lines);
// Another item row (0-based, `row` skipped) holds the code exactly.
bool assessDuplicate(const std::vector<AssessLine>& lines, int row, const QString& code);
// A typed character in a column: capitals in the code, only digits and
// ".+-" (and control characters) in the quantity; nothing means dropped.
std::optional<QChar> assessKey(int col, QChar typed);
// The next open cell after (row, col) of the grid (row 0 the header): the
// next unlocked column of the row, else the first of the next row; nothing
// when the row is the last.
std::optional<QPoint> assessNextCell(int row, int col);
// An amount as "#####.00": no leading zero before the point.
QString hashesFormat(const QString& amount);

} // namespace orvan::cash

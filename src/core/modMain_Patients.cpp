/*
 * Prepares the out-patient display window for a caller that then shows it: it loads the window,
 * puts the caption on the title and both labels, sizes the grid and fills its header row from a
 * bar-separated format string, then applies the optional width and height lists. Grid signals stay
 * blocked until the function returns, so handlers never see the intermediate sizes.
 */
#include "modMain_Patients.h"

#include "patients/frmDisplayOutPatient.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Form.h"

#include <QLabel>

namespace modMain {

void ShowOutPatientSearch(frmDisplayOutPatient& window, int cols, int rows, int fixedCols, int fixedRows,
                          const QString& formatString, const QString& helpText, const QString& colWidths,
                          const QString& rowHeights, const QString& caption) {
    window.load();
    window.setWindowTitle(caption);
    window.lblTitle->setText(caption + QStringLiteral("   "));
    window.lblSTitle->setText(caption + QStringLiteral("   "));

    orvan::ui::FlexGrid& g = *window.grdDispWindow;
    const QSignalBlocker block(&g);
    g.setCols(cols);
    g.setRows(rows);
    g.setFixedCols(fixedCols);
    g.setFixedRows(fixedRows);
    // The format string: one heading text a column, separated by bars.
    const QStringList heads = formatString.split(QLatin1Char('|'));
    // heads.value(c) gives an empty heading when the format string has fewer parts than cols;
    // parts beyond cols are ignored.
    for (int c = 0; c < cols; ++c)
        g.setTextMatrix(0, c, heads.value(c));

    window.lblHelpTip->setText(helpText);

    const QStringList widths = colWidths.split(QLatin1Char(','));
    // Entries past the grid's column count are skipped, and an entry that is not a number gives
    // toInt() 0, which is applied as a width.
    for (int c = 0; c < widths.size() && c < g.Cols(); ++c)
        if (!widths[c].trimmed().isEmpty())
            g.setColWidth(c, widths[c].trimmed().toInt());
    const QStringList heights = rowHeights.split(QLatin1Char(','));
    for (int r = 0; r < heights.size() && r < g.Rows(); ++r)
        if (!heights[r].trimmed().isEmpty())
            g.setRowHeight(r, orvan::ui::tw(heights[r].trimmed().toInt()));
}

} // namespace modMain

/*
 * Holds two out-patient procedures. ShowOutPatientSearch loads a display window and then
 * overwrites its caption, help text, grid shape, headings and sizes. PickRegisteredOPD first
 * checks that the typed text matches any registered visit. It then configures the window through
 * ShowOutPatientSearch, points it at the ledger or the log, shows it modally and returns its
 * admission number.
 */
#include "modMain_Patients.h"

#include "patients/frmDisplayOutPatient.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Form.h"

#include <QLabel>

namespace modMain {

void ShowOutPatientSearch(frmDisplayOutPatient& window, int cols, int rows, int fixedCols, int fixedRows,
                          const QString& formatString, const QString& helpText, const QString& colWidths,
                          const QString& rowHeights, const QString& caption) {
    // Loading first lets the window's own default layout run before it is replaced below.
    window.load();
    window.setWindowTitle(caption);
    window.lblTitle->setText(caption + QStringLiteral("   "));
    window.lblSTitle->setText(caption + QStringLiteral("   "));

    orvan::ui::FlexGrid& g = *window.grdDispWindow;
    // Grid signals are blocked while the grid is reshaped and its headings are written.
    const QSignalBlocker block(&g);
    g.setCols(cols);
    g.setRows(rows);
    g.setFixedCols(fixedCols);
    g.setFixedRows(fixedRows);
    // The format string: one heading text a column, separated by bars.
    const QStringList heads = formatString.split(QLatin1Char('|'));
    // A format with fewer parts than columns leaves the remaining headings empty, since value()
    // returns an empty string past the end.
    for (int c = 0; c < cols; ++c)
        g.setTextMatrix(0, c, heads.value(c));

    window.lblHelpTip->setText(helpText);

    const QStringList widths = colWidths.split(QLatin1Char(','));
    // Widths go to the grid as given, while heights are converted with tw() first.
    for (int c = 0; c < widths.size() && c < g.Cols(); ++c)
        if (!widths[c].trimmed().isEmpty())
            g.setColWidth(c, widths[c].trimmed().toInt());
    const QStringList heights = rowHeights.split(QLatin1Char(','));
    for (int r = 0; r < heights.size() && r < g.Rows(); ++r)
        if (!heights[r].trimmed().isEmpty())
            g.setRowHeight(r, orvan::ui::tw(heights[r].trimmed().toInt()));
}

std::optional<QString> PickRegisteredOPD(orvan::db::Connection& c, QWidget* target, bool ledger, const QString& text)
{
    // A probe with the same text: when it finds nothing, no window is created and nullopt is
    // returned.
    if (c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD"), {text}).isEmpty())
        return std::nullopt;
    frmDisplayOutPatient picker;
    // "600,,," sets only the heading row's height and leaves row 1 as it is.
    ShowOutPatientSearch(picker, 4, 2, 0, 1, QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
                         QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"), QStringLiteral("3500,1000,1000,1000"),
                         QStringLiteral("600,,,"), QStringLiteral("Registered OPD List"));
    picker.Mode = 1;
    // The ledger flag chooses which of the two target flags is set on the window.
    if (ledger)
        picker.Proc = true;
    else
        picker.Neb = true;
    picker.Target = target;
    picker.setSearchText(text);
    picker.showModal();
    return picker.IdNum;
}

} // namespace modMain

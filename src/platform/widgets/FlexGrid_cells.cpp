// The flex grid's cell geometry, row heights and redraw: what the editing
// windows lay their floating editor with.
#include "FlexGrid.h"
#include "Form.h"


namespace orvan::ui {

int FlexGrid::CellLeft() const { return cellRect(Row(), Col()).left() * 15; }
int FlexGrid::CellTop() const { return cellRect(Row(), Col()).top() * 15; }
int FlexGrid::CellWidth() const { return columnWidth(Col()) * 15; }
int FlexGrid::CellHeight() const { return rowHeight(Row()) * 15; }

int FlexGrid::RowHeight(int row) const { return rowHeight(row) * 15; }
void FlexGrid::setRowHeightTwips(int row, int twips) { setRowHeight(row, tw(twips)); }

void FlexGrid::setRedraw(bool on) {
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

} // namespace orvan::ui

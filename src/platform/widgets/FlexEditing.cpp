/*
 * Runs a grid's one-cell-at-a-time editing over GridCells: it holds the current cell, whether the
 * editor is open and the editor's text, and turns keys into commits, cancels and moves.
 * editorKeyOf maps Qt keys to EditorKey, key() dispatches them, and step() finds the target cell.
 * moveTo, leave and open make sure a cell is left, with its edit closed, before the position
 * changes. m_write decides when text reaches the cell: on each change, on leaving, or never.
 * Owners hear through signals and steer moves, typed characters and the ending of edits through
 * hooks.
 */
#include "FlexEditing.h"

#include <QMetaMethod>
#include <Qt>

namespace orvan::ui {

// Return and keypad Enter both become Enter, and F3 becomes DeleteRow; any other Qt key gives no
// EditorKey.
std::optional<EditorKey> editorKeyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return EditorKey::Enter;
    case Qt::Key_Escape: return EditorKey::Escape;
    case Qt::Key_Up: return EditorKey::Up;
    case Qt::Key_Down: return EditorKey::Down;
    case Qt::Key_Home: return EditorKey::Home;
    case Qt::Key_End: return EditorKey::End;
    case Qt::Key_Tab: return EditorKey::Tab;
    case Qt::Key_Backtab: return EditorKey::Backtab;
    case Qt::Key_Left: return EditorKey::Left;
    case Qt::Key_Right: return EditorKey::Right;
    case Qt::Key_PageUp: return EditorKey::PageUp;
    case Qt::Key_PageDown: return EditorKey::PageDown;
    case Qt::Key_F3: return EditorKey::DeleteRow;
    default: return std::nullopt;
    }
}

// These are the keys the editor takes by default; takesKey adds the keys set as taken and drops
// those set as not taken.
bool FlexEditing::acts(EditorKey key) {
    switch (key) {
    case EditorKey::Enter:
    case EditorKey::Escape:
    case EditorKey::Up:
    case EditorKey::Down:
    case EditorKey::Home:
    case EditorKey::End: return true;
    default: return false;
    }
}

// The keys `key` acts on whether or not they are taken from the box (a
// window's other keys act once it takes them).
static bool known(EditorKey key) {
    switch (key) {
    case EditorKey::Tab:
    case EditorKey::Backtab:
    case EditorKey::Left:
    case EditorKey::Right:
    case EditorKey::DeleteRow: return true;
    default: return FlexEditing::acts(key);
    }
}

FlexEditing::FlexEditing(GridCells& cells, QObject* parent) : QObject(parent), m_cells(cells) {}
FlexEditing::~FlexEditing() = default;

void FlexEditing::setKeyEnabled(EditorKey key, bool on) {
    if (on)
        m_keysOff.remove(int(key));
    else
        m_keysOff.insert(int(key));
}

// Keeps the two sets disjoint so that the last call for a key decides: taken and then not taken
// leaves the key only in m_keysNotTaken.
void FlexEditing::setKeyTaken(EditorKey key, bool taken) {
    (taken ? m_keysTaken : m_keysNotTaken).insert(int(key));
    (taken ? m_keysNotTaken : m_keysTaken).remove(int(key));
}

bool FlexEditing::takesKey(EditorKey key) const {
    return m_keysTaken.contains(int(key)) || (acts(key) && !m_keysNotTaken.contains(int(key)));
}

void FlexEditing::setLockedColumns(const QSet<int>& cols) {
    // Replaces any earlier cell test; the set is captured by value, so later changes to the
    // caller's set are not seen.
    m_cellTest = [cols](int, int col) { return !cols.contains(col); };
}

bool FlexEditing::takesEditor(int row, int col) const {
    if (row < m_cells.fixedRows() || col < m_cells.fixedCols() || row >= m_cells.rowCount() ||
        col >= m_cells.colCount())
        return false;
    return !m_cellTest || m_cellTest(row, col);
}

void FlexEditing::moveTo(int row, int col) {
    // Moving to the current cell does nothing at all, so an open edit there survives and no
    // cellEntered is raised.
    if (row == m_row && col == m_col)
        return;
    // The old cell is left first (its text written under OnLeave, then closed and cellLeft
    // raised), so those signals still carry the old position.
    leave();
    m_row = row;
    m_col = col;
    // A fixed cell is only passed through: nothing opens, nothing is raised.
    if (row < m_cells.fixedRows() || col < m_cells.fixedCols())
        return;
    emit cellEntered(row, col);
    if (m_opensOnEntry && takesEditor(row, col))
        open();
}

void FlexEditing::reopen() {
    if (m_open || m_row < 0 || !takesEditor(m_row, m_col))
        return;
    // With m_reopenKeepsText set, the editor resumes on the text it already had and raises resumed
    // instead of reloading the cell and raising opened.
    if (!m_reopenKeepsText) {
        open();
        return;
    }
    m_open = true;
    emit resumed(m_row, m_col);
}

bool FlexEditing::doubleClick() {
    // Answers false when the editor is shut or when nothing listens, so the caller can handle the
    // double-click in its usual way.
    if (!m_open || !isSignalConnected(QMetaMethod::fromSignal(&FlexEditing::doubleClicked)))
        return false;
    emit doubleClicked(m_row, m_col);
    return true;
}

void FlexEditing::openAt(int row, int col) {
    leave();
    m_row = row;
    m_col = col;
    open();
}

void FlexEditing::open() {
    // The editor's text starts as the cell's text; edit() compares against it, so retyping the
    // same text raises nothing.
    m_text = m_cells.cellText(m_row, m_col);
    m_open = true;
    emit opened(m_row, m_col, m_text);
}

// Text not confirmed stays out of the cell when only a commit writes it.
void FlexEditing::leave() {
    const bool wasOpen = m_open;
    if (wasOpen && m_write == EditorWrite::OnLeave)
        m_cells.setCellText(m_row, m_col, m_text);
    m_open = false;
    if (wasOpen)
        emit closed();
    // cellLeft is raised for a data cell at a real position whether or not an edit was open there.
    if (m_row >= m_cells.fixedRows() && m_col >= m_cells.fixedCols() && m_row >= 0 && m_col >= 0)
        emit cellLeft(m_row, m_col);
}

void FlexEditing::edit(const QString& text) {
    if (!m_open || text == m_text)
        return;
    m_text = text;
    if (m_write == EditorWrite::EachChange)
        m_cells.setCellText(m_row, m_col, m_text);
    emit textChanged(m_row, m_col, m_text);
}

std::optional<QChar> FlexEditing::filterKey(QChar typed) const {
    return m_keyHook ? m_keyHook(m_row, m_col, typed) : std::optional<QChar>(typed);
}

// An editor that is already shut counts as a success. Otherwise the edit closes, and m_leaveHook
// may refuse the ending; key() then keeps the cursor where it is.
bool FlexEditing::endEdit(std::optional<EditorKey> how) {
    if (!m_open)
        return true;
    if (m_write == EditorWrite::OnLeave)
        m_cells.setCellText(m_row, m_col, m_text);
    m_open = false;
    emit closed();
    return m_leaveHook ? m_leaveHook(m_row, m_col, how) : true;
}

void FlexEditing::cancel() {
    if (m_open) {
        m_open = false;
        emit closed();
    }
}

void FlexEditing::write() {
    if (m_open && m_write != EditorWrite::Never)
        m_cells.setCellText(m_row, m_col, m_text);
}

// The cell a move key leads to: Up and Down keep the column and stop at the
// first data row and the last row; Home and End pass over cells that take
// no editor and stop at the ends; Left and Right stop at the ends; Tab and
// Backtab go on to the next row (back to the one before) and stop at the
// grid's ends, passing over hidden columns (and, when the window says so,
// cells that take no editor).
std::optional<QPoint> FlexEditing::step(EditorKey key) const {
    switch (key) {
    case EditorKey::Left:
        if (m_col - 1 >= m_cells.fixedCols())
            return QPoint(m_col - 1, m_row);
        return std::nullopt;
    case EditorKey::Right:
        if (m_col + 1 < m_cells.colCount())
            return QPoint(m_col + 1, m_row);
        return std::nullopt;
    case EditorKey::Tab:
    case EditorKey::Backtab: {
        const int d = key == EditorKey::Tab ? 1 : -1;
        const int first = m_cells.fixedCols(), last = m_cells.colCount() - 1;
        int r = m_row, c = m_col;
        // One row's columns at most; a walk over cells that take no editor
        // may cross to the next row.
        const int cells = (last - first + 1) * (m_tabToEditorCells ? 2 : 1) - 1;
        for (int passed = 0; passed <= cells; ++passed) {
            c += d;
            if (c > last) {
                if (r + 1 >= m_cells.rowCount())
                    return std::nullopt;
                ++r;
                c = first;
            } else if (c < first) {
                // Backtab stops at the first data row and does not wrap into the fixed rows.
                if (r - 1 < m_cells.fixedRows())
                    return std::nullopt;
                --r;
                c = last;
            }
            if (m_cells.columnShown(c) && (!m_tabToEditorCells || takesEditor(r, c)))
                return QPoint(c, r);
        }
        return std::nullopt;
    }
    case EditorKey::Up:
        if (m_row - 1 >= m_cells.fixedRows())
            return QPoint(m_col, m_row - 1);
        return std::nullopt;
    case EditorKey::Down:
        if (m_row + 1 < m_cells.rowCount())
            return QPoint(m_col, m_row + 1);
        return std::nullopt;
    case EditorKey::Home:
        // Home takes the nearest cell to the left that takes an editor, not the row's first one:
        // from column 4, with column 3 locked, it lands on column 2.
        for (int c = m_col - 1; c >= m_cells.fixedCols(); --c)
            if (takesEditor(m_row, c))
                return QPoint(c, m_row);
        return std::nullopt;
    case EditorKey::End:
        for (int c = m_col + 1; c < m_cells.colCount(); ++c)
            if (takesEditor(m_row, c))
                return QPoint(c, m_row);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool FlexEditing::key(EditorKey key) {
    // Unknown keys go back to the caller unless they were set as taken. keyPressed is raised
    // before the enabled check, so a disabled key is still reported.
    if (!known(key) && !m_keysTaken.contains(int(key)))
        return false;
    emit keyPressed(key);
    if (!keyEnabled(key) || m_row < 0)
        return false;
    switch (key) {
    case EditorKey::Enter: {
        // Without OnLeave, the text is written (or, under Never, not written) and the edit stays
        // open until the move leaves the cell. With OnLeave the edit ends here, and a refused
        // ending keeps the cursor where it is.
        if (m_write != EditorWrite::OnLeave)
            write();
        else if (!endEdit(key))
            return true;
        const int row = m_row;
        const int col = m_col;
        // A per-column Enter step replaces the move entirely; otherwise m_nextCell picks the next
        // cell, and no next cell means no move.
        if (auto it = m_enterSteps.constFind(col); it != m_enterSteps.cend()) {
            (*it)(row);
        } else if (m_nextCell) {
            if (const auto next = m_nextCell(row, col)) {
                moveTo(next->y(), next->x());
                emit moved(m_row, m_col);
            }
        }
        return true;
    }
    case EditorKey::Escape:
    case EditorKey::DeleteRow:
        // F3 only drops the edit here; what the deletion does is left to whoever handles
        // keyPressed.
        cancel();
        return true;
    default:
        if (m_write == EditorWrite::OnLeave && !endEdit(key))
            return true;
        if (m_moveHook) {
            // A move hook overrides step(): no cell cancels the edit, and the same cell leaves
            // everything as it is.
            const auto next = m_moveHook(key, m_row, m_col);
            if (!next)
                cancel();
            else if (next->y() != m_row || next->x() != m_col) {
                moveTo(next->y(), next->x());
                emit moved(m_row, m_col);
            }
            return true;
        }
        if (const auto next = step(key)) {
            moveTo(next->y(), next->x());
            emit moved(m_row, m_col);
        }
        return true;
    }
}

} // namespace orvan::ui

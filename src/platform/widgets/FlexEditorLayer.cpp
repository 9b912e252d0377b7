#include "FlexEditorLayer.h"
#include "FixedRows.h"
#include "FlexGrid.h"
#include "Form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegion>
#include <algorithm>

namespace orvan::ui {

// A flex grid as the editor sees it.
class FlexEditorLayer::Cells : public EditorGrid {
public:
    explicit Cells(FlexGrid* g) : m_g(g) {
        connect(g, &FlexGrid::EnterCell, this, &EditorGrid::cellEntered);
        connect(g, &FlexGrid::cellClicked, this, &EditorGrid::cellClicked);
        connect(g, &FlexGrid::cellsMoved, this, &EditorGrid::cellsMoved);
        // One editor per cell: the grid's own never opens beside this one.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    int rowCount() const override { return m_g->Rows(); }
    int colCount() const override { return m_g->Cols(); }
    int fixedRows() const override { return m_g->FixedRows(); }
    int fixedCols() const override { return m_g->FixedCols(); }
    QString cellText(int row, int col) const override { return m_g->TextMatrix(row, col); }
    void setCellText(int row, int col, const QString& text) override { m_g->setTextMatrix(row, col, text); }
    bool columnShown(int col) const override { return !m_g->isColumnHidden(col); }
    QWidget* widget() const override { return m_g; }
    QRect cellRect(int row, int col) const override { return m_g->cellRect(row, col); }
    QPoint currentCell() const override { return QPoint(m_g->Col(), m_g->Row()); }
    void setCurrentCell(int row, int col) override { m_g->setCurrentCell(row, col); }
    void showCell(int row, int col) override { m_g->scrollTo(m_g->model()->index(row, col)); }
    QRect sight() const override { return fixedrows::sight(m_g, m_g->FixedRows()); }
private:
    FlexGrid* m_g;
};

FlexEditorLayer::FlexEditorLayer(FlexGrid* grid) : FlexEditorLayer(std::make_unique<Cells>(grid)) {}

FlexEditorLayer::FlexEditorLayer(std::unique_ptr<EditorGrid> cells)
    : QObject(cells->widget()), m_cells(std::move(cells)), m_grid(m_cells->widget()),
      m_editing(std::make_unique<FlexEditing>(*m_cells)) {
    QWidget* grid = m_grid;
    m_text = new QLineEdit(grid);
    m_text->setObjectName(QStringLiteral("txtEdit"));
    m_text->setFrame(false);
    m_text->hide();
    m_combo = new QComboBox(grid);
    m_combo->setObjectName(QStringLiteral("cboEdit"));
    m_combo->hide();
    m_text->installEventFilter(this);
    m_combo->installEventFilter(this);
    m_grid->installEventFilter(this);

    connect(m_text, &QLineEdit::textEdited, m_editing.get(), &FlexEditing::edit);
    connect(m_combo, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_showing)
            m_editing->edit(t);
    });
    connect(m_editing.get(), &FlexEditing::opened, this, &FlexEditorLayer::show);
    connect(m_editing.get(), &FlexEditing::closed, this, &FlexEditorLayer::hide);
    connect(m_editing.get(), &FlexEditing::moved, this, &FlexEditorLayer::followGrid);
    connect(m_editing.get(), &FlexEditing::resumed, this, &FlexEditorLayer::resume);
    // A move by the user or by the program alike.
    connect(m_cells.get(), &EditorGrid::cellEntered, this, [this](int row, int col) {
        if (!m_following)
            m_editing->moveTo(row, col);
    });
    connect(m_cells.get(), &EditorGrid::cellsMoved, this, &FlexEditorLayer::placeAgain);
    connect(m_cells.get(), &EditorGrid::cellClicked, this, [this](int row, int col) {
        if (row == m_editing->row() && col == m_editing->col())
            m_editing->reopen();
    });
}

FlexEditorLayer::~FlexEditorLayer() = default;

// Shown over the grid, whether or not the window is (a box the window
// brings sits beside the grid, not in it).
QWidget* FlexEditorLayer::shownEditor() const {
    if (!m_text->isHidden())
        return m_text;
    if (m_combo->isVisibleTo(m_grid))
        return m_combo;
    return nullptr;
}

void FlexEditorLayer::editAgain() {
    m_grid->setFocus(Qt::OtherFocusReason);
    m_editing->reopen();
    if (QWidget* editor = shownEditor())
        editor->setFocus(Qt::OtherFocusReason);
}

void FlexEditorLayer::setInset(int insetTwips, int narrowerTwips) {
    m_insetTwips = insetTwips;
    m_narrowerTwips = narrowerTwips;
}

void FlexEditorLayer::setColors(const QColor& back, const QColor& fore) {
    for (QWidget* w : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_combo)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Text, fore);
        w->setPalette(p);
    }
}

void FlexEditorLayer::setEditorFont(const QFont& font) {
    m_text->setFont(font);
    m_combo->setFont(font);
}

void FlexEditorLayer::setComboColumn(int col, const QStringList& items) { m_comboItems[col] = items; }

// The widgets a window brings stay where its form put them (their focus
// order is the form's); they are placed over the grid from their parent.
void FlexEditorLayer::setTextBox(QLineEdit* box) {
    if (!box || box == m_text)
        return;
    delete m_text;
    m_text = box;
    m_text->hide();
    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textEdited, m_editing.get(), &FlexEditing::edit);
}

void FlexEditorLayer::setSideWidget(int col, QWidget* side) {
    m_sides[col] = side;
    if (side)
        side->hide();
}

// A rectangle in the grid's pixels, in those of a widget's parent.
static QRect inParentOf(const QWidget* w, const QWidget* grid, const QRect& r) {
    const QWidget* parent = w->parentWidget();
    if (!parent || parent == grid)
        return r;
    const QWidget* top = grid->window();
    return QRect(parent->mapFrom(top, grid->mapTo(top, r.topLeft())), r.size());
}

bool FlexEditorLayer::isSide(QObject* o) const {
    for (QWidget* side : m_sides)
        if (side && (side == o || (o && o->isWidgetType() && side->isAncestorOf(static_cast<QWidget*>(o)))))
            return true;
    return false;
}

void FlexEditorLayer::placeAgain() {
    if (QWidget* editor = shownEditor())
        place(editor, m_editing->row(), m_editing->col());
}

// A widget over the grid shows only where the scrolling cells are seen
// (`sight`, in the grid's pixels): never over the captions that stay at the
// top, nor past the cells' part of the grid.  One in the grid whose cell
// went wholly under the captions goes above them, out of sight; any other
// out of sight altogether (one the window laid out beside the grid would
// stand over its other controls there) is masked to nothing.
static void clipToSight(QWidget* w, const QWidget* grid, const QRect& r, const QRect& sight) {
    const QRect seen = r & sight;
    if (seen.isEmpty() && w->parentWidget() == grid && r.top() < sight.top()) {
        w->setGeometry(r.translated(0, -(r.bottom() + 1)));
        w->clearMask();
        return;
    }
    w->setGeometry(inParentOf(w, grid, r));
    if (seen == r)
        w->clearMask();
    else if (seen.isEmpty())
        w->setMask(QRegion(-1, -1, 1, 1));
    else
        w->setMask(QRegion(seen.translated(-r.topLeft())));
}

void FlexEditorLayer::place(QWidget* editor, int row, int col) {
    QRect r = m_cells->cellRect(row, col);
    // A cell partly under the captions shows its editor on the part in
    // sight; one wholly under them, none.
    const QRect sight = row >= m_cells->fixedRows() ? m_cells->sight() : QRect(QPoint(0, 0), m_grid->size());
    if (m_placement)
        r = m_placement(row, col, r);
    else if (m_insetTwips || m_narrowerTwips)
        r = QRect(r.left() + tw(m_insetTwips), r.top() + tw(m_insetTwips), r.width() - tw(m_narrowerTwips),
                  r.height() - tw(m_insetTwips));
    if (QWidget* side = m_sides.value(col)) {
        const int width = std::max(1, r.width() - side->width());
        clipToSight(side, m_grid, QRect(r.left() + width, r.top(), side->width(), r.height()), sight);
        r.setWidth(width);
    }
    clipToSight(editor, m_grid, r, sight);
}

void FlexEditorLayer::show(int row, int col, const QString& text) {
    m_showing = true;
    m_keptSelection = {0, 0};
    const bool combo = m_comboItems.contains(col);
    QWidget* editor = combo ? static_cast<QWidget*>(m_combo) : static_cast<QWidget*>(m_text);
    QWidget* other = combo ? static_cast<QWidget*>(m_text) : static_cast<QWidget*>(m_combo);
    if (m_resuming) {
        // Shown again as it was shut: its text stays.
    } else if (combo) {
        m_combo->clear();
        m_combo->addItems(m_comboItems.value(col));
        m_combo->setCurrentIndex(m_combo->findText(text));
    } else {
        m_text->setMaxLength(m_editing->maxLength(col) > 0 ? m_editing->maxLength(col) : 32767);
        m_text->setText(text);
        if (m_selectAll || m_selectAllCols.contains(col))
            m_text->selectAll();
        else
            m_text->setCursorPosition(int(text.size()));
    }
    // An editor opens where the user sees it.
    m_cells->showCell(row, col);
    place(editor, row, col);
    editor->show();
    editor->raise();
    QWidget* side = m_sides.value(col);
    if (side) {
        side->show();
        side->raise();
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus == m_grid || (focus && m_grid->isAncestorOf(focus)) || focus == m_text || isSide(focus))
        editor->setFocus();
    // Hidden only once it holds no focus: a focused child that hides makes
    // the grid take it as a Tab, which moves the current cell.
    other->hide();
    for (QWidget* w : m_sides)
        if (w && w != side)
            w->hide();
    m_showing = false;
}

void FlexEditorLayer::hide() {
    m_hiding = true;
    if (m_text->hasFocus() || m_combo->hasFocus() || isSide(QApplication::focusWidget()))
        m_grid->setFocus();
    m_text->hide();
    m_combo->hide();
    for (QWidget* side : m_sides)
        if (side)
            side->hide();
    m_hiding = false;
}

// A key moved the current cell: the grid's current cell follows, without
// moving the editor a second time.  A move the window made meanwhile (its
// handler of the grid's move) takes the editor with it.
void FlexEditorLayer::followGrid(int row, int col) {
    m_following = true;
    m_cells->setCurrentCell(row, col);
    m_following = false;
    const QPoint now = m_cells->currentCell();
    if (now.x() >= 0 && now.y() >= 0 && (now.y() != m_editing->row() || now.x() != m_editing->col()))
        m_editing->moveTo(now.y(), now.x());
    // The grid may have scrolled to show the cell (a grid that tells of its
    // scrolls has placed it already).
    placeAgain();
}

void FlexEditorLayer::resume(int row, int col) {
    m_resuming = true;
    show(row, col, QString());
    m_resuming = false;
}

static bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

bool FlexEditorLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid) {
        if (event->type() == QEvent::FocusIn) {
            if (QWidget* editor = shownEditor(); editor && !m_hiding && !m_showing) {
                editor->setFocus();
                // Back from the grid (the focus handed to it by the program
                // or the mouse): what was selected in the box stays selected.
                if (editor == m_text && m_keptSelection.second > 0)
                    m_text->setSelection(m_keptSelection.first, m_keptSelection.second);
            }
            m_keptSelection = {0, 0};
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched != m_text && watched != m_combo)
        return QObject::eventFilter(watched, event);
    // The box loses its selection with the focus; the grid, taking it,
    // hands it straight back with the selection.
    if (event->type() == QEvent::FocusOut && watched == m_text)
        m_keptSelection = m_text->hasSelectedText()
                              ? std::pair<int, int>(m_text->selectionStart(), m_text->selectionLength())
                              : std::pair<int, int>(0, 0);
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_text && m_editing->doubleClick())
        return true;
    // An edit that ends when its cell is left ends when the focus goes out
    // of the grid too (a click inside the grid ends it by its own move).
    if (event->type() == QEvent::FocusOut && m_editing->writeMode() == EditorWrite::OnLeave && !m_hiding &&
        !m_showing && m_editing->isOpen()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !(now && (now == m_grid || m_grid->isAncestorOf(now) || isSide(now)))) {
            m_leaveReason = reason;
            m_editing->endEdit();
            m_leaveReason = Qt::OtherFocusReason;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    // What is typed lands in the editor's cell: the user sees it there.
    if (m_editing->isOpen() && !isModifierKey(k->key())) {
        m_cells->showCell(m_editing->row(), m_editing->col());
        placeAgain();
    }
    std::optional<EditorKey> key = editorKeyOf(k->key());
    if (key && !m_editing->takesKey(*key))
        key.reset();
    if (key && watched == m_combo && m_comboUpDown && (*key == EditorKey::Up || *key == EditorKey::Down))
        key.reset();
    if (key) {
        // A key that is off does nothing at all, not even the box's own move.
        m_editing->key(*key);
        return true;
    }
    // Printable characters and Backspace go through the window's hook.
    if (watched == m_text && !m_resending && k->text().size() == 1 &&
        (k->text().at(0).isPrint() || k->text().at(0) == QLatin1Char('\b'))) {
        const std::optional<QChar> ch = m_editing->filterKey(k->text().at(0));
        if (!ch)
            return true;
        if (*ch != k->text().at(0)) {
            QKeyEvent changed(QEvent::KeyPress, k->key(), k->modifiers(), QString(*ch));
            m_resending = true;
            QCoreApplication::sendEvent(m_text, &changed);
            m_resending = false;
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvan::ui

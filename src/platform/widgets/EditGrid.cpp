#include "EditGrid.h"
#include "FixedRows.h"
#include "FlexEditorLayer.h"
#include "FlexGrid.h"
#include "Form.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace orvan::ui {

namespace {
constexpr int kEnterKeyCode = 13;   // the key code handlers of Enter are given
}

// The fixed rows over the rows of the row model; locks and formats of the grid.
class EditGridModel : public QAbstractTableModel {
public:
    explicit EditGridModel(EditGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    grid::RowModelBase* src = nullptr;
    int fixedRows = 1;
    int fixedCols = 1;
    QHash<int, int> formats;

    void attach(grid::RowModelBase* s) {
        beginResetModel();
        if (src)
            disconnect(src, nullptr, this, nullptr);
        src = s;
        if (src) {
            using M = QAbstractItemModel;
            connect(src, &M::modelAboutToBeReset, this, [this] { beginResetModel(); });
            connect(src, &M::modelReset, this, [this] { endResetModel(); });
            connect(src, &M::rowsAboutToBeInserted, this, [this](const QModelIndex&, int f, int l) {
                beginInsertRows({}, f + fixedRows, l + fixedRows);
            });
            connect(src, &M::rowsInserted, this, [this] { endInsertRows(); });
            connect(src, &M::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int f, int l) {
                beginRemoveRows({}, f + fixedRows, l + fixedRows);
            });
            connect(src, &M::rowsRemoved, this, [this] { endRemoveRows(); });
            connect(src, &M::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
                emit dataChanged(index(a.row() + fixedRows, a.column()), index(b.row() + fixedRows, b.column()));
            });
            connect(src, &M::layoutChanged, this, [this] {
                beginResetModel();
                endResetModel();
            });
        }
        endResetModel();
    }

    void reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }

    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() || !src ? 0 : fixedRows + src->rowCount();
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() || !src ? 0 : src->columnCount(); }

    bool fixedCell(int r, int c) const { return r < fixedRows || c < fixedCols; }

    QString text(int r, int c) const {
        if (!src || r < 0 || c < 0 || c >= src->columnCount())
            return {};
        if (r < fixedRows)
            return r == 0 ? src->column(c).heading : QString();
        return src->text(r - fixedRows, c);
    }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || !src)
            return {};
        const int r = i.row(), c = i.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text(r, c);
        case Qt::BackgroundRole:
            if (fixedCell(r, c))
                return m_grid->palette().button();
            return {};
        case Qt::TextAlignmentRole:
            if (r < fixedRows)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
            if (formats.value(c) == EditGrid::NumberFormat)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            break;
        default:
            break;
        }
        return r < fixedRows ? QVariant() : src->data(src->index(r - fixedRows, c), role);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid() || !src)
            return Qt::NoItemFlags;
        if (fixedCell(i.row(), i.column()))
            return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (src->column(i.column()).editable && !m_grid->isColumnLocked(i.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole || !src || !i.isValid() || i.row() < fixedRows)
            return false;
        return src->setText(i.row() - fixedRows, i.column(), v.toString());
    }

    void setText(int r, int c, const QString& t) {
        if (src && r >= fixedRows)
            src->setText(r - fixedRows, c, t);
    }

    void columnChanged(int c) {
        if (rowCount() > 0)
            emit dataChanged(index(0, c), index(rowCount() - 1, c));
    }

private:
    EditGrid* m_grid;
};

// The grid as the floating editor sees it.
class EditGrid::Cells : public EditorGrid {
public:
    explicit Cells(EditGrid* g) : m_g(g) {}
    int rowCount() const override { return m_g->RowCount(); }
    int colCount() const override { return m_g->ColCount(); }
    int fixedRows() const override { return m_g->FixedRows(); }
    int fixedCols() const override { return m_g->FixedCols(); }
    QString cellText(int row, int col) const override { return m_g->CellText(row, col); }
    void setCellText(int row, int col, const QString& text) override {
        m_g->m_model->setData(m_g->m_model->index(row, col), text, Qt::EditRole);
    }
    bool columnShown(int col) const override { return !m_g->isColumnHidden(col); }
    QWidget* widget() const override { return m_g; }
    QRect cellRect(int row, int col) const override {
        return m_g->visualRect(m_g->m_model->index(row, col)).translated(m_g->viewport()->pos());
    }
    QPoint currentCell() const override { return QPoint(m_g->CurrentCol(), m_g->CurrentRow()); }
    // A move by an editing key is the user's.
    void setCurrentCell(int row, int col) override { m_g->userMoveTo(m_g->m_model->index(row, col)); }
    void showCell(int row, int col) override { m_g->scrollTo(m_g->m_model->index(row, col)); }
    QRect sight() const override { return fixedrows::sight(m_g, m_g->FixedRows()); }
    void entered(int row, int col) { emit cellEntered(row, col); }
    void moved() { emit cellsMoved(); }

private:
    EditGrid* m_g;
};

EditGrid::EditGrid(QWidget* parent) : QTableView(parent), m_model(new EditGridModel(this)) {
    horizontalHeader()->hide();
    // A column the design makes a pixel wide (a row's hidden values) stays
    // that narrow rather than the header's smallest section.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(tw(240));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // Tab moves between cells (and raises the grid's events) rather than
    // leaving the grid.
    setTabKeyNavigation(true);
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_newRow = -1;
        applyWidths();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (last == m_model->rowCount() - 1)
            m_newRow = last;
        fitColumns(first, last);
        showNewRowWhole();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { fitColumns(a.row(), b.row(), a.column(), b.column()); });
    // An edit whose row goes away is dropped.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { cancelEdit(); });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (isEditing() && m_layer->editing().row() >= first && m_layer->editing().row() <= last)
            cancelEdit();
    });

    auto cells = std::make_unique<Cells>(this);
    m_cells = cells.get();
    m_layer = new FlexEditorLayer(std::move(cells));
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_cells, &Cells::moved);
    m_layer->setSelectAllOnOpen(true);
    m_layer->setComboKeepsUpDown(true);
    FlexEditing& editing = m_layer->editing();
    editing.setWriteMode(EditorWrite::OnLeave);
    editing.setOpensOnEntry(false);
    editing.setCellTest([this](int row, int col) {
        return bool(m_model->flags(m_model->index(row, col)) & Qt::ItemIsEditable);
    });
    for (EditorKey k : {EditorKey::Tab, EditorKey::Backtab, EditorKey::DeleteRow})
        editing.setKeyTaken(k, true);
    for (EditorKey k : {EditorKey::Home, EditorKey::End})
        editing.setKeyTaken(k, false);
    connect(&editing, &FlexEditing::opened, this, [this](int, int, const QString& text) { m_editStartText = text; });
    connect(&editing, &FlexEditing::keyPressed, this, [this](EditorKey key) {
        if (key == EditorKey::DeleteRow) {
            cancelEdit();
            emit DeleteRowKey(CurrentRow());
        }
    });
    editing.setLeaveHook([this](int row, int col, std::optional<EditorKey> how) {
        return editEnded(row, col, how == EditorKey::Enter);
    });
}

// The editor goes first: it reads the grid as it goes.
EditGrid::~EditGrid() { delete m_layer; }

bool EditGrid::isEditing() const { return m_layer->editing().isOpen(); }
QWidget* EditGrid::activeEditor() const { return isEditing() ? m_layer->shownEditor() : nullptr; }

// A refusal as the focus left for another widget is told to the window:
// a command clicked then does nothing more.
void EditGrid::refuseEdit() {
    m_editRefused = true;
    if (auto* form = qobject_cast<Form*>(window()))
        form->noteEditRefused(m_leaveToward, m_leaveReason);
}

bool EditGrid::endOpenEdit() {
    if (!isEditing())
        return true;
    const QModelIndex at = currentIndex();
    m_editRefused = false;
    m_commandEnd = true;
    m_layer->editing().endEdit();
    m_commandEnd = false;
    if (m_editRefused) {
        m_editRefused = false;
        return false;
    }
    // The handler's move after the edit is the leave's; the command keeps
    // the cell the user was on.
    if (at.isValid() && at != currentIndex()) {
        ++m_programMoves;
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    }
    return true;
}

void EditGrid::setRowModel(grid::RowModelBase* model) {
    m_model->attach(model);
    applyWidths();
}

grid::RowModelBase* EditGrid::rowModel() const { return m_model->src; }

int EditGrid::RowCount() const { return m_model->rowCount(); }
int EditGrid::ColCount() const { return m_model->columnCount(); }
int EditGrid::FixedRows() const { return m_model->fixedRows; }
int EditGrid::FixedCols() const { return m_model->fixedCols; }

void EditGrid::setFixedRows(int n) {
    m_model->reset([&] { m_model->fixedRows = std::max(n, 0); });
}

void EditGrid::setFixedCols(int n) {
    m_model->reset([&] { m_model->fixedCols = std::max(n, 0); });
}

int EditGrid::CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int EditGrid::CurrentCol() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
void EditGrid::setCurrentRow(int row) { setCurrentCell(row, std::max(CurrentCol(), FixedCols())); }
void EditGrid::setCurrentCol(int col) { setCurrentCell(std::max(CurrentRow(), FixedRows()), col); }

void EditGrid::setCurrentCell(int row, int col) {
    ++m_programMoves;
    const QModelIndex i = m_model->index(row, col);
    if (i.isValid() && i != currentIndex()) {
        cancelEdit();
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    }
}

void EditGrid::applyWidths() {
    for (int c = 0; c < ColCount(); ++c)
        setColumnWidth(c, tw(m_widths.contains(c) ? m_widths.value(c) : m_model->src->column(c).width));
    fitColumns();
}

void EditGrid::fitColumns(int first, int last, int firstCol, int lastCol) {
    if (!isVisible()) {
        m_fitPending = true;
        return;
    }
    widenTableColumns(*this, first, last, firstCol, lastCol);
}

// The scroll bars come and go as the grid's columns and rows change: a row
// just added at the bottom that one of them (or the grid's edge) half
// covers is scrolled into sight whole.  A row the user scrolled away from
// altogether stays where it is.
void EditGrid::updateGeometries() {
    QTableView::updateGeometries();
    showNewRowWhole();
}

void EditGrid::showNewRowWhole() {
    if (m_newRow < 0 || m_newRow >= m_model->rowCount() || !isVisible())
        return;
    const int top = rowViewportPosition(m_newRow);
    const int bottom = top + rowHeight(m_newRow);
    if (top >= viewport()->height() || bottom <= viewport()->height())
        return;
    const int col = currentIndex().isValid() ? currentIndex().column() : std::max(columnAt(0), 0);
    scrollTo(m_model->index(m_newRow, col));
}

void EditGrid::showEvent(QShowEvent* e) {
    QTableView::showEvent(e);
    if (m_fitPending) {
        m_fitPending = false;
        fitColumns();
    }
}

void EditGrid::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        fitColumns();
}

void EditGrid::SetColumnWidths(const QList<int>& twips) {
    for (int c = 0; c < twips.size(); ++c)
        m_widths[c] = twips[c];
    applyWidths();
}

int EditGrid::ColumnWidth(int col) const { return columnWidth(col) * 15; }

QString EditGrid::CellText(int row, int col) const { return m_model->text(row, col); }
void EditGrid::SetCellText(int row, int col, const QString& text) { m_model->setText(row, col, text); }

void EditGrid::SetCellEditor(int, int col, int kind, const QString& items) {
    m_editorKinds[col] = kind;
    QStringList list = items.split(QStringLiteral("\r\n"));
    list.removeAll(QString());
    if (kind == ListEditor)
        m_layer->setComboColumn(col, list);
    else
        m_layer->removeComboColumn(col);
}

int EditGrid::editorKind(int col) const { return m_editorKinds.value(col, TextEditor); }
QStringList EditGrid::editorItems(int col) const { return m_layer->comboItems(col); }

void EditGrid::SetColumnFormat(int col, int format) {
    m_model->formats[col] = format;
    m_model->columnChanged(col);
}

void EditGrid::LockColumn(int col) {
    m_locked.insert(col);
    if (currentIndex().column() == col)
        cancelEdit();
    m_model->columnChanged(col);
}

void EditGrid::UnlockColumn(int col) {
    m_locked.remove(col);
    m_model->columnChanged(col);
}

Money EditGrid::ColumnSum(int col, int firstRow, int lastRow) const {
    Money sum;
    if (!m_model->src)
        return sum;
    for (int r = std::max(firstRow, FixedRows()); r <= lastRow && r < RowCount(); ++r) {
        const QVariant v = m_model->src->value(r - FixedRows(), col);
        sum += v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>()
                                                            : Money::parse(v.toString()).value_or(Money());
    }
    return sum;
}

bool EditGrid::isFixed(const QModelIndex& i) const { return m_model->fixedCell(i.row(), i.column()); }

// A double-click on the current cell opens its editor.
bool EditGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent*) {
    if ((trigger != DoubleClicked && trigger != AllEditTriggers) || index != currentIndex())
        return false;
    return openEditor();
}

bool EditGrid::openEditor() {
    FlexEditing& editing = m_layer->editing();
    const QModelIndex i = currentIndex();
    if (editing.isOpen() || !i.isValid() || isFixed(i))
        return editing.isOpen();
    editing.moveTo(i.row(), i.column());
    editing.reopen();
    return editing.isOpen();
}

void EditGrid::editAgain() {
    setFocus(Qt::OtherFocusReason);
    if (openEditor())
        if (QWidget* editor = activeEditor())
            editor->setFocus(Qt::OtherFocusReason);
}

void EditGrid::cancelEdit() {
    if (m_layer)
        m_layer->editing().cancel();
}

// The events of an edit that ended, its text written: whether the move that
// ended it goes ahead (not when a handler moved the cursor).
bool EditGrid::editEnded(int row, int col, bool enter) {
    m_programMoves = 0;
    // The focus is already on the widget the leave is for (a message box the
    // handlers show takes it later).
    m_leaveToward = QApplication::focusWidget();
    m_leaveReason = m_layer->leaveReason();
    const auto* form = qobject_cast<Form*>(window());
    // The window closing (its Close clicked, Esc, the close box): it stores
    // nothing, so the edit is dropped unchecked and the close goes on (a
    // refusal's message would take the click's release: the window would
    // stay).  The focus taken to Close any other way is a leave like any.
    if (!enter && form &&
        (form->isClosing() || (m_leaveReason == Qt::MouseFocusReason && form->isCloseCommand(m_leaveToward)))) {
        m_cells->setCellText(row, col, m_editStartText);
        return true;
    }
    m_editChanged = CellText(row, col) != m_editStartText;
    m_endingForCommand =
        m_commandEnd || (form && m_leaveToward && form->isRowCommand(m_leaveToward));
    if (m_editChanged)
        emit CellChanged();
    if (enter) {
        m_endingForCommand = false;
        int key = kEnterKeyCode;
        m_enterEndedEdit = true;
        emit KeyEvent(key);
        m_enterEndedEdit = false;
        return false;
    }
    emit CellEdited();
    m_endingForCommand = false;
    return m_programMoves == 0;
}

void EditGrid::userMoveTo(const QModelIndex& index) {
    if (!index.isValid() || index == currentIndex() || isFixed(index))
        return;
    m_userMove = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_userMove = false;
}

// Keys on the grid, or passed on by its editor's box: the moves are the
// editor's (one set of editing keys), ending an open edit first.
void EditGrid::keyPressEvent(QKeyEvent* e) {
    if (m_lookupKey && e->key() == m_lookupKey && m_editorKinds.value(CurrentCol(), 0) == TextEditor) {
        emit LookupEvent();
        return;
    }
    if (const std::optional<EditorKey> key = editorKeyOf(e->key())) {
        switch (*key) {
        case EditorKey::Enter:
            if (isEditing()) {
                m_layer->editing().key(*key);
            } else {
                int code = kEnterKeyCode;
                emit KeyEvent(code);
            }
            return;
        case EditorKey::DeleteRow:
        case EditorKey::Tab:
        case EditorKey::Backtab:
        case EditorKey::Up:
        case EditorKey::Down:
        case EditorKey::Left:
        case EditorKey::Right:
            m_layer->editing().key(*key);
            return;
        default:
            break;
        }
    }
    if (e->key() == Qt::Key_F2) {
        openEditor();
        return;
    }
    // The key that opens the editor is its first.
    if (!isEditing() && !e->text().isEmpty() && e->text().at(0).isPrint() && openEditor()) {
        QApplication::sendEvent(activeEditor(), e);
        return;
    }
    e->ignore();
}

void EditGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex target = indexAt(e->position().toPoint());
    if (isEditing()) {
        if (m_layer->editing().endEdit())
            userMoveTo(target);
        return;
    }
    if (!target.isValid() || isFixed(target))
        return;
    m_userMove = true;
    QTableView::mousePressEvent(e);
    m_userMove = false;
}

// A double-click opens the editor on the cell it lands on, also when its
// first click ended an edit elsewhere and moved there.
void EditGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex target = indexAt(e->position().toPoint());
    if (target.isValid() && target == currentIndex() && !isFixed(target) && !isEditing()) {
        openEditor();
        emit doubleClicked(target);
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

void EditGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_cells && current.isValid())
        m_cells->entered(current.row(), current.column());
    // One move, one event: the handler's own cursor writes are the program's.
    if (m_userMove && current != previous) {
        m_userMove = false;
        emit CellMoved();
    }
}

// The editor scrolls with its cell.
void EditGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The caption drawn over the top would scroll with the cells' pixels.
    if (FixedRows() > 0)
        viewport()->update();
    if (m_cells)
        m_cells->moved();
}

void EditGrid::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    fixedrows::paint(this, FixedRows(), base);
}

QModelIndex EditGrid::indexAt(const QPoint& p) const {
    const QModelIndex fixed = fixedrows::at(this, FixedRows(), p);
    return fixed.isValid() ? fixed : QTableView::indexAt(p);
}

void EditGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    fixedrows::uncover(this, FixedRows(), index);
}

// The mouse selects nothing of its own: a click (or a drag) highlights the
// current cell, which a CellMoved handler may have set elsewhere.
void EditGrid::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) {
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

} // namespace orvan::ui

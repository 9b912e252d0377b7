#include "EditGrid.h"
#include "FlexEditing.h"
#include "Form.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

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

// Text boxes and pick lists as the cells' editors.  Keys that end an edit go
// to the grid, which commits and raises its events in its own order.
class EditGridDelegate : public QStyledItemDelegate {
public:
    explicit EditGridDelegate(EditGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        QWidget* editor = nullptr;
        if (m_grid->editorKind(index.column()) == EditGrid::ListEditor) {
            auto* box = new QComboBox(parent);
            box->addItems(m_grid->editorItems(index.column()));
            editor = box;
        } else {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            editor = line;
        }
        m_grid->m_editor = editor;
        QObject::connect(editor, &QObject::destroyed, m_grid, [g = m_grid, editor] {
            if (g->m_editor == editor)
                g->m_editor = nullptr;
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(box->findText(text));
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText());
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, line->text());
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (!editor || editor != m_grid->m_editor)
            return QStyledItemDelegate::eventFilter(object, event);
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const bool list = qobject_cast<QComboBox*>(editor) != nullptr;
            const std::optional<EditorKey> key = editorKeyOf(k->key());
            if (!key)
                return false;
            switch (*key) {
            case EditorKey::Enter:
                m_grid->finishEdit(EditGrid::Leave::Enter);
                return true;
            case EditorKey::Tab:
                m_grid->finishEdit(EditGrid::Leave::Tab);
                return true;
            case EditorKey::Backtab:
                m_grid->finishEdit(EditGrid::Leave::Backtab);
                return true;
            case EditorKey::Up:
                if (list)
                    break;
                m_grid->finishEdit(EditGrid::Leave::Up);
                return true;
            case EditorKey::Down:
                if (list)
                    break;
                m_grid->finishEdit(EditGrid::Leave::Down);
                return true;
            case EditorKey::Escape:
                m_grid->cancelEdit();
                return true;
            case EditorKey::DeleteRow:
                m_grid->cancelEdit();
                emit m_grid->DeleteRowKey(m_grid->CurrentRow());
                return true;
            default:
                break;
            }
            return false;
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            // A click on the grid itself is ended by its mouse handling.
            QWidget* now = QApplication::focusWidget();
            if (now && (now == m_grid || m_grid->isAncestorOf(now)))
                return false;
            m_grid->finishEdit(EditGrid::Leave::Focus);
            return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    EditGrid* m_grid;
};

EditGrid::EditGrid(QWidget* parent) : QTableView(parent), m_model(new EditGridModel(this)) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(tw(240));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Tab moves between cells (and raises the grid's events) rather than
    // leaving the grid.
    setTabKeyNavigation(true);
    setItemDelegate(new EditGridDelegate(this));
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyWidths(); });
}

EditGrid::~EditGrid() = default;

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
        if (m_editor)
            cancelEdit();
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    }
}

void EditGrid::applyWidths() {
    for (int c = 0; c < ColCount(); ++c)
        setColumnWidth(c, tw(m_widths.contains(c) ? m_widths.value(c) : m_model->src->column(c).width));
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
    m_editorItems[col] = list;
}

int EditGrid::editorKind(int col) const { return m_editorKinds.value(col, TextEditor); }
QStringList EditGrid::editorItems(int col) const { return m_editorItems.value(col); }

void EditGrid::SetColumnFormat(int col, int format) {
    m_model->formats[col] = format;
    m_model->columnChanged(col);
}

void EditGrid::LockColumn(int col) {
    m_locked.insert(col);
    if (m_editor && currentIndex().column() == col)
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

bool EditGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (m_finishing || !index.isValid() || isFixed(index))
        return false;
    const QString before = m_model->text(index.row(), index.column());
    const bool started = QTableView::edit(index, trigger, event);
    if (started)
        m_editStartText = before;
    return started;
}

void EditGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Moving on is the grid's own, after its events.
    QTableView::closeEditor(editor, hint == QAbstractItemDelegate::RevertModelCache
                                        ? hint
                                        : QAbstractItemDelegate::NoHint);
}

void EditGrid::cancelEdit() {
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    m_editor = nullptr;
    m_finishing = true;
    QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_finishing = false;
}

void EditGrid::finishEdit(Leave how, const QModelIndex& target) {
    if (m_finishing || !m_editor)
        return;
    QWidget* editor = m_editor;
    const int row = CurrentRow(), col = CurrentCol();
    m_finishing = true;
    commitData(editor);
    m_editor = nullptr;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_finishing = false;
    m_programMoves = 0;
    if (CellText(row, col) != m_editStartText)
        emit CellChanged();
    if (how == Leave::Enter) {
        int key = kEnterKeyCode;
        emit KeyEvent(key);
        return;
    }
    emit CellEdited();
    if (m_programMoves == 0)
        navigate(how, target);
}

void EditGrid::userMoveTo(const QModelIndex& index) {
    if (!index.isValid() || index == currentIndex() || isFixed(index))
        return;
    m_userMove = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_userMove = false;
}

void EditGrid::navigate(Leave how, const QModelIndex& target) {
    int r = CurrentRow(), c = CurrentCol();
    if (r < 0 || c < 0)
        return;
    const int firstRow = FixedRows(), lastRow = RowCount() - 1;
    const int firstCol = FixedCols(), lastCol = ColCount() - 1;
    auto step = [&](int d) {
        do {
            c += d;
            if (c > lastCol) {
                if (r >= lastRow)
                    return false;
                ++r;
                c = firstCol;
            } else if (c < firstCol) {
                if (r <= firstRow)
                    return false;
                --r;
                c = lastCol;
            }
        } while (isColumnHidden(c));
        return true;
    };
    switch (how) {
    case Leave::Tab:
        if (!step(1))
            return;
        break;
    case Leave::Backtab:
        if (!step(-1))
            return;
        break;
    case Leave::Up: r = std::max(r - 1, firstRow); break;
    case Leave::Down: r = std::min(r + 1, lastRow); break;
    case Leave::Left: c = std::max(c - 1, firstCol); break;
    case Leave::Right: c = std::min(c + 1, lastCol); break;
    case Leave::Mouse: userMoveTo(target); return;
    case Leave::Enter:
    case Leave::Focus: return;
    }
    userMoveTo(m_model->index(r, c));
}

void EditGrid::keyPressEvent(QKeyEvent* e) {
    if (m_lookupKey && e->key() == m_lookupKey && m_editorKinds.value(CurrentCol(), 0) == TextEditor) {
        emit LookupEvent();
        return;
    }
    if (const std::optional<EditorKey> key = editorKeyOf(e->key())) {
        switch (*key) {
        case EditorKey::Enter: {
            int code = kEnterKeyCode;
            emit KeyEvent(code);
            return;
        }
        case EditorKey::DeleteRow: emit DeleteRowKey(CurrentRow()); return;
        case EditorKey::Tab: navigate(Leave::Tab); return;
        case EditorKey::Backtab: navigate(Leave::Backtab); return;
        case EditorKey::Up: navigate(Leave::Up); return;
        case EditorKey::Down: navigate(Leave::Down); return;
        case EditorKey::Left: navigate(Leave::Left); return;
        case EditorKey::Right: navigate(Leave::Right); return;
        default: break;
        }
    }
    switch (e->key()) {
    case Qt::Key_F2:
        edit(currentIndex(), EditKeyPressed, e);
        return;
    default:
        break;
    }
    if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
        if (!edit(currentIndex(), AnyKeyPressed, e))
            e->ignore();
        return;
    }
    e->ignore();
}

void EditGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex target = indexAt(e->position().toPoint());
    if (m_editor) {
        finishEdit(Leave::Mouse, target);
        return;
    }
    if (!target.isValid() || isFixed(target))
        return;
    m_userMove = true;
    QTableView::mousePressEvent(e);
    m_userMove = false;
}

void EditGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // One move, one event: the handler's own cursor writes are the program's.
    if (m_userMove && current != previous) {
        m_userMove = false;
        emit CellMoved();
    }
}

// The mouse selects nothing of its own: a click (or a drag) highlights the
// current cell, which a CellMoved handler may have set elsewhere.
void EditGrid::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) {
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

} // namespace orvan::ui

#include "FlexGrid.h"
#include "FixedRows.h"
#include "Form.h"

#include <QEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QHash>
#include <QPersistentModelIndex>
#include <QTextLayout>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace orvan::ui {

namespace {

// A row of the grid's own: typed values, or the texts a form put in.
using TextRow = QVariantList;

// The columns of a grid that keeps texts of its own: every cell a text.
std::vector<grid::Field<TextRow>> textFields(int n) {
    std::vector<grid::Field<TextRow>> f;
    for (int c = 0; c < n; ++c) {
        grid::Column col(QString::number(c), QString(), 0);
        col.format = grid::Format::Auto;
        col.editable = true;   // the grid decides, by its own editable flag
        f.push_back({col, [c](const TextRow& r) { return r.value(c); },
                     [c](TextRow& r, const QString& t) {
                         while (r.size() <= c)
                             r.append(QVariant());
                         r[c] = t;
                     }});
    }
    return f;
}

// Hands a widget's events to a function of its own, seeing them first.
class EventHook : public QObject {
public:
    using QObject::QObject;
    std::function<void(QEvent*)> seen;
    bool eventFilter(QObject*, QEvent* e) override {
        seen(e);
        return false;
    }
};

struct CellLook {
    QColor back;
    QColor fore;
    std::optional<QFont> font;
    QPixmap picture;
};

} // namespace

// The fixed rows over the rows of a row model, plus the looks a form sets on
// single cells (colours, fonts), which follow their row as rows come and go.
class FlexModel : public QAbstractTableModel {
public:
    explicit FlexModel(FlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {
        m_text.setFields(textFields(2));
        m_text.resize(1);
        attach(&m_text);
    }

    grid::RowModel<TextRow> m_text;
    grid::RowModelBase* m_src = nullptr;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_editable = false;

    bool textMode() const { return m_src == &m_text; }

    void attach(grid::RowModelBase* src) {
        beginResetModel();
        if (m_src)
            disconnect(m_src, nullptr, this, nullptr);
        m_src = src;
        m_looks.clear();
        m_fixedLooks.clear();
        m_fixedText.clear();
        m_align.clear();
        using M = QAbstractItemModel;
        connect(src, &M::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(src, &M::modelReset, this, [this] {
            m_looks.clear();
            endResetModel();
        });
        connect(src, &M::rowsAboutToBeInserted, this, [this](const QModelIndex&, int f, int l) {
            beginInsertRows({}, f + m_fixedRows, l + m_fixedRows);
        });
        connect(src, &M::rowsInserted, this, [this](const QModelIndex&, int f, int l) {
            if (f < int(m_looks.size()))
                m_looks.insert(m_looks.begin() + f, size_t(l - f + 1), {});
            endInsertRows();
        });
        connect(src, &M::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int f, int l) {
            beginRemoveRows({}, f + m_fixedRows, l + m_fixedRows);
        });
        connect(src, &M::rowsRemoved, this, [this](const QModelIndex&, int f, int l) {
            if (f < int(m_looks.size()))
                m_looks.erase(m_looks.begin() + f, m_looks.begin() + std::min(l + 1, int(m_looks.size())));
            endRemoveRows();
        });
        connect(src, &M::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            emit dataChanged(index(a.row() + m_fixedRows, a.column()), index(b.row() + m_fixedRows, b.column()));
        });
        connect(src, &M::layoutAboutToBeChanged, this, [this] {
            emit layoutAboutToBeChanged();
            m_saved = persistentIndexList();
            m_savedSrc.clear();
            for (const QModelIndex& i : m_saved)
                m_savedSrc << (i.row() >= m_fixedRows ? QPersistentModelIndex(m_src->index(i.row() - m_fixedRows, i.column()))
                                                      : QPersistentModelIndex());
        });
        connect(src, &M::layoutChanged, this, [this] {
            QModelIndexList after;
            for (qsizetype i = 0; i < m_saved.size(); ++i)
                after << (m_saved[i].row() < m_fixedRows ? m_saved[i]
                          : m_savedSrc[i].isValid()      ? index(m_savedSrc[i].row() + m_fixedRows, m_savedSrc[i].column())
                                                         : QModelIndex());
            changePersistentIndexList(m_saved, after);
            m_saved.clear();
            m_savedSrc.clear();
            m_looks.clear();
            emit layoutChanged();
        });
        endResetModel();
    }

    void reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_fixedRows + m_src->rowCount(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_src->columnCount(); }

    QString text(int r, int c) const {
        if (c < 0 || c >= m_src->columnCount() || r < 0)
            return {};
        if (r < m_fixedRows) {
            auto it = m_fixedText.find({r, c});
            if (it != m_fixedText.end())
                return it->second;
            return r == 0 ? m_src->column(c).heading : QString();
        }
        return m_src->text(r - m_fixedRows, c);
    }
    void setText(int r, int c, const QString& t) {
        if (c < 0 || c >= m_src->columnCount() || r < 0 || r >= rowCount())
            return;
        if (r < m_fixedRows) {
            m_fixedText[{r, c}] = t;
            emit dataChanged(index(r, c), index(r, c));
        } else {
            m_src->setText(r - m_fixedRows, c, t);
        }
    }

    CellLook* look(int r, int c, bool create) {
        if (r < 0 || c < 0 || r >= rowCount())
            return nullptr;
        if (r < m_fixedRows) {
            auto it = m_fixedLooks.find({r, c});
            if (it == m_fixedLooks.end())
                return create ? &m_fixedLooks[{r, c}] : nullptr;
            return &it->second;
        }
        const size_t d = size_t(r - m_fixedRows);
        if (d >= m_looks.size()) {
            if (!create)
                return nullptr;
            m_looks.resize(d + 1);
        }
        auto it = m_looks[d].find(c);
        if (it == m_looks[d].end())
            return create ? &m_looks[d][c] : nullptr;
        return &it.value();
    }
    const CellLook* look(int r, int c) const { return const_cast<FlexModel*>(this)->look(r, c, false); }
    void changed(int r, int c) { emit dataChanged(index(r, c), index(r, c)); }

    bool fixedCell(int r, int c) const { return r < m_fixedRows || c < m_fixedCols; }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid())
            return {};
        const int r = i.row(), c = i.column();
        const CellLook* l = look(r, c);
        switch (role) {
        case Qt::DisplayRole:
            // A heading's blanks only padded it out to its width: a heading
            // shows its words, never cut short by them.
            if (fixedCell(r, c))
                return text(r, c).trimmed();
            return text(r, c);
        case Qt::EditRole:
            return text(r, c);
        case Qt::BackgroundRole:
            if (l && l->back.isValid())
                return QBrush(l->back);
            if (fixedCell(r, c))
                return m_grid->palette().button();
            break;
        case Qt::ForegroundRole:
            if (l && l->fore.isValid())
                return QBrush(l->fore);
            break;
        case Qt::FontRole:
            if (l && l->font)
                return *l->font;
            break;
        case Qt::DecorationRole:
            if (l && !l->picture.isNull())
                return l->picture;
            break;
        case Qt::ToolTipRole: {
            // A text its column cuts (a date-time in a column as narrow as
            // designed) shows whole where the pointer rests on it.
            const QString t = data(i, Qt::DisplayRole).toString();
            const int margin = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
            if (!t.trimmed().isEmpty() &&
                drawnTextWidth(l && l->font ? *l->font : m_grid->font(), m_grid->viewport(), t) + margin > m_grid->columnWidth(c))
                return t.trimmed();
            return {};
        }
        case Qt::TextAlignmentRole:
            if (r < m_fixedRows)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
            if (auto it = m_align.find(c); it != m_align.end())
                return QVariant::fromValue(it.value());
            break;
        default:
            break;
        }
        if (r < m_fixedRows)
            return {};
        return m_src->data(m_src->index(r - m_fixedRows, c), role);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (fixedCell(i.row(), i.column()))
            return f;
        const bool editable = textMode() ? m_editable : m_src->column(i.column()).editable;
        return editable ? f | Qt::ItemIsEditable : f;
    }

    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
            return false;
        return m_src->setData(m_src->index(i.row() - m_fixedRows, i.column()), v, role);
    }

    void setAlign(int c, Qt::Alignment a) {
        m_align[c] = a;
        if (rowCount() > 0)
            emit dataChanged(index(0, c), index(rowCount() - 1, c));
    }

private:
    FlexGrid* m_grid;
    std::vector<QHash<int, CellLook>> m_looks;
    std::map<std::pair<int, int>, CellLook> m_fixedLooks;
    std::map<std::pair<int, int>, QString> m_fixedText;
    QHash<int, Qt::Alignment> m_align;
    QModelIndexList m_saved;
    QList<QPersistentModelIndex> m_savedSrc;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_flex(new FlexModel(this)) {
    // The desktop's font reaches a window after it is built: the columns are
    // fitted again in the font they are drawn in.
    auto* hook = new EventHook(this);
    hook->seen = [this](QEvent* e) {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            fitColumns();
    };
    installEventFilter(hook);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(tw(240));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setModel(m_flex);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FlexGrid::cellsMoved);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &FlexGrid::cellsMoved);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (m_restoring)
                    return;
                emit currentCellChanged(now.isValid() ? now.row() : -1, now.isValid() ? now.column() : -1,
                                        before.isValid() ? before.row() : -1, before.isValid() ? before.column() : -1);
                if (before.isValid())
                    emit LeaveCell(before.row(), before.column());
                if (now.isValid())
                    emit EnterCell(now.row(), now.column());
            });
    // New rows keep the current cell where it was, as long as it is still
    // there: a grid filled again under the user's search keeps its place.
    connect(m_flex, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_keep = {Row(), Col()}; });
    connect(m_flex, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitColumns(first, last); });
    connect(m_flex, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { fitColumns(a.row(), b.row(), a.column(), b.column()); });
    connect(m_flex, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        fitColumns();
        const QModelIndex keep = m_flex->index(m_keep.first, m_keep.second);
        if (keep.isValid()) {
            m_restoring = true;
            selectionModel()->setCurrentIndex(keep, QItemSelectionModel::NoUpdate);
            m_restoring = false;
        }
    });
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::setRowModel(grid::RowModelBase* model) {
    m_external = model;
    m_widths.clear();
    m_flex->attach(model ? model : &m_flex->m_text);
}

grid::RowModelBase* FlexGrid::rowModel() const { return m_flex->m_src; }

int FlexGrid::dataRow(int gridRow) const {
    const int d = gridRow - m_flex->m_fixedRows;
    return gridRow < 0 || d < 0 || d >= m_flex->m_src->rowCount() ? -1 : d;
}

// Widths and hidden columns: a form's own setting first, then the column list
// (a grid of texts has no list: its columns keep the width they were given).
void FlexGrid::applyColumns() {
    const int n = Cols();
    for (int c = 0; c < n; ++c) {
        const int own = c < int(m_widths.size()) ? m_widths[size_t(c)] : -1;
        if (own >= 0)
            setColumnWidth(c, own);
        else if (m_external)
            setColumnWidth(c, tw(m_external->column(c).width));
        if (m_external)
            setColumnHidden(c, m_external->column(c).hidden);
    }
}

int FlexGrid::Rows() const { return m_flex->rowCount(); }

void FlexGrid::setRows(int n) {
    n = std::max(n, 0);
    if (n < m_flex->m_fixedRows)
        setFixedRows(n);
    if (m_flex->textMode())
        m_flex->m_text.resize(n - m_flex->m_fixedRows);
}

int FlexGrid::Cols() const { return m_flex->columnCount(); }

void FlexGrid::setCols(int n) {
    if (!m_flex->textMode() || n == Cols())
        return;
    m_flex->m_text.setFields(textFields(std::max(n, 0)));
}

int FlexGrid::FixedRows() const { return m_flex->m_fixedRows; }

void FlexGrid::setFixedRows(int n) {
    m_flex->reset([&] { m_flex->m_fixedRows = std::max(n, 0); });
}

int FlexGrid::FixedCols() const { return m_flex->m_fixedCols; }

void FlexGrid::setFixedCols(int n) {
    m_flex->m_fixedCols = std::max(n, 0);
    viewport()->update();
}

QString FlexGrid::TextMatrix(int row, int col) const { return m_flex->text(row, col); }

QVariant FlexGrid::value(int row, int col) const {
    const int d = dataRow(row);
    return d < 0 ? QVariant() : m_flex->m_src->value(d, col);
}

void FlexGrid::setRecords(const QStringList& headings, std::vector<QVariantList> records, int firstCol) {
    if (!m_flex->textMode())
        return;
    firstCol = std::max(firstCol, 0);
    if (!headings.isEmpty())
        setCols(firstCol + int(headings.size()));
    for (int c = 0; c < Cols(); ++c)
        m_flex->setText(0, c, c < firstCol ? QString() : headings.value(c - firstCol, TextMatrix(0, c)));
    if (firstCol > 0)
        for (QVariantList& r : records)
            r.insert(0, firstCol, QVariant());
    m_flex->m_text.setRows(std::move(records));
}
void FlexGrid::setTextMatrix(int row, int col, const QString& text) { m_flex->setText(row, col, text); }

int FlexGrid::ColWidth(int col) const { return columnWidth(col) * 15; }

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0)
        return;
    if (col >= int(m_widths.size()))
        m_widths.resize(size_t(col + 1), -1);
    m_widths[size_t(col)] = tw(twips);
    setColumnWidth(col, tw(twips));
    fitColumns(0, -1, col, col);
}

void FlexGrid::fitColumns(int first, int last, int firstCol, int lastCol) {
    if (!isVisible()) {
        m_fitPending = true;
        return;
    }
    widenTableColumns(*this, first, last, firstCol, lastCol);
}

namespace {

// Resizes section k, the width the list gave it remembered the first time
// (kDesignedSizes).
void resizeKeepingDesign(QHeaderView& header, int k, int size) {
    QHash<int, int> design = header.property(kDesignedSizes).value<QHash<int, int>>();
    if (!design.contains(k)) {
        design.insert(k, header.sectionSize(k));
        header.setProperty(kDesignedSizes, QVariant::fromValue(design));
    }
    header.resizeSection(k, size);
}

// The room each shown column but `except` and the view's stretched last
// section (`stretchedLast`, -1 for none) spares beyond its widest text, the
// most to spare first: (room to spare, column).
std::vector<std::pair<int, int>> spareRoom(const QHeaderView& header, int except, int stretchedLast,
                                           const std::function<int(int)>& needOf) {
    std::vector<std::pair<int, int>> spare;
    for (int k = 0; k < header.count(); ++k) {
        const int size = header.sectionSize(k);
        if (k == except || k == stretchedLast || header.isSectionHidden(k) || size <= 1)
            continue;
        if (const int more = size - needOf(k); more > 0)
            spare.emplace_back(more, k);
    }
    std::stable_sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return spare;
}

// Narrows the sparing columns, in their order, until `wanted` is given.
void giveSpare(QHeaderView& header, const std::vector<std::pair<int, int>>& spare, int wanted) {
    for (const auto& [more, k] : spare) {
        const int give = std::min(more, wanted);
        resizeKeepingDesign(header, k, header.sectionSize(k) - give);
        wanted -= give;
        if (wanted <= 0)
            break;
    }
}

// Widens section c of a list's header to `need`.  The room the columns
// leave in the view comes first, then the spare room of the other shown
// columns, each down to its own widest text (`needOf`): a list that fits
// its width scrolls sideways only for what no column spares.  A last section the header
// stretches counts at its own need and gives nothing (it is the view's room).
void widenSection(const QAbstractScrollArea& view, QHeaderView& header, int c, int need,
                  const std::function<int(int)>& needOf) {
    const int width = header.sectionSize(c);
    if (need <= width)
        return;
    int lastShown = -1;
    for (int k = header.count() - 1; k >= 0 && lastShown < 0; --k)
        if (!header.isSectionHidden(header.logicalIndex(k)))
            lastShown = header.logicalIndex(k);
    const bool stretched = header.stretchLastSection() && lastShown != c;
    int used = 0;
    for (int k = 0; k < header.count(); ++k)
        if (!header.isSectionHidden(k))
            used += stretched && k == lastShown ? std::min(header.sectionSize(k), needOf(k)) : header.sectionSize(k);
    // What the columns would pass the view's width by, the column widened:
    // the spare room of the others takes it back.  A list its design makes
    // wider than itself scrolls sideways however its columns share their
    // room, and a list not shown yet has no room of its own to measure:
    // those only widen.
    const int room = view.viewport()->width();
    int missing = view.isVisible() && used <= room ? used + need - width - room : 0;
    if (missing > 0)
        giveSpare(header, spareRoom(header, c, stretched ? lastShown : -1, needOf), missing);
    resizeKeepingDesign(header, c, need);
    // The columns widened to their text, for a look at the list to tell
    // them from those its design made as wide.
    QList<int> grown = header.property(kGrownSections).value<QList<int>>();
    if (!grown.contains(c)) {
        grown << c;
        header.setProperty(kGrownSections, QVariant::fromValue(grown));
    }
}

// The room the texts of column c over rows from..to take, its heading too
// when the grid shows one of the header's.
int tableNeed(const QTableView& view, int c, int from, int to, bool heading) {
    const QAbstractItemModel* m = view.model();
    int need = 0;
    if (heading && view.horizontalHeader()->isVisible()) {
        const QHeaderView* header = view.horizontalHeader();
        need = drawnTextWidth(header->font(), header, m->headerData(c, Qt::Horizontal).toString()) +
               2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    }
    int cell = 0;
    for (int r = from; r <= to; ++r) {
        const QModelIndex i = m->index(r, c);
        // Measured as the item draws it, blanks and all: a remark's closing
        // blank counts where the item decides whether to elide.
        const QString text = i.data(Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        const QVariant f = i.data(Qt::FontRole);
        cell = cellTextNeed(view, f.isValid() ? f.value<QFont>() : view.font(), text, cell);
    }
    // A grid's line takes the last pixel of each cell.
    cell += cell > 0 && view.showGrid() ? 1 : 0;
    return std::max(need, cell);
}

void shareSpareRoom(const QAbstractScrollArea& view, QHeaderView& header, const std::function<int(int)>& needOf) {
    if (!view.isVisible() || header.property(kGrownSections).value<QList<int>>().isEmpty())
        return;
    int lastShown = -1;
    for (int k = header.count() - 1; k >= 0 && lastShown < 0; --k)
        if (!header.isSectionHidden(header.logicalIndex(k)))
            lastShown = header.logicalIndex(k);
    // A last section the header stretches is the view's room, not a column's.
    const bool stretched = header.stretchLastSection();
    int used = 0;
    for (int k = 0; k < header.count(); ++k)
        if (!header.isSectionHidden(k) && !(stretched && k == lastShown))
            used += header.sectionSize(k);
    int over = used - view.viewport()->width();
    if (over <= 0 || designedWidth(header) > view.viewport()->width())
        return;
    const std::vector<std::pair<int, int>> spare = spareRoom(header, -1, stretched ? lastShown : -1, needOf);
    int total = 0;
    for (const auto& [more, k] : spare)
        total += more;
    // Spare room that would not keep the list from scrolling leaves the
    // columns as they are.
    if (total >= over)
        giveSpare(header, spare, over);
}

} // namespace

void widenTableColumns(QTableView& view, int first, int last, int firstCol, int lastCol) {
    const QAbstractItemModel* m = view.model();
    if (!m)
        return;
    const int rows = m->rowCount();
    last = last < 0 ? rows - 1 : std::min(last, rows - 1);
    first = std::max(first, 0);
    if (first > last)
        return;
    const auto needOf = [&](int c) { return tableNeed(view, c, 0, rows - 1, true); };
    lastCol = lastCol < 0 ? m->columnCount() - 1 : std::min(lastCol, m->columnCount() - 1);
    for (int c = std::max(firstCol, 0); c <= lastCol; ++c) {
        const int width = view.columnWidth(c);
        if (view.isColumnHidden(c) || width <= 1)
            continue;
        widenSection(view, *view.horizontalHeader(), c, tableNeed(view, c, first, last, false), needOf);
    }
    shareSpareRoom(view, *view.horizontalHeader(), needOf);
}

int designedWidth(const QHeaderView& header) {
    const QHash<int, int> design = header.property(kDesignedSizes).value<QHash<int, int>>();
    int lastShown = -1;
    for (int k = header.count() - 1; k >= 0 && lastShown < 0; --k)
        if (!header.isSectionHidden(header.logicalIndex(k)))
            lastShown = header.logicalIndex(k);
    int sum = 0;
    for (int k = 0; k < header.count(); ++k)
        if (!header.isSectionHidden(k) && !(header.stretchLastSection() && k == lastShown))
            sum += design.value(k, header.sectionSize(k));
    return sum;
}

void shareTableRoom(QTableView& view) {
    if (!view.model())
        return;
    const int rows = view.model()->rowCount();
    shareSpareRoom(view, *view.horizontalHeader(), [&](int c) { return tableNeed(view, c, 0, rows - 1, true); });
}

int drawnTextWidth(const QFont& font, const QPaintDevice* device, const QString& text) {
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return int(std::ceil(line.naturalTextWidth()));
}

int cellTextNeed(const QWidget& view, const QFont& font, QString text, int atLeast) {
    const QFontMetrics fm(font, &view);
    // Most texts hold no digit: only those pay for finding the widest.
    if (std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); })) {
        QChar wide = QLatin1Char('0');
        for (char d = '1'; d <= '9'; ++d)
            if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(wide))
                wide = QLatin1Char(d);
        for (QChar& ch : text)
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                ch = wide;
    }
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    // The advance in whole pixels falls short of the drawn width by its
    // rounding and the last letter's overhang, a few pixels at most: only a
    // text that may pass atLeast is laid out.
    if (fm.horizontalAdvance(text) + margin + 4 <= atLeast)
        return atLeast;
    return std::max(atLeast, drawnTextWidth(font, &view, text) + margin);
}

void fitTreeColumns(QTreeView& view) {
    const QAbstractItemModel* m = view.model();
    if (!m)
        return;
    const QHeaderView* header = view.header();
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int icon = view.iconSize().isValid() ? view.iconSize().width()
                                               : view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    const int iconMargin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const auto needOf = [&](int c) {
        int need = view.isHeaderHidden()
                       ? 0
                       : drawnTextWidth(header->font(), header, m->headerData(c, Qt::Horizontal).toString()) +
                             headerMargin;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, c);
            // As the item draws it, its blanks counted (tableNeed).
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            const int before = c == 0 ? (view.rootIsDecorated() ? view.indentation() : 0) +
                                            (i.data(Qt::DecorationRole).isNull() ? 0 : icon + iconMargin)
                                      : 0;
            need = cellTextNeed(view, view.font(), text, need - before) + before;
        }
        return need;
    };
    for (int c = 0; c < m->columnCount(); ++c) {
        if (view.isColumnHidden(c) || view.columnWidth(c) <= 1)
            continue;
        widenSection(view, *view.header(), c, needOf(c), needOf);
    }
    shareSpareRoom(view, *view.header(), needOf);
}

void FlexGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (m_fitPending) {
        m_fitPending = false;
        fitColumns();
    }
}

bool FlexGrid::viewportEvent(QEvent* event) {
    const bool done = QTableView::viewportEvent(event);
    // A scroll bar that came takes room the columns may spare.
    if (event->type() == QEvent::Resize)
        shareTableRoom(*this);
    return done;
}

void FlexGrid::setCurrentCell(int row, int col) {
    const QModelIndex i = m_flex->index(row, col);
    if (!i.isValid()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    setCurrentIndex(i);
}

void FlexGrid::setRow(int r) { setCurrentCell(r, std::max(Col(), 0)); }
void FlexGrid::setCol(int c) { setCurrentCell(std::max(Row(), 0), c); }

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    if (CellLook* l = m_flex->look(row, col, color.isValid())) {
        l->back = color;
        m_flex->changed(row, col);
    }
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color) {
    if (CellLook* l = m_flex->look(row, col, color.isValid())) {
        l->fore = color;
        m_flex->changed(row, col);
    }
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture) {
    if (CellLook* l = m_flex->look(row, col, !picture.isNull())) {
        l->picture = picture;
        m_flex->changed(row, col);
    }
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
    const CellLook* l = m_flex->look(row, col);
    return l ? l->picture : QPixmap();
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    if (const CellLook* l = m_flex->look(row, col); l && l->back.isValid())
        return l->back;
    return m_flex->fixedCell(row, col) ? palette().button().color() : QColor();
}

void FlexGrid::setRowBackColor(int row, const QColor& color) {
    for (int c = FixedCols(); c < Cols(); ++c)
        setCellBackColor(row, c, color);
}

void FlexGrid::setCellFont(int row, int col, const QFont& font) {
    if (CellLook* l = m_flex->look(row, col, true)) {
        l->font = font;
        m_flex->changed(row, col);
    }
}

QFont FlexGrid::cellFont(int row, int col) const {
    const CellLook* l = m_flex->look(row, col);
    return l && l->font ? *l->font : font();
}

void FlexGrid::setColAlignment(int col, Qt::Alignment a) { m_flex->setAlign(col, a); }

void FlexGrid::AddItem(const QString& tabSeparated, int index) {
    if (!m_flex->textMode())
        return;
    const int at = index < 0 || index > Rows() ? Rows() : std::max(index, m_flex->m_fixedRows);
    TextRow row;
    for (const QString& t : tabSeparated.split(QLatin1Char('\t')))
        row.append(t);
    m_flex->m_text.insert(at - m_flex->m_fixedRows, std::move(row));
}

void FlexGrid::RemoveItem(int row) {
    if (const int d = dataRow(row); d >= 0)
        m_flex->m_src->removeRowAt(d);
}

void FlexGrid::Clear() {
    for (int r = 0; r < m_flex->m_fixedRows; ++r)
        for (int c = 0; c < Cols(); ++c)
            m_flex->setText(r, c, QString());
    if (m_flex->textMode())
        m_flex->m_text.updateAll([](TextRow& row) {
            for (QVariant& t : row)
                t = QVariant();
        });
    else
        m_flex->m_src->clearRows();
}

void FlexGrid::clearData() { m_flex->m_src->clearRows(); }

void FlexGrid::setEditable(bool on) { m_flex->m_editable = on; }

void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The captions drawn over the top would scroll with the cells' pixels.
    if (FixedRows() > 0)
        viewport()->update();
    emit cellsMoved();
}

void FlexGrid::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    fixedrows::paint(this, FixedRows(), base);
}

bool FlexGrid::onCaption(const QModelIndex& index) const { return index.isValid() && index.row() < FixedRows(); }

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    // Without a current cell (the focus coming in) the view only looks for
    // its first cell; nothing is chosen by that.
    if (!onCaption(to) || !currentIndex().isValid())
        return to;
    return Rows() > FixedRows() ? m_flex->index(FixedRows(), to.column()) : currentIndex();
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    if (onCaption(indexAt(e->position().toPoint()))) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTableView::mousePressEvent(e);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() != Qt::NoButton && onCaption(indexAt(e->position().toPoint())))
        return;
    QTableView::mouseMoveEvent(e);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    if (onCaption(indexAt(e->position().toPoint())))
        return;
    QTableView::mouseDoubleClickEvent(e);
}

// Letters typed on a read-only list find a row by its text, never a caption.
void FlexGrid::keyboardSearch(const QString& search) {
    const QModelIndex was = currentIndex();
    QTableView::keyboardSearch(search);
    if (onCaption(currentIndex()) && was != currentIndex())
        setCurrentIndex(was);
}

QModelIndex FlexGrid::indexAt(const QPoint& p) const {
    const QModelIndex fixed = fixedrows::at(this, FixedRows(), p);
    return fixed.isValid() ? fixed : QTableView::indexAt(p);
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    fixedrows::uncover(this, FixedRows(), index);
}

QRect FlexGrid::cellRect(int row, int col) const {
    const QRect r = visualRect(m_flex->index(row, col));
    return r.translated(viewport()->pos());
}

} // namespace orvan::ui

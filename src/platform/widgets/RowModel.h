#pragma once
// A grid's data: a column list over a vector of plain row structs.  Rows hold
// typed values (amounts, dates, numbers, texts); a column turns its value into
// the text shown, so formatting lives in one place and sorting compares
// values, not texts.  Qt Core only, so rules classes can declare their column
// lists and hand back rows without any widget.
#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvan::grid {

enum class Align { Left, Center, Right };

// How a column shows its value.  An empty value shows as an empty cell
// whatever the format.
enum class Format {
    Text,       // as it stands
    Integer,    // 1250
    Number,     // 1,250.00
    Money,      // 1,250.00, from an exact orvan::Money
    Date,       // 03/07/2024
    DateTime,   // 03/07/2024 01:05:09 PM
    Time,       // 01:05:09 PM
    GeneralDate,// 03/07/2024 01:05:09 PM, or 03/07/2024 when the time is midnight
    Auto,       // by the value's type: a date-time as a general date, a date
                // or an amount as above, anything else as it stands (a
                // statement's record)
};

// One column: what it is called, how it looks and how its value reads.
// Widths are in twips, as the forms' designs give them.
struct Column {
    QString name;        // the field, for finding the column by name
    QString heading;
    int width = 1000;
    Align align = Align::Left;
    Format format = Format::Text;
    bool hidden = false;
    bool editable = false;
    // Overrides `format` for a column whose text is its own (e.g. "Yes"/"").
    std::function<QString(const QVariant&)> formatter;

    Column() = default;
    Column(QString name, QString heading, int width)
        : name(std::move(name)), heading(std::move(heading)), width(width) {}

    Column& left() { align = Align::Left; return *this; }
    Column& center() { align = Align::Center; return *this; }
    Column& right() { align = Align::Right; return *this; }
    Column& as(Format f) { format = f; return *this; }
    Column& hide(bool on = true) { hidden = on; return *this; }
    Column& formatWith(std::function<QString(const QVariant&)> f) { formatter = std::move(f); return *this; }

    // The value as this column shows it.
    QString text(const QVariant& value) const;
    Qt::Alignment alignment() const;
};

// Formats a value the way a column of that format would.
QString formatValue(Format format, const QVariant& value);
// Orders two values of one column: by their type (dates as dates, amounts as
// amounts), empty values first.
int compareValues(const QVariant& a, const QVariant& b);

// Turns a row's member into the value a column reads: nothing for an empty
// optional, so an unset number shows as an empty cell rather than 0.
template <class T> QVariant toValue(const T& v) { return QVariant::fromValue(v); }
template <class T> QVariant toValue(const std::optional<T>& v) { return v ? QVariant::fromValue(*v) : QVariant(); }

// A column bound to a row struct: how to read its value and, for an editable
// column, where the typed text goes.  Typed text is kept as typed; the rule
// that reads it decides what it means.
template <class Row>
struct Field {
    Column column;
    std::function<QVariant(const Row&)> get;
    std::function<void(Row&, const QString&)> set;
};

// A read-only column over a member of the row.
template <class Row, class T>
Field<Row> field(Column c, T Row::*member) {
    return {std::move(c), [member](const Row& r) { return toValue(r.*member); }, {}};
}
// A read-only column computed from the row.
template <class Row>
Field<Row> field(Column c, std::function<QVariant(const Row&)> get) {
    return {std::move(c), std::move(get), {}};
}
// An editable column over a text member: what the user types is kept as is.
template <class Row>
Field<Row> textField(Column c, QString Row::*member) {
    c.editable = true;
    return {std::move(c), [member](const Row& r) { return QVariant(r.*member); },
            [member](Row& r, const QString& text) { r.*member = text; }};
}

// The model every grid shows.  Display text comes from the column's format,
// the typed value is under Qt::UserRole, and an edited cell raises
// cellEdited so the form can run its rule over the row.
class RowModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<Column>& columns() const { return m_columns; }
    const Column& column(int col) const { return m_columns.at(static_cast<size_t>(col)); }
    // The column's index by its name; -1 when there is none.
    int columnIndex(const QString& name) const;
    int rowCount() const { return count(); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }

    virtual QVariant value(int row, int col) const = 0;
    QString text(int row, int col) const;
    // Writes typed text into an editable column's field; false for a column
    // that takes no text or a cell outside the rows.
    virtual bool setText(int row, int col, const QString& text) = 0;
    virtual void removeRowAt(int row) = 0;
    virtual void clearRows() = 0;

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void cellEdited(int row, int col);

protected:
    virtual int count() const = 0;
    // The look of a cell for roles other than text and alignment (colours,
    // fonts), from the form; nothing by default.
    virtual QVariant look(int row, int col, int role) const { return {}; }
    std::vector<Column> m_columns;
};

template <class Row>
class RowModel : public RowModelBase {
public:
    explicit RowModel(std::vector<Field<Row>> fields = {}, QObject* parent = nullptr)
        : RowModelBase(parent) { setFields(std::move(fields)); }

    void setFields(std::vector<Field<Row>> fields) {
        beginResetModel();
        m_fields = std::move(fields);
        m_columns.clear();
        for (const Field<Row>& f : m_fields)
            m_columns.push_back(f.column);
        endResetModel();
    }

    const std::vector<Row>& rows() const { return m_rows; }
    const Row& row(int i) const { return m_rows.at(static_cast<size_t>(i)); }
    int size() const { return static_cast<int>(m_rows.size()); }

    void setRows(std::vector<Row> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void append(Row r) { insert(size(), std::move(r)); }
    void insert(int at, Row r) {
        at = std::clamp(at, 0, size());
        beginInsertRows({}, at, at);
        m_rows.insert(m_rows.begin() + at, std::move(r));
        endInsertRows();
    }
    void removeRowAt(int i) override {
        if (i < 0 || i >= size())
            return;
        beginRemoveRows({}, i, i);
        m_rows.erase(m_rows.begin() + i);
        endRemoveRows();
    }
    void clearRows() override { setRows({}); }
    // Grows with `fill` rows or drops rows from the end (a grid of a fixed
    // number of entry lines, a grid filled cell by cell).
    void resize(int n, const Row& fill = Row()) {
        n = std::max(n, 0);
        if (n > size()) {
            beginInsertRows({}, size(), n - 1);
            m_rows.resize(static_cast<size_t>(n), fill);
            endInsertRows();
        } else if (n < size()) {
            beginRemoveRows({}, n, size() - 1);
            m_rows.erase(m_rows.begin() + n, m_rows.end());
            endRemoveRows();
        }
    }

    // Changes a row in place (e.g. amounts recomputed by a rule) and repaints it.
    template <class F>
    void update(int i, F&& change) {
        if (i < 0 || i >= size())
            return;
        change(m_rows[static_cast<size_t>(i)]);
        emit dataChanged(index(i, 0), index(i, std::max(columnCount() - 1, 0)));
    }
    // Changes every row (a recomputation over the whole grid).
    template <class F>
    void updateAll(F&& change) {
        for (Row& r : m_rows)
            change(r);
        if (!m_rows.empty())
            emit dataChanged(index(0, 0), index(size() - 1, std::max(columnCount() - 1, 0)));
    }

    // Colours and fonts of a cell, decided from its row by the form.
    void setLook(std::function<QVariant(const Row&, int col, int role)> look) { m_look = std::move(look); }

    QVariant value(int r, int c) const override {
        if (r < 0 || r >= size() || c < 0 || c >= columnCount())
            return {};
        return m_fields[static_cast<size_t>(c)].get(m_rows[static_cast<size_t>(r)]);
    }
    bool setText(int r, int c, const QString& text) override {
        if (r < 0 || r >= size() || c < 0 || c >= columnCount() || !m_fields[static_cast<size_t>(c)].set)
            return false;
        m_fields[static_cast<size_t>(c)].set(m_rows[static_cast<size_t>(r)], text);
        emit dataChanged(index(r, c), index(r, c));
        return true;
    }

    // Orders the rows by the column's value; rows of equal value keep their order.
    void sort(int c, Qt::SortOrder order = Qt::AscendingOrder) override {
        if (c < 0 || c >= columnCount())
            return;
        const auto& get = m_fields[static_cast<size_t>(c)].get;
        std::vector<int> order_(m_rows.size());
        for (size_t i = 0; i < order_.size(); ++i)
            order_[i] = static_cast<int>(i);
        std::vector<QVariant> keys;
        keys.reserve(m_rows.size());
        for (const Row& r : m_rows)
            keys.push_back(get(r));
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            const int cmp = compareValues(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
            return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
        });
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<Row> sorted;
        sorted.reserve(m_rows.size());
        std::vector<int> newPlace(m_rows.size());
        for (size_t i = 0; i < order_.size(); ++i) {
            sorted.push_back(std::move(m_rows[static_cast<size_t>(order_[i])]));
            newPlace[static_cast<size_t>(order_[i])] = static_cast<int>(i);
        }
        m_rows = std::move(sorted);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex& i : before)
            after << index(newPlace[static_cast<size_t>(i.row())], i.column());
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

protected:
    int count() const override { return size(); }
    QVariant look(int r, int c, int role) const override {
        return m_look ? m_look(m_rows[static_cast<size_t>(r)], c, role) : QVariant();
    }

private:
    std::vector<Field<Row>> m_fields;
    std::vector<Row> m_rows;
    std::function<QVariant(const Row&, int, int)> m_look;
};

} // namespace orvan::grid

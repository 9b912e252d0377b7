/*
 * Formats and orders the typed values a grid's rows hold, and answers Qt's model calls for
 * RowModelBase. formatValue turns a value into cell text by a Format, compareValues orders two
 * values for sorting, and Column::text lets a column's own formatter win over its format. data
 * sends display and edit roles through that text, the raw value through Qt::UserRole and remaining
 * roles to look.
 */
#include "RowModel.h"

#include "platform/Money.h"

#include <QLocale>

namespace orvan::grid {

namespace {

// The C locale omits group separators by default; resetting its options brings them back, so 1250
// reads "1,250.00".
QString groupedNumber(const QVariant& v, int decimals) {
    QLocale l = QLocale::c();
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l.toString(v.toDouble(), 'f', decimals);
}

QString moneyText(const QVariant& v) {
    // A value already holding a Money is taken as it is; any other (a double, a text) goes through
    // Money::fromVariant.
    const Money m = v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>()
                                                                                       : Money::fromVariant(v);
    return m.toGrouped(2);
}

// Empty means invalid, null, or a text of no characters; every format shows it as an empty cell.
bool isEmpty(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

} // namespace

QString formatValue(Format format, const QVariant& v) {
    if (isEmpty(v))
        return {};
    switch (format) {
    case Format::Text:
        return v.toString();
    case Format::Integer:
        // Numbers print ungrouped (1250); a text stays as it stands, so "007" keeps its zeros.
        return v.canConvert<qlonglong>() && v.typeId() != QMetaType::QString ? QString::number(v.toLongLong())
                                                                             : v.toString();
    case Format::Number:
        return groupedNumber(v, 2);
    case Format::Money:
        return moneyText(v);
    case Format::Date:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        return v.toString();
    case Format::DateTime:
        if (v.typeId() == QMetaType::QDateTime)
            return QLocale::c().toString(v.toDateTime(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        return v.toString();
    case Format::GeneralDate:
        // A date-time at exactly 00:00 shows like Format::Date; any other time adds the 12-hour
        // time of Format::DateTime.
        if (v.typeId() == QMetaType::QDateTime && v.toDateTime().time() == QTime(0, 0))
            return formatValue(Format::Date, v);
        if (v.typeId() == QMetaType::QDateTime)
            return formatValue(Format::DateTime, v);
        if (v.typeId() == QMetaType::QDate)
            return formatValue(Format::Date, v);
        return v.toString();
    case Format::Auto:
        // Only date-times, dates and Money get their own text here; a double or an integer shows
        // by QVariant's plain conversion, ungrouped.
        if (v.typeId() == QMetaType::QDateTime)
            return formatValue(Format::GeneralDate, v);
        if (v.typeId() == QMetaType::QDate)
            return formatValue(Format::Date, v);
        if (v.metaType() == QMetaType::fromType<Money>())
            return moneyText(v);
        return v.toString();
    case Format::Time:
        if (v.typeId() == QMetaType::QTime || v.typeId() == QMetaType::QDateTime)
            return QLocale::c().toString(v.toTime(), QStringLiteral("hh:mm:ss AP"));
        return v.toString();
    }
    return v.toString();
}

int compareValues(const QVariant& a, const QVariant& b) {
    const bool ea = isEmpty(a), eb = isEmpty(b);
    // Empty sorts before anything non-empty, and two empties are equal, whatever their types.
    if (ea || eb)
        return ea == eb ? 0 : (ea ? -1 : 1);
    // An amount too long for a double reads as a Money beside doubles in the
    // same column: they sort by amount.
    const QMetaType money = QMetaType::fromType<Money>();
    const auto amountLike = [&money](const QVariant& v) {
        return v.metaType() == money || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
               v.typeId() == QMetaType::LongLong;
    };
    // Exact Money comparison runs only when one side is Money and the other is Money, a double or
    // an integer.
    if ((a.metaType() == money || b.metaType() == money) && amountLike(a) && amountLike(b)) {
        const auto c = Money::fromVariant(a) <=> Money::fromVariant(b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    if (o == QPartialOrdering::Equivalent)
        return 0;
    // Values QVariant cannot order against each other fall back to comparing their texts.
    return QString::compare(a.toString(), b.toString());
}

QString Column::text(const QVariant& value) const {
    return formatter ? formatter(value) : formatValue(format, value);
}

Qt::Alignment Column::alignment() const {
    switch (align) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Names match regardless of case; the first column of that name wins.
int RowModelBase::columnIndex(const QString& name) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString RowModelBase::text(int row, int col) const {
    if (col < 0 || col >= columnCount())
        return {};
    // Only the column is checked here; in RowModel, value gives an empty value, hence empty text,
    // for a row outside its rows.
    return m_columns[static_cast<size_t>(col)].text(value(row, col));
}

int RowModelBase::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }
int RowModelBase::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount(); }

QVariant RowModelBase::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Edit shares Display's text, so an editor opens on what the cell showed, not the raw
        // value.
        return text(index.row(), index.column());
    case Qt::UserRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column(index.column()).alignment());
    default:
        // Colours, fonts and other roles come from look, which answers nothing unless the form set
        // one.
        return look(index.row(), index.column(), role);
    }
}

QVariant RowModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return column(section).heading;
    return {};
}

Qt::ItemFlags RowModelBase::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columnCount() && column(index.column()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RowModelBase::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !column(index.column()).editable)
        return false;
    // cellEdited is raised only after the field took the text, so a rule run from it reads the
    // changed row.
    if (!setText(index.row(), index.column(), value.toString()))
        return false;
    emit cellEdited(index.row(), index.column());
    return true;
}

} // namespace orvan::grid

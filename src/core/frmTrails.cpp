/*
 * Lists audit-trail entries, a transaction date and a remark, for a date range and an optional
 * user id in a two-column tree view. cmdPrint_Click checks the period, resets the columns and
 * calls LoadTrails, which runs the stored procedure and adds one TrailItem per record. A heading
 * click sorts by that column. TrailItem compares the date-time stored under kSortRole when both
 * items have one, so dates order by time; otherwise it compares the shown text.
 */
#include "frmTrails.h"

#include "RightsForms.h"
#include "platform/database/Connection.h"
#include "ui_frmTrails.h"

#include "platform/widgets/DateBox.h"
#include "platform/widgets/FlexGrid.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace orvan::core;

namespace {
// Dates sort as dates, not as their "MM/dd/yyyy" text.
constexpr int kSortRole = Qt::UserRole;
class TrailItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a tree compares on column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, kSortRole);
        const QVariant b = other.data(column, kSortRole);
        // Falls back to a text comparison when either side has no date data: the remarks column,
        // or a record whose date was null.
        if (a.isValid() && b.isValid())
            return a.toDateTime() < b.toDateTime();
        return text(column) < other.text(column);
    }
};
} // namespace

frmTrails::frmTrails(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmTrails>()) {
    m_ui->setupUi(this);
    txtUserID = m_ui->txtUserID;
    lblDates = m_ui->lblDates;
    dptStart = m_ui->dptStart;
    dptEnd = m_ui->dptEnd;
    cmdPrint = m_ui->cmdPrint;
    fraDetails = m_ui->fraDetails;
    ListView1 = m_ui->ListView1;
    // Clickable headings feed ListView1_ColumnClick.
    ListView1->header()->setSectionsClickable(true);
    // The headings stand from the start, before the first search.
    ListView1->setColumnWidth(0, orvan::ui::tw(3000));
    ListView1->setColumnWidth(1, orvan::ui::tw(10000));

    connect(cmdPrint, &QPushButton::clicked, this, &frmTrails::cmdPrint_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmTrails::ListView1_ColumnClick);
}

frmTrails::~frmTrails() = default;

void frmTrails::formLoad()
{
    const QDate today = QDate::currentDate();
    dptStart->setDate(today);
    dptEnd->setDate(today);
}

void frmTrails::cmdPrint_Click()
{
    if (!orvan::ui::DateBox::checkPeriod(dptStart, dptEnd))
        return;
    // Each search removes all earlier rows and sets the headings and widths again.
    ListView1->clear();
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Trans. Date #"), QStringLiteral("Remarks #")});
    ListView1->setColumnWidth(0, orvan::ui::tw(3000));
    ListView1->setColumnWidth(1, orvan::ui::tw(10000));
    LoadTrails();
    // The columns hold their rows whole: a remark wider than the view (a
    // long-named walk-in's assessment, its number and exam at the end) is
    // read by scrolling sideways.
    orvan::ui::fitTreeColumns(*ListView1);
}

void frmTrails::LoadTrails()
{
    orvan::db::Recordset rs;
    try {
        rs = rightsforms::connection().callProcedure(
            QStringLiteral("CLINICAL_AREA.LoadUserLogs"),
            {dptStart->date(), dptEnd->date(), QStringLiteral("ZQ"), txtUserID->text().trimmed()});
    } catch (const std::exception& e) {
        // On failure the view stays cleared, showing only the headings.
        rightsforms::failure(QStringLiteral("The user logs could not be read"), e);
        return;
    }
    const bool sorting = ListView1->isSortingEnabled();
    // Sorting is off while rows are added and is then restored. If it was on, the list sorts once
    // at the end rather than after each insert.
    ListView1->setSortingEnabled(false);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant when = rs.value(r, QStringLiteral("transdate"));
        // Created with ListView1 as its tree, which appends the item and takes ownership of it.
        auto* item = new TrailItem(ListView1);
        item->setText(0, rightsforms::cellText(when));
        // Only non-null dates get sort data; a null date compares by its text.
        if (!when.isNull())
            item->setData(0, kSortRole, orvan::db::Recordset::toDateTime(when));
        item->setText(1, rightsforms::cellText(rs.value(r, QStringLiteral("Remarks"))));
    }
    ListView1->setSortingEnabled(sorting);
}

void frmTrails::ListView1_ColumnClick(int column)
{
    // A click sorts by that column and flips the order at every click.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The order flips on every click, whatever the column. Clicking a new column right after an
    // ascending sort therefore sorts it descending.
    ListView1->sortItems(column, m_sortOrder);
    ListView1->header()->setSortIndicator(column, m_sortOrder);
    ListView1->header()->setSortIndicatorShown(true);
}

#include "frmTrails.h"

#include "RightsForms.h"
#include "platform/database/Connection.h"

#include <QDateEdit>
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
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, kSortRole);
        const QVariant b = other.data(column, kSortRole);
        if (a.isValid() && b.isValid())
            return a.toDateTime() < b.toDateTime();
        return text(column) < other.text(column);
    }
};
} // namespace

frmTrails::frmTrails(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTrails"));
    setWindowTitle(QStringLiteral("User Audit Trails"));
    setTwipsSize(13800, 8400);

    auto* lblUser = new QLabel(QStringLiteral("User ID"), this);
    place(lblUser, 240, 240, 1000, 300);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    place(txtUserID, 1260, 210, 1800, 330);
    lblDates = new QLabel(QStringLiteral("From                                To"), this);
    lblDates->setObjectName(QStringLiteral("lblDates"));
    place(lblDates, 3300, 0, 4200, 240);
    dptStart = new QDateEdit(this);
    dptStart->setObjectName(QStringLiteral("dptStart"));
    dptStart->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dptStart->setCalendarPopup(true);
    place(dptStart, 3300, 210, 1800, 330);
    dptEnd = new QDateEdit(this);
    dptEnd->setObjectName(QStringLiteral("dptEnd"));
    dptEnd->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dptEnd->setCalendarPopup(true);
    place(dptEnd, 5400, 210, 1800, 330);
    cmdPrint = new QPushButton(QStringLiteral("&Search Logs"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    place(cmdPrint, 7440, 150, 1800, 420);

    fraDetails = new QGroupBox(QStringLiteral("   User Log Details"), this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    place(fraDetails, 120, 720, 13560, 7560);
    ListView1 = new QTreeWidget(fraDetails);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setAlternatingRowColors(true);
    place(ListView1, 120, 300, 13320, 7140);
    ListView1->header()->setSectionsClickable(true);

    connect(cmdPrint, &QPushButton::clicked, this, &frmTrails::cmdPrint_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmTrails::ListView1_ColumnClick);
}

void frmTrails::formLoad()
{
    const QDate today = QDate::currentDate();
    dptStart->setDate(today);
    dptEnd->setDate(today);
}

void frmTrails::cmdPrint_Click()
{
    ListView1->clear();
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Trans. Date #"), QStringLiteral("Remarks #")});
    ListView1->setColumnWidth(0, orvan::ui::tw(3000));
    ListView1->setColumnWidth(1, orvan::ui::tw(10000));
    LoadTrails();
}

void frmTrails::LoadTrails()
{
    orvan::db::Recordset rs;
    try {
        rs = rightsforms::connection().callProcedure(
            QStringLiteral("CLINICAL_AREA.LoadUserLogs"),
            {dptStart->date(), dptEnd->date(), QStringLiteral("ZQ"), txtUserID->text().trimmed()});
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The user logs could not be read"), e);
        return;
    }
    const bool sorting = ListView1->isSortingEnabled();
    ListView1->setSortingEnabled(false);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant when = rs.value(r, QStringLiteral("transdate"));
        auto* item = new TrailItem(ListView1);
        item->setText(0, rightsforms::cellText(when));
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
    ListView1->sortItems(column, m_sortOrder);
    ListView1->header()->setSortIndicator(column, m_sortOrder);
    ListView1->header()->setSortIndicatorShown(true);
}

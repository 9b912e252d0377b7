#include "frmOrvanUserLogs.h"

#include "RightsForms.h"
#include "Vb.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

namespace {
const int kWidths[] = {1000, 3500, 2000, 1500, 1500, 4000, 1000, 1500, 1000, 4000, 1000, 2000};

std::optional<QDate> typedDate(const QLineEdit* box)
{
    const QDate d = QDate::fromString(box->text().trimmed(), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}
} // namespace

frmOrvanUserLogs::frmOrvanUserLogs(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmOrvanUserLogs"));
    setWindowTitle(QStringLiteral("User Logs"));
    setTwipsSize(15600, 8400);

    auto* lblDates = new QLabel(QStringLiteral("Search by Log Date:"), this);
    place(lblDates, 240, 180, 1900, 300);
    auto* lblFrom = new QLabel(QStringLiteral("FROM:"), this);
    place(lblFrom, 240, 540, 600, 300);
    txtStartDate = new QLineEdit(this);
    txtStartDate->setObjectName(QStringLiteral("txtStartDate"));
    txtStartDate->setInputMask(QStringLiteral("99/99/9999"));
    place(txtStartDate, 900, 510, 1400, 330);
    auto* lblTo = new QLabel(QStringLiteral("TO:"), this);
    place(lblTo, 2400, 540, 400, 300);
    txtEndDate = new QLineEdit(this);
    txtEndDate->setObjectName(QStringLiteral("txtEndDate"));
    txtEndDate->setInputMask(QStringLiteral("99/99/9999"));
    place(txtEndDate, 2820, 510, 1400, 330);

    auto* lblSearch = new QLabel(QStringLiteral("Search by User ID:"), this);
    place(lblSearch, 4600, 180, 1800, 300);
    auto* lblUser = new QLabel(QStringLiteral("USER ID"), this);
    place(lblUser, 4600, 540, 900, 300);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    place(txtSearch, 5520, 510, 2400, 330);
    cmdDate = new QPushButton(QStringLiteral("SEARCH"), this);
    cmdDate->setObjectName(QStringLiteral("cmdDate"));
    cmdDate->setAutoDefault(false);
    place(cmdDate, 8040, 480, 1300, 400);
    cmdNo = new QPushButton(QStringLiteral("CANCEL"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setAutoDefault(false);
    place(cmdNo, 9420, 480, 1200, 400);

    gridLog = new orvan::ui::FlexGrid(this);
    gridLog->setObjectName(QStringLiteral("gridLog"));
    gridLog->setFixedCols(0);
    gridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    place(gridLog, 240, 1020, 15120, 7200);

    connect(cmdDate, &QPushButton::clicked, this, &frmOrvanUserLogs::LoadOrvanUserLogs);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmOrvanUserLogs::LoadOrvanUserLogs);
    connect(cmdNo, &QPushButton::clicked, this, &frmOrvanUserLogs::cmdNo_Click);
}

void frmOrvanUserLogs::formLoad()
{
    rightsforms::trail(QStringLiteral("Open User Logs;"));
}

void frmOrvanUserLogs::formActivate()
{
    const QString today = Vb::DateText(QDate::currentDate());
    txtStartDate->setText(today);
    txtEndDate->setText(today);
    if (const auto rs = readLogs(); rs && !rs->isEmpty()) {
        rightsforms::bindGrid(gridLog, *rs, 0);
        setWidths();
    }
}

std::optional<orvan::db::Recordset> frmOrvanUserLogs::readLogs()
{
    const auto from = typedDate(txtStartDate);
    const auto to = typedDate(txtEndDate);
    if (!from || !to) {
        orvan::ui::msg(QStringLiteral("Please enter the log dates as mm/dd/yyyy."), orvan::ui::Buttons::Ok,
                       orvan::ui::Icon::Exclamation, QStringLiteral("Message"));
        return std::nullopt;
    }
    try {
        return rightsforms::connection().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Load_Orvan_UserLogs"),
                                                       {*from, *to, txtSearch->text().trimmed()});
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The user logs could not be read"), e);
        return std::nullopt;
    }
}

void frmOrvanUserLogs::setWidths()
{
    for (int c = 0; c < gridLog->Cols() && c < int(std::size(kWidths)); ++c)
        gridLog->setColWidth(c, kWidths[c]);
}

void frmOrvanUserLogs::LoadOrvanUserLogs()
{
    gridLog->Clear();
    gridLog->setRows(2);
    gridLog->setCols(14);
    setWidths();
    const auto rs = readLogs();
    if (rs && !rs->isEmpty()) {
        rightsforms::bindGrid(gridLog, *rs, 0);
        setWidths();
        gridLog->setEnabled(true);
    } else {
        gridLog->setEnabled(false);
    }
    gridLog->viewport()->update();
}

void frmOrvanUserLogs::cmdNo_Click()
{
    txtSearch->clear();
    txtSearch->setStyleSheet(QStringLiteral("background-color: white;"));
    txtSearch->setEnabled(true);
}

void frmOrvanUserLogs::Ini_Grid()
{
    gridLog->setRows(2);
    gridLog->setCols(12);
    const QStringList heading = {QStringLiteral("User ID "), QStringLiteral("Name "), QStringLiteral("LoginDate ")};
    for (int c = 0; c < 12; ++c) {
        gridLog->setTextMatrix(0, c, c < heading.size() ? heading[c] : QString());
        gridLog->setTextMatrix(1, c, QString());
        if (c >= 1)
            gridLog->setColWidth(c, (c - 1) % 3 == 0 ? 1500 : 5000);
        gridLog->setColAlignment(c, Qt::AlignCenter);
    }
    gridLog->setRowHeight(0, orvan::ui::tw(200));
}

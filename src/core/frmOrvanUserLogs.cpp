/*
 * Shows log-in records for a date range and an optional search text in gridLog. readLogs checks
 * the period and calls the stored procedure with both dates and the trimmed search text.
 * showLogins builds m_logins from the recordset's field names and rows, attaching that RowModel to
 * the grid on first use only. Each activation resets both dates to today and loads. SEARCH and
 * Enter in the search box go through LoadOrvanUserLogs, which blanks the grid before reloading.
 */
#include "frmOrvanUserLogs.h"

#include "RightsForms.h"
#include "Vb.h"
#include "platform/database/Connection.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "ui_frmOrvanUserLogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

namespace {
// Widths for columns 0 to 11; setWidths applies no more of them than the grid has columns, and
// further columns keep their width.
const int kWidths[] = {1000, 3500, 2000, 1500, 1500, 4000, 1000, 1500, 1000, 4000, 1000, 2000};

} // namespace

frmOrvanUserLogs::frmOrvanUserLogs(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmOrvanUserLogs>()) {
    m_ui->setupUi(this);
    txtStartDate = m_ui->txtStartDate;
    txtEndDate = m_ui->txtEndDate;
    txtSearch = m_ui->txtSearch;
    cmdDate = m_ui->cmdDate;
    cmdNo = m_ui->cmdNo;
    gridLog = m_ui->gridLog;
    // No frozen columns: every column scrolls.
    gridLog->setFixedCols(0);

    connect(cmdDate, &QPushButton::clicked, this, &frmOrvanUserLogs::LoadOrvanUserLogs);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmOrvanUserLogs::LoadOrvanUserLogs);
    connect(cmdNo, &QPushButton::clicked, this, &frmOrvanUserLogs::cmdNo_Click);
}

frmOrvanUserLogs::~frmOrvanUserLogs() = default;

void frmOrvanUserLogs::formLoad()
{
    rightsforms::trail(QStringLiteral("Open User Logs;"));
}

void frmOrvanUserLogs::formActivate()
{
    txtStartDate->setDate(QDate::currentDate());
    txtEndDate->setDate(QDate::currentDate());
    // The grid is refilled only when rows come back; an empty or failed read leaves what it showed
    // before.
    if (const auto rs = readLogs(); rs && !rs->isEmpty())
        showLogins(*rs);
}

void frmOrvanUserLogs::showLogins(const orvan::db::Recordset& rs)
{
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    // Columns come from the recordset's field names. Later calls only replace fields and rows,
    // because the model is attached once.
    m_logins.setFields(sectionLoginColumns(names));
    if (!gridLog->hasRowModel())
        gridLog->setRowModel(&m_logins);
    m_logins.setRows(sectionLoginRows(rs));
}

std::optional<orvan::db::Recordset> frmOrvanUserLogs::readLogs()
{
    if (!orvan::ui::DateBox::checkPeriod(txtStartDate, txtEndDate))
        return std::nullopt;
    try {
        // Parameter order is start date, end date, trimmed search text.
        return rightsforms::connection().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Load_Orvan_UserLogs"),
                                                       {txtStartDate->date(), txtEndDate->date(), txtSearch->text().trimmed()});
    } catch (const std::exception& e) {
        // Any exception is reported here and turned into nullopt, so callers see either a
        // recordset or nothing.
        rightsforms::failure(QStringLiteral("The user logs could not be read"), e);
        return std::nullopt;
    }
}

void frmOrvanUserLogs::setWidths()
{
    // Bounded by both counts: with 14 grid columns, only the first 12 get a width.
    for (int c = 0; c < gridLog->Cols() && c < int(std::size(kWidths)); ++c)
        gridLog->setColWidth(c, kWidths[c]);
}

void frmOrvanUserLogs::LoadOrvanUserLogs()
{
    // Emptied first: fourteen blank columns over one blank row.
    if (gridLog->hasRowModel()) {
        // With a model attached, blanking goes through the model (14 placeholder columns, one
        // empty row). Otherwise the raw grid is cleared to a heading row plus one row.
        m_logins.setFields(sectionLoginColumns({}, 14));
        m_logins.setRows({SectionLoginRow{}});
    } else {
        gridLog->Clear();
        gridLog->setRows(2);
        gridLog->setCols(14);
        setWidths();
    }
    const auto rs = readLogs();
    // The grid is enabled only when rows were found; it is disabled on nullopt or an empty result.
    if (rs && !rs->isEmpty()) {
        showLogins(*rs);
        gridLog->setEnabled(true);
    } else {
        gridLog->setEnabled(false);
    }
    gridLog->viewport()->update();
}

void frmOrvanUserLogs::cmdNo_Click()
{
    // Only the search box is reset; the grid keeps its rows until the next search.
    txtSearch->clear();
    txtSearch->setStyleSheet(QStringLiteral("background-color: white;"));
    txtSearch->setEnabled(true);
}

void frmOrvanUserLogs::Ini_Grid()
{
    gridLog->setRows(2);
    gridLog->setCols(12);
    const QStringList heading = {QStringLiteral("User ID "), QStringLiteral("Name "), QStringLiteral("LoginDate ")};
    // Only the first three columns get a heading. From column 1 on, widths follow (c-1)%3: c=1, 4,
    // 7, 10 get 1500, and c=2 gives 1%3=1, so 5000. Column 0 keeps its width.
    for (int c = 0; c < 12; ++c) {
        gridLog->setTextMatrix(0, c, c < heading.size() ? heading[c] : QString());
        gridLog->setTextMatrix(1, c, QString());
        if (c >= 1)
            gridLog->setColWidth(c, (c - 1) % 3 == 0 ? 1500 : 5000);
        gridLog->setColAlignment(c, Qt::AlignCenter);
    }
    // Only the heading row's height is set.
    gridLog->setRowHeight(0, orvan::ui::tw(200));
}

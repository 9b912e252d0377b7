/*
 * Shows the log-ins returned by CLINICAL_AREA.sp_VEK_Search_User in gridLog, with the details of
 * the clicked one. The procedure's first argument picks the call: "3" with no other values on each
 * activation, "1" with the search text in Search_Log, and "2" with a row's log sequence in
 * ShowLogDetails. Rows pass through bindLogs into m_logins, which backs the grid, and login maps a
 * grid row back to its LoginRow. Keys in the search box are caught by eventFilter, filtered, and
 * used to jump to the first matching user id; the print frame sends a mode and key to the
 * listuserlogs report.
 */
#include "frmUserLogs.h"

#include "RightsForms.h"
#include "Vb.h"
#include "modCDF.h"
#include "modGlobals.h"
#include "modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "ui_frmUserLogs.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace orvan::core;

frmUserLogs::frmUserLogs(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmUserLogs>()) {
    m_ui->setupUi(this);
    txtSearch = m_ui->txtSearch;
    cmdSearch = m_ui->cmdSearch;
    cmdNo = m_ui->cmdNo;
    txtStartDate = m_ui->txtStartDate;
    txtEndDate = m_ui->txtEndDate;
    cmdDate = m_ui->cmdDate;
    gridLog = m_ui->gridLog;
    txtUserID = m_ui->txtUserID;
    txtName = m_ui->txtName;
    txtLogin = m_ui->txtLogin;
    txtLogout = m_ui->txtLogout;
    txtActivities = m_ui->txtActivities;
    cmdClear = m_ui->cmdClear;
    cmdPrint = m_ui->cmdPrint;
    cmdClose = m_ui->cmdClose;
    frPrint = m_ui->frPrint;
    optAll = m_ui->optAll;
    optUser = m_ui->optUser;
    optSelect = m_ui->optSelect;
    cmdPrint1 = m_ui->cmdPrint1;
    cmdCancel = m_ui->cmdCancel;
    gridLog->setFixedCols(0);

    // The filter sees the box's key presses before the box does, which lets eventFilter search on
    // a key, drop it or replace it.
    txtSearch->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserLogs::Search_Log);
    connect(cmdNo, &QPushButton::clicked, this, &frmUserLogs::cmdNo_Click);
    connect(gridLog, &orvan::ui::FlexGrid::cellClicked, this, [this] { gridLog_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, &frmUserLogs::Clear_Fields);
    connect(cmdPrint, &QPushButton::clicked, this, &frmUserLogs::cmdPrint_Click);
    connect(cmdPrint1, &QPushButton::clicked, this, &frmUserLogs::cmdPrint1_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUserLogs::cmdCancel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUserLogs::cmdClose_Click);
    setCloseButton(cmdClose);
}

frmUserLogs::~frmUserLogs() = default;

void frmUserLogs::formLoad()
{
    rightsforms::trail(QStringLiteral("Open User Logs;"));
}

void frmUserLogs::formActivate()
{
    try {
        const orvan::db::Recordset rs = rightsforms::connection().callProcedure(
            QStringLiteral("CLINICAL_AREA.sp_VEK_Search_User"), {QStringLiteral("3"), QString(), QString()});
        // An empty result binds nothing, so the grid keeps the rows it had.
        if (!rs.isEmpty())
            bindLogs(rs);
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The user logs could not be read"), e);
    }
    // This runs whether or not the read worked; formReactivate calls this method too, so every
    // return to the form reloads the logs and resets both dates to today.
    const QString today = Vb::DateText(QDate::currentDate());
    txtStartDate->setText(today);
    txtEndDate->setText(today);
}

void frmUserLogs::bindLogs(const orvan::db::Recordset& rs)
{
    // The columns are rebuilt from this recordset's field names on every bind, while the grid is
    // tied to m_logins only the first time; the rows are set last, after the columns they fill.
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    m_logins.setFields(loginColumns(names));
    if (!gridLog->hasRowModel())
        gridLog->setRowModel(&m_logins);
    m_logins.setRows(loginRows(rs));
}

const LoginRow* frmUserLogs::login(int gridRow) const
{
    // Any index that dataRow gives outside m_logins, and any grid row while no model is set,
    // yields nullptr rather than a row.
    const int r = gridLog->hasRowModel() ? gridLog->dataRow(gridRow) : -1;
    return r >= 0 && r < m_logins.size() ? &m_logins.row(r) : nullptr;
}

void frmUserLogs::Ini_Grid()
{
    gridLog->setRows(2);
    gridLog->setCols(3);
    const QStringList heading = {QStringLiteral("User ID "), QStringLiteral("Name "), QStringLiteral("LoginDate ")};
    const int widths[] = {1500, 5000, 5000};
    for (int c = 0; c < 3; ++c) {
        gridLog->setColumnHidden(c, false);
        gridLog->setTextMatrix(0, c, heading[c]);
        gridLog->setColWidth(c, widths[c]);
        gridLog->setColAlignment(c, Qt::AlignCenter);
        gridLog->setTextMatrix(1, c, QString());
    }
    gridLog->setRowHeight(0, orvan::ui::tw(200));
}

void frmUserLogs::Search_Log()
{
    try {
        const orvan::db::Recordset rs = rightsforms::connection().callProcedure(
            QStringLiteral("CLINICAL_AREA.sp_VEK_Search_User"), {QStringLiteral("1"), txtSearch->text().trimmed(), QString()});
        if (!rs.isEmpty())
            bindLogs(rs);
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The user logs could not be searched"), e);
    }
}

int frmUserLogs::searchKeyPress(int keyAscii)
{
    short key = short(keyAscii);
    // FilterKeyToSet turns a lower-case letter into its capital and drops anything outside digits,
    // capitals and ",.-/ ". FilterCommaKey then drops a second comma, and a comma or space typed
    // into an empty box. Enter returns here without moving the grid.
    key = modCDF::FilterKeyToSet(modCDF::NumericChars() + modCDF::UpperLetters() + QStringLiteral(",.-/ "), key);
    if (key != 0)
        key = modCDF::FilterCommaKey(txtSearch->text(), key);
    if (key == 0 || key == 13)
        return key;

    // The first row whose user id matches the text with the typed character
    // (or, for other kept keys, the text alone); a short text picks row 1.
    const QString text = txtSearch->text();
    const QChar ch = QChar(char16_t(key));
    // "/" and Backspace, Tab and Esc are kept but not added to the prefix. Example: text "AB" and
    // key "c" (99) become 67 and the prefix "ABC", and the grid moves to the first row whose
    // trimmed, upper-cased id begins "ABC".
    const bool withChar = ch.isDigit() || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                          QStringLiteral("-., ").contains(ch);
    int found = -1;
    // With no added character and fewer than two non-blank characters typed, the first data row is
    // picked outright, if the grid has one.
    if (!withChar && text.trimmed().size() < 2) {
        found = gridLog->Rows() > 1 ? 1 : -1;
    } else {
        const QString prefix = (withChar ? text + ch : text).toUpper();
        for (int r = 1; r < gridLog->Rows(); ++r) {
            const LoginRow* l = login(r);
            if (l && l->employeeId.trimmed().toUpper().startsWith(prefix)) {
                found = r;
                break;
            }
        }
    }
    // Row 0 is the heading, so only a data row moves the selection; no match leaves it where it
    // was.
    if (found > 0) {
        gridLog->setCurrentCell(found, 1);
        gridLog->selectRow(found);
        gridLog->scrollTo(gridLog->model()->index(found, 1), QAbstractItemView::PositionAtTop);
    }
    return key;
}

// Every key pressed in the search box first searches with the text typed so
// far; a character then moves the grid to the first user id it begins.
bool frmUserLogs::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtSearch && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The search runs before the key reaches the box, so it uses the text without the key just
        // pressed.
        Search_Log();
        int ascii = 0;
        switch (k->key()) {
        case Qt::Key_Backspace: ascii = 8; break;
        case Qt::Key_Tab: ascii = 9; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: ascii = 13; break;
        case Qt::Key_Escape: ascii = 27; break;
        default:
            if (k->text().size() == 1 && k->text().at(0).unicode() >= 32)
                ascii = k->text().at(0).unicode();
        }
        if (ascii == 0)
            return Form::eventFilter(watched, e);   // not a character: the box handles it
        const int kept = searchKeyPress(ascii);
        if (kept == 0)
            return true;                             // dropped
        // A key the filter changed, such as a lower-case letter, is inserted in its new form and
        // the original is swallowed; a key kept unchanged falls through so the box types it
        // itself.
        if (kept != ascii) {
            txtSearch->insert(QString(QChar(char16_t(kept))));
            return true;
        }
    }
    if (watched == txtSearch && e->type() == QEvent::FocusIn) {
        // Focus marks the box yellow and turns cmdDate off; cmdNo_Click sets the box back to
        // white.
        txtSearch->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
        cmdDate->setEnabled(false);
        cmdSearch->setEnabled(true);
    }
    return Form::eventFilter(watched, e);
}

void frmUserLogs::cmdNo_Click()
{
    txtSearch->clear();
    txtSearch->setStyleSheet(QStringLiteral("background-color: white;"));
    txtSearch->setEnabled(true);
    cmdSearch->setEnabled(true);
}

void frmUserLogs::Clear_Fields()
{
    txtUserID->clear();
    txtName->clear();
    txtLogin->clear();
    txtLogout->clear();
    txtActivities->clear();
}

void frmUserLogs::gridLog_Click()
{
    // The details are cleared first, so a heading click or a failed read leaves the panel empty
    // rather than showing the previous log-in.
    Clear_Fields();
    const int row = gridLog->Row();
    if (row >= 1 && row < gridLog->Rows())
        ShowLogDetails();
}

void frmUserLogs::ShowLogDetails()
{
    const LoginRow* l = login(gridLog->Row());
    // With no log-in under the current row the key is empty, and the procedure is still called
    // with it.
    const QString key = l ? l->logSequence.trimmed() : QString();
    orvan::db::Recordset rs;
    try {
        rs = rightsforms::connection().callProcedure(QStringLiteral("CLINICAL_AREA.sp_VEK_Search_User"),
                                                     {QStringLiteral("2"), key, QString()});
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The log-in could not be read"), e);
        return;
    }
    if (rs.isEmpty())
        return;
    txtUserID->setText(rightsforms::cellText(rs.value(0, QStringLiteral("EmployeeID"))));
    txtName->setText(rightsforms::cellText(rs.value(0, QStringLiteral("Name"))));
    txtLogin->setText(rightsforms::cellText(rs.value(0, QStringLiteral("LoginDate"))));
    txtLogout->setText(rightsforms::cellText(rs.value(0, QStringLiteral("LogoutDate"))));
    txtActivities->setPlainText(rightsforms::cellText(rs.value(0, QStringLiteral("Remarks"))));
}

void frmUserLogs::cmdPrint_Click()
{
    frPrint->show();
    frPrint->raise();
}

void frmUserLogs::cmdCancel_Click()
{
    frPrint->hide();
}

void frmUserLogs::printLogs(const QString& mode, const QString& key)
{
    rightsforms::trail(QStringLiteral("Click print User Logs;"));
    // The report gets the mode, the key, an empty third value, then the company name and first
    // address line from modGlobals.
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\listuserlogs.rpt")), QStringLiteral("Clinical_Area"),
                       {mode, key, QString(), modGlobals.gstrCompany, modGlobals.gstrAddress1}, QStringLiteral("User Logs"),
                       false, true);
}

void frmUserLogs::cmdPrint1_Click()
{
    // This trail line is written before the options are checked, and printLogs writes its own, so
    // a print leaves two lines and a refused request one.
    rightsforms::trail(QStringLiteral(" Print User Logs;"));
    if (optAll->isChecked()) {
        printLogs(QStringLiteral("3"), QString());
    } else if (optUser->isChecked()) {
        if (txtSearch->text().isEmpty()) {
            orvan::ui::msg(QStringLiteral("Cannot Print Your Request because the User ID is blank."), orvan::ui::Buttons::Ok,
                           orvan::ui::Icon::None, QStringLiteral("Message"));
            txtSearch->setFocus();
        } else {
            printLogs(QStringLiteral("1"), txtSearch->text().trimmed());
        }
    } else if (optSelect->isChecked()) {
        if (txtUserID->text().isEmpty()) {
            orvan::ui::msg(QStringLiteral("Cannot Print Your Request because you did not choose any user."),
                           orvan::ui::Buttons::Ok, orvan::ui::Icon::None, QStringLiteral("Message"));
        } else {
            // The key is the log sequence of the grid's current row, or empty if that row maps to
            // no log-in.
            const LoginRow* l = login(gridLog->Row());
            printLogs(QStringLiteral("2"), l ? l->logSequence : QString());
        }
    } else {
        return;   // no option chosen: the frame stays
    }
    // Reached after a print and after either refusal message, so the frame closes in both cases;
    // only when no option is chosen does it stay open.
    frPrint->hide();
}

void frmUserLogs::cmdClose_Click()
{
    rightsforms::trail(QStringLiteral(" Cancel;"));
    close();
}

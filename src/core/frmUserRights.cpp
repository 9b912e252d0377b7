/*
 * Lets an administrator grant rights items to one employee. formLoad fills lstRights with the
 * active catalogue, each line tickable and carrying its item id, and keeps the rights frame and
 * Save off until someone is picked. A search lays the users' grid over the rights; a double-click
 * or Enter on it picks the employee, clears every tick and ticks the items of the saved grant.
 * Save turns the ticked ids into grant text, stores it and resets the form; F12 hides this form
 * for the program settings.
 */
#include "frmUserRights.h"

#include "RightsForms.h"
#include "UserRights.h"
#include "frmProgSettings.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "ui_frmUserRights.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace orvan::core;

namespace {
// Role under which each list line keeps its item id; loadSavedGrant and tickedItems read it back.
constexpr int kItemIdRole = Qt::UserRole;
}

frmUserRights::frmUserRights(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmUserRights>()) {
    m_ui->setupUi(this);
    lblHeading = m_ui->lblHeading;
    fmeSearch = m_ui->fmeSearch;
    txtEmployeeID = m_ui->txtEmployeeID;
    cmdSearch = m_ui->cmdSearch;
    txtEmployee = m_ui->txtEmployee;
    fmeRights = m_ui->fmeRights;
    lstRights = m_ui->lstRights;
    chkSelectAll = m_ui->chkSelectAll;
    // The users' grid lies over the rights frame while a search is shown.
    fmeUsers = m_ui->fmeUsers;
    grdUsers = m_ui->grdUsers;
    cmdSave = m_ui->cmdSave;
    cmdClose = m_ui->cmdClose;
    // The rights line up in columns only in the desktop's fixed-pitch font.
    lstRights->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    txtEmployeeID->installEventFilter(this);
    grdUsers->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserRights::cmdSearch_Click);
    connect(grdUsers, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this] { grdUsers_DblClick(); });
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUserRights::cmdClose_Click);
    setCloseButton(cmdClose);
}

frmUserRights::~frmUserRights() = default;

void frmUserRights::formLoad()
{
    listCatalogue();
    fmeRights->setEnabled(false);
    cmdSave->setEnabled(false);
    rightsforms::trail(QStringLiteral("Open User Rights Form; "));
}

void frmUserRights::listCatalogue()
{
    // Cleared before reading, so a failed read leaves an empty list rather than stale lines.
    lstRights->clear();
    QVector<UserRights::Item> items;
    try {
        items = UserRights::activeItems(rightsforms::connection());
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The rights items could not be read"), e);
        return;
    }
    for (const auto& it : items) {
        auto* line = new QListWidgetItem(it.description, lstRights);
        line->setData(kItemIdRole, it.itemId);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
}

void frmUserRights::cmdSearch_Click()
{
    // The grid frame is shown first, so it is up even when the search fails; an empty result keeps
    // the rows from the last search.
    fmeUsers->show();
    fmeUsers->raise();
    orvan::db::Recordset rs;
    try {
        rs = UserRights::searchUsers(rightsforms::connection(), txtEmployeeID->text());
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The users could not be searched"), e);
        return;
    }
    if (!rs.isEmpty()) {
        // The grid is tied to m_users only once; later searches replace its rows.
        if (!grdUsers->hasRowModel())
            grdUsers->setRowModel(&m_users);
        m_users.setRows(sectionUsers(rs));
    }
    fmeUsers->setEnabled(true);
    grdUsers->setEnabled(true);
    // Row 0 is the heading, so the cursor goes to the first user only when there is one.
    if (grdUsers->Rows() > 1) {
        grdUsers->setRow(1);
        grdUsers->setCol(1);
    }
    grdUsers->setFocus();
}

void frmUserRights::grdUsers_DblClick()
{
    // The heading, or any row while no search has filled the grid, maps outside m_users and is
    // ignored.
    const int row = grdUsers->hasRowModel() ? grdUsers->dataRow(grdUsers->Row()) : -1;
    if (row < 0 || row >= m_users.size())
        return;
    txtEmployeeID->setText(m_users.row(row).employeeId);
    txtEmployee->setText(m_users.row(row).name);
    // The ticks shown are the picked employee's alone.
    tickAll(false);
    chkSelectAll->setChecked(false);
    loadSavedGrant();
    fmeUsers->hide();
    fmeRights->setEnabled(true);
    cmdSave->setEnabled(true);
}

void frmUserRights::loadSavedGrant()
{
    QString grant;
    try {
        grant = UserRights::savedGrant(rightsforms::connection(), txtEmployeeID->text());
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The saved rights could not be read"), e);
        return;
    }
    // Each piece of the saved grant is matched against the line ids, both trimmed; a piece
    // matching no line ticks nothing, and only the first matching line is ticked. Example: a piece
    // " 12" ticks the line whose id is "12".
    for (const QString& piece : UserRights::grantItems(grant)) {
        for (int i = 0; i < lstRights->count(); ++i) {
            QListWidgetItem* line = lstRights->item(i);
            if (line->data(kItemIdRole).toString().trimmed() == piece.trimmed()) {
                line->setCheckState(Qt::Checked);
                break;
            }
        }
    }
}

void frmUserRights::tickAll(bool on)
{
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void frmUserRights::chkSelectAll_Click()
{
    tickAll(chkSelectAll->isChecked());
}

QStringList frmUserRights::tickedItems() const
{
    QStringList ids;
    // Ids are taken as stored, untrimmed, unlike the comparison in loadSavedGrant.
    for (int i = 0; i < lstRights->count(); ++i)
        if (lstRights->item(i)->checkState() == Qt::Checked)
            ids << lstRights->item(i)->data(kItemIdRole).toString();
    return ids;
}

void frmUserRights::cmdSave_Click()
{
    // After a save the boxes are empty: there is nobody to save for.
    if (txtEmployeeID->text().trimmed().isEmpty())
        return;
    const QString grant = UserRights::grantText(tickedItems());
    try {
        UserRights::saveGrant(rightsforms::connection(), txtEmployeeID->text(), grant, rightsforms::currentEmployeeCode());
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The user rights could not be saved"), e);
        return;
    }
    // The message and the trail line come only after a save that did not throw.
    orvan::ui::msg(QStringLiteral("User Rights Updated"), orvan::ui::Buttons::Ok, orvan::ui::Icon::Information,
                   QStringLiteral("Message"));
    rightsforms::trail(QStringLiteral("Click Save; "));
    // Rebuilding the catalogue is what clears the ticks, and it rereads the active items.
    listCatalogue();
    chkSelectAll->setChecked(false);
    txtEmployeeID->clear();
    txtEmployee->clear();
}

void frmUserRights::cmdClose_Click()
{
    rightsforms::trail(QStringLiteral("Click Close; "));
    close();
}

void frmUserRights::OpenProgramSettings()
{
    // The form is hidden first so only the settings window shows; showModal blocks until that
    // window closes, and then this form closes too.
    hide();
    frmProgSettings settings;
    settings.showModal();
    close();
}

void frmUserRights::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12) {
        OpenProgramSettings();
        return;
    }
    Form::keyPressEvent(e);
}

bool frmUserRights::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in the id box searches, and F12 there opens the settings as the form's own F12
        // does; both keys are consumed.
        if (watched == txtEmployeeID && enter) {
            cmdSearch_Click();
            return true;
        }
        if (watched == txtEmployeeID && key == Qt::Key_F12) {
            OpenProgramSettings();
            return true;
        }
        // Enter on the grid picks the current row as a double-click would.
        if (watched == grdUsers && enter) {
            grdUsers_DblClick();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

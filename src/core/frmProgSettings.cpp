/*
 * Maintains the catalogue of rights items. A search fills grdAccess through the RowModel m_items,
 * and a row click copies that item's code, description and status into the properties panel. Add
 * and Edit unlock the panel and Save. Save chooses between changing and adding by whether the code
 * box holds a number, calls UserRights::saveProgramSettings, then searches again and restores the
 * buttons. Opening, closing and each button leave an entry through rightsforms::trail.
 */
#include "frmProgSettings.h"

#include "RightsForms.h"
#include "UserRights.h"
#include "Vb.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "ui_frmProgSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

frmProgSettings::frmProgSettings(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmProgSettings>()) {
    m_ui->setupUi(this);
    lblHeading = m_ui->lblHeading;
    txtSearchText = m_ui->txtSearchText;
    cmdSearch = m_ui->cmdSearch;
    grdAccess = m_ui->grdAccess;
    fmeProperties = m_ui->fmeProperties;
    txtCode = m_ui->txtCode;
    txtDescription = m_ui->txtDescription;
    chkStatus = m_ui->chkStatus;
    cmdAdd = m_ui->cmdAdd;
    cmdEdit = m_ui->cmdEdit;
    cmdSave = m_ui->cmdSave;
    cmdClose = m_ui->cmdClose;

    connect(cmdSearch, &QPushButton::clicked, this, &frmProgSettings::cmdSearch_Click);
    connect(txtSearchText, &QLineEdit::returnPressed, this, &frmProgSettings::cmdSearch_Click);
    connect(grdAccess, &orvan::ui::FlexGrid::cellClicked, this, [this] { grdAccess_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmProgSettings::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmProgSettings::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmProgSettings::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProgSettings::cmdClose_Click);
}

frmProgSettings::~frmProgSettings() = default;

void frmProgSettings::formLoad()
{
    rightsforms::trail(QStringLiteral("Open Program Access Settings Form; "));
    // Loading runs a search with whatever the search box holds; the panel and Save stay locked
    // until Add or Edit.
    cmdSearch_Click();
    cmdSave->setEnabled(false);
    fmeProperties->setEnabled(false);
}

void frmProgSettings::formUnload()
{
    rightsforms::trail(QStringLiteral("Exit Program Access Settings Form; "));
}

void frmProgSettings::cmdSearch_Click()
{
    orvan::db::Recordset rs;
    try {
        rs = UserRights::searchProgramAccess(rightsforms::connection(), txtSearchText->text());
    } catch (const std::exception& e) {
        // On failure the grid keeps its previous rows.
        rightsforms::failure(QStringLiteral("The rights items could not be listed"), e);
        return;
    }
    // An empty result also leaves the grid as it was.
    if (rs.isEmpty())
        return;
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    m_items.setFields(accessItemColumns(names));
    if (!grdAccess->hasRowModel())
        grdAccess->setRowModel(&m_items);
    m_items.setRows(accessItems(rs));
}

void frmProgSettings::grdAccess_Click()
{
    // The visible row is mapped to a data row through dataRow. It gives -1 without a model, and
    // the bounds check drops the heading or an index past the rows.
    const int row = grdAccess->hasRowModel() ? grdAccess->dataRow(grdAccess->Row()) : -1;
    if (row < 0 || row >= m_items.size())
        return;
    const AccessItem& item = m_items.row(row);
    txtCode->setText(item.code.trimmed());
    txtDescription->setText(item.description);
    // The checkbox mirrors item.active().
    chkStatus->setChecked(item.active());
}

void frmProgSettings::cmdAdd_Click()
{
    txtCode->clear();
    txtDescription->clear();
    chkStatus->setChecked(true);
    fmeProperties->setEnabled(true);
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
    cmdSave->setEnabled(true);
    // The placeholder is not numeric, so Save treats the entry as an addition.
    txtCode->setText(QStringLiteral("(NEW)"));
    txtDescription->setFocus();
    rightsforms::trail(QStringLiteral("Click Add; "));
}

void frmProgSettings::cmdEdit_Click()
{
    // Edit loads nothing itself: it unlocks whatever the last row click put in the panel.
    fmeProperties->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdEdit->setEnabled(false);
    cmdAdd->setEnabled(false);
    txtDescription->setFocus();
    rightsforms::trail(QStringLiteral("Click Edit; "));
}

void frmProgSettings::cmdSave_Click()
{
    // A numbered item is changed; anything else ("(NEW)", empty) is added.
    const bool change = Vb::IsNumeric(txtCode->text().trimmed());
    // "12" gives mode B with code "12"; "(NEW)" or an empty box gives mode A with code "0". The
    // numeric test uses the trimmed text, but the untrimmed text is what is passed.
    const QString mode = change ? QStringLiteral("B") : QStringLiteral("A");
    const QString code = change ? txtCode->text() : QStringLiteral("0");
    // Checked is sent as "A", unchecked as "I".
    const QString status = chkStatus->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    try {
        UserRights::saveProgramSettings(rightsforms::connection(), mode, code, txtDescription->text(), status);
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The rights item could not be saved"), e);
        // After a failed save the panel and buttons stay as they were, so the entry can be saved
        // again.
        return;
    }
    orvan::ui::msg(QStringLiteral("Record Successfully Added"), orvan::ui::Buttons::Ok, orvan::ui::Icon::Information);
    rightsforms::trail(QStringLiteral("Click Save; "));
    // The list is reloaded with the current search text, Save is locked again, and Add and Edit
    // return.
    cmdSearch_Click();
    cmdSave->setEnabled(false);
    cmdEdit->setEnabled(true);
    cmdAdd->setEnabled(true);
}

void frmProgSettings::cmdClose_Click()
{
    rightsforms::trail(QStringLiteral("Click Close; "));
    close();
}

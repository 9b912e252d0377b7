#include "frmProgSettings.h"

#include "RightsForms.h"
#include "UserRights.h"
#include "Vb.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

frmProgSettings::frmProgSettings(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmProgSettings"));
    setWindowTitle(QStringLiteral("RADIOLOGY: Access Settings"));
    setTwipsSize(7800, 7200);

    lblHeading = new QLabel(QStringLiteral("Add/Edit Program Access Settings"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont hf = lblHeading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 4);
    lblHeading->setFont(hf);
    place(lblHeading, 240, 120, 7320, 420);

    txtSearchText = new QLineEdit(this);
    txtSearchText->setObjectName(QStringLiteral("txtSearchText"));
    place(txtSearchText, 240, 660, 6660, 330);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    place(cmdSearch, 7020, 660, 540, 330);
    grdAccess = new orvan::ui::FlexGrid(this);
    grdAccess->setObjectName(QStringLiteral("grdAccess"));
    place(grdAccess, 240, 1080, 7320, 3480);

    fmeProperties = new QGroupBox(this);
    fmeProperties->setObjectName(QStringLiteral("fmeProperties"));
    place(fmeProperties, 240, 4680, 7320, 1560);
    auto* lblCode = new QLabel(QStringLiteral("Code"), fmeProperties);
    place(lblCode, 180, 240, 1200, 300);
    txtCode = new QLineEdit(fmeProperties);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    place(txtCode, 1440, 210, 1500, 330);
    auto* lblDescription = new QLabel(QStringLiteral("Description"), fmeProperties);
    place(lblDescription, 180, 660, 1200, 300);
    txtDescription = new QLineEdit(fmeProperties);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setMaxLength(100);
    place(txtDescription, 1440, 630, 5700, 330);
    chkStatus = new QCheckBox(QStringLiteral("&Active"), fmeProperties);
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    place(chkStatus, 1440, 1080, 1500, 300);

    const struct { QPushButton** button; const char* name; const char* caption; int left; } buttons[] = {
        {&cmdAdd, "cmdAdd", "A&dd", 2280},
        {&cmdEdit, "cmdEdit", "&Edit", 3600},
        {&cmdSave, "cmdSave", "&Save", 4920},
        {&cmdClose, "cmdClose", "&Close", 6360},
    };
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromLatin1(b.caption), this);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setAutoDefault(false);
        place(*b.button, b.left, 6450, 1200, 480);
    }

    connect(cmdSearch, &QPushButton::clicked, this, &frmProgSettings::cmdSearch_Click);
    connect(txtSearchText, &QLineEdit::returnPressed, this, &frmProgSettings::cmdSearch_Click);
    connect(grdAccess, &orvan::ui::FlexGrid::cellClicked, this, [this] { grdAccess_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmProgSettings::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmProgSettings::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmProgSettings::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProgSettings::cmdClose_Click);
}

void frmProgSettings::formLoad()
{
    rightsforms::trail(QStringLiteral("Open Program Access Settings Form; "));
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
        rightsforms::failure(QStringLiteral("The rights items could not be listed"), e);
        return;
    }
    if (rs.isEmpty())
        return;
    grdAccess->clearData();
    rightsforms::bindGrid(grdAccess, rs, 1);
    const int widths[] = {200, 1000, 2800, 1000};
    for (int c = 0; c < 4; ++c)
        grdAccess->setColWidth(c, widths[c]);
}

void frmProgSettings::grdAccess_Click()
{
    const int row = grdAccess->Row();
    if (row < 1 || row >= grdAccess->Rows())
        return;
    txtCode->setText(grdAccess->TextMatrix(row, 1).trimmed());
    txtDescription->setText(grdAccess->TextMatrix(row, 2));
    chkStatus->setChecked(grdAccess->TextMatrix(row, 3).trimmed() == QLatin1String("A"));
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
    txtCode->setText(QStringLiteral("(NEW)"));
    txtDescription->setFocus();
    rightsforms::trail(QStringLiteral("Click Add; "));
}

void frmProgSettings::cmdEdit_Click()
{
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
    const QString mode = change ? QStringLiteral("B") : QStringLiteral("A");
    const QString code = change ? txtCode->text() : QStringLiteral("0");
    const QString status = chkStatus->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    try {
        UserRights::saveProgramSettings(rightsforms::connection(), mode, code, txtDescription->text(), status);
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The rights item could not be saved"), e);
        return;
    }
    orvan::ui::msg(QStringLiteral("Record Successfully Added"), orvan::ui::Buttons::Ok, orvan::ui::Icon::Information);
    rightsforms::trail(QStringLiteral("Click Save; "));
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

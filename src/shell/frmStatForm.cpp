#include "shell/frmStatForm.h"
#include "shell/ProgramIconsWidget.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmStatForm::frmStatForm(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmStatForm"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setTwipsSize(5625, 2430);
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("Shape2"));
    band->setStyleSheet(QStringLiteral("background-color: #00C0C0;"));
    place(band, 0, 0, 5625, 480);
    Label1 = new QLabel(QStringLiteral("STAT REQUEST FORM"), band);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(12);
    f.setBold(true);
    Label1->setFont(f);
    place(Label1, 120, 60, 5000, 360);
    pctEntry = new QWidget(this);
    pctEntry->setObjectName(QStringLiteral("pctEntry"));
    place(pctEntry, 0, 480, 5625, 1950);
    auto* icon = new QLabel(pctEntry);
    icon->setPixmap(orvan::shell::programPixmap(10, 24));
    place(icon, 120, 120, 400, 400);
    auto* remarks = new QLabel(QStringLiteral("Remarks"), pctEntry);
    place(remarks, 600, 180, 1200, 255);
    txtRemarks = new QPlainTextEdit(pctEntry);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setFont(QFont(QStringLiteral("Tahoma"), 8));
    place(txtRemarks, 600, 480, 4800, 900);
    cmdSave = new QPushButton(QStringLiteral("Save"), pctEntry);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    place(cmdSave, 4200, 1440, 1200, 375);
    // Nothing shows the entry panel, and Save keeps nothing.
    pctEntry->hide();
}

frmStatForm::~frmStatForm() = default;

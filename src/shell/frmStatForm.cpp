/*
 * Sets up the stat request form from its designer layout without minimise or maximise buttons,
 * copies the designer's label, entry panel, remarks box and Save button into public members, and
 * loads its picture from the program icon set.
 */
#include "shell/frmStatForm.h"
#include "shell/ProgramIconsWidget.h"
#include "ui_frmStatForm.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmStatForm::frmStatForm(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmStatForm>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    Label1 = m_ui->Label1;
    pctEntry = m_ui->pctEntry;
    txtRemarks = m_ui->txtRemarks;
    cmdSave = m_ui->cmdSave;
    m_ui->Image1->setPixmap(orvan::shell::programPixmap(10, 24));
    // Nothing shows the entry panel, and Save keeps nothing.
}

frmStatForm::~frmStatForm() = default;

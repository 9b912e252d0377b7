#include "shell/frmStandBy.h"
#include "core/modGlobals.h"
#include "platform/suite/Halvex_User.h"
#include "shell/ProgramIconsWidget.h"
#include "shell/frmMainMenu.h"
#include "ui_frmStandBy.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

frmStandBy::frmStandBy(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmStandBy>()) {
    m_ui->setupUi(this);
    // A fixed border: no close box, no minimise or maximise button, and a
    // size the user cannot stretch.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    fraDetail = m_ui->fraDetail;
    Label3 = m_ui->Label3;
    cmdOK = m_ui->cmdOK;
    Label1->setBackgroundRole(QPalette::Highlight);
    connect(cmdOK, &QPushButton::clicked, this, &frmStandBy::cmdOK_Click);
}

frmStandBy::~frmStandBy() = default;

// The new log-in replaces the current-user component, so the rights checks
// follow the user who unlocked; the employee code of the action trail, the
// status bar and the log-in record stay those of the first log-in, and the
// program's one connection is not touched.
void frmStandBy::cmdOK_Click() {
    modGlobals.gobjCurrentUser.reset();
    auto user = std::make_shared<Halvex_User::clsCurrentUser>();
    modGlobals.gobjCurrentUser = user;
    user->PasswordDeptcode = QStringLiteral("ZQ");
    user->showmain();
    if (!user->Connected()) return;
    if (auto* main = frmMainMenu::instance()) main->setWindowState(Qt::WindowMaximized);
    m_unlocked = true;
    close();
}

bool frmStandBy::formQueryUnload() { return m_unlocked; }

// Esc does not get past the lock screen.
void frmStandBy::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    orvan::ui::Form::keyPressEvent(e);
}

void frmStandBy::changeEvent(QEvent* e) {
    orvan::ui::Form::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    // Shown again once the window manager has finished minimising it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !(windowState() & Qt::WindowMinimized))
            return;
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        show();
        raise();
        activateWindow();
    });
}

void frmStandBy::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, orvan::shell::standByPicture(size()));
}

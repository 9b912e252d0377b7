#include "shell/frmStandBy.h"
#include "core/modGlobals.h"
#include "platform/suite/Halvex_User.h"
#include "shell/ProgramIconsWidget.h"
#include "shell/frmMainMenu.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

frmStandBy::frmStandBy(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmStandBy"));
    setWindowTitle(QStringLiteral("STAND BY"));
    // No close box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setTwipsSize(5100, 2490);
    QFont header(QStringLiteral("Tahoma"), 10);
    header.setBold(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(header);
    Label1->setFrameShape(QFrame::Box);
    Label1->setAutoFillBackground(true);
    Label1->setBackgroundRole(QPalette::Highlight);
    place(Label1, 0, 0, 2490, 330);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(header);
    Label2->setFrameShape(QFrame::Box);
    Label2->setStyleSheet(QStringLiteral("background-color: #8080FF;"));
    place(Label2, 2475, 0, 2670, 330);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    place(line, 0, 360, 5100, 30);
    fraDetail = new QFrame(this);
    fraDetail->setObjectName(QStringLiteral("fraDetail"));
    fraDetail->setStyleSheet(QStringLiteral("QFrame#fraDetail { background-color: white; }"));
    place(fraDetail, 360, 540, 4380, 1260);
    Label3 = new QLabel(QStringLiteral("STAND BY"), fraDetail);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Tahoma"), 16);
    big.setBold(true);
    Label3->setFont(big);
    Label3->setFrameShape(QFrame::Box);
    Label3->setStyleSheet(QStringLiteral("color: #FFFFC0; background-color: palette(highlight);"));
    place(Label3, 360, 300, 3660, 660);
    cmdOK = new QPushButton(QStringLiteral("&UNLOCK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    QFont button(QStringLiteral("Arial"), 12);
    button.setBold(true);
    cmdOK->setFont(button);
    cmdOK->setAutoDefault(false);
    place(cmdOK, 1575, 1980, 1905, 420);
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

void frmStandBy::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, orvan::shell::standByPicture(size()));
}

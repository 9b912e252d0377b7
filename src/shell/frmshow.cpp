#include "shell/frmshow.h"
#include "shell/ProgramIconsWidget.h"
#include "shell/frmMainMenu.h"
#include "ui_frmshow.h"

#include <QLabel>
#include <QTimer>

frmshow::frmshow(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmshow>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    picture = m_ui->picture;
    picture->setPixmap(orvan::shell::startPicture(size()));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmshow::Timer1_Timer);
}

frmshow::~frmshow() = default;

void frmshow::formLoad() {
    Timer1->setInterval(1000);
    Timer1->start();
}

void frmshow::Timer1_Timer() {
    Timer1->stop();
    close();
}

// However the pause ends (its tick, or a close by the window manager), the
// holiday label goes with it: a dead timer must not leave it showing.
void frmshow::formUnload() {
    Timer1->stop();
    if (auto* main = frmMainMenu::instance()) main->labelnext->hide();
}

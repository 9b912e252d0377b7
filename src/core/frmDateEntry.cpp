#include "core/frmDateEntry.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "ui_frmDateEntry.h"

#include "platform/widgets/DateBox.h"
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using orvan::ui::Form;

frmDateEntry::frmDateEntry(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmDateEntry>()) {
    m_ui->setupUi(this);
    // A fixed dialog without a close box.  A dialog over its owner has no
    // taskbar button of its own, as a tool window would not.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    lblBanner = m_ui->lblBanner;
    lblStart = m_ui->lblStart;
    dtStart = m_ui->dtStart;
    lblEnd = m_ui->lblEnd;
    dtEnd = m_ui->dtEnd;
    cmdDate = {m_ui->cmdDate_0, m_ui->cmdDate_1};
    // The pictures follow the desktop's style.
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton};
    for (int i = 0; i < 2; ++i) {
        cmdDate[size_t(i)]->setIcon(style()->standardIcon(icons[i]));
        connect(cmdDate[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    }
    // The window manager's close acts as the cancel button.
    setCloseButton(cmdDate[1]);
}

frmDateEntry::~frmDateEntry() = default;

QString frmDateEntry::dateText(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

void frmDateEntry::formLoad() {
    const QDate today = modMain::ServerToday();
    dtStart->setDate(today);
    dtEnd->setDate(today);
}

void frmDateEntry::cmdDate_Click(int index) {
    if (index == 0) {
        if (!orvan::ui::DateBox::checkPeriod(dtStart, dtEnd))
            return;
        modGlobals.gstrDateFrom = dateText(dtStart->date());
        modGlobals.gstrDateTo = dateText(dtEnd->date());
        accept();
    } else {
        modGlobals.gstrDateFrom = QStringLiteral("CANCEL");
        reject();
    }
}

void frmDateEntry::keyPressEvent(QKeyEvent* e) {
    // Esc cancels like the cancel button, so no report runs on the dates of
    // an earlier use.
    if (e->key() == Qt::Key_Escape) {
        cmdDate_Click(1);
        return;
    }
    Form::keyPressEvent(e);
}

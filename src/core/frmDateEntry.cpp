#include "core/frmDateEntry.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"

#include <QDateEdit>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using orvan::ui::Form;

namespace {
QDateEdit* makePicker(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    return d;
}
} // namespace

frmDateEntry::frmDateEntry(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("frmDateEntry"));
    setWindowTitle(QStringLiteral("Date Entry"));
    // A fixed dialog without a close box.  A dialog over its owner has no
    // taskbar button of its own, as a tool window would not.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setTwipsSize(4200, 2550);
    setFixedSize(size());

    lblBanner = new QLabel(QStringLiteral("Report Date   "), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    QFont f = lblBanner->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 3);
    lblBanner->setFont(f);
    lblBanner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblBanner, 120, 90, 3960, 420);

    lblStart = new QLabel(QStringLiteral("Start Date"), this);
    lblStart->setObjectName(QStringLiteral("lblStart"));
    place(lblStart, 240, 720, 1200, 300);
    dtStart = makePicker(this, "dtStart");
    place(dtStart, 1500, 690, 2400, 360);

    lblEnd = new QLabel(QStringLiteral("End Date"), this);
    lblEnd->setObjectName(QStringLiteral("lblEnd"));
    place(lblEnd, 240, 1200, 1200, 300);
    dtEnd = makePicker(this, "dtEnd");
    place(dtEnd, 1500, 1170, 2400, 360);

    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton};
    const char* tips[2] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdDate_%1").arg(i));
        b->setIcon(style()->standardIcon(icons[i]));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(QLatin1String(tips[i]));
        b->setAutoDefault(false);
        place(b, 2280 + i * 900, 1740, 810, 540);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
        cmdDate[size_t(i)] = b;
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
        // No check that the start precedes the end: the caller gets both as chosen.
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

// The polls of the main window: pending nurse requests (every second),
// package requests (every six seconds, and five times a second while any
// wait), discharge notices (every three seconds), the blink and flash of
// their indicators, the two announcing characters and the holiday text.
//
// Every poll runs on the program's one connection and reads its count whole.
// A poll that fails skips its tick: the timer goes on and the next tick tries
// again, and the failure is logged once until a poll succeeds again.
#include "core/modGlobals.h"
#include "platform/widgets/BlinkButton.h"
#include "platform/database/Connection.h"
#include "shell/ShellPolls.h"
#include "shell/frmMainMenu.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace {

enum Poll { Pending, Package, Notice };

void paintBack(QWidget* w, const QColor& c, bool fill) {
    w->setAutoFillBackground(fill);
    if (auto* b = dynamic_cast<orvan::ui::BlinkButton*>(w)) {
        b->setBackColour(c);
        return;
    }
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

} // namespace

QColor frmMainMenu::rampColour(int step) {
    static const QColor ramp[12] = {
        {255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0}, {64, 64, 0},
        {64, 64, 0},     {128, 128, 0},   {192, 192, 0}, {255, 255, 0}, {255, 255, 128}, {255, 255, 192},
    };
    return ramp[qBound(0, step, 11)];
}

QColor frmMainMenu::backColour(const QWidget* w) {
    if (const auto* b = dynamic_cast<const orvan::ui::BlinkButton*>(w)) return b->backColour();
    return w->palette().color(QPalette::Window);
}

namespace {
constexpr int kPollWaitMs = 1000;

// Runs a count; nullopt when it failed (logged once per run of failures).
template <class F>
std::optional<qint64> pollCount(bool& failing, const char* what, F count) {
    auto* cn = modGlobals.gcnClinical;
    if (!cn) return std::nullopt;
    // A workstation saving holds the database for a moment: the poll waits
    // about a second for it, then skips its tick, so the window never
    // freezes for a save's full busy wait.
    const int saveWait = cn->setBusyTimeout(kPollWaitMs);
    const auto restore = qScopeGuard([cn, saveWait] { cn->setBusyTimeout(saveWait); });
    try {
        const qint64 n = count(*cn);
        failing = false;
        return n;
    } catch (const std::exception& e) {
        if (!failing) qInfo("frmMainMenu: the %s poll failed and is skipped: %s", what, e.what());
        failing = true;
        return std::nullopt;
    }
}
} // namespace

void frmMainMenu::Timer1_Timer() {
    const auto n = pollCount(m_pollFailing[Pending], "pending-request", orvan::shell::pendingRequestCount);
    if (!n) return;
    const bool buttonIsIndicator = modGlobals.gblnIsCommunicationButtonEnable;
    if (*n > 0) {
        cmdCommunication->setVisible(buttonIsIndicator);
        Label1->show();
        if (!Timer2->isActive()) Timer2->start();
        if (modGlobals.gblnIsAllowBonzi) AnnouncePendingRequests();
    } else {
        Timer2->stop();
        Label1->hide();
        cmdCommunication->setVisible(!buttonIsIndicator);
        auto& b = Agent2->Characters(QStringLiteral("Bonzi"));
        b.Stop();
        b.Hide();
    }
}

void frmMainMenu::Timer2_Timer() {
    // Label1 is transparent, so with the switch off the blink shows nothing.
    if (modGlobals.gblnIsCommunicationButtonEnable) paintBack(cmdCommunication, rampColour(intBlinkStep), true);
    else paintBack(Label1, rampColour(intBlinkStep), false);
    intBlinkStep = intBlinkStep == 11 ? 0 : intBlinkStep + 1;
}

void frmMainMenu::Timer7_Timer() {
    const auto n = pollCount(m_pollFailing[Package], "package-request", orvan::shell::packageRequestCount);
    if (!n) return;
    if (*n > 0) {
        if (!Timer8->isActive()) Timer8->start();
        cmdPackage->show();
    } else {
        Timer8->stop();
        cmdPackage->hide();
    }
}

void frmMainMenu::Timer8_Timer() {
    if (blnPackageFlash) {
        // The flash runs the ramp within one tick, so only its last colour
        // ever shows: that one is painted.
        paintBack(cmdPackage, rampColour(11), true);
    } else {
        paintBack(cmdPackage, rampColour(5), true);
    }
    blnPackageFlash = !blnPackageFlash;
    const auto n = pollCount(m_pollFailing[Package], "package-request", orvan::shell::packageRequestCount);
    if (!n) return;
    if (*n > 0) {
        cmdPackage->show();
    } else {
        cmdPackage->hide();
        Timer8->stop();
    }
}

void frmMainMenu::tmrNotice_Timer() {
    tmrNotice->stop();
    const auto n = pollCount(m_pollFailing[Notice], "discharge-notice", orvan::shell::dischargeNoticeCount);
    if (n) {
        if (*n > 0) {
            tmrMerlin->stop();
            AnnounceDischargeNotice();
            tmrMerlin->start();
        } else {
            tmrMerlin->stop();
            Agent1->Characters(QStringLiteral("merlin")).Hide();
        }
    }
    // Also after a failed tick: the poll must go on.
    tmrNotice->start();
}

void frmMainMenu::tmrMerlin_Timer() { AnnounceDischargeNotice(); }

// The label types its text twenty times a second: it is plain text (no look
// for markup at every letter) and its accessible name is the whole text (no
// name-change notice at every letter).
void frmMainMenu::tmrLight_Timer() {
    static const QString text = QStringLiteral("Today is Holiday");
    if (intHolidayChars <= text.size()) {
        labelnext->setText(text.left(intHolidayChars));
        ++intHolidayChars;
    } else {
        intHolidayChars = 1;
    }
}

// Queued only when the character has finished the last announcement, so the
// queue never grows tick after tick.
void frmMainMenu::AnnouncePendingRequests() {
    orvan::agent::Character& b = *Bonzi;
    if (!b.isIdle()) return;
    const QString pending = QStringLiteral("You have a pending request!");
    const QString check = QStringLiteral("Check your pending request list!");
    b.Play(QStringLiteral("Wave"));
    b.Show();
    b.Play(QStringLiteral("MailCheckFull"));
    b.Speak(pending);
    b.Play(QStringLiteral("MailNext"));
    b.Speak(pending);
    b.Speak(pending);
    b.Play(QStringLiteral("MailReturn"));
    b.Play(QStringLiteral("GetAttention"));
    b.Speak(pending);
    b.Speak(check);
    b.Speak(pending);
    b.Speak(check);
    b.Play(QStringLiteral("idle1_1"));
}

void frmMainMenu::AnnounceDischargeNotice() {
    orvan::agent::Character& m = Agent1->Characters(QStringLiteral("merlin"));
    if (!m.isIdle()) return;
    m.Show();
    m.MoveTo(200, 1);
    m.Play(QStringLiteral("announce"));
    m.Speak(QStringLiteral("You have discharge notice."));
}

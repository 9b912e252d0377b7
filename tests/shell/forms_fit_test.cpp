// Every window the program can open, built on the suite's databases and shown
// at the program's font: no caption, label, button, check box, option, frame
// title or list heading is cut by its control, no control reaches past its
// frame, tab page or window, and none covers another's caption (a cut-off
// "...Respiratory Therapis", an "Age" box lying under the "Sex" caption).  A
// message box is as wide as its title.
#include "MainMenuFixture.h"
#include "OpenedForms.h"
#include "WindowFit.h"
#include "core/modGlobals.h"
#include "patients/frmPatientList.h"
#include "patients/frmSearch.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/PickList.h"
#include "platform/suite/frmLogIn.h"
#include "platform/widgets/FormRegistry.h"
#include "platform/widgets/UiService.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

class FormsFit : public MainMenuTest {
protected:
    // The faults of one window, each line led by the window's name.
    void look(const QString& name, QWidget& w) {
        // The offscreen screen is 800 by 600 (1024 by 728 in the run on the
        // work area of a 1024 x 768 screen): a larger window keeps the size
        // it has on a desktop.
        const QSize designed = w.size();
        w.show();
        if (!w.isMaximized() && w.size() != designed)
            w.resize(designed);
        QApplication::processEvents();
        for (const QString& f : windowFaults(w))
            faults << name + QStringLiteral(": ") + f;
        // A window of its own size lies whole, with its title bar, in the
        // work area of a 1024 x 768 screen less a 40-px task bar: nothing of
        // it lies under the task bar or past the screen's edge.
        const QSize workArea(1024, 768 - 40);
        const int titleBar = w.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w);
        if (!w.isMaximized() && (w.width() > workArea.width() || w.height() + titleBar > workArea.height()))
            faults << name + QStringLiteral(": the window, %1x%2 with its %3-px title bar, passes the %4x%5 work area")
                                 .arg(w.width()).arg(w.height()).arg(titleBar).arg(workArea.width()).arg(workArea.height());
    }
    QStringList faults;
};

TEST_P(FormsFit, EveryWindowShowsItsTextsWholeAndNothingCovered) {
    Halvex_User::clsCurrentUser owner;
    const QStringList names = ui::registeredForms();
    ASSERT_GT(names.size(), 80) << "the program registers its forms";
    for (const QString& name : names) {
        if (name == QLatin1String("frmMainMenu"))
            continue;
        std::unique_ptr<QWidget> w = openedForm(name);
        try {
            look(name, *w);
        } catch (const std::exception& e) {
            ADD_FAILURE() << qPrintable(name) << " could not be shown: " << e.what();
        }
        w->close();
    }
    // The standard blood-gas forms label their boxes by site.
    for (const char* site : {"KAZ", "ROKA"}) {
        modGlobals.gstrClientName = QString::fromLatin1(site);
        frmResultVer3 standard;
        look(QStringLiteral("frmResultVer3 at ") + QLatin1String(site), standard);
        standard.close();
        frmResult_FOLM folm;
        look(QStringLiteral("frmResult_FOLM at ") + QLatin1String(site), folm);
        folm.close();
    }
    modGlobals.gstrClientName = QStringLiteral("ZOKEL");
    {
        Halvex_User::frmLogIn logIn(owner);
        look(QStringLiteral("frmLogIn"), logIn);
        logIn.close();
    }
    {
        suite::PickList list(QStringLiteral("frmCodeSearchList"), QStringLiteral("Doctors"),
                             {QStringLiteral("Code"), QStringLiteral("Description")},
                             [](const QString&) { return QVector<suite::PickRow>{}; }, QString());
        look(QStringLiteral("frmCodeSearchList"), list);
        list.close();
    }
    // The main window with each menu's buttons and captions shown:
    // maximised, restored to its designed 803 x 579, and maximised on a
    // 1024 x 768 screen (less a task bar and the title bar).
    frmMainMenu& m = loadMain();
    for (int menu = 0; menu < 5; ++menu) {
        m.cmdMainMenu_Click(menu);
        look(QStringLiteral("frmMainMenu"), m);
    }
    for (const QSize size : {QSize(803, 579), QSize(1024, 708)}) {
        m.showNormal();
        m.resize(size);
        QApplication::processEvents();
        ASSERT_EQ(m.size(), size);
        const QString name = QStringLiteral("frmMainMenu at %1x%2").arg(size.width()).arg(size.height());
        for (int menu = 0; menu < 5; ++menu) {
            m.cmdMainMenu_Click(menu);
            QApplication::processEvents();
            for (const QString& f : windowFaults(m))
                faults << name + QStringLiteral(": ") + f;
            // Every command lies whole inside the window, above its status bar.
            const QRect room(QPoint(0, 0), QSize(m.width(), m.StatusBar1->y()));
            for (QWidget* command : m.findChildren<QAbstractButton*>()) {
                if (!command->isVisibleTo(&m) || command->objectName().isEmpty())
                    continue;
                const QRect at(command->mapTo(&m, QPoint(0, 0)), command->size());
                if (!room.contains(at))
                    faults << name + QStringLiteral(": \"%1\" is not whole above the status bar (%2,%3 %4x%5)")
                                         .arg(qobject_cast<QAbstractButton*>(command)->text().isEmpty()
                                                  ? command->objectName()
                                                  : qobject_cast<QAbstractButton*>(command)->text())
                                         .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
            }
        }
    }

    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

ORVAN_BOTH_BACKENDS(FormsFit);

// A short message under a title: the program's message box is as wide as its
// title bar, where the desktop shows the title with the program's name
// ("Message — Orvan") in a bold face beside the bar's buttons.
TEST(MessageBoxFit, TheBoxIsAsWideAsItsTitleBar) {
    const QString wasNamed = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Orvan"));
    const struct {
        const char* caption;
        const char* text;
    } cases[] = {
        {"", "Saved."},
        {"Message", "Saved."},
        {"Message", "Please enter the reason of cancellation."},
        {"Outpatient Charges", "Saved."},
        {"Message Alert", "OK"},
        {"Respiratory Therapy Department - Result Entry", "Data Successfully Saved!"},
    };
    ui::QtUiService real;
    for (const auto& c : cases) {
        QString fault = QStringLiteral("no box was shown");
        QTimer::singleShot(0, [&fault] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                fault = messageBoxFault(*box);
                box->accept();
            }
        });
        real.message(QString::fromLatin1(c.text), ui::Buttons::Ok, ui::Icon::Information, QString::fromLatin1(c.caption));
        EXPECT_EQ(fault.toStdString(), "") << c.caption;
    }
    QGuiApplication::setApplicationDisplayName(wasNamed);
}

} // namespace
} // namespace orvan::test

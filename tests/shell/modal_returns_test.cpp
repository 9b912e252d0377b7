// Every modal form the main window opens, shown as the program shows it (its
// own event loop) and ended each way a user ends it: the close box, its close
// button, Esc.  Each time the command returns: the form is gone, the
// sub-menu button that started it is enabled again, and Quit still ends the
// program afterwards.
#include "MainMenuFixture.h"
#include "WindowKeys.h"
#include "cash/frmAssessment.h"
#include "platform/widgets/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

enum class Way { CloseBox, CloseButton, Escape };

const char* wayName(Way w) {
    switch (w) {
    case Way::CloseBox: return "close box";
    case Way::CloseButton: return "close button";
    case Way::Escape: return "Esc";
    }
    return "";
}

// The scripted service, but the first modal form of a command runs its own
// event loop as in the program; `act` ends it.  A form whose loop is still
// running after two seconds did not return: it is noted and ended.
class LoopUi : public ScriptedUi {
public:
    std::function<void(QDialog*)> act;
    QStringList opened, stuck;

    int showModal(QDialog* form) override {
        if (m_depth > 0 || !act)
            return ScriptedUi::showModal(form);
        ++m_depth;
        opened << form->objectName();
        QTimer::singleShot(0, form, [this, form] { act(form); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, form, [this, form] {
            stuck << form->objectName();
            form->done(QDialog::Rejected);
        });
        watchdog.start(2000);
        const int r = form->exec();
        watchdog.stop();
        --m_depth;
        return r;
    }

private:
    int m_depth = 0;
};

struct Opening {
    const char* name;
    const char* rights;
    int menu;               // the sub-menu command's main menu and button;
    int button;             // -1: a menu-bar item
    const char* menuItem;
    const char* form;
};

const Opening kOpenings[] = {
    {"Assessment", "|1", 0, 0, "", "frmAssessment"},
    {"Charge Entry", "|2", 0, 1, "", "frmRegisteredOPD"},
    {"In-Patient Request Entry", "|3", 0, 2, "", "frmListPatient"},
    {"Discharge Notice", "|4", 0, 3, "", "frmDischargeNotice"},
    {"Pharmacy Request Entry", "|5", 0, 4, "", "frmPharmacyRequest"},
    {"Result Entry", "|6", 1, 0, "", "frmResultEntry"},
    {"Result Inquiry", "|7", 1, 1, "", "frmResultInquiry"},
    {"Re-Print Chargeslip", "|9", 2, 1, "", "frmRePrinting"},
    {"Patient's Ledger", "|10", 2, 2, "", "frmPatientLedger"},
    {"Receivable Entry", "|20", 2, 5, "", "frmReceivableSearch"},
    {"Assessment Status", "|18", 3, 4, "", "frmListAssessment"},
    {"Pharmacy Request Status", "|19", 3, 5, "", "frmPHStatus"},
    {"CSR Request Status", "|19", 3, 6, "", "frmCSRStatus"},
    {"Charge slip setting", "", -1, -1, "mnuChargeslip", "frmChargeslipsetting"},
    {"Result cancellation", "|20", -1, -1, "mnuCancelResult", "frmCancelResult"},
    {"Charge slip search", "", -1, -1, "mnuSearchCSlip", "frmChargeSlipSearch"},
    {"Aerosol therapy", "", -1, -1, "mnuNebulazation", "frmNebulization"},
    {"User logs", "", -1, -1, "mnuUserLog", "frmPassEntry"},
};

class ModalReturnTest : public MainMenuTest {
protected:
    // The fixture's own service again once a test's service is gone.
    void TearDown() override {
        ui::setUi(&ui);
        MainMenuTest::TearDown();
    }
};

TEST_P(ModalReturnTest, EveryWayOutEndsTheCommand) {
    frmMainMenu& m = loadMain();
    m.show();
    LoopUi loop;
    for (const Opening& o : kOpenings) {
        for (Way way : {Way::CloseBox, Way::CloseButton, Way::Escape}) {
            SCOPED_TRACE(std::string(o.name) + ", " + wayName(way));
            grant(QStringLiteral("0001"), QString::fromLatin1(o.rights));
            loop.opened.clear();
            loop.stuck.clear();
            bool escIgnored = false, stayedAfterEsc = false;
            loop.act = [&](QDialog* d) {
                auto* f = qobject_cast<ui::Form*>(d);
                ASSERT_NE(f, nullptr);
                switch (way) {
                case Way::CloseBox: closeBox(f); break;
                case Way::CloseButton:
                    // A form without a button of its own ends by its close box.
                    if (f->closeButton()) f->closeButton()->click();
                    else closeBox(f);
                    break;
                case Way::Escape:
                    if (f->escapeKey() == ui::Form::EscapeKey::FormItself && f->focusWidget())
                        f->focusWidget()->clearFocus();
                    pressKeyOn(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
                    // Where Esc has no way out the form stays; the close box ends it.
                    if (f->escapeKey() == ui::Form::EscapeKey::Ignored) {
                        escIgnored = true;
                        stayedAfterEsc = f->isVisible();
                        closeBox(f);
                    }
                    break;
                }
            };
            // Windows an earlier test left open are not this command's.
            QWidgetList earlier;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) earlier << w;
            if (o.button >= 0) {
                m.cmdMainMenu[o.menu]->click();
                m.fltSubMenu[o.button]->click();
                EXPECT_TRUE(m.fltSubMenu[o.button]->isEnabled());
            } else {
                m.clickMenuItem(QString::fromLatin1(o.menuItem));
            }
            EXPECT_EQ(loop.opened.value(0), QString::fromLatin1(o.form));
            EXPECT_TRUE(loop.stuck.isEmpty()) << "the command did not return";
            EXPECT_EQ(stayedAfterEsc, escIgnored);
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String(o.form) && !earlier.contains(w)) {
                    EXPECT_FALSE(w->isVisible());
                }
            }
        }
    }
    // The program still ends.
    loop.act = nullptr;
    m.cmdMainMenu[4]->click();
    loop.answer(ui::Answer::Yes);
    m.fltSubMenu[0]->click();
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(loggedOut());
}

// The assessment window's close box asks as its Close button does; No keeps
// the entry, Yes ends it and the command.
TEST_P(ModalReturnTest, TheAssessmentCloseBoxAsksFirst) {
    grant(QStringLiteral("0001"), QStringLiteral("|1"));
    frmMainMenu& m = loadMain();
    m.show();
    LoopUi loop;
    QStringList asked;
    bool keptAfterNo = false;
    loop.act = [&](QDialog* d) {
        auto* f = static_cast<frmAssessment*>(d);
        f->txtSname->setText(QStringLiteral("DELA CRUZ"));
        loop.answer(ui::Answer::No);
        closeBox(f);
        keptAfterNo = f->isVisible() && f->txtSname->text() == QLatin1String("DELA CRUZ");
        loop.answer(ui::Answer::Yes);
        closeBox(f);
        asked = loop.texts();
    };
    m.cmdMainMenu[0]->click();
    m.fltSubMenu[0]->click();
    EXPECT_TRUE(keptAfterNo);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Abandon current entry?"), QStringLiteral("Abandon current entry?")}));
    EXPECT_TRUE(loop.stuck.isEmpty());
    EXPECT_TRUE(m.fltSubMenu[0]->isEnabled());
}

ORVAN_BOTH_BACKENDS(ModalReturnTest);

} // namespace
} // namespace orvan::test

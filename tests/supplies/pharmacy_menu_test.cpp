// The pharmacy and supplies menu: captions by kind, buttons by rights at
// load, the second check at each click, what each button opens and with
// which members.
#include "ReturnFixture.h"
#include "app/ProgramForms.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"
#include "platform/widgets/FormRegistry.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPharmacyRequest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

using ui::Icon;

// What the stand-in lists were opened with; static, since the registry
// outlives the test.
QStringList opened;

// SetUp logs in the test user, where an empty string means no error. It then replaces both
// post-return lists in the form registry with plain dialogs that record their name and members in
// opened. opened is cleared before the base SetUp, so nothing from an earlier test is left in it.
class PharmacyMenu : public ReturnFixture {
protected:
    void SetUp() override {
        opened.clear();
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(logInTestUser(db()), QString());
        // The lists, recorded as they are opened with their members.
        for (const char* name : {"frmPHPostReturn", "frmCSRPostReturn"}) {
            const QString n = QString::fromLatin1(name);
            // Builds each entry as the name, a space, then key=value pairs joined by commas, for
            // example "frmCSRPostReturn ReturnOrAdjustment=1,isCSRMode=true". A form opened with
            // no members is recorded by its name alone.
            ui::registerForm(n, [n](const ui::FormMembers& m, QWidget* parent) -> QWidget* {
                auto* d = new QDialog(parent);
                d->setObjectName(n);
                QStringList members;
                for (auto it = m.cbegin(); it != m.cend(); ++it)
                    members << it.key() + '=' + it.value().toString();
                opened << n + (members.isEmpty() ? QString() : ' ' + members.join(','));
                return d;
            });
        }
    }
    void TearDown() override {
        // Restores the real lists so that later tests never open the recorders.
        orvan::app::registerProgramForms();   // the real lists again
        ReturnFixture::TearDown();
    }
    // Saves the rights string of user 0001. Going by the cases below, right 5 enables Request
    // Entry and right 21 enables the returns button.
    void grant(const QString& items) {
        db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights"), {QStringLiteral("0001"), items, QStringLiteral("ADMIN")});
    }
};

// Kind PH gives the Pharmacy captions and frmPHPostReturn with isCSRMode false; every other kind
// gives the Supplies captions and frmCSRPostReturn with isCSRMode true. Request Entry shows
// frmPHEntry for PH and frmCSEntry for CSR, but for kind X nothing modal opens from it.
TEST_P(PharmacyMenu, KindsAndRights) {
    struct Case { const char* kind; const char* grants; const char* label; const char* second; bool request; bool returns;
                  QStringList modal; QStringList opened; QStringList messages; };
    const Case cases[] = {
        {"PH", "", "Pharmacy Menu", "Post Returned Medicines", false, false, {}, {}, {"Access denied"}},
        {"PH", "|21", "Pharmacy Menu", "Post Returned Medicines", false, true, {"frmPHPostReturn"},
         {"frmPHPostReturn ReturnOrAdjustment=1,isCSRMode=false"}, {"Access denied"}},
        {"PH", "|5", "Pharmacy Menu", "Post Returned Medicines", true, false, {"frmPHEntry"}, {}, {}},
        {"CSR", "|5|21", "Supplies Menu", "Post Returned Supplies", true, true, {"frmCSEntry", "frmCSRPostReturn"},
         {"frmCSRPostReturn ReturnOrAdjustment=1,isCSRMode=true"}, {}},
        {"X", "|5|21", "Supplies Menu", "Post Returned Supplies", true, true, {"frmCSRPostReturn"},
         {"frmCSRPostReturn ReturnOrAdjustment=1,isCSRMode=true"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + c.grants);
        modGlobals.gstrRequestKind = QString::fromLatin1(c.kind);
        grant(QString::fromLatin1(c.grants));
        opened.clear();
        ui.clear();
        frmPharmacyRequest f;
        f.show();
        EXPECT_EQ(f.lblPharmacy->text(), c.label);
        EXPECT_EQ(f.cmdRequest[1]->text(), c.second);
        EXPECT_EQ(f.cmdRequest[0]->text(), "Request Entry");
        EXPECT_EQ(f.cmdRequest[2]->text(), "Close");
        EXPECT_EQ(f.cmdRequest[0]->isEnabled(), c.request);
        EXPECT_EQ(f.cmdRequest[1]->isEnabled(), c.returns);
        // The clicks check the rights again, whatever the buttons show.
        f.cmdRequest_Click(0);
        f.cmdRequest_Click(1);
        EXPECT_EQ(ui.modalForms(), c.modal);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(ui.texts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(ui.messages()[0].icon, Icon::Critical);
            EXPECT_EQ(ui.messages()[0].caption, "");
        }
        EXPECT_TRUE(f.isVisible());
        // Close hides the menu, which is checked on every case.
        f.cmdRequest[2]->click();
        EXPECT_FALSE(f.isVisible());
    }
}

// The buttons keep the state they were given at show; after the rights are withdrawn, only the
// check made at each click refuses.
TEST_P(PharmacyMenu, ARightWithdrawnWhileOpen) {
    modGlobals.gstrRequestKind = QStringLiteral("PH");
    grant(QStringLiteral("|5|21"));
    frmPharmacyRequest f;
    f.show();
    ASSERT_TRUE(f.cmdRequest[0]->isEnabled());
    grant(QString());
    f.cmdRequest[0]->click();
    f.cmdRequest[1]->click();
    EXPECT_EQ(ui.texts(), QStringList{"Access denied"});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    // The size is given in twips and converted by ui::tw.
    EXPECT_EQ(f.size(), QSize(ui::tw(2760), ui::tw(2190)));
    EXPECT_EQ(f.GetPatientRoomClass("A9"), "A");
}

// A failure while the rights are read at the show: its sentence, the menu
// open with both buttons off.
TEST_P(PharmacyMenu, ARightsFailureIsShown) {
    modGlobals.gstrRequestKind = QStringLiteral("PH");
    grant(QStringLiteral("|5|21"));
    frmPharmacyRequest f;
    // The first statement of the show fails, then 0 turns injection off again. The sentence shown
    // is the fault's bare text, not the "Error: ... (Number: ...)" form used by the pending list.
    db().failNthStatement(1);
    f.show();
    db().failNthStatement(0);
    EXPECT_EQ(ui.texts(), QStringList{"Injected fault"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.cmdRequest[0]->isEnabled());
    EXPECT_FALSE(f.cmdRequest[1]->isEnabled());
    EXPECT_EQ(f.lblPharmacy->text(), "Pharmacy Menu");
    f.cmdRequest[2]->click();
}

// "Request Entry" with the kind's entry window already open (F3, F4): that
// same window, shown modally over the menu with its patient and rows; the
// click returns when it closes.
TEST_P(PharmacyMenu, RequestEntryShowsTheOpenEntryWindow) {
    // Each kind's default entry window is opened modeless and given an id and a row. Request Entry
    // must then show that same instance modally, keeping what was typed into it.
    grant(QStringLiteral("|5"));
    for (const char* kind : {"PH", "CSR"}) {
        SCOPED_TRACE(kind);
        modGlobals.gstrRequestKind = QString::fromLatin1(kind);
        const bool pharmacy = modGlobals.gstrRequestKind == QLatin1String("PH");
        supplies::RequestEntryWidget& first =
            pharmacy ? static_cast<supplies::RequestEntryWidget&>(frmPHEntry::Default()) : frmCSEntry::Default();
        first.showModeless();
        QApplication::processEvents();
        first.txtIdNum->setText(QStringLiteral("A1"));
        first.entry().model().setRows({{" 1", "1001", "ITEM", "OD", "1", {}, "0", Money::fromDouble(10), Money::fromDouble(10)}});
        frmPharmacyRequest menu;
        menu.show();
        ui.clear();
        bool same = false, usable = false;
        QString idNum, code;
        ui.onModal(first.objectName(), [&](QDialog* d) {
            auto* w = static_cast<supplies::RequestEntryWidget*>(d);
            same = w == &first;
            usable = w->isVisible() && w->isEnabled();
            idNum = w->txtIdNum->text();
            code = w->entry().model().row(0).code;
        });
        menu.cmdRequest[0]->click();
        EXPECT_TRUE(same);
        EXPECT_TRUE(usable);
        EXPECT_EQ(idNum, "A1");
        EXPECT_EQ(code, "1001");
        // Shown modally: through the modal showing, the only one there was.
        EXPECT_EQ(ui.modalForms(), QStringList{pharmacy ? "frmPHEntry" : "frmCSEntry"});
        EXPECT_TRUE(menu.isVisible());
        QApplication::processEvents();
        EXPECT_FALSE(pharmacy ? frmPHEntry::hasDefault() : frmCSEntry::hasDefault()) << "one window, gone when closed";
    }
}

ORVAN_BOTH_BACKENDS(PharmacyMenu);

} // namespace
} // namespace orvan::test

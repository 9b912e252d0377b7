// Signing with an access code: the three dialogs, the scrambled code the
// check procedures verify, and the administrator password dialog.
#include "HostileText.h"
#include "RightsFixture.h"

#include "core/AccessCodeBodyWidget.h"
#include "core/AccessCodes.h"
#include "core/AdminSettings.h"
#include "core/frmDeletePassword.h"
#include "core/frmPassCode.h"
#include "core/frmPassEntry.h"
#include "WindowKeys.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modEncryption.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

using ui::Icon;

// Adds nothing to RightsTest. The tests rely on user 0001 being accepted with kCode, "1234",
// without any setup here.
class Validation : public RightsTest {};

QString scrambledTestCode(const QString& code)
{
    // Scrambles a code with the fixture's kKey and kStart, with "E" as the first argument. This is
    // the form the check procedures are given instead of the typed code.
    return modEncryption::Scramble(QStringLiteral("E"), kKey, code, kStart);
}

TEST_P(Validation, ProceduresVerifyTheScrambledCodeOnly)
{
    const auto call = [this](const QString& id, const QString& code) {
        // spOrvan_CheckUserAccess returns one record when the id and the scrambled code match, and
        // none otherwise.
        return db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_CheckUserAccess"), {id, code}).recordCount();
    };
    EXPECT_EQ(call(QStringLiteral("0001"), scrambledTestCode(kCode)), 1);
    EXPECT_EQ(call(QStringLiteral("0001"), kCode), 0) << "the code as typed must not pass";
    EXPECT_EQ(call(QStringLiteral("0001"), QString()), 0);
    // Nothing stored reads back as the code or its scrambled form.
    const QString stored =
        db().scalar(QStringLiteral("SELECT AccessCodeHash FROM PASSWORD.tbUserAccessCode WHERE EmployeeID = '0001'")).toString();
    // The stored value is an argon2id hash string, identified by its standard prefix.
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
    // Neither the scrambled code nor a fragment of it appears inside the stored hash.
    EXPECT_FALSE(stored.contains(scrambledTestCode(kCode)));
}

TEST_P(Validation, CheckProceduresByDepartment)
{
    // A second user in department LB, given its own code 777 below.
    addUser(QStringLiteral("0900X"), QStringLiteral("RIVERA"), QStringLiteral("JOSE"), QStringLiteral("LUNA"),
            QStringLiteral("LB"));
    AdminSettings::setAccessCode(db(), QStringLiteral("0900X"), QStringLiteral("777"));
    // For each case: whether each of the three checks accepts it, checkIfCancel being asked about
    // department ZQ.
    struct Case { const char* name; QString id; QString code; bool section; bool station29; bool cancelZQ; };
    const Case cases[] = {
        {"section user, right code", QStringLiteral("0001"), kCode, true, true, true},
        {"section user, blanks trimmed", QStringLiteral(" 0001 "), QStringLiteral(" 1234 "), true, true, true},
        {"section user, wrong code", QStringLiteral("0001"), QStringLiteral("1235"), false, false, false},
        {"other department, its own code", QStringLiteral("0900X"), QStringLiteral("777"), false, false, false},
        {"unknown user", QStringLiteral("9999"), kCode, false, false, false},
        {"empty user id", QString(), kCode, false, false, false},
        {"empty code", QStringLiteral("0001"), QString(), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each check returns an optional that holds a name on success and is empty on refusal.
        EXPECT_EQ(AccessCodes::checkUserAccess(db(), c.id, c.code).has_value(), c.section);
        EXPECT_EQ(AccessCodes::checkDepartmentAccess(db(), c.id, c.code).has_value(), c.station29);
        EXPECT_EQ(AccessCodes::checkIfCancel(db(), QStringLiteral("ZQ"), c.id, c.code).has_value(), c.cancelZQ);
    }
    // The other department's user passes for his own department only.
    EXPECT_TRUE(AccessCodes::checkIfCancel(db(), QStringLiteral("LB"), QStringLiteral("0900X"), QStringLiteral("777")));
    // Another department number selects no section.
    EXPECT_TRUE(db().callProcedure(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                                   {QStringLiteral("0001"), scrambledTestCode(kCode), QStringLiteral("30")})
                    .isEmpty());
}

TEST_P(Validation, NamesCountNullPartsAsEmpty)
{
    // A user with a null middle name, given the code X9.
    addUser(QStringLiteral("0002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QVariant());
    AdminSettings::setAccessCode(db(), QStringLiteral("0002"), QStringLiteral("X9"));
    // The null middle name reads as empty, leaving "REYES, ANA " with a trailing blank in both
    // checks.
    EXPECT_EQ(AccessCodes::checkUserAccess(db(), QStringLiteral("0002"), QStringLiteral("X9")).value_or(QStringLiteral("-")),
              QStringLiteral("REYES, ANA "));
    EXPECT_EQ(AccessCodes::checkIfCancel(db(), QStringLiteral("ZQ"), QStringLiteral("0002"), QStringLiteral("X9"))
                  .value_or(QStringLiteral("-")),
              QStringLiteral("REYES, ANA "));
    EXPECT_EQ(AccessCodes::checkUserAccess(db(), QStringLiteral("0001"), kCode).value_or(QStringLiteral("-")),
              QStringLiteral("DELA PAZ, MARIA SANTOS"));
}

TEST_P(Validation, AdministrationSetsCodesAndKey)
{
    // Setting a new code replaces the old one: kCode no longer passes.
    AdminSettings::setAccessCode(db(), QStringLiteral("0001"), QStringLiteral("NEW-CODE"));
    EXPECT_FALSE(AccessCodes::checkUserAccess(db(), QStringLiteral("0001"), kCode));
    EXPECT_TRUE(AccessCodes::checkUserAccess(db(), QStringLiteral("0001"), QStringLiteral("NEW-CODE")));
    // A new key leaves earlier codes unusable until they are set again.
    AdminSettings::setScrambleKey(db(), QStringLiteral("ABCDEFGHIJKLM"), 16);
    EXPECT_FALSE(AccessCodes::checkUserAccess(db(), QStringLiteral("0001"), QStringLiteral("NEW-CODE")));
    AdminSettings::setAccessCode(db(), QStringLiteral("0001"), QStringLiteral("NEW-CODE"));
    EXPECT_TRUE(AccessCodes::checkUserAccess(db(), QStringLiteral("0001"), QStringLiteral("NEW-CODE")));

    struct Bad { const char* name; std::function<void()> call; };
    // Each refused call must throw std::invalid_argument: a three-letter or lower-case key, a
    // start outside 16–255, an empty code or one with an apostrophe, an unknown employee, or an
    // empty admin password.
    const Bad bad[] = {
        {"short key", [&] { AdminSettings::setScrambleKey(db(), QStringLiteral("ABC"), 100); }},
        {"lower-case key", [&] { AdminSettings::setScrambleKey(db(), QStringLiteral("abcdefghijklm"), 100); }},
        {"start below 16", [&] { AdminSettings::setScrambleKey(db(), QStringLiteral("ABCDEFGHIJKLM"), 15); }},
        {"start above 255", [&] { AdminSettings::setScrambleKey(db(), QStringLiteral("ABCDEFGHIJKLM"), 256); }},
        {"empty code", [&] { AdminSettings::setAccessCode(db(), QStringLiteral("0001"), QString()); }},
        {"code with apostrophe", [&] { AdminSettings::setAccessCode(db(), QStringLiteral("0001"), QStringLiteral("a'b")); }},
        {"unknown employee", [&] { AdminSettings::setAccessCode(db(), QStringLiteral("NOBODY"), QStringLiteral("1")); }},
        {"empty admin password", [&] { AdminSettings::setAdminPassword(db(), QString()); }},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_THROW(b.call(), std::invalid_argument);
    }
    // The key is unchanged by the refused calls.
    EXPECT_EQ(AdminSettings::scrambleKey(db())->key, QStringLiteral("ABCDEFGHIJKLM"));
}

TEST_P(Validation, DialogSignsWithTheRightCode)
{
    // Stale values show that the dialog empties the signer when it is shown, before anything is
    // typed.
    modGlobals.gstrValidatedBy = QStringLiteral("STALE");
    modGlobals.gstrValidatedByName = QStringLiteral("STALE");
    bool stillOpen = true;
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
        auto* f = static_cast<frmTransaction_UserValidation*>(d);
        EXPECT_EQ(modGlobals.gstrValidatedBy, QString()) << "every showing starts unsigned";
        f->txtUserID->setText(QStringLiteral(" 0001 "));
        f->txtAccessCode->setText(kCode);
        f->cmdOK->click();
        // Recorded inside the callback: OK with the right code must close the dialog.
        stillOpen = f->isVisible();
    });
    frmTransaction_UserValidation dlg;
    dlg.PostOrCancel = 1;
    dlg.showModal();
    EXPECT_FALSE(stillOpen);
    // The padded id is trimmed into the signer, and the signer's name is filled in.
    EXPECT_EQ(modGlobals.gstrValidatedBy, QStringLiteral("0001"));
    EXPECT_EQ(modGlobals.gstrValidatedByName, QStringLiteral("DELA PAZ, MARIA SANTOS"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(Validation, DialogRefusesAWrongCodeAndStaysOpenUntilEsc)
{
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
        auto* f = static_cast<frmTransaction_UserValidation*>(d);
        f->txtUserID->setText(QStringLiteral("0001"));
        f->txtAccessCode->setText(QStringLiteral("9999"));
        // Return in the code box runs the check.
        type(f->txtAccessCode, Qt::Key_Return);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Unauthorized User for this department"));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        EXPECT_EQ(ui.messages()[0].icon, Icon::Information);
        EXPECT_TRUE(f->isVisible());
        // A refusal leaves both typed texts in place and the signer still empty.
        EXPECT_EQ(f->txtUserID->text(), QStringLiteral("0001")) << "the typed texts stay for another try";
        EXPECT_EQ(f->txtAccessCode->text(), QStringLiteral("9999"));
        EXPECT_EQ(modGlobals.gstrValidatedBy, QString());
        EXPECT_EQ(modGlobals.gstrValidatedByName, QString());
        // Esc in a box leaves the dialog unsigned.
        type(f->txtUserID, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    frmTransaction_UserValidation dlg;
    dlg.showModal();
    EXPECT_EQ(modGlobals.gstrValidatedBy, QString());
    EXPECT_EQ(modGlobals.gstrValidatedByName, QString());
}

TEST_P(Validation, DialogKeys)
{
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
        auto* f = static_cast<frmTransaction_UserValidation*>(d);
        f->activateWindow();
        // An apostrophe is dropped wherever it is typed.
        typeText(f->txtUserID, QStringLiteral("00'01"));
        EXPECT_EQ(f->txtUserID->text(), QStringLiteral("0001"));
        // Apostrophes before, between and after the digits are all dropped, leaving kCode.
        typeText(f->txtAccessCode, QStringLiteral("'12'34'"));
        EXPECT_EQ(f->txtAccessCode->text(), kCode);
        // Enter in the user-id box only moves on; nothing is checked.
        type(f->txtUserID, Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(ui.messages().isEmpty());
        // Esc on the form itself.
        type(f, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    frmTransaction_UserValidation dlg;
    dlg.showModal();
    EXPECT_EQ(modGlobals.gstrValidatedBy, QString());
}

TEST_P(Validation, DialogSurvivesHostileInput)
{
    frmTransaction_UserValidation dlg;
    dlg.load();
    // Each hostile text in both boxes must be refused without throwing and leave the signer empty.
    for (const QString& t : hostileTexts()) {
        SCOPED_TRACE(t.left(30).toStdString());
        dlg.txtUserID->setText(t);
        dlg.txtAccessCode->setText(t);
        EXPECT_FALSE(dlg.ValidateUserAccessCode());
        EXPECT_EQ(modGlobals.gstrValidatedBy, QString());
    }
}

TEST_P(Validation, DialogWithoutAKeySaysSoAndSignsNobody)
{
    // Deleting the stored scramble key makes even the right code fail, and the dialog shows the
    // key-missing text.
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = 'ScrambleKey'"));
    frmTransaction_UserValidation dlg;
    dlg.load();
    dlg.txtUserID->setText(QStringLiteral("0001"));
    dlg.txtAccessCode->setText(kCode);
    EXPECT_FALSE(dlg.ValidateUserAccessCode());
    EXPECT_EQ(ui.lastText(), AccessCodes::keyMissingText());
    EXPECT_EQ(modGlobals.gstrValidatedBy, QString());
}

// The body the three access-code dialogs share: each keeps its own boxes,
// the code is masked, Enter in the user-id box only moves on, Esc in a box
// leaves the dialog unsigned.
TEST_P(Validation, AccessCodeDialogsShareTheirBoxesKeys)
{
    // A factory for each dialog and the object names of its user-id and code boxes, which differ
    // between the dialogs.
    struct Case {
        const char* name;
        std::function<ui::Form*()> make;
        const char* userBox;
        const char* codeBox;
    };
    const Case cases[] = {
        {"frmTransaction_UserValidation", [] { return new frmTransaction_UserValidation; }, "txtUserID", "txtAccessCode"},
        {"frmPassCode", [] { return new frmPassCode; }, "txtUserID", "txtAccesscode"},
        {"frmDeletePassword", [] { return new frmDeletePassword; }, "txtUserID", "txtPassword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        // The unique_ptr owns the dialog for one iteration, so each case starts from a fresh
        // dialog.
        std::unique_ptr<ui::Form> dlg(c.make());
        // The shared body must be a child of the dialog, and its two boxes must be the very line
        // edits the dialog exposes by name.
        auto* body = dlg->findChild<core::AccessCodeBody*>();
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->userId(), dlg->findChild<QLineEdit*>(QLatin1String(c.userBox)));
        ASSERT_EQ(body->accessCode(), dlg->findChild<QLineEdit*>(QLatin1String(c.codeBox)));
        EXPECT_EQ(body->accessCode()->echoMode(), QLineEdit::Password);
        ui.onModal(QLatin1String(c.name), [&](QDialog* d) {
            body->userId()->setText(QStringLiteral("0001"));
            // Return in the user-id box only moves the focus to the code box, and no check runs.
            type(body->userId(), Qt::Key_Return);
            EXPECT_EQ(d->focusWidget(), body->accessCode());
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(ui.messages().isEmpty()) << "nothing is checked yet";
            type(body->userId(), Qt::Key_Escape);
            EXPECT_FALSE(d->isVisible());
        });
        // Emptied before the showing so that any signing in this case would show in the check
        // after it.
        modGlobals.gstrValidatedBy.clear();
        dlg->showModal();
        EXPECT_EQ(modGlobals.gstrValidatedBy, QString());
    }
}

// --- frmPassCode ---------------------------------------------------------------

TEST_P(Validation, PassCodeHandsTheSignerOver)
{
    struct Case { const char* name; QString id; QString code; QString signer; QString message; };
    const Case cases[] = {
        {"right code", QStringLiteral("0001 "), kCode, QStringLiteral("0001"), QString()},
        {"wrong code", QStringLiteral("0001"), QStringLiteral("4321"), QString(), QStringLiteral("Invalid Password! (-)")},
        {"unknown user", QStringLiteral("0404"), kCode, QString(), QStringLiteral("Invalid Password! (-)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        bool open = true;
        ui.onModal(QStringLiteral("frmPassCode"), [&](QDialog* d) {
            auto* f = static_cast<frmPassCode*>(d);
            // Typed key by key so the dialog's key handling runs: Return in the id moves on, and
            // Return in the code checks.
            typeText(f->txtUserID, c.id);
            type(f->txtUserID, Qt::Key_Return);
            typeText(f->txtAccesscode, c.code);
            type(f->txtAccesscode, Qt::Key_Return);
            open = f->isVisible();
        });
        // Set before the showing, so a right code replaces it and a refusal leaves it empty.
        modGlobals.gstrValidatedBy = QStringLiteral("STALE");
        frmPassCode dlg;
        dlg.showModal();
        EXPECT_EQ(modGlobals.gstrValidatedBy, c.signer);
        // open stays true exactly when nobody is signed.
        EXPECT_EQ(open, c.signer.isEmpty()) << "a refusal keeps the dialog open";
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_EQ(modGlobals.gstrValidatedByName, QStringLiteral("DELA PAZ, MARIA SANTOS"));
        } else {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, c.message);
            EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
            EXPECT_EQ(modGlobals.gstrValidatedByName, QString());
        }
        // The clearance is the opener's to show.
        EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmPassCode")});
    }
}

TEST_P(Validation, PassCodeEscape)
{
    // Esc in a box closes without touching the signer; on the form it empties it.
    ui.onModal(QStringLiteral("frmPassCode"), [&](QDialog* d) {
        auto* f = static_cast<frmPassCode*>(d);
        // Set after the dialog is shown, so only the Esc key can change it.
        modGlobals.gstrValidatedBy = QStringLiteral("KEPT");
        type(f->txtAccesscode, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    frmPassCode first;
    first.showModal();
    EXPECT_EQ(modGlobals.gstrValidatedBy, QStringLiteral("KEPT"));

    ui.onModal(QStringLiteral("frmPassCode"), [&](QDialog* d) {
        modGlobals.gstrValidatedBy = QStringLiteral("GONE");
        // Esc on the form itself also empties the signer.
        type(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    frmPassCode second;
    second.showModal();
    EXPECT_EQ(modGlobals.gstrValidatedBy, QString());
}

// --- frmDeletePassword -----------------------------------------------------------

TEST_P(Validation, DeletePasswordAnswersThroughOKProceed)
{
    frmDeletePassword dlg;
    ui.onModal(QStringLiteral("frmDeletePassword"), [&](QDialog* d) {
        auto* f = static_cast<frmDeletePassword*>(d);
        f->txtUserID->setText(QStringLiteral("0001"));
        f->txtPassword->setText(QStringLiteral("0000"));
        // Return in the password box checks the code; the refusal's caption is empty and OKProceed
        // stays false.
        type(f->txtPassword, Qt::Key_Return);
        EXPECT_EQ(ui.lastText(), QStringLiteral("Password not valid!"));
        EXPECT_EQ(ui.messages().back().caption, QString()) << "the program's title";
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->OKProceed);
        // The padded right code passes through cmdEnter, closing the dialog.
        f->txtPassword->setText(QStringLiteral(" 1234 "));
        f->cmdEnter->click();
        EXPECT_FALSE(f->isVisible());
    });
    dlg.showModal();
    // A success leaves OKProceed true, with the signer's id and name in VerifyID and VerifyName.
    EXPECT_TRUE(dlg.OKProceed);
    EXPECT_EQ(dlg.VerifyID, QStringLiteral("0001"));
    EXPECT_EQ(dlg.VerifyName, QStringLiteral("DELA PAZ, MARIA SANTOS"));

    // The next showing starts refused; its close box leaves it so.
    ui.onModal(QStringLiteral("frmDeletePassword"), [&](QDialog* d) {
        // Each showing resets OKProceed to false. The close box keeps it so and empties VerifyID.
        EXPECT_FALSE(static_cast<frmDeletePassword*>(d)->OKProceed);
        d->close();
    });
    dlg.showModal();
    EXPECT_FALSE(dlg.OKProceed);
    EXPECT_EQ(dlg.VerifyID, QString());
}

TEST_P(Validation, DeletePasswordGetPassword)
{
    frmDeletePassword dlg;
    // GetPassword checks a pair directly, without showing, and fills VerifyName on success.
    EXPECT_TRUE(dlg.GetPassword(QStringLiteral("0001"), kCode));
    EXPECT_EQ(dlg.VerifyName, QStringLiteral("DELA PAZ, MARIA SANTOS"));
    EXPECT_FALSE(dlg.GetPassword(QStringLiteral("0001"), QStringLiteral("12345")));
    // With gstrRevenueID set to LB, the same right code fails, so GetPassword checks the user
    // against that department.
    modGlobals.gstrRevenueID = QStringLiteral("LB");
    EXPECT_FALSE(dlg.GetPassword(QStringLiteral("0001"), kCode)) << "a user of another department";
}

// --- frmPassEntry -------------------------------------------------------------------

TEST_P(Validation, PassEntryOneTryPerShowing)
{
    // For each case: the text typed, the expected CanAccess after the showing, and whether a
    // message appears.
    struct Case { const char* name; QString typed; bool canAccess; bool message; };
    const Case cases[] = {
        {"the whole password", kAdminPassword, true, false},
        {"case counts", kAdminPassword.toLower(), false, true},
        {"blanks count", kAdminPassword + QLatin1Char(' '), false, true},
        {"the site code alone", QStringLiteral("ZOKEL"), false, true},
        {"empty", QString(), false, true},
    };
    // One dialog is shown again for every case, so CanAccess reflects the latest showing only.
    frmPassEntry dlg;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        bool closed = false;
        ui.onModal(QStringLiteral("frmPassEntry"), [&](QDialog* d) {
            auto* f = static_cast<frmPassEntry*>(d);
            f->txtPassword->setText(c.typed);
            type(f->txtPassword, Qt::Key_Return);
            closed = !f->isVisible();
            // The password box is emptied after each try, right or wrong.
            EXPECT_EQ(f->txtPassword->text(), QString());
        });
        dlg.showModal();
        EXPECT_TRUE(closed) << "the dialog closes after every try";
        EXPECT_EQ(dlg.CanAccess(), c.canAccess);
        if (c.message) {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Invalid Password!"));
            // A wrong password shows "Invalid Password!" under the caption "Critical Error".
            EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Critical Error"));
        } else {
            EXPECT_TRUE(ui.messages().isEmpty());
        }
    }
}

TEST_P(Validation, PassEntryCancelAndCloseBoxAnswerFalse)
{
    frmPassEntry dlg;
    ui.onModal(QStringLiteral("frmPassEntry"), [&](QDialog* d) {
        auto* f = static_cast<frmPassEntry*>(d);
        f->txtPassword->setText(kAdminPassword);
        f->cmdOk->click();
    });
    dlg.showModal();
    ASSERT_TRUE(dlg.CanAccess());
    // After a successful showing, the close box (or Alt+F4) answers False.
    ui.onModal(QStringLiteral("frmPassEntry"), [&](QDialog* d) { closeBox(d); });
    dlg.showModal();
    EXPECT_FALSE(dlg.CanAccess());
    ui.onModal(QStringLiteral("frmPassEntry"), [&](QDialog* d) {
        auto* f = static_cast<frmPassEntry*>(d);
        f->txtPassword->setText(kAdminPassword);
        // Cancel answers false even with the right password typed, and shows no message.
        f->cmdCancel->click();
    });
    dlg.showModal();
    EXPECT_FALSE(dlg.CanAccess());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(Validation, PassEntryWithoutAPasswordSetOpensNothing)
{
    // With the stored password hash deleted, even the right password opens nothing, and the dialog
    // asks for the administrator.
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = 'AdminPasswordHash'"));
    frmPassEntry dlg;
    ui.onModal(QStringLiteral("frmPassEntry"), [&](QDialog* d) {
        auto* f = static_cast<frmPassEntry*>(d);
        f->txtPassword->setText(kAdminPassword);
        f->cmdOk->click();
    });
    dlg.showModal();
    EXPECT_FALSE(dlg.CanAccess());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                              "The administrator password of this site is not set. Please inform the administrator.")});
    // A password set by the administration tool opens it.
    AdminSettings::setAdminPassword(db(), QStringLiteral("KWEsecret 2"));
    // Verification is exact: dropping the blank in the middle fails.
    EXPECT_TRUE(AdminSettings::verifyAdminPassword(db(), QStringLiteral("KWEsecret 2")));
    EXPECT_FALSE(AdminSettings::verifyAdminPassword(db(), QStringLiteral("KWEsecret2")));
    const QString stored = db().scalar(QStringLiteral(
        "SELECT SettingValue FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = 'AdminPasswordHash'")).toString();
    // The stored value does not hold the plain password text.
    EXPECT_FALSE(stored.contains(QLatin1String("secret")));
}

// Instantiates the TEST_P tests of Validation for the backend parameters the macro supplies.
ORVAN_BOTH_BACKENDS(Validation);

} // namespace
} // namespace orvan::test

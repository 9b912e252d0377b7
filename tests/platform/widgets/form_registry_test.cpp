/*
 * Checks forms reached by name: a registered factory builds a form from named member values and a
 * parent, and openFormModal runs it modally while the onModal handler set on the ScriptedUi plays
 * the user for the dialog with that object name. Unknown names are handled differently by each
 * lookup: createForm throws, sharedForm gives nullptr and opensShared gives false. A callback
 * passed to openFormModal receives the built widget so it can connect to it before it runs. The
 * last test registers nothing itself and depends on the program's own registrations having already
 * run.
 */
#include "ScriptedUi.h"
#include "platform/widgets/FormRegistry.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using namespace orvan;

// A form opens another by its name, its members handed as named values.
TEST(FormRegistry, AFormOpensByItsNameWithItsMembers) {
    test::ScriptedUi ui;
    ui::registerForm(QStringLiteral("frmRegistryProbe"), [](const ui::FormMembers& m, QWidget* parent) -> QWidget* {
        auto* d = new QDialog(parent);
        // The object name must match the name given to onModal, or the handler is never matched to
        // this dialog.
        d->setObjectName(QStringLiteral("frmRegistryProbe"));
        // The member rides on a property so the handler can read back what the factory was given.
        d->setProperty("IdNum", m.value(QStringLiteral("IdNum")));
        return d;
    });
    QString seen;
    ui.onModal(QStringLiteral("frmRegistryProbe"), [&](QDialog* d) {
        seen = d->property("IdNum").toString();
        // The accept() is what makes openFormModal return QDialog::Accepted below.
        d->accept();
    });
    EXPECT_EQ(ui::openFormModal(QStringLiteral("frmRegistryProbe"), {{QStringLiteral("IdNum"), QStringLiteral("240001")}}),
              int(QDialog::Accepted));
    EXPECT_EQ(seen, QStringLiteral("240001"));
    EXPECT_THROW(ui::createForm(QStringLiteral("frmNoSuchForm")), std::runtime_error);
}

// What an opener of a higher folder reaches by name: a form kept as one
// window, a form's "already showing" check, and a form it connects to before
// it shows.
TEST(FormRegistry, SharedWindowsChecksAndConnectionsByName) {
    test::ScriptedUi ui;
    QDialog one;
    // The factory hands back a dialog the test owns, so sharedForm returns that same address.
    ui::registerSharedForm(QStringLiteral("frmSharedProbe"), [&one]() -> QWidget& { return one; });
    EXPECT_EQ(ui::sharedForm(QStringLiteral("frmSharedProbe")), &one);
    EXPECT_EQ(ui::sharedForm(QStringLiteral("frmNoSuchForm")), nullptr);

    bool showing = false;
    // The check reads the captured flag each time it is asked, so flipping showing changes the
    // answer without registering again.
    ui::registerOpensShared(QStringLiteral("frmSharedProbe"), [&showing] { return showing; });
    EXPECT_FALSE(ui::opensShared(QStringLiteral("frmSharedProbe")));
    showing = true;
    EXPECT_TRUE(ui::opensShared(QStringLiteral("frmSharedProbe")));
    EXPECT_FALSE(ui::opensShared(QStringLiteral("frmNoSuchForm")));

    ui::registerForm(QStringLiteral("frmHandBackProbe"), [](const ui::FormMembers&, QWidget* parent) -> QWidget* {
        auto* d = new QDialog(parent);
        d->setObjectName(QStringLiteral("frmHandBackProbe"));
        return d;
    });
    ui.onModal(QStringLiteral("frmHandBackProbe"), [](QDialog* d) { d->setWindowTitle(QStringLiteral("REYES")); });
    QString handedBack;
    // The connection is made before the handler sets the title during the modal run, so the title
    // reaches handedBack.
    ui::openFormModal(QStringLiteral("frmHandBackProbe"), {}, [&handedBack](QWidget& w) {
        QObject::connect(&w, &QWidget::windowTitleChanged, [&handedBack](const QString& t) { handedBack = t; });
    });
    EXPECT_EQ(handedBack, QStringLiteral("REYES"));
}

// The program registers its forms, those of every folder.
TEST(FormRegistry, TheProgramRegistersEveryFolder) {
    // No form is registered in this test, so every name must come from the program's own
    // registration.
    const QStringList names = ui::registeredForms();
    for (const char* name : {"frmMainMenu", "frmDischargeNotice", "frmOutRequest", "frmRequest", "frmResultEntry",
                             "frmAssessment", "frmPHEntry", "frmReceivableEntry", "frmUserRights", "frmABGResult"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

} // namespace

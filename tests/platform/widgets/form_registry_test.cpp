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
        d->setObjectName(QStringLiteral("frmRegistryProbe"));
        d->setProperty("IdNum", m.value(QStringLiteral("IdNum")));
        return d;
    });
    QString seen;
    ui.onModal(QStringLiteral("frmRegistryProbe"), [&](QDialog* d) {
        seen = d->property("IdNum").toString();
        d->accept();
    });
    EXPECT_EQ(ui::openFormModal(QStringLiteral("frmRegistryProbe"), {{QStringLiteral("IdNum"), QStringLiteral("240001")}}),
              int(QDialog::Accepted));
    EXPECT_EQ(seen, QStringLiteral("240001"));
    EXPECT_THROW(ui::createForm(QStringLiteral("frmNoSuchForm")), std::runtime_error);
}

// The program registers its forms, those of every folder.
TEST(FormRegistry, TheProgramRegistersEveryFolder) {
    const QStringList names = ui::registeredForms();
    for (const char* name : {"frmMainMenu", "frmDischargeNotice", "frmOutRequest", "frmRequest", "frmResultEntry",
                             "frmAssessment", "frmPHEntry", "frmReceivableEntry", "frmUserRights", "frmABGResult"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

} // namespace

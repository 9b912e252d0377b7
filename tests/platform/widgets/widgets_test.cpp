#include "ScriptedUi.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Form.h"

#include <gtest/gtest.h>
#include <QPushButton>

using namespace orvan;

namespace {
class frmProbe : public ui::Form {
public:
    frmProbe() { setObjectName(QStringLiteral("frmProbe")); }
    QStringList events;
    bool refuseClose = false;
protected:
    void formLoad() override { events << QStringLiteral("load"); }
    void formActivate() override { events << QStringLiteral("activate"); }
    bool formQueryUnload() override { return !refuseClose; }
    void formUnload() override { events << QStringLiteral("unload"); }
};
} // namespace

TEST(Form, LoadsOnceUnloadsOnCloseAndLoadsAgainWhenShownAgain) {
    test::ScriptedUi ui;
    frmProbe f;
    ui.onModal(QStringLiteral("frmProbe"), [](QDialog* d) { d->accept(); });
    EXPECT_EQ(f.showModal(), QDialog::Accepted);
    EXPECT_EQ(f.events, (QStringList{"load", "activate", "unload"}));
    f.events.clear();
    f.showModal();   // no handler action: closed by the service, i.e. cancelled
    EXPECT_EQ(f.events, (QStringList{"load", "activate", "unload"}));
    EXPECT_EQ(ui.modalForms(), (QStringList{"frmProbe", "frmProbe"}));
}

TEST(Form, QueryUnloadCanRefuseTheClose) {
    test::ScriptedUi ui;
    frmProbe f;
    f.show();
    f.refuseClose = true;
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.events.contains(QStringLiteral("unload")));
    f.refuseClose = false;
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.events.contains(QStringLiteral("unload")));
}

TEST(Form, TwipsArePlacedAtFifteenAPixel) {
    QWidget w;
    ui::Form::place(&w, 150, 300, 1500, 315);
    EXPECT_EQ(w.geometry(), QRect(10, 20, 100, 21));
}

TEST(ScriptedUi, RecordsMessagesAndAnswersFromItsQueue) {
    test::ScriptedUi ui;
    ui.answer(ui::Answer::No);
    EXPECT_EQ(ui::msg(QStringLiteral("Save?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Message")),
              ui::Answer::No);
    EXPECT_EQ(ui::msg(QStringLiteral("Again?"), ui::Buttons::YesNo), ui::Answer::Yes);
    EXPECT_EQ(ui.texts(), (QStringList{"Save?", "Again?"}));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    ui.answerInput(std::nullopt);
    EXPECT_FALSE(ui::ui().input(QStringLiteral("Code?")).has_value());
}

TEST(FlexGrid, KeepsTheFlexGridModel) {
    ui::FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Code"));
    g.AddItem(QStringLiteral("A1\tNebulization\t1,250.00"));
    g.AddItem(QStringLiteral("B2\tABG"));
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Code"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("1,250.00"));
    EXPECT_EQ(g.TextMatrix(2, 2), QString());
    g.setColWidth(1, 1500);
    EXPECT_EQ(g.ColWidth(1), 1500);
    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("B2"));
    g.clearData();
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Code"));
}

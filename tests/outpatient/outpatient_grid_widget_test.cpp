// The charge grid control with the out-patient's table under the offscreen
// platform: departments and codes typed, Enter, Tab and F3.
#include "ScriptedUi.h"
#include "requests/ChargeGridFakes.h"
#include "requests/ChargeGridWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace orvan::test {
namespace {

namespace col = requests::col;

class OutPatientGridWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        rules.setLookups(&lookups);
        rules.setSite({QStringLiteral("PH"), QStringLiteral("RU")});
        grid.attach(&rules);
        grid.resize(900, 300);
        grid.show();
    }
    QWidget* target() { return grid.activeEditor() ? grid.activeEditor() : static_cast<QWidget*>(&grid); }
    void key(int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target(), &press);
    }
    void typeText(const QString& text) {
        for (QChar c : text)
            key(c.toUpper().unicode(), QString(c));
    }
    void enter() { key(Qt::Key_Return, QStringLiteral("\r")); }
    void tab() { key(Qt::Key_Tab, QStringLiteral("\t")); }

    ScriptedUi ui;
    FakeLookups lookups;
    requests::ChargeGrid rules{requests::outPatientGridForm()};
    requests::ChargeGridWidget grid;
};

TEST_F(OutPatientGridWidgetTest, RowsTypedWithEnterAndTabThenOneDeletedByF3) {
    EXPECT_EQ(grid.CellText(0, col::ReaderName), QStringLiteral("Reader` Name"));
    EXPECT_EQ(grid.ColumnWidth(col::Fee), 0);

    // An exam by Tab: the typed code is looked up and the cursor waits on Type.
    typeText(QStringLiteral("ZQ"));
    tab();
    EXPECT_EQ(grid.CurrentCol(), col::Code);
    typeText(QStringLiteral("N1"));
    tab();
    EXPECT_EQ(lookups.calls.back(), QStringLiteral("LookupItemCode(N1)"));
    EXPECT_EQ(grid.CurrentCol(), col::Type);
    EXPECT_EQ(grid.CellText(1, col::Amount), QStringLiteral("120.00"));

    // Other revenue by Enter is looked up as by Tab.
    rules.setCurrentCell(2, col::Dept);
    typeText(QStringLiteral("LR"));
    enter();
    EXPECT_EQ(grid.CurrentCol(), col::Amount);
    rules.setCurrentCell(2, col::Code);
    typeText(QStringLiteral("L1"));
    enter();
    EXPECT_EQ(lookups.calls.back(), QStringLiteral("LookupOtherRevenue(L1)"));
    EXPECT_EQ(grid.CurrentCol(), col::Type);
    EXPECT_EQ(rules.totalText(), QStringLiteral("1,120.00"));

    // A refused department: the text stays, the cursor returns, nothing is said by the grid.
    rules.setCurrentCell(3, col::Dept);
    typeText(QStringLiteral("QQ"));
    enter();
    EXPECT_EQ(grid.CellText(3, col::Dept), QStringLiteral("QQ"));
    EXPECT_EQ(grid.CurrentCol(), col::Dept);
    EXPECT_TRUE(ui.texts().isEmpty());

    // F3 on the exam: the other revenue moves up and the total follows.
    rules.setCurrentCell(1, col::Code);
    key(Qt::Key_F3);
    EXPECT_EQ(grid.CellText(1, col::Code), QStringLiteral("L1"));
    EXPECT_EQ(rules.totalText(), QStringLiteral("1,000.00"));
}

} // namespace
} // namespace orvan::test

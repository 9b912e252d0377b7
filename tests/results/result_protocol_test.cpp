// The result-form protocol, on a small form of the test's own.
#include "ScriptedUi.h"
#include "results/ResultFormWidget.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace orvan::test {
namespace {

class frmProbe : public results::ResultForm {
public:
    frmProbe() {
        setObjectName(QStringLiteral("frmProbe"));
        cmdPrintOnly = new QPushButton(QStringLiteral("  Print Only"), this);
        cmdPrintOnly->setObjectName(QStringLiteral("cmdPrintOnly"));
    }
    QPushButton* cmdPrintOnly;
    struct Load { QString hospNum, idNum, requestNum; bool showRecord; };
    QVector<Load> loads;

protected:
    QPushButton* printOnlyButton() override { return cmdPrintOnly; }
    void loadResult() override { loads.push_back({PatHospNum(), PatIdNum(), PatRequestNum(), ShowRecord()}); }
};

// Setting the members and asking to hide "  Print Only" loads nothing. Only showModal loads, and
// it does so once, with the values set at that moment. The members survive into the next opening.
// The wish to hide the button covers a single opening.
TEST(ResultProtocol, MembersLoadNothingUntilTheShow) {
    ScriptedUi ui;
    frmProbe f;
    bool printOnlyShown = true;
    // The handler runs while the form is modal, so it sees the button as the base class left it
    // for this opening. It starts at true, so a handler that never ran fails the check for a
    // hidden button.
    ui.onModal(QStringLiteral("frmProbe"), [&](QDialog*) { printOnlyShown = f.cmdPrintOnly->isVisible(); });

    // Any order, and the wish first: nothing loads.
    f.hidePrintOnly();
    // The setters run in reverse order, with the flag first, to show that no order of calls
    // triggers a load.
    f.setShowRecord(true);
    f.setPatRequestNum(QStringLiteral("500001"));
    f.setPatIdNum(QStringLiteral("A1"));
    f.setPatHospNum(QStringLiteral("H1"));
    EXPECT_TRUE(f.loads.isEmpty());
    EXPECT_FALSE(f.isFormLoaded());

    // The base class calls loadResult here, once, with the four members as they stand now.
    f.showModal();
    ASSERT_EQ(f.loads.size(), 1);
    EXPECT_EQ(f.loads[0].hospNum, QStringLiteral("H1"));
    EXPECT_EQ(f.loads[0].idNum, QStringLiteral("A1"));
    EXPECT_EQ(f.loads[0].requestNum, QStringLiteral("500001"));
    EXPECT_TRUE(f.loads[0].showRecord);
    EXPECT_FALSE(printOnlyShown);
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmProbe")});

    // The next opening: the members kept, "  Print Only" visible again.
    f.setPatRequestNum(QStringLiteral("500002"));
    // Changing a member of a form that was already shown still loads nothing until the next
    // showModal.
    EXPECT_EQ(f.loads.size(), 1);
    f.showModal();
    ASSERT_EQ(f.loads.size(), 2);
    EXPECT_EQ(f.loads[1].hospNum, QStringLiteral("H1"));
    EXPECT_EQ(f.loads[1].requestNum, QStringLiteral("500002"));
    EXPECT_TRUE(f.loads[1].showRecord);
    // hidePrintOnly was not called again, so the button is back on the second opening.
    EXPECT_TRUE(printOnlyShown);
}

} // namespace
} // namespace orvan::test

#include "ScriptedUi.h"
#include "platform/database/DbError.h"
#include "platform/widgets/Failure.h"

#include <gtest/gtest.h>

using namespace orvan;

// The user reads the lead and the driver's message; the statement stays for
// the log.
TEST(Failure, TheUserReadsASentenceNeverTheStatement) {
    test::ScriptedUi ui;
    const db::DbError err(QStringLiteral("duplicate key value violates unique constraint"),
                          QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum) VALUES (?)"));
    ui::showFailure(QStringLiteral("The charges were not saved: "), err);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The charges were not saved: duplicate key value violates unique constraint"));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);

    EXPECT_FALSE(ui::guarded([&] { throw err; }, QStringLiteral("Message")));
    EXPECT_EQ(ui.lastText(), QStringLiteral("duplicate key value violates unique constraint"));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));

    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("The report file is missing."); }));
    EXPECT_EQ(ui.lastText(), QStringLiteral("The report file is missing."));
    EXPECT_TRUE(ui::guarded([] {}));
    EXPECT_EQ(ui.messages().size(), 3);
}

#include "DbTest.h"
#include "platform/widgets/UiService.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

using namespace orvan;
using orvan::test::DbTest;

namespace {
class DialogGuard : public DbTest {};
} // namespace

// No dialog may wait for the user while the connection holds a transaction:
// the scripted UI fails the test that opens one.
TEST_P(DialogGuard, ADialogOpenedInsideATransactionFailsItsTest) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        db::Transaction tx(db());
        ui::msg(QStringLiteral("Save the charges?"), ui::Buttons::YesNo, ui::Icon::Question);
        ui::ui().input(QStringLiteral("Reason for cancellation:"));
    }
    ASSERT_EQ(failures.size(), 2);
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
                ::testing::HasSubstr("A dialog opened inside a transaction: Save the charges?"));
    EXPECT_THAT(failures.GetTestPartResult(1).message(),
                ::testing::HasSubstr("A dialog opened inside a transaction: Reason for cancellation:"));
    // Once the transaction is over the same dialogs are fine.
    EXPECT_FALSE(db().inTransaction());
    ui::msg(QStringLiteral("Save the charges?"), ui::Buttons::YesNo, ui::Icon::Question);
    EXPECT_EQ(ui.messages().size(), 2);
}

ORVAN_BOTH_BACKENDS(DialogGuard);

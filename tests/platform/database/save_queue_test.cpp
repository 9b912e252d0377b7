#include "platform/database/SaveQueue.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvan::test {
namespace {

using namespace std::chrono_literals;

// A save that gives up its place (its wait ran out) lets the one behind it
// take its turn only when every save ahead of both has left: the saves
// behind never pass one still holding its turn.  Each queue object is one
// workstation's connection; a wait of no time looks once and gives up.
TEST(SaveQueue, ASaveThatGivesUpItsPlaceLetsNoLaterSavePassTheOnesAhead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("SUITE.queue"));
    std::vector<std::unique_ptr<db::SaveQueue>> ws;
    for (int i = 0; i < 5; ++i)
        ws.push_back(std::make_unique<db::SaveQueue>(path, 2));
    ASSERT_FALSE(ws[0]->standsAside());

    ASSERT_TRUE(ws[0]->enter(0b01, 0ms)) << "the first save goes at once";
    // Two saves behind it give up, one after the other: the places between
    // the holder and the next save are all empty.
    EXPECT_FALSE(ws[1]->enter(0b01, 0ms));
    EXPECT_FALSE(ws[2]->enter(0b11, 0ms));
    EXPECT_FALSE(ws[3]->enter(0b01, 0ms)) << "a later save passed the one holding its turn";
    // A save of the other file alone waits for no one.
    EXPECT_TRUE(ws[4]->enter(0b10, 0ms));
    ws[4]->leave();
    ws[0]->leave();
    EXPECT_TRUE(ws[3]->enter(0b01, 0ms)) << "the file's queue is empty once its holder left";
}

} // namespace
} // namespace orvan::test

#pragma once
// Several workstations at once: each runs `work` on a connection of its own,
// opened in its own thread, and none starts before every one is open, so the
// saves really overlap. A workstation that throws is a test failure; what
// each returned comes back in workstation order.
#include "platform/database/Connection.h"

#include <gtest/gtest.h>
#include <QStringList>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvan::test {

inline std::vector<QStringList> atOnce(int stations, const std::function<std::unique_ptr<db::Connection>()>& open,
                                       const std::function<QStringList(db::Connection&, int station)>& work) {
    std::vector<QStringList> got(static_cast<size_t>(stations));
    std::vector<std::string> errors(static_cast<size_t>(stations));
    std::atomic<int> ready{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < stations; ++t) {
        pool.emplace_back([&, t] {
            try {
                auto c = open();
                ++ready;
                while (ready.load() < stations)
                    std::this_thread::yield();
                got[size_t(t)] = work(*c, t);
            } catch (const std::exception& e) {
                errors[size_t(t)] = e.what();
                ++ready;
            }
        });
    }
    for (auto& th : pool)
        th.join();
    for (int t = 0; t < stations; ++t)
        EXPECT_EQ(errors[size_t(t)], std::string()) << "workstation " << t;
    return got;
}

// Two workstations at once: `work` runs as station 0 on the test's own
// connection and as station 1 on another, opened in a thread of its own (a
// connection belongs to the thread that opens it); neither starts before
// both are ready. `work` keeps its own results and errors; a second
// workstation that cannot connect is a test failure.
inline void twoAtOnce(db::Connection& mine, const std::function<std::unique_ptr<db::Connection>()>& open,
                      const std::function<void(db::Connection&, int station)>& work) {
    std::latch start(2);
    std::string failed;
    std::thread other([&] {
        std::unique_ptr<db::Connection> c;
        try {
            c = open();
        } catch (const std::exception& e) {
            failed = e.what();
        }
        start.arrive_and_wait();
        if (c)
            work(*c, 1);
    });
    start.arrive_and_wait();
    work(mine, 0);
    other.join();
    EXPECT_EQ(failed, std::string()) << "the second workstation did not connect";
}

} // namespace orvan::test

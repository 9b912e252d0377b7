// The result store's saves beside other workstations' saves: a save that
// locks every file is not starved by workstations saving results again and
// again, and every pair of the store's saves (each naming what it writes)
// runs at once from two workstations without either failing as busy.
#include "ResultStoreFixture.h"
#include "support/Workstations.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace orvan::test {
namespace {

using results::FullSave;
using results::ResultStore;

class SaveTurnsTest : public ResultStoreTest {
protected:
    void SetUp() override {
        ResultStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setSite(QStringLiteral("TOV"));
    }
    // Request `num` with its nurse-station rows, as charged.
    Request charged(const QString& num) {
        Request r;
        r.requestNum = num;
        r.nurseRequestNum = QStringLiteral("N") + num;
        addRequest(r);
        addStationRows(r.idNum, r.itemId, r.nurseRequestNum);
        return r;
    }
};

// Four workstations loop result saves (each locking its own files) for
// longer than the busy timeout; a save that locks every file, started among
// them, waits its turn and goes through instead of failing as busy.
TEST_P(SaveTurnsTest, ASaveOfEveryFileGoesThroughAmongResultSavesMadeAgainAndAgain) {
    constexpr int kLoopers = 4;
    constexpr int kEveryFile = 4;
    // Far above what a turn takes, so a loaded machine's slow saves ahead do
    // not make the verdict; a save kept from its turn still fails.
    constexpr auto kTimeout = std::chrono::milliseconds(3000);
    std::vector<FullSave> saves;
    for (int t = 0; t < kLoopers; ++t) saves.push_back(standardSave(charged(QString::number(700 + t))));
    std::atomic<bool> done{false};
    std::atomic<int> made{0};
    std::chrono::milliseconds took{};
    atOnce(kLoopers + 1, [this] { return openAnother(); }, [&](db::Connection& c, int t) {
        if (t < kLoopers) {
            // Marked and unmarked saves by turns: the section's file alone,
            // and with the nurse station's.
            ResultStore store(c);
            const auto stop = std::chrono::steady_clock::now() + 4 * kTimeout;
            for (int i = 0; !done && std::chrono::steady_clock::now() < stop; ++i) {
                FullSave s = saves[size_t(t)];
                s.showRecord = i % 2 == 1;
                store.save(s);
                ++made;
            }
            return QStringList();
        }
        c.setBusyTimeout(int(kTimeout.count()));
        while (made < 2 * kLoopers) std::this_thread::yield();
        const auto start = std::chrono::steady_clock::now();
        try {
            // A few in a row: each waits for the saves ahead of it alone.
            for (int i = 0; i < kEveryFile; ++i) {
                db::Transaction tx(c);
                c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET DoctorID = ? WHERE RequestNum = '700'"),
                          {QStringLiteral("D%1").arg(i)});
                tx.commit();
            }
        } catch (...) {
            done = true;
            throw;
        }
        took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        done = true;
        return QStringList();
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DoctorID FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = '700'")).toString(),
              QStringLiteral("D%1").arg(kEveryFile - 1));
    EXPECT_LT(took, kEveryFile * kTimeout);
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook")), kLoopers);
}

// The queue decides by order alone: a save waiting for its turn behind a
// held one keeps its place in the queue of every file it names, so a save of
// one of those files begun after it waits for it, though that file is free.
// The probe, a save that may not wait, of a third file the waiting save
// names, meets the place the waiting save took (the places of all its files
// are taken at once); without the queue it never does, and the later save
// would go first.  (The probe's own place, given up, is in that third file's
// queue, never in the one the later save waits in.)
TEST_P(SaveTurnsTest, ASaveBegunLaterDoesNotPassOneWaitingItsTurn) {
    if (db().backend() != db::Backend::Sqlite)
        GTEST_SKIP() << "the queue orders SQLite's file locks; PostgreSQL locks rows";
    charged(QStringLiteral("700"));
    const QString master = QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET DoctorID = ? WHERE RequestNum = '700'");
    const QString station = QStringLiteral("UPDATE STATION.tbNurseLogBook SET ResultBy = ? WHERE RequestNum = 'N700'");
    db::Transaction held(db(), {QStringLiteral("CLINICAL_AREA")});
    db().execute(master, {QStringLiteral("A")});

    std::mutex m;
    QStringList order;   // each save's name, written inside its turn
    const auto save = [&](const QString& name, const QStringList& writes, const QString& sql) {
        return std::thread([&, name, writes, sql] {
            try {
                const std::unique_ptr<db::Connection> c = openAnother();
                c->setBusyTimeout(30000);
                db::Transaction tx(*c, writes);
                c->execute(sql, {name});
                {
                    const std::lock_guard<std::mutex> lock(m);
                    order << name;
                }
                tx.commit();
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(m);
                order << name + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        });
    };
    // B needs the section's file, held, and names the station's and the
    // billing's, both free.
    std::thread b = save(QStringLiteral("B"), {QStringLiteral("CLINICAL_AREA"), QStringLiteral("STATION"), QStringLiteral("BILLING")},
                         master);
    const std::unique_ptr<db::Connection> probe = openAnother();
    probe->setBusyTimeout(1);
    bool queued = false;
    for (const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         !queued && std::chrono::steady_clock::now() < stop;) {
        try {
            probe->execute(QStringLiteral("UPDATE BILLING.tbCashUpdate SET RefNum = RefNum WHERE UpdateID = -1"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } catch (const db::DbError& e) {
            // Only the queue's refusal tells of B's place: it comes before
            // any statement runs.  The statement itself may meet a busy file
            // (B's connection reading the schema as it attaches the files
            // holds a shared lock the probe's commit cannot pass in a
            // millisecond): that tells nothing, and C begun then could draw
            // its place before B; try again.
            queued = e.statement().isEmpty();
        }
    }
    // C needs only the station's file, begun while B waits: it waits behind B.
    std::thread c = save(QStringLiteral("C"), {QStringLiteral("STATION")}, station);
    // Time enough for C to go first if it could; not what decides.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    held.commit();
    b.join();
    c.join();
    EXPECT_TRUE(queued) << "the save waiting for its turn took no place in the billing file's queue";
    EXPECT_EQ(order, (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
}

// Each pair of the store's saves, from two workstations at once, again and
// again: neither waits until it fails as busy.  Every save takes its files'
// locks in the one order the connection gives them, so no two wait on each
// other in a circle; this holds with the queue standing aside too (the
// queue's own order is the test above's).
TEST_P(SaveTurnsTest, EveryPairOfTheStoresSavesRunsAtOnce) {
    struct Save {
        const char* name;
        std::function<void(ResultStore&, const FullSave&)> run;
    };
    const std::vector<Save> saves = {
        {"full save with marks", [](ResultStore& s, const FullSave& f) { s.save(f); }},
        {"full save without marks",
         [](ResultStore& s, FullSave f) {
             f.showRecord = true;
             s.save(f);
         }},
        {"interpretation",
         [](ResultStore& s, const FullSave& f) {
             s.saveInterpretation(f.header.requestNum, QStringLiteral("1|0|"), QStringLiteral("NORMAL"), QStringLiteral("0002"));
         }},
        {"marks alone",
         [](ResultStore& s, const FullSave& f) { s.markResulted(false, f.station, f.header.resultDate, QStringLiteral("0001")); }},
    };
    constexpr int kRounds = 2;
    const FullSave first = standardSave(charged(QStringLiteral("800")));
    const FullSave second = standardSave(charged(QStringLiteral("801")));
    ResultStore(db()).save(first);
    ResultStore(db()).save(second);
    for (size_t a = 0; a < saves.size(); ++a)
        for (size_t b = a; b < saves.size(); ++b) {
            SCOPED_TRACE(std::string(saves[a].name) + " / " + saves[b].name);
            QString failed[2];
            twoAtOnce(db(), [this] { return openAnother(); }, [&](db::Connection& c, int station) {
                ResultStore store(c);
                try {
                    for (int i = 0; i < kRounds; ++i) (station ? saves[b] : saves[a]).run(store, station ? second : first);
                } catch (const std::exception& e) {
                    failed[station] = QString::fromUtf8(e.what());
                }
            });
            EXPECT_EQ(failed[0], QString());
            EXPECT_EQ(failed[1], QString());
        }
}

ORVAN_BOTH_BACKENDS(SaveTurnsTest);

} // namespace
} // namespace orvan::test

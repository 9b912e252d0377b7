// The result store's saves beside other workstations' saves: a save that
// locks every file is not starved by workstations saving results again and
// again, and every pair of the store's saves (each naming what it writes)
// runs at once from two workstations without either failing as busy.
#include "ResultStoreFixture.h"
#include "support/Workstations.h"

#include <atomic>
#include <chrono>
#include <functional>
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
    constexpr auto kTimeout = std::chrono::milliseconds(1000);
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

// Each pair of the store's saves, from two workstations at once, again and
// again: neither waits until it fails as busy.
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

// Every kind of save from eight workstations at once, round after round:
// none fails (as busy or otherwise) and none is lost.
#include "DbTest.h"
#include "support/SaveMix.h"
#include "support/Workstations.h"

namespace orvan::test {
namespace {

using SaveMixTest = DbTest;

TEST_P(SaveMixTest, EightWorkstationsMakingEveryKindOfSaveLoseNone) {
    constexpr int kStations = 8;
    constexpr int kRounds = 4;
    mix::prepare(db());
    // In each round every kind is saved once, each by another workstation.
    atOnce(kStations, [this] { return openAnother(); }, [&](db::Connection& c, int station) {
        for (int round = 0; round < kRounds; ++round) {
            const mix::Kind kind = mix::kKinds[size_t(station + round) % mix::kKinds.size()];
            try {
                mix::save(c, kind, station, round);
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string(mix::nameOf(kind)) + ": " + e.what());
            }
        }
        return QStringList();
    });
    for (const mix::Kind kind : mix::kKinds)
        EXPECT_EQ(mix::stored(db(), kind), kRounds * kStations / int(mix::kKinds.size())) << mix::nameOf(kind);
}

ORVAN_BOTH_BACKENDS(SaveMixTest);

} // namespace
} // namespace orvan::test

#pragma once
// Every kind of save the section's workstations make, through the same
// widget-free saves the forms call, for running them side by side: the
// in-patient charge, the out-patient charge, the cash assessment, the
// supply (pharmacy) request, the return, the late charge, the result and
// the two-stage result.  `prepare` adds what they need to databases that
// hold the schema and the base fixture rows; `save` makes one; `stored`
// counts the rows each kind leaves, one a save.
#include "platform/database/Connection.h"
#include "requests/RequestSave.h"

#include <QString>
#include <array>
#include <functional>

namespace orvan::test::mix {

enum class Kind { Charge, OutPatient, Cash, Supply, Return, LateCharge, Result, TwoStageResult };
inline constexpr std::array<Kind, 8> kKinds = {Kind::Charge, Kind::OutPatient, Kind::Cash,       Kind::Supply,
                                               Kind::Return, Kind::LateCharge, Kind::Result, Kind::TwoStageResult};
const char* nameOf(Kind k);

// The patients, codes and site the saves take.
void prepare(db::Connection& c);
// One save of `kind` by workstation `station` in its round `round`; each
// (station, round) pair at most once a kind.  Throws what the save throws.
// The two-stage result is two saves, as on its form (the result, then its
// interpretation under a second signer): `between`, when given, is called
// after the first has committed and before the second begins.
void save(db::Connection& c, Kind kind, int station, int round, const std::function<void()>& between = {});
// What a charge save of `kind` (the in-patient or out-patient charge, the late
// charge) sends: its patient and one blood gas.
requests::RequestSaveInput chargeInput(Kind k);
// The rows the saves of `kind` left, one a save.
int stored(db::Connection& c, Kind kind);

} // namespace orvan::test::mix

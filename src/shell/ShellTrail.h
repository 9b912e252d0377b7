#pragma once
// Kept for callers written before the one action-trail helper: use
// core/ActionTrail.h.
#include "core/ActionTrail.h"

namespace orvan::shell {

inline void trail(const QString& note) { orvan::core::trail(note); }

} // namespace orvan::shell

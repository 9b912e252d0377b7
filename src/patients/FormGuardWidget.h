#pragma once
// Runs a form's handler so that a failure of the database or of a report is
// said to the user, never lost nor allowed to end the program.
#include "platform/widgets/Failure.h"

#include <utility>

namespace orvan::patients {

template <class Fn>
bool guarded(Fn&& fn) {
    return ui::guarded(std::forward<Fn>(fn), QStringLiteral("Message"));
}

} // namespace orvan::patients

#pragma once
// Runs a form's handler so that a failure of the database or of a report is
// said to the user, never lost nor allowed to end the program.
#include "platform/widgets/UiService.h"

#include <exception>
#include <utility>

namespace orvan::patients {

template <class Fn>
bool guarded(Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        ui::msg(QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Message"));
        return false;
    }
}

} // namespace orvan::patients

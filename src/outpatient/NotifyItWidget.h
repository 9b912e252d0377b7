#pragma once
// How the inbox and the transaction list tell a failed statement or report:
// its description, an empty line and who to call; the window stays usable.
#include <QString>
#include <exception>

namespace orvan::outpatient {

QString notifyItText(const std::exception& e);
void notifyIt(const std::exception& e);

} // namespace orvan::outpatient

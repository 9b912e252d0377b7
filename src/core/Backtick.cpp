/*
 * Turns each apostrophe of a text into a backtick.
 */
#include "core/Backtick.h"

namespace orvan::core {

QString backticked(QString text) { return text.replace(QLatin1Char('\''), QLatin1Char('`')); }

} // namespace orvan::core

#pragma once
// The suite stores an apostrophe of a free text as a backtick: every form that
// writes such a text, and every key filter that converts one as it is typed,
// goes through this one rule.
#include <QString>

namespace orvan::core {

QString backticked(QString text);

} // namespace orvan::core

#pragma once
#include <QStringList>

namespace orvan::test {
// The texts of shared/data/hostile-text.txt (comments dropped), which every
// text a user types must survive.
QStringList hostileTexts();
}

// A rules file that shows a window: the build must refuse it.
#include <QWidget>

int priceRulesProbe() { return 0; }

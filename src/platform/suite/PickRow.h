#pragma once
// One row of a suite component's pick list (code, description, a detail).
// Apart from the list's window, so a component that only lists needs no widget.
#include <QString>

namespace orvan::suite {

struct PickRow {
    QString code;
    QString description;
    QString detail;
};

} // namespace orvan::suite

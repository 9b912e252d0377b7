#pragma once
// The suite's drug pick list by generic name (sites whose ByGeneric is set).
#include "platform/suite/DrugPickList.h"

namespace Ulvane {

class clsListGeneric : public orvan::suite::DrugPickList {
public:
    clsListGeneric() { generic = true; }
    void setGeneric(bool) override { generic = true; }
};

} // namespace Ulvane

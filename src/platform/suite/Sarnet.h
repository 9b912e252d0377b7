#pragma once
// The suite's drug pick list by item name.
#include "platform/suite/DrugPickList.h"

namespace Sarnet {

class clsListDrugs : public orvan::suite::DrugPickList {
public:
    clsListDrugs() = default;
};

} // namespace Sarnet

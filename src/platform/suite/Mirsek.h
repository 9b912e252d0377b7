#pragma once
// The suite's charge-slip list component.  Start-up creates it and gives it
// nothing; no command of the program calls it.
namespace Mirsek {

class clsChargeSlip {
public:
    clsChargeSlip() = default;
    virtual ~clsChargeSlip() = default;
};

} // namespace Mirsek

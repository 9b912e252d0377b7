#pragma once
// What the in-patient and the out-patient request forms do differently
// around the steps their base shares (the buttons' trail entries, the doctor
// pick, the holiday raise of a typed exam): one row per form, written with
// designated initializers.
namespace orvan::requests {

struct RequestFormKind {
    // "Click Save; " is written before the save (otherwise after it).
    bool saveTrailBeforeSave = false;
    // "Click Save and Print; " is written before the printed form closes
    // (otherwise after it closed).
    bool printTrailBeforeClose = false;
    // A doctor picked through "..." sends one Tab keystroke to the window
    // after the grid took the focus.
    bool doctorButtonSendsTab = false;
    // A typed exam raised by the holiday rate leaves the cursor in Type.
    bool holidayCursorToType = false;
};

inline constexpr RequestFormKind inPatientRequestForm() { return {}; }

inline constexpr RequestFormKind outPatientRequestForm() {
    return {.saveTrailBeforeSave = true,
            .printTrailBeforeClose = true,
            .doctorButtonSendsTab = true,
            .holidayCursorToType = true};
}

} // namespace orvan::requests

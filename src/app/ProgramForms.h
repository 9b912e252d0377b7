#pragma once
// The program's forms by name (see platform/widgets/FormRegistry.h).  The
// programs and the test programs call this once at start.
namespace orvan::app {
void registerProgramForms();
}

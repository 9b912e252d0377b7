/*
 * Holds the program-wide CodeAsker in one global pointer, which install sets and installed reads.
 */
#include "requests/CodeAsker.h"

#include <stdexcept>

namespace orvan::requests {

namespace {
// The pointer is not owned: install replaces it without deleting the previous asker.
CodeAsker* g_asker = nullptr;
}

CodeAsker& CodeAsker::installed() {
    if (!g_asker)
        throw std::logic_error("No code asker is installed: install one at start-up.");
    return *g_asker;
}

void CodeAsker::install(CodeAsker* asker) { g_asker = asker; }

} // namespace orvan::requests

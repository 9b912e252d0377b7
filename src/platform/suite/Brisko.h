#pragma once
// The suite's key-press helper.
namespace Brisko {

class KeyPress {
public:
    // The key code with a lower-case letter a..z turned into its capital;
    // other keys come back unchanged.  Callers put the result back into the key.
    short AllUppers(short keyAscii) const {
        return (keyAscii >= 'a' && keyAscii <= 'z') ? short(keyAscii - 32) : keyAscii;
    }
};

} // namespace Brisko

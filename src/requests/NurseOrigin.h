#pragma once
// The ward nurse's request row a charge row was filled from: the admission
// or visit, the nurse's request number, and the department and code the ward
// asked for, as the prefill read them.  The row keeps it whatever the user
// makes of it (another department, another code, another place in the
// grid), so its save marks exactly the communication-file row it came from.
// A row the user added has none.
#include <QString>

namespace orvan::requests {

struct NurseOrigin {
    QString idNum;
    QString requestNum;
    QString department;
    QString itemId;

    bool isEmpty() const { return requestNum.trimmed().isEmpty(); }
    bool operator==(const NurseOrigin&) const = default;
};

} // namespace orvan::requests

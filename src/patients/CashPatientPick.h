#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::patients {

// The rules by which the cash assessment's in-patient picker takes a patient:
// only a patient who pays cash may be assessed.

enum class CashBasisCheck {
    Taken,          // on cash basis: the pick goes through
    NotCashBasis,   // refused: charges go through Post Charges
    NoRecord,       // the number is in neither patient table: nothing is picked
};

// A numeric identification number is an admission: it is on cash basis unless
// the section marked it okay to charge (okeyvek).  Any other number is an
// out-patient visit: on cash basis when its account number is numeric (a
// personal account), not when it is a company's.
CashBasisCheck checkCashBasis(db::Connection& c, const QString& idNum);

QString notCashBasisMessage();   // "Patient is not Under Cash Basis. Use Post Charges Option."

struct PickedRoom {
    QString roomClassId;
    QString roomId;
};
// The room of a validated admission, or nothing when the master patient
// search does not accept the number.
using AdmissionRoomLookup = std::function<std::optional<PickedRoom>(const QString& idNum)>;

// The room class and room of the picked number: an out-patient visit (a
// number ending in "B") or an empty number is class "A" without a room; a
// numeric number the master search accepts takes its admission's room.  Any
// other number also gets class "A", never the previous patient's class.
PickedRoom roomForPick(const QString& idNum, const AdmissionRoomLookup& lookup);

} // namespace orvan::patients

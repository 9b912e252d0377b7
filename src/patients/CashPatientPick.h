#pragma once
#include "platform/database/Recordset.h"
#include "platform/widgets/RowModel.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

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

// One patient of the assessment's picker, as the pick reads it.
struct CashPickPatient {
    QVariant mark;           // the listing's first column, shown in a 1-twip column
    QString hospNum;
    QString idNum;           // an admission (numeric) or an out-patient visit
    QString lastName;
    QString firstName;
    QString middleName;
    QDateTime admDate;       // in a column of no width
    QString doctorId;        // an admission's attending doctor
    QString doctor;
};

// The rows of the picker's procedure, by column position (the pick relies on
// the positions, whatever the columns are called).
std::vector<CashPickPatient> cashPickPatients(const db::Recordset& rs);
// The picker's columns: the result's field names as headings (the designed
// headings when there are none), the designed widths.
std::vector<grid::Field<CashPickPatient>> cashPickColumns(const QStringList& headings);

} // namespace orvan::patients

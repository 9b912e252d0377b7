#pragma once
// The older pharmacy request form's rows and their sending, apart from any
// widget: the checks before the transaction and the send of each row as a
// communication-file row and a log-book row under a "PH" reference number
// of its own.  Plain rules on the caller's connection; they show nothing.
#include <QString>
#include <optional>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::supplies {

struct SendRow {
    QString code, description, dosage, quantity, remark;
    // What the row's own last successful look-up found: the code it wrote
    // and whether it was a generic.  A failed look-up leaves them.
    QString foundCode;
    bool generic = false;
};

struct SendHeader {
    QString hospNum, idNum, patientType, doctorCode;
};

class PharmacySend {
public:
    // The first refusal of the rows in grid order, or nothing: no row with
    // a code, a row without a code between coded rows, a code not the one
    // its look-up found, a numeric quantity of 0 or below.
    static std::optional<QString> refusal(const std::vector<SendRow>& rows);
    // One transaction: per row with a code, a reference number drawn and the
    // two rows sent; the reference numbers in order.  A quantity that is no
    // number fails (DbError) and leaves nothing, counter draws included.
    static std::vector<QString> send(orvan::db::Connection& c, const SendHeader& h, const std::vector<SendRow>& rows,
                                     const QString& employeeCode);
};

} // namespace orvan::supplies

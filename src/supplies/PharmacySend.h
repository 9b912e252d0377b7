#pragma once
// The older pharmacy request form's rows and their sending, apart from any
// widget: the checks before the transaction and the send of each row as a
// communication-file row and a log-book row under a "PH" reference number
// of its own.  Plain rules on the caller's connection; they show nothing.
#include "platform/widgets/RowModel.h"
#include "supplies/DrugLookup.h"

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

// What the older form's look-ups ask of the suite's pickers.
class SendPickers {
public:
    virtual ~SendPickers() = default;
    // The drug pick list (not limited to active items): the chosen entry,
    // empty when nothing was chosen.
    virtual QString showDrugList(const QString& text) = 0;
    // The pick list's `generic` switch written on and read back: True when
    // the site lists drugs by generic name.
    virtual bool listsByGeneric() = 0;
    // The code search's dosage list (16): the dosage found for the text
    // (its code, or the beginning of its code or name), or nothing.
    virtual std::optional<DosageItem> searchDosage(const QString& text) = 0;
};

// The look-ups of the older form's grid, each writing the row (model row)
// it found; a look-up that finds nothing leaves the row as it was.
class SendLookups {
public:
    SendLookups(orvan::db::Connection& c, SendPickers& pickers) : m_c(c), m_pickers(pickers) {}

    // The drug look-up for the text: the pick list's entry, then the generic
    // by the entry's leading number (Code takes the entry) or the brand by
    // the entry (Code takes the drug's code).  A find on the last row adds
    // an empty row after it.  False when nothing was found.
    bool drug(grid::RowModel<SendRow>& rows, int row, const QString& text) const;
    // The dosage look-up (the text in capitals): Dosage takes the dosage's
    // code and Quantity its frequency.  False when the list has no dosage for the text.
    bool dosage(grid::RowModel<SendRow>& rows, int row, const QString& text) const;

private:
    orvan::db::Connection& m_c;
    SendPickers& m_pickers;
};

} // namespace orvan::supplies

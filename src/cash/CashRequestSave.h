#pragma once
// The cash link's save apart from any window: the checks of the entry grid
// and one transaction that turns a paid item's exams into out-patient
// requests of the section (the reference number, a request number per row,
// the paid item's link mark, the radiology department's calls).
#include "requests/ReceiptClaim.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::cash {

// One grid row as the save reads it: department, code, exam text, quantity
// and amount texts.
struct CashRequestRow {
    QString dept, code, exam, quantity, amount;
};

struct CashRequestEntry {
    QString hospNum, opdNum, doctorId, orNumber;
    std::vector<CashRequestRow> rows;
    bool nursingRequest = false;
    QString employee;
    QString sectionId = QStringLiteral("ZQ");
};

// A receipt save: the O.R. box begins with the capitals "OR".
bool isReceiptSave(const QString& orNumber);

// Why the entry is not saved.  `row` is the grid row (0-based among the data
// rows) whose quantity is asked for, -1 for the other refusals.
struct CashRequestRefusal {
    QString text, caption;
    bool exclamation = false;
    int row = -1;
};
// "There are no entries to be saved." when no row holds an exam; outside a
// receipt save, the first row with a code and no amount asks for its
// quantity.
std::optional<CashRequestRefusal> checkCashRequest(const CashRequestEntry& e);

// Whether any row would be written: a section row with a code, or a doctor's
// fee outside a receipt save.
bool writesAnything(const CashRequestEntry& e);

// The paid item of a receipt save is no longer open (linked meanwhile, or
// charged through a request form): nothing was saved.  The claim is the one
// every charge of a paid item makes (requests/ReceiptClaim.h).
using CashItemTaken = requests::ReceiptItemTaken;

struct CashRequestResult {
    QString reference;                  // the receipt, or the drawn "C" + n + "R"
    std::vector<QString> requestNumbers;
    int doctorCharges = 0;
};

// Saves every row in one transaction on `c` and returns what it wrote.  An
// entry that writes nothing draws no number and writes nothing.  Any failure
// rolls everything back and throws (db::DbError, or CashItemTaken).
CashRequestResult saveCashRequests(db::Connection& c, const CashRequestEntry& e);

} // namespace orvan::cash

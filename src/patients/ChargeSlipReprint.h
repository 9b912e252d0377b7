#pragma once
// Re-printing a saved charge slip: the patient's charged lines, and the copy
// of one slip put into this workstation's rows of the print table.
#include "platform/Money.h"
#include "platform/database/Recordset.h"
#include "platform/widgets/RowModel.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::patients {

// The charged lines of an admission or visit (column 1 the slip number,
// column 5 the amount).
db::Recordset chargeSlipListing(db::Connection& c, const QString& idNum);

// One charged line of the listing.  A blanked line (the listing emptied after
// "No Charges.") holds nothing, not a zero amount.
struct ChargedLine {
    QDateTime transDate;
    QString refNum;              // the charge slip's number: what a re-print takes
    QString itemId;
    QString description;
    QVariant quantity;
    std::optional<Money> amount;
    QVariantList further;        // any columns after the amount, shown as they come
};

// The listing's rows by column position (column 1 the slip, column 5 the amount).
std::vector<ChargedLine> chargedLines(const db::Recordset& rs);
// The listing's columns: the result's field names as headings, the widths
// the form gives columns 0 to 4, the amount (column 5) `amountWidth` twips wide
// and shown with two decimals and digit grouping.
std::vector<grid::Field<ChargedLine>> chargedLineColumns(const QStringList& headings, int amountWidth);

// Refills this workstation's print rows with the lines of slip `refNum` and
// writes the user-update log line, all in one transaction (nothing is kept
// when any step fails: the error is thrown).  Returns the slip number as read,
// or nothing when the slip has no lines (then nothing is touched).
std::optional<QString> prepareReprint(db::Connection& c, const QString& refNum, const QString& employeeCode,
                                      const QString& revenueId);

} // namespace orvan::patients

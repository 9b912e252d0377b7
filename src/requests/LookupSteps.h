#pragma once
// The look-up steps every charge form shares, whatever holds its grid: a
// medicine or supply found by its code with the form's checks and price, a
// doctor chosen by a doctor's code, and the doctor's-fee row of the code
// "md".  What a form does differently is its LookupForm; the messages and
// questions go through the prompts the caller gives.  A failure of the
// database or a component throws.
#include "ChargeGridHooks.h"
#include "LookupForm.h"
#include "platform/Money.h"
#include "platform/suite/Fennix.h"

#include <QString>
#include <functional>
#include <optional>

namespace orvan::db { class Connection; }
namespace orvan::suite { class DrugPickList; }
namespace Tavorn { class clsDrug; }

namespace orvan::requests {

class ChargeGrid;

// The grid's prompts; a grid without any says nothing (and a question is
// answered No).
ChargePrompts& promptsOf(ChargeGrid& grid);

// A stock item the drug components found for a code.  What a form writes
// into its row for each outcome is its own (takeStockItem for a charge grid).
struct StockItemFound {
    enum Outcome { Taken, Closed, NotFound, Declined, NoStock, Inactive };
    Outcome outcome = Closed;
    QString itemID;   // the typed numeric code, or the list's pick
    QString name;     // the drug component's DrugName
    Money price;      // the selling price (or the company price), to the cent
};

// What the stock-item look-up is asked.
struct StockItemQuery {
    QString code;
    QString location;
    QString listTitle;          // the pick list's title (empty: as it stands)
    QString idNum;              // the patient's admission or visit
    bool socializedPricing = false;
    // At "PYRT": whether the patient is charged to a company's account.
    std::function<bool()> companyAccount;
};

// The drug components a stock-item look-up runs on.
struct StockComponents {
    db::Connection& connection;
    Tavorn::clsDrug* drug = nullptr;
    suite::DrugPickList* list = nullptr;
};

// A medicine or supply of the stock location, with the form's checks
// (formulary, stock, inactive items) and its price.  A company price taken
// is also left in `companyPrice`.
StockItemFound findStockItem(const LookupForm& form, const StockComponents& parts, const StockItemQuery& q,
                             ChargePrompts& prompts, Money& companyPrice);
// The grid's current row after the look-up: the item taken (True), or the
// refused item's code kept or cleared as the form says (its location stays,
// so the row's next code is still a stock item).
bool takeStockItem(ChargeGrid& grid, const StockItemFound& found, const QString& location, const LookupForm& form);

// A doctor chosen from the code-search component for the typed code; a list
// closed without a choice shows the form's text.
std::optional<Fennix::DoctorRecordType> findDoctor(Fennix::clsCodeSearch& search, const QString& typed,
                                                   const LookupForm& form, ChargePrompts& prompts);
// A doctor's code typed on the current row: the doctor found fills it with
// no price; a doctor's-fee row ("MD") opens its Price cell for the fee.
void takeDoctor(ChargeGrid& grid, const std::optional<Fennix::DoctorRecordType>& doctor);
// The code "md": the doctor list; the row becomes the chosen doctor's fee
// row ("MD"), its Price cell open for the fee, the cursor on the form's
// column.  A list closed without a choice fails the look-up.
void doctorFeeRow(ChargeGrid& grid, Fennix::clsCodeSearch& search, const LookupForm& form, ChargePrompts& prompts);

// The other-revenue list of a department for the typed code: the item
// chosen, or none: the look-up failed, the cursor on Code, and "Item Code
// does not exist." said, or `cancelledText` (if any) when the list was
// closed without a choice.
std::optional<Fennix::OtherRevenueRecordType> findOtherRevenue(ChargeGrid& grid, Fennix::clsCodeSearch& search,
                                                               const QString& dept, const QString& code,
                                                               const QString& cancelledText, ChargePrompts& prompts);
// An other-revenue item found: the row takes it at `price` (the caller's
// rate), `dailyCharges` tells of a same-day charge of it, the row keeps the
// item's own fix-rate flag and the Amount lock that follows it, and the
// item goes to the exam loader when `loadExam`.
void takeOtherRevenue(ChargeGrid& grid, const Fennix::OtherRevenueRecordType& item, Money price,
                      const std::function<void(const QString&)>& dailyCharges, bool loadExam);

} // namespace orvan::requests

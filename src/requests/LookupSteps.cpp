/*
 * Runs the look-up steps the charge forms share. Each find function asks a component (the drug
 * components or the code search) for a record and reports a miss through the prompts, and each
 * take function writes the result into the grid's current row through updateCurrent. A caller runs
 * the find before its take. The LookupForm switches decide which checks run and how a refused row
 * is left. The doctor's-fee and other-revenue steps set the grid's mblnLookupFailed when a search
 * fails, and taking an other-revenue item clears it.
 */
#include "LookupSteps.h"

#include "ChargeGrid.h"
#include "RowPricing.h"
#include "clsLoadExam.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Tavorn.h"

#include <stdexcept>

namespace orvan::requests {

namespace {
// Shows nothing and answers every question No, so on a grid without prompts the off-formulary
// question always ends in Declined.
class SilentPrompts : public ChargePrompts {
public:
    void inform(const QString&, PromptIcon, const QString&) override {}
    bool ask(const QString&, const QString&) override { return false; }
};
} // namespace

ChargePrompts& promptsOf(ChargeGrid& grid) {
    // One shared instance for every grid without prompts; it holds no state.
    static SilentPrompts none;
    return grid.prompts() ? *grid.prompts() : none;
}

// The checks run in a fixed order: search, formulary question, stock, inactive, and then the
// price. The first check that fails decides the outcome and ends the look-up.
StockItemFound findStockItem(const LookupForm& form, const StockComponents& parts, const StockItemQuery& q,
                             ChargePrompts& prompts, Money& companyPrice) {
    // A numeric code is the item's own: it needs no pick list.
    const bool numeric = Vb::IsNumeric(q.code);
    // The drug component is always needed; the pick list is needed only when the code is not
    // numeric. A missing component throws rather than returning an outcome.
    if (!parts.drug || (!numeric && !parts.list))
        throw std::runtime_error("The drug components are not connected.");
    Tavorn::clsDrug& drug = *parts.drug;
    // The list's title and DrugsORCSR are set whenever a list is connected, even when a numeric
    // code will not open it.
    if (parts.list) {
        if (!q.listTitle.isEmpty())
            parts.list->ListTitle = q.listTitle;
        parts.list->DrugsORCSR = false;
    }
    StockItemFound found;
    found.itemID = q.code;
    if (!numeric) {
        // An empty pick means the list was closed; the outcome stays Closed. With
        // closedItemListSearches the empty ID goes on, `searched` is false, and the result is
        // "Item not found on file." with NotFound.
        found.itemID = parts.list->ShowList(q.code, true, q.location);
        if (found.itemID.isEmpty() && !form.closedItemListSearches)
            return found;   // the list was closed without a choice
    }
    const QString& item = found.itemID;
    // `||` binds before `?:`, so either switch alone makes the search carry the patient's idNum.
    const bool searched = !item.isEmpty() && (form.searchStockWithPatient || q.socializedPricing
                                                  ? drug.SearchDrug(item, q.location, q.idNum)
                                                  : drug.SearchDrug(item, q.location));
    if (!searched) {
        prompts.inform(QStringLiteral("Item not found on file."), PromptIcon::Information, QString());
        found.outcome = StockItemFound::NotFound;
        return found;
    }
    found.name = drug.DrugName;
    // The question is asked only when all four site and patient conditions hold; any answer but
    // Yes gives Declined.
    if (form.askFormulary && modGlobals.gblnActivatePNF && modGlobalsFn::IsHemodialysisClassification(drug.DrugCode) &&
        modGlobalsFn::IsValidPHICPatient(q.idNum) && !modGlobalsFn::IsPNFPatient(drug.DrugCode)) {
        if (!prompts.ask(found.name + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), QString())) {
            found.outcome = StockItemFound::Declined;
            return found;
        }
    }
    // Stock is refused only while gblnAllowZeroOnHand is set, and a negative stock on hand is
    // refused like zero.
    if (form.refuseWithoutStock && modGlobals.gblnAllowZeroOnHand && drug.Invent.stockOnHand <= 0) {
        prompts.inform(found.name + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                       PromptIcon::Information, QString());
        found.outcome = StockItemFound::NoStock;
        return found;
    }
    // A non-zero Status is read as inactive.
    if (form.refuseInactive && drug.Status) {
        prompts.inform(QStringLiteral("Record is inactive...please reenter..."), PromptIcon::Exclamation,
                       QStringLiteral("Message"));
        found.outcome = StockItemFound::Inactive;
        return found;
    }
    // The companyAccount test keeps an empty std::function from being called. `companyPrice` is
    // written only when a company price is found; otherwise the caller's value stays as it was.
    Money price = form.stockSellsOut ? drug.Invent.SellingPriceOut : drug.Invent.SellingPriceIn;
    // Without a company price of its own the item sells at its price.
    if (form.companyPrice && modGlobals.gstrClientName == QLatin1String("PYRT") && q.companyAccount &&
        q.companyAccount()) {
        if (const auto company = pricing::companyPriceOf(parts.connection, item, q.location)) {
            companyPrice = *company;
            price = *company;
        }
    }
    // Rounding happens after any company price has replaced the selling price.
    found.price = price.roundedToCents();
    found.outcome = StockItemFound::Taken;
    return found;
}

bool takeStockItem(ChargeGrid& grid, const StockItemFound& found, const QString& location, const LookupForm& form) {
    // A refused row loses its description, prices and quantity but not its location, so the row's
    // next code is still a stock item.
    const auto refused = [&](const QString& code) {
        grid.updateCurrent([&](ChargeRow& r) {
            r.code = code;
            r.description.clear();
            r.price.reset();
            r.basePrice.reset();
            r.quantity.clear();
        });
        return false;
    };
    // NotFound, Inactive and Closed leave the row as it stood and return false.
    switch (found.outcome) {
    case StockItemFound::Declined:
        return refused(found.itemID);
    case StockItemFound::NoStock:
        return refused(form.noStockKeepsCode ? found.itemID : QString());
    case StockItemFound::Taken:
        grid.updateCurrent([&](ChargeRow& r) {
            r.code = found.itemID;
            r.description = found.name;
            r.price = found.price;
            r.basePrice = found.price;
            r.locationId = location;
            r.quantity = QStringLiteral("1");
        });
        return true;
    default:
        return false;
    }
}

// Unlike doctorFeeRow, a failed search here never sets mblnLookupFailed. A failure that is not a
// cancel shows nothing.
std::optional<Fennix::DoctorRecordType> findDoctor(Fennix::clsCodeSearch& search, const QString& typed,
                                                   const LookupForm& form, ChargePrompts& prompts) {
    search.SearchMode = true;
    QString code = typed;
    if (search.SearchListing(code, Fennix::clsCodeSearch::Doctors))
        return search.DoctorRecord;
    if (search.Cancelled && !form.invalidDoctorText.isEmpty())
        prompts.inform(form.invalidDoctorText, PromptIcon::Exclamation, QStringLiteral("Invalid Code"));
    return std::nullopt;
}

// With no doctor the row is left alone, but an "MD" row still gets its Price column unlocked. The
// prices are given a default Money here, where a refused stock row resets them.
void takeDoctor(ChargeGrid& grid, const std::optional<Fennix::DoctorRecordType>& d) {
    if (d)
        grid.updateCurrent([&](ChargeRow& r) {
            r.code = d->ResultCode;
            r.description = d->LastName + QLatin1Char(',') + d->FirstName;
            r.amount = Money();
            r.quantity = QStringLiteral("1");
            r.price = Money();
            r.basePrice = Money();
        });
    // The doctor's fee is typed as the price.
    if (grid.current().dept == QLatin1String("MD"))
        grid.UnlockColumn(col::Price);
}

// Searches with empty text, so the whole doctor list is offered. A failure that is not a cancel
// returns silently and does not set the failure flag.
void doctorFeeRow(ChargeGrid& grid, Fennix::clsCodeSearch& search, const LookupForm& form, ChargePrompts& prompts) {
    QString text;
    if (!search.SearchListing(text, Fennix::clsCodeSearch::Doctors)) {
        if (search.Cancelled) {
            grid.mblnLookupFailed = true;
            prompts.inform(QStringLiteral("Doctor code not exist!"), PromptIcon::None, QStringLiteral("Message"));
        }
        return;
    }
    const Fennix::DoctorRecordType d = search.DoctorRecord;
    // Setting dept to "MD" makes the row a doctor's-fee row, the same test takeDoctor uses to open
    // Price. Unlike takeDoctor, the name here includes the middle name, and the row's price and
    // amount are not touched.
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = d.ResultCode;
        r.description = d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName;
        r.quantity = QStringLiteral("1");
        r.dept = QStringLiteral("MD");
    });
    // The fee is typed as the price, as after a doctor's code.
    grid.UnlockColumn(col::Price);
    grid.setCurrentCol(form.doctorFeeCol);
}

std::optional<Fennix::OtherRevenueRecordType> findOtherRevenue(ChargeGrid& grid, Fennix::clsCodeSearch& search,
                                                               const QString& dept, const QString& code,
                                                               const QString& cancelledText, ChargePrompts& prompts) {
    search.SearchMode = true;
    // OtherSectionID limits the list to the given department.
    search.OtherSectionID = dept;
    QString text = code;
    if (search.SearchListing(text, Fennix::clsCodeSearch::OtherRevenue))
        return search.OtherRevenueRecord;
    grid.mblnLookupFailed = true;
    // A cancel with an empty `cancelledText` is silent; every other miss shows the fixed text.
    // Either way the flag is set and the cursor returns to Code.
    const QString said = search.Cancelled ? cancelledText : QStringLiteral("Item Code does not exist.");
    if (!said.isEmpty())
        prompts.inform(said, PromptIcon::None, QStringLiteral("Message"));
    grid.setCurrentCol(col::Code);
    return std::nullopt;
}

void takeOtherRevenue(ChargeGrid& grid, const Fennix::OtherRevenueRecordType& item, Money price,
                      const std::function<void(const QString&)>& dailyCharges, bool loadExam) {
    // Cleared first, so a failure left by an earlier look-up on this row no longer stands.
    grid.mblnLookupFailed = false;
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = item.ResultCode;
        r.description = item.otherrevenue;
        r.quantity = QStringLiteral("1");
    });
    // Runs after the code is written and before the prices, so the callback sees the new code with
    // the old prices.
    dailyCharges(item.ResultCode);
    // The row's own flag: the exam record may still hold the last exam's.
    item.Fixrate == QLatin1String("N") ? grid.UnlockColumn(col::Amount) : grid.LockColumn(col::Amount);
    grid.updateCurrent([&](ChargeRow& r) {
        r.fixRate = item.Fixrate;
        r.basePrice = price;
        r.price = price;
        r.amount = price;
    });
    // Loads the row's code as it stands after the callback, not the item's code.
    if (loadExam)
        modGlobals.gclsLoadExam->LoadExam(grid.current().code);
}

} // namespace orvan::requests

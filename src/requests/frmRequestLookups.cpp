/*
 * RequestLookups fills the current row of a charge grid from code searches (exams, other revenue
 * of the EQ and OX departments, doctor fees, doctors and stock items) and prices each by the
 * LookupForm switches given at construction and the public patient facts. Each public entry point
 * runs its work inside guardedRow, which snapshots the row, the cursor cell and the Price and
 * Amount column locks, and puts them all back if anything throws. A search that finds nothing or a
 * refused item sets the grid's mblnLookupFailed and moves the cursor to the column to retype. The
 * code-search component, the current revenue ID and the on-hand count are shared with other code
 * through modGlobals. examSurcharge receives each priced exam so its holiday surcharge follows the
 * row's price.
 */
#include "frmRequestLookups.h"

#include "ChargeGridWidget.h"
#include "ChargePatientHeader.h"
#include "ExamRatePolicy.h"
#include "RevenueLocation.h"
#include "RowPricing.h"
#include "Surcharges.h"
#include "clsLoadExam.h"
#include "clsRevenueCode.h"
#include "CodeAsker.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "frmDailyCharges.h"
#include "platform/database/Connection.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"

#include <stdexcept>

namespace orvan::requests {

namespace {

// Title of every plain message box shown by message().
const QString kMessage = QStringLiteral("Message");

void message(const QString& text) { ui::msg(text, ui::Buttons::Ok, ui::Icon::None, kMessage); }

// Packs the nine class rates in order A to I, so index 0 is RateA. Exam and other-revenue records
// share this layout for classRateOf and ExamRates.
template <class Record>
std::array<Money, 9> ratesOf(const Record& r) {
    return {r.RateA, r.RateB, r.RateC, r.RateD, r.RateE, r.RateF, r.RateG, r.RateH, r.RateI};
}

// Throws instead of returning a null reference. Inside guardedRow, a missing component therefore
// restores the row and shows the failure message.
Fennix::clsCodeSearch& codeSearch() {
    if (!modGlobals.gobjCodeSearch)
        throw std::runtime_error("The code-search component is not connected.");
    return *modGlobals.gobjCodeSearch;
}

// Base price, price and amount all start equal, so the row's amount matches one unit until the
// quantity or price is edited.
void setPrices(ChargeGrid& grid, Money price) {
    grid.updateCurrent([&](ChargeRow& r) {
        r.basePrice = price;
        r.price = price;
        r.amount = price;
    });
}

} // namespace

// The surcharge helper takes the form's surcharge switches once, here.
RequestLookups::RequestLookups(db::Connection& c, const LookupForm& form) : m_cn(c), m_form(form) {
    examSurcharge.form = m_form.surcharges;
}

bool RequestLookups::isTolvane() const {
    return isTolvanePatient(m_cn, patient.idNum.trimmed(), m_form.examChain.tolvaneAdmissionType);
}

// A list search that found nothing: the look-up is failed; a list closed by
// the user shows the form's own text (if any) and puts the cursor on
// `cancelledCol`, any other miss says so and puts it on `missingCol`.
void RequestLookups::searchClosed(ChargeGrid& grid, bool cancelled, int cancelledCol, int missingCol) {
    // Set before either branch, so callers see a failed look-up whether the list was cancelled or
    // simply empty.
    grid.mblnLookupFailed = true;
    if (cancelled) {
        if (!m_form.cancelledSearchText.isEmpty())
            message(m_form.cancelledSearchText);
        grid.setCurrentCol(cancelledCol);
        return;
    }
    message(QStringLiteral("Item Code does not exist."));
    grid.setCurrentCol(missingCol);
}

// Returns fn's result. On an exception it returns false after restoring the row, the locks and the
// cursor, and shows the reason with a notice to call IT.
bool RequestLookups::guardedRow(ChargeGrid& grid, const std::function<bool()>& fn) {
    const int row = grid.CurrentRow();
    const int col = grid.CurrentCol();
    // A full copy taken before fn runs, so cells written partway through a failed look-up are
    // undone together.
    const ChargeRow before = grid.current();
    const bool priceLocked = grid.isColumnLocked(col::Price);
    const bool amountLocked = grid.isColumnLocked(col::Amount);
    try {
        return fn();
    } catch (const std::exception& e) {
        // Only data rows 1 to RowCount-1 are written back, matching the loops here, which start at
        // row 1.
        if (row >= 1 && row < grid.RowCount())
            grid.updateRow(row, [&](ChargeRow& r) { r = before; });
        // Restores each lock exactly as it was, because examBranch locks or unlocks Price before a
        // later step can still throw.
        priceLocked ? grid.LockColumn(col::Price) : grid.UnlockColumn(col::Price);
        amountLocked ? grid.LockColumn(col::Amount) : grid.UnlockColumn(col::Amount);
        grid.setCurrentCell(row, col);
        grid.mblnLookupFailed = true;
        ui::msg(ui::failureReason(e) + QStringLiteral("\r\n\r\nPlease notify the IT department."), ui::Buttons::Ok,
                ui::Icon::Critical, QStringLiteral("Warning"));
        return false;
    }
}

// --- departments and stock -------------------------------------------------------------

std::optional<RevenueRecord> RequestLookups::ValidateRevenue(const QString& dept) {
    return validatedRevenue(modGlobals.gclsRevenueCode.get(), dept, CodeAsker::installed());
}

double RequestLookups::Check_OnHand(const QString& itemID, const QString& locationID) {
    // Zeroed first, so a query that throws leaves 0 in the global rather than the previous item's
    // count.
    modGlobals.gdblOnHand = 0;
    modGlobals.gdblOnHand = pricing::Check_OnHand(m_cn, itemID, locationID);
    return modGlobals.gdblOnHand;
}

bool RequestLookups::GetRevenueLocation(const QString& revenueID) { return revenueHasLocation(m_cn, revenueID); }

// --- exams, other revenue and doctors ------------------------------------------------------

void RequestLookups::LookupItemCode(ChargeGrid& grid, const QString& code) {
    // The bool from guardedRow is dropped here; callers learn of failure through mblnLookupFailed.
    // "md" in any case becomes a doctor-fee row whatever the row's department.
    guardedRow(grid, [&] {
        codeSearch().SearchMode = true;
        if (code.toUpper() == QLatin1String("MD"))
            doctorFeeRow(grid, codeSearch(), m_form, ChargeGridWidget::uiPrompts());
        else if (grid.current().dept == QLatin1String("EQ") || grid.current().dept == QLatin1String("OX"))
            otherRevenueBranch(grid, code);
        else
            examBranch(grid, code);
        return true;
    });
}

void RequestLookups::otherRevenueBranch(ChargeGrid& grid, QString code) {
    // Only EQ or OX reach this branch, so the fallback to EQ covers the EQ case.
    const QString dept = grid.current().dept == QLatin1String("OX") ? QStringLiteral("OX") : QStringLiteral("EQ");
    if (const auto rec = findOtherRevenue(grid, codeSearch(), dept, code, m_form.cancelledSearchText,
                                          ChargeGridWidget::uiPrompts()))
        takeOtherRevenue(grid, *rec, classRateOf(ratesOf(*rec), rec->Outpatient, patient.patientType, patient.roomClass));
}

// An other-revenue item found: the row takes it at `price`, the affiliated
// institution's patients at RateF.
void RequestLookups::takeOtherRevenue(ChargeGrid& grid, const Fennix::OtherRevenueRecordType& rec, Money price) {
    // Patients of the affiliated admission type get RateF, rounded to cents, in place of the class
    // rate.
    if (isTolvane())
        price = rec.RateF.roundedToCents();
    requests::takeOtherRevenue(grid, rec, price,
                               [&](const QString& code) { CheckDailyCharges(patient.hospNum, code, grid.current().dept); },
                               m_form.loadExam);
}

void RequestLookups::examBranch(ChargeGrid& grid, QString code) {
    Fennix::clsCodeSearch& cs = codeSearch();
    cs.OtherSectionID = modGlobals.gstrRevenueID;
    // The exam list is filtered by the current revenue ID set just above.
    if (!cs.SearchListing(code, Fennix::clsCodeSearch::Exams)) {
        searchClosed(grid, cs.Cancelled, col::Code, col::Dept);
        return;
    }
    grid.mblnLookupFailed = false;
    const Fennix::VEKExamRecordType rec = cs.VEKExamRecord;
    code = rec.ResultCode;
    // Two modes. With restrictedForEveryPatient, any restricted exam is refused. Otherwise all
    // three must hold: the global switch is on, the exam is restricted, and the patient is cash
    // basis. For example, switch on, restricted exam and IsNotCashBasis false means refused.
    const bool refused = m_form.restrictedForEveryPatient
                             ? pricing::IsRestrictedExam(m_cn, code)
                             : modGlobals.gblnAllowUnrestrictedValidation && pricing::IsRestrictedExam(m_cn, code) &&
                                   !pricing::IsNotCashBasis(m_cn, patient.idNum);
    if (refused) {
        grid.mblnLookupFailed = true;
        message(QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS patient(s). Please proceed to Cash Assessment entry."));
        grid.setCurrentCol(col::Code);
        return;
    }
    // Duplicates are judged against the current revenue department.
    if (grid.IsDuplicateItem(code, modGlobals.gstrRevenueID)) {
        grid.mblnLookupFailed = true;
        message(QStringLiteral("You have already entered that item code"));
        grid.setCurrentCol(col::Code);
        return;
    }
    // Every read comes before the first cell is written, so a failure leaves the row.
    ExamRates rates;
    rates.outpatient = rec.Outpatient;
    rates.rate = ratesOf(rec);
    pricing::readMasterRates(m_cn, code, rates);
    // Non-"I" patient types reload the HMO socialized switch before the site switches below are
    // read.
    if (m_form.reloadSocializedSwitchForVisits && patient.patientType != QLatin1String("I"))
        modGlobals.LoadHMOSocializedPricing();
    const RateSwitches site = pricing::siteRateSwitches();
    const PatientRateFacts facts = pricing::rateFactsOf(m_cn, m_form.examChain, patient.patientType, patient.idNum,
                                                        patient.room, patient.roomClass, site);
    const Money price = priceExam(rates, facts, site, m_form.examChain);

    // The code is written before CheckDailyCharges and the department after it, so that check sees
    // the new code on a row whose department is not yet set.
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = code;
        r.description = rec.VekExam;
        r.quantity = QStringLiteral("1");
    });
    CheckDailyCharges(patient.hospNum, code, modGlobals.gstrRevenueID);
    grid.updateCurrent([&](ChargeRow& r) {
        r.dept = modGlobals.gstrRevenueID;
        r.fixRate = rec.Fixrate;
    });
    // Fixrate "N" opens the price for editing; any other value locks it.
    rec.Fixrate == QLatin1String("N") ? grid.UnlockColumn(col::Price) : grid.LockColumn(col::Price);
    setPrices(grid, price);
    if (m_form.loadExam)
        modGlobals.gclsLoadExam->LoadExam(code);
    // The surcharge step runs after the base price is set, so it raises the price just written.
    examSurcharge.examPriced(grid, grid.CurrentRow(), surcharges::holidayRateToday(), modGlobals.gstrRevenueID);
}

std::optional<Fennix::DoctorRecordType> RequestLookups::findDoctor(const QString& typed) {
    return requests::findDoctor(codeSearch(), typed, m_form, ChargeGridWidget::uiPrompts());
}

void RequestLookups::ValidateDoctorCode(ChargeGrid& grid, const QString& typed) {
    guardedRow(grid, [&] {
        takeDoctor(grid, findDoctor(typed));
        return true;
    });
}

// --- other revenue and doctors' exams after a cell edit -------------------------------------

void RequestLookups::LookupOtherRevenue(ChargeGrid& grid, const QString& code) {
    guardedRow(grid, [&] {
        otherRevenue(grid, code);
        return true;
    });
}

// Unlike otherRevenueBranch, this path always starts from RateA; takeOtherRevenue can still
// replace it with RateF.
void RequestLookups::otherRevenue(ChargeGrid& grid, QString code) {
    // A list closed without a choice after a cell edit says nothing.
    if (const auto rec = findOtherRevenue(grid, codeSearch(), grid.current().dept, code, QString(),
                                          ChargeGridWidget::uiPrompts()))
        takeOtherRevenue(grid, *rec, rec->RateA.roundedToCents());
}

bool RequestLookups::PickExam(ChargeGrid& grid, const QString& code) {
    return guardedRow(grid, [&] {
        // A row that vanished under the search: search again once with no code
        // (the list of the department); a second vanishing is a failure.
        try {
            // Only NoCurrentRecord triggers the single retry. Any other exception, or a second
            // vanishing, reaches guardedRow.
            return pickExam(grid, code);
        } catch (const db::NoCurrentRecord&) {
            return pickExam(grid, QString());
        }
    });
}

bool RequestLookups::pickExam(ChargeGrid& grid, QString code) {
    Fennix::clsCodeSearch& cs = codeSearch();
    cs.SearchMode = true;
    cs.OtherSectionID = grid.current().dept;
    // A closed or empty list returns false without a message and without setting mblnLookupFailed.
    if (!cs.SearchListing(code, Fennix::clsCodeSearch::Exams))
        return false;
    const Fennix::VEKExamRecordType rec = cs.VEKExamRecord;
    code = rec.ResultCode;
    // RateA, unless the patient is a special admission, who gets RateF.
    Money price = rec.RateA.roundedToCents();
    CheckDailyCharges(patient.hospNum, code, grid.current().dept);
    if (modGlobalsFn::IsSpecialAdmission(patient.idNum.trimmed()))
        price = rec.RateF.roundedToCents();
    // A duplicate empties the edited cell, and the row keeps its previous code.
    if (isPickedDuplicate(grid, grid.CurrentRow(), grid.current().dept, code)) {
        ui::msg(QStringLiteral("Exam already selected."), ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Assessment"));
        grid.SetCellText(grid.CurrentRow(), grid.CurrentCol(), QString());
        return false;
    }
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = code;
        r.description = rec.VekExam;
        r.amount = price;
    });
    return true;
}

// Skips gridRow so a row never matches itself. For example, with rows 1 to 3 and gridRow 2, row 3
// holding the same code and department returns true.
bool RequestLookups::IsDuplicateRow(const ChargeGrid& grid, int gridRow, const QString& dept, const QString& code) {
    for (int r = 1; r < grid.RowCount(); ++r)
        if (r != gridRow && grid.row(r).code == code && grid.row(r).dept == dept)
            return true;
    return false;
}

bool RequestLookups::isPickedDuplicate(const ChargeGrid& grid, int gridRow, const QString& dept, const QString& code) const {
    // With pickDuplicateAnyDepartment set, the same code in any department counts as a duplicate.
    if (!m_form.pickDuplicateAnyDepartment)
        return IsDuplicateRow(grid, gridRow, dept, code);
    for (int r = 1; r < grid.RowCount(); ++r)
        if (r != gridRow && grid.row(r).code == code)
            return true;
    return false;
}

// --- medicines and supplies ----------------------------------------------------------------------

bool RequestLookups::LookupMedicineOrSupply(ChargeGrid& grid, const QString& code, const QString& location) {
    return guardedRow(grid, [&] { return medicineOrSupply(grid, code, location); });
}

StockItemFound RequestLookups::findStockItem(const QString& code, const QString& location, const QString& listTitle) {
    // The company price is read only if findStockItem calls the lambda, not when the query is
    // built.
    StockItemQuery q{code, location, listTitle, patient.idNum, patient.socializedPricing,
                     [&] { return pricing::GetCompanyPrice(m_cn, patient.idNum); }};
    return requests::findStockItem(m_form, {m_cn, modGlobals.gobjDrug.get(), modGlobals.gobjListDrugs.get()}, q,
                                   ChargeGridWidget::uiPrompts(), mdblCompanyPrice);
}

bool RequestLookups::medicineOrSupply(ChargeGrid& grid, const QString& code, const QString& location) {
    // The row's outcome and the bool returned come from takeStockItem.
    return takeStockItem(grid, findStockItem(code, location), location, m_form);
}

} // namespace orvan::requests

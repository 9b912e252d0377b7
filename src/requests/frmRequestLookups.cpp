#include "frmRequestLookups.h"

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

const QString kMessage = QStringLiteral("Message");

void message(const QString& text) { ui::msg(text, ui::Buttons::Ok, ui::Icon::None, kMessage); }

template <class Record>
std::array<Money, 9> ratesOf(const Record& r) {
    return {r.RateA, r.RateB, r.RateC, r.RateD, r.RateE, r.RateF, r.RateG, r.RateH, r.RateI};
}

Fennix::clsCodeSearch& codeSearch() {
    if (!modGlobals.gobjCodeSearch)
        throw std::runtime_error("The code-search component is not connected.");
    return *modGlobals.gobjCodeSearch;
}

void setPrices(ChargeGrid& grid, Money price) {
    grid.updateCurrent([&](ChargeRow& r) {
        r.basePrice = price;
        r.price = price;
        r.amount = price;
    });
}

} // namespace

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

bool RequestLookups::guardedRow(ChargeGrid& grid, const std::function<bool()>& fn) {
    const int row = grid.CurrentRow();
    const int col = grid.CurrentCol();
    const ChargeRow before = grid.current();
    const bool priceLocked = grid.isColumnLocked(col::Price);
    const bool amountLocked = grid.isColumnLocked(col::Amount);
    try {
        return fn();
    } catch (const std::exception& e) {
        if (row >= 1 && row < grid.RowCount())
            grid.updateRow(row, [&](ChargeRow& r) { r = before; });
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
    modGlobals.gdblOnHand = 0;
    modGlobals.gdblOnHand = pricing::Check_OnHand(m_cn, itemID, locationID);
    return modGlobals.gdblOnHand;
}

bool RequestLookups::GetRevenueLocation(const QString& revenueID) { return revenueHasLocation(m_cn, revenueID); }

// --- exams, other revenue and doctors ------------------------------------------------------

void RequestLookups::LookupItemCode(ChargeGrid& grid, const QString& code) {
    guardedRow(grid, [&] {
        codeSearch().SearchMode = true;
        if (code.toUpper() == QLatin1String("MD"))
            doctorBranch(grid);
        else if (grid.current().dept == QLatin1String("EQ") || grid.current().dept == QLatin1String("OX"))
            otherRevenueBranch(grid, code);
        else
            examBranch(grid, code);
        return true;
    });
}

void RequestLookups::doctorBranch(ChargeGrid& grid) {
    Fennix::clsCodeSearch& cs = codeSearch();
    QString text;
    if (!cs.SearchListing(text, Fennix::clsCodeSearch::Doctors)) {
        if (cs.Cancelled) {
            grid.mblnLookupFailed = true;
            message(QStringLiteral("Doctor code not exist!"));
        }
        return;
    }
    const Fennix::DoctorRecordType d = cs.DoctorRecord;
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = d.ResultCode;
        r.description = d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName;
        r.quantity = QStringLiteral("1");
        r.dept = QStringLiteral("MD");
    });
    // The fee is typed as the price, as after a doctor's code.
    grid.UnlockColumn(col::Price);
    grid.setCurrentCol(col::Amount);
}

void RequestLookups::otherRevenueBranch(ChargeGrid& grid, QString code) {
    Fennix::clsCodeSearch& cs = codeSearch();
    cs.OtherSectionID = grid.current().dept == QLatin1String("OX") ? QStringLiteral("OX") : QStringLiteral("EQ");
    if (!cs.SearchListing(code, Fennix::clsCodeSearch::OtherRevenue)) {
        searchClosed(grid, cs.Cancelled, col::Code, col::Code);
        return;
    }
    const Fennix::OtherRevenueRecordType rec = cs.OtherRevenueRecord;
    takeOtherRevenue(grid, rec, classRateOf(ratesOf(rec), rec.Outpatient, patient.patientType, patient.roomClass));
}

// An other-revenue item found: the row takes it at `price` (the
// affiliated institution's patients at RateF), the daily-charge notice,
// its own fix-rate flag and the Amount lock that follows it.
void RequestLookups::takeOtherRevenue(ChargeGrid& grid, const Fennix::OtherRevenueRecordType& rec, Money price) {
    grid.mblnLookupFailed = false;
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = rec.ResultCode;
        r.description = rec.otherrevenue;
        r.quantity = QStringLiteral("1");
    });
    CheckDailyCharges(patient.hospNum, rec.ResultCode);
    if (isTolvane())
        price = rec.RateF.roundedToCents();
    // The row's own flag: the exam record may still hold the last exam's.
    rec.Fixrate == QLatin1String("N") ? grid.UnlockColumn(col::Amount) : grid.LockColumn(col::Amount);
    grid.updateCurrent([&](ChargeRow& r) { r.fixRate = rec.Fixrate; });
    setPrices(grid, price);
    if (m_form.loadExam)
        modGlobals.gclsLoadExam->LoadExam(grid.current().code);
}

void RequestLookups::examBranch(ChargeGrid& grid, QString code) {
    Fennix::clsCodeSearch& cs = codeSearch();
    cs.OtherSectionID = modGlobals.gstrRevenueID;
    if (!cs.SearchListing(code, Fennix::clsCodeSearch::Exams)) {
        searchClosed(grid, cs.Cancelled, col::Code, col::Dept);
        return;
    }
    grid.mblnLookupFailed = false;
    const Fennix::VEKExamRecordType rec = cs.VEKExamRecord;
    code = rec.ResultCode;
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
    if (m_form.reloadSocializedSwitchForVisits && patient.patientType != QLatin1String("I"))
        modGlobals.LoadHMOSocializedPricing();
    const RateSwitches site = pricing::siteRateSwitches();
    const PatientRateFacts facts = pricing::rateFactsOf(m_cn, m_form.examChain, patient.patientType, patient.idNum,
                                                        patient.room, patient.roomClass, site);
    const Money price = priceExam(rates, facts, site, m_form.examChain);

    grid.updateCurrent([&](ChargeRow& r) {
        r.code = code;
        r.description = rec.VekExam;
        r.quantity = QStringLiteral("1");
    });
    CheckDailyCharges(patient.hospNum, code);
    grid.updateCurrent([&](ChargeRow& r) {
        r.dept = modGlobals.gstrRevenueID;
        r.fixRate = rec.Fixrate;
    });
    rec.Fixrate == QLatin1String("N") ? grid.UnlockColumn(col::Price) : grid.LockColumn(col::Price);
    setPrices(grid, price);
    if (m_form.loadExam)
        modGlobals.gclsLoadExam->LoadExam(code);
    examSurcharge.examPriced(grid, grid.CurrentRow(), surcharges::holidayRateToday(), modGlobals.gstrRevenueID);
}

std::optional<Fennix::DoctorRecordType> RequestLookups::findDoctor(const QString& typed) {
    Fennix::clsCodeSearch& cs = codeSearch();
    cs.SearchMode = true;
    QString code = typed;
    if (cs.SearchListing(code, Fennix::clsCodeSearch::Doctors))
        return cs.DoctorRecord;
    if (cs.Cancelled && !m_form.invalidDoctorText.isEmpty())
        ui::msg(m_form.invalidDoctorText, ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Invalid Code"));
    return std::nullopt;
}

void RequestLookups::ValidateDoctorCode(ChargeGrid& grid, const QString& typed) {
    guardedRow(grid, [&] {
        if (const auto d = findDoctor(typed)) {
            grid.updateCurrent([&](ChargeRow& r) {
                r.code = d->ResultCode;
                r.description = d->LastName + QLatin1Char(',') + d->FirstName;
                r.amount = Money();
                r.quantity = QStringLiteral("1");
                r.price = Money();
                r.basePrice = Money();
            });
        }
        if (grid.current().dept == QLatin1String("MD"))
            grid.UnlockColumn(col::Price);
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

void RequestLookups::otherRevenue(ChargeGrid& grid, QString code) {
    Fennix::clsCodeSearch& cs = codeSearch();
    cs.SearchMode = true;
    cs.OtherSectionID = grid.current().dept;
    if (!cs.SearchListing(code, Fennix::clsCodeSearch::OtherRevenue)) {
        grid.mblnLookupFailed = true;
        if (!cs.Cancelled)
            message(QStringLiteral("Item Code does not exist."));
        grid.setCurrentCol(col::Code);
        return;
    }
    const Fennix::OtherRevenueRecordType rec = cs.OtherRevenueRecord;
    takeOtherRevenue(grid, rec, rec.RateA.roundedToCents());
}

bool RequestLookups::PickExam(ChargeGrid& grid, const QString& code) {
    return guardedRow(grid, [&] {
        // A row that vanished under the search: search again once with no code
        // (the list of the department); a second vanishing is a failure.
        try {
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
    if (!cs.SearchListing(code, Fennix::clsCodeSearch::Exams))
        return false;
    const Fennix::VEKExamRecordType rec = cs.VEKExamRecord;
    code = rec.ResultCode;
    Money price = rec.RateA.roundedToCents();
    CheckDailyCharges(patient.hospNum, code);
    if (modGlobalsFn::IsSpecialAdmission(patient.idNum.trimmed()))
        price = rec.RateF.roundedToCents();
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

bool RequestLookups::IsDuplicateRow(const ChargeGrid& grid, int gridRow, const QString& dept, const QString& code) {
    for (int r = 1; r < grid.RowCount(); ++r)
        if (r != gridRow && grid.row(r).code == code && grid.row(r).dept == dept)
            return true;
    return false;
}

bool RequestLookups::isPickedDuplicate(const ChargeGrid& grid, int gridRow, const QString& dept, const QString& code) const {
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
    // A numeric code is the item's own: it needs no pick list.
    const bool numeric = Vb::IsNumeric(code);
    if (!modGlobals.gobjDrug || (!numeric && !modGlobals.gobjListDrugs))
        throw std::runtime_error("The drug components are not connected.");
    Tavorn::clsDrug& drug = *modGlobals.gobjDrug;
    if (suite::DrugPickList* list = modGlobals.gobjListDrugs.get()) {
        if (!listTitle.isEmpty())
            list->ListTitle = listTitle;
        list->DrugsORCSR = false;
    }
    StockItemFound found;
    found.itemID = code;
    if (!numeric) {
        found.itemID = modGlobals.gobjListDrugs->ShowList(code, true, location);
        if (found.itemID.isEmpty() && !m_form.closedItemListSearches)
            return found;   // the list was closed without a choice
    }
    const QString& item = found.itemID;
    const bool searched = patient.socializedPricing ? drug.SearchDrug(item, location, patient.idNum)
                                                    : drug.SearchDrug(item, location);
    if (!searched) {
        ui::msg(QStringLiteral("Item not found on file."), ui::Buttons::Ok, ui::Icon::Information);
        found.outcome = StockItemFound::NotFound;
        return found;
    }
    found.name = drug.DrugName;
    if (m_form.askFormulary && modGlobals.gblnActivatePNF && modGlobalsFn::IsHemodialysisClassification(drug.DrugCode) &&
        modGlobalsFn::IsValidPHICPatient(patient.idNum) && !modGlobalsFn::IsPNFPatient(drug.DrugCode)) {
        if (ui::msg(found.name + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), ui::Buttons::YesNo,
                    ui::Icon::Question) == ui::Answer::No) {
            found.outcome = StockItemFound::Declined;
            return found;
        }
    }
    if (m_form.refuseWithoutStock && modGlobals.gblnAllowZeroOnHand && drug.Invent.stockOnHand <= 0) {
        ui::msg(found.name + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                ui::Buttons::Ok, ui::Icon::Information);
        found.outcome = StockItemFound::NoStock;
        return found;
    }
    if (m_form.refuseInactive && drug.Status) {
        ui::msg(QStringLiteral("Record is inactive...please reenter..."), ui::Buttons::Ok, ui::Icon::Exclamation, kMessage);
        found.outcome = StockItemFound::Inactive;
        return found;
    }
    Money price = drug.Invent.SellingPriceIn;
    if (m_form.companyPrice && modGlobals.gstrClientName == QLatin1String("PYRT") &&
        pricing::GetCompanyPrice(m_cn, patient.idNum)) {
        if (const auto company = pricing::companyPriceOf(m_cn, item, location)) {
            mdblCompanyPrice = *company;
            price = *company;
        }
    }
    found.price = price.roundedToCents();
    found.outcome = StockItemFound::Taken;
    return found;
}

bool RequestLookups::medicineOrSupply(ChargeGrid& grid, const QString& code, const QString& location) {
    const StockItemFound found = findStockItem(code, location);
    switch (found.outcome) {
    case StockItemFound::Declined:
        grid.updateCurrent([&](ChargeRow& r) {
            r.code = found.itemID;
            r.description.clear();
            r.price.reset();
            r.basePrice.reset();
            r.quantity.clear();
        });
        return false;
    case StockItemFound::NoStock:
        // The location stays, so the row's next code is still a stock item.
        grid.updateCurrent([&](ChargeRow& r) {
            r.code.clear();
            r.description.clear();
            r.price.reset();
            r.basePrice.reset();
            r.quantity.clear();
        });
        return false;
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

} // namespace orvan::requests

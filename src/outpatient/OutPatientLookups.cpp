#include "outpatient/OutPatientLookups.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Tavorn.h"
#include "requests/RequestCalls.h"
#include "requests/RevenueLocation.h"
#include "requests/clsLoadExam.h"

namespace orvan::outpatient {

using requests::ChargeGrid;
using requests::ChargeRow;
using requests::PromptIcon;
namespace col = requests::col;

OutPatientLookups::OutPatientLookups(const OutPatientComponents& parts)
    : m_parts(parts), m_visit(*parts.connection) {}

OutPatientLookups::~OutPatientLookups() = default;

void OutPatientLookups::setVisit(const QString& idNum, const QString& hospNum) {
    m_idNum = idNum.trimmed();
    m_hospNum = hospNum;
}

void OutPatientLookups::inform(ChargeGrid& g, const QString& text, PromptIcon icon, const QString& caption) {
    if (g.prompts())
        g.prompts()->inform(text, icon, caption);
}

// A same-day charge of the item is told, never refused.
void OutPatientLookups::dailyCharges(ChargeGrid& g, const QString& code) {
    requests::RequestCalls calls(*m_parts.connection);
    if (const auto notice = calls.dailyChargeNotice(m_hospNum.trimmed(), code))
        inform(g, *notice, PromptIcon::Information, QStringLiteral("Message"));
}

std::optional<requests::RevenueRecord> OutPatientLookups::ValidateRevenue(const QString& dept) {
    return requests::validatedRevenue(*m_parts.revenueCode, dept, *m_parts.asker);
}

void OutPatientLookups::LookupItemCode(ChargeGrid& grid, const QString& code) {
    if (m_pricing)
        m_pricing->LookupItemCode(grid, code);
    else
        grid.mblnLookupFailed = true;
}

bool OutPatientLookups::PickExam(ChargeGrid&, const QString&) { return false; }

double OutPatientLookups::Check_OnHand(const QString& itemID, const QString& locationID) {
    modGlobalsFn::LoadOnHand(itemID, locationID);
    return modGlobals.gdblOnHand;
}

bool OutPatientLookups::GetRevenueLocation(const QString& revenueID) {
    return requests::revenueHasLocation(*m_parts.connection, revenueID);
}

void OutPatientLookups::ValidateDoctorCode(ChargeGrid& grid, const QString& code) {
    Fennix::clsCodeSearch& search = *m_parts.codeSearch;
    QString text = code;
    if (search.SearchListing(text, Fennix::clsCodeSearch::Doctors)) {
        const Fennix::DoctorRecordType d = search.DoctorRecord;
        grid.updateCurrent([&](ChargeRow& r) {
            r.code = d.ResultCode;
            r.description = d.LastName + QLatin1Char(',') + d.FirstName;
            r.amount = Money();
            r.quantity = QStringLiteral("1");
            r.price = Money();
            r.basePrice = Money();
        });
    } else if (search.Cancelled) {
        inform(grid, QStringLiteral("Invalid Doctor!"), PromptIcon::Exclamation, QStringLiteral("Invalid Code"));
    }
    // The doctor's fee is typed as the price.
    if (grid.current().dept == QLatin1String("MD"))
        grid.UnlockColumn(col::Price);
}

bool OutPatientLookups::LookupMedicineOrSupply(ChargeGrid& grid, const QString& typed, const QString& location) {
    if (m_parts.drugList)
        m_parts.drugList->DrugsORCSR = false;
    QString code = typed;
    if (!Vb::IsNumeric(typed))
        code = m_parts.drugList ? m_parts.drugList->ShowList(typed, true, location) : QString();
    Tavorn::clsDrug& drug = *m_parts.drug;
    if (code.isEmpty() || !drug.SearchDrug(code, location, m_idNum)) {
        inform(grid, QStringLiteral("Item not found on file."), PromptIcon::Information, QString());
        return false;
    }
    // A refused item keeps its code, and the row its location so the next
    // code is still a stock item.
    auto clearItem = [&] {
        grid.updateCurrent([&](ChargeRow& r) {
            r.code = code;
            r.description.clear();
            r.price.reset();
            r.basePrice.reset();
            r.quantity.clear();
        });
        return false;
    };
    if (modGlobals.gblnActivatePNF && modGlobalsFn::IsHemodialysisClassification(drug.DrugCode) &&
        modGlobalsFn::IsValidPHICPatient(m_idNum) && !modGlobalsFn::IsPNFPatient(drug.DrugCode)) {
        if (!grid.prompts() ||
            !grid.prompts()->ask(drug.DrugName + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), QString()))
            return clearItem();
    }
    if (modGlobals.gblnAllowZeroOnHand && drug.Invent.stockOnHand <= 0)
    {
        inform(grid, drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
               PromptIcon::Information, QString());
        return clearItem();
    }
    if (drug.Status) {
        inform(grid, QStringLiteral("Record is inactive...please reenter..."), PromptIcon::Exclamation,
               QStringLiteral("Message"));
        return false;
    }
    Money price = drug.Invent.SellingPriceOut;
    if (modGlobals.gstrClientName == QLatin1String("PYRT") && m_visit.GetCompanyPrice(m_idNum)) {
        // Without a company price of its own the item sells at its price.
        if (const auto company = m_visit.companyPrice(code, location)) {
            mdblCompanyPrice = *company;
            price = *company;
        }
    }
    price = price.roundedToCents();
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = code;
        r.description = drug.DrugName;
        r.price = price;
        r.basePrice = price;
        r.locationId = location;
        r.quantity = QStringLiteral("1");
    });
    return true;
}

void OutPatientLookups::LookupOtherRevenue(ChargeGrid& grid, const QString& code) {
    Fennix::clsCodeSearch& search = *m_parts.codeSearch;
    search.OtherSectionID = grid.current().dept;
    QString text = code;
    if (!search.SearchListing(text, Fennix::clsCodeSearch::OtherRevenue)) {
        grid.mblnLookupFailed = true;
        inform(grid, search.Cancelled ? QStringLiteral("Doctor code not exist!") : QStringLiteral("Item Code does not exist."),
               PromptIcon::None, QStringLiteral("Message"));
        grid.setCurrentCol(col::Code);
        return;
    }
    const Fennix::OtherRevenueRecordType item = search.OtherRevenueRecord;
    grid.mblnLookupFailed = false;
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = item.ResultCode;
        r.description = item.otherrevenue;
        r.quantity = QStringLiteral("1");
    });
    dailyCharges(grid, item.ResultCode);
    // The affiliated institution's rate, whatever the site's switch.
    const Money price = (m_visit.isTolvanePatient(m_idNum) ? item.RateF : item.RateA).roundedToCents();
    const QString fixRate = item.Fixrate;
    if (fixRate == QLatin1String("N"))
        grid.UnlockColumn(col::Amount);
    else
        grid.LockColumn(col::Amount);
    grid.updateCurrent([&](ChargeRow& r) {
        r.fixRate = fixRate;
        r.basePrice = price;
        r.price = price;
        r.amount = price;
    });
    modGlobals.gclsLoadExam->LoadExam(grid.current().code);
}

} // namespace orvan::outpatient

/*
 * Runs the out-patient form's charge look-ups by passing each call to the shared look-up steps,
 * with the settings from outPatientLookupForm, the components given at construction and the visit
 * set by setVisit. For item codes, a row in "EQ" or "OX" goes to other revenue unless the code is
 * "md"/"MD". Other item codes go to the injected ItemCodePricing, and without one the look-up just
 * fails. Stock and other-revenue look-ups read m_idNum and m_hospNum, so setVisit has to run
 * before them.
 */
#include "outpatient/OutPatientLookups.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Tavorn.h"
#include "requests/LookupSteps.h"
#include "requests/RequestCalls.h"
#include "requests/RevenueLocation.h"
#include "requests/clsLoadExam.h"

namespace orvan::outpatient {

using requests::ChargeGrid;
using requests::ChargeRow;
using requests::PromptIcon;
namespace col = requests::col;

// The lambda builds the form once, on the first call, and every look-up shares it. Fields not set
// here keep LookupForm's defaults, such as the loadExam flag that LookupOtherRevenue passes on.
const requests::LookupForm& outPatientLookupForm() {
    static const requests::LookupForm form = [] {
        requests::LookupForm f;
        f.closedItemListSearches = true;
        f.stockSellsOut = true;
        f.searchStockWithPatient = true;
        f.noStockKeepsCode = true;
        f.doctorFeeCol = col::Type;
        f.cancelledSearchText = QStringLiteral("Doctor code not exist!");
        return f;
    }();
    return form;
}

void inform(ChargeGrid& g, const QString& text, PromptIcon icon) {
    requests::promptsOf(g).inform(text, icon, QStringLiteral("Message"));
}

// The notice is optional and is shown with the Information icon only when RequestCalls returns
// one. The hospital number is trimmed first, while the code and revenue id go through as given.
void tellDailyCharges(db::Connection& c, ChargeGrid& g, const QString& hospNum, const QString& code,
                      const QString& revenueId) {
    if (const auto notice = requests::RequestCalls(c).dailyChargeNotice(hospNum.trimmed(), code, revenueId))
        inform(g, *notice, PromptIcon::Information);
}

// parts.connection is dereferenced here, so it must be set before construction. The component
// pointers are copied, not owned, and m_visit queries the same connection.
OutPatientLookups::OutPatientLookups(const OutPatientComponents& parts)
    : m_parts(parts), m_visit(*parts.connection) {}

OutPatientLookups::~OutPatientLookups() = default;

// Only the visit number is trimmed; the hospital number is kept as given and trimmed later, in
// tellDailyCharges.
void OutPatientLookups::setVisit(const QString& idNum, const QString& hospNum) {
    m_idNum = idNum.trimmed();
    m_hospNum = hospNum;
}


std::optional<requests::RevenueRecord> OutPatientLookups::ValidateRevenue(const QString& dept) {
    return requests::validatedRevenue(*m_parts.revenueCode, dept, *m_parts.asker);
}

// A row in "EQ" with code "X1" goes to other revenue, and the same row with "md" goes to the
// pricing. A mixed-case "Md" counts as other revenue. With no pricing set, only the failure flag
// is raised.
void OutPatientLookups::LookupItemCode(ChargeGrid& grid, const QString& code) {
    const QString dept = grid.current().dept;
    if (code != QLatin1String("md") && code != QLatin1String("MD") &&
        (dept == QLatin1String("EQ") || dept == QLatin1String("OX"))) {
        LookupOtherRevenue(grid, code);
    } else if (m_pricing)
        m_pricing->LookupItemCode(grid, code);
    else
        grid.mblnLookupFailed = true;
}

// The out-patient form never picks an exam here: the answer is always false.
bool OutPatientLookups::PickExam(ChargeGrid&, const QString&) { return false; }

double OutPatientLookups::Check_OnHand(const QString& itemID, const QString& locationID) {
    // LoadOnHand leaves its result in modGlobals.gdblOnHand, so the load must come before the
    // read. The value returned is whatever that load stored.
    modGlobalsFn::LoadOnHand(itemID, locationID);
    return modGlobals.gdblOnHand;
}

bool OutPatientLookups::GetRevenueLocation(const QString& revenueID) {
    return requests::revenueHasLocation(*m_parts.connection, revenueID);
}

void OutPatientLookups::ValidateDoctorCode(ChargeGrid& grid, const QString& code) {
    // Whatever findDoctor returns, found or not, goes straight to takeDoctor.
    requests::takeDoctor(grid, requests::findDoctor(*m_parts.codeSearch, code, outPatientLookupForm(), requests::promptsOf(grid)));
}

bool OutPatientLookups::LookupMedicineOrSupply(ChargeGrid& grid, const QString& typed, const QString& location) {
    // The company-price callback captures this object by reference and is only meaningful during
    // this call. mdblCompanyPrice is handed to findStockItem along with it.
    const requests::StockItemQuery q{typed, location, QString(), m_idNum, false,
                                     [&] { return m_visit.GetCompanyPrice(m_idNum); }};
    const requests::StockItemFound found = requests::findStockItem(
        outPatientLookupForm(), {*m_parts.connection, m_parts.drug, m_parts.drugList}, q, requests::promptsOf(grid), mdblCompanyPrice);
    return requests::takeStockItem(grid, found, location, outPatientLookupForm());
}

void OutPatientLookups::LookupOtherRevenue(ChargeGrid& grid, const QString& code) {
    const auto item = requests::findOtherRevenue(grid, *m_parts.codeSearch, grid.current().dept, code,
                                                 outPatientLookupForm().cancelledSearchText, requests::promptsOf(grid));
    // When nothing is found, the grid is left as findOtherRevenue left it.
    if (!item)
        return;
    // The affiliated institution's rate, whatever the site's switch.
    const Money price = (m_visit.isTolvanePatient(m_idNum) ? item->RateF : item->RateA).roundedToCents();
    // The daily-charge callback reads the current row's department at the moment it is called, not
    // at the moment the item was found.
    requests::takeOtherRevenue(grid, *item, price,
                               [&](const QString& c) { tellDailyCharges(*m_parts.connection, grid, m_hospNum, c, grid.current().dept); },
                               outPatientLookupForm().loadExam);
}

} // namespace orvan::outpatient

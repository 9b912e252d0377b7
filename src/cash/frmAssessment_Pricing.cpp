#include "cash/frmAssessment_Pricing.h"
#include "cash/CashLinkWidget.h"

#include "cash/AssessmentExamPrice.h"
#include "requests/RowPricing.h"
#include "requests/frmDailyCharges.h"
#include "cash/AssessmentGrid.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/UiService.h"

#include <QLabel>
#include <QLineEdit>

using orvan::Money;
using orvan::cash::AssessmentGrid;
using orvan::cash::AssessmentRow;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// Each word with a capital first letter, the rest small.
QString properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& ch : out) {
        if (start && ch.isLetter())
            ch = ch.toUpper();
        start = ch.isSpace();
    }
    return out;
}

} // namespace

std::optional<orvan::cash::RevenueRecord> frmAssessment::WindowLookups::ValidateRevenue(const QString& dept) {
    return shared().ValidateRevenue(dept);
}

double frmAssessment::WindowLookups::OnHand(const QString& itemID, const QString& locationID) {
    return shared().Check_OnHand(itemID, locationID);
}

orvan::requests::RequestLookups& frmAssessment::WindowLookups::shared() {
    if (!m_shared)
        m_shared = std::make_unique<orvan::requests::RequestLookups>(modGlobals.connection(),
                                                                      orvan::cash::assessmentLookupForm());
    m_shared->patient.idNum = m_form.txtIDNum->text();
    m_shared->patient.hospNum = m_form.txtHospNum->text();
    m_shared->patient.socializedPricing = m_form.SocializedPricing;
    return *m_shared;
}

// The facts the cash form's chain reads, through the request forms' look-ups;
// the HMO switch is read again from the site table first.
Money frmAssessment::WindowLookups::examPrice(const Fennix::VEKExamRecordType& exam) {
    namespace pricing = orvan::requests::pricing;
    orvan::db::Connection& c = *modGlobals.gcnClinical;
    const QString id = m_form.txtIDNum->text();
    orvan::cash::AssessmentPatientFacts patient;
    patient.idNum = id;
    patient.roomClass = m_form.txtRoomClassID->text();
    patient.roomStationID = m_form.RoomStationID;
    patient.erVisit = pricing::Check_IfERRate(c, id.trimmed());
    patient.planCI = modGlobalsFn::IsOutPatientPlanCI(id);
    patient.icuStation = pricing::Check_IfICURate(c, id.trimmed());
    modGlobals.LoadHMOSocializedPricing();
    const orvan::requests::RateSwitches s = pricing::siteRateSwitches();
    orvan::cash::AssessmentRateSwitches site;
    site.clientName = s.clientName;
    site.isAllowERRate = s.isAllowERRate;
    site.isAllowAssessmentRateG = s.isAllowAssessmentRateG;
    site.allowHospitalASocializedPricing = s.allowHospitalASocializedPricing;
    site.allowHMOSocializedPricing = s.allowHMOSocializedPricing;
    orvan::requests::ExamRates master;
    pricing::readMasterRates(c, exam.ResultCode, master);
    orvan::cash::AssessmentExamRates r;
    r.rate = {exam.RateA, exam.RateB, exam.RateC, exam.RateD, exam.RateE, exam.RateF, exam.RateG, exam.RateH, exam.RateI};
    r.erRate = master.erRate;
    r.icuRate = master.icuRate;
    return orvan::cash::assessmentExamPrice(r, patient, site);
}

// A search that chooses no exam writes nothing into the row; the patient's
// charges of the day are still looked at.
bool frmAssessment::WindowLookups::LookupExamCode(AssessmentGrid& grid, const QString& typed) {
    Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
    search.SearchMode = true;
    search.OtherSectionID = grid.current().dept;
    QString code = typed;
    const bool found = search.SearchListing(code, Fennix::clsCodeSearch::Exams);
    const Fennix::VEKExamRecordType exam = found ? search.VEKExamRecord : Fennix::VEKExamRecordType();
    const Money price = found ? examPrice(exam) : Money();
    orvan::requests::CheckDailyCharges(m_form.txtHospNum->text(), exam.ResultCode);
    if (!found)
        return false;

    const int row = grid.Row();
    grid.updateCurrent([&](AssessmentRow& r) { r.routinePrice = price.toPlain(2); });
    if (grid.IsDuplicateRow(row, grid.current().dept, exam.ResultCode)) {
        orvan::ui::msg(QStringLiteral("Exam already selected."), Buttons::Ok, Icon::Exclamation,
                       QStringLiteral("Assessment"));
        grid.updateCurrent([](AssessmentRow& r) { r.code.clear(); });
        grid.setCurrentCell(row, grid.Col());
        return false;
    }
    grid.updateCurrent([&](AssessmentRow& r) {
        r.code = exam.ResultCode;
        r.particular = exam.VekExam;
        r.price = price.toPlain(2);
        r.listPrice = price;
        r.openAmount = exam.Fixrate == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N");
    });
    if (!modGlobals.gblnIsHolidayToday)
        m_form.lblHoliday->clear();
    else
        m_form.ApplyHolidayRate();
    return true;
}

// The department's name titles the list; a refusal for want of stock empties
// the row but for its stock location, so its next code is still an item.
bool frmAssessment::WindowLookups::LookupMedicineOrSupply(AssessmentGrid& grid, const QString& typed,
                                                          const QString& location) {
    using Found = orvan::requests::StockItemFound;
    const Found found = shared().findStockItem(typed, location, properCase(grid.current().particular));
    if (found.outcome == Found::NoStock) {
        grid.updateCurrent([](AssessmentRow& r) {
            r.dept.clear();
            r.code.clear();
            r.particular.clear();
            r.type.clear();
            r.price.clear();
        });
        return false;
    }
    if (found.outcome != Found::Taken)
        return false;
    grid.updateCurrent([&](AssessmentRow& r) {
        r.code = found.itemID;
        r.particular = found.name;
        r.routinePrice = found.price.toPlain(2);
        r.price = found.price.toPlain(2);
        r.listPrice = found.price;
    });
    return true;
}

bool frmAssessment::WindowLookups::LookupDoctorFee(AssessmentGrid& grid, const QString& typed) {
    orvan::cash::cashCodeSearch();
    const auto d = shared().findDoctor(typed);
    if (!d)
        return false;
    grid.updateCurrent([&](AssessmentRow& r) {
        r.code = d->ResultCode;
        r.particular = QStringLiteral("(PF) DR. ") + d->LastName + QStringLiteral(", ") + d->FirstName;
        r.price.clear();
        r.quantity.clear();
    });
    return true;
}

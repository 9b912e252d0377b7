#include "cash/frmAssessment_Pricing.h"

#include "cash/AssessmentExamPrice.h"
#include "cash/AssessmentGrid.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/UiService.h"
#include "requests/CodeAsker.h"
#include "requests/RequestCalls.h"
#include "requests/RevenueLocation.h"
#include "requests/clsRevenueCode.h"

#include <QLabel>
#include <QLineEdit>

using orvan::Money;
using orvan::cash::AssessmentGrid;
using orvan::cash::AssessmentRow;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

Fennix::clsCodeSearch& codeSearch() {
    if (!modGlobals.gobjCodeSearch) {
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = modGlobals.gcnClinical;
    }
    return *modGlobals.gobjCodeSearch;
}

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
    return orvan::requests::validatedRevenue(modGlobals.gclsRevenueCode.get(), dept,
                                             orvan::requests::CodeAsker::installed());
}

double frmAssessment::WindowLookups::OnHand(const QString& itemID, const QString& locationID) {
    modGlobalsFn::LoadOnHand(itemID, locationID);
    return modGlobals.gdblOnHand;
}

// A search that chooses no exam writes nothing into the row; the patient's
// charges of the day are still looked at.
bool frmAssessment::WindowLookups::LookupExamCode(AssessmentGrid& grid, const QString& typed) {
    Fennix::clsCodeSearch& search = codeSearch();
    search.SearchMode = true;
    search.OtherSectionID = grid.current().dept;
    QString code = typed;
    const bool found = search.SearchListing(code, Fennix::clsCodeSearch::Exams);
    const Fennix::VEKExamRecordType exam = found ? search.VEKExamRecord : Fennix::VEKExamRecordType();

    Money price;
    if (found) {
        orvan::db::Connection& c = *modGlobals.gcnClinical;
        orvan::cash::AssessmentRateLookups rates(c);
        const QString id = m_form.txtIDNum->text();
        orvan::cash::AssessmentPatientFacts patient;
        patient.idNum = id;
        patient.roomClass = m_form.txtRoomClassID->text();
        patient.roomStationID = m_form.RoomStationID;
        patient.erVisit = rates.Check_IfERRate(id.trimmed());
        patient.planCI = modGlobalsFn::IsOutPatientPlanCI(id);
        patient.icuStation = rates.Check_IfICURate(id.trimmed());
        modGlobals.LoadHMOSocializedPricing();
        orvan::cash::AssessmentRateSwitches site;
        site.clientName = modGlobals.gstrClientName;
        site.isAllowERRate = modGlobals.gblnIsAllowERRate;
        site.isAllowAssessmentRateG = modGlobals.gblnIsAllowAssessmentRateG;
        site.allowHospitalASocializedPricing = modGlobals.gblnAllowHospitalASocializedPricing;
        site.allowHMOSocializedPricing = modGlobals.gblnAllowHMOSocializedPricing;
        orvan::cash::AssessmentExamRates r;
        r.rate = {exam.RateA, exam.RateB, exam.RateC, exam.RateD, exam.RateE,
                  exam.RateF, exam.RateG, exam.RateH, exam.RateI};
        r.erRate = rates.GetERRate(exam.ResultCode);
        r.icuRate = rates.GetICURate(exam.ResultCode);
        price = orvan::cash::assessmentExamPrice(r, patient, site);
    }

    if (const auto notice = orvan::requests::RequestCalls(*modGlobals.gcnClinical)
                                .dailyChargeNotice(m_form.txtHospNum->text(), exam.ResultCode))
        orvan::ui::msg(*notice, Buttons::Ok, Icon::Information, QStringLiteral("Message"));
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

bool frmAssessment::WindowLookups::LookupMedicineOrSupply(AssessmentGrid& grid, const QString& typed,
                                                          const QString& location) {
    if (!modGlobals.gobjListDrugs || !modGlobals.gobjDrug)
        throw orvan::db::DbError(QStringLiteral("The drug components are not connected."));
    orvan::suite::DrugPickList& list = *modGlobals.gobjListDrugs;
    list.ListTitle = properCase(grid.current().particular);
    list.DrugsORCSR = false;
    const QString item = Vb::IsNumeric(typed) ? typed : list.ShowList(typed, true, location);
    Tavorn::clsDrug& drug = *modGlobals.gobjDrug;
    const bool found = m_form.SocializedPricing ? drug.SearchDrug(item, location, m_form.txtIDNum->text())
                                                : drug.SearchDrug(item, location);
    if (!found) {
        orvan::ui::msg(QStringLiteral("Item not found on file."), Buttons::Ok, Icon::Information);
        return false;
    }
    if (modGlobals.gblnAllowZeroOnHand) {
        modGlobalsFn::LoadOnHand(item, location);
        if (!(modGlobals.gdblOnHand > 0)) {
            orvan::ui::msg(drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                           Buttons::Ok, Icon::Information);
            grid.updateCurrent([](AssessmentRow& r) {
                r.dept.clear();
                r.code.clear();
                r.particular.clear();
                r.type.clear();
                r.price.clear();
            });
            return false;
        }
    }
    const Money price = drug.Invent.SellingPriceIn;
    grid.updateCurrent([&](AssessmentRow& r) {
        r.code = item;
        r.particular = drug.DrugName;
        r.routinePrice = price.toPlain(2);
        r.price = price.toPlain(2);
        r.listPrice = price;
    });
    return true;
}

bool frmAssessment::WindowLookups::LookupDoctorFee(AssessmentGrid& grid, const QString& typed) {
    Fennix::clsCodeSearch& search = codeSearch();
    search.SearchMode = true;
    QString code = typed;
    if (!search.SearchListing(code, Fennix::clsCodeSearch::Doctors))
        return false;
    const auto& d = search.DoctorRecord;
    grid.updateCurrent([&](AssessmentRow& r) {
        r.code = d.ResultCode;
        r.particular = QStringLiteral("(PF) DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName;
        r.price.clear();
        r.quantity.clear();
    });
    return true;
}

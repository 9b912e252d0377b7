/*
 * Backs the cash assessment window's look-ups: the department check and the stock on hand come
 * from one request-forms look-up object, and the typed exam, item or doctor code fills the grid's
 * current row. That object is built on first use and then kept. Every time shared() hands it out,
 * it first copies in the window's ID number, hospital number and socialized-pricing flag, so each
 * look-up uses the patient as the boxes show them now. Exam look-ups hand the grid to
 * lookupAssessmentExam with four callbacks: the code search, the price, the daily-charges notice
 * and the window's examPriced.
 */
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
    // Lowercases all, then uppercases a letter only when it follows whitespace or opens the text,
    // so "X-RAY dept" gives "X-ray Dept": the hyphen is not a space, so the "r" stays small.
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
    // Built once with the global connection and the cash assessment's row of the look-up forms,
    // then reused for the window's life.
    if (!m_shared)
        m_shared = std::make_unique<orvan::requests::RequestLookups>(modGlobals.connection(),
                                                                      orvan::cash::assessmentLookupForm());
    // Rewritten on every call, not only at creation, so a patient changed in the boxes reaches the
    // next look-up.
    m_shared->patient.idNum = m_form.txtIDNum->text();
    m_shared->patient.hospNum = m_form.txtHospNum->text();
    m_shared->patient.socializedPricing = m_form.SocializedPricing;
    return *m_shared;
}

// The exam's steps are the rules library's; the window gives its patient's
// boxes, its daily-charges notice and its surcharge entry point.
bool frmAssessment::WindowLookups::LookupExamCode(AssessmentGrid& grid, const QString& typed) {
    // Read once, when the look-up starts; later edits to these boxes do not reach this exam's
    // price.
    const orvan::cash::AssessmentPatientBoxes patient{m_form.txtIDNum->text(), m_form.txtRoomClassID->text(),
                                                      m_form.RoomStationID};
    return orvan::cash::lookupAssessmentExam(
        grid, typed,
        {orvan::cash::cashCodeSearch(),
         [&](const Fennix::VEKExamRecordType& exam) {
             // Captures the local patient boxes by reference, so this callback is only valid while
             // lookupAssessmentExam is running.
             return orvan::cash::assessmentExamPriceFor(*modGlobals.gcnClinical, exam, patient);
         },
         [this, &grid](const QString& code) {
             // The notice is keyed on the hospital number, the exam code and the current row's
             // department.
             orvan::requests::CheckDailyCharges(m_form.txtHospNum->text(), code, grid.current().dept);
         },
         [this] { m_form.examPriced(); }});
}

// The department's name titles the list; a refusal for want of stock empties
// the row but for its stock location, so its next code is still an item.
bool frmAssessment::WindowLookups::LookupMedicineOrSupply(AssessmentGrid& grid, const QString& typed,
                                                          const QString& location) {
    using Found = orvan::requests::StockItemFound;
    const Found found = shared().findStockItem(typed, location, properCase(grid.current().particular));
    // On NoStock, dept, code, particular, type and price are blanked; location, quantity and the
    // other fields stay.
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
    // Any outcome other than NoStock and Taken leaves the row untouched and reports failure.
    if (found.outcome != Found::Taken)
        return false;
    grid.updateCurrent([&](AssessmentRow& r) {
        r.code = found.itemID;
        r.particular = found.name;
        // Routine and shown price get the same two-decimal text, for example 12.5 becomes "12.50";
        // listPrice keeps the Money value itself.
        r.routinePrice = found.price.toPlain(2);
        r.price = found.price.toPlain(2);
        r.listPrice = found.price;
    });
    return true;
}

bool frmAssessment::WindowLookups::LookupDoctorFee(AssessmentGrid& grid, const QString& typed) {
    orvan::cash::cashCodeSearch();
    const auto d = shared().findDoctor(typed);
    // An unknown doctor leaves the row as it was.
    if (!d)
        return false;
    grid.updateCurrent([&](AssessmentRow& r) {
        r.code = d->ResultCode;
        // Builds "(PF) DR. " + last name + ", " + first name; price and quantity are cleared
        // rather than priced.
        r.particular = QStringLiteral("(PF) DR. ") + d->LastName + QStringLiteral(", ") + d->FirstName;
        r.price.clear();
        r.quantity.clear();
    });
    return true;
}

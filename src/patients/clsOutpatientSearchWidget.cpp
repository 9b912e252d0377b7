/*
 * Finds and checks one registered out-patient visit, then copies its record into the search
 * object's properties. ValidatePatient looks the typed number up through lookUp; when that does
 * not give exactly one record it opens frmRegisteredOPD, looks the picked code up again and runs
 * passesAccountRules, and only then does fill copy the first record. All database work, the
 * affiliated check in isTolvanePatient included, goes through cn().
 */
#include "clsOutpatientSearch.h"

#include "PatientFields.h"
#include "frmRegisteredOPD.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/UiService.h"

using orvan::db::Recordset;
using namespace orvan::patients;
namespace ui = orvan::ui;

orvan::db::Connection& clsOutpatientSearch::cn() const {
    // Read at each call, so an instance without its own connection follows whatever gcnClinical
    // holds at that moment.
    return m_cn ? *m_cn : *modGlobals.gcnClinical;
}

QString clsOutpatientSearch::closedAccountMessage() {
    return QStringLiteral("Cannot post charges because the patient's account has already been closed.\r\n"
                          "Please contact BILLING DEPARTMENT for further instructions.");
}

QString clsOutpatientSearch::personalAccountMessage() {
    return QStringLiteral("Patient`s with Personal Account is Not Allowed.\r\n"
                          "Please Use Cash Assessment Entry Option for this Patient.");
}

Recordset clsOutpatientSearch::lookUp(const QString& admNum) const {
    // Current registrations, by admission number.
    return cn().callProcedure(QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"),
                              {QStringLiteral("0"), QStringLiteral("1"), admNum});
}

bool clsOutpatientSearch::ValidatePatient(const QString& AdmNum) {
    // Numbers and names are kept in capitals: a text typed in any case finds
    // what it finds in capitals.
    const QString typed = AdmNum.toUpper();
    Recordset rs = lookUp(typed);
    // Zero or several records both open the picker; a single record is accepted without the
    // account rules.
    if (rs.recordCount() != 1) {
        frmRegisteredOPD picker;
        picker.PatientRecord = typed;
        picker.showModal();
        if (!picker.Valid())
            return false;
        const QString resultCode = picker.ResultCode();
        // The picked code is looked up as returned, not upper-cased.
        rs = lookUp(resultCode);
        // A visit gone between the listing and the pick: nothing to accept.
        if (rs.isEmpty())
            return false;
        if (!passesAccountRules(rs, resultCode))
            return false;
    }
    fill(rs);
    return true;
}

bool clsOutpatientSearch::passesAccountRules(const Recordset& rs, const QString& resultCode) {
    // Any billing date marks the account closed.
    const bool closed = !rs.text(0, QStringLiteral("BillingDate")).isEmpty();
    // A null account number never equals the hospital number.
    const QVariant account = rs.value(0, QStringLiteral("AccountNum"));
    const bool personal = !account.isNull() && rs.text(0, QStringLiteral("HospNum")) == account.toString();
    // In affiliated mode an affiliated visit passes whatever its account, and a closed account is
    // refused before the personal check, so at most one message shows.
    if (modGlobals.gblnIsTolvane) {
        if (isTolvanePatient(resultCode.trimmed()))
            return true;
        if (closed) {
            ui::msg(closedAccountMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Message"));
            return false;
        }
        if (personal) {
            ui::msg(personalAccountMessage(), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
            return false;
        }
        return true;
    }
    // Otherwise every failing rule shows its message: a closed personal account with cash-basis
    // charging off gives two messages and false.
    bool ok = true;
    if (closed) {
        ui::msg(closedAccountMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Message"));
        ok = false;
    }
    if (!modGlobals.gblnIsAllowChargeCashBasis && personal) {
        ui::msg(personalAccountMessage(), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
        ok = false;
    }
    return ok;
}

void clsOutpatientSearch::fill(const Recordset& rs) {
    m_IdNumber = rs.text(0, QStringLiteral("IdNum"));
    m_HospitalNumber = rs.text(0, QStringLiteral("HospNum"));
    m_LastName = rs.text(0, QStringLiteral("LastName"));
    m_FirstName = rs.text(0, QStringLiteral("FirstName"));
    m_MiddleName = rs.text(0, QStringLiteral("MiddleName"));
    m_AccountNum = rs.text(0, QStringLiteral("AccountNum"));
    m_Company = rs.text(0, QStringLiteral("Company"));
    m_AdmDate = dateText(rs, QStringLiteral("AdmDate"));
    // Date and time both come from the AdmDate column, as DcrDate feeds both discharge fields.
    m_AdmTime = timeText(rs, QStringLiteral("AdmDate"));
    m_DcrDate = dateText(rs, QStringLiteral("DcrDate"));
    m_DcrTime = timeText(rs, QStringLiteral("DcrDate"));
    m_BillingDate = dateText(rs, QStringLiteral("BillingDate"));
    m_Sex = rs.text(0, QStringLiteral("Sex"));
    m_BirthDate = storedText(rs, QStringLiteral("BirthDate"));
    m_Age = storedText(rs, QStringLiteral("Age"));
    m_HouseStreet = rs.text(0, QStringLiteral("HouseStreet"));
    m_Barangay = rs.text(0, QStringLiteral("Barangay"));
    m_Town = rs.text(0, QStringLiteral("Town"));
    m_Province = rs.text(0, QStringLiteral("Province"));
    m_CivilStatus = civilStatusText(rs, QStringLiteral("CivilStatus"));
}

bool clsOutpatientSearch::isTolvanePatient(const QString& admissionNumber) {
    // The number is bound, and a null mark reads as 0.
    const Recordset rs = cn().query(
        QStringLiteral("SELECT COALESCE(Tolvane, 0) AS Tolvane FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
        {admissionNumber});
    // No visit with that number counts as not affiliated.
    return !rs.isEmpty() && rs.flag(0, QStringLiteral("Tolvane"));
}

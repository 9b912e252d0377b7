#include "core/modGlobals_Lookups.h"

#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/UiService.h"

#include <limits>

using orvan::db::Connection;
using orvan::db::DbError;
using orvan::db::Recordset;

namespace modGlobalsFn {

namespace {
Connection& cn() {
    if (!modGlobals.gcnClinical)
        throw DbError(QStringLiteral("There is no database connection."));
    return *modGlobals.gcnClinical;
}

bool anyRow(const QString& procedure, const QVariantList& args) {
    return !cn().callProcedure(procedure, args).isEmpty();
}
} // namespace

bool IsSpecialAdmission(const QString& IdNum) {
    const Recordset rs = cn().query(QStringLiteral("SELECT COALESCE(AdmissionTypeID, '') AS isSpecial "
                                                   "FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ?"),
                                    {IdNum});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("isSpecial")).trimmed() == QLatin1String("9");
}

QString GetRoomClassification(const QString& room) {
    const Recordset rs = cn().callProcedure(QStringLiteral("STATION.sp_Nurse_Get_RoomClassification"), {room.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("RoomClassID"));
}

QString GetPatientRateClass(const QString& IdNum, const QString& patientType, const QString& room) {
    const Recordset rs = cn().callProcedure(QStringLiteral("STATION.sp_Nurse_Get_PatientType"),
                                            {IdNum.trimmed(), patientType.trimmed()});
    if (rs.isEmpty())
        return QStringLiteral("A");
    const QString special = rs.text(0, QStringLiteral("isSpecial")).trimmed();
    bool numeric = false;
    const double n = special.toDouble(&numeric);
    if (numeric && n == 0)
        return patientType.trimmed() == QLatin1String("O") ? QStringLiteral("A") : GetRoomClassification(room);
    if ((numeric && n == 1) || special == QLatin1String("9"))
        return QStringLiteral("F");
    return GetRoomClassification(room);
}

bool IsOutPatientPlanCI(const QString& IdNum) {
    const Recordset rs = cn().query(QStringLiteral("SELECT HosPlan FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"), {IdNum});
    if (rs.isEmpty())
        return false;
    const QString plan = rs.text(0, QStringLiteral("HosPlan")).trimmed();
    return plan == QLatin1String("C") || plan == QLatin1String("I");
}

void LoadOnHand(const QString& ItemID, const QString& LocationID) {
    modGlobals.gdblOnHand = 0;
    const Recordset rs = cn().query(QStringLiteral("SELECT COALESCE(OnHand, 0) AS Onhand FROM INVENTORY.tbInvent "
                                                   "WHERE ItemID = ? AND LocationID = ?"),
                                    {ItemID, LocationID});
    if (!rs.isEmpty())
        modGlobals.gdblOnHand = rs.number(0, QStringLiteral("Onhand"));
}

bool IsHMO(const QString& IdNum) {
    const Recordset rs = cn().query(QStringLiteral("SELECT fn_IsHMO(?) AS IsHmo"), {IdNum.trimmed()});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("IsHmo")) == QLatin1String("Y");
}

void LoadAccountMarkup(const QString& IdNum) {
    const Recordset rs = cn().query(QStringLiteral(
        "SELECT A.IdNum, A.AccountNum, COALESCE(B.MarkupIn, 0) AS Mark, 1 AS Source "
        "FROM PATIENT_DATA.tbPatient A LEFT JOIN BUILD_FILE.tbCoCompany B ON A.AccountNum = B.AccountNum "
        "WHERE A.IdNum = ? AND A.DcrDate IS NULL "
        "UNION ALL "
        "SELECT A.IdNum, A.AccountNum, COALESCE(B.MarkupOut, 0) AS Mark, 2 AS Source "
        "FROM PATIENT_DATA.tbOutPatient A LEFT JOIN BUILD_FILE.tbCoCompany B ON A.AccountNum = B.AccountNum "
        "WHERE A.IdNum = ? AND A.DcrDate IS NULL "
        "ORDER BY Source"),
        {IdNum, IdNum});
    // A number that is no current admission or visit has no company either.
    modGlobals.gstrAccountNum = rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("AccountNum"));
    modGlobals.gdblAccountMarkup = rs.isEmpty() ? 0.0 : rs.number(0, QStringLiteral("Mark"));
}

bool IsPNFPatient(const QString& drugCode) {
    return anyRow(QStringLiteral("STATION.CheckIfPNF"), {drugCode});
}

bool IsValidPHICPatient(const QString& IdNum) {
    return anyRow(QStringLiteral("STATION.CheckIfValidPHICPatient"), {IdNum});
}

bool IsHemodialysisClassification(const QString& drugCode) {
    return anyRow(QStringLiteral("HEMODIALYSIS.CheckClassificationType"), {drugCode.trimmed()});
}

QString GenerateChargeSlipFormat(const QString& departmentCode, const QString& patientKind) {
    const Recordset rs = cn().callProcedure(QStringLiteral("CLINICAL_AREA.spGenerateChargeSlipFormat"),
                                            {departmentCode, patientKind});
    if (rs.isEmpty()) {
        modGlobals.gstrChargeSlipFormat.clear();
        throw DbError(QStringLiteral("No charge slip number could be made: the charge slip set-up has no row for "
                                     "department %1.")
                          .arg(departmentCode));
    }
    modGlobals.gstrChargeSlipFormat = rs.text(0, QStringLiteral("ChargeSlip"));
    return modGlobals.gstrChargeSlipFormat;
}

bool IsAccountClosed() {
    Dravik::clsPatientSearch* search = modGlobals.gobjPatientSearch.get();
    if (!search)
        throw DbError(QStringLiteral("The patient search component is not connected."));
    search->Admission.Refresh();
    if (!search->Admission.BillingDate.isValid())
        return false;
    orvan::ui::msg(QStringLiteral("The patient's account has already been closed. ") + QStringLiteral("\n\n") +
                       QStringLiteral("If you have transaction to make, please notify the Billing staff") +
                       QStringLiteral(" immediately for further instructions."),
                   orvan::ui::Buttons::Ok, orvan::ui::Icon::Exclamation, QStringLiteral("Notification"));
    return true;
}

void EraseCreditMemo(const QString& userID, const QString& IdNum, const QString& refNum) {
    cn().callProcedure(QStringLiteral("INVENTORY.Pharma_EraseCM"), {userID, IdNum, refNum});
}

bool CreditMemoExists(const QString& creditMemoNum) {
    return !cn().query(QStringLiteral("SELECT IdNum FROM INVENTORY.tbInvStockCard WHERE CreditMemoNum = ? LIMIT 1"),
                       {creditMemoNum.trimmed()})
                .isEmpty();
}

void AppendCreditMemo(const QString& userID, const QString& refNum, const QString& description, double quantity,
                      double amount, const QString& chargeSlip, qint16 qtyIssued, const QString& IdNum) {
    cn().callProcedure(QStringLiteral("INVENTORY.Pharma_AppendCM"),
                       {userID, refNum, description.left(90), quantity, amount, chargeSlip, int(qtyIssued), IdNum});
}

qint16 GetProcParamCount(const QString& database, const QString& procedure) {
    const orvan::db::Procedure* p =
        orvan::db::ProcedureRegistry::find(database.trimmed() + QLatin1Char('.') + procedure.trimmed());
    if (!p)
        return 0;
    return qint16(std::min<qsizetype>(p->params.size(), std::numeric_limits<qint16>::max()));
}

} // namespace modGlobalsFn

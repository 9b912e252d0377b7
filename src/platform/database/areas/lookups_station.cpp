// The ward stations', hemodialysis unit's and reports database's small
// procedures that charge entry asks before it takes an item: the patient's
// rate type and room class, the national-formulary and health-insurance
// checks, the hemodialysis classification, today's requests of the
// same item, and what the patient was already charged.
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("lookups_station"), 45, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS STATION.tbPHICMember (
  IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
  PHICNum VARCHAR(20),
  MemberType VARCHAR(20),
  ValidUntil TIMESTAMP
);
CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHDClassification (
  ClassificationCode VARCHAR(10) NOT NULL PRIMARY KEY,
  Description VARCHAR(60)
);
)"), {}});

QString text(const QVariantList& a, int i, const char* proc) {
    return textArg(a, i, QString::fromLatin1(proc), 0);
}

// The rate type of a patient: "0" regular, "1" service, "9" special, or the
// admission type as recorded.  Visits are always regular; no row for a number
// that is neither an admission nor a visit.
Recordset patientType(Connection& c, const QVariantList& a) {
    const QString id = text(a, 0, "sp_Nurse_Get_PatientType").trimmed();
    const QString type = text(a, 1, "sp_Nurse_Get_PatientType").trimmed().toUpper();
    if (type == QLatin1String("O") || type == QLatin1String("W"))
        return c.query(QStringLiteral("SELECT '0' AS isSpecial FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"), {id});
    return c.query(QStringLiteral("SELECT COALESCE(NULLIF(t.AdmissionTypeID, ''), '0') AS isSpecial "
                                  "FROM PATIENT_DATA.tbPatient p LEFT JOIN PATIENT_DATA.tbPatient2 t ON t.IdNum = p.IdNum "
                                  "WHERE p.IdNum = ?"),
                   {id});
}

Recordset roomClassification(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT RoomID, RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"),
                   {text(a, 0, "sp_Nurse_Get_RoomClassification").trimmed()});
}

Recordset checkPnf(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT ItemID, GenericName FROM INVENTORY.tbInvMaster WHERE ItemID = ? AND PNF = 'Y'"),
                   {text(a, 0, "CheckIfPNF")});
}

// A member whose cover has not run out by the server's today.
Recordset checkPhic(Connection& c, const QVariantList& a) {
    const QDateTime today(c.serverNow().date(), QTime(0, 0));
    return c.query(QStringLiteral("SELECT IdNum, PHICNum FROM STATION.tbPHICMember "
                                  "WHERE IdNum = ? AND (ValidUntil IS NULL OR ValidUntil >= ?)"),
                   {text(a, 0, "CheckIfValidPHICPatient"), today});
}

Recordset checkHemoClass(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT m.ItemID, m.ClassificationCode FROM INVENTORY.tbInvMaster m "
                                  "JOIN HEMODIALYSIS.tbHDClassification h ON h.ClassificationCode = m.ClassificationCode "
                                  "WHERE m.ItemID = ?"),
                   {text(a, 0, "CheckClassificationType").trimmed()});
}

// Today's log-book rows of one admission, item and department.  A row is
// still open while the pharmacy or supply room has neither processed ("1",
// "X") nor revoked ("R", "C") it.
const QString kOpen = QStringLiteral("COALESCE(RecordStatus, '') NOT IN ('1', 'X', 'R', 'C', 'W')");
const QString kProcessed = QStringLiteral("RecordStatus IN ('1', 'X')");

QVariantList todayArgs(Connection& c, const QVariantList& a, const char* proc) {
    const QDate today = c.serverNow().date();
    return {text(a, 0, proc).trimmed(), text(a, 1, proc).trimmed(), text(a, 2, proc).trimmed(),
            QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))};
}

Recordset checkExamStatus(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT RequestNum, RequestDate, RecordStatus FROM STATION.tbNurseLogBook "
                                  "WHERE IdNum = ? AND ItemID = ? AND RevenueID = ? AND RequestDate >= ? AND RequestDate < ? AND ") +
                       kOpen + QStringLiteral(" ORDER BY RequestDate DESC"),
                   todayArgs(c, a, "Nurse_CheckExamStatus"));
}

Recordset checkExamPosted(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT RequestNum, ProcessDate, ProcessBy FROM STATION.tbNurseLogBook "
                                  "WHERE IdNum = ? AND ItemID = ? AND RevenueID = ? AND ProcessDate >= ? AND ProcessDate < ? AND ") +
                       kProcessed + QStringLiteral(" ORDER BY ProcessDate DESC"),
                   todayArgs(c, a, "Nurse_CheckExam_Posted"));
}

// What the patient stands charged with for one item: the net of its
// stock-card movements (issues less reversals), or, for an item that posts
// no stock movement to the patient (an exam, a doctor's fee, other revenue),
// the net of its bill lines on the suite's ledger; and the last charge's
// time.  An item with stock movements is never counted again through its
// bill line.  No row when the patient was never charged with the item.
Recordset currentCharges(Connection& c, const QVariantList& a) {
    const QString idNum = text(a, 0, "sp_Check_CurrentCharges").trimmed();
    const QString dept = text(a, 1, "sp_Check_CurrentCharges").trimmed();
    const QString item = text(a, 2, "sp_Check_CurrentCharges").trimmed();
    const QString stock = QStringLiteral("FROM INVENTORY.tbInvStockCard s WHERE s.IdNum = ? AND s.ItemID = ? "
                                         "AND (s.RevenueID = ? OR s.StockCardRevenueID = ?)");
    return c.query(QStringLiteral("SELECT SUM(t.Amount) AS Amount, MAX(t.TransDate) AS DateCharge FROM ("
                                  "SELECT s.Amount AS Amount, s.TransDate AS TransDate ") + stock +
                       QStringLiteral(" UNION ALL SELECT COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0), l.TransDate "
                                      "FROM BILLING.tbBillPatientLedger l WHERE l.IdNum = ? AND l.ItemID = ? AND l.RevenueID = ? "
                                      "AND NOT EXISTS (SELECT 1 ") + stock +
                       QStringLiteral(")) t HAVING COUNT(*) > 0"),
                   {idNum, item, dept, dept, idNum, item, dept, idNum, item, dept, dept});
}

const bool procs = [] {
    const QString s = QStringLiteral("STATION.");
    ProcedureRegistry::add({s + QStringLiteral("sp_Nurse_Get_PatientType"),
                            {{QStringLiteral("@IdNum")}, {QStringLiteral("@PatientType")}}, patientType});
    ProcedureRegistry::add({s + QStringLiteral("sp_Nurse_Get_RoomClassification"), {{QStringLiteral("@RoomID")}},
                            roomClassification});
    ProcedureRegistry::add({s + QStringLiteral("CheckIfPNF"), {{QStringLiteral("@ItemID")}}, checkPnf});
    ProcedureRegistry::add({s + QStringLiteral("CheckIfValidPHICPatient"), {{QStringLiteral("@IdNum")}}, checkPhic});
    ProcedureRegistry::add({s + QStringLiteral("Nurse_CheckExamStatus"),
                            {{QStringLiteral("@IdNum")}, {QStringLiteral("@ItemID")}, {QStringLiteral("@RevenueID")}},
                            checkExamStatus});
    ProcedureRegistry::add({s + QStringLiteral("Nurse_CheckExam_Posted"),
                            {{QStringLiteral("@IdNum")}, {QStringLiteral("@ItemID")}, {QStringLiteral("@RevenueID")}},
                            checkExamPosted});
    ProcedureRegistry::add({QStringLiteral("HEMODIALYSIS.CheckClassificationType"), {{QStringLiteral("@ItemID")}},
                            checkHemoClass});
    ProcedureRegistry::add({QStringLiteral("REPORTS.sp_Check_CurrentCharges"),
                            {{QStringLiteral("@IdNum")}, {QStringLiteral("@RevenueID")}, {QStringLiteral("@ItemID")}},
                            currentCharges});
    return true;
}();

void hemoClasses(Connection& c) {
    c.execute(QStringLiteral("INSERT INTO HEMODIALYSIS.tbHDClassification (ClassificationCode, Description) VALUES (?,?)"),
              {QStringLiteral("HDM"), QStringLiteral("HEMODIALYSIS MEDICINES")});
    c.execute(QStringLiteral("INSERT INTO HEMODIALYSIS.tbHDClassification (ClassificationCode, Description) VALUES (?,?)"),
              {QStringLiteral("HDS"), QStringLiteral("HEMODIALYSIS SUPPLIES")});
}

const bool fixture = Fixture::add({QStringLiteral("lookups_station"), 45, [](Connection& c) { hemoClasses(c); }});

// Insurance members: every fourth current admission, a few of them lapsed.
const bool demo = Demo::add({QStringLiteral("lookups_station"), 26, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM STATION.tbPHICMember"));
    c.execute(QStringLiteral("DELETE FROM HEMODIALYSIS.tbHDClassification"));
    hemoClasses(c);
    const Recordset adm = c.query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IdNum"));
    for (int i = 0; i < adm.recordCount(); i += 4) {
        const bool lapsed = (i / 4) % 5 == 4;
        c.execute(QStringLiteral("INSERT INTO STATION.tbPHICMember (IdNum, PHICNum, MemberType, ValidUntil) VALUES (?,?,?,?)"),
                  {adm.text(i, QStringLiteral("IdNum")), QStringLiteral("PH-%1").arg(10000000 + i * 37),
                   i % 8 == 0 ? QStringLiteral("DEPENDENT") : QStringLiteral("MEMBER"),
                   QDateTime(o.today().addDays(lapsed ? -30 : 300), QTime(0, 0))});
    }
}});

} // namespace
} // namespace orvan::db

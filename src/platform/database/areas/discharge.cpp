// Discharge clearance and the kidney-patient listing.
//
// The ward nurses' discharge notices live in STATION.tbNurseDischargeNotice
// (station.cpp); the section's clearance is the ZQ columns of the notice row:
// ZQClearDate, ZQClearedBy, ZQClearRemarks.  A patient counts as cleared when
// ZQClearDate is set, which is what the in-patient list's clearance check and
// the discharge poll read.
//
// The kidney-patient listing is the hemodialysis unit's register of patients;
// the kidney search lists the admissions or out-patient visits of the
// registered patients.
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("discharge"), 40, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbKidneyPatient (
  HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
  EnrolledDate TIMESTAMP,
  Remarks VARCHAR(100)
);
)"), {}});

// --- discharge notices ---------------------------------------------------------

// The patient's name and room come from the admission when it is known; a
// notice for an admission the patient records do not hold still shows.
// "LAST, FIRST MIDDLE", as the suite writes a name; empty when unknown.
QString fullName(const QString& t) {
    return QStringLiteral("CASE WHEN %1.LastName IS NULL THEN '' ELSE TRIM(%1.LastName || ', ' || "
                          "TRIM(COALESCE(%1.FirstName, '') || ' ' || COALESCE(%1.MiddleName, ''))) END")
        .arg(t);
}

const QString kNoticeColumns = fullName(QStringLiteral("m")) + QStringLiteral(
    " AS PatientName, COALESCE(p.RoomID, n.RoomID) AS RoomID, n.IdNum, n.DischargeNurse, n.NoticeDate, "
    "n.ZQClearDate AS ClearDate, n.NoticeID");

// Every notice not yet cleared, and the cleared ones of patients who are still
// admitted: a cleared notice leaves the list when the patient goes home.
// Two index ranges (uncleared notices; admissions without a discharge date)
// so the list stays quick however many old notices there are.  Oldest notice
// first; a notice without a time comes last.
Recordset loadDischargeNotice(Connection& c, const QVariantList&) {
    return c.query(
        QStringLiteral("SELECT PatientName, RoomID, IdNum, DischargeNurse, NoticeDate, ClearDate FROM ("
                       " SELECT %1 FROM STATION.tbNurseDischargeNotice n"
                       " LEFT JOIN PATIENT_DATA.tbPatient p ON p.IdNum = n.IdNum"
                       " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = COALESCE(p.HospNum, n.HospNum)"
                       " WHERE n.ZQClearDate IS NULL"
                       " UNION ALL"
                       " SELECT %1 FROM PATIENT_DATA.tbPatient p"
                       " JOIN STATION.tbNurseDischargeNotice n ON n.IdNum = p.IdNum"
                       " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
                       " WHERE p.DcrDate IS NULL AND n.ZQClearDate IS NOT NULL"
                       ") x ORDER BY CASE WHEN NoticeDate IS NULL THEN 1 ELSE 0 END, NoticeDate, IdNum, NoticeID")
            .arg(kNoticeColumns));
}

// One notice with the patient's admission.  With several notices for one
// admission the newest is shown.
Recordset loadDischargeNoticePatient(Connection& c, const QVariantList& a) {
    const QString idNum = textArg(a, 0, QStringLiteral("CLINICAL_AREA.sp_Orvan_LoadDischargeNoticePatient"), 20);
    return c.query(QStringLiteral(
        "SELECT m.LastName, m.FirstName, m.MiddleName, COALESCE(p.HospNum, n.HospNum) AS HospNum, n.IdNum, "
        "p.AdmDate, COALESCE(p.RoomID, n.RoomID) AS RoomID, "
        "CASE WHEN d.DoctorID IS NULL THEN p.AttendingDr1 ELSE %1 END AS Doctor, n.NoticeDate, "
        "n.OrderedDate, n.DischargeNurse, n.Remarks, n.ZQClearedBy AS UserID, n.ZQClearDate AS ClearDate, "
        "n.ZQClearRemarks AS ClearRemarks "
        "FROM STATION.tbNurseDischargeNotice n "
        "LEFT JOIN PATIENT_DATA.tbPatient p ON p.IdNum = n.IdNum "
        "LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = COALESCE(p.HospNum, n.HospNum) "
        "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
        "WHERE n.IdNum = ? ORDER BY n.NoticeID DESC LIMIT 1").arg(fullName(QStringLiteral("d"))),
        {idNum});
}

// The section's requests for the admission that still wait for it: sent by
// the ward and not yet taken over, or charged and not yet resulted.
Recordset pendingRequestPatient(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("RADIOLOGY.spRadio_PendingRequestPatient");
    const QString idNum = textArg(a, 0, proc, 20).trimmed();
    const QString dept = textArg(a, 1, proc, 10).trimmed();
    return c.query(QStringLiteral(
        "SELECT RequestNum, ItemID, Description, RequestDate FROM STATION.tbNurseCommunicationFile "
        "WHERE IdNum = ? AND RevenueID = ? AND (RecordStatus IS NULL OR RecordStatus = '') "
        "UNION ALL "
        "SELECT RequestNum, ItemID, Description, RequestDate FROM STATION.tbNurseLogBook "
        "WHERE IdNum = ? AND RevenueID = ? AND RecordStatus = 'X'"),
        {idNum, dept, idNum, dept});
}

// Clears every notice of the admission that is not cleared yet.  Refuses when
// there is none, so a clearance that changed nothing (no notice, or another
// workstation cleared it first) is never reported as done.
Recordset clearPatientForDischarge(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.sp_Orvan_ClearPatientForDischarge");
    const QString idNum = textArg(a, 0, proc, 20);
    const QString employee = textArg(a, 1, proc, 20);
    const QString remarks = textArg(a, 2, proc, 30);
    const int n = c.execute(QStringLiteral(
        "UPDATE STATION.tbNurseDischargeNotice SET ZQClearDate = ?, ZQClearedBy = ?, ZQClearRemarks = ? "
        "WHERE IdNum = ? AND ZQClearDate IS NULL"),
        {c.serverNow(), employee, remarks, idNum});
    if (n == 0)
        throw DbError(QStringLiteral("The admission has no discharge notice waiting for clearance."));
    return {};
}

// --- kidney-patient listing ----------------------------------------------------

// A typed prefix for LIKE: the user's % and _ are matched as themselves.
QString likePrefix(const QString& typed) {
    QString s = typed.trimmed().toUpper();
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s + QLatin1Char('%');
}

// 'A': the registered patients' admissions; 'O': their out-patient visits.
// Each box narrows by prefix (last name ignoring case); empty boxes list all.
Recordset kidneyGetPatient(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("STATION.spKidney_GetPatient");
    const QString kind = textArg(a, 0, proc, 1).trimmed().toUpper();
    const QString lastName = textArg(a, 1, proc).trimmed();
    const QString hospNum = textArg(a, 2, proc).trimmed();
    const QString idNum = textArg(a, 3, proc).trimmed();
    const QString visits = kind == QLatin1String("O") ? QStringLiteral("PATIENT_DATA.tbOutPatient")
                                                       : QStringLiteral("PATIENT_DATA.tbPatient");
    QString sql = QStringLiteral(
        "SELECT v.HospNum, v.IdNum, %2 AS PatientName, v.AdmDate, v.BillingDate "
        "FROM HEMODIALYSIS.tbKidneyPatient k "
        "JOIN %1 v ON v.HospNum = k.HospNum "
        "LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = v.HospNum WHERE 1 = 1")
                      .arg(visits, fullName(QStringLiteral("m")));
    QVariantList params;
    if (!lastName.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(m.LastName) LIKE ? ESCAPE '\\'");
        params << likePrefix(lastName);
    }
    if (!hospNum.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(v.HospNum) LIKE ? ESCAPE '\\'");
        params << likePrefix(hospNum);
    }
    if (!idNum.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(v.IdNum) LIKE ? ESCAPE '\\'");
        params << likePrefix(idNum);
    }
    sql += QStringLiteral(" ORDER BY m.LastName, m.FirstName, v.AdmDate DESC, v.IdNum");
    const Recordset rs = c.query(sql, params);
    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({rs.value(r, QStringLiteral("HospNum")), rs.value(r, QStringLiteral("IdNum")),
                        rs.value(r, QStringLiteral("PatientName")),
                        Recordset::toDateTime(rs.value(r, QStringLiteral("AdmDate"))),
                        Recordset::toDateTime(rs.value(r, QStringLiteral("BillingDate")))});
    return Recordset({QStringLiteral("Hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                      QStringLiteral("admission date"), QStringLiteral("Billing Date")},
                     rows);
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvan_LoadDischargeNotice"), {}, loadDischargeNotice});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvan_LoadDischargeNoticePatient"),
                            {{QStringLiteral("@IdNum"), QMetaType::QString, 20}}, loadDischargeNoticePatient});
    ProcedureRegistry::add({QStringLiteral("RADIOLOGY.spRadio_PendingRequestPatient"),
                            {{QStringLiteral("@IdNum"), QMetaType::QString, 20},
                             {QStringLiteral("@RevenueID"), QMetaType::QString, 10}},
                            pendingRequestPatient});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvan_ClearPatientForDischarge"),
                            {{QStringLiteral("@IdNum"), QMetaType::QString, 20},
                             {QStringLiteral("@EmployeeCode"), QMetaType::QString, 20},
                             {QStringLiteral("@Remarks"), QMetaType::QString, 30}},
                            clearPatientForDischarge});
    ProcedureRegistry::add({QStringLiteral("STATION.spKidney_GetPatient"),
                            {{QStringLiteral("@Type"), QMetaType::QString, 1},
                             {QStringLiteral("@LastName")},
                             {QStringLiteral("@HospNum")},
                             {QStringLiteral("@IdNum")}},
                            kidneyGetPatient});
    return true;
}();

// --- demo ----------------------------------------------------------------------

// A few discharge notices for patients in the wards now (the first one already
// cleared by the section), and a kidney register of some patients with
// admissions or visits.
const bool demo = Demo::add({QStringLiteral("discharge"), 60, [](Connection& c, const DemoOptions& o) {
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice"));
    c.execute(QStringLiteral("DELETE FROM HEMODIALYSIS.tbKidneyPatient"));
    QRandomGenerator r(o.seed + 140);
    const QDateTime now = o.at(o.today(), QTime(9, 30));
    const Recordset inWards = c.query(QStringLiteral(
        "SELECT IdNum, HospNum, RoomID FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IdNum LIMIT 4"));
    const char* const nurses[] = {"RN LIZA MORALES", "RN BENJIE TAN", "RN CORA VILLAR", "RN DINA SALCEDO"};
    const char* const remarks[] = {"MAY GO HOME", "HOME PER DR. ORDER", "TRANSFER TO HOME CARE", "MAY GO HOME"};
    for (int i = 0; i < inWards.recordCount(); ++i) {
        const QDateTime ordered = now.addSecs(-3600 * (6 - i));
        const bool cleared = i == 0;
        c.execute(QStringLiteral(
            "INSERT INTO STATION.tbNurseDischargeNotice (IdNum, HospNum, RoomID, DischargeNurse, NoticeDate, "
            "OrderedDate, Remarks, ZQClearDate, ZQClearedBy, ZQClearRemarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {inWards.value(i, QStringLiteral("IdNum")), inWards.value(i, QStringLiteral("HospNum")),
             inWards.value(i, QStringLiteral("RoomID")), QString::fromLatin1(nurses[i]), ordered.addSecs(1800),
             ordered, QString::fromLatin1(remarks[i]),
             cleared ? QVariant(ordered.addSecs(3600)) : nullDateTime(),
             cleared ? QVariant(QStringLiteral("1002")) : nullText(),
             cleared ? QVariant(QStringLiteral("NO PENDING THERAPY")) : nullText()});
    }
    const Recordset kidney = c.query(QStringLiteral(
        "SELECT HospNum FROM PATIENT_DATA.tbMaster ORDER BY HospNum LIMIT ?"),
        {std::max(5, o.patients / 20)});
    for (int i = 0; i < kidney.recordCount(); ++i) {
        if (r.bounded(3) == 0)
            continue;
        c.execute(QStringLiteral("INSERT INTO HEMODIALYSIS.tbKidneyPatient (HospNum, EnrolledDate, Remarks) "
                                 "VALUES (?, ?, ?)"),
                  {kidney.value(i, QStringLiteral("HospNum")), now.addDays(-(30 + r.bounded(700))),
                   QStringLiteral("MAINTENANCE HEMODIALYSIS")});
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db

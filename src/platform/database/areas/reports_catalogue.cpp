// What the section's reports read: the requests and charges, the blood-gas
// results, the cash assessments, the equipment rentals and promissory notes,
// and the two census tables the admission census procedures fill; with a
// month of demo activity so that every report has rows.
#include "results_shared.h"

#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTime>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("reports_catalogue"), 60, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanMaster (
  RequestNum VARCHAR(20) NOT NULL PRIMARY KEY,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20),
  ItemID VARCHAR(20),
  RevenueID VARCHAR(10),
  Amount TYPE_MONEY,
  Quantity DOUBLE PRECISION,
  RefNum VARCHAR(30),
  UserID VARCHAR(20),
  NurseRequestNum VARCHAR(20),
  Formtype VARCHAR(2),
  PatientType VARCHAR(1),
  DoctorID VARCHAR(20),
  RequestDoctor VARCHAR(100),
  ItemFlag VARCHAR(1),
  Stat VARCHAR(1),
  RoomID VARCHAR(20),
  TransDate TIMESTAMP,
  RequestStatus VARCHAR(1),
  ReasonCancellation VARCHAR(200),
  Printed INTEGER
);
CREATE INDEX IF NOT EXISTS ixOrvanMasterDate ON CLINICAL_AREA.tbOrvanMaster (TransDate, RequestStatus);
CREATE INDEX IF NOT EXISTS ixOrvanMasterIdNum ON CLINICAL_AREA.tbOrvanMaster (IdNum, RequestStatus);
CREATE INDEX IF NOT EXISTS ixOrvanMasterHospNum ON CLINICAL_AREA.tbOrvanMaster (HospNum);
CREATE INDEX IF NOT EXISTS ixOrvanMasterRefNum ON CLINICAL_AREA.tbOrvanMaster (RefNum);
CREATE INDEX IF NOT EXISTS ixOrvanMasterItem ON CLINICAL_AREA.tbOrvanMaster (ItemID, TransDate);
CREATE TABLE IF NOT EXISTS BILLING.tbCashAssessment (
  AssessLine KEY_AUTOID,
  RefNum VARCHAR(20) NOT NULL,
  HospNum VARCHAR(20),
  PatientName VARCHAR(150),
  ItemID VARCHAR(20),
  RevenueID VARCHAR(10),
  Quantity DOUBLE PRECISION,
  Amount TYPE_MONEY,
  TransDate TIMESTAMP,
  ORNumber VARCHAR(20),
  Status VARCHAR(1),
  UserID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixCashAssessmentRef ON BILLING.tbCashAssessment (RefNum);
CREATE INDEX IF NOT EXISTS ixCashAssessmentDate ON BILLING.tbCashAssessment (TransDate, RevenueID);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanRental (
  RentalID KEY_AUTOID,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20),
  Equipment VARCHAR(100) NOT NULL,
  RentDate TIMESTAMP NOT NULL,
  ReturnDate TIMESTAMP,
  DailyRate TYPE_MONEY,
  Days INTEGER,
  Amount TYPE_MONEY,
  UserID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixOrvanRentalDate ON CLINICAL_AREA.tbOrvanRental (RentDate);
CREATE INDEX IF NOT EXISTS ixOrvanRentalIdNum ON CLINICAL_AREA.tbOrvanRental (IdNum);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanPromissoryNote (
  NoteNum VARCHAR(20) NOT NULL PRIMARY KEY,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20),
  NoteDate TIMESTAMP NOT NULL,
  DueDate TIMESTAMP,
  Amount TYPE_MONEY,
  AmountPaid TYPE_MONEY,
  Guarantor VARCHAR(150),
  Status VARCHAR(1),
  UserID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixOrvanPromissoryDate ON CLINICAL_AREA.tbOrvanPromissoryNote (NoteDate);
CREATE INDEX IF NOT EXISTS ixOrvanPromissoryIdNum ON CLINICAL_AREA.tbOrvanPromissoryNote (IdNum);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbCensusByStation (
  SessionKey VARCHAR(64) NOT NULL,
  CensusDate TIMESTAMP NOT NULL,
  StationID VARCHAR(20),
  Beginning INTEGER,
  Admissions INTEGER,
  Discharges INTEGER,
  Remaining INTEGER
);
CREATE INDEX IF NOT EXISTS ixCensusByStationSession ON PATIENT_DATA.tbCensusByStation (SessionKey, StationID);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbCensusAllPatient (
  SessionKey VARCHAR(64) NOT NULL,
  CensusDate TIMESTAMP NOT NULL,
  IdNum VARCHAR(20),
  HospNum VARCHAR(20),
  PatientName VARCHAR(150),
  RoomID VARCHAR(20),
  StationID VARCHAR(20),
  AdmDate TIMESTAMP,
  Doctor VARCHAR(150),
  DaysStay INTEGER
);
CREATE INDEX IF NOT EXISTS ixCensusAllPatientSession ON PATIENT_DATA.tbCensusAllPatient (SessionKey, StationID, PatientName);
)"), {}});

// The census day's first moment, from the date the command passes (a date
// value, or a date text as the older callers wrote it).
QDateTime censusDay(const QVariantList& a, const QString& proc, Connection& c) {
    const QVariant v = arg(a, 0);
    QDate d;
    if (v.typeId() == QMetaType::QDate) d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime) d = v.toDateTime().date();
    else {
        const QString s = v.toString().trimmed();
        for (const char* f : {"yyyy/MM/dd", "MM/dd/yyyy", "yyyy-MM-dd"}) {
            d = QDate::fromString(s, QLatin1String(f));
            if (d.isValid()) break;
        }
        if (!d.isValid() && s.isEmpty()) d = c.serverNow().date();
    }
    if (!d.isValid()) throw DbError(QStringLiteral("%1: \"%2\" is no date.").arg(proc, v.toString()));
    return QDateTime(d, QTime(0, 0));
}

// The admissions present on a day: admitted before its end, not discharged
// before its start.  Stations come from the room.
const char* kPresentFrom = R"(
  FROM PATIENT_DATA.tbPatient p
  LEFT JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID
  LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum
  LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1)";

const bool censusByStation = ProcedureRegistry::add(
    {QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), {{QStringLiteral("@CensusDate")}, {QStringLiteral("@Station")}},
     [](Connection& c, const QVariantList& a) {
         const QDateTime day = censusDay(a, QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), c);
         const QDateTime next = day.addDays(1);
         Transaction tx(c);
         c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCensusByStation WHERE SessionKey = ?"), {c.sessionKey()});
         c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCensusByStation "
                                  "(SessionKey, CensusDate, StationID, Beginning, Admissions, Discharges, Remaining) "
                                  "SELECT CAST(? AS VARCHAR(64)), CAST(? AS TIMESTAMP), COALESCE(r.StationID, 'NO STATION'), "
                                  "SUM(CASE WHEN p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?) THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN p.AdmDate >= ? AND p.AdmDate < ? THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN p.DcrDate >= ? AND p.DcrDate < ? THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?) THEN 1 ELSE 0 END)") +
                       QString::fromLatin1(kPresentFrom) +
                       QStringLiteral(" WHERE p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?) "
                                      "GROUP BY COALESCE(r.StationID, 'NO STATION')"),
                   {c.sessionKey(), day, day, day, day, next, day, next, next, next, next, day});
         tx.commit();
         return Recordset{};
     }});

const bool censusAllPatient = ProcedureRegistry::add(
    {QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), {{QStringLiteral("@CensusDate")}, {QStringLiteral("@Station")}},
     [](Connection& c, const QVariantList& a) {
         const QDateTime day = censusDay(a, QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), c);
         const QDateTime next = day.addDays(1);
         const Recordset rs = c.query(
             QStringLiteral("SELECT p.IdNum, p.HospNum, p.RoomID, r.StationID, p.AdmDate, "
                            "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS PatientName, "
                            "COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') AS Doctor") +
                 QString::fromLatin1(kPresentFrom) +
                 QStringLiteral(" WHERE p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?) ORDER BY p.IdNum"),
             {next, next});
         Transaction tx(c);
         c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCensusAllPatient WHERE SessionKey = ?"), {c.sessionKey()});
         for (int i = 0; i < rs.recordCount(); ++i) {
             const QDateTime adm = rs.dateTime(i, QStringLiteral("AdmDate"));
             const QString doctor = rs.text(i, QStringLiteral("Doctor")).trimmed();
             c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCensusAllPatient (SessionKey, CensusDate, IdNum, HospNum, "
                                      "PatientName, RoomID, StationID, AdmDate, Doctor, DaysStay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {c.sessionKey(), day, rs.text(i, QStringLiteral("IdNum")), rs.text(i, QStringLiteral("HospNum")),
                        rs.text(i, QStringLiteral("PatientName")).trimmed(), rs.text(i, QStringLiteral("RoomID")),
                        rs.text(i, QStringLiteral("StationID")), adm,
                        doctor == QLatin1String(",") ? QString() : doctor,
                        adm.isValid() ? int(adm.date().daysTo(day.date())) : 0});
         }
         tx.commit();
         return Recordset{};
     }});

// --- a month of demo activity -------------------------------------------------

struct Exam { QString id, name, formType; double rate; };
struct Stay { QString idNum, hospNum, room, doctor; QDate from, to; };

const bool demo = Demo::add({QStringLiteral("reports_catalogue"), 80, [](Connection& c, const DemoOptions& o) {
    for (const char* t : {"CLINICAL_AREA.tbOrvanResult", "CLINICAL_AREA.tbOrvanLogBook", "CLINICAL_AREA.tbOrvanResultPeak",
                          "CLINICAL_AREA.tbOrvanMaster", "BILLING.tbCashAssessment",
                          "CLINICAL_AREA.tbOrvanRental", "CLINICAL_AREA.tbOrvanPromissoryNote", "PATIENT_DATA.tbCensusByStation",
                          "PATIENT_DATA.tbCensusAllPatient"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    QRandomGenerator r(o.seed + 212);

    QVector<Exam> exams;
    const Recordset ex = c.query(QStringLiteral("SELECT VekExamID, VekExam, FormType, RateA, Outpatient FROM BUILD_FILE.tbCoVekExam "
                                                "WHERE RevenueID = ? ORDER BY VekExamID"),
                                 {QStringLiteral("ZQ")});
    for (int i = 0; i < ex.recordCount(); ++i) {
        const double rate = ex.number(i, QStringLiteral("RateA")) > 0 ? ex.number(i, QStringLiteral("RateA"))
                                                                       : ex.number(i, QStringLiteral("Outpatient"));
        exams.push_back({ex.text(i, QStringLiteral("VekExamID")), ex.text(i, QStringLiteral("VekExam")),
                         ex.text(i, QStringLiteral("FormType")), rate > 0 ? rate : 450.0});
    }
    if (exams.isEmpty()) exams = {{QStringLiteral("ABG01"), QStringLiteral("ARTERIAL BLOOD GAS"), QStringLiteral("A"), 1250},
                                  {QStringLiteral("NEB01"), QStringLiteral("NEBULIZATION"), QString(), 350},
                                  {QStringLiteral("OXY01"), QStringLiteral("OXYGEN THERAPY PER HOUR"), QString(), 120}};

    QVector<Stay> stays;
    const Recordset st = c.query(QStringLiteral("SELECT IdNum, HospNum, RoomID, AttendingDr1, AdmDate, DcrDate FROM PATIENT_DATA.tbPatient"));
    for (int i = 0; i < st.recordCount(); ++i) {
        const QDateTime adm = st.dateTime(i, QStringLiteral("AdmDate"));
        const QDateTime dcr = st.dateTime(i, QStringLiteral("DcrDate"));
        stays.push_back({st.text(i, QStringLiteral("IdNum")), st.text(i, QStringLiteral("HospNum")), st.text(i, QStringLiteral("RoomID")),
                         st.text(i, QStringLiteral("AttendingDr1")), adm.isValid() ? adm.date() : o.today.addDays(-60),
                         dcr.isValid() ? dcr.date() : o.today.addDays(1)});
    }
    QVector<Stay> visits;
    const Recordset op = c.query(QStringLiteral("SELECT IdNum, HospNum, DoctorID, AdmDate FROM PATIENT_DATA.tbOutPatient"));
    for (int i = 0; i < op.recordCount(); ++i) {
        const QDateTime adm = op.dateTime(i, QStringLiteral("AdmDate"));
        visits.push_back({op.text(i, QStringLiteral("IdNum")), op.text(i, QStringLiteral("HospNum")), QStringLiteral("OPD"),
                          op.text(i, QStringLiteral("DoctorID")), adm.isValid() ? adm.date() : o.today, o.today});
    }
    QStringList staff;
    const Recordset us = c.query(QStringLiteral("SELECT EmployeeID FROM PASSWORD.tbPasswordMaster WHERE DeptID = ? ORDER BY EmployeeID"),
                                 {QStringLiteral("ZQ")});
    for (int i = 0; i < us.recordCount(); ++i) staff << us.text(i, QStringLiteral("EmployeeID"));
    if (staff.isEmpty()) staff << QStringLiteral("0001");
    QStringList doctorNames;
    const Recordset dr = c.query(QStringLiteral("SELECT DoctorID, LastName FROM BUILD_FILE.tbCoDoctor ORDER BY DoctorID"));
    for (int i = 0; i < dr.recordCount(); ++i) doctorNames << dr.text(i, QStringLiteral("DoctorID"));

    Transaction tx(c);
    int requestNum = 500001, slip = 8801, receipt = 33001, cashRef = 7001;
    for (int back = 30; back >= 0; --back) {
        const QDate day = o.today.addDays(-back);
        const int count = 6 + int(r.bounded(10));
        // A charge slip holds one patient's charges of the day: re-printing
        // it shows only that patient's lines and total.
        QHash<QString, int> slipOfStay;
        for (int k = 0; k < count; ++k) {
            const Exam& e = exams[int(r.bounded(int(exams.size())))];
            // 0-5 in-patient, 6-7 out-patient, 8-9 cash basis; today has one of each at least.
            const int kind = back == 0 && k < 3 ? (k == 0 ? 8 : k == 1 ? 6 : 0) : int(r.bounded(10));
            Stay s;
            QString type = QStringLiteral("I");
            if (kind >= 6 && kind <= 7 && !visits.isEmpty()) {
                s = visits[int(r.bounded(int(visits.size())))];
                type = QStringLiteral("O");
            } else {
                QVector<int> present;
                for (int i = 0; i < stays.size(); ++i)
                    if (stays[i].from <= day && stays[i].to >= day) present << i;
                if (present.isEmpty()) continue;
                s = stays[present[int(r.bounded(int(present.size())))]];
            }
            const bool cash = kind >= 8;
            const QDateTime at(day, QTime(7 + int(r.bounded(13)), int(r.bounded(60))));
            const int status = back == 0 && k < 3 ? 10 : int(r.bounded(20));
            const QString reqStatus = status == 0 ? QStringLiteral("R") : status < 5 ? QStringLiteral("X") : QStringLiteral("W");
            const double qty = e.rate < 200 ? 1 + r.bounded(4) : 1;
            const QString num = QString::number(requestNum++);
            if (!cash && !slipOfStay.contains(s.idNum))
                slipOfStay.insert(s.idNum, slip++);
            const QString ref = cash ? QStringLiteral("OR%1").arg(receipt++) : QStringLiteral("C%1ZQ").arg(slipOfStay.value(s.idNum));
            const QString doctor = !s.doctor.isEmpty() ? s.doctor
                                   : doctorNames.isEmpty() ? QString() : doctorNames[int(r.bounded(int(doctorNames.size())))];
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, "
                                     "Quantity, RefNum, UserID, NurseRequestNum, Formtype, PatientType, DoctorID, ItemFlag, Stat, RoomID, "
                                     "TransDate, RequestStatus, ReasonCancellation, Printed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {num, s.hospNum, s.idNum, e.id, QStringLiteral("ZQ"), e.rate * qty, qty, ref, staff[int(r.bounded(int(staff.size())))],
                       cash ? QString() : num, e.formType, type, doctor, QStringLiteral("0"), r.bounded(6) == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                       s.room, at, reqStatus, reqStatus == QLatin1String("R") ? QVariant(QStringLiteral("WRONG EXAM REQUESTED")) : nullText(), 1});
            // Blood-gas exams (result form "A") that were resulted have their
            // result, written as the site's result form writes it.
            if (reqStatus == QLatin1String("W") && e.formType == QLatin1String("A")) {
                const double ph = 7.30 + r.bounded(16) / 100.0;
                DemoResult res;
                res.requestNum = num;
                res.hospNum = s.hospNum;
                res.idNum = s.idNum;
                res.itemId = e.id;
                res.patientType = type;
                res.doctorId = doctor;
                res.rt = staff.first();
                res.orvanologist = doctor;
                res.interpretation = ph < 7.35 ? QStringLiteral("ACIDOSIS") : ph > 7.45 ? QStringLiteral("ALKALOSIS")
                                                                                        : QStringLiteral("NORMAL ACID-BASE BALANCE");
                res.transDate = at;
                res.resultDate = at.addSecs(3600);
                res.values = QStringList(18, QString());
                res.values[0] = QStringLiteral("%1").arg(21 + r.bounded(30));
                res.values[10] = QString::number(ph, 'f', 2);
                res.values[11] = QString::number(32 + r.bounded(16));
                res.values[12] = QString::number(70 + r.bounded(40));
                res.values[13] = QString::number(21 + r.bounded(6));
                res.values[14] = QString::number(int(r.bounded(5)) - 2);
                res.values[15] = QString::number(92 + r.bounded(8));
                res.flags = QVector<bool>(18, false);
                res.flags[ph < 7.35 ? 9 : ph > 7.45 ? 10 : 0] = true;
                saveDemoResult(c, res);
            }
        }
        // Walk-in cash assessments paid at the cashier.
        for (int k = 0; k < 1 + int(r.bounded(3)); ++k) {
            const Exam& e = exams[int(r.bounded(int(exams.size())))];
            c.execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, "
                                     "Amount, TransDate, ORNumber, Status, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("A%1").arg(cashRef++), QStringLiteral("W%1").arg(90000 + int(r.bounded(500))),
                       QStringLiteral("WALK-IN PATIENT %1").arg(int(r.bounded(200))), e.id, QStringLiteral("ZQ"), 1, e.rate,
                       QDateTime(day, QTime(9 + int(r.bounded(8)), int(r.bounded(60)))), QStringLiteral("OR%1").arg(receipt++),
                       r.bounded(12) == 0 ? QStringLiteral("R") : QStringLiteral("P"), staff.first()});
        }
    }
    // Medicines and supplies the section issued to its patients: stock-card
    // lines whose Reference names the requesting department.
    const Recordset items = c.query(QStringLiteral("SELECT i.ItemID, i.LocationID, i.SellingPriceIn FROM INVENTORY.tbInvent i "
                                                   "ORDER BY i.ItemID, i.LocationID"));
    if (!items.isEmpty() && !stays.isEmpty()) {
        int issue = 61001;
        for (int back = 30; back >= 0; --back) {
            const QDate day = o.today.addDays(-back);
            for (int k = 0; k < 2 + int(r.bounded(5)); ++k) {
                const int it = int(r.bounded(items.recordCount()));
                const Stay& s = stays[int(r.bounded(int(stays.size())))];
                const double qty = 1 + r.bounded(5);
                const double price = items.number(it, QStringLiteral("SellingPriceIn")) > 0 ? items.number(it, QStringLiteral("SellingPriceIn")) : 45;
                c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                                         "QtyIssued, Amount, UserID, Reference, LocationID, RoomID, RevenueID, TransType) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {s.hospNum, s.idNum, items.text(it, QStringLiteral("ItemID")),
                           QDateTime(day, QTime(8 + int(r.bounded(10)), int(r.bounded(60)))), QStringLiteral("SR%1").arg(issue++), -qty,
                           qty, price * qty, staff.first(), QStringLiteral("ZQ"), items.text(it, QStringLiteral("LocationID")), s.room,
                           items.text(it, QStringLiteral("LocationID")), QStringLiteral("ISS")});
            }
        }
    }
    const char* equipment[] = {"MECHANICAL VENTILATOR", "BIPAP MACHINE", "OXYGEN CONCENTRATOR", "PULSE OXIMETER", "NEBULIZER KIT"};
    const double rates[] = {3500, 2200, 900, 350, 150};
    for (int i = 0; i < 18 && !stays.isEmpty(); ++i) {
        const Stay& s = stays[int(r.bounded(int(stays.size())))];
        const int e = int(r.bounded(5));
        const QDate from = o.today.addDays(-int(r.bounded(30)));
        const int days = 1 + int(r.bounded(7));
        const QDate to = from.addDays(days);
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanRental (HospNum, IdNum, Equipment, RentDate, ReturnDate, DailyRate, "
                                 "Days, Amount, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {s.hospNum, s.idNum, QString::fromLatin1(equipment[e]), QDateTime(from, QTime(10, 0)),
                   to <= o.today ? QVariant(QDateTime(to, QTime(10, 0))) : nullDateTime(), rates[e], days, rates[e] * days, staff.first()});
    }
    for (int i = 0; i < 12 && !stays.isEmpty(); ++i) {
        const Stay& s = stays[int(r.bounded(int(stays.size())))];
        const QDate on = o.today.addDays(-int(r.bounded(30)));
        const double amount = 1500 + 250 * int(r.bounded(40));
        const double paid = r.bounded(3) == 0 ? amount : 500 * int(r.bounded(3));
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanPromissoryNote (NoteNum, HospNum, IdNum, NoteDate, DueDate, Amount, "
                                 "AmountPaid, Guarantor, Status, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("PN-%1").arg(2401 + i), s.hospNum, s.idNum, QDateTime(on, QTime(14, 0)),
                   QDateTime(on.addDays(30), QTime(0, 0)), amount, paid, QStringLiteral("GUARANTOR %1").arg(i + 1),
                   paid >= amount ? QStringLiteral("P") : QStringLiteral("O"), staff.first()});
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db

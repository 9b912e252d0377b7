// The section's requests and charges (in-patient, out-patient and cash), one
// row per exam requested, with a month of demo requests.
#include "demo_shared.h"
#include "results_shared.h"
#include "platform/database/Schema.h"

#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <QTime>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("requests"), 60, QStringLiteral(R"(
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
)"), {}});

// A request's printed mark is one letter, "Y" once its request form was
// printed from the transaction list and empty until then; a stored 1 of the
// former whole-number mark reads "Y", anything else empty.
const bool printedMark = Schema::addStep({QStringLiteral("requests"), 2, QStringLiteral(R"(
ALTER TABLE CLINICAL_AREA.tbOrvanMaster RENAME COLUMN Printed TO PrintedBefore;
ALTER TABLE CLINICAL_AREA.tbOrvanMaster ADD COLUMN Printed VARCHAR(1);
)"), {}, [](Connection& c) {
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET Printed = 'Y' WHERE PrintedBefore = 1"));
    c.execute(QStringLiteral("ALTER TABLE CLINICAL_AREA.tbOrvanMaster DROP COLUMN PrintedBefore"));
}});

// A cancellation's reason has no length limit, and the cancellation list's
// pre-check finds a charged request by its status.  SQLite keeps any length
// in a VARCHAR column already.
const bool cancellation = Schema::addStep({QStringLiteral("requests"), 3, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixOrvanMasterStatus ON CLINICAL_AREA.tbOrvanMaster (RequestStatus, TransDate);
)"), {QStringLiteral("ALTER TABLE CLINICAL_AREA.tbOrvanMaster ALTER COLUMN ReasonCancellation TYPE TEXT")}});

// A month of requests: mostly in-patients present on the day, some
// out-patient visits and some cash-basis requests; today has one of each.
const bool demoRows = Demo::add({QStringLiteral("requests"), 80, [](Connection& c, const DemoOptions& o) {
    // The results of the requests go with them (results.cpp adds its own later).
    for (const char* t : {"CLINICAL_AREA.tbOrvanResult", "CLINICAL_AREA.tbOrvanLogBook", "CLINICAL_AREA.tbOrvanResultPeak",
                          "CLINICAL_AREA.tbOrvanMaster", "BILLING.tbBillPatientLedger"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    QRandomGenerator r(o.seed + 212);
    const QVector<demo::Exam> exams = demo::exams(c);
    const QVector<demo::Stay> stays = demo::stays(c, o.today());
    QVector<demo::Stay> visits;
    const Recordset op = c.query(QStringLiteral("SELECT IdNum, HospNum, DoctorID, AdmDate FROM PATIENT_DATA.tbOutPatient"));
    for (int i = 0; i < op.recordCount(); ++i) {
        const QDateTime adm = op.dateTime(i, QStringLiteral("AdmDate"));
        visits.push_back({op.text(i, QStringLiteral("IdNum")), op.text(i, QStringLiteral("HospNum")), QStringLiteral("OPD"),
                          op.text(i, QStringLiteral("DoctorID")), adm.isValid() ? adm.date() : o.today(), o.today()});
    }
    const QStringList staff = demo::staff(c);
    QStringList doctorNames;
    const Recordset dr = c.query(QStringLiteral("SELECT DoctorID, LastName FROM BUILD_FILE.tbCoDoctor ORDER BY DoctorID"));
    for (int i = 0; i < dr.recordCount(); ++i) doctorNames << dr.text(i, QStringLiteral("DoctorID"));

    Transaction tx(c);
    int requestNum = 500001, slip = 8801, receipt = 33001;
    for (int back = 30; back >= 0; --back) {
        const QDate day = o.today().addDays(-back);
        const int count = 6 + int(r.bounded(10));
        // A charge slip holds one patient's charges of the day: re-printing
        // it shows only that patient's lines and total.
        QHash<QString, int> slipOfStay;
        for (int k = 0; k < count; ++k) {
            const demo::Exam& e = exams[int(r.bounded(int(exams.size())))];
            // 0-5 in-patient, 6-7 out-patient, 8-9 cash basis; today has one of each at least.
            const int kind = back == 0 && k < 3 ? (k == 0 ? 8 : k == 1 ? 6 : 0) : int(r.bounded(10));
            demo::Stay s;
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
            const QDateTime at = o.at(day, QTime(7 + int(r.bounded(13)), int(r.bounded(60))));
            const int status = back == 0 && k < 3 ? 10 : int(r.bounded(20));
            // Only a form-"A" exam is resulted here (its result follows): any
            // other stays charged, so that no listed result opens empty.
            const QString reqStatus = status == 0                                        ? QStringLiteral("R")
                                      : status < 5 || e.formType != QLatin1String("A") ? QStringLiteral("X")
                                                                                         : QStringLiteral("W");
            const double qty = e.rate < 200 ? 1 + r.bounded(4) : 1;
            const QString num = QString::number(requestNum++);
            if (!cash && !slipOfStay.contains(s.idNum))
                slipOfStay.insert(s.idNum, slip++);
            const QString ref = cash ? QStringLiteral("OR%1").arg(receipt++) : QStringLiteral("C%1ZQ").arg(slipOfStay.value(s.idNum));
            const QString doctor = !s.doctor.isEmpty() ? s.doctor
                                   : doctorNames.isEmpty() ? QString() : doctorNames[int(r.bounded(int(doctorNames.size())))];
            const QString staffMember = staff[int(r.bounded(int(staff.size())))];
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, "
                                     "Quantity, RefNum, UserID, NurseRequestNum, Formtype, PatientType, DoctorID, ItemFlag, Stat, RoomID, "
                                     "TransDate, RequestStatus, ReasonCancellation, Printed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {num, s.hospNum, s.idNum, e.id, QStringLiteral("ZQ"), e.rate * qty, qty, ref, staffMember,
                       cash ? QString() : num, e.formType, type, doctor, QStringLiteral("0"), r.bounded(6) == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                       s.room, at, reqStatus, reqStatus == QLatin1String("R") ? QVariant(QStringLiteral("WRONG EXAM REQUESTED")) : nullText(),
                       r.bounded(4) == 0 ? QVariant(QStringLiteral("Y")) : nullText()});
            // A charge on the bill as its save bills it; a revoked one was
            // taken off again, a cash one is paid at the cashier.
            if (!cash && reqStatus != QLatin1String("R"))
                demo::billCharge(c, {type, s.idNum, at, ref, e.id, e.rate * qty, QStringLiteral("ZQ"), staffMember, qty, s.room, doctor});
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
                res.resultDate = std::min(at.addSecs(3600), o.now);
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
    }
    // Today, charges of every kind still standing for one admission and one
    // visit, each under a slip of its own: a doctor's fee, a medicine and a
    // supply with their stock movements, and other revenue, so a
    // cancellation can be tried on each.
    QVector<demo::Stay> today;
    for (const demo::Stay& s : stays)
        if (s.from <= o.today() && s.to >= o.today()) {
            today << s;
            break;
        }
    if (!visits.isEmpty()) today << visits.first();
    struct Kind { const char* dept; const char* item; double qty; double unit; const char* location; };
    const Kind kinds[] = {{"MD", nullptr, 1, 500}, {"PH", "PH001", 2, 38.50, "20"}, {"CS", "CS001", 1, 120, "21"},
                          {"EQ", "EQ002", 1, 150, nullptr}, {"OX", "OX001", 1, 900, nullptr}};
    for (const demo::Stay& s : today) {
        const QString type = s.room == QLatin1String("OPD") ? QStringLiteral("O") : QStringLiteral("I");
        const QString ref = QStringLiteral("C%1ZQ").arg(slip++);
        const QDateTime at = o.at(o.today(), QTime(6, 30));
        for (const Kind& k : kinds) {
            const QString item = k.item ? QString::fromLatin1(k.item) : doctorNames.value(0);
            if (item.isEmpty()) continue;
            const QString dept = QString::fromLatin1(k.dept), num = QString::number(requestNum++);
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, "
                                     "Quantity, RefNum, UserID, NurseRequestNum, PatientType, DoctorID, ItemFlag, Stat, RoomID, "
                                     "TransDate, RequestStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', 'N', ?, ?, 'X')"),
                      {num, s.hospNum, s.idNum, item, dept, k.unit * k.qty, k.qty, ref, staff.first(), num, type, s.doctor, s.room, at});
            demo::billCharge(c, {type, s.idNum, at, ref, item, k.unit * k.qty, dept, staff.first(), k.qty, s.room, s.doctor});
            if (!k.location) continue;
            const QString location = QString::fromLatin1(k.location);
            c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (TransDate, HospNum, IdNum, ItemID, RefNum, Quantity, "
                                     "QtyIssued, Amount, UserID, Frequency, LocationID, RoomID, ReturnFlag, RevenueID, "
                                     "StockCardRevenueID, TransType, ReturnStatus, PrintStatus) "
                                     "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 'PRN', ?, ?, 0, ?, ?, 'O', 0, 0)"),
                      {at, s.hospNum, s.idNum, item, ref, k.qty, k.unit * k.qty, staff.first(), location, s.room, dept, dept});
            c.execute(QStringLiteral("UPDATE INVENTORY.tbInvent SET OnHand = COALESCE(OnHand, 0) - ? WHERE ItemID = ? AND LocationID = ?"),
                      {k.qty, item, location});
        }
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db

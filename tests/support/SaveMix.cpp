/*
 * Builds one save of each kind from fixed patients, exams and items, and runs it through the same
 * saves the forms call, so tests can mix kinds across workstations. prepare commits, in one
 * transaction, the patients, visits, exam and doctor those saves name, and must run before them.
 * save picks the builder for the kind; only the return and result builders take their keys from
 * the station and round, while the charge, cash and supply saves send the same input every time.
 * stored counts, per kind, rows of a table that each save adds one to.
 */
#include "SaveMix.h"

#include "cash/AssessmentSave.h"
#include "platform/Money.h"
#include "platform/suite/Tavorn.h"
#include "receivables/LateChargeLookups.h"
#include "requests/RequestSave.h"
#include "requests/RequestSaveKind.h"
#include "results/ResultStore.h"
#include "supplies/PharmacySend.h"
#include "supplies/ReturnSend.h"

#include <QDateTime>

namespace orvan::test::mix {

namespace {
// The value the second stage hands to saveInterpretation; stored counts two-stage saves by rows
// whose Rt2 holds it.
const QString kStageTwoRt = QStringLiteral("0002");

// The same key for the same workstation and round, apart for every other.
QString keyOf(int station, int round) { return QStringLiteral("%1-%2").arg(station).arg(round); }

// One ABG in department ZQ, quantity 1, with price and amount both Money::fromInt(1200).
requests::ChargeRow exam() {
    requests::ChargeRow r;
    r.dept = QStringLiteral("ZQ");
    r.code = QStringLiteral("ABG");
    r.type = QStringLiteral("ROUTINE");
    r.quantity = QStringLiteral("1");
    r.price = r.amount = Money::fromInt(1200);
    return r;
}

// The charge saves differ by their kind and their patient.
struct ChargePatient {
    // Called each time an input is built, to give the save kind.
    requests::RequestSaveKind (*kind)();
    const char *type, *idNum, *hospNum, *room;
};
// Charge and any kind not listed fall to the in-patient 240001 of H100 in room 301; OutPatient
// takes the visit O77001 of H200, and LateCharge takes the billed visit 500001B of H300, all as
// prepare adds them.
ChargePatient chargePatientOf(Kind k) {
    switch (k) {
    case Kind::OutPatient: return {requests::outPatientSave, "O", "O77001", "H200", "OPD"};
    case Kind::LateCharge: return {receivables::lateChargeSave, "O", "500001B", "H300", "OPD"};
    default: return {requests::inPatientSave, "I", "240001", "H100", "301"};
    }
}

} // namespace

// Doctor D001, employee 0001 and section ZQ are the same for all three charge kinds; only the
// patient fields differ.
requests::RequestSaveInput chargeInput(Kind k) {
    const ChargePatient p = chargePatientOf(k);
    requests::RequestSaveInput in;
    in.kind = p.kind();
    in.patientType = QString::fromLatin1(p.type);
    in.idNum = QString::fromLatin1(p.idNum);
    in.hospNum = QString::fromLatin1(p.hospNum);
    in.room = QString::fromLatin1(p.room);
    in.doctorCode = QStringLiteral("D001");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    in.rows = {exam()};
    return in;
}

namespace {

// A RequestSave is built on `c` for this one save.
void charge(db::Connection& c, Kind k) { requests::RequestSave(c).save(chargeInput(k)); }

// The doctor T77 and the exam T901 are the ones prepare inserts.
void assessment(db::Connection& c) {
    cash::AssessmentEntry e;
    e.lastName = QStringLiteral("O'BRIEN");
    e.firstName = QStringLiteral("ANA");
    e.idNum = QStringLiteral("CASH");
    e.hospNum = QStringLiteral("W90001");
    e.doctorId = QStringLiteral("T77");
    e.doctorName = QStringLiteral("REYES, JUAN");
    e.today = QDate(2026, 3, 9);
    cash::AssessmentRow r;
    r.dept = QStringLiteral("ZQ");
    r.code = QStringLiteral("T901");
    r.particular = QStringLiteral("NEBULIZATION");
    r.type = QStringLiteral("ROUTINE");
    r.quantity = QStringLiteral("1");
    r.amount = QStringLiteral("300.00");
    // The exam row is followed by an empty AssessmentRow.
    e.rows = {r, cash::AssessmentRow{}};
    cash::saveAssessment(c, e, QStringLiteral("0001"), false);
}

// Item 1001 for in-patient 240001 of H100 with doctor D007; stored counts these saves by rows of
// tbNurseCommunicationFile whose RefNum starts with PH.
void supply(db::Connection& c) {
    const supplies::SendRow row{QStringLiteral("1001"), QStringLiteral("DESC 1001"), QStringLiteral("BID"), QStringLiteral("1"),
                                QString(), QStringLiteral("1001"), false};
    supplies::PharmacySend::send(c, {QStringLiteral("H100"), QStringLiteral("240001"), QStringLiteral("I"), QStringLiteral("D007")},
                                 {row}, QStringLiteral("0001"));
}

void giveBack(db::Connection& c, int station, int round) {
    Tavorn::clsDrug drug;
    // The drug object is connected to `c` before its charge slip gives the credit memo below.
    drug.InitConnect(&c);
    supplies::SendRequest r;
    r.hospNum = QStringLiteral("H100");
    // Station 2 in round 5 gives patient RA2 and slip S2-5, so no two (station, round) pairs share
    // a slip.
    r.admission = r.patientId = QStringLiteral("RA%1").arg(station);
    r.creditMemo = drug.ChargeSlip.CurrentCreditMemo();
    r.validatedUser = QStringLiteral("0002 ");
    r.rows = {supplies::SaveSetRow{QStringLiteral("S") + keyOf(station, round), QStringLiteral("PH0001"), QStringLiteral("SALBRID"),
                                   QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("38.50")}};
    r.requestParamCount = 13;
    supplies::ReturnSend(c, drug).SaveReturns(r);
}

results::FullSave resultOf(const QString& requestNum, const QString& idNum, bool twoStage) {
    results::FullSave s;
    s.header = {QStringLiteral("H100"), idNum, requestNum, QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(10, 15)), QStringLiteral("I"), QStringLiteral("0001"), QStringLiteral("D01"),
                QStringLiteral("NORMAL")};
    s.entry.args = {requestNum, QStringLiteral("NORMAL")};
    // Eighteen values: i % 10 runs 0 to 9 and then 0 to 7, so i = 12 gives "7.42".
    for (int i = 0; i < 18; ++i) s.entry.args << QStringLiteral("7.4%1").arg(i % 10);
    // The two-stage entry leaves out the interpretation text that the one-stage entry puts before
    // the signers.
    if (twoStage) {
        // The first stage: the header without its interpretation.
        s.headerTakesInterpretation = false;
        s.entry.args << QStringLiteral("C1") << QStringLiteral("D02") << QStringLiteral("0001");
    } else {
        s.entry.args << QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|") << QStringLiteral("C1") << QStringLiteral("D02")
                     << QStringLiteral("0001");
    }
    s.station = {QStringLiteral("I"), QStringLiteral("ABG01"), idNum, idNum, QString(), requestNum, QStringLiteral("C8801ZQ")};
    return s;
}

void result(db::Connection& c, int station, int round, bool twoStage, const std::function<void()>& between) {
    // A two-stage save by station 4 in round 1 is request Z4-1 under IdNum RZ, a one-stage one is
    // R4-1 under RS; stored counts one-stage saves by IdNum 'RS' only, so the two kinds never
    // count each other.
    const QString requestNum = (twoStage ? QStringLiteral("Z") : QStringLiteral("R")) + keyOf(station, round);
    results::ResultStore store(c);
    store.save(resultOf(requestNum, twoStage ? QStringLiteral("RZ") : QStringLiteral("RS"), twoStage));
    if (!twoStage)
        return;
    // Both stages use the same ResultStore; the interpretation is saved only after `between`
    // returns.
    if (between)
        between();
    store.saveInterpretation(requestNum, QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"), QStringLiteral("NORMAL"),
                             kStageTwoRt);
}

int countOf(db::Connection& c, const QString& sql) { return c.scalar(sql).toInt(); }
} // namespace

// Each of the eight kinds has a case; the empty name is reached only by a value outside the enum.
const char* nameOf(Kind k) {
    switch (k) {
    case Kind::Charge: return "charge";
    case Kind::OutPatient: return "out-patient";
    case Kind::Cash: return "cash";
    case Kind::Supply: return "supply";
    case Kind::Return: return "return";
    case Kind::LateCharge: return "late charge";
    case Kind::Result: return "result";
    case Kind::TwoStageResult: return "two-stage result";
    }
    return "";
}

void prepare(db::Connection& c) {
    // All rows go in under one transaction, and commit is reached only when every statement has
    // run.
    db::Transaction tx(c);
    // Sets ClientName on every row of tbHospitalInfo, as there is no WHERE.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'TOV'"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
                             "('H100', 'DELA CRUZ', 'JUAN', 'SANTOS'), ('H200', 'REYES', 'ANA', ''), ('H300', 'CRUZ', 'ANA', 'SANTOS')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, AdmDate) VALUES (?, ?, ?, ?)"),
              {QStringLiteral("240001"), QStringLiteral("H100"), QStringLiteral("301"), QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
              {QStringLiteral("O77001"), QStringLiteral("H200"), QDateTime(QDate(2026, 12, 13), QTime(9, 0))});
    // A visit already billed, open to late charges.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, "
                             "LateCharges) VALUES (?, ?, ?, ?, ?, ?, 1)"),
              {QStringLiteral("500001B"), QStringLiteral("H300"), QDateTime(QDate(2024, 3, 7), QTime(13, 5)),
               QDateTime(QDate(2024, 3, 7), QTime(15, 0)), QDateTime(QDate(2024, 3, 9), QTime(10, 0)), QStringLiteral("H300")});
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID) VALUES ('T901', 'NEBULIZATION TREATMENT', 'ZQ')"));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('T77', 'REYES ', 'JUAN')"));
    tx.commit();
}

// The three charge kinds share one path and differ only in chargeInput's patient; station and
// round reach only the return and result saves, and `between` only the results, where only the
// two-stage one calls it.
void save(db::Connection& c, Kind kind, int station, int round, const std::function<void()>& between) {
    switch (kind) {
    case Kind::Charge:
    case Kind::OutPatient:
    case Kind::LateCharge: charge(c, kind); return;
    case Kind::Cash: assessment(c); return;
    case Kind::Supply: supply(c); return;
    case Kind::Return: giveBack(c, station, round); return;
    case Kind::Result: result(c, station, round, false, between); return;
    case Kind::TwoStageResult: result(c, station, round, true, between); return;
    }
}

int stored(db::Connection& c, Kind kind) {
    switch (kind) {
    case Kind::Charge:
    case Kind::OutPatient:
    case Kind::LateCharge:
        // Each charge kind counts master rows of its own patient's IdNum, so saves of one charge
        // kind leave the other two counts as they were.
        return int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster WHERE IdNum = ?"),
                            {QString::fromLatin1(chargePatientOf(kind).idNum)})
                       .toLongLong());
    case Kind::Cash: return countOf(c, QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment WHERE ItemID = 'T901'"));
    case Kind::Supply:
        return countOf(c, QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RefNum LIKE 'PH%'"));
    // Every row of tbPharmaCommunication counts, whatever the station or round.
    case Kind::Return: return countOf(c, QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbPharmaCommunication"));
    case Kind::Result: return countOf(c, QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanLogBook WHERE IdNum = 'RS'"));
    case Kind::TwoStageResult:
        return int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanResult WHERE Rt2 = ?"), {kStageTwoRt}).toLongLong());
    }
    // Reached only by a value outside the enum.
    return 0;
}

} // namespace orvan::test::mix

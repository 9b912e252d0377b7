// The cashier's assessments of walk-in patients, with a month of demo
// assessments paid at the cashier.
#include "demo_shared.h"
#include "kept_readers.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "platform/Money.h"

#include <QRandomGenerator>
#include <QTime>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("cash"), 62, QStringLiteral(R"(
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
)"), {}});

// The patient's name as the assessment saves it, "LAST, FIRST MIDDLE", of the
// masters' three names of 60 characters each.
constexpr int kAssessmentNameWidth = 60 + 2 + 60 + 1 + 60;
const ReadTable kAssessments{QStringLiteral("BILLING"), QStringLiteral("tbCashAssessment"),
                             QStringLiteral("the cash assessments table")};

// The transaction list marks a receipt whose request form it printed, and
// finds a patient's receipts by hospital number or name.
const bool printedMark = Schema::addStep({QStringLiteral("cash"), 3, QStringLiteral(R"(
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN Printed VARCHAR(1);
CREATE INDEX IF NOT EXISTS ixCashAssessmentHospNum ON BILLING.tbCashAssessment (HospNum, ORNumber);
CREATE INDEX IF NOT EXISTS ixCashAssessmentName ON BILLING.tbCashAssessment (PatientName PATTERN_OPS);
)")});

// The billing module's record of items cancelled after they were charged
// or paid: each cancellation's receipt or slip, department and item.
const bool cashUpdates = Schema::addStep({QStringLiteral("cash"), 4, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbCashUpdate (
  UpdateID KEY_AUTOID,
  RefNum VARCHAR(30) NOT NULL,
  DeptID VARCHAR(10),
  ItemID VARCHAR(20),
  Remarks VARCHAR(100),
  UpdateDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixCashUpdateRef ON BILLING.tbCashUpdate (RefNum, ItemID);
)")});

// A cancelled item: its receipt's assessment lines of that item leave the
// paid ones ("R"), and the cancellation is recorded against the receipt or
// slip.  Arguments: receipt or slip, department, item, remarks.
Recordset cashUpdate(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("BILLING.spGlobal_CashUpdate");
    const QString ref = textArg(a, 0, p, 30).trimmed();
    const QString dept = textArg(a, 1, p, 10).trimmed();
    const QString item = textArg(a, 2, p, 20).trimmed();
    c.execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET Status = 'R' WHERE ORNumber = ? AND ItemID = ? AND RevenueID = ?"),
              {ref, item, dept});
    c.execute(QStringLiteral("INSERT INTO BILLING.tbCashUpdate (RefNum, DeptID, ItemID, Remarks, UpdateDate) VALUES (?, ?, ?, ?, ?)"),
              {ref, dept, item, textArg(a, 3, p, 100), c.serverNow()});
    return {};
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("BILLING.spGlobal_CashUpdate"),
                            {{QStringLiteral("@RefNum")}, {QStringLiteral("@DeptID")}, {QStringLiteral("@ItemID")},
                             {QStringLiteral("@Remarks")}},
                            cashUpdate});
    return true;
}();

// The assessment counter (one row), and what a saved assessment keeps with
// each row: the identification number, the requesting doctor, the STAT mark
// and the description (step 3's index serves the list's name search).
const bool assessmentSave = Schema::addStep({QStringLiteral("cash"), 5, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbAssessmentNum (
  AssessmentNum INTEGER NOT NULL
);
INSERT INTO BILLING.tbAssessmentNum (AssessmentNum) VALUES (1);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN IdNum VARCHAR(20);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN DoctorName VARCHAR(100);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN Stat VARCHAR(1);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN Description VARCHAR(150);
)")});

// A plain decimal as the window sends it ("2", "150.00"); empty or unreadable
// is no number (a doctor's fee keeps an empty quantity).
QVariant decimalArg(const QVariantList& a, int i) {
    const QString s = arg(a, i).toString().trimmed();
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? QVariant(d) : nullNumber();
}

QVariant moneyArg(const QVariantList& a, int i) {
    const std::optional<Money> m = Money::parse(arg(a, i).toString().trimmed());
    return m ? m->toVariant() : nullNumber();
}

// The row's description, found from the department and code it was priced
// under: the exam's name, a doctor's fee, a stock item's name, or else the
// department's own name (a row priced by hand).
QString assessmentDescription(Connection& c, const QString& dept, const QString& code) {
    const auto first = [&](const QString& sql, const QVariantList& v) {
        const Recordset rs = c.query(sql, v);
        return rs.isEmpty() ? QString() : rs.at(0, 0).toString();
    };
    if (dept == QLatin1String("ZQ"))
        return first(QStringLiteral("SELECT VekExam FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"), {code});
    if (dept == QLatin1String("MD")) {
        const Recordset rs =
            c.query(QStringLiteral("SELECT LastName, FirstName FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"), {code});
        return rs.isEmpty() ? QString()
                            : QStringLiteral("(PF) DR. ") + rs.at(0, 0).toString().trimmed() + QStringLiteral(", ") + rs.at(0, 1).toString().trimmed();
    }
    const QString location =
        first(QStringLiteral("SELECT LocationID FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ?"), {dept}).trimmed();
    if (!location.isEmpty()) {
        const QString item = first(QStringLiteral("SELECT M.ItemName FROM INVENTORY.tbInvMaster M JOIN INVENTORY.tbInvent I "
                                                  "ON I.ItemID = M.ItemID WHERE M.ItemID = ? AND I.LocationID = ?"),
                                   {code, location});
        if (!item.isEmpty())
            return item;
    }
    return first(QStringLiteral("SELECT Revenue FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ?"), {dept});
}

// One stored row of a cash assessment, unpaid.  Arguments, in the window's
// order: (unused), patient name, date, department, code, quantity, amount,
// user, number, identification number, STAT mark, doctor code, hospital
// number, doctor name.
Recordset assessmentEntry(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("CLINICAL_AREA.spOrvan_AssessmentEntry");
    const QString dept = textArg(a, 3, p, 10), code = textArg(a, 4, p, 20);
    c.execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, "
                             "Amount, TransDate, Status, UserID, IdNum, DoctorID, DoctorName, Stat, Description) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'U', ?, ?, ?, ?, ?, ?)"),
              {textArg(a, 8, p, 20), textArg(a, 12, p, 20), textArg(a, 1, p, kAssessmentNameWidth), code, dept, decimalArg(a, 5),
               moneyArg(a, 6), arg(a, 2), textArg(a, 7, p, 20), textArg(a, 9, p, 20), textArg(a, 11, p, 20),
               textArg(a, 13, p, 100), textArg(a, 10, p, 1), assessmentDescription(c, dept, code).left(150)});
    return {};
}

// One print line of the assessment slip, under this workstation's key: code,
// particular, quantity, unit price (shown in the slip's remarks column),
// amount, user.
Recordset dumpChargeSlip(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("CLINICAL_AREA.spOrvan_DumpChargeSlip");
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip "
                             "(SessionKey, ItemCode, Examination, Quantity, Amount, Remarks, EmployeeCode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {c.sessionKey(), textArg(a, 0, p, 30), textArg(a, 1, p, 200), decimalArg(a, 2), moneyArg(a, 4),
               textArg(a, 3, p, 200), textArg(a, 5, p, 20)});
    return {};
}

const bool assessmentProcs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_AssessmentEntry"),
                            {{QStringLiteral("@Blank")}, {QStringLiteral("@PatientName")}, {QStringLiteral("@TransDate")},
                             {QStringLiteral("@RevenueID")}, {QStringLiteral("@ItemID")}, {QStringLiteral("@Quantity")},
                             {QStringLiteral("@Amount")}, {QStringLiteral("@UserID")}, {QStringLiteral("@RefNum")},
                             {QStringLiteral("@IdNum")}, {QStringLiteral("@Stat")}, {QStringLiteral("@DoctorID")},
                             {QStringLiteral("@HospNum")}, {QStringLiteral("@DoctorName")}},
                            assessmentEntry});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_DumpChargeSlip"),
                            {{QStringLiteral("@ItemCode")}, {QStringLiteral("@Particular")}, {QStringLiteral("@Quantity")},
                             {QStringLiteral("@Price")}, {QStringLiteral("@Amount")}, {QStringLiteral("@EmployeeCode")}},
                            dumpChargeSlip});
    return true;
}();

// The receipt counter of the cashier's stand-in (orvan-admin
// pay-assessment): the next number after the demo's receipts.
const bool receiptCounter = Schema::addStep({QStringLiteral("cash"), 6, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbAssessmentReceiptNum (
  ReceiptNum INTEGER NOT NULL
);
INSERT INTO BILLING.tbAssessmentReceiptNum (ReceiptNum) VALUES (90001);
CREATE INDEX IF NOT EXISTS ixCashAssessmentOR ON BILLING.tbCashAssessment (ORNumber);
)")});

// The assessment keeps the patient's whole name (kAssessmentNameWidth): a
// walk-in is named as the master names it, never cut.  The views, triggers and policies
// other programs put on the column are kept, or refused before the upgrade
// begins.
const bool wholeNames = Schema::addStep({QStringLiteral("cash"), 7, QString(), {}, [](Connection& c) {
    widenColumns(c, kAssessments, {{QStringLiteral("PatientName"), kAssessmentNameWidth}});
}, [](Connection& c) {
    refuseViewsNotKept(c, kAssessments, {QStringLiteral("PatientName")});
    refuseTriggersAndPolicies(c, kAssessments, {QStringLiteral("PatientName")},
                              QStringLiteral("which the upgrade widens"));
}});

// --- the assessment list ---------------------------------------------------

// One row per assessment of the period, in number order: name, date, doctor,
// number, total, status ("REVOKED", the receipt once paid, else "UNPAID"),
// user, identification number.  The period's end counts its whole day.
Recordset listAssessments(Connection& c, const QVariantList& a, bool namesOnly, const QString& p) {
    const QString text = textArg(a, 0, p, kAssessmentNameWidth).trimmed();
    const QDateTime from(Recordset::toDateTime(arg(a, 1)).date(), QTime(0, 0));
    const QDateTime to(Recordset::toDateTime(arg(a, 2)).date().addDays(1), QTime(0, 0));
    // Columns by position: 0 RefNum .. 8 IdNum, 9 AssessLine.
    const QString select = QStringLiteral("SELECT RefNum, PatientName, TransDate, DoctorName, Amount, ORNumber, Status, UserID, "
                                          "IdNum, AssessLine FROM BILLING.tbCashAssessment WHERE TransDate >= ? AND TransDate < ?");
    QString sql = select;
    QVariantList values{from, to};
    if (!text.isEmpty()) {
        QString like = text;
        like.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        sql += QStringLiteral(" AND PatientName LIKE ? ESCAPE '\\'");
        values << like + QLatin1Char('%');
        // The number through its own index: a union, not an OR that would
        // walk the whole period.
        if (!namesOnly) {
            sql += QStringLiteral(" UNION ") + select + QStringLiteral(" AND RefNum = ?");
            values << from << to << text;
        }
    }
    enum { Ref, Name, Date, Doctor, Amount, Receipt, Status, User, Id };
    QVector<QVector<QVariant>> rows;
    QString number, receipt;
    bool revoked = false;
    Money total;
    const auto finish = [&] {
        if (rows.isEmpty())
            return;
        rows.last()[4] = total.toPlain(2);
        rows.last()[5] = !receipt.isEmpty() ? receipt : revoked ? QStringLiteral("REVOKED") : QStringLiteral("UNPAID");
    };
    // Each line is added to its assessment as it is read, not kept; the
    // assessment's own columns are read from its first line only.
    c.forEachRow(sql + QStringLiteral(" ORDER BY 1, 10"), values, [](const QStringList&) {}, [&](const StreamedRow& r) {
        QString ref = r.value(Ref).toString();
        if (rows.isEmpty() || ref != number) {
            finish();
            number = std::move(ref);
            receipt.clear();
            revoked = false;
            total = Money();
            rows.append({r.value(Name).toString(), r.date(Date).toString(QStringLiteral("MM/dd/yyyy")),
                         r.value(Doctor).toString(), number, QString(), QString(), r.value(User).toString(),
                         r.value(Id).toString()});
        }
        total += r.money(Amount);
        if (const QString o = r.value(Receipt).toString().trimmed(); !o.isEmpty())
            receipt = o;
        revoked = revoked || r.value(Status).toString() == QLatin1String("R");
    });
    finish();
    return Recordset({QStringLiteral("PatientName"), QStringLiteral("TransDate"), QStringLiteral("DoctorName"),
                      QStringLiteral("RefNum"), QStringLiteral("Total"), QStringLiteral("Status"), QStringLiteral("UserID"),
                      QStringLiteral("IdNum")},
                     rows);
}

// Revokes an assessment only while it is neither paid nor revoked, and
// answers its status before the call: "UNPAID" (now revoked), "PAID",
// "REVOKED", or nothing for an unknown number.
Recordset revokeAssessment(Connection& c, const QVariantList& a) {
    const QString number = textArg(a, 0, QStringLiteral("CLINICAL_AREA.sp_OrvanAssessmentByAssessnum"), 20).trimmed();
    const auto answer = [](const QString& s) {
        return Recordset({QStringLiteral("Status")}, {{s}});
    };
    // Revoked only where no line of it is paid: an assessment paid since the
    // list was read stays paid.
    const int revoked = c.execute(
        QStringLiteral("UPDATE BILLING.tbCashAssessment SET Status = 'R' WHERE RefNum = ? AND Status = 'U' "
                       "AND NOT EXISTS (SELECT 1 FROM BILLING.tbCashAssessment P WHERE P.RefNum = ? "
                       "AND (COALESCE(P.ORNumber, '') <> '' OR P.Status <> 'U'))"),
        {number, number});
    if (revoked > 0) {
        // Every line or none: a line paid meanwhile by another workstation
        // fails the revoke (the caller's transaction takes it back).
        if (revoked < c.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment WHERE RefNum = ?"), {number}).toInt())
            throw DbError(QStringLiteral("Assessment %1 is already paid.").arg(number));
        return answer(QStringLiteral("UNPAID"));
    }
    const Recordset rs = c.query(
        QStringLiteral("SELECT ORNumber, Status FROM BILLING.tbCashAssessment WHERE RefNum = ?"), {number});
    if (rs.isEmpty())
        return answer(QString());
    for (int i = 0; i < rs.recordCount(); ++i)
        if (!rs.text(i, QStringLiteral("ORNumber")).trimmed().isEmpty() || rs.text(i, QStringLiteral("Status")) == QLatin1String("P"))
            return answer(QStringLiteral("PAID"));
    return answer(QStringLiteral("REVOKED"));
}

const bool listProcs = [] {
    const QString search = QStringLiteral("CLINICAL_AREA.sp_OrvanAssessment");
    const QString byName = QStringLiteral("CLINICAL_AREA.sp_OrvanAssessmentByName");
    ProcedureRegistry::add({search,
                            {{QStringLiteral("@SearchText")}, {QStringLiteral("@StartDate")}, {QStringLiteral("@EndDate")}},
                            [search](Connection& c, const QVariantList& a) { return listAssessments(c, a, false, search); }});
    ProcedureRegistry::add({byName,
                            {{QStringLiteral("@SearchText")}, {QStringLiteral("@StartDate")}, {QStringLiteral("@EndDate")}},
                            [byName](Connection& c, const QVariantList& a) { return listAssessments(c, a, true, byName); }});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanAssessmentByAssessnum"), {{QStringLiteral("@RefNum")}},
                            revokeAssessment});
    return true;
}();

const bool demoRows = Demo::add({QStringLiteral("cash"), 81, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
    QRandomGenerator r(o.seed + 214);
    const QVector<demo::Exam> exams = demo::exams(c);
    const QString cashier = demo::staff(c).first();
    Transaction tx(c);
    // Receipts after the ones the demo requests paid with.
    int cashRef = 7001, receipt = 36001;
    for (int back = 30; back >= 0; --back) {
        const QDate day = o.today().addDays(-back);
        for (int k = 0; k < 1 + int(r.bounded(3)); ++k) {
            const demo::Exam& e = exams[int(r.bounded(int(exams.size())))];
            c.execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, "
                                     "Amount, TransDate, ORNumber, Status, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("A%1").arg(cashRef++), QStringLiteral("W%1").arg(90000 + int(r.bounded(500))),
                       QStringLiteral("WALK-IN PATIENT %1").arg(int(r.bounded(200))), e.id, QStringLiteral("ZQ"), 1, e.rate,
                       o.at(day, QTime(9 + int(r.bounded(8)), int(r.bounded(60)))), QStringLiteral("OR%1").arg(receipt++),
                       r.bounded(12) == 0 ? QStringLiteral("R") : QStringLiteral("P"), cashier});
        }
    }
    // Today's saved assessments, one paid, one open and one revoked, as the
    // assessment list shows them; the counter goes on after them.
    const Recordset doctor = c.query(QStringLiteral("SELECT DoctorID, LastName, FirstName FROM BUILD_FILE.tbCoDoctor ORDER BY DoctorID LIMIT 1"));
    const QString doctorID = doctor.isEmpty() ? QString() : doctor.text(0, QStringLiteral("DoctorID"));
    const QString doctorName = doctor.isEmpty() ? QString()
                                                : doctor.text(0, QStringLiteral("LastName")) + QStringLiteral(", ") +
                                                      doctor.text(0, QStringLiteral("FirstName"));
    const QStringList states = {QStringLiteral("P"), QStringLiteral("U"), QStringLiteral("R")};
    for (int k = 0; k < states.size(); ++k) {
        const demo::Exam& e = exams[k % exams.size()];
        c.execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, "
                                 "Amount, TransDate, ORNumber, Status, UserID, IdNum, DoctorID, DoctorName, Stat, Description) "
                                 "VALUES (?, ?, ?, ?, 'ZQ', 1, ?, ?, ?, ?, ?, 'CASH', ?, ?, 'N', ?)"),
                  {QStringLiteral("ZQ%1").arg(k + 1), QStringLiteral("W%1").arg(90001 + k),
                   QStringLiteral("WALK-IN PATIENT %1, DEMO ").arg(k + 1), e.id, e.rate, o.at(o.today(), QTime(8, 30 + k)),
                   states[k] == QLatin1String("P") ? QVariant(QStringLiteral("OR89001")) : nullText(), states[k], cashier,
                   doctorID, doctorName, e.name});
    }
    c.execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = ?"), {int(states.size()) + 1});
    tx.commit();
}});

} // namespace
} // namespace orvan::db

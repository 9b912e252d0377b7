// What every request form writes when it charges: the section's two counters
// (request numbers and the "C" + n + "ZQ" charge slips), the request row of
// tbOrvanMaster, the bill line on the suite's ledger, an exam's result-form
// type, and the same-day charge notice the look-ups show.
//
// The counters are rows of a table of their own, drawn with one atomic
// UPDATE ... RETURNING inside the caller's transaction (Connection::
// drawCounter): two workstations never get one number, and a save that rolls
// back gives its number back.  The "inc" procedures that older callers run
// after each draw advance nothing.
#include "requests_charges.h"

#include "platform/Money.h"
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QLocale>
#include <QRegularExpression>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("requests_charges"), 75, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanCounter (
  CounterName VARCHAR(20) NOT NULL PRIMARY KEY,
  CounterValue BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS ixOrvanMasterDaily ON CLINICAL_AREA.tbOrvanMaster (HospNum, ItemID, TransDate);
CREATE INDEX IF NOT EXISTS ixBillPatientLedgerItem ON BILLING.tbBillPatientLedger (IdNum, ItemID);
)"), {}});

const QString kRequestCounter = QStringLiteral("REQUESTNUM");
const QString kSlipCounter = QStringLiteral("CHARGESLIP");

qint64 draw(Connection& c, const QString& counter) {
    return c.drawCounter(QStringLiteral("CLINICAL_AREA.tbOrvanCounter"), QStringLiteral("CounterValue"),
                         QStringLiteral("CounterName = ?"), {counter});
}

Recordset getRequestNum(Connection& c, const QVariantList&) {
    return Recordset({QStringLiteral("Requestnum")}, {{draw(c, kRequestCounter)}});
}

Recordset getRefNum(Connection& c, const QVariantList&) {
    return Recordset({QStringLiteral("ChargeSlip")}, {{draw(c, kSlipCounter)}});
}

// The get has already advanced its counter.
Recordset advanceNothing(Connection&, const QVariantList&) { return {}; }

// An exam's result-form type; no row for a code the exam master lacks.
Recordset formType(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT FormType AS Formtype FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"),
                   {textArg(a, 0, QStringLiteral("CLINICAL_AREA.sp_getOrvanFormtype"), 20).trimmed()});
}

// A number argument sent as text ("1500", "1,500.00") or as a number.
double number(const QVariantList& a, int i, const QString& proc) {
    const QVariant v = arg(a, i);
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    QString s = v.toString().trimmed();
    if (s.isEmpty()) return 0;
    s.remove(QLatin1Char(','));
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    if (!ok)
        throw DbError(QStringLiteral("%1: error converting \"%2\" (parameter %3) to a number.").arg(proc, v.toString()).arg(i + 1));
    return d;
}

Money amount(const QVariantList& a, int i, const QString& proc) {
    const QVariant v = arg(a, i);
    if (v.isNull() || v.toString().trimmed().isEmpty()) return {};
    if (v.typeId() == QMetaType::Double) return Money::fromDouble(v.toDouble());
    if (const auto m = Money::parse(v.toString())) return *m;
    throw DbError(QStringLiteral("%1: error converting \"%2\" (parameter %3) to money.").arg(proc, v.toString()).arg(i + 1));
}

const QString kAddRequest = QStringLiteral("CLINICAL_AREA.sp_orvanaddrequest");

// One request row, status "X", dated by the server.  Arguments in the
// callers' order: hospital number, admission or visit, request number, item,
// amount, doctor, patient type, charge slip (or receipt), employee, nurse
// request number, form type, quantity, item flag, department, STAT flag,
// (unused), printed mark, requesting doctor's name.
Recordset addRequest(Connection& c, const QVariantList& a) {
    const QString& p = kAddRequest;
    const QString requestNum = textArg(a, 2, p, 20).trimmed();
    if (requestNum.isEmpty())
        throw DbError(QStringLiteral("%1: the request number is empty.").arg(p));
    // A section request sent without its result form takes its exam's, so the
    // result-entry list opens the right form for it.
    QVariant formType = textArg(a, 10, p, 2);
    if (formType.toString().trimmed().isEmpty() && textArg(a, 13, p, 10).trimmed() == QLatin1String("ZQ")) {
        const QVariant own = c.scalar(QStringLiteral("SELECT FormType FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"),
                                      {textArg(a, 3, p, 20).trimmed()});
        if (!own.isNull())
            formType = own.toString();
    }
    // The room the request was made in: the admission's, "OPD" for an
    // out-patient's visit or a cash patient.  Read once for all the rows of
    // one save.
    const QString idNum = textArg(a, 1, p, 20);
    QVariant room = QStringLiteral("OPD");
    if (textArg(a, 6, p, 1).trimmed().toUpper() == QLatin1String("I"))
        room = charges::admissionRoom(c, idNum);
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, Amount, DoctorID, "
                             "PatientType, RefNum, UserID, NurseRequestNum, Formtype, Quantity, ItemFlag, RevenueID, Stat, "
                             "Printed, RequestDoctor, RoomID, TransDate, RequestStatus) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X')"),
              {requestNum, textArg(a, 0, p, 20), idNum, textArg(a, 3, p, 20),
               amount(a, 4, p).toVariant(), textArg(a, 5, p, 20), textArg(a, 6, p, 1), textArg(a, 7, p, 30),
               textArg(a, 8, p, 20), textArg(a, 9, p, 20), formType, number(a, 11, p), textArg(a, 12, p, 1),
               textArg(a, 13, p, 10), textArg(a, 14, p, 1), number(a, 16, p) != 0 ? QVariant(QStringLiteral("Y")) : nullText(), textArg(a, 17, p, 100),
               room.isNull() ? nullText() : QVariant(room.toString()), c.serverNow()});
    return {};
}

const QString kAddBill = QStringLiteral("CLINICAL_AREA.sp_orvanaddbill");

// The date text the callers send ("mm/dd/yyyy hh:mm:ss AMPM"), or a date value.
QDateTime billDate(Connection& c, const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString s = v.toString().simplified();
    if (s.isEmpty()) return c.serverNow();
    // Read as the clock reads, through no zone's rules.
    for (const char* f : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss",
                          "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = wallClockOf(s, QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    throw DbError(QStringLiteral("%1: \"%2\" is no date.").arg(kAddBill, s));
}

// One debit line of the patient's bill.  Shapes by count: 15 values (the
// charge lines), 14 (no mark-up: the older late-charge form), 12 (a doctor's
// fee: no mark-up and no doctor).  The hospital number comes from the
// admission or visit, the description from the item's master.
Recordset addBill(Connection& c, const QVariantList& a) {
    const QString& p = kAddBill;
    const int n = int(a.size());
    if (n != 12 && n != 14 && n != 15)
        throw DbError(QStringLiteral("%1 takes 12, 14 or 15 values, not %2.").arg(p).arg(n));
    const QString type = textArg(a, 0, p, 1).trimmed().toUpper();
    const QString idNum = textArg(a, 1, p, 20).trimmed();
    const QString item = textArg(a, 4, p, 20).trimmed();
    const QString dept = textArg(a, 6, p, 10).trimmed();
    Money markup;
    QString doctorId, doctorName;
    if (n == 15) {
        markup = amount(a, 12, p);
        doctorId = textArg(a, 13, p, 20);
        doctorName = textArg(a, 14, p, 100);
    } else if (n == 14) {
        doctorId = textArg(a, 12, p, 20);
        doctorName = textArg(a, 13, p, 100);
    }
    // The patient's hospital number, read once for all the bill lines of
    // one save.
    const QVariant hosp = charges::patientHospNum(c, idNum);
    const QVariant description = charges::itemDescription(c, item, dept);
    c.execute(QStringLiteral("INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, RefNum, "
                             "Description, Debit, Credit, UserID, ItemID, Quantity, ItemClass, RoomID, Markup, DoctorID, "
                             "DoctorName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {idNum, hosp.isNull() ? nullText() : hosp, type, billDate(c, arg(a, 2)), dept, textArg(a, 3, p, 30),
               description.isNull() ? QVariant(item) : description, amount(a, 5, p).toVariant(), textArg(a, 7, p, 20), item,
               number(a, 8, p), textArg(a, 10, p, 1), textArg(a, 11, p, 20), markup.toVariant(), doctorId, doctorName});
    return {};
}

// The same-day notice: the patient's requests of the item since the server's
// midnight that still stand.  One row, its Remarks the text to show; no row
// when there is nothing to report.  The item is the code of the department
// the look-up fills (a row without a department is the section's): equipment
// whose code is also an exam's is another item, not the exam charged again.
// Called without a department, every department's rows of the code count.
// Each row is named by the department it was charged under (fn_GetItemName).
Recordset dailyCharges(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("CLINICAL_AREA.sp_Orvan_SearchDailyCharges");
    const QString hosp = textArg(a, 0, p, 20).trimmed();
    const QString item = textArg(a, 1, p, 20).trimmed();
    const QString dept = textArg(a, 2, p, 10).trimmed();
    const QDate today = c.serverNow().date();
    QVariantList values{hosp, item, QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))};
    QString sql = QStringLiteral(
        "SELECT m.RefNum, m.TransDate, fn_GetItemName(m.RevenueID, m.ItemID) AS Description "
        "FROM CLINICAL_AREA.tbOrvanMaster m "
        "WHERE m.HospNum = ? AND m.ItemID = ? AND m.TransDate >= ? AND m.TransDate < ? "
        "AND COALESCE(m.RequestStatus, '') <> 'R'");
    if (!dept.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(m.RevenueID, 'ZQ') = ?");
        values << dept;
    }
    // Rows of one slip share their moment: the one saved last (its request
    // number the higher) is the latest, alike on every backend.
    const Recordset rs = c.query(sql + QStringLiteral(" ORDER BY m.TransDate DESC, m.RequestNum DESC"), values);
    if (rs.isEmpty())
        return Recordset({QStringLiteral("Remarks")}, {});
    const QDateTime at = rs.dateTime(0, QStringLiteral("TransDate"));
    const QString remarks =
        rs.text(0, QStringLiteral("Description")).trimmed() + QStringLiteral(" was already charged to this patient today (") +
        QString::number(rs.recordCount()) + (rs.recordCount() == 1 ? QStringLiteral(" time, last at ") : QStringLiteral(" times, last at ")) +
        QLocale::c().toString(at, QStringLiteral("hh:mm AP")) + QStringLiteral(", charge slip ") +
        rs.text(0, QStringLiteral("RefNum")).trimmed() + QStringLiteral(").");
    return Recordset({QStringLiteral("Remarks")}, {{remarks}});
}

const bool procs = [] {
    const QString ca = QStringLiteral("CLINICAL_AREA.");
    ProcedureRegistry::add({ca + QStringLiteral("sp_orvangetrequestnum"), {}, getRequestNum});
    ProcedureRegistry::add({ca + QStringLiteral("sp_orvanincrequestnum"), {}, advanceNothing});
    ProcedureRegistry::add({ca + QStringLiteral("sp_orvangetrefnum"), {}, getRefNum});
    ProcedureRegistry::add({ca + QStringLiteral("sp_orvanincrefnum"), {}, advanceNothing});
    ProcedureRegistry::add({ca + QStringLiteral("sp_getOrvanFormtype"), {{QStringLiteral("@ExamID"), QMetaType::QString, 20}},
                            formType});
    const auto text = [](const char* name, int width) {
        return ProcParam{QString::fromLatin1(name), QMetaType::QString, width};
    };
    ProcedureRegistry::add({kAddRequest,
                            {text("@HospNum", 20), text("@IdNum", 20), text("@RequestNum", 20), text("@ItemID", 20),
                             text("@Amount", 0), text("@DoctorID", 20), text("@PatientType", 1), text("@RefNum", 30),
                             text("@UserID", 20), text("@NurseRequestNum", 20), text("@FormType", 2),
                             text("@Quantity", 0), text("@ItemFlag", 1), text("@RevenueID", 10),
                             ProcParam{QStringLiteral("@Stat"), QMetaType::QString, 1, QStringLiteral("N")},
                             ProcParam{QStringLiteral("@Unused"), QMetaType::QString, 0, QString()},
                             ProcParam{QStringLiteral("@Printed"), QMetaType::QString, 0, QStringLiteral("0")},
                             ProcParam{QStringLiteral("@RequestDoctor"), QMetaType::QString, 100, QString()}},
                            addRequest});
    // The bill line of every caller: 15 values with the mark-up and the
    // doctor, 14 with the doctor only, 12 with neither.
    const QVector<ProcParam> billLine = {text("@PatientType", 1), text("@IdNum", 20), text("@TransDate", 0), text("@RefNum", 30),
                                         text("@ItemID", 20), text("@Amount", 0), text("@RevenueID", 10), text("@UserID", 20),
                                         text("@Quantity", 0), text("@Unused", 0), text("@ItemClass", 1), text("@RoomID", 20)};
    ProcedureRegistry::add({kAddBill,
                            billLine + QVector<ProcParam>{text("@Markup", 0), text("@DoctorID", 20), text("@DoctorName", 100)},
                            addBill,
                            {billLine, billLine + QVector<ProcParam>{text("@DoctorID", 20), text("@DoctorName", 100)}}});
    ProcedureRegistry::add({ca + QStringLiteral("sp_Orvan_SearchDailyCharges"),
                            {text("@HospNum", 20), text("@ItemID", 20),
                             ProcParam{QStringLiteral("@RevenueID"), QMetaType::QString, 10, QString()}},
                            dailyCharges});
    return true;
}();

void counters(Connection& c, qint64 request, qint64 slip) {
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName IN (?, ?)"),
              {kRequestCounter, kSlipCounter});
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanCounter (CounterName, CounterValue) VALUES (?, ?)"),
              {kRequestCounter, request});
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanCounter (CounterName, CounterValue) VALUES (?, ?)"),
              {kSlipCounter, slip});
}

const bool fixture = Fixture::add({QStringLiteral("requests_charges"), 75, [](Connection& c) { counters(c, 1, 1); }});

// The counters start above the demo's requests and "C...ZQ" slips, so the
// first save of a demo database never meets a number it already holds.
const bool demo = Demo::add({QStringLiteral("requests_charges"), 90, [](Connection& c, const DemoOptions&) {
    qint64 request = 0, slip = 0;
    const Recordset rs = c.query(QStringLiteral("SELECT RequestNum, RefNum FROM CLINICAL_AREA.tbOrvanMaster"));
    static const QRegularExpression slipNumber(QStringLiteral("^C(\\d+)ZQ$"));
    for (int i = 0; i < rs.recordCount(); ++i) {
        request = std::max(request, rs.text(i, QStringLiteral("RequestNum")).trimmed().toLongLong());
        const auto m = slipNumber.match(rs.text(i, QStringLiteral("RefNum")).trimmed());
        if (m.hasMatch()) slip = std::max(slip, m.captured(1).toLongLong());
    }
    // Never back: the station demo's rows already took numbers from it.
    const Recordset drawn = c.query(QStringLiteral("SELECT CounterValue FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = ?"),
                                    {kRequestCounter});
    const qint64 next = drawn.isEmpty() ? 0 : drawn.integer(0, QStringLiteral("CounterValue"));
    counters(c, std::max(request + 1, next), slip + 1);
}});

} // namespace

namespace charges {

std::pair<qint64, qint64> drawSlipAndRequest(Connection& c) {
    const QList<qint64> n = c.drawCounters(QStringLiteral("CLINICAL_AREA.tbOrvanCounter"), QStringLiteral("CounterValue"),
                                           QStringLiteral("CounterName"), {kSlipCounter, kRequestCounter});
    return {n[0], n[1]};
}

QVariant admissionRoom(Connection& c, const QString& idNum) {
    return c.keptScalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"), {idNum.trimmed()});
}

QVariant itemDescription(Connection& c, const QString& itemId, const QString& departmentId) {
    const QString item = itemId.trimmed(), dept = departmentId.trimmed();
    return c.keptScalar(QStringLiteral(
        "SELECT VekExam FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ? AND RevenueID = ? UNION ALL "
        "SELECT OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ? AND RevenueID = ? UNION ALL "
        "SELECT TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '')) FROM BUILD_FILE.tbCoDoctor "
        "WHERE DoctorID = ? AND ? = 'MD' UNION ALL "
        "SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"),
        {item, dept, item, dept, item, dept, item});
}

QVariant patientHospNum(Connection& c, const QString& idNum) {
    const QString id = idNum.trimmed();
    return c.keptScalar(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ? UNION ALL "
                                       "SELECT HospNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
                        {id, id});
}

} // namespace charges

} // namespace orvan::db

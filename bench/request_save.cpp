// Saving one in-patient request of ten rows (section exams, a doctor's fee,
// medicines and supplies with their stock movements, another department's
// service) onto 200,000 requests and ledger lines already on file: through
// the save's path and as the same statements sent bare to the driver in one
// transaction (ORVAN_BENCH_ROWS to change the size).  "late4" is the
// late-charge form's save of four rows for a billed in-patient: an exam, a
// doctor's fee, a medicine with its stock movement and other revenue.  SQLite always;
// PostgreSQL too when ORVAN_TEST_PG names a server.
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/PgPipeline.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Tavorn.h"
#include "receivables/LateChargeLookups.h"
#include "requests/RequestSave.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <utility>

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

using namespace orvan::db;
using orvan::requests::ChargeRow;

namespace {
using orvan::bench::Target;

QVector<Target*> g_backends;
int g_rows = 200000;
constexpr int kPerPatient = 20;

void fill(Connection& c) {
    Schema::apply(c);
    Fixture::load(c);
    Transaction tx(c);
    orvan::bench::fillChargeHistory(c, g_rows, kPerPatient);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H100', 'DELA CRUZ', 'JUAN', 'SANTOS')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID) VALUES ('240001', 'H100', '301')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) VALUES ('77001B', 'H100', ?)"),
              {QDateTime(QDate(2026, 12, 13), QTime(9, 0))});
    // Stock enough for every iteration of the benchmark.
    c.execute(QStringLiteral("UPDATE INVENTORY.tbInvent SET OnHand = 100000000"));
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

ChargeRow charge(const char* dept, const char* code, const char* amount, const char* location = "") {
    ChargeRow r;
    r.dept = QString::fromLatin1(dept);
    r.code = QString::fromLatin1(code);
    r.description = r.code;
    r.quantity = QStringLiteral("1");
    r.type = QStringLiteral("ROUTINE");
    r.amount = orvan::Money::parse(QString::fromLatin1(amount));
    r.price = r.amount;
    if (*location) {
        r.inventoryCode = r.dept;
        r.locationId = QString::fromLatin1(location);
    }
    return r;
}

orvan::requests::RequestSaveInput tenRows() {
    orvan::requests::RequestSaveInput in;
    in.patientType = QStringLiteral("I");
    in.idNum = QStringLiteral("240001");
    in.hospNum = QStringLiteral("H100");
    in.room = QStringLiteral("301");
    in.doctorCode = QStringLiteral("D001");
    in.doctorId = QStringLiteral("D001");
    in.lastName = QStringLiteral("DELA CRUZ");
    in.firstName = QStringLiteral("JUAN");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    in.rows = {charge("ZQ", "ABG", "1200.00"), charge("ZQ", "NEB", "350.00"),  charge("ZQ", "ABG", "1200.00"),
               charge("ZQ", "NEB", "350.00"),  charge("MD", "D001", "500.00"), charge("PH", "PH0001", "38.50", "20"),
               charge("PH", "PH0002", "96.00", "20"), charge("CS", "CS0001", "15.00", "20"),
               charge("CS", "CS0002", "25.00", "20"), charge("EQ", "VENT", "900.00")};
    return in;
}

// The same ten rows charged to a registered out-patient visit through the
// out-patient form's row of the save's table.
orvan::requests::RequestSaveInput tenRows(bool outPatient) {
    orvan::requests::RequestSaveInput in = tenRows();
    if (outPatient) {
        in.kind = orvan::requests::outPatientSave();
        in.patientType = QStringLiteral("O");
        in.idNum = QStringLiteral("77001B");
        in.room = QStringLiteral("OPD");
        in.doctorName = QStringLiteral("DR. RAMON SANTOS");
    }
    return in;
}

// The late-charge form's four rows for the billed admission.
orvan::requests::RequestSaveInput lateFour() {
    orvan::requests::RequestSaveInput in = tenRows();
    in.kind = orvan::receivables::lateChargeSave();
    in.doctorName = QStringLiteral("DR. RAMON SANTOS");
    in.rows = {charge("ZQ", "ABG", "1200.00"), charge("MD", "D001", "500.00"), charge("PH", "PH0001", "38.50", "20"),
               charge("EQ", "VENT", "900.00")};
    return in;
}

enum class Shape { InPatient, OutPatient, Late };

orvan::requests::RequestSaveInput inputOf(Shape shape) {
    return shape == Shape::Late ? lateFour() : tenRows(shape == Shape::OutPatient);
}

void saveViaProgram(benchmark::State& st, Target* b, Shape shape) {
    modGlobals.gcnClinical = b->conn.get();
    modGlobals.gcnUserLog = b->conn.get();
    modGlobals.gstrEmployeeCode = QStringLiteral("0001");
    modGlobals.gstrRevenueID = QStringLiteral("ZQ");
    modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
    modGlobals.gobjDrug->InitConnect(b->conn.get());
    // The fixture's user of the section, as the program's log-in leaves it.
    Halvex_User::clsCurrentUser::adoptConnection(b->conn.get());
    auto user = std::make_shared<Halvex_User::clsCurrentUser>();
    if (!user->logIn(QStringLiteral("0001"), QStringLiteral("zq-test-password")).isEmpty()) {
        st.SkipWithError("the fixture's user cannot log in");
        return;
    }
    modGlobals.gobjCurrentUser = user;
    const orvan::requests::RequestSaveInput in = inputOf(shape);
    orvan::requests::RequestSave save(*b->conn);
    for (auto _ : st)
        benchmark::DoNotOptimize(save.save(in).rows);
}

// The same statements, straight to the driver in one transaction.
void saveViaDriver(benchmark::State& st, Target* b, Shape shape) {
    Connection& c = *b->conn;
    auto prepared = [&c](const QString& sql) {
        auto q = std::make_unique<QSqlQuery>(c.raw());
        q->setForwardOnly(true);
        q->prepare(c.translate(sql));
        return q;
    };
    QString failed;
    auto run = [&failed](QSqlQuery& q, const QVariantList& v) {
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, orvan::bench::bound(v[k]));
        if (!q.exec() && failed.isEmpty())
            failed = q.lastError().text();
        QVariant first;
        if (q.next())
            first = q.value(0);
        q.finish();
        return first;
    };
    // The server's clock, read once a save (SQLite's is the workstation's,
    // read without a statement), the admission's room and the bill lines'
    // hospital number, each read once a save before the numbers are drawn.
    const bool clock = c.backend() == Backend::Postgres;
    auto serverNow = prepared(QStringLiteral("SELECT LOCALTIMESTAMP(0)"));
    auto room = prepared(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"));
    auto counter = prepared(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = COALESCE(CounterValue, 0) + 1 "
                                           "WHERE CounterName = ? RETURNING CounterValue - 1 AS CounterValue"));
    // A save's charge slip and first request number, drawn together: on
    // PostgreSQL both counters' turns and both numbers in one statement; the
    // rows after the first draw theirs under the turn already held.
    // The draw brings the transaction's id back too, for a commit whose
    // answer the connection loses (a server that keeps its outcome).
    auto slipAndRequest = prepared(QStringLiteral(
        "WITH turn AS (SELECT pg_advisory_xact_lock(?), pg_advisory_xact_lock(?)) UPDATE CLINICAL_AREA.tbOrvanCounter SET "
        "CounterValue = COALESCE(CounterValue, 0) + 1 FROM turn WHERE CounterName IN (?, ?) "
        "RETURNING CounterName AS CounterKey, CounterValue - 1 AS CounterValue") +
        (c.settlesLostCommits() ? QStringLiteral(", pg_current_xact_id() AS XactId") : QString()));
    QString xact;
    const auto turnOf = [](const QString& name) {
        return Connection::counterTurnKey(QStringLiteral("CLINICAL_AREA.tbOrvanCounter"), QStringLiteral("CounterName = ?"), {name});
    };
    auto drawBoth = [&]() -> std::pair<QVariant, QVariant> {
        const QString slip = QStringLiteral("CHARGESLIP"), request = QStringLiteral("REQUESTNUM");
        if (!clock)
            return {run(*counter, {slip}), run(*counter, {request})};
        QSqlQuery& q = *slipAndRequest;
        const QVariantList v = {turnOf(slip), turnOf(request), slip, request};
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v[k]);
        if (!q.exec() && failed.isEmpty())
            failed = q.lastError().text();
        std::pair<QVariant, QVariant> drawn;
        while (q.next()) {
            (q.value(0).toString() == slip ? drawn.first : drawn.second) = q.value(1);
            if (c.settlesLostCommits())
                xact = q.value(2).toString();
        }
        q.finish();
        return drawn;
    };
    auto formType = prepared(QStringLiteral("SELECT FormType AS Formtype FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"));
    const QString requestSql = QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, Amount, DoctorID, PatientType, RefNum, UserID, "
        "NurseRequestNum, Formtype, Quantity, ItemFlag, RevenueID, Stat, Printed, RequestDoctor, RoomID, TransDate, RequestStatus) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X')");
    const QString logBookSql = QStringLiteral(
        "INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, ItemID, Description, Amount, ProcessBy, UserID, ReferenceNum, "
        "RevenueID, RequestingDept, PatientType, RequestNum, Quantity, Remarks, RequestDate, ProcessDate, RecordStatus) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X')");
    auto hosp = prepared(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ? UNION ALL "
                                        "SELECT HospNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"));
    auto name = prepared(QStringLiteral(
        "SELECT VekExam FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ? AND RevenueID = ? UNION ALL "
        "SELECT OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ? AND RevenueID = ? UNION ALL "
        "SELECT TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '')) FROM BUILD_FILE.tbCoDoctor "
        "WHERE DoctorID = ? AND ? = 'MD' UNION ALL SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"));
    const QString ledgerSql = QStringLiteral(
        "INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, RefNum, Description, Debit, "
        "Credit, UserID, ItemID, Quantity, ItemClass, RoomID, Markup, DoctorID, DoctorName) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString stockCardSql = QStringLiteral(
        "INSERT INTO INVENTORY.tbInvStockCard (TransDate,HospNum,IdNum,ItemID,RefNum,Quantity,QtyIssued,Amount,UserID,Frequency,"
        "Reference,LocationID,Remarks,RoomID,ReturnFlag,RevenueID,StockCardRevenueID,SourceRef,TransCode,TransType,ReturnStatus,"
        "CreditMemoNum,PrintStatus,EncodedBy) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto onHand = prepared(QStringLiteral("UPDATE INVENTORY.tbInvent SET OnHand = COALESCE(OnHand, 0) - ? "
                                          "WHERE ItemID = ? AND LocationID = ?"));
    const QString auditSql = QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogs (DeptID, EmployeeID, Remarks, TransDate) "
                                         "VALUES (?,?,?,?)");
    const QString logUpdateSql = QStringLiteral("INSERT INTO BUILD_FILE.tbBuildLogUserUpdate (EmployeeCode, Module, Activity, LogDate) "
                                             "VALUES (?, ?, ?, ?)");
    // After its charge slip's draw a save's rows go to the server together
    // on PostgreSQL, each row's from its request number's draw to the next
    // statement of another kind (Connection::beginWriteBatch); SQLite's one
    // by one.
    QHash<QString, std::shared_ptr<QSqlQuery>> batches;
    // The kept rows' statements prepared as they went with a commit.
    QHash<QString, QByteArray> pipedNames;
    QStringList keptSql;
    QVariantList keptValues;
    auto sendKept = [&] {
        if (keptSql.isEmpty())
            return;
        const QString sql = Connection::batchedInserts(std::exchange(keptSql, {}));
        std::shared_ptr<QSqlQuery>& q = batches[sql];
        if (!q)
            q = prepared(sql);
        run(*q, std::exchange(keptValues, {}));
    };
    auto write = [&](const QString& sql, const QVariantList& v) {
        keptSql << sql;
        keptValues += v;
        if (!clock)
            sendKept();
    };
    const orvan::requests::RequestSaveInput in = inputOf(shape);
    // The late charge writes audit rows for out-patients only.
    const bool audits = shape != Shape::Late;
    const QString emp = in.employee, id = in.idNum, hn = in.hospNum;
    for (auto _ : st) {
        c.raw().transaction();
        const QDateTime now = clock ? run(*serverNow, {}).toDateTime() : QDateTime::currentDateTime();
        // Each section row's result form, read before the numbers are drawn.
        QVariantList formTypes;
        for (const ChargeRow& r : in.rows)
            formTypes << (r.dept == QLatin1String("ZQ") ? run(*formType, {r.code}) : QVariant());
        // The bill lines' descriptions, each item's read once a save, before
        // the numbers are drawn; an item without a name in its master is
        // described by its code.
        QHash<QString, QVariant> descriptions;
        for (const ChargeRow& r : in.rows) {
            const QString key = r.code + QLatin1Char('\x1f') + r.dept;
            if (!descriptions.contains(key))
                descriptions.insert(key, run(*name, {r.code, r.dept, r.code, r.dept, r.code, r.dept, r.code}));
        }
        const QVariant requestRoom = in.patientType == QLatin1String("I") ? run(*room, {id}) : QVariant(QStringLiteral("OPD"));
        run(*hosp, {id, id});
        const auto [slipNumber, firstRequest] = drawBoth();
        const QString slip = QStringLiteral("C%1ZQ").arg(slipNumber.toLongLong());
        // A section row's form type; the forms whose kind carries it give
        // it to the rows after it too.
        QVariant form = QString();
        for (qsizetype at = 0; at < qsizetype(in.rows.size()); ++at) {
            const ChargeRow& r = in.rows[size_t(at)];
            sendKept();
            const QString num = at == 0 ? firstRequest.toString() : run(*counter, {QStringLiteral("REQUESTNUM")}).toString();
            const bool section = r.dept == QLatin1String("ZQ");
            if (section)
                form = formTypes[at];
            else if (!in.kind.formTypeCarries)
                form = QString();
            const QString amount = r.amount->toPlain(4);
            write(requestSql, {num, hn, id, r.code, amount, in.doctorCode, in.patientType, slip, emp, num, form, 1,
                           section ? QStringLiteral("0") : QStringLiteral("1"), r.dept, QStringLiteral("N"), QString(),
                           in.doctorName, requestRoom, now});
            if (section)
                write(logBookSql, {hn, id, r.code, r.description, amount, emp, emp, slip, r.dept, r.dept, in.patientType, num, 1,
                               QString(), now, now});
            const QVariant desc = descriptions.value(r.code + QLatin1Char('\x1f') + r.dept);
            // A doctor's fee line goes without the doctor where the form's kind says so.
            const bool shortLine = in.kind.doctorsFeeShortLine && r.dept == QLatin1String("MD");
            write(ledgerSql, {id, hn, in.patientType, now, r.dept, slip, desc.isNull() ? QVariant(r.code) : desc, amount, emp,
                          r.code, 1, section ? QStringLiteral("D") : QStringLiteral("P"), in.room, QStringLiteral("0.0000"),
                          shortLine ? QString() : in.doctorId, shortLine ? QString() : in.doctorName});
            if (!r.locationId.isEmpty()) {
                // The stock card's time to the minute; its return and print
                // statuses are left empty.
                const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
                write(stockCardSql, {minute, hn, id, r.code, slip, 1, 0, amount, emp, QStringLiteral("PRN"), QString(), r.locationId,
                                 QString(), in.room, 0, r.dept, r.dept, QString(), QString(), QStringLiteral("O"), nullNumber(),
                                 QString(), nullNumber(), QString()});
                sendKept();
                run(*onHand, {1, r.code, r.locationId});
            }
            if (audits)
                write(auditSql, {in.sectionID, emp, QStringLiteral("Save Charges for Patient: DELA CRUZ,JUAN ( ") + slip +
                                                QStringLiteral(" - ") + r.code + QStringLiteral(" ) "), now});
        }
        // The user-update row names the save as the form's kind does.
        const bool bySlip = in.kind.userUpdateKey == orvan::requests::RequestSaveKind::UpdateKey::ChargeSlip;
        write(logUpdateSql, {emp, in.sectionID, in.kind.userUpdatePrefix + (bySlip ? slip : id), now});
        // PostgreSQL's kept rows go with the commit, in one round trip.
        bool committed = false;
        if (!keptSql.isEmpty()) {
            QVariantList v;
            for (const QVariant& x : std::as_const(keptValues))
                v << orvan::bench::bound(x);
            const orvan::db::PipedCommit piped =
                orvan::db::sendWithCommit(c.raw(), Connection::batchedInserts(keptSql), v, &pipedNames);
            if (piped.sent) {
                keptSql.clear();
                keptValues.clear();
                committed = true;
                if (piped.error.isValid()) {
                    if (failed.isEmpty())
                        failed = piped.error.text();
                    c.raw().rollback();
                }
            }
        }
        if (!committed) {
            sendKept();
            c.raw().commit();
        }
    }
    if (!failed.isEmpty())
        st.SkipWithError(qPrintable(failed));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ROWS"))
        g_rows = qEnvironmentVariableIntValue("ORVAN_BENCH_ROWS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_request_save"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d requests and ledger lines...\n", qPrintable(b->label), g_rows);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("save10/" + l + "/program").c_str(), saveViaProgram, b, Shape::InPatient);
        orvan::bench::registerRun(("save10/" + l + "/driver").c_str(), saveViaDriver, b, Shape::InPatient);
        orvan::bench::registerRun(("save10out/" + l + "/program").c_str(), saveViaProgram, b, Shape::OutPatient);
        orvan::bench::registerRun(("save10out/" + l + "/driver").c_str(), saveViaDriver, b, Shape::OutPatient);
        orvan::bench::registerRun(("late4/" + l + "/program").c_str(), saveViaProgram, b, Shape::Late);
        orvan::bench::registerRun(("late4/" + l + "/driver").c_str(), saveViaDriver, b, Shape::Late);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/program"), g_backends);
}

// The return side on a large stock card: the issued lists, QuantityIssued,
// the held quantity, the pending-requests list and the posted-items list of
// one admission, and a two-row send, each against its statements sent
// straight to the driver with their rows read.  The lists show each item's
// name and what the admission holds of it, so the twins of the three lists
// run the lists' own statements: the issued list's grouping by slip and
// item with its returns subtracted, the item names and the order; the
// pending list's item names, status words and order; the posted list's
// issues, adjustments and posted returns of the location in one ordered
// union with their item names.  The ratios measure the components' calls
// and the reading of the rows.  ORVAN_BENCH_MOVEMENTS (default 5,000,000
// stock-card movements) and ORVAN_BENCH_REQUESTS (default 1,000,000 return
// requests) change the size; PostgreSQL is measured too when ORVAN_TEST_PG
// names a server.  Give --benchmark_min_warmup_time=1 so the first
// benchmark after the fill does not pay for the cold page cache.
#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/suite/Ostrel.h"
#include "platform/suite/Tavorn.h"
#include "supplies/PendingReturns.h"
#include "supplies/PostedItems.h"
#include "supplies/ReturnSend.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

QVector<Target*> g_backends;
int g_movements = 5000000;
int g_requests = 1000000;
constexpr int kPerAdmission = 50;   // movements of one admission
const char* const kItems[] = {"PH0001", "PH0002", "CS0001", "CS0002"};

QString admission(int i) { return QString::number(300000000 + i); }

void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockCard"));
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbPharmaCommunication"));
    for (const char* item : kItems)
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn) VALUES (?, ?, 100000, 10) "
                                 "ON CONFLICT DO NOTHING"),
                  {QString::fromLatin1(item), QString::fromLatin1(item).startsWith(QLatin1String("CS")) ? "21" : "20"});
    const int per = 100;
    QString card = QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (IdNum, ItemID, TransDate, RefNum, Quantity, Amount, "
                                  "LocationID, TransType) VALUES ");
    QString ask = QStringLiteral("INSERT INTO INVENTORY.tbPharmaCommunication (IDNum, ChargeSlip, ItemID, Quantity, CreditMemo, "
                                 "RecordStatus, isPosted) VALUES ");
    for (int i = 0; i < per; ++i) {
        card += i ? QStringLiteral(",(?,?,?,?,?,?,?,?)") : QStringLiteral("(?,?,?,?,?,?,?,?)");
        ask += i ? QStringLiteral(",(?,?,?,?,?,?,?)") : QStringLiteral("(?,?,?,?,?,?,?)");
    }
    const QDateTime when(QDate(2026, 1, 5), QTime(9, 0));
    for (int base = 0; base < g_movements; base += per) {
        QVariantList v;
        for (int i = base; i < base + per; ++i) {
            const QString item = QString::fromLatin1(kItems[i % 4]);
            v << admission(i / kPerAdmission) << item << when << QStringLiteral("S%1").arg(i / 10) << 2.0 << 20.0
              << (item.startsWith(QLatin1String("CS")) ? QStringLiteral("21") : QStringLiteral("20")) << QStringLiteral("O");
        }
        c.execute(card, v);
    }
    // The returns posted over the years, each under its own credit memo, as
    // on a user's stock card: without them every CreditMemoNum would be
    // empty, and the statistics ANALYZE gathers below would have SQLite
    // scan the whole card for the send's credit-memo check.
    orvan::bench::insertRows(
        c, QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (IdNum, ItemID, TransDate, RefNum, Quantity, Amount, LocationID, "
                          "ReturnFlag, TransCode, CreditMemoNum) VALUES "),
        QStringLiteral("(?,?,?,?,1,10,?,1,'C',?)"), g_movements / 250, [&](int r) {
            const int i = r * 250;
            const QString item = QString::fromLatin1(kItems[i % 4]);
            return QVariantList{admission(i / kPerAdmission), item, when.addDays(1), QStringLiteral("S%1").arg(i / 10),
                                item.startsWith(QLatin1String("CS")) ? QStringLiteral("21") : QStringLiteral("20"),
                                QStringLiteral("CR%1").arg(r, 8, 10, QLatin1Char('0'))};
        });
    for (int base = 0; base < g_requests; base += per) {
        QVariantList v;
        for (int i = base; i < base + per; ++i)
            v << admission(i % (g_movements / kPerAdmission)) << QStringLiteral("S%1").arg(i) << QString::fromLatin1(kItems[i % 4])
              << 1.0 << QStringLiteral("CX%1").arg(i, 8, 10, QLatin1Char('0'))
              << (i % 5 == 0 ? QVariant(QStringLiteral("P")) : i % 3 ? QVariant(QStringLiteral("R")) : nullText())
              << (i % 5 == 0 ? 1 : 0);
        c.execute(ask, v);
    }
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

int g_next = 0;
QString someAdmission() { return admission((g_next++ * 7919) % (g_movements / kPerAdmission)); }

void bare(benchmark::State& st, Target* b, const QString& sql, int params,
          const QVariant& second = QStringLiteral("PH0001")) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(sql));
    for (auto _ : st) {
        const QString a = someAdmission();
        for (int p = 0; p < params; ++p)
            q.bindValue(p, orvan::bench::bound(p == 0 ? QVariant(a) : second));
        q.exec();
        orvan::bench::drainRows(q);
    }
}

void issuedList(benchmark::State& st, Target* b) {
    Ostrel::clsIssuedMedicines issued;
    issued.ShareConnection(b->conn.get());
    for (auto _ : st)
        benchmark::DoNotOptimize(issued.linesAtLocation(someAdmission(), QStringLiteral("20")).size());
}
// The issued list's statement.
void issuedListBare(benchmark::State& st, Target* b) {
    bare(st, b, QStringLiteral("SELECT s.RefNum AS ChargeSlip, s.ItemID, MAX(m.ItemName) AS ItemName, "
                               "MAX(m.Description) AS Description, SUM(s.Quantity) AS Issued, "
                               "COALESCE((SELECT SUM(r.Quantity) FROM INVENTORY.tbPharmaCommunication r "
                               "  WHERE r.IDNum = s.IdNum AND r.ChargeSlip = s.RefNum AND r.ItemID = s.ItemID "
                               "  AND COALESCE(r.RecordStatus, '') <> 'R'), 0) AS Returned "
                               "FROM INVENTORY.tbInvStockCard s LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = s.ItemID "
                               "WHERE s.IdNum = ? AND s.TransType = 'O' AND s.LocationID = ? "
                               "GROUP BY s.IdNum, s.RefNum, s.ItemID HAVING SUM(s.Quantity) > 0 "
                               "ORDER BY s.RefNum, s.ItemID"), 2, QStringLiteral("20"));
}
void quantityIssued(benchmark::State& st, Target* b) {
    Tavorn::clsDrug drug;
    drug.InitConnect(b->conn.get());
    for (auto _ : st)
        benchmark::DoNotOptimize(drug.QuantityIssued(someAdmission(), QStringLiteral("PH0001")));
}
void quantityIssuedBare(benchmark::State& st, Target* b) {
    bare(st, b, QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY.tbInvStockCard WHERE IdNum = ? AND ItemID = ? AND TransType = 'O'"), 2);
}
void pendingList(benchmark::State& st, Target* b) {
    for (auto _ : st)
        benchmark::DoNotOptimize(orvan::supplies::PendingReturns::load(*b->conn, someAdmission()).size());
}
// The pending list's statement.
void pendingListBare(benchmark::State& st, Target* b) {
    bare(st, b, QStringLiteral("SELECT r.RequestDate, r.ChargeSlip AS RefNo, r.ItemID, "
                               "TRIM(COALESCE(m.ItemName, '') || ' ' || COALESCE(m.Description, '')) AS Description, "
                               "r.Quantity, r.Amount, "
                               "CASE WHEN COALESCE(r.RecordStatus, '') = '' THEN 'PENDING' "
                               "WHEN r.RecordStatus = 'R' THEN 'REVOKED' ELSE 'POSTED' END AS Status, r.CreditMemo "
                               "FROM INVENTORY.tbPharmaCommunication r LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = r.ItemID "
                               "WHERE r.IDNum = ? ORDER BY r.CommID"), 1);
}

// The posted-items window's find: the component's list of the admission's
// issues, adjustments and posted returns, read into the grid's rows and
// totalled, against the list's statement.
void postedList(benchmark::State& st, Target* b) {
    Tavorn::clsDrug drug;
    drug.InitConnect(b->conn.get());
    for (auto _ : st) {
        const auto rows = orvan::supplies::PostedItems::rows(drug.ListPostedDrugs(someAdmission(), 2));
        benchmark::DoNotOptimize(orvan::supplies::PostedItems::ComputeTotals(rows).total());
    }
}
void postedListBare(benchmark::State& st, Target* b) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(QStringLiteral(
        "SELECT * FROM ("
        "SELECT s.RefNum AS Ref, s.TransDate AS TDate, s.UserID AS IssuedBy, "
        "TRIM(COALESCE(m.ItemName, '') || ' ' || COALESCE(m.Description, '')) AS ItemName, "
        "CASE WHEN s.TransType = 'A' THEN 'ADJUSTED' ELSE 'ISSUED' END AS Kind, s.ItemID, s.Amount, s.Quantity, "
        "COALESCE(s.EncodedBy, s.UserID) AS Encoder, s.RefNum AS Slip, s.Remarks, 1 AS Part "
        "FROM INVENTORY.tbInvStockCard s LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = s.ItemID "
        "WHERE s.IdNum = ? AND s.LocationID = ? AND s.TransType IN ('O', 'A') "
        "UNION ALL "
        "SELECT r.CreditMemo, r.RequestDate, r.UserID, "
        "TRIM(COALESCE(m.ItemName, '') || ' ' || COALESCE(m.Description, '')), 'Returned', r.ItemID, r.Amount, "
        "r.Quantity, r.UserID, r.ChargeSlip, r.Remarks, 2 "
        "FROM INVENTORY.tbPharmaCommunication r JOIN INVENTORY.tbInvent i ON i.ItemID = r.ItemID AND i.LocationID = ? "
        "LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = r.ItemID "
        "WHERE r.IDNum = ? AND r.isPosted = 1) x ORDER BY TDate, Part, Ref, Kind DESC")));
    for (auto _ : st) {
        const QString a = someAdmission();
        q.bindValue(0, a);
        q.bindValue(1, QStringLiteral("20"));
        q.bindValue(2, QStringLiteral("20"));
        q.bindValue(3, a);
        q.exec();
        orvan::bench::drainRows(q);
    }
}

// A two-row send against its statements straight to the driver, in one
// transaction each; the rows are rolled back so the tables stay as filled.
// The window reads the credit memo before the send, and the rollback leaves
// the counter as it was, so it is read once outside the timing, as the
// driver's twin takes it as given.
void send(benchmark::State& st, Target* b) {
    Tavorn::clsDrug drug;
    drug.InitConnect(b->conn.get());
    const QString memo = drug.ChargeSlip.CurrentCreditMemo();
    for (auto _ : st) {
        const QString a = someAdmission();
        orvan::supplies::SendRequest r;
        r.hospNum = QStringLiteral("H1");
        r.admission = r.patientId = a;
        r.creditMemo = memo;
        r.validatedUser = QStringLiteral("0001");
        r.rows = {{QStringLiteral("SX1"), QStringLiteral("PH0001"), QStringLiteral("X"), QStringLiteral("2"),
                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("20.00")},
                  {QStringLiteral("SX1"), QStringLiteral("PH0002"), QStringLiteral("X"), QStringLiteral("2"),
                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("20.00")}};
        r.requestParamCount = 13;
        b->conn->begin();
        benchmark::DoNotOptimize(orvan::supplies::ReturnSend(*b->conn, drug).SaveReturns(r));
        b->conn->rollback();
    }
}
void sendBare(benchmark::State& st, Target* b) {
    QSqlDatabase& d = b->conn->raw();
    QSqlQuery turn(d), lock(d), erase(d), used(d), usedBy(d), pending(d), request(d), adjust(d), counter(d), clock(d), savepoint(d);
    // The server's clock, read once a send (SQLite's is the workstation's,
    // read without a statement).
    const bool serverClock = b->conn->backend() == Backend::Postgres;
    clock.prepare(QStringLiteral("SELECT LOCALTIMESTAMP(0)"));
    // On PostgreSQL the counter's turn comes before its row is locked.
    turn.prepare(b->conn->translate(QStringLiteral("SELECT pg_advisory_xact_lock(?)")));
    const qint64 turnKey = Connection::counterTurnKey(QStringLiteral("INVENTORY.tbInvCreditMemoCounter"), QStringLiteral("CounterID = 'CM'"));
    // The send's first write brings the transaction's id back too, for a
    // commit whose answer the connection loses (a server that keeps its
    // outcome).
    lock.prepare(b->conn->translate(QStringLiteral("UPDATE INVENTORY.tbInvCreditMemoCounter SET LastNumber = LastNumber WHERE CounterID = 'CM'") +
                                    (b->conn->settlesLostCommits() ? QStringLiteral(" RETURNING pg_current_xact_id()") : QString())));
    erase.prepare(b->conn->translate(QStringLiteral("DELETE FROM INVENTORY.tbInvCMPrint WHERE SessionKey = ? AND UserID = ? AND IdNum = ? AND RefNum = ?")));
    used.prepare(b->conn->translate(QStringLiteral("SELECT IdNum FROM INVENTORY.tbInvStockCard WHERE CreditMemoNum = ? LIMIT 1")));
    usedBy.prepare(b->conn->translate(QStringLiteral("SELECT 1 FROM INVENTORY.tbPharmaCommunication WHERE CreditMemo = ? AND IDNum <> ? LIMIT 1")));
    pending.prepare(b->conn->translate(QStringLiteral("SELECT 1 FROM INVENTORY.tbPharmaCommunication WHERE IDNum = ? AND ChargeSlip = ? AND ItemID = ? AND COALESCE(RecordStatus, '') = '' LIMIT 1")));
    request.prepare(b->conn->translate(QStringLiteral("INSERT INTO INVENTORY.tbPharmaCommunication (HospNum, IDNum, ReturnType, ItemID, QtyIssued, Quantity, Amount, ChargeSlip, CreditMemo, UserID, Remarks, RecordStatus, isPosted, RequestDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, 0, ?)")));
    adjust.prepare(b->conn->translate(QStringLiteral("INSERT INTO BILLING.tbBillAdjustInfo (IdNum, ReturnType, ItemID, Amount, UserID, Quantity, Refnum, Remarks, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")));
    counter.prepare(b->conn->translate(QStringLiteral("UPDATE INVENTORY.tbInvCreditMemoCounter SET LastNumber = COALESCE(LastNumber, 0) + 1 WHERE CounterID = 'CM' RETURNING LastNumber - 1 AS CounterValue")));
    // Each row's amount as the send binds it: the exact decimal text.
    const QVariant amount = orvan::Money::parse(QStringLiteral("20.00"))->toVariant();
    for (auto _ : st) {
        const QString a = someAdmission();
        const QString memo = QStringLiteral("CM00000001");
        b->conn->begin();
        // The send is a transaction of its own, inside the window's: a savepoint.
        savepoint.exec(QStringLiteral("SAVEPOINT orvan_sp1"));
        QDateTime now = QDateTime::currentDateTime();
        if (serverClock) {
            clock.exec();
            if (clock.next())
                now = clock.value(0).toDateTime();
            clock.finish();
        }
        if (serverClock) {
            turn.addBindValue(turnKey);
            turn.exec();
            orvan::bench::drainRows(turn);
        }
        lock.exec();
        orvan::bench::drainRows(lock);
        erase.addBindValue(b->conn->sessionKey()); erase.addBindValue(QStringLiteral("0001")); erase.addBindValue(a); erase.addBindValue(memo); erase.exec();
        used.addBindValue(memo); used.exec(); orvan::bench::drainRows(used);
        usedBy.addBindValue(memo); usedBy.addBindValue(a); usedBy.exec(); orvan::bench::drainRows(usedBy);
        for (const char* item : {"PH0001", "PH0002"}) {
            pending.addBindValue(a); pending.addBindValue(QStringLiteral("SX1")); pending.addBindValue(QString::fromLatin1(item)); pending.exec(); orvan::bench::drainRows(pending);
            for (const QVariant& v : QVariantList{QStringLiteral("H1"), a, QStringLiteral("PC"), QString::fromLatin1(item), 2.0, 1.0, amount, QStringLiteral("SX1"), memo, QStringLiteral("0001"), QString(), now})
                request.addBindValue(orvan::bench::bound(v));
            request.exec();
            for (const QVariant& v : QVariantList{a, QStringLiteral("PC"), QString::fromLatin1(item), amount, QStringLiteral("0001"), 1.0, memo, QString(), now})
                adjust.addBindValue(orvan::bench::bound(v));
            adjust.exec();
        }
        counter.exec();
        orvan::bench::drainRows(counter);
        savepoint.exec(QStringLiteral("RELEASE SAVEPOINT orvan_sp1"));
        b->conn->rollback();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_MOVEMENTS"))
        g_movements = qEnvironmentVariableIntValue("ORVAN_BENCH_MOVEMENTS");
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_REQUESTS"))
        g_requests = qEnvironmentVariableIntValue("ORVAN_BENCH_REQUESTS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_return_lists"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d movements and %d requests...\n", qPrintable(b->label), g_movements, g_requests);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("issued-list/" + l + "/component").c_str(), issuedList, b);
        orvan::bench::registerRun(("issued-list/" + l + "/driver").c_str(), issuedListBare, b);
        orvan::bench::registerRun(("quantity-issued/" + l + "/component").c_str(), quantityIssued, b);
        orvan::bench::registerRun(("quantity-issued/" + l + "/driver").c_str(), quantityIssuedBare, b);
        orvan::bench::registerRun(("pending-list/" + l + "/component").c_str(), pendingList, b);
        orvan::bench::registerRun(("pending-list/" + l + "/driver").c_str(), pendingListBare, b);
        orvan::bench::registerRun(("posted-list/" + l + "/component").c_str(), postedList, b);
        orvan::bench::registerRun(("posted-list/" + l + "/driver").c_str(), postedListBare, b);
        orvan::bench::registerRun(("two-row-send/" + l + "/component").c_str(), send, b);
        orvan::bench::registerRun(("two-row-send/" + l + "/driver").c_str(), sendBare, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/component"), g_backends);
}

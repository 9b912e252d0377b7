// The results of the section's exams: the blood-gas values and reading of a
// request, with demo results for the month's resulted blood-gas requests.
#include "demo_shared.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("results"), 61, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanResult (
  RequestNum VARCHAR(20) NOT NULL PRIMARY KEY,
  ResultDate TIMESTAMP,
  Interpretation TEXT,
  Result0 VARCHAR(30), Result1 VARCHAR(30), Result2 VARCHAR(30), Result3 VARCHAR(30), Result4 VARCHAR(30),
  Result5 VARCHAR(30), Result6 VARCHAR(30), Result7 VARCHAR(30), Result8 VARCHAR(30), Result9 VARCHAR(30),
  Result10 VARCHAR(30), Result11 VARCHAR(30), Result12 VARCHAR(30), Result13 VARCHAR(30), Result14 VARCHAR(30),
  Result15 VARCHAR(30), Result16 VARCHAR(30), Result17 VARCHAR(30),
  Interpret VARCHAR(40),
  CaseNum VARCHAR(30),
  orvanologist VARCHAR(20),
  RT VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixOrvanResultDate ON CLINICAL_AREA.tbOrvanResult (ResultDate);
)"), {}});

// Blood-gas exams (result form "A") that were resulted have their values.
const bool demoRows = Demo::add({QStringLiteral("results"), 81, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanResult"));
    QRandomGenerator r(o.seed + 213);
    const QString rt = demo::staff(c).first();
    const Recordset rq = c.query(QStringLiteral("SELECT RequestNum, TransDate FROM CLINICAL_AREA.tbOrvanMaster "
                                                "WHERE RequestStatus = 'W' AND Formtype = 'A' ORDER BY RequestNum"));
    Transaction tx(c);
    for (int i = 0; i < rq.recordCount(); ++i) {
        const QDateTime at = rq.dateTime(i, QStringLiteral("TransDate"));
        const double ph = 7.30 + r.bounded(16) / 100.0;
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum, ResultDate, Interpretation, Result0, "
                                 "Result10, Result11, Result12, Result13, Result14, Result15, RT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {rq.text(i, QStringLiteral("RequestNum")), at.addSecs(3600),
                   ph < 7.35 ? QStringLiteral("ACIDOSIS") : ph > 7.45 ? QStringLiteral("ALKALOSIS") : QStringLiteral("NORMAL ACID-BASE BALANCE"),
                   QStringLiteral("%1").arg(21 + r.bounded(30)), QString::number(ph, 'f', 2), QString::number(32 + r.bounded(16)),
                   QString::number(70 + r.bounded(40)), QString::number(21 + r.bounded(6)), QString::number(int(r.bounded(5)) - 2),
                   QString::number(92 + r.bounded(8)), rt});
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db

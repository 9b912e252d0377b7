// The section's charge-slip counters: the one-row counter of the cash
// out-patient slips ("C" + number + "R"), and the set-up row that numbers
// in-patient and out-patient slips when the site has the database format
// them.
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <algorithm>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("lookups_chargeslip"), 40, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanSlip (
  ChargeSlip BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbChargeSlipSetUp (
  DepartmentCode VARCHAR(10) NOT NULL PRIMARY KEY,
  IPDPrefix VARCHAR(4),
  OPDPrefix VARCHAR(4),
  IPDSlip BIGINT NOT NULL,
  OPDSlip BIGINT NOT NULL,
  SlipDigits INTEGER
);
)"), {}});

// The cash slip counter is meant to hold one row; a key tells its first row
// apart, so a stray second row is never advanced along with it and two
// workstations drawing at once both lock the same row.  Rows already there
// are numbered in the order they were stored.
const bool slipKey = Schema::addStep({QStringLiteral("lookups_chargeslip"), 2, QStringLiteral(R"(
ALTER TABLE CLINICAL_AREA.tbOrvanSlip ADD COLUMN SlipKey INTEGER;
CREATE UNIQUE INDEX IF NOT EXISTS ixOrvanSlipKey ON CLINICAL_AREA.tbOrvanSlip (SlipKey);
)"), {}, [](Connection& c) {
    if (c.backend() == Backend::Sqlite)
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSlip SET SlipKey = rowid"));
    else
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSlip AS t SET SlipKey = n.k FROM "
                                 "(SELECT ctid AS id, row_number() OVER () AS k FROM CLINICAL_AREA.tbOrvanSlip) AS n "
                                 "WHERE t.ctid = n.id"));
}});

const QString kFormat = QStringLiteral("CLINICAL_AREA.spGenerateChargeSlipFormat");

// Draws the next in-patient ("I") or out-patient ("O") number of a
// department and formats it: the kind's prefix and the number padded with
// zeros.  The draw is one atomic statement inside the caller's transaction,
// so two workstations never get one number and a save that rolls back gives
// its number back.  No row when the department has no set-up.
Recordset generateFormat(Connection& c, const QVariantList& a) {
    const QString dept = textArg(a, 0, kFormat, 10).trimmed();
    const QString kind = textArg(a, 1, kFormat, 1).trimmed().toUpper();
    if (kind != QLatin1String("I") && kind != QLatin1String("O"))
        throw DbError(QStringLiteral("%1: the patient kind must be I or O, not \"%2\".").arg(kFormat, kind));
    const Recordset setup = c.query(QStringLiteral("SELECT IPDPrefix, OPDPrefix, SlipDigits FROM CLINICAL_AREA.tbChargeSlipSetUp "
                                                   "WHERE DepartmentCode = ?"),
                                    {dept});
    if (setup.isEmpty())
        return Recordset({QStringLiteral("ChargeSlip")}, {});
    const bool in = kind == QLatin1String("I");
    const qint64 n = c.drawCounter(QStringLiteral("CLINICAL_AREA.tbChargeSlipSetUp"),
                                   in ? QStringLiteral("IPDSlip") : QStringLiteral("OPDSlip"),
                                   QStringLiteral("DepartmentCode = ?"), {dept});
    const int digits = int(std::clamp<qint64>(setup.integer(0, QStringLiteral("SlipDigits")), 1, 12));
    const QString prefix = setup.text(0, in ? QStringLiteral("IPDPrefix") : QStringLiteral("OPDPrefix")).trimmed();
    return Recordset({QStringLiteral("ChargeSlip")}, {{prefix + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'))}});
}

const bool procs = ProcedureRegistry::add(
    {kFormat, {{QStringLiteral("@DepartmentCode"), QMetaType::QString, 10}, {QStringLiteral("@PatientType"), QMetaType::QString, 1}},
     generateFormat});

void rows(Connection& c, qint64 slip, const QString& ipd, const QString& opd, qint64 ipdNext, qint64 opdNext) {
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSlip"));
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbChargeSlipSetUp"));
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanSlip (SlipKey, ChargeSlip) VALUES (1, ?)"), {slip});
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbChargeSlipSetUp (DepartmentCode, IPDPrefix, OPDPrefix, IPDSlip, "
                             "OPDSlip, SlipDigits) VALUES (?,?,?,?,?,?)"),
              {QStringLiteral("ZQ"), ipd, opd, ipdNext, opdNext, 7});
}

const bool fixture = Fixture::add({QStringLiteral("lookups_chargeslip"), 40, [](Connection& c) {
    rows(c, 1, QStringLiteral("I"), QStringLiteral("O"), 1, 1);
}});

const bool demo = Demo::add({QStringLiteral("lookups_chargeslip"), 15, [](Connection& c, const DemoOptions&) {
    rows(c, 1221, QStringLiteral("ZI"), QStringLiteral("ZO"), 1500, 820);
}});

} // namespace
} // namespace orvan::db

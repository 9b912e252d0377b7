// The charge-slip print table and the procedures that fill it.  One table
// serves every workstation, as the forms expect, but each row carries the key
// of the workstation that wrote it: emptying and reading touch only one's own
// rows, so two slips printed at the same moment never mix.
#include "platform/Money.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("reports"), 60, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanChargeSlip (
  SlipLine KEY_AUTOID,
  SessionKey VARCHAR(64) NOT NULL,
  ItemCode VARCHAR(30),
  Examination VARCHAR(200),
  Quantity REAL,
  Amount TYPE_MONEY,
  Remarks VARCHAR(200),
  EmployeeCode VARCHAR(20),
  Extra VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixOrvanChargeSlipSession ON CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, SlipLine);
)"), {}});

// Quantities and amounts arrive as number text ("1", "150.5"); a blank or
// unreadable one is stored as no number rather than refused, as the print
// table is only a scratch copy of lines already saved.
QVariant numberArg(const QVariantList& a, int i) {
    const QVariant v = arg(a, i);
    if (v.isNull()) return nullNumber();
    bool ok = false;
    QString s = v.toString().trimmed();
    s.remove(QLatin1Char(','));
    const double d = s.toDouble(&ok);
    return ok ? QVariant(d) : nullNumber();
}

// An amount is bound as its exact decimal; number text the exact reader does
// not take ("1E2") is read as before.
QVariant amountArg(const QVariantList& a, int i) {
    const QVariant v = arg(a, i);
    if (v.isNull()) return nullNumber();
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toVariant();
    if (const auto m = Money::parse(v.toString())) return m->toVariant();
    return numberArg(a, i);
}

Recordset insertLine(Connection& c, const QVariantList& values) {
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip "
                             "(SessionKey, ItemCode, Examination, Quantity, Amount, Remarks, EmployeeCode, Extra) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              values);
    return {};
}

const bool saveSlip = ProcedureRegistry::add(
    {QStringLiteral("CLINICAL_AREA.sp_orvansavechargeslip"),
     {{QStringLiteral("@ItemCode")}, {QStringLiteral("@Examination")}, {QStringLiteral("@Quantity")},
      {QStringLiteral("@Amount")}, {QStringLiteral("@Remarks")}},
     [](Connection& c, const QVariantList& a) {
         const QString p = QStringLiteral("CLINICAL_AREA.sp_orvansavechargeslip");
         return insertLine(c, {c.sessionKey(), textArg(a, 0, p, 30), textArg(a, 1, p, 200), numberArg(a, 2),
                               amountArg(a, 3), textArg(a, 4, p, 200), nullText(), nullText()});
     }});

const bool saveSlip2 = ProcedureRegistry::add(
    {QStringLiteral("CLINICAL_AREA.sp_OrvanSaveChargeSlip2"),
     {{QStringLiteral("@ItemCode")}, {QStringLiteral("@Description")}, {QStringLiteral("@Quantity")},
      {QStringLiteral("@Amount")}, {QStringLiteral("@EmployeeCode")}, {QStringLiteral("@Extra")}},
     [](Connection& c, const QVariantList& a) {
         const QString p = QStringLiteral("CLINICAL_AREA.sp_OrvanSaveChargeSlip2");
         return insertLine(c, {c.sessionKey(), textArg(a, 0, p, 30), textArg(a, 1, p, 200), numberArg(a, 2),
                               amountArg(a, 3), nullText(), textArg(a, 4, p, 20), textArg(a, 5, p, 100)});
     }});

// Empties this workstation's lines only.
const bool clearSlip = ProcedureRegistry::add(
    {QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"), {}, [](Connection& c, const QVariantList&) {
         c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"), {c.sessionKey()});
         return Recordset{};
     }});

} // namespace
} // namespace orvan::db

// The billing office's receivable record of an admission or visit: what its
// bill lines come to, refreshed by the programs that post late charges.
#include "platform/Money.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("billing_receivable"), 47, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbReceivableOtherInfo (
  IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
  TotalCharges TYPE_MONEY,
  OtherInfo VARCHAR(10),
  RefreshedAt TIMESTAMP
);
)"), {}});

// Sets the admission's or visit's receivable to the sum of its bill lines,
// with the time of the refresh.
Recordset refresh(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("BILLING.sp_Dunel_UpdateReceivableOtherInfo");
    const QString id = textArg(a, 0, p, 20).trimmed();
    const Money total = Money::fromVariant(c.scalar(
        QStringLiteral("SELECT SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)) FROM BILLING.tbBillPatientLedger WHERE IdNum = ?"),
        {id}));
    c.execute(QStringLiteral("DELETE FROM BILLING.tbReceivableOtherInfo WHERE IdNum = ?"), {id});
    c.execute(QStringLiteral("INSERT INTO BILLING.tbReceivableOtherInfo (IdNum, TotalCharges, OtherInfo, RefreshedAt) "
                             "VALUES (?, ?, ?, ?)"),
              {id, total.toVariant(), textArg(a, 1, p, 10), c.serverNow()});
    return {};
}

const bool procs = ProcedureRegistry::add({QStringLiteral("BILLING.sp_Dunel_UpdateReceivableOtherInfo"),
                                           {{QStringLiteral("@IdNum"), QMetaType::QString, 20},
                                            {QStringLiteral("@OtherInfo"), QMetaType::QString, 10}},
                                           refresh});

} // namespace
} // namespace orvan::db

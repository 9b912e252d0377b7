// The drug component's answer to how much of an item an admission was issued.
#include "platform/database/Connection.h"
#include "platform/suite/Tavorn.h"

namespace Tavorn {

double clsDrug::QuantityIssued(const QString& admissionNumber, const QString& itemCode) {
    if (itemCode.trimmed().isEmpty())
        return 0;
    if (!m_cn)
        throw orvan::db::DbError(QStringLiteral("The drug component has no database connection."));
    const QVariant v = m_cn->scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY.tbInvStockCard "
                                                   "WHERE IdNum = ? AND ItemID = ? AND TransType = 'O'"),
                                    {admissionNumber.trimmed(), itemCode.trimmed()});
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace Tavorn

namespace Tavorn {

namespace {
orvan::db::Connection& need(orvan::db::Connection* c) {
    if (!c)
        throw orvan::db::DbError(QStringLiteral("The drug component has no database connection."));
    return *c;
}
const QString kCounter = QStringLiteral("WHERE CounterID = 'CM'");
} // namespace

QString clsDrug::CreditMemos::CurrentCreditMemo() const {
    const QVariant n = need(m_drug.connection())
                           .scalar(QStringLiteral("SELECT LastNumber FROM INVENTORY.tbInvCreditMemoCounter ") + kCounter);
    if (n.isNull())
        throw orvan::db::DbError(QStringLiteral("The credit-memo counter has no row."));
    return QStringLiteral("CM%1").arg(n.toLongLong(), 8, 10, QLatin1Char('0'));
}

void clsDrug::CreditMemos::UpdateCreditMemo() {
    need(m_drug.connection()).drawCounter(QStringLiteral("INVENTORY.tbInvCreditMemoCounter"), QStringLiteral("LastNumber"),
                                          QStringLiteral("CounterID = 'CM'"));
}

void clsDrug::CreditMemos::LockCounter() {
    if (need(m_drug.connection())
            .execute(QStringLiteral("UPDATE INVENTORY.tbInvCreditMemoCounter SET LastNumber = LastNumber ") + kCounter) != 1)
        throw orvan::db::DbError(QStringLiteral("The credit-memo counter has no row."));
}

} // namespace Tavorn

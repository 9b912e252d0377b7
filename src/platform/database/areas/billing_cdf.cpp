// The billing database's side of a patient's fund (CDF): the fund's
// transactions, the patient's bill transactions as the billing programs
// classify them (from the suite's ledger), and the fund already utilized.
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("billing_cdf"), 72, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbDunelCDFTransaction (
  CDFLine KEY_AUTOID,
  HospNum VARCHAR(20) NOT NULL,
  TransDate TIMESTAMP,
  RefNum VARCHAR(30),
  Amount TYPE_MONEY,
  UserID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixDunelCDFHospNum ON BILLING.tbDunelCDFTransaction (HospNum);
CREATE INDEX IF NOT EXISTS ixBillPatientLedgerHospNum ON BILLING.tbBillPatientLedger (HospNum, RevenueID);
)"), {}});

// One row per ledger line of the admission or visit: its department as the
// revenue code, the signed amount (debits positive, credits negative), the
// item, the debit/credit mark ("P" posted charge, "C" credit) and the ledger
// group ("D" deduction for credits).
const QString kRows = QStringLiteral(
    "SELECT RevenueID, COALESCE(Debit, 0) - COALESCE(Credit, 0) AS Amount, ItemID, NULL AS LocationID, 0 AS hemorequest, "
    "CASE WHEN COALESCE(Credit, 0) <> 0 THEN 'C' ELSE 'P' END AS DrCr, "
    "CASE WHEN COALESCE(Credit, 0) <> 0 THEN 'D' ELSE 'C' END AS LGRP, TransDate, RefNum "
    "FROM BILLING.tbBillPatientLedger WHERE IdNum = ? ORDER BY TransDate, LedgerLine");

Recordset transactions(Connection& c, const QVariantList& a) {
    return c.query(kRows, {textArg(a, 0, QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"), 20).trimmed()});
}

Recordset consolidated(Connection& c, const QVariantList& a) {
    return c.query(kRows, {textArg(a, 1, QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"), 20)
                               .trimmed()});
}

// What the fund paid so far: the patient's "CP" credits on the ledger.
Recordset utilized(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT COALESCE(SUM(Credit), 0) AS Amount FROM BILLING.tbBillPatientLedger "
                                  "WHERE HospNum = ? AND RevenueID = 'CP'"),
                   {textArg(a, 0, QStringLiteral("BILLING.sp_Dunel_Get_UtilizedCDF"), 20).trimmed()});
}

const bool procs = [] {
    const auto text = [](const char* name, int width) { return ProcParam{QString::fromLatin1(name), QMetaType::QString, width}; };
    ProcedureRegistry::add({QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"),
                            {text("@IdNum", 20), text("@VisitNum", 20)}, transactions});
    ProcedureRegistry::add({QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
                            {text("@IdNum", 20), text("@VisitNum", 20)}, consolidated});
    ProcedureRegistry::add({QStringLiteral("BILLING.sp_Dunel_Get_UtilizedCDF"), {text("@HospNum", 20)}, utilized});
    return true;
}();

// The demo's funds: every fifth open out-patient visit's patient and every
// seventh admitted patient deposited into a fund (a few thousand each), so
// the request forms show the fund button for them.
const bool demo = Demo::add({QStringLiteral("billing_cdf"), 88, [](Connection& c, const DemoOptions& o) {
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM BILLING.tbDunelCDFTransaction"));
    const Recordset patients = c.query(QStringLiteral(
        "SELECT HospNum, 5 AS Every FROM PATIENT_DATA.tbOutPatient WHERE DcrDate IS NULL AND BillingDate IS NULL "
        "UNION SELECT HospNum, 7 AS Every FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY 2, 1"));
    QRandomGenerator r(o.seed + 72);
    int n = 0, ref = 5001;
    for (int i = 0; i < patients.recordCount(); ++i) {
        if (n++ % patients.integer(i, QStringLiteral("Every")) != 0)
            continue;
        c.execute(QStringLiteral("INSERT INTO BILLING.tbDunelCDFTransaction (HospNum, TransDate, RefNum, Amount, UserID) "
                                 "VALUES (?, ?, ?, ?, 'BILLING')"),
                  {patients.text(i, QStringLiteral("HospNum")), o.at(o.today().addDays(-int(r.bounded(20))), QTime(10, 0)),
                   QStringLiteral("CDF%1").arg(ref++), 1000 * (2 + int(r.bounded(9)))});
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db

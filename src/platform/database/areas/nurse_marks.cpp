// The section's three calls on the ward stations' files: find the
// communication-file row and the log-book row of a request (to mark it
// charged, resulted or revoked), and add a log-book row for a request that
// no nurse entered.
//
// The checks match on admission or visit, nurse request number and either
// the charge slip the charge stamped on the row (an optional seventh
// argument) or the item, never on department or patient type, so the result
// forms and the cancellation find the row the charge marked whatever the
// request was re-coded to.  An empty nurse request number finds nothing.  Each returned row carries its
// key, so the caller's mark is an update of that one row.
#include "platform/Money.h"
#include "platform/database/ProcedureRegistry.h"

#include <QLocale>

namespace orvan::db {
namespace {

const QString kCheckComm = QStringLiteral("CLINICAL_AREA.sp_orvanchecknursecommunicationfile");
const QString kCheckLog = QStringLiteral("CLINICAL_AREA.sp_orvanchecknurselogbook");
const QString kAddLog = QStringLiteral("CLINICAL_AREA.sp_orvanaddnurselogbook");

// The ward row of a request, in either file: of the admission and nurse
// request number (both compared trimmed, as the inbox reads them), the row a
// charge stamped with the request's charge slip when one is sent, else the
// row of the item.  A charge may have re-coded the row, so the stamp decides
// before the item; among rows alike a charged one ("X") comes first, then the
// oldest.  An empty nurse request number finds nothing.
Recordset wardRow(Connection& c, const QString& table, const QString& key, const QString& idNum,
                  const QString& nurseRequest, const QString& item, const QString& chargeSlip) {
    const QString columns = table.endsWith(QLatin1String("LogBook"))
                                ? QStringLiteral("%1, IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum, ProcessBy, "
                                                 "ProcessDate, ResultDate, ResultBy").arg(key)
                                : QStringLiteral("%1, IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum").arg(key);
    if (nurseRequest.isEmpty())
        return Recordset(columns.split(QStringLiteral(", ")), {});
    const QString head = QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(IdNum) = ? AND TRIM(RequestNum) = ? ").arg(columns, table);
    const QString charged = QStringLiteral("CASE WHEN RecordStatus = 'X' THEN 0 ELSE 1 END, ");
    if (chargeSlip.isEmpty())
        return c.query(head + QStringLiteral("AND TRIM(COALESCE(ItemID, '')) = ? ORDER BY ") + charged + key,
                       {idNum, nurseRequest, item});
    return c.query(head + QStringLiteral("AND (TRIM(COALESCE(ReferenceNum, '')) = ? OR TRIM(COALESCE(ItemID, '')) = ?) "
                                         "ORDER BY CASE WHEN TRIM(COALESCE(ReferenceNum, '')) = ? THEN 0 ELSE 1 END, "
                                         "CASE WHEN TRIM(COALESCE(ItemID, '')) = ? THEN 0 ELSE 1 END, ") +
                       charged + key,
                   {idNum, nurseRequest, chargeSlip, item, chargeSlip, item});
}

// mode, patient type, department, item, admission, nurse request number,
// charge slip (optional).
Recordset checkCommunication(Connection& c, const QVariantList& a) {
    return wardRow(c, QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("CommID"),
                   textArg(a, 4, kCheckComm, 20).trimmed(), textArg(a, 5, kCheckComm, 20).trimmed(),
                   textArg(a, 3, kCheckComm, 20).trimmed(), textArg(a, 6, kCheckComm, 20).trimmed());
}

// mode, patient type, admission, department, item, nurse request number,
// charge slip (optional).
Recordset checkLogBook(Connection& c, const QVariantList& a) {
    return wardRow(c, QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("LogBookID"),
                   textArg(a, 2, kCheckLog, 20).trimmed(), textArg(a, 5, kCheckLog, 20).trimmed(),
                   textArg(a, 4, kCheckLog, 20).trimmed(), textArg(a, 6, kCheckLog, 20).trimmed());
}

double number(const QVariantList& a, int i) {
    QString s = arg(a, i).toString().trimmed();
    s.remove(QLatin1Char(','));
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    if (!s.isEmpty() && !ok)
        throw DbError(QStringLiteral("%1: error converting \"%2\" (parameter %3) to a number.").arg(kAddLog, s).arg(i + 1));
    return ok ? d : 0;
}

// A row the section charged itself: hospital number, admission, item,
// description, amount, processed by, entered by, charge slip, department,
// patient type, request number, quantity, remarks.  It is charged ("X") from
// the start, dated by the server.
Recordset addLogBook(Connection& c, const QVariantList& a) {
    const QString& p = kAddLog;
    const QString amountText = textArg(a, 4, p);
    const auto amount = Money::parse(amountText.trimmed().isEmpty() ? QStringLiteral("0") : amountText);
    if (!amount)
        throw DbError(QStringLiteral("%1: error converting \"%2\" (parameter 5) to money.").arg(p, amountText));
    const QDateTime now = c.serverNow();
    const QString remarks = textArg(a, 12, p, 250);
    c.execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, ItemID, Description, Amount, ProcessBy, "
                             "UserID, ReferenceNum, RevenueID, RequestingDept, PatientType, RequestNum, Quantity, Remarks, "
                             "RequestDate, ProcessDate, RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X')"),
              {textArg(a, 0, p, 20).trimmed(), textArg(a, 1, p, 20).trimmed(), textArg(a, 2, p, 20).trimmed(),
               textArg(a, 3, p, 100), amount->toVariant(), textArg(a, 5, p, 20), textArg(a, 6, p, 20),
               textArg(a, 7, p, 20), textArg(a, 8, p, 10), textArg(a, 8, p, 10), textArg(a, 9, p, 1),
               textArg(a, 10, p, 20).trimmed(), number(a, 11), remarks.isEmpty() ? nullText() : QVariant(remarks), now, now});
    return {};
}

const bool procs = [] {
    const auto text = [](const char* name, int width) {
        return ProcParam{QString::fromLatin1(name), QMetaType::QString, width};
    };
    const ProcParam slip{QStringLiteral("@ReferenceNum"), QMetaType::QString, 20, QString()};
    ProcedureRegistry::add({kCheckComm,
                            {text("@Mode", 1), text("@PatientType", 1), text("@RevenueID", 10), text("@ItemID", 20),
                             text("@IdNum", 20), text("@RequestNum", 20), slip},
                            checkCommunication});
    ProcedureRegistry::add({kCheckLog,
                            {text("@Mode", 1), text("@PatientType", 1), text("@IdNum", 20), text("@RevenueID", 10),
                             text("@ItemID", 20), text("@RequestNum", 20), slip},
                            checkLogBook});
    ProcedureRegistry::add({kAddLog,
                            {text("@HospNum", 20), text("@IdNum", 20), text("@ItemID", 20), text("@Description", 100),
                             text("@Amount", 0), text("@ProcessBy", 20), text("@UserID", 20), text("@ReferenceNum", 20),
                             text("@RevenueID", 10), text("@PatientType", 1), text("@RequestNum", 20),
                             text("@Quantity", 0), text("@Remarks", 250)},
                            addLogBook});
    return true;
}();

} // namespace
} // namespace orvan::db

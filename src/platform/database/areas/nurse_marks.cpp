// The section's three calls on the ward stations' files: find the
// communication-file row and the log-book row of a request (to mark it
// charged, resulted or revoked), and add a log-book row for a request that
// no nurse entered.
//
// The checks match on admission or visit, item and nurse request number
// only, so the in-patient save, the out-patient save and the result forms
// find the same rows whatever department and patient type they name.  An
// empty nurse request number finds nothing.  Each returned row carries its
// key, so the caller's mark is an update of that one row.
#include "platform/Money.h"
#include "platform/database/ProcedureRegistry.h"

#include <QLocale>

namespace orvan::db {
namespace {

const QString kCheckComm = QStringLiteral("CLINICAL_AREA.sp_orvanchecknursecommunicationfile");
const QString kCheckLog = QStringLiteral("CLINICAL_AREA.sp_orvanchecknurselogbook");
const QString kAddLog = QStringLiteral("CLINICAL_AREA.sp_orvanaddnurselogbook");

// mode, patient type, department, item, admission, nurse request number.
Recordset checkCommunication(Connection& c, const QVariantList& a) {
    const QString item = textArg(a, 3, kCheckComm, 20).trimmed();
    const QString idNum = textArg(a, 4, kCheckComm, 20).trimmed();
    const QString nurseRequest = textArg(a, 5, kCheckComm, 20).trimmed();
    if (nurseRequest.isEmpty())
        return Recordset({QStringLiteral("CommID"), QStringLiteral("RecordStatus")}, {});
    return c.query(QStringLiteral("SELECT CommID, IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum "
                                  "FROM STATION.tbNurseCommunicationFile WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? "
                                  "ORDER BY CommID"),
                   {idNum, nurseRequest, item});
}

// mode, patient type, admission, department, item, nurse request number.
Recordset checkLogBook(Connection& c, const QVariantList& a) {
    const QString idNum = textArg(a, 2, kCheckLog, 20).trimmed();
    const QString item = textArg(a, 4, kCheckLog, 20).trimmed();
    const QString nurseRequest = textArg(a, 5, kCheckLog, 20).trimmed();
    if (nurseRequest.isEmpty())
        return Recordset({QStringLiteral("LogBookID"), QStringLiteral("RecordStatus")}, {});
    return c.query(QStringLiteral("SELECT LogBookID, IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum, ProcessBy, "
                                  "ProcessDate, ResultDate, ResultBy FROM STATION.tbNurseLogBook "
                                  "WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? ORDER BY LogBookID"),
                   {idNum, nurseRequest, item});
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
    ProcedureRegistry::add({kCheckComm,
                            {text("@Mode", 1), text("@PatientType", 1), text("@RevenueID", 10), text("@ItemID", 20),
                             text("@IdNum", 20), text("@RequestNum", 20)},
                            checkCommunication});
    ProcedureRegistry::add({kCheckLog,
                            {text("@Mode", 1), text("@PatientType", 1), text("@IdNum", 20), text("@RevenueID", 10),
                             text("@ItemID", 20), text("@RequestNum", 20)},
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

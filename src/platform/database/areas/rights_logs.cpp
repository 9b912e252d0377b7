// The procedures behind the user-log viewers (the audit rows of one user over
// a date range, and the log-in rows with their action trails) and the exam
// list of the transaction-report options.
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "rights_shared.h"

namespace orvan::db {
namespace {

// A date argument: a bound date or date-time, or a date typed as text
// ("MM/dd/yyyy" or ISO).  Invalid when it is none of these.
QDate dateOf(const QVariantList& a, int i, const QString& proc) {
    const QVariant v = arg(a, i);
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else {
        const QString s = v.toString().trimmed();
        for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
            d = QDate::fromString(s, QString::fromLatin1(f));
            if (d.isValid())
                break;
        }
    }
    if (!d.isValid())
        throw DbError(QStringLiteral("%1: parameter %2 is not a date.").arg(proc).arg(i + 1));
    return d;
}

// From the start of the first day to the start of the day after the last.
QVariantList dayRange(const QDate& from, const QDate& to) {
    return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

// The rows with the given columns as date-times (a null stays null), so both
// backends hand the viewers the same values.
QVector<QVector<QVariant>> withDates(const Recordset& r, std::initializer_list<int> columns) {
    QVector<QVector<QVariant>> rows = r.rows();
    for (auto& row : rows)
        for (int c : columns)
            if (!row[c].isNull())
                row[c] = Recordset::toDateTime(row[c]);
    return rows;
}

const QString kName = QStringLiteral(
    "COALESCE(m.Lastname, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.Middlename, '')");

// (start date, end date, department, user id): the audit rows the user wrote
// for the department in those days, oldest first.
Recordset loadUserLogs(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.LoadUserLogs");
    const QVariantList range = dayRange(dateOf(a, 0, proc), dateOf(a, 1, proc));
    const Recordset r = c.query(
        QStringLiteral("SELECT TransDate, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs "
                       "WHERE EmployeeID = ? AND DeptID = ? AND TransDate >= ? AND TransDate < ? ORDER BY TransDate, LogID"),
        {textArg(a, 3, proc, 20), textArg(a, 2, proc, 10), range[0], range[1]});
    return Recordset({QStringLiteral("transdate"), QStringLiteral("Remarks")}, withDates(r, {0}));
}

// (mode, text, ''): log-in rows.  Mode "3" every row, "1" the rows of users
// whose code or last name begins with the text, "2" the one row whose log
// sequence is the text.  Columns: the row's key (hidden by the viewer), user
// id, name, log-in, log-out, action trail.
Recordset searchUser(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.sp_VEK_Search_User");
    const QString mode = textArg(a, 0, proc, 1);
    const QString text = textArg(a, 1, proc).trimmed();
    const QString select = QStringLiteral("SELECT l.LogSequence, l.EmployeeID, ") + kName +
                           QStringLiteral(" AS Name, l.LogInDate, l.LogOutDate, l.Remarks "
                                          "FROM CLINICAL_AREA.tbVEK_UserLogin l "
                                          "LEFT JOIN PASSWORD.tbPasswordMaster m ON m.EmployeeID = l.EmployeeID ");
    const QString order = QStringLiteral(" ORDER BY l.EmployeeID, l.LogSequence DESC");
    Recordset r;
    if (mode == QLatin1String("3")) {
        r = c.query(select + order);
    } else if (mode == QLatin1String("1")) {
        const QString pattern = rights::likePrefix(text.toUpper());
        r = c.query(select +
                        QStringLiteral("WHERE UPPER(l.EmployeeID) LIKE ? ESCAPE '!' OR UPPER(m.Lastname) LIKE ? ESCAPE '!'") +
                        order,
                    {pattern, pattern});
    } else if (mode == QLatin1String("2")) {
        bool ok = false;
        const qint64 key = text.toLongLong(&ok);
        if (ok)
            r = c.query(select + QStringLiteral("WHERE l.LogSequence = ?"), {key});
    }
    return Recordset({QStringLiteral("LogSequence"), QStringLiteral("EmployeeID"), QStringLiteral("Name"),
                      QStringLiteral("LoginDate"), QStringLiteral("LogoutDate"), QStringLiteral("Remarks")},
                     withDates(r, {3, 4}));
}

// (start date, end date, user id): the log-ins of those days, of the user or,
// for an empty id, of everyone, newest first.
Recordset loadOrvanUserLogs(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.sp_Load_Orvan_UserLogs");
    const QVariantList range = dayRange(dateOf(a, 0, proc), dateOf(a, 1, proc));
    const QString user = textArg(a, 2, proc, 20).trimmed();
    QString sql = QStringLiteral("SELECT l.EmployeeID, ") + kName +
                  QStringLiteral(" AS Name, l.LogInDate, l.LogOutDate, l.Remarks, m.DeptID, m.Position, l.LogSequence "
                                 "FROM CLINICAL_AREA.tbVEK_UserLogin l "
                                 "LEFT JOIN PASSWORD.tbPasswordMaster m ON m.EmployeeID = l.EmployeeID "
                                 "WHERE l.LogInDate >= ? AND l.LogInDate < ? ");
    QVariantList params = range;
    if (!user.isEmpty()) {
        sql += QStringLiteral("AND l.EmployeeID = ? ");
        params << user;
    }
    sql += QStringLiteral("ORDER BY l.LogInDate DESC, l.LogSequence DESC");
    const Recordset r = c.query(sql, params);
    return Recordset({QStringLiteral("UserID"), QStringLiteral("Name"), QStringLiteral("LoginDate"),
                      QStringLiteral("LogoutDate"), QStringLiteral("Activities"), QStringLiteral("Department"),
                      QStringLiteral("Position"), QStringLiteral("LogSequence")},
                     withDates(r, {2, 3}));
}

// The section's active exams and its other charges (supplies), by name:
// ItemID, ItemName.
Recordset listOfExamsSupply(Connection& c, const QVariantList&) {
    const Recordset r = c.query(QStringLiteral(
        "SELECT VekExamID AS ItemID, VekExam AS ItemName FROM BUILD_FILE.tbCoVekExam "
        "WHERE RevenueID = ? AND COALESCE(Status, 'A') = 'A' "
        "UNION ALL SELECT OtherRevenueID, OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE RevenueID = ? "
        "ORDER BY 2, 1"),
        {QStringLiteral("ZQ"), QStringLiteral("ZQ")});
    return Recordset({QStringLiteral("ItemID"), QStringLiteral("ItemName")}, r.rows());
}

const bool procsRegistered = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_ListofExamsSupply"), {}, listOfExamsSupply});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.LoadUserLogs"),
                            {{QStringLiteral("@StartDate"), QMetaType::QDate}, {QStringLiteral("@EndDate"), QMetaType::QDate},
                             {QStringLiteral("@DeptID"), QMetaType::QString, 10},
                             {QStringLiteral("@UserID"), QMetaType::QString, 20}},
                            loadUserLogs});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_VEK_Search_User"),
                            {{QStringLiteral("@Mode")}, {QStringLiteral("@SearchText")}, {QStringLiteral("@Extra")}},
                            searchUser});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Load_Orvan_UserLogs"),
                            {{QStringLiteral("@StartDate"), QMetaType::QDate}, {QStringLiteral("@EndDate"), QMetaType::QDate},
                             {QStringLiteral("@UserID"), QMetaType::QString, 20}},
                            loadOrvanUserLogs});
    return true;
}();

} // namespace
} // namespace orvan::db

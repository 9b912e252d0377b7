// The result side's listings: the charged requests of the result entry list
// (result mode: the section's exams awaiting a result; cancel mode: every
// charged request) and the result inquiry's patient search and result list.
//
// The entry listings return, in this order: 0 patient name, 1 exam,
// 2 trans date, 3 charge slip or receipt, 4 room, 5 request number,
// 6 patient type, 7 hospital number, 8 admission or visit number.  The list
// reads 5, 7 and 8 by position.  They find in-patients and out-patients
// (PATIENT_DATA.tbMaster) and walk-ins (PATIENT_DATA.tbCashPatient) by the
// patient lists' name rules: blanks around each typed part are dropped, a
// name is a prefix, '%' and '_' match as themselves.
#include "patients_search_shared.h"
#include "result_lists_shared.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <optional>

namespace orvan::db {
namespace {

using patients_search::likePrefix;

const bool schema = Schema::add({QStringLiteral("result_lists"), 62, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixOrvanMasterHospStatus ON CLINICAL_AREA.tbOrvanMaster (HospNum, RequestStatus);
CREATE INDEX IF NOT EXISTS ixOrvanMasterStatus ON CLINICAL_AREA.tbOrvanMaster (RequestStatus, RevenueID);
)"), {}});

const int kLimit = patients_search::kListingLimit;

// The request columns after the patient name, `r` the request.  The cancel
// lists hold every department's requests: each item is named by its own
// department (fn_GetItemName), so equipment whose code is also an exam's is
// not listed as the exam.
const QString kRequestColumns = QStringLiteral(
    "fn_GetItemName(r.RevenueID, r.ItemID) AS \"Exam\", r.TransDate AS \"Trans. Date\", r.RefNum AS \"Charge Slip\", "
    "r.RoomID AS \"Room\", r.RequestNum AS \"Request No.\", r.PatientType AS \"Patient Type\", "
    "r.HospNum AS \"Hospital No.\", r.IdNum AS \"Admission No.\"");
QString nameOf(const char* alias) {
    return QStringLiteral("TRIM(COALESCE(%1.LastName, '') || ', ' || COALESCE(%1.FirstName, '') || ' ' || "
                          "COALESCE(%1.MiddleName, '')) AS \"Patient Name\"").arg(QLatin1String(alias));
}

// Result mode: the section's exams awaiting a result; cancel mode: every
// charged request.
QString statusFilter(bool cancel) {
    return cancel ? QStringLiteral("r.RequestStatus = 'X'") : QStringLiteral("r.RequestStatus = 'X' AND r.RevenueID = 'ZQ'");
}

// By name: the registered patients and the walk-ins, each starting from the
// name index.
Recordset byName(Connection& c, bool cancel, const QString& last, const std::optional<QString>& first) {
    const patients_search::Statement s = result_lists::byName(c.backend(), cancel, last, first);
    return c.query(s.sql, s.values);
}

// By a number of the request: admission or visit, hospital number, slip.
Recordset byNumber(Connection& c, bool cancel, const char* column, const QString& value) {
    const QString sql =
        QStringLiteral("SELECT COALESCE(%1, %2) AS \"Patient Name\", %3 FROM CLINICAL_AREA.tbOrvanMaster r "
                       "LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = r.HospNum "
                       "LEFT JOIN PATIENT_DATA.tbCashPatient w ON w.HospNum = r.HospNum "
                       "WHERE r.%4 = ? AND %5 ORDER BY r.TransDate, r.RequestNum LIMIT %6")
            .arg(QStringLiteral("CASE WHEN m.HospNum IS NOT NULL THEN TRIM(COALESCE(m.LastName, '') || ', ' || "
                                "COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) END"),
                 QStringLiteral("TRIM(COALESCE(w.LastName, '') || ', ' || COALESCE(w.FirstName, '') || ' ' || "
                                "COALESCE(w.MiddleName, ''))"),
                 kRequestColumns, QLatin1String(column), statusFilter(cancel))
            .arg(kLimit);
    return c.query(sql, {value.trimmed()});
}

QString text(const QVariantList& a, int i) { return arg(a, i).toString(); }

// The name column of the inquiry's patient search.
const QString kSearchName = QStringLiteral("TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                                           "COALESCE(MiddleName, '')) AS \"Patient Name\"");

Recordset resultsByLastName(Connection& c, const QVariantList& a) { return byName(c, false, text(a, 0), std::nullopt); }
Recordset resultsByFirstName(Connection& c, const QVariantList& a) { return byName(c, false, text(a, 0), text(a, 1)); }
Recordset resultsByIdNum(Connection& c, const QVariantList& a) { return byNumber(c, false, "IdNum", text(a, 0)); }
Recordset resultsByHospNum(Connection& c, const QVariantList& a) { return byNumber(c, false, "HospNum", text(a, 0)); }
Recordset cancelByLastName(Connection& c, const QVariantList& a) { return byName(c, true, text(a, 0), std::nullopt); }
Recordset cancelByFirstName(Connection& c, const QVariantList& a) { return byName(c, true, text(a, 0), text(a, 1)); }
Recordset cancelByChargeSlip(Connection& c, const QVariantList& a) { return byNumber(c, true, "RefNum", text(a, 0)); }
Recordset cancelByIdNum(Connection& c, const QVariantList& a) { return byNumber(c, true, "IdNum", text(a, 0)); }
Recordset cancelByHospNum(Connection& c, const QVariantList& a) { return byNumber(c, true, "HospNum", text(a, 0)); }

// The inquiry's patient search: mode 'L' (last name, first name) or 'H'
// (hospital number); column 0 the hospital number, column 1 the name.
Recordset patientSearch(Connection& c, const QVariantList& a, const char* table) {
    const QString t = QLatin1String(table);
    if (text(a, 0) == QLatin1String("H"))
        return c.query(QStringLiteral("SELECT HospNum AS \"Hosp. No.\", %1 FROM %2 WHERE HospNum = ?").arg(kSearchName, t),
                       {text(a, 3).trimmed()});
    const patients_search::Statement s = result_lists::patientsByName(c.backend(), t, text(a, 1), text(a, 2));
    return c.query(s.sql, s.values);
}
Recordset getPatient(Connection& c, const QVariantList& a) { return patientSearch(c, a, "PATIENT_DATA.tbMaster"); }
Recordset cashGetPatient(Connection& c, const QVariantList& a) { return patientSearch(c, a, "PATIENT_DATA.tbCashPatient"); }

// The patient's resulted exams: requests in "W" (a header outlives a result
// cancellation, so the headers alone would list cancelled results); the user
// is the header's RT, empty without a header.
Recordset patientResults(Connection& c, const QVariantList& a) {
    const QString names = text(a, 0) == QLatin1String("Y") ? QStringLiteral("PATIENT_DATA.tbCashPatient")
                                                           : QStringLiteral("PATIENT_DATA.tbMaster");
    return c.query(QStringLiteral("SELECT m.LastName AS \"last name\", m.FirstName AS \"first name\", "
                                  "m.MiddleName AS \"middle name\", r.RequestNum AS \"Trans. No.\", "
                                  "r.TransDate AS \"trans. date\", COALESCE(e.VekExam, r.ItemID) AS \"Exam\", "
                                  "COALESCE(h.RT, '') AS \"user id\" "
                                  "FROM CLINICAL_AREA.tbOrvanMaster r "
                                  "LEFT JOIN %1 m ON m.HospNum = r.HospNum "
                                  "LEFT JOIN BUILD_FILE.tbCoVekExam e ON e.VekExamID = r.ItemID "
                                  "LEFT JOIN CLINICAL_AREA.tbOrvanLogBook h ON h.RequestNum = r.RequestNum "
                                  "WHERE r.HospNum = ? AND r.RequestStatus = 'W' AND r.RevenueID = 'ZQ' "
                                  "ORDER BY r.TransDate, r.RequestNum")
                       .arg(names),
                   {text(a, 1).trimmed()});
}

// The walk-in of a result form's patient header.
Recordset searchCashPatient(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, Age, BirthDate, Sex "
                                  "FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
                   {text(a, 0).trimmed()});
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvansearchcashpatient"), {{QStringLiteral("@HospNum")}},
                            searchCashPatient});
    const QVector<ProcParam> one = {{QStringLiteral("@Text")}};
    const QVector<ProcParam> two = {{QStringLiteral("@LastName")}, {QStringLiteral("@FirstName")}};
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvanGetResultsEntry"), one, resultsByLastName});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvangetpatientbyfirstname"), two, resultsByFirstName});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvangetpatientbyidnum"), one, resultsByIdNum});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvangetpatientbyhospnum"), one, resultsByHospNum});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvangetcancelbylastname"), one, cancelByLastName});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvangetcancelbyfirstname"), two, cancelByFirstName});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvangetcancelbyChargeSlip"), one, cancelByChargeSlip});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvangetcancelbyidnum"), one, cancelByIdNum});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvangetcancelbyhospnum"), one, cancelByHospNum});
    const QVector<ProcParam> four = {{QStringLiteral("@Mode")}, {QStringLiteral("@LastName")}, {QStringLiteral("@FirstName")},
                                     {QStringLiteral("@HospNum")}};
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvangetpatient"), four, getPatient});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvancashgetpatient"), four, cashGetPatient});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvangetpatresult"),
                            {{QStringLiteral("@Cash")}, {QStringLiteral("@HospNum")}}, patientResults});
    return true;
}();

} // namespace

patients_search::Statement result_lists::byName(Backend backend, bool cancel, const QString& last, const std::optional<QString>& first) {
    patients_search::Statement s;
    QString nameWhere[2];
    const char* const alias[2] = {"m", "w"};
    for (int k = 0; k < 2; ++k) {
        const patients_search::Statement l =
            patients_search::beginsWith(backend, QStringLiteral("%1.LastName").arg(QLatin1String(alias[k])), last.trimmed());
        nameWhere[k] = l.sql;
        s.values << l.values;
        if (first) {
            const patients_search::Statement f =
                patients_search::beginsWith(backend, QStringLiteral("%1.FirstName").arg(QLatin1String(alias[k])), first->trimmed());
            nameWhere[k] += QStringLiteral(" AND ") + f.sql;
            s.values << f.values;
        }
    }
    s.sql = QStringLiteral("SELECT * FROM (SELECT %1, %2 FROM PATIENT_DATA.tbMaster m CROSS JOIN CLINICAL_AREA.tbOrvanMaster r "
                           "WHERE r.HospNum = m.HospNum AND %3 AND %5 "
                           "UNION ALL SELECT %4, %2 FROM PATIENT_DATA.tbCashPatient w CROSS JOIN CLINICAL_AREA.tbOrvanMaster r "
                           "WHERE r.HospNum = w.HospNum AND %6 AND %5) x "
                           "ORDER BY \"Patient Name\", \"Trans. Date\", \"Request No.\" LIMIT %7")
                .arg(nameOf("m"), kRequestColumns, nameWhere[0], nameOf("w"), statusFilter(cancel), nameWhere[1])
                .arg(kLimit);
    return s;
}

patients_search::Statement result_lists::patientsByName(Backend backend, const QString& table, const QString& last,
                                                        const QString& first) {
    patients_search::Statement s = patients_search::beginsWith(backend, QStringLiteral("LastName"), last.trimmed());
    QString where = s.sql;
    if (!first.trimmed().isEmpty()) {
        const patients_search::Statement f = patients_search::beginsWith(backend, QStringLiteral("FirstName"), first.trimmed());
        where += QStringLiteral(" AND ") + f.sql;
        s.values << f.values;
    }
    s.sql = QStringLiteral("SELECT HospNum AS \"Hosp. No.\", %1 FROM %2 WHERE %3 ORDER BY LastName, FirstName, MiddleName, HospNum LIMIT %4")
                .arg(kSearchName, table, where)
                .arg(kLimit);
    return s;
}

} // namespace orvan::db

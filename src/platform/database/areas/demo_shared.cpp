/*
 * Reads the section's demo source rows (priced exams, admissions and staff codes) from the master
 * tables, and writes demo charges through the billing procedure. Each reader runs one query, maps
 * its rows into plain values, and fills in defaults for missing or non-positive values. Exams and
 * staff get fixed fallbacks when their query returns nothing.
 */
#include "demo_shared.h"

namespace orvan::db::demo {

QVector<Exam> exams(Connection& c) {
    QVector<Exam> out;
    const Recordset ex = c.query(QStringLiteral("SELECT VekExamID, VekExam, FormType, RateA, Outpatient FROM BUILD_FILE.tbCoVekExam "
                                                "WHERE RevenueID = ? ORDER BY VekExamID"),
                                 {QStringLiteral("ZQ")});
    for (int i = 0; i < ex.recordCount(); ++i) {
        const double rate = ex.number(i, QStringLiteral("RateA")) > 0 ? ex.number(i, QStringLiteral("RateA"))
                                                                       : ex.number(i, QStringLiteral("Outpatient"));
        out.push_back({ex.text(i, QStringLiteral("VekExamID")), ex.text(i, QStringLiteral("VekExam")),
                       ex.text(i, QStringLiteral("FormType")), rate > 0 ? rate : 450.0});
    }
    // Used only when no ZQ exam row exists, so loaders always have three priced exams to draw
    // from.
    if (out.isEmpty()) out = {{QStringLiteral("ABG01"), QStringLiteral("ARTERIAL BLOOD GAS"), QStringLiteral("A"), 1250},
                              {QStringLiteral("NEB01"), QStringLiteral("NEBULIZATION"), QString(), 350},
                              {QStringLiteral("OXY01"), QStringLiteral("OXYGEN THERAPY PER HOUR"), QString(), 120}};
    return out;
}

QVector<Stay> stays(Connection& c, const QDate& today) {
    QVector<Stay> out;
    const Recordset st = c.query(QStringLiteral("SELECT IdNum, HospNum, RoomID, AttendingDr1, AdmDate, DcrDate FROM PATIENT_DATA.tbPatient"));
    for (int i = 0; i < st.recordCount(); ++i) {
        const QDateTime adm = st.dateTime(i, QStringLiteral("AdmDate"));
        const QDateTime dcr = st.dateTime(i, QStringLiteral("DcrDate"));
        // An invalid AdmDate becomes today minus 60 days. An invalid DcrDate, as for a patient
        // still admitted, becomes tomorrow, so the stay always reaches past today.
        out.push_back({st.text(i, QStringLiteral("IdNum")), st.text(i, QStringLiteral("HospNum")), st.text(i, QStringLiteral("RoomID")),
                       st.text(i, QStringLiteral("AttendingDr1")), adm.isValid() ? adm.date() : today.addDays(-60),
                       dcr.isValid() ? dcr.date() : today.addDays(1)});
    }
    return out;
}

QStringList staff(Connection& c) {
    QStringList out;
    const Recordset us = c.query(QStringLiteral("SELECT EmployeeID FROM PASSWORD.tbPasswordMaster WHERE DeptID = ? ORDER BY EmployeeID"),
                                 {QStringLiteral("ZQ")});
    for (int i = 0; i < us.recordCount(); ++i) out << us.text(i, QStringLiteral("EmployeeID"));
    // Guarantees at least one staff code when no ZQ staff is on file.
    if (out.isEmpty()) out << QStringLiteral("0001");
    return out;
}

void billCharge(Connection& c, const BilledCharge& b) {
    // The class a save gives the line: "D" the section's own and oxygen for
    // an admission, the out-patient therapy departments; "P" the rest.
    const QString dept = b.revenueId;
    const bool d = dept == QLatin1String("ZQ") || (b.patientType == QLatin1String("I") && dept == QLatin1String("OX")) ||
                   (b.patientType == QLatin1String("O") && (dept == QLatin1String("RU") || dept == QLatin1String("RN")));
    // Arguments are positional and must follow the procedure's parameter order. The amount goes as
    // two-decimal text, so 1250 becomes "1250.00".
    c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanaddbill"),
                    {b.patientType, b.idNum, b.at, b.refNum, b.itemId, QString::number(b.amount, 'f', 2), dept, b.userId,
                     QString::number(b.quantity), QString(), d ? QStringLiteral("D") : QStringLiteral("P"), b.room,
                     QStringLiteral("0"), b.doctorId, QString()});
}

} // namespace orvan::db::demo

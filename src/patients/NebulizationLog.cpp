#include "NebulizationLog.h"

#include "platform/database/Connection.h"

namespace orvan::patients {

QString backtickQuotes(QString text) { return text.replace(QLatin1Char('\''), QLatin1Char('`')); }

db::Recordset NebulizationLog::entries(const QString& idNum) {
    return m_c.query(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbOrvanNebulization WHERE IdNum = ? "
                                    "ORDER BY DateOrder, Counter"),
                     {idNum});
}

std::optional<Therapists> NebulizationLog::therapists(const QString& idNum) {
    const db::Recordset rs = m_c.query(
        QStringLiteral("SELECT OrvanTherapist1, OrvanTherapist2, OrvanTherapist3 FROM CLINICAL_AREA.tbOrvanTherapist "
                       "WHERE Idnum = ?"),
        {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return Therapists{rs.text(0, QStringLiteral("OrvanTherapist1")), rs.text(0, QStringLiteral("OrvanTherapist2")),
                      rs.text(0, QStringLiteral("OrvanTherapist3"))};
}

int NebulizationLog::provisionalCounter(const QString& idNum) {
    const QVariant max =
        m_c.scalar(QStringLiteral("SELECT MAX(Counter) AS Counter FROM CLINICAL_AREA.tbOrvanNebulization WHERE IdNum = ?"),
                   {idNum});
    const int n = max.isNull() ? 0 : max.toInt();
    return n == 0 ? 1 : n + 1;
}

int NebulizationLog::save(const NebulizationEntry& e, const Therapists& t, const QString& employeeCode) {
    db::Transaction tx(m_c);
    const QDateTime given(e.dateGiven, QTime(0, 0));
    const QDateTime time(e.dateGiven, e.timeGiven);
    const db::Recordset rs = m_c.callProcedure(
        QStringLiteral("CLINICAL_AREA.spOrvan_GetNebulization"),
        {e.idNum, e.dateOrder, given, time, backtickQuotes(e.medicine), employeeCode,
         e.counter ? QVariant(*e.counter) : db::nullNumber(), backtickQuotes(e.remarks)});
    saveTherapists(e.idNum, t);
    tx.commit();
    return int(rs.integer(0, QStringLiteral("Counter")));
}

void NebulizationLog::saveTherapists(const QString& idNum, const Therapists& t) {
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveOrvanTherapist"),
                      {idNum, backtickQuotes(t.shift1), backtickQuotes(t.shift2), backtickQuotes(t.shift3)});
}

} // namespace orvan::patients

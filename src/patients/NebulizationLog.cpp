/*
 * Reads and writes one number's aerosol-therapy entries and its three shift therapists over a
 * single connection. The two readers query the tables directly, with the number bound as a
 * parameter. provisionalCounter derives the next counter from the current maximum. save sends the
 * entry to one procedure and the therapists to another inside one transaction, and returns the
 * counter the entry procedure hands back. Free texts pass through core::backticked before any
 * procedure sees them.
 */
#include "NebulizationLog.h"

#include "core/Backtick.h"
#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

namespace orvan::patients {

// Columns come in the grid's order, not the SELECT's; the leading column has no member behind it
// and its lambda gives an empty QVariant for every row.
std::vector<grid::Field<NebulizationEntry>> nebulizationColumns() {
    using grid::Column;
    using grid::Format;
    using E = NebulizationEntry;
    return {
        grid::field<E>(Column("", "", 1), [](const E&) { return QVariant(); }),
        grid::field(Column("IdNum", "IdNum", 1), &E::idNum),
        grid::field(Column("DateOrder", "DateOrder", 2000).as(Format::DateTime), &E::dateOrder),
        grid::field(Column("DoctorsOrder", "DoctorsOrder", 1), &E::doctorsOrder),
        grid::field(Column("DateGiven", "DateGiven", 1500).as(Format::Date), &E::dateGiven),
        grid::field(Column("TimeGiven", "TimeGiven", 1500).as(Format::Time), &E::timeGiven),
        grid::field(Column("Medicine", "Medicine", 1500), &E::medicine),
        grid::field(Column("Remarks", "Remarks", 1500), &E::remarks),
        grid::field(Column("UserID", "UserID", 1500), &E::userId),
        grid::field(Column("Counter", "Counter", 1500).as(Format::Integer), &E::counter),
        grid::field(Column("TransDate", "TransDate", 1).as(Format::DateTime), &E::transDate),
        grid::field(Column("UpdatedBy", "UpdatedBy", 1), &E::updatedBy),
        grid::field(Column("UpdatedDate", "UpdatedDate", 1).as(Format::DateTime), &E::updatedDate),
    };
}

std::vector<NebulizationEntry> NebulizationLog::entries(const QString& idNum) {
    // Ordering by DateOrder and then Counter keeps entries ordered at the same moment in their
    // counter order.
    const db::Recordset rs =
        m_c.query(QStringLiteral("SELECT IdNum, DateOrder, DoctorsOrder, DateGiven, TimeGiven, Medicine, Remarks, UserID, "
                                 "Counter, TransDate, UpdatedBy, UpdatedDate FROM CLINICAL_AREA.tbOrvanNebulization "
                                 "WHERE IdNum = ? ORDER BY DateOrder, Counter"),
                  {idNum});
    std::vector<NebulizationEntry> out;
    out.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Every date column goes through Recordset::toDateTime; DateGiven and TimeGiven are both
        // read as date-times, and only the date or the time part is kept.
        const auto when = [&](const char* field) { return db::Recordset::toDateTime(rs.value(r, QLatin1String(field))); };
        NebulizationEntry e;
        e.idNum = rs.text(r, QStringLiteral("IdNum"));
        e.dateOrder = when("DateOrder");
        e.dateGiven = when("DateGiven").date();
        e.timeGiven = when("TimeGiven").time();
        e.medicine = rs.text(r, QStringLiteral("Medicine"));
        e.remarks = rs.text(r, QStringLiteral("Remarks"));
        // A null Counter leaves the optional empty, so such a row reads like an unsaved entry.
        const QVariant counter = rs.value(r, QStringLiteral("Counter"));
        if (!counter.isNull())
            e.counter = counter.toInt();
        e.doctorsOrder = rs.text(r, QStringLiteral("DoctorsOrder"));
        e.userId = rs.text(r, QStringLiteral("UserID"));
        e.transDate = when("TransDate");
        e.updatedBy = rs.text(r, QStringLiteral("UpdatedBy"));
        e.updatedDate = when("UpdatedDate");
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<Therapists> NebulizationLog::therapists(const QString& idNum) {
    const db::Recordset rs = m_c.query(
        QStringLiteral("SELECT OrvanTherapist1, OrvanTherapist2, OrvanTherapist3 FROM CLINICAL_AREA.tbOrvanTherapist "
                       "WHERE Idnum = ?"),
        {idNum});
    // Only the first row is read; no row at all gives nullopt, which is not the same as a row with
    // empty names.
    if (rs.isEmpty())
        return std::nullopt;
    return Therapists{rs.text(0, QStringLiteral("OrvanTherapist1")), rs.text(0, QStringLiteral("OrvanTherapist2")),
                      rs.text(0, QStringLiteral("OrvanTherapist3"))};
}

int NebulizationLog::provisionalCounter(const QString& idNum) {
    const QVariant max =
        m_c.scalar(QStringLiteral("SELECT MAX(Counter) AS Counter FROM CLINICAL_AREA.tbOrvanNebulization WHERE IdNum = ?"),
                   {idNum});
    // MAX over no rows is null and counts as 0.
    const int n = max.isNull() ? 0 : max.toInt();
    // A null or zero maximum gives 1, and a maximum of 7 gives 8.
    return n == 0 ? 1 : n + 1;
}

int NebulizationLog::save(const NebulizationEntry& e, const Therapists& t, const QString& employeeCode) {
    // commit is reached only after both procedure calls return, so an exception from either leaves
    // before it.
    db::Transaction tx(m_c);
    // The date and time given as they read, through no zone's rules: a time
    // in the hour the workstation's clocks skip is still that time.
    const QDateTime given = db::wallClock(e.dateGiven, QTime(0, 0));
    // The time given travels on the date given, so 14:30 goes to the procedure as that date at
    // 14:30, and the date alone goes as that date at midnight.
    const QDateTime time = db::wallClock(e.dateGiven, e.timeGiven);
    // Arguments are positional: a new entry's missing counter is sent as db::nullNumber rather
    // than 0, and the medicine and remarks are backticked.
    const db::Recordset rs = m_c.callProcedure(
        QStringLiteral("CLINICAL_AREA.spOrvan_GetNebulization"),
        {e.idNum, e.dateOrder, given, time, core::backticked(e.medicine), employeeCode,
         e.counter ? QVariant(*e.counter) : db::nullNumber(), core::backticked(e.remarks)});
    // The therapists are written after the entry, under the same transaction.
    saveTherapists(e.idNum, t);
    tx.commit();
    // The returned number is the one the procedure assigned, read from the first row of its
    // result, so it can differ from provisionalCounter.
    return int(rs.integer(0, QStringLiteral("Counter")));
}

// When called outside save, this runs on the connection without save's transaction.
void NebulizationLog::saveTherapists(const QString& idNum, const Therapists& t) {
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveOrvanTherapist"),
                      {idNum, core::backticked(t.shift1), core::backticked(t.shift2), core::backticked(t.shift3)});
}

} // namespace orvan::patients

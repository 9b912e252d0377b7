/*
 * Builds the status lists of pharmacy and supply requests and revokes single requests.
 * StatusListKind gives each list its fixed names, procedure and report. The grid fields read
 * StatusLine::cell by position, so the order in statusDefs must match the order in cell. loadLines
 * runs a list's procedure with the search text and turns each result row into a StatusLine,
 * formatting each value the way a list shows it. revoke marks one pending request as 'R' in two
 * tables inside one transaction.
 */
#include "supplies/RequestStatus.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

namespace orvan::supplies {

using db::Recordset;

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const StatusListKind& StatusListKind::pharmacy() {
    static const StatusListKind k{.name = QStringLiteral("frmPHStatus"),
                                  .caption = QStringLiteral("Pharmacy Requests"),
                                  .band = QStringLiteral("Pharmacy Request Status"),
                                  .procedure = QStringLiteral("CLINICAL_AREA.spOrvan_PHStatus"),
                                  .report = QStringLiteral("\\Reports\\PharmacyRequestByPatient.RPT"),
                                  .viewerCaption = QStringLiteral("Pharmacy Request"),
                                  .centredMaximisable = true};
    return k;
}

const StatusListKind& StatusListKind::supplies() {
    static const StatusListKind k{.name = QStringLiteral("frmCSRStatus"),
                                  .caption = QStringLiteral("CSR Requests"),
                                  .band = QStringLiteral("CSR Request Status"),
                                  .procedure = QStringLiteral("CLINICAL_AREA.spOrvan_CSStatus"),
                                  .report = QStringLiteral("\\Reports\\CSRRequestByPatient.RPT"),
                                  .viewerCaption = QStringLiteral("CSR Request"),
                                  .centredMaximisable = false};
    return k;
}

// The array order fixes each column's index: 0 is the patient name, 5 the quantity, and 13 to 16
// are age, sex, room and doctor. Any index outside 0 to 16 gives an empty string.
QString StatusLine::cell(int col) const {
    const QString* cells[] = {&patientName, &requestDate, &itemID, &itemName, &itemDesc, &quantity, &amount, &remarks,
                              &requestNum, &refNum, &recordStatus, &idNum, &hospNum, &age, &sex, &room, &doctorName};
    return col >= 0 && col < 17 ? *cells[col] : QString();
}

namespace {
struct ColumnDef { QString heading; int width; };

// The heading serves as both the column's name and its caption, and a width of 0 hides the column.
// Each field captures its own index; for example, "Quantity" at index 5 reads cell(5), the
// quantity.
std::vector<grid::Field<StatusLine>> fieldsOf(const std::vector<ColumnDef>& defs) {
    std::vector<grid::Field<StatusLine>> fields;
    for (int c = 0; c < int(defs.size()); ++c) {
        grid::Column col(defs[size_t(c)].heading, defs[size_t(c)].heading, defs[size_t(c)].width);
        col.hide(defs[size_t(c)].width == 0);
        fields.push_back({col, [c](const StatusLine& l) { return QVariant(l.cell(c)); }, {}});
    }
    return fields;
}

std::vector<ColumnDef> statusDefs() {
    // Wide enough for a whole name, date-time, code and description.
    return {{"Name", 3600}, {"RequestDate", 2400}, {"Code", 1000}, {"ItemName", 2600}, {"ItemDesc", 3000},
            {"Quantity", 855}, {"Amount", 1000}, {"Remarks", 1200}, {"RequestNum", 1230}, {"RefNum", 0},
            {"RecordStatus", 0}, {"IdNum", 1300}, {"HospNum", 1100}};
}
} // namespace

std::vector<grid::Field<StatusLine>> statusFields() { return fieldsOf(statusDefs()); }

std::vector<grid::Field<StatusLine>> returnListFields(const QString& roomHeader, const QString& doctorHeader) {
    std::vector<ColumnDef> defs = statusDefs();
    // The four added columns take indexes 13 to 16, matching age, sex, room and doctor in
    // StatusLine::cell. Only the room and doctor headings come from the caller.
    defs.insert(defs.end(), {{QStringLiteral("Age"), 1440}, {QStringLiteral("Sex"), 1440}, {roomHeader, 1440}, {doctorHeader, 2400}});
    return fieldsOf(defs);
}

QString statusPicture(const QString& recordStatus) {
    // Uses the same split as revoke: R or C is revoked, 1 or X is paid, and anything else,
    // including an empty status, is pending.
    if (recordStatus == QLatin1String("R") || recordStatus == QLatin1String("C"))
        return QStringLiteral("revoke");
    if (recordStatus == QLatin1String("1") || recordStatus == QLatin1String("X"))
        return QStringLiteral("paid");
    return QStringLiteral("pending");
}

namespace {
// A value as a list shows it: a null empty, a date in the list's date form,
// anything else its text.
QString shown(const QVariant& v) {
    if (v.isNull())
        return {};
    // Only a date value is read as one: parsing every text as a date would
    // cost more than the statement.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        // A date that does not convert to a valid date-time falls through and is shown as plain
        // text.
        const QDateTime dt = Recordset::toDateTime(v);
        if (dt.isValid())
            return Vb::DateTimeText(dt);
    }
    return v.toString();
}

// The column of `name` in the result; a missing column throws as a read of
// it would.
int column(const Recordset& rs, const QString& name) {
    const int c = rs.fieldIndex(name);
    if (c < 0)
        throw db::DbError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return c;
}
} // namespace

std::vector<StatusLine> loadLines(db::Connection& c, const LineSource& source, const QString& search) {
    // The procedure gets the search text as its only argument.
    const Recordset rs = c.callProcedure(source.procedure, {search});
    std::vector<StatusLine> lines;
    // An empty result returns before any column is looked up, so a missing column throws only when
    // there are rows.
    if (rs.isEmpty())
        return lines;
    // The columns are found once for the whole list, not once a row.
    const int patientName = column(rs, QStringLiteral("PatientName")), requestDate = column(rs, QStringLiteral("RequestDate")),
              itemID = column(rs, QStringLiteral("ItemID")), itemName = column(rs, QStringLiteral("ItemName")),
              itemDesc = column(rs, QStringLiteral("ItemDesc")), quantity = column(rs, QStringLiteral("Quantity")),
              amount = column(rs, QStringLiteral("Amount")), remarks = column(rs, QStringLiteral("Remarks")),
              requestNum = column(rs, QStringLiteral("Requestnum")), refNum = column(rs, QStringLiteral("referencenum")),
              recordStatus = column(rs, QStringLiteral("RecordStatus")), idNum = column(rs, QStringLiteral("IdNum")),
              hospNum = column(rs, QStringLiteral("HospNum"));
    // The age, sex, room and doctor columns are looked up only when a room column is named.
    // Otherwise they stay -1 and are never indexed.
    const bool patient = !source.roomColumn.isEmpty();
    const int age = patient ? column(rs, QStringLiteral("Age")) : -1, sex = patient ? column(rs, QStringLiteral("Sex")) : -1,
              room = patient ? column(rs, source.roomColumn) : -1, doctor = patient ? column(rs, QStringLiteral("DoctorName")) : -1;
    lines.reserve(size_t(rs.recordCount()));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVector<QVariant>& row = rs.row(i);
        StatusLine l;
        // Keys count from 1; with the form "%1K", the rows get keys "1K", "2K" and so on.
        l.key = source.keyForm.arg(qint64(i) + 1);
        l.patientName = shown(row[patientName]);
        l.requestDate = shown(row[requestDate]);
        l.itemID = shown(row[itemID]);
        l.itemName = shown(row[itemName]);
        l.itemDesc = shown(row[itemDesc]);
        const QVariant& q = row[quantity];
        // A Null or blank quantity shows as 1; any other value is read as a number, so "2.50"
        // becomes that number's text.
        l.quantity = q.isNull() || q.toString().trimmed().isEmpty() ? QStringLiteral("1") : Vb::NumberText(q.toDouble());
        const QVariant& a = row[amount];
        // A Null amount shows empty; any other amount is read as money before it is formatted.
        l.amount = a.isNull() ? QString() : Vb::NumberText(Money::fromVariant(a));
        l.remarks = shown(row[remarks]);
        l.requestNum = shown(row[requestNum]);
        l.refNum = shown(row[refNum]);
        l.recordStatus = shown(row[recordStatus]);
        l.idNum = shown(row[idNum]);
        l.hospNum = shown(row[hospNum]);
        if (patient) {
            l.age = shown(row[age]);
            l.sex = shown(row[sex]);
            l.room = shown(row[room]);
            l.doctorName = shown(row[doctor]);
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<StatusLine> RequestStatus::load(const QString& search) const {
    // Passes no room column, so the plain status list never reads the patient columns.
    return loadLines(m_c, {m_kind.procedure, QStringLiteral("%1K"), {}}, search);
}

RevokeResult RequestStatus::revoke(const StatusLine& line) const {
    // The status tests run before any database work, so a revoked, processed or paid line changes
    // nothing.
    if (line.recordStatus == QLatin1String("R") || line.recordStatus == QLatin1String("C"))
        return RevokeResult::AlreadyRevoked;
    if (line.recordStatus == QLatin1String("1") || line.recordStatus == QLatin1String("X"))
        return RevokeResult::Processed;
    // The key appears twice because each statement binds IdNum and RequestNum in its outer WHERE
    // and again in its subquery.
    const QVariantList key{line.idNum, line.requestNum.trimmed(), line.idNum, line.requestNum.trimmed()};
    // A Null status counts as '' through COALESCE, so a request with no status is pending.
    const QString pending = QStringLiteral("COALESCE(RecordStatus, '') NOT IN ('R', 'C', '1', 'X')");
    db::Transaction tx(m_c);
    // Only the pending row with the lowest CommID for the request is marked. The number of rows
    // changed here is not checked.
    m_c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE IdNum = ? AND RequestNum = ? "
                               "AND CommID = (SELECT MIN(CommID) FROM STATION.tbNurseCommunicationFile "
                               "WHERE IdNum = ? AND RequestNum = ? AND ") + pending + QStringLiteral(")"),
                key);
    // The log book's count alone decides the result. The same lowest-ID rule picks the single log
    // book row.
    const int marked = m_c.execute(
        QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'R' WHERE IdNum = ? AND RequestNum = ? "
                       "AND LogBookID = (SELECT MIN(LogBookID) FROM STATION.tbNurseLogBook "
                       "WHERE IdNum = ? AND RequestNum = ? AND ") + pending + QStringLiteral(")"),
        key);
    if (marked < 1)
        return RevokeResult::NotDone;   // rolled back: the communication file stays as it was
    tx.commit();
    return RevokeResult::Done;
}

// Any result not listed, NotDone included, gets the failure text.
QString RequestStatus::message(RevokeResult r) {
    switch (r) {
    case RevokeResult::Done: return QStringLiteral("Record Successfully Revoked");
    case RevokeResult::AlreadyRevoked: return QStringLiteral("Request was already revoked.");
    case RevokeResult::Processed: return QStringLiteral("Cannot revoked processed or paid requests.");
    default: return QStringLiteral("Record Not Successfully Revoked");
    }
}

} // namespace orvan::supplies

#include "supplies/RequestStatus.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

namespace orvan::supplies {

using db::Recordset;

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

QString StatusLine::cell(int col) const {
    const QString* cells[] = {&patientName, &requestDate, &itemID, &itemName, &itemDesc, &quantity, &amount, &remarks,
                              &requestNum, &refNum, &recordStatus, &idNum, &hospNum, &age, &sex, &room, &doctorName};
    return col >= 0 && col < 17 ? *cells[col] : QString();
}

namespace {
struct ColumnDef { QString heading; int width; };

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
    return {{"Name", 2880}, {"RequestDate", 1230}, {"Code", 800}, {"ItemName", 2100}, {"ItemDesc", 1300},
            {"Quantity", 855}, {"Amount", 1000}, {"Remarks", 1200}, {"RequestNum", 1230}, {"RefNum", 0},
            {"RecordStatus", 0}, {"IdNum", 900}, {"HospNum", 945}};
}
} // namespace

std::vector<grid::Field<StatusLine>> statusFields() { return fieldsOf(statusDefs()); }

std::vector<grid::Field<StatusLine>> returnListFields(const QString& roomHeader, const QString& doctorHeader) {
    std::vector<ColumnDef> defs = statusDefs();
    defs.insert(defs.end(), {{QStringLiteral("Age"), 1440}, {QStringLiteral("Sex"), 1440}, {roomHeader, 1440}, {doctorHeader, 1440}});
    return fieldsOf(defs);
}

QString statusPicture(const QString& recordStatus) {
    if (recordStatus == QLatin1String("R") || recordStatus == QLatin1String("C"))
        return QStringLiteral("revoke");
    if (recordStatus == QLatin1String("1") || recordStatus == QLatin1String("X"))
        return QStringLiteral("paid");
    return QStringLiteral("pending");
}

namespace {
QString shown(const Recordset& rs, int i, const QString& field) {
    const QVariant v = rs.value(i, field);
    if (v.isNull())
        return {};
    // Only a date value is read as one: parsing every text as a date would
    // cost more than the statement.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime dt = Recordset::toDateTime(v);
        if (dt.isValid())
            return Vb::DateTimeText(dt);
    }
    return v.toString();
}
} // namespace

std::vector<StatusLine> loadLines(db::Connection& c, const LineSource& source, const QString& search) {
    const Recordset rs = c.callProcedure(source.procedure, {search});
    std::vector<StatusLine> lines;
    lines.reserve(size_t(rs.recordCount()));
    for (int i = 0; i < rs.recordCount(); ++i) {
        StatusLine l;
        l.key = source.keyForm.arg(qint64(i) + 1);
        l.patientName = shown(rs, i, QStringLiteral("PatientName"));
        l.requestDate = shown(rs, i, QStringLiteral("RequestDate"));
        l.itemID = shown(rs, i, QStringLiteral("ItemID"));
        l.itemName = shown(rs, i, QStringLiteral("ItemName"));
        l.itemDesc = shown(rs, i, QStringLiteral("ItemDesc"));
        const QVariant q = rs.value(i, QStringLiteral("Quantity"));
        l.quantity = q.isNull() || q.toString().trimmed().isEmpty() ? QStringLiteral("1") : Vb::NumberText(q.toDouble());
        const QVariant amount = rs.value(i, QStringLiteral("Amount"));
        l.amount = amount.isNull() ? QString() : Vb::NumberText(Money::fromVariant(amount));
        l.remarks = shown(rs, i, QStringLiteral("Remarks"));
        l.requestNum = shown(rs, i, QStringLiteral("Requestnum"));
        l.refNum = shown(rs, i, QStringLiteral("referencenum"));
        l.recordStatus = shown(rs, i, QStringLiteral("RecordStatus"));
        l.idNum = shown(rs, i, QStringLiteral("IdNum"));
        l.hospNum = shown(rs, i, QStringLiteral("HospNum"));
        if (!source.roomColumn.isEmpty()) {
            l.age = shown(rs, i, QStringLiteral("Age"));
            l.sex = shown(rs, i, QStringLiteral("Sex"));
            l.room = shown(rs, i, source.roomColumn);
            l.doctorName = shown(rs, i, QStringLiteral("DoctorName"));
        }
        lines.push_back(l);
    }
    return lines;
}

std::vector<StatusLine> RequestStatus::load(const QString& search) const {
    return loadLines(m_c, {m_kind.procedure, QStringLiteral("%1K"), {}}, search);
}

RevokeResult RequestStatus::revoke(const StatusLine& line) const {
    if (line.recordStatus == QLatin1String("R") || line.recordStatus == QLatin1String("C"))
        return RevokeResult::AlreadyRevoked;
    if (line.recordStatus == QLatin1String("1") || line.recordStatus == QLatin1String("X"))
        return RevokeResult::Processed;
    const QVariantList key{line.idNum, line.requestNum.trimmed(), line.idNum, line.requestNum.trimmed()};
    const QString pending = QStringLiteral("COALESCE(RecordStatus, '') NOT IN ('R', 'C', '1', 'X')");
    db::Transaction tx(m_c);
    m_c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE IdNum = ? AND RequestNum = ? "
                               "AND CommID = (SELECT MIN(CommID) FROM STATION.tbNurseCommunicationFile "
                               "WHERE IdNum = ? AND RequestNum = ? AND ") + pending + QStringLiteral(")"),
                key);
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

QString RequestStatus::message(RevokeResult r) {
    switch (r) {
    case RevokeResult::Done: return QStringLiteral("Record Successfully Revoked");
    case RevokeResult::AlreadyRevoked: return QStringLiteral("Request was already revoked.");
    case RevokeResult::Processed: return QStringLiteral("Cannot revoked processed or paid requests.");
    default: return QStringLiteral("Record Not Successfully Revoked");
    }
}

} // namespace orvan::supplies

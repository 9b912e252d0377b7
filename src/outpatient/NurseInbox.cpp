/*
 * Reads and changes the nurse communication requests through the given connection. load turns the
 * procedure's result into headings and rows of raw cells, and inboxFields maps each position to a
 * grid column. The save calls each run one procedure, while revoke runs inside a transaction so
 * its audit and user-update rows are written only together with a revocation.
 */
#include "outpatient/NurseInbox.h"

#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "requests/RequestCalls.h"

namespace orvan::outpatient {

// A width of 0 hides the column (here 2 and 8 to 12); inboxFields gives any column past 12 a width
// of 1000, visible.
const int kInboxWidths[13] = {1300, 3400, 0, 900, 3000, 2700, 3000, 2000, 0, 0, 0, 0, 0};

QString InboxRow::text(int col) const {
    if (col < 0 || col >= cells.size())
        return {};
    const QVariant& v = cells.at(col);
    // Date-times go through the grid's DateTime format; every other type uses QVariant's own text.
    if (v.typeId() == QMetaType::QDateTime)
        return grid::formatValue(grid::Format::DateTime, v);
    return v.toString();
}

std::vector<grid::Field<InboxRow>> inboxFields(const QStringList& headings) {
    std::vector<grid::Field<InboxRow>> fields;
    for (int c = 0; c < headings.size(); ++c) {
        grid::Column col(headings[c], headings[c], c < 13 ? kInboxWidths[c] : 1000);
        col.hidden = c < 13 && kInboxWidths[c] == 0;
        // Each lambda captures its column index by value, so a field reads the same position from
        // every row.
        fields.push_back(grid::field<InboxRow>(col, std::function<QVariant(const InboxRow&)>(
                                                        [c](const InboxRow& r) { return QVariant(r.text(c)); })));
    }
    return fields;
}

InboxList NurseInbox::load() {
    const db::Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanCommunication"));
    InboxList list;
    for (int c = 0; c < rs.fieldCount(); ++c)
        list.headings << rs.fieldName(c);
    for (int r = 0; r < rs.recordCount(); ++r) {
        InboxRow row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row.cells << rs.at(r, c);
        list.rows.push_back(std::move(row));
    }
    return list;
}

void NurseInbox::savePrinted(const QString& idNum) {
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSavePrinted"), {idNum});
}

void NurseInbox::savePrintedRecognize(const QString& idNum) {
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSavePrinted_Recognize"), {idNum});
}

RevokeOutcome NurseInbox::revoke(const QString& orderCode, const QString& idNum, const QString& employee) {
    db::Transaction tx(m_c);
    const db::Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_RevokeNurseRequest"), {orderCode, idNum});
    // The first cell of the first row is read as the count revoked; an empty result counts as 0.
    if (rs.isEmpty() || rs.at(0, 0).toInt() == 0)
        return RevokeOutcome::NothingPending;   // rolled back: nothing to record
    modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), employee, revokeAudit(idNum, orderCode));
    requests::RequestCalls(m_c).logUserUpdate(employee, QStringLiteral("ZQ"), QStringLiteral("REVOKE COMM.REQUEST FORM ") + idNum);
    // Commit comes last, so an exception from either log call abandons the revoke with them.
    tx.commit();
    return RevokeOutcome::Revoked;
}

} // namespace orvan::outpatient

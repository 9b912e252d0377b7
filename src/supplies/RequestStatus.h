#pragma once
// The two request status lists apart from any widget: the lines of a load
// (a row model), each line's status picture, and the revoke of a request
// still pending in the two nurse-station files.  Plain rules on the
// caller's connection; they show nothing.
#include "platform/widgets/RowModel.h"

#include <QString>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::supplies {

// What sets one status list apart from the other.
struct StatusListKind {
    QString name;            // "frmPHStatus"
    QString caption;         // "Pharmacy Requests"
    QString band;            // "Pharmacy Request Status"
    QString procedure;       // "CLINICAL_AREA.spOrvan_PHStatus"
    QString report;          // "\\Reports\\PharmacyRequestByPatient.RPT"
    QString viewerCaption;   // "Pharmacy Request"
    bool centredMaximisable;

    static const StatusListKind& pharmacy();
    static const StatusListKind& supplies();
};

struct StatusLine {
    QString key;   // "1K", "2K", ... (the return lists: "K1", "K2", ...)
    QString patientName, requestDate, itemID, itemName, itemDesc, quantity, amount, remarks, requestNum, refNum,
        recordStatus, idNum, hospNum;
    QString age, sex, room, doctorName;   // read by the return lists only
    QString cell(int col) const;
};

// How a list reads its procedure's rows: the procedure, the form of a
// line's key ("%1K" gives "1K", "2K", ...) and, for the lists that read the
// patient's age, sex, room and doctor besides, the room column's name.
struct LineSource {
    QString procedure;
    QString keyForm;
    QString roomColumn;   // empty: the four patient columns are not read
};

// The lines the procedure returns for the text, in its order: every value
// as text (a null empty), a null or empty quantity "1".
std::vector<StatusLine> loadLines(orvan::db::Connection& c, const LineSource& source, const QString& search);

// The status lists' 13 columns; the return lists add age, sex, room and
// doctor under their own headers.
std::vector<grid::Field<StatusLine>> statusFields();
std::vector<grid::Field<StatusLine>> returnListFields(const QString& roomHeader, const QString& doctorHeader);

// "revoke" for "R" and "C", "paid" for "1" and "X", else "pending".
QString statusPicture(const QString& recordStatus);

enum class RevokeResult { Done, AlreadyRevoked, Processed, NotDone };

class RequestStatus {
public:
    RequestStatus(orvan::db::Connection& c, const StatusListKind& kind) : m_c(c), m_kind(kind) {}

    // The lines the list procedure returns for the text, in its order.
    std::vector<StatusLine> load(const QString& search) const;
    // Marks "R" the first still-pending row (lowest id) of each station file
    // for the admission and the trimmed request number, in one transaction;
    // done only when a log-book row changed, else nothing stays changed.
    RevokeResult revoke(const StatusLine& line) const;
    static QString message(RevokeResult r);

private:
    orvan::db::Connection& m_c;
    const StatusListKind& m_kind;
};

} // namespace orvan::supplies

#pragma once
// Which result form opens for a request, by the site and the exam's form
// type, from the result entry list (a new result, or in cancel mode the
// request cancellation) and from the result inquiry (a stored result).  The
// tables are data; the two routines read the rows and hand every opening,
// message and trail entry to the caller, which shows them.
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::results {

// One opening through the result-form protocol.
struct FormOpening {
    QString form;              // "frmResultVer3", "frmCancel", ...
    QString hospNum, idNum, requestNum;
    bool showRecord = false;
    bool hidePrintOnly = false;
    bool operator==(const FormOpening&) const = default;
};

// What a form type cell selects: "A", "B", the empty text, or Null (kept
// apart from the empty text).
struct DispatchTarget {
    QString form;
    bool showRecord = false;
    bool hidePrintOnly = false;
};
struct DispatchRow {
    QString site;   // empty: every site without a row of its own
    std::optional<DispatchTarget> typeA, typeB, empty, null;
};
// Table 1 (site forms of a new result), table 2 (by form type, new result),
// table 3 (by form type, stored result).
std::optional<QString> siteFormOfNewResult(const QString& site);
const QVector<DispatchRow>& newResultTable();
const QVector<DispatchRow>& storedResultTable();
// The target of a form-type cell (trimmed, compared case-sensitively) at a site.
std::optional<DispatchTarget> dispatchTarget(const QVector<DispatchRow>& table, const QString& site, const QVariant& formType);

// What the dispatch needs of its caller.
struct DispatchCalls {
    std::function<bool(const FormOpening&)> open;          // modal: returns when the form has closed, whether it opened
    std::function<void(const QString& text)> message;      // OK only, no icon, caption "Message"
    std::function<void(const QString& text)> trail;        // the action trail
    std::function<bool()> proceedPassword;                 // the proceed password (site YAR)
};

// The cells of the list's current row: columns 7, 8 and 5.
struct ListedRequest {
    QString hospNum, idNum, requestNum;
};

// Process of the result entry list.  Where a site form opens first (PYRT,
// RELVON, RELKAS), the form-type form that follows opens on the stored result
// when the site form saved one, else as a new result; a site form that did
// not open (its load could not read) is the whole answer, the next try opens
// both.
void processRequest(db::Connection& c, const QString& site, bool cancelMode, const ListedRequest& row,
                    const DispatchCalls& calls);
// View of the result list; as Process, nothing follows a site form that did
// not open.
void viewStoredResult(db::Connection& c, const QString& site, const QString& requestNum, const DispatchCalls& calls);

} // namespace orvan::results

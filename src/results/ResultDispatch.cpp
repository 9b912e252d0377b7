/*
 * Chooses which result forms open for a listed request, by site and by the request's stored form
 * type, and passes each choice to the caller's DispatchCalls. One table serves a new result on a
 * charged request (status X), the other a stored result (status W). Both paths first offer the
 * site's own form, then the table's form, and report a missing request as "No data found."
 */
#include "ResultDispatch.h"

#include "platform/database/Connection.h"
#include "results/ResultStore.h"

namespace orvan::results {

namespace {
const QString kNoData = QStringLiteral("No data found.");

// One table cell: the form name, whether it opens on the stored record, and the hidePrintOnly flag
// passed on to FormOpening.
DispatchTarget t(const char* form, bool showRecord, bool hidePrintOnly = false) {
    return {QString::fromLatin1(form), showRecord, hidePrintOnly};
}
} // namespace

// Only PYRT, RELVON and RELKAS have a form of their own that opens before the table's form.
std::optional<QString> siteFormOfNewResult(const QString& site) {
    if (site == QLatin1String("PYRT")) return QStringLiteral("frmResult_PYRT");
    if (site == QLatin1String("RELVON") || site == QLatin1String("RELKAS")) return QStringLiteral("frmABGResult");
    return std::nullopt;
}

const QVector<DispatchRow>& newResultTable() {
    // FOLM and OSVEN open the same form for type B, but on the stored record and with
    // hidePrintOnly set.
    static const QVector<DispatchRow> rows = {
        {QStringLiteral("TOV"), t("frmResultVer1", false), {}, {}, {}},
        {QStringLiteral("ZOKEL"), t("frmResultVer2", false), {}, {}, {}},
        {QStringLiteral("JEB"), t("frmResultVer3", false), {}, {}, {}},
        {QStringLiteral("TARIV"), t("frmResult_TARIV", true), {}, {}, {}},
        {QStringLiteral("ZUL"), t("frmABGResult_ZUL", false), t("frmVBG_ZUL", false), {}, {}},
        {QStringLiteral("FOLM"), t("frmResult_FOLM", false), t("frmResult_FOLM", true, true), {}, {}},
        {QStringLiteral("OSVEN"), t("frmResult_OSVEN", false), t("frmResult_OSVEN", true, true), {}, {}},
        // Every other site: "A", the empty text and Null alike.
        {QString(), t("frmResultVer3", false, true), {}, t("frmResultVer3", false, true), t("frmResultVer3", false, true)},
    };
    return rows;
}

const QVector<DispatchRow>& storedResultTable() {
    // Every form here opens on the stored record; only ZUL has a type-B form, so a stored type-B
    // result at any other site opens nothing.
    static const QVector<DispatchRow> rows = {
        {QStringLiteral("TOV"), t("frmResultVer1", true), {}, {}, {}},
        {QStringLiteral("ZOKEL"), t("frmResultVer2", true), {}, {}, {}},
        {QStringLiteral("JEB"), t("frmResultVer3", true), {}, {}, {}},
        {QStringLiteral("TARIV"), t("frmResult_TARIV", true), {}, {}, {}},
        {QStringLiteral("ZUL"), t("frmABGResult_ZUL", true), t("frmVBG_ZUL", true), {}, {}},
        {QStringLiteral("FOLM"), t("frmResult_FOLM", true), {}, {}, {}},
        {QStringLiteral("OSVEN"), t("frmResult_OSVEN", true), {}, {}, {}},
        {QString(), t("frmResultVer3", true), {}, {}, {}},
    };
    return rows;
}

std::optional<DispatchTarget> dispatchTarget(const QVector<DispatchRow>& table, const QString& site, const QVariant& formType) {
    // Starts from the last row, the catch-all with an empty site, and lets a matching named row
    // replace it; the empty-site row itself never matches.
    const DispatchRow* row = &table.back();
    for (const DispatchRow& r : table)
        if (!r.site.isEmpty() && r.site == site) row = &r;
    // Null is tested before the text, so Null and "" can pick different cells. Example: site ZUL
    // with type " B " trims to B and gives frmVBG_ZUL; type C gives nothing.
    if (formType.isNull()) return row->null;
    const QString type = formType.toString().trimmed();
    if (type == QLatin1String("A")) return row->typeA;
    if (type == QLatin1String("B")) return row->typeB;
    if (type.isEmpty()) return row->empty;
    return std::nullopt;
}

namespace {

struct MasterRow {
    QString hospNum, idNum, requestNum;
    QVariant formType;
};

// Finds the request only in the given status; a request in any other status counts as absent.
std::optional<MasterRow> masterRow(db::Connection& c, const QString& requestNum, const QString& status) {
    const db::Recordset rs = c.query(QStringLiteral("SELECT HospNum, IdNum, RequestNum, Formtype FROM CLINICAL_AREA.tbOrvanMaster "
                                                    "WHERE RequestNum = ? AND RequestStatus = ?"),
                                     {requestNum, status});
    if (rs.isEmpty()) return std::nullopt;
    return MasterRow{rs.text(0, QStringLiteral("HospNum")), rs.text(0, QStringLiteral("IdNum")),
                     rs.text(0, QStringLiteral("RequestNum")), rs.value(0, QStringLiteral("Formtype"))};
}

FormOpening opening(const QString& form, const MasterRow& r, bool showRecord, bool hidePrintOnly) {
    return {form, r.hospNum, r.idNum, r.requestNum, showRecord, hidePrintOnly};
}

} // namespace

void processRequest(db::Connection& c, const QString& site, bool cancelMode, const ListedRequest& row,
                    const DispatchCalls& calls) {
    // At YAR a refused password stops everything, the trail included.
    if (site == QLatin1String("YAR") && !calls.proceedPassword()) return;
    if (cancelMode) {
        // A request can be cancelled from the list only while it is still charged (X); the master
        // row is only checked here, not used.
        if (!masterRow(c, row.requestNum.trimmed(), QStringLiteral("X"))) {
            calls.message(kNoData);
            return;
        }
        // The cancellation takes the cells as the list holds them.
        calls.open({QStringLiteral("frmCancel"), row.hospNum, row.idNum, row.requestNum, false, false});
        return;
    }
    // The row is read once: the form-type form opens even when the site form
    // has saved the result meanwhile.
    const std::optional<MasterRow> r = masterRow(c, row.requestNum, QStringLiteral("X"));
    const std::optional<QString> siteForm = siteFormOfNewResult(site);
    // Starts true so that a site without a form of its own goes straight to the table's form.
    bool siteFormOpened = true;
    if (siteForm) {
        if (r) siteFormOpened = calls.open(opening(*siteForm, *r, false, false));
        else calls.message(kNoData);
    }
    // A site form that could not read its request said so and did not open:
    // the form that follows it waits for the next try, which opens both.
    if (r && siteFormOpened) {
        if (const auto target = dispatchTarget(newResultTable(), site, r->formType)) {
            // After a site form that saved the result, the second form opens on
            // what it stored, so that its save rewrites those values instead of
            // blanking them; after one that saved nothing, as a new result.
            const bool stored = target->showRecord || (siteForm && ResultStore(c).header(r->requestNum.trimmed()));
            calls.open(opening(target->form, *r, stored, target->hidePrintOnly));
        }
    }
    // The trail is written whether or not any form opened.
    calls.trail(QStringLiteral("Click Process; "));
}

void viewStoredResult(db::Connection& c, const QString& site, const QString& requestNum, const DispatchCalls& calls) {
    const db::Recordset log = c.query(QStringLiteral("SELECT HospNum, IdNum, RequestNum FROM CLINICAL_AREA.tbOrvanLogBook "
                                                     "WHERE RequestNum = ?"),
                                      {requestNum});
    // An empty log book only shows the message; the master row is still looked up below.
    if (log.isEmpty()) {
        calls.message(kNoData);
    } else if (const std::optional<QString> siteForm = siteFormOfNewResult(site)) {
        if (!calls.open({*siteForm, log.text(0, QStringLiteral("HospNum")), log.text(0, QStringLiteral("IdNum")),
                         log.text(0, QStringLiteral("RequestNum")), true, false}))
            return;
    }
    const std::optional<MasterRow> r = masterRow(c, requestNum, QStringLiteral("W"));
    if (!r) {
        // Only TOV reports a request with no stored result; other sites return silently.
        if (site == QLatin1String("TOV")) calls.message(kNoData);
        return;
    }
    if (const auto target = dispatchTarget(storedResultTable(), site, r->formType))
        calls.open(opening(target->form, *r, true, false));
}

} // namespace orvan::results

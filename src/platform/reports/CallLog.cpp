/*
 * Keeps the latest open, show and export calls in one process-wide store made on first use, each
 * kind in its own list. The accessors hand out references into that store, and clear replaces it
 * with an empty one.
 */
#include "platform/reports/CallLog.h"

namespace orvan::reports {

namespace {
struct Store {
    QVector<OpenCall> opens;
    QVector<ShowCall> shows;
    QVector<ExportCall> exports;
};
Store& store() {
    static Store s;
    return s;
}
// Only the latest calls matter; a long session must not grow without end.
template <typename T> void keep(QVector<T>& v, const T& c) {
    // At 200 entries the oldest goes before the new one is added, so no list ever holds more than
    // 200.
    if (v.size() >= 200) v.removeFirst();
    v.push_back(c);
}
} // namespace

void CallLog::recordOpen(const OpenCall& c) { keep(store().opens, c); }
void CallLog::recordShow(const ShowCall& c) { keep(store().shows, c); }
void CallLog::recordExport(const ExportCall& c) { keep(store().exports, c); }
const QVector<OpenCall>& CallLog::opens() { return store().opens; }
const QVector<ShowCall>& CallLog::shows() { return store().shows; }
const QVector<ExportCall>& CallLog::exports() { return store().exports; }
// Null when nothing was recorded; the pointer may not survive the next record or clear.
const OpenCall* CallLog::lastOpen() { return store().opens.isEmpty() ? nullptr : &store().opens.back(); }
const ShowCall* CallLog::lastShow() { return store().shows.isEmpty() ? nullptr : &store().shows.back(); }
void CallLog::clear() { store() = Store{}; }

} // namespace orvan::reports

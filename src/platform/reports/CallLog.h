#pragma once
// A record of every report the program opened and showed, in order: which
// file, on which database, with which values, under which caption.  Kept for
// tests and for support ("which report did the slip print?").
#include <QString>
#include <QVariantList>
#include <QVector>

namespace orvan::reports {

struct OpenCall {
    QString file;           // the path as the caller gave it
    QString resolvedFile;   // the template found (empty when missing)
    QString database;
    QVariantList values;    // in order, as given
    bool relocated = false;
};

struct ShowCall {
    QString file;           // the template shown
    QString caption;
    bool groupTree = false;
    bool directPrint = false;
};

struct ExportCall {
    QString file;           // the template exported
    QString target;
    QString format;         // "xlsx", "odt", "pdf"
};

class CallLog {
public:
    static void recordOpen(const OpenCall& c);
    static void recordShow(const ShowCall& c);
    static void recordExport(const ExportCall& c);
    static const QVector<OpenCall>& opens();
    static const QVector<ShowCall>& shows();
    static const QVector<ExportCall>& exports();
    static const OpenCall* lastOpen();
    static const ShowCall* lastShow();
    static void clear();
};

} // namespace orvan::reports

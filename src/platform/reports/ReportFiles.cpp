/*
 * Turns report template names into file paths, based on the ORVAN_REPORTS_DIR variable or a
 * Reports folder beside the executable. reportPath only builds the path a name should have, and
 * sends names whose folder starts with "Reports_" to a folder of that name beside the reports
 * folder. findReportFile searches for an existing file: the path itself, then its name in the same
 * folder ignoring case, then the name in the reports folder.
 */
#include "platform/reports/ReportFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvan::reports {

namespace {

QString normalised(const QString& path) {
    QString p = path.trimmed();
    // Names written with backslashes, as the callers pass them, become slash paths that QDir and
    // QFileInfo accept.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString findInFolder(const QString& folder, const QString& fileName) {
    if (folder.isEmpty() || fileName.isEmpty()) return {};
    QDir dir(folder);
    if (!dir.exists()) return {};
    const QString exact = dir.filePath(fileName);
    // The exact name is tried first, and a case-insensitive scan of the folder only when it
    // misses; the first entry in the listing that matches wins.
    if (QFileInfo(exact).isFile()) return exact;
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

// "Reports_ZOKEL" of "/Reports_ZOKEL/X.rpt": a site's own copies, kept in a
// folder beside the reports folder; empty for any other path.
QString siteFolderOf(const QString& p) {
    // Only the immediate parent folder is checked: "a/Reports_X/b.rpt" gives "Reports_X", and
    // "a/b.rpt" gives an empty string.
    const QString dir = QFileInfo(p).dir().dirName();
    return dir.startsWith(QStringLiteral("Reports_"), Qt::CaseInsensitive) ? dir : QString();
}

QString siteFolderPath(const QString& site) {
    // The folder sits beside the reports folder, not inside it.
    return QDir::cleanPath(QFileInfo(reportsFolder()).path() + QLatin1Char('/') + site);
}

} // namespace

QString reportsFolder() {
    const QString env = qEnvironmentVariable("ORVAN_REPORTS_DIR");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports"));
}

QString reportPath(const QString& name) {
    const QString p = normalised(name);
    const QString site = siteFolderOf(p);
    // A path starting with "/Reports" counts as relative even though it looks absolute, so only
    // the file name is kept from it.
    const bool relative = p.startsWith(QStringLiteral("/Reports"), Qt::CaseInsensitive) || !QDir::isAbsolutePath(p);
    if (!relative) return p;
    // A site's copy is never replaced by the common template of that name.
    if (!site.isEmpty()) return siteFolderPath(site) + QLatin1Char('/') + QFileInfo(p).fileName();
    return reportsFolder() + QLatin1Char('/') + QFileInfo(p).fileName();
}

QString findReportFile(const QString& path) {
    const QString p = normalised(path);
    if (p.isEmpty()) return {};
    const QFileInfo fi(p);
    if (fi.isFile()) return fi.filePath();
    if (QDir::isAbsolutePath(p)) {
        const QString here = findInFolder(fi.path(), fi.fileName());
        // When the path lies in a site folder, a miss is reported as empty instead of falling back
        // to the common folder.
        if (!here.isEmpty() || !siteFolderOf(p).isEmpty()) return here;
    }
    return findInFolder(reportsFolder(), fi.fileName());
}

} // namespace orvan::reports

#include "platform/reports/ReportFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvan::reports {

namespace {

QString normalised(const QString& path) {
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString findInFolder(const QString& folder, const QString& fileName) {
    if (folder.isEmpty() || fileName.isEmpty()) return {};
    QDir dir(folder);
    if (!dir.exists()) return {};
    const QString exact = dir.filePath(fileName);
    if (QFileInfo(exact).isFile()) return exact;
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

} // namespace

QString reportsFolder() {
    const QString env = qEnvironmentVariable("ORVAN_REPORTS_DIR");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports"));
}

// "Reports_FOLM" of "/Reports_FOLM/X.rpt": a site's own copies, in a folder
// beside the reports folder; empty for any other path.
static QString siteFolderOf(const QString& normalisedPath) {
    const QStringList parts = normalisedPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 2 || !parts.first().startsWith(QStringLiteral("Reports_"), Qt::CaseInsensitive)) return {};
    return parts.first();
}

QString reportPath(const QString& name) {
    const QString p = normalised(name);
    const QString site = siteFolderOf(p);
    if (!site.isEmpty())
        return QFileInfo(reportsFolder()).path() + QLatin1Char('/') + site + QLatin1Char('/') + QFileInfo(p).fileName();
    if (QDir::isAbsolutePath(p) && !p.startsWith(QStringLiteral("/Reports/"), Qt::CaseInsensitive)) return p;
    return reportsFolder() + QLatin1Char('/') + QFileInfo(p).fileName();
}

QString findReportFile(const QString& path) {
    const QString p = normalised(path);
    if (p.isEmpty()) return {};
    const QFileInfo fi(p);
    if (fi.isFile()) return fi.filePath();
    if (QDir::isAbsolutePath(p)) {
        const QString here = findInFolder(fi.path(), fi.fileName());
        if (!here.isEmpty()) return here;
        // A site's copy never falls back to the standard template of the
        // same name.
        if (QFileInfo(fi.path()).fileName().startsWith(QStringLiteral("Reports_"), Qt::CaseInsensitive)) return {};
    }
    return findInFolder(reportsFolder(), fi.fileName());
}

} // namespace orvan::reports

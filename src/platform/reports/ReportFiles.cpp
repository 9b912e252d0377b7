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

QString reportPath(const QString& name) {
    const QString p = normalised(name);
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
    }
    return findInFolder(reportsFolder(), fi.fileName());
}

} // namespace orvan::reports

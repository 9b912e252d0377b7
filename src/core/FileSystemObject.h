#pragma once
// The few file-name helpers the report commands use.
#include <QDir>
#include <QFileInfo>
#include <QString>

class FileSystemObject {
public:
    bool FileExists(const QString& path) const { return QFileInfo(path).isFile(); }
    // Joins a folder and a name with one separator between them.
    QString BuildPath(const QString& folder, const QString& name) const {
        if (folder.isEmpty())
            return name;
        return QDir::cleanPath(folder + QLatin1Char('/') + name);
    }
    // The file name without its folder and its last extension.
    QString GetBaseName(const QString& path) const { return QFileInfo(path).completeBaseName(); }
};

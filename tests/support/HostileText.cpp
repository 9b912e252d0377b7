/*
 * Loads the hostile test texts from the first of two candidate files that opens. Each line is one
 * text, except lines beginning "# " and the empty piece after the final newline. Blank lines
 * elsewhere are kept as texts. If neither file opens, the list is empty.
 */
#include "HostileText.h"

#include <QFile>

namespace orvan::test {
QStringList hostileTexts() {
    QStringList out;
    for (const QString& path : {QStringLiteral(ORVAN_SOURCE_DIR "/../shared/data/hostile-text.txt"),
                                QStringLiteral(ORVAN_SOURCE_DIR "/tests/support/hostile-text.txt")}) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(QLatin1String("# ")))
                continue;
            if (i == lines.size() - 1 && lines[i].isEmpty())
                continue;   // the file's final newline
            out << lines[i];
        }
        // Only the first readable file is used, even when both exist.
        break;
    }
    return out;
}
}

/*
 * Turns a row of check boxes into the digit-and-bar text the forms store, and reads such text back
 * into a row of a given length.
 */
#include "ResultFlags.h"

#include <QStringList>

namespace orvan::results {

QString boxString(const QVector<bool>& boxes) {
    QString s;
    s.reserve(boxes.size() * 2);
    for (bool b : boxes) {
        // Each box adds two characters, so {true, false} gives "1|0|"; the trailing bar leaves an
        // empty last piece that the reader never reaches within count.
        s += b ? QLatin1Char('1') : QLatin1Char('0');
        s += QLatin1Char('|');
    }
    return s;
}

QVector<bool> readBoxString(const QString& text, int count) {
    QVector<bool> boxes(count, false);
    const QStringList pieces = text.split(QLatin1Char('|'));
    for (int i = 0; i < count && i < pieces.size(); ++i)
        boxes[i] = pieces[i] == QLatin1String("1");
    return boxes;
}

} // namespace orvan::results

#pragma once
// The strings in which the result forms keep a row of check boxes: for each
// box in order a digit ("1" ticked, "0" clear) and a bar.  The 18
// interpretation flags give 36 characters, the 5 O2-device boxes 10.
#include <QString>
#include <QVector>

namespace orvan::results {

constexpr int kInterpretationFlags = 18;
constexpr int kO2Devices = 5;

QString boxString(const QVector<bool>& boxes);
// Box i takes piece i; pieces that are missing (a short or empty string) and
// pieces that are not "1" read as clear.  Pieces beyond `count` are ignored.
QVector<bool> readBoxString(const QString& text, int count);

} // namespace orvan::results

// A date and time read from a text in a given format: the reading hangs on
// the text and the format, and where the workstation's zone lacks it (the
// hour its clocks skip in spring) it is kept in UTC, whatever zone read the
// same text before.
#include "platform/database/Recordset.h"
#include "support/ZonesApart.h"

#include <QDateTime>
#include <gtest/gtest.h>

using orvan::db::wallClockOf;
using orvan::test::WorkstationZone;

TEST(WallClockOf, AReadingHangsOnTheTextTheFormatAndTheZone) {
    struct Case {
        const char* zone;
        const char* text;
        const char* format;
        const char* read;   // "" where the text does not read in the format
    };
    const Case cases[] = {
        {"Asia/Manila", "01/02/2026 10:00:00", "MM/dd/yyyy HH:mm:ss", "2026-01-02 10:00:00 local"},
        {"Asia/Manila", "01/02/2026 10:00:00", "dd/MM/yyyy HH:mm:ss", "2026-02-01 10:00:00 local"},
        {"Asia/Manila", "01/02/2026 10:00:00", "MM/dd/yyyy", ""},
        {"Asia/Manila", "01/02/2026", "MM/dd/yyyy", "2026-01-02 00:00:00 local"},
        {"Asia/Manila", "2026-02-01T10:00:00", "yyyy-MM-ddTHH:mm:ss", "2026-02-01 10:00:00 local"},
        {"Asia/Manila", "03/14/2027 02:30:00 AM", "MM/dd/yyyy hh:mm:ss AP", "2027-03-14 02:30:00 local"},
        {"America/New_York", "03/14/2027 02:30:00 AM", "MM/dd/yyyy hh:mm:ss AP", "2027-03-14 02:30:00 UTC"},
        {"Asia/Manila", "03/14/2027 02:30:00 AM", "MM/dd/yyyy hh:mm:ss AP", "2027-03-14 02:30:00 local"},
    };
    // The second round reads each text again, after the other zone read it.
    for (int round = 0; round < 2; ++round)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.zone) + " " + k.text + " as " + k.format);
            const WorkstationZone zone(k.zone);
            const QDateTime got = wallClockOf(QString::fromLatin1(k.text), QString::fromLatin1(k.format));
            const QString read = !got.isValid() ? QString()
                                                : got.date().toString(Qt::ISODate) + u' ' + got.time().toString(Qt::ISODate) +
                                                      (got.timeSpec() == Qt::UTC ? QStringLiteral(" UTC") : QStringLiteral(" local"));
            EXPECT_EQ(read, QString::fromLatin1(k.read));
        }
}

#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace orvan::db;

namespace {

QString releaseText(const QString& name) {
    QFile f(QStringLiteral(ORVAN_SOURCE_DIR "/tests/platform/database/fixtures/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What a plain SQLite connection to one file, with nothing attached, makes
// of it: the integrity check's answer, then for each table and view that
// does not answer a select, its name and SQLite's message.
QStringList openedAlone(const QString& file) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        return {QStringLiteral("cannot open: ") + why};
    }
    QStringList out;
    const auto rows = [&](const QByteArray& sql, QStringList* first) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            out << QString::fromUtf8(sql) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(h));
            return;
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (first)
                *first << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE)
            out << QString::fromUtf8(sql) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
    };
    QStringList integrity;
    rows("PRAGMA integrity_check", &integrity);
    out << integrity.join(QLatin1Char(' '));
    QStringList names;
    rows("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%' ORDER BY name", &names);
    for (const QString& name : std::as_const(names))
        rows(QStringLiteral("SELECT * FROM \"%1\"").arg(name).toUtf8(), nullptr);
    sqlite3_close(h);
    return out;
}

} // namespace

// The suite's other programs, and any tool, open one database file by
// itself: every file of a demo folder, of a folder `init` made and of the
// oldest release's folder upgraded opens alone, passes its integrity check
// and answers a select on each of its tables and views.
TEST(OpenAlone, EveryDatabaseFileOpensByItself) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const struct {
        const char* name;
        std::function<void(Connection&)> make;
    } folders[] = {
        {"init", [](Connection& c) { Schema::upgrade(c); }},
        {"demo",
         [](Connection& c) {
             Schema::upgrade(c);
             DemoOptions o;
             o.patients = 5;
             Demo::load(c, o);
         }},
        {"release-1.0 upgraded",
         [](Connection& c) {
             Schema::runDdl(c, releaseText(QStringLiteral("release-1.0-schema.sql")));
             Schema::runDdl(c, releaseText(QStringLiteral("release-1.0-rows.sql")));
             Schema::upgrade(c);
         }},
    };
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.name);
        const QString path = home.filePath(QString::fromLatin1(folder.name).replace(u' ', u'-'));
        {
            auto c = Connection::open(ConnectionOptions::parse(QStringLiteral("sqlite:") + path));
            ASSERT_NO_THROW(folder.make(*c));
        }
        const QStringList files = QDir(path).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), 11);
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString());
            EXPECT_EQ(openedAlone(QDir(path).filePath(file)).join(QStringLiteral(" | ")).toStdString(), "ok");
        }
    }
}

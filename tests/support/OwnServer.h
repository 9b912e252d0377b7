#pragma once
// A PostgreSQL server of the test's own, which it may stop and start, in a
// temporary folder on a port of its own.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <unistd.h>

namespace orvan::test {

class OwnServer {
public:
    OwnServer() {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& v : versions)
            if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(v)))
                m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(v);
        if (m_bin.isEmpty() || !m_dir.isValid())
            return;
        m_port = 20000 + int(QRandomGenerator::global()->bounded(20000));
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir.path()});
        m_ready = run(QStringLiteral("initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-A"), QStringLiteral("trust"),
                                                 QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--no-locale"),
                                                 QStringLiteral("-E"), QStringLiteral("UTF8")}) &&
                  start();
    }
    ~OwnServer() {
        if (m_ready)
            stop();
    }
    bool binariesFound() const { return !m_bin.isEmpty(); }
    bool ready() const { return m_ready; }
    QString address() const { return QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres").arg(m_port); }
    bool start() {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("log")),
                    QStringLiteral("-o"),
                    QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port).arg(m_dir.path()),
                    QStringLiteral("start")});
    }
    // "fast" (pg_ctl's own default: sessions are told and ended) or
    // "immediate" (they are cut).
    bool stop(const QString& mode = QStringLiteral("immediate")) {
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-m"), mode,
                                              QStringLiteral("stop")});
    }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    bool run(const QString& tool, const QStringList& args) {
        QProcess p;
        if (::geteuid() == 0)
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                                           m_bin + tool} + args);
        else
            p.start(m_bin + tool, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString m_bin;
    QTemporaryDir m_dir;
    int m_port = 0;
    bool m_ready = false;
};

} // namespace orvan::test

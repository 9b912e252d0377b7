#pragma once
// A PostgreSQL server of the test's own, which it may stop and start, in a
// temporary folder on a port of its own.
//
// The port is one no socket holds, below the kernel's range of ports for
// client connections (a connection to any server may take a port of that
// range at any moment, and the server's start then fails); a start that
// fails all the same (another test's server took the port meanwhile) is
// tried again on another port.  A server that does not start prints what
// initdb and pg_ctl said and the server's log.  It listens on that TCP port
// only, as the tests reach it: a Unix socket in the temporary folder would
// fail the start wherever that folder's path is long.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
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
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir.path()});
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-A"), QStringLiteral("trust"),
                                            QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--no-locale"),
                                            QStringLiteral("-E"), QStringLiteral("UTF8")})) {
            tell(QStringLiteral("initdb failed"));
            return;
        }
        for (int attempt = 0; attempt < 5 && !m_ready; ++attempt) {
            m_port = freePort();
            m_ready = m_port > 0 && startOnce();
        }
        if (!m_ready)
            tell(QStringLiteral("the server did not start"));
    }
    ~OwnServer() {
        if (m_ready)
            stop();
    }
    bool binariesFound() const { return !m_bin.isEmpty(); }
    bool ready() const { return m_ready; }
    int port() const { return m_port; }
    QString address() const { return QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres").arg(m_port); }
    // Starts the server again on its port (the tests' connections name it):
    // a port another server took while this one was down may come free, so
    // a failed start is tried a few times.
    bool start() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (attempt > 0)
                QThread::msleep(200 * attempt);
            if (startOnce())
                return true;
        }
        tell(QStringLiteral("the server did not start again on port %1").arg(m_port));
        return false;
    }
    // "fast" (pg_ctl's own default: sessions are told and ended) or
    // "immediate" (they are cut).
    bool stop(const QString& mode = QStringLiteral("immediate")) {
        if (run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-m"), mode,
                                           QStringLiteral("stop")}))
            return true;
        tell(QStringLiteral("the server did not stop"));
        return false;
    }

    // A TCP port no socket on this machine holds, outside the kernel's range
    // of ports for client connections (/proc/sys/net/ipv4/ip_local_port_range);
    // 0 when none was found.
    static int freePort() {
        int low = 32768, high = 60999;
        QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
        if (range.open(QIODevice::ReadOnly)) {
            const QStringList parts = QString::fromLatin1(range.readAll()).simplified().split(QLatin1Char(' '));
            if (parts.size() == 2) {
                low = parts[0].toInt();
                high = parts[1].toInt();
            }
        }
        // Below the range where it leaves room, else above it; a range that
        // leaves neither has the port checked only.
        int from = 20000, to = 39999;
        if (low - 1 - 10000 >= 2000) {
            from = 10000;
            to = low - 1;
        } else if (65535 - high >= 2000) {
            from = high + 1;
            to = 65535;
        }
        for (int tries = 0; tries < 200; ++tries) {
            const int port = from + int(QRandomGenerator::global()->bounded(to - from + 1));
            if (isFree(port))
                return port;
        }
        return 0;
    }

private:
    // Whether the server could bind the port now (it binds as this does,
    // with SO_REUSEADDR), on the loopback address it listens on.
    static bool isFree(int port) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0)
            return false;
        const int on = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        return free;
    }
    bool startOnce() {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"),
                    QStringLiteral("-l"), logFile(), QStringLiteral("-o"),
                    QStringLiteral("-p %1 -c unix_socket_directories='' -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port),
                    QStringLiteral("start")});
    }
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    QString logFile() const { return m_dir.filePath(QStringLiteral("log")); }
    // Runs one of the server's tools, keeping what it said.
    bool run(const QString& tool, const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (::geteuid() == 0)
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                                           m_bin + tool} + args);
        else
            p.start(m_bin + tool, args);
        const bool finished = p.waitForFinished(180000);
        m_said += QStringLiteral("$ %1 %2\n").arg(tool, args.join(QLatin1Char(' ')));
        m_said += QString::fromLocal8Bit(p.readAll());
        if (!finished) {
            m_said += QStringLiteral("(still running after 180 s: ended)\n");
            p.kill();
            p.waitForFinished(5000);
        }
        return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // What the tools said and the server's log, on the test's error output.
    void tell(const QString& what) {
        QFile log(logFile());
        const QString logText = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QStringLiteral("(none)\n");
        std::fprintf(stderr, "Own PostgreSQL server: %s\n--- initdb and pg_ctl said:\n%s--- the server's log:\n%s---\n",
                     qPrintable(what), qPrintable(m_said), qPrintable(logText));
        std::fflush(stderr);
    }

    QString m_bin;
    QTemporaryDir m_dir;
    int m_port = 0;
    bool m_ready = false;
    QString m_said;   // every tool's command and output, in order
};

} // namespace orvan::test

#pragma once
// The failures the program logged while one of these lives: each line the
// one failure helper writes ("orvan: failure: <sentence> [<statement>]").
// Every message still reaches the handler installed before it.  One at a
// time.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace orvan::test {

class LoggedFailures {
public:
    LoggedFailures() {
        Q_ASSERT(!current());
        current() = this;
        m_previous = qInstallMessageHandler(&LoggedFailures::handle);
    }
    ~LoggedFailures() {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    LoggedFailures(const LoggedFailures&) = delete;
    LoggedFailures& operator=(const LoggedFailures&) = delete;

    const QStringList& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    static LoggedFailures*& current() {
        static LoggedFailures* held = nullptr;
        return held;
    }
    static void handle(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
        LoggedFailures* self = current();
        if (self && type == QtInfoMsg && msg.startsWith(QLatin1String("orvan: failure: ")))
            self->m_lines << msg.mid(16);
        if (self && self->m_previous)
            self->m_previous(type, ctx, msg);
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

} // namespace orvan::test

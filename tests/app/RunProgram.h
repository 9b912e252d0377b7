#pragma once
// The programs of the build folder run as a user starts them: no display at
// all (a program that tried to open a window would fail), the input given
// and then closed, so nothing ever waits for a terminal.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace orvan::test {

struct ProgramOutcome {
    int code = -1;
    QString out;
    QString err;
};

// A program of the build folder as startProgram calls it: by its path, so
// a command line it prints names it (and the programs beside it) so too.
inline QString calledAs(const QString& program) {
    return QStringLiteral(ORVAN_BIN_DIR "/") + program;
}

// Starts the program with the input given and closed; false when it did not start.
inline bool startProgram(QProcess& p, const QString& program, const QStringList& args, const QByteArray& input = {},
        const QProcessEnvironment& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("ORVAN_DB"));
    for (const QString& k : extra.keys())
        env.insert(k, extra.value(k));
    p.setProcessEnvironment(env);
    p.start(calledAs(program), args);
    if (!p.waitForStarted(10000))
        return false;
    p.write(input);
    p.closeWriteChannel();
    return true;
}
// What a started program ended with.
inline ProgramOutcome programOutcome(QProcess& p) {
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

inline ProgramOutcome runProgram(const QString& program, const QStringList& args, const QByteArray& input = {},
        const QProcessEnvironment& extra = {}) {
    QProcess p;
    if (!startProgram(p, program, args, input, extra))
        return {};
    return programOutcome(p);
}

} // namespace orvan::test

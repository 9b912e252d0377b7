#pragma once
// The program's application object.  A failure that escapes a slot or an
// event handler (a look-up the form did not guard, an amount past what Money
// holds) reaches the user through the one failure helper, as a sentence, and
// the program goes on running: the event that raised it is taken as handled.
#include <QApplication>

namespace orvan::ui {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // What the user reads before the failure's own reason.
    static QString lead() { return QStringLiteral("The last action was stopped: "); }
    // The reason of a failure that carries none the program knows.
    static QString unknownReason() { return QStringLiteral("an unexpected error occurred."); }

protected:
    // Told the text of every failure that escaped, before the user reads the
    // sentence: the test programs fail the running test with it.
    virtual void escaped(const QString& what) { Q_UNUSED(what); }
};

} // namespace orvan::ui

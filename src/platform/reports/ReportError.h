#pragma once
#include <QString>
#include <stdexcept>

namespace orvan::reports {

// A template that cannot be found, read or understood, or a value a parameter
// does not accept.  The report procedures leave the handling to the command
// that opened the report, so this travels up to it.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }
private:
    QString m_message;
};

} // namespace orvan::reports

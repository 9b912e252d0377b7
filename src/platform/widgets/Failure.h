#pragma once
// The one way a failure reaches the user: a sentence, never SQL.  A database
// error's statement goes to the log with the driver's message; the user reads
// the lead the caller gives and the driver's message alone.
#include "platform/widgets/UiService.h"

#include <QString>
#include <exception>
#include <utility>

namespace orvan::ui {

// The sentence for the user: a DbError's message without its statement, or
// the text of any other exception.
QString failureReason(const std::exception& e);

// Logs the failure (with its statement) and shows `lead` followed by the
// reason, e.g. showFailure("The charges were not saved: ", e).
void showFailure(const QString& lead, const std::exception& e, Icon icon = Icon::Critical, const QString& caption = {});

// A failure that a fixed sentence of the window stands for ("Data Not
// Successfully Saved!"): the user reads the sentence as it is, and the log
// gets the failure's reason and statement, so what the sentence hides is
// found there.
void showFixedFailure(const QString& sentence, const std::exception& e, Icon icon = Icon::Exclamation,
                      const QString& caption = {});

// The failure's number for a message that gives one: the driver's error
// code when the failure carries one, else 0.
int failureNumber(const std::exception& e);

// The return side's pattern: "Error: " + the reason + " (Number: " + the
// number + ")", logged like showFailure.
void showNumberedFailure(const std::exception& e, Icon icon = Icon::Critical,
                         const QString& caption = QStringLiteral("Error"));

// Runs a command of a form or menu; a failure of the database or of a report
// is shown (showFailure) rather than lost or allowed to end the program.
// Returns whether the command finished.
template <class Fn>
bool guarded(Fn&& fn, const QString& caption = {}) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        showFailure(QString(), e, Icon::Critical, caption);
        return false;
    }
}

} // namespace orvan::ui

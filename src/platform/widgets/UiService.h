#pragma once
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace orvan::ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Exclamation, Question, Critical };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Every message box, input box, file dialog and form showing goes through the
// installed service, so tests can answer them (see ScriptedUi in tests/support).
class UiService {
public:
    virtual ~UiService() = default;
    // A message box.  An empty caption shows the program's name.
    virtual Answer message(const QString& text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const QString& caption = {}) = 0;
    // A message box whose default button (the one Enter presses) is
    // `defaultButton`, one of `buttons`.  The plain message box makes the
    // first button the default.
    virtual Answer messageWithDefault(const QString& text, Buttons buttons, Icon icon, const QString& caption,
                                      Answer defaultButton) {
        (void)defaultButton;
        return message(text, buttons, icon, caption);
    }
    // An input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& caption = {},
                                         const QString& defaultText = {}, bool password = false) = 0;
    // A save-file dialog; empty when cancelled.
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    // Shows a form modally and returns when it closes; the dialog's result.
    virtual int showModal(QDialog* form) = 0;
    // Shows a form modeless.
    virtual void showModeless(QWidget* form) = 0;
};

UiService& ui();
// Installs a service (the caller keeps ownership); nullptr restores the real one.
void setUi(UiService* service);

// The program's name, shown as the caption of message boxes that give none.
QString appTitle();

// Shorthands.
inline Answer msg(const QString& text, Buttons b = Buttons::Ok, Icon i = Icon::None, const QString& caption = {}) {
    return ui().message(text, b, i, caption);
}
// The same with the default button given (as Answer::No for a question whose
// safe answer is No).
inline Answer msg(const QString& text, Buttons b, Icon i, const QString& caption, Answer defaultButton) {
    return ui().messageWithDefault(text, b, i, caption, defaultButton);
}

// The real service, on Qt's dialogs.
class QtUiService : public UiService {
public:
    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& caption) override;
    Answer messageWithDefault(const QString& text, Buttons buttons, Icon icon, const QString& caption,
                              Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& caption,
                                 const QString& defaultText, bool password) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    int showModal(QDialog* form) override;
    void showModeless(QWidget* form) override;
};

} // namespace orvan::ui

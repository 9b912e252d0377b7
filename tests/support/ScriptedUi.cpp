/*
 * Stands in for the program's dialogs while a test runs: constructing it installs it through
 * ui::setUi, and destroying it removes it again. Each message, input, file prompt and window is
 * recorded, answered from queues the test fills or else from defaults. Each call but a modeless
 * window fails the test if it comes while the watched connection is in a transaction. Modal forms
 * are handed to handlers registered by object name.
 */
#include "ScriptedUi.h"

#include "platform/database/Connection.h"
#include "platform/widgets/Form.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace orvan::test {

ScriptedUi::ScriptedUi() { ui::setUi(this); }
ScriptedUi::~ScriptedUi() { ui::setUi(nullptr); }

void ScriptedUi::onModal(const QString& objectName, std::function<void(QDialog*)> handler) {
    m_handlers.insert(objectName, std::move(handler));
}

QStringList ScriptedUi::texts() const {
    QStringList out;
    for (const Message& m : m_messages)
        out << m.text;
    return out;
}

// Handlers, the watched connection and m_onSaveFile are kept.
void ScriptedUi::clear() {
    m_messages.clear();
    m_answers.clear();
    m_inputs.clear();
    m_files.clear();
    m_modal.clear();
    m_modeless.clear();
    m_prompts.clear();
}

// With no watched connection there is nothing to check; the failure is recorded and the test goes
// on.
void ScriptedUi::checkNoTransaction(const QString& what) const {
    if (m_watched && m_watched->inTransaction())
        ADD_FAILURE() << "A dialog opened inside a transaction: " << what.toStdString();
}

ui::Answer ScriptedUi::message(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& caption) {
    checkNoTransaction(text);
    ui::Answer a;
    // A queued answer wins; without one, yes/no questions get Yes, retry questions Cancel,
    // abort/retry/ignore Abort, and all else Ok.
    if (!m_answers.isEmpty())
        a = m_answers.dequeue();
    else if (buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoCancel)
        a = ui::Answer::Yes;
    else if (buttons == ui::Buttons::RetryCancel)
        a = ui::Answer::Cancel;
    else if (buttons == ui::Buttons::AbortRetryIgnore)
        a = ui::Answer::Abort;
    else
        a = ui::Answer::Ok;
    m_messages.push_back({text, caption, buttons, icon, a});
    return a;
}

ui::Answer ScriptedUi::messageWithDefault(const QString& text, ui::Buttons buttons, ui::Icon icon,
                                          const QString& caption, ui::Answer defaultButton) {
    // The default is queued only when nothing else is, so message dequeues it as the answer while
    // a test's own queued answer still comes first.
    if (m_answers.isEmpty())
        m_answers.enqueue(defaultButton);
    const ui::Answer a = message(text, buttons, icon, caption);
    // message has just pushed the record this call made, so back() is that record.
    m_messages.back().defaultButton = defaultButton;
    return a;
}

std::optional<QString> ScriptedUi::input(const QString& prompt, const QString&, const QString& defaultText, bool) {
    checkNoTransaction(prompt);
    m_prompts << prompt;
    // With nothing queued, the input gets its default text, as if the user accepted it.
    if (m_inputs.isEmpty())
        return defaultText;
    return m_inputs.dequeue();
}

QString ScriptedUi::saveFileName(const QString& caption, const QString& dir, const QString&) {
    checkNoTransaction(caption);
    m_prompts << caption;
    // m_onSaveFile sees the offered folder before any file name is taken from the queue; with none
    // queued the name is empty.
    if (m_onSaveFile) m_onSaveFile(dir);
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

int ScriptedUi::showModal(QDialog* form) {
    const QString name = form->objectName();
    checkNoTransaction(name);
    m_modal << name;
    // Preset so that a form closed without a result of its own reports Rejected.
    form->setResult(QDialog::Rejected);
    form->show();   // runs the form's load
    // A window whose load kept it from opening answers at once (and may be
    // gone once events run).
    if (form->result() == ui::Form::NotOpened && !form->isVisible())
        return form->result();
    QApplication::processEvents();
    auto it = m_handlers.find(name);
    if (it != m_handlers.end())
        (*it)(form);
    // A form its handler left open is closed here, so the result is whatever the handler or the
    // close set.
    if (form->isVisible())
        form->close();
    return form->result();
}

// A modeless form is recorded and shown, with no handler and no transaction check.
void ScriptedUi::showModeless(QWidget* form) {
    m_modeless << form->objectName();
    form->show();
}

} // namespace orvan::test

#pragma once
#include "platform/widgets/UiService.h"

namespace orvan::db { class Connection; }

#include <QDialog>
#include <QHash>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace orvan::test {

// A UI service for tests: records every message box and answers from a queue
// (an empty queue answers Ok, or Yes for a Yes/No box; a message that names
// its default button gets that one, as Enter would press it).  A form shown modally
// is shown (so its load runs), handed to the handler registered for its
// objectName, if any, and closed afterwards if the handler left it open; one
// whose load kept it from opening answers Form::NotOpened at once.
// A message box, prompt, file dialog or modal form that opens while the
// watched connection (the test's, see DbTest) holds a transaction fails the
// running test: no dialog may wait for the user with a transaction open.
class ScriptedUi : public ui::UiService {
public:
    struct Message {
        QString text;
        QString caption;
        ui::Buttons buttons;
        ui::Icon icon;
        ui::Answer answer;
        // The default button a message named (the one Enter presses); none
        // for a plain message box.
        std::optional<ui::Answer> defaultButton;
    };

    ScriptedUi();            // installs itself
    ~ScriptedUi() override;  // restores the previous service

    void answer(ui::Answer a) { m_answers.enqueue(a); }
    void answerInput(std::optional<QString> text) { m_inputs.enqueue(text); }
    void answerSaveFile(const QString& path) { m_files.enqueue(path); }
    // Called when a save-file dialog opens, with the name it starts from.
    void onSaveFile(std::function<void(const QString& start)> handler) { m_onSaveFile = std::move(handler); }
    // Called with the form when a form of that objectName is shown modally.
    void onModal(const QString& objectName, std::function<void(QDialog*)> handler);

    const QVector<Message>& messages() const { return m_messages; }
    QStringList texts() const;              // the texts of all messages, in order
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.back().text; }
    QStringList modalForms() const { return m_modal; }     // objectNames, in order
    QStringList modelessForms() const { return m_modeless; }
    QStringList prompts() const { return m_prompts; }
    void clear();
    void watch(const db::Connection* c) { m_watched = c; }

    ui::Answer message(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& caption) override;
    ui::Answer messageWithDefault(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& caption,
                                  ui::Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& caption,
                                 const QString& defaultText, bool password) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    int showModal(QDialog* form) override;
    void showModeless(QWidget* form) override;

private:
    void checkNoTransaction(const QString& what) const;

    const db::Connection* m_watched = nullptr;
    QVector<Message> m_messages;
    QQueue<ui::Answer> m_answers;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_files;
    QHash<QString, std::function<void(QDialog*)>> m_handlers;
    std::function<void(const QString&)> m_onSaveFile;
    QStringList m_modal, m_modeless, m_prompts;
};

} // namespace orvan::test

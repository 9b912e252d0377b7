#pragma once
#include "Character.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

namespace orvan::agent {

// Holds the characters a window uses, by id.  The characters are drawn by the
// program ("merlin", "Bonzi"); loading any other id fails with a line in the
// log, and Characters() then hands out a stand-in that ignores every request,
// so a window never trips over a character that could not be loaded.  The
// characters float over the window that holds the control (its parent).
class AgentControl : public QObject {
    Q_OBJECT
public:
    explicit AgentControl(QObject* parent = nullptr);
    ~AgentControl() override;

    // Loads the character `id` (case-insensitive); nullptr when this program
    // cannot draw it.
    Character* load(const QString& id);
    bool isLoaded(const QString& id) const;
    // The loaded character, or the inert stand-in.
    Character& Characters(const QString& id);

    static QStringList drawnCharacters();

signals:
    // A character of this control was double-clicked.
    void DblClick(const QString& characterId);

private:
    QHash<QString, Character*> m_chars;   // lower-case id -> owned child
    Character* m_standIn = nullptr;
};

} // namespace orvan::agent

#include "platform/agent/AgentControl.h"

#include <QLoggingCategory>
#include <QWidget>

namespace orvan::agent {

AgentControl::AgentControl(QObject* parent) : QObject(parent) {}
AgentControl::~AgentControl() = default;

QStringList AgentControl::drawnCharacters() {
    return {QStringLiteral("merlin"), QStringLiteral("Bonzi")};
}

Character* AgentControl::load(const QString& id) {
    const QString key = id.toLower();
    // Loading an id again, in any case, returns the character already made.
    if (auto* c = m_chars.value(key)) return c;
    bool known = false;
    for (const QString& d : drawnCharacters())
        if (d.compare(id, Qt::CaseInsensitive) == 0) known = true;
    if (!known) {
        qInfo("agent: no drawing for character \"%s\"; it is left out", qUtf8Printable(id));
        return nullptr;
    }
    auto* c = new Character(id, true, this);
    // The window this control belongs to hosts its characters.
    if (auto* host = qobject_cast<QWidget*>(parent())) c->setHost(host);
    // The signal carries the id as the caller spelled it, not the lower-case key.
    connect(c, &Character::DblClick, this, [this, id] { emit DblClick(id); });
    m_chars.insert(key, c);
    return c;
}

bool AgentControl::isLoaded(const QString& id) const { return m_chars.contains(id.toLower()); }

Character& AgentControl::Characters(const QString& id) {
    if (auto* c = m_chars.value(id.toLower())) return *c;
    if (!m_standIn) m_standIn = new Character(id, false, this);
    return *m_standIn;
}

} // namespace orvan::agent

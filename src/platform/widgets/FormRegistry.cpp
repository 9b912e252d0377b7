/*
 * Keeps process-wide tables keyed by form name: makers that build a form from its members and
 * parent, accessors for shared single instances, and checks of whether a name opens shared.
 * createForm finds a name's maker and throws for an unknown name. The modal openers build the
 * form, require it to be a QDialog, let `prepare` adjust it, show it through the UI service and
 * delete it once the showing returns. Registering a name again replaces its entry.
 */
#include "platform/widgets/FormRegistry.h"

#include "platform/widgets/UiService.h"

#include <QDialog>
#include <QHash>
#include <QWidget>
#include <memory>
#include <stdexcept>

namespace orvan::ui {

namespace {
// Function-local statics: each table is built on its first use, so a registration made during
// another file's static initialisation still finds it ready.
QHash<QString, FormMaker>& makers() {
    static QHash<QString, FormMaker> m;
    return m;
}
QHash<QString, std::function<QWidget&()>>& sharedForms() {
    static QHash<QString, std::function<QWidget&()>> m;
    return m;
}
QHash<QString, std::function<bool()>>& sharedChecks() {
    static QHash<QString, std::function<bool()>> m;
    return m;
}
} // namespace

void registerForm(const QString& name, FormMaker maker) {
    makers().insert(name, std::move(maker));
}

bool isFormRegistered(const QString& name) {
    return makers().contains(name);
}

QStringList registeredForms() {
    QStringList names = makers().keys();
    names.sort();
    return names;
}

QWidget* createForm(const QString& name, const FormMembers& members, QWidget* parent) {
    const auto it = makers().constFind(name);
    if (it == makers().constEnd())
        throw std::runtime_error("No form is registered under the name " + name.toStdString() + ".");
    return (*it)(members, parent);
}

namespace {
int showModal(const QString& name, const FormMembers& members, QWidget* parent,
              const std::function<void(QWidget&)>& prepare) {
    // The unique_ptr owns the form, so it is deleted when the showing returns or anything throws,
    // a form that is no QDialog included.
    std::unique_ptr<QWidget> w(createForm(name, members, parent));
    auto* dialog = qobject_cast<QDialog*>(w.get());
    if (!dialog)
        throw std::runtime_error("The form " + name.toStdString() + " cannot be shown modally.");
    if (prepare)
        prepare(*w);
    return ui().showModal(dialog);
}
} // namespace

int openFormModal(const QString& name, const FormMembers& members, QWidget* parent) {
    return showModal(name, members, parent, {});
}

// This overload makes the form with no parent.
int openFormModal(const QString& name, const FormMembers& members, const std::function<void(QWidget&)>& prepare) {
    return showModal(name, members, nullptr, prepare);
}

void registerSharedForm(const QString& name, std::function<QWidget&()> instance) {
    sharedForms().insert(name, std::move(instance));
}

QWidget* sharedForm(const QString& name) {
    const auto it = sharedForms().constFind(name);
    // The stored accessor returns a reference, so a registered name never answers null; only an
    // unregistered one does.
    return it == sharedForms().constEnd() ? nullptr : &(*it)();
}

void registerOpensShared(const QString& name, std::function<bool()> check) {
    sharedChecks().insert(name, std::move(check));
}

bool opensShared(const QString& name) {
    const auto it = sharedChecks().constFind(name);
    // An unregistered name answers false without running any check.
    return it != sharedChecks().constEnd() && (*it)();
}

FormEvents& formEvents() {
    static FormEvents events;
    return events;
}

} // namespace orvan::ui

#include "platform/widgets/FormRegistry.h"

#include "platform/widgets/UiService.h"

#include <QDialog>
#include <QHash>
#include <QWidget>
#include <memory>
#include <stdexcept>

namespace orvan::ui {

namespace {
QHash<QString, FormMaker>& makers() {
    static QHash<QString, FormMaker> m;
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

int openFormModal(const QString& name, const FormMembers& members, QWidget* parent) {
    std::unique_ptr<QWidget> w(createForm(name, members, parent));
    auto* dialog = qobject_cast<QDialog*>(w.get());
    if (!dialog)
        throw std::runtime_error("The form " + name.toStdString() + " cannot be shown modally.");
    return ui().showModal(dialog);
}

FormEvents& formEvents() {
    static FormEvents events;
    return events;
}

} // namespace orvan::ui

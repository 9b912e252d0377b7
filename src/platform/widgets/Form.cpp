#include "Form.h"
#include "UiService.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace orvan::ui {

Form::Form(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Form::~Form() = default;

int Form::showModal() { return ui().showModal(this); }
void Form::showModeless() { ui().showModeless(this); }

void Form::load() {
    if (m_loaded)
        return;
    m_loaded = true;
    m_unloaded = false;
    formLoad();
}

void Form::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

void Form::setTwipsSize(int width, int height) { resize(tw(width), tw(height)); }

void Form::showEvent(QShowEvent* e) {
    load();
    QDialog::showEvent(e);
    if (!e->spontaneous())
        formActivate();
}

void Form::closeEvent(QCloseEvent* e) {
    if (!formQueryUnload()) {
        e->ignore();
        return;
    }
    if (m_loaded && !m_unloaded) {
        m_unloaded = true;
        formUnload();
        m_loaded = false;
    }
    QDialog::closeEvent(e);
}

// accept()/reject()/Esc end here: they unload the form like the close box.
void Form::done(int r) {
    if (m_loaded && !m_unloaded) {
        if (!formQueryUnload())
            return;
        m_unloaded = true;
        formUnload();
        m_loaded = false;
    }
    QDialog::done(r);
}

} // namespace orvan::ui

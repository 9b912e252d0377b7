#include "Form.h"
#include "BoxColumns.h"
#include "Failure.h"
#include "UiService.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <algorithm>

namespace orvan::ui {

Form::Form(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Form::~Form() = default;

int Form::showModal() { return ui().showModal(this); }

bool Form::showModeless() {
    ui().showModeless(this);
    return !m_notOpened;
}

void Form::load() {
    if (m_loaded)
        return;
    m_loaded = true;
    m_unloaded = false;
    m_notOpened = false;
    holdBoxesToColumns(this);
    formLoad();
    // Nothing was opened, so nothing is unloaded: the next showing loads.
    if (m_notOpened)
        m_loaded = false;
}

bool Form::readForOpening(const std::function<void()>& read, const std::function<void(const std::exception&)>& tell) {
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        if (tell)
            tell(e);
        else
            showFailure(QStringLiteral("The data could not be read: "), e, Icon::Critical, QStringLiteral("Message"));
        m_notOpened = true;
        return false;
    }
}

bool Form::opensWhole() {
    if (!m_opensWhole || m_loaded || isVisible())
        return true;
    try {
        load();
    } catch (...) {
        // A failure outside its reading goes to the opener's command, and
        // the next showing loads again.
        m_loaded = false;
        throw;
    }
    if (!m_notOpened)
        return true;
    setResult(NotOpened);
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
    return false;
}

void Form::setVisible(bool visible) {
    if (visible && !opensWhole())
        return;
    QDialog::setVisible(visible);
}

// QDialog's own exec would wait for a window that never showed.
int Form::exec() {
    if (!opensWhole())
        return NotOpened;
    return QDialog::exec();
}

bool Form::endOpenEdit() { return !m_openEditEnd || m_openEditEnd(); }

bool Form::isRowCommand(const QWidget* w) const {
    return w && std::any_of(m_rowCommands.begin(), m_rowCommands.end(),
                            [w](const QPointer<QAbstractButton>& c) { return c == w; });
}

void Form::connectRowCommand(QAbstractButton* command, std::function<void()> act) {
    m_rowCommands.append(command);
    // The press comes in the same mouse event as the focus change that ended
    // the edit; a press whose release never came (a message box took it)
    // leaves no mark for the next one.
    connect(command, &QAbstractButton::pressed, this, [this, command] {
        m_refusedPress = m_refusedToward == command ? command : nullptr;
        m_refusedToward = nullptr;
    });
    connect(command, &QAbstractButton::clicked, this, [this, command, act = std::move(act)] {
        const bool refused = m_refusedPress == command;
        m_refusedPress = nullptr;
        m_refusedToward = nullptr;
        if (refused)
            return;
        if (endOpenEdit())
            act();
        else
            editAgain();
    });
}

bool Form::isCloseCommand(const QWidget* w) const {
    return w && std::any_of(m_closeCommands.begin(), m_closeCommands.end(),
                            [w](const QPointer<QAbstractButton>& c) { return c == w; });
}

void Form::noteEditRefused(QWidget* toward, Qt::FocusReason reason) {
    m_refusedToward = toward;
    if (isRowCommand(toward) || reason == Qt::ShortcutFocusReason)
        QMetaObject::invokeMethod(this, [this] { editAgain(); }, Qt::QueuedConnection);
}

void Form::editAgain() {
    if (m_editAgain && isVisible())
        m_editAgain();
}

void Form::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

void Form::setTwipsSize(int width, int height) { resize(tw(width), tw(height)); }

bool Form::event(QEvent* e) {
    // A message box shown by the reload itself must not start another one.
    if (e->type() == QEvent::WindowDeactivate && isVisible() && !m_inReactivate)
        m_wasDeactivated = true;
    else if (e->type() == QEvent::WindowActivate && m_wasDeactivated) {
        m_wasDeactivated = false;
        const bool handled = QDialog::event(e);
        if (m_loaded && !m_unloaded) {
            m_inReactivate = true;
            formReactivate();
            m_inReactivate = false;
        }
        return handled;
    }
    return QDialog::event(e);
}

void Form::closeByUser() {
    if (m_closeButton && m_closeButton->isVisible() && m_closeButton->isEnabled()) {
        m_inCloseButton = true;
        m_closeButton->click();
        m_inCloseButton = false;
        return;
    }
    reject();
}

void Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        const bool formItself = !focus || focus == this;
        if (m_escape == EscapeKey::Anywhere || (m_escape == EscapeKey::FormItself && formItself))
            closeByUser();
        // QDialog would reject on every Esc: a form without an Esc path keeps it.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form::showEvent(QShowEvent* e) {
    load();
    QDialog::showEvent(e);
    if (!e->spontaneous())
        formActivate();
}

void Form::closeEvent(QCloseEvent* e) {
    // The close box runs the form's own way out, notes and all.  It runs
    // once the window system's close is over: a close started inside it
    // would take the window off the screen without ending the form (no
    // question, no unload, a modal showing that never returns).
    if (e->spontaneous() && m_closeButton && !m_inCloseButton) {
        e->ignore();
        QMetaObject::invokeMethod(this, [this] { closeByUser(); }, Qt::QueuedConnection);
        return;
    }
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

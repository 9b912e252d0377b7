#include "UiService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QSpacerItem>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace orvan::ui {

namespace {
UiService* g_service = nullptr;
QtUiService& realService() {
    static QtUiService s;
    return s;
}
} // namespace

UiService& ui() { return g_service ? *g_service : realService(); }
void setUi(UiService* service) { g_service = service; }
QString appTitle() { return QStringLiteral("Orvan"); }

namespace {

QMessageBox::StandardButton standardButton(Answer a) {
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

// The width a window's title bar takes to show its whole title: the title as
// the desktop shows it (followed by the program's name, "Message — Orvan"),
// in a bold face, beside the window's icon and its three buttons, each a
// square of the bar's height.
int titleBarWidth(const QWidget& w) {
    const QString name = QGuiApplication::applicationDisplayName();
    const QString title = name.isEmpty() || w.windowTitle() == name
                              ? w.windowTitle()
                              : w.windowTitle() + QStringLiteral(" \u2014 ") + name;
    QFont bold = w.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int bar = fm.height() + 8;
    return fm.horizontalAdvance(title) + 4 * bar + 16;
}

Answer showMessage(const QString& text, Buttons buttons, Icon icon, const QString& caption,
                   std::optional<Answer> defaultButton) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption.isEmpty() ? appTitle() : caption);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::None: break;
    }
    QMessageBox::StandardButtons sb;
    switch (buttons) {
    case Buttons::Ok: sb = QMessageBox::Ok; break;
    case Buttons::OkCancel: sb = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: sb = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::RetryCancel: sb = QMessageBox::Retry | QMessageBox::Cancel; break;
    case Buttons::AbortRetryIgnore: sb = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    box.setStandardButtons(sb);
    if (defaultButton && sb.testFlag(standardButton(*defaultButton)))
        box.setDefaultButton(standardButton(*defaultButton));
    // The box sizes itself to its text (its layout made anew with its
    // icon): a row as wide as its title bar keeps a short message's title
    // whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return Answer::Cancel;
    }
}

} // namespace

Answer QtUiService::message(const QString& text, Buttons buttons, Icon icon, const QString& caption) {
    return showMessage(text, buttons, icon, caption, std::nullopt);
}

Answer QtUiService::messageWithDefault(const QString& text, Buttons buttons, Icon icon, const QString& caption,
                                       Answer defaultButton) {
    return showMessage(text, buttons, icon, caption, defaultButton);
}

std::optional<QString> QtUiService::input(const QString& prompt, const QString& caption,
                                          const QString& defaultText, bool password) {
    bool ok = false;
    const QString s = QInputDialog::getText(QApplication::activeWindow(), caption.isEmpty() ? appTitle() : caption,
                                            prompt, password ? QLineEdit::Password : QLineEdit::Normal,
                                            defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

QString QtUiService::saveFileName(const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
}

int QtUiService::showModal(QDialog* form) { return form->exec(); }

// A window without a parent is owned by the window it was opened from (the
// main window, as a rule): it stays above it when the user clicks there.
void QtUiService::showModeless(QWidget* form) {
    QWidget* owner = QApplication::activeWindow();
    if (!form->parentWidget() && owner && owner != form && owner->windowHandle()) {
        form->winId();
        if (QWindow* w = form->windowHandle(); w && !w->transientParent())
            w->setTransientParent(owner->windowHandle());
    }
    form->show();
    // A window whose load kept it from opening is not there to bring up.
    if (!form->isVisible())
        return;
    form->raise();
    form->activateWindow();
}

} // namespace orvan::ui

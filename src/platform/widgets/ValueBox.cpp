/*
 * Sets up read-only text boxes that show a whole value. showWhole gives any text edit the
 * wrapping, scrolling, margin and Tab behaviour. ValueBox adds read-only text, click-only focus
 * and two ways of placing the view.
 */
#include "platform/widgets/ValueBox.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextOption>

namespace orvan::ui {

void showWhole(QTextEdit* box) {
    box->setAcceptRichText(false);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->document()->setDocumentMargin(2);
}

ValueBox::ValueBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    showWhole(this);
}

void ValueBox::setText(const QString& text) {
    setPlainText(text);
    // Resets to the top, so a long value starts at its first line whatever the previous value's
    // scroll was.
    verticalScrollBar()->setValue(0);
}

void ValueBox::showTyped(const QString& text) {
    setPlainText(text);
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
    // The bar is pushed to its maximum after the caret moves, so the last typed line stays in
    // view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ValueBox::setOnBackground(bool on) {
    setFrameShape(on ? QFrame::NoFrame : QFrame::StyledPanel);
    viewport()->setAutoFillBackground(!on);
}

} // namespace orvan::ui

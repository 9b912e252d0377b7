#include "platform/widgets/ValueBox.h"

#include <QScrollBar>
#include <QTextOption>

namespace orvan::ui {

ValueBox::ValueBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::ClickFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As close to its frame as a line box's text.
    document()->setDocumentMargin(2);
}

void ValueBox::setText(const QString& text) {
    setPlainText(text);
    verticalScrollBar()->setValue(0);
}

} // namespace orvan::ui

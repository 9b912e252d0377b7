#include "platform/widgets/ValueBox.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextOption>
#include <cmath>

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
    // The margins about the text area, inside the frame, are the box's own.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    fitWholeLines();
}

void ValueBox::setText(const QString& text) {
    setPlainText(text);
    fitWholeLines();
    verticalScrollBar()->setValue(0);
}

void ValueBox::showTyped(const QString& text) {
    setPlainText(text);
    fitWholeLines();
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ValueBox::setOnBackground(bool on) {
    setFrameShape(on ? QFrame::NoFrame : QFrame::StyledPanel);
    viewport()->setAutoFillBackground(!on);
    setAutoFillBackground(!on);
    fitWholeLines();
}

void ValueBox::resizeEvent(QResizeEvent* e) {
    QTextEdit::resizeEvent(e);
    fitWholeLines();
}

void ValueBox::changeEvent(QEvent* e) {
    QTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) fitWholeLines();
}

// The text area holds a whole number of lines: the margins above and below
// the text are the text area's, not the text's, so the first lines show whole
// from the top and, scrolled to the end, the last ones to the end, with no
// line in part at either edge.  A box of one line keeps the text's own
// margins: it shows no second line to cut.
void ValueBox::fitWholeLines() {
    const qreal margin = document()->documentMargin();
    qreal line = QFontMetricsF(font()).height();
    if (const QTextLayout* l = document()->firstBlock().layout(); l && l->lineCount() > 0 && l->lineAt(0).height() > 0)
        line = l->lineAt(0).height();
    const int edge = int(std::ceil(margin));
    const int room = height() - 2 * frameWidth() - 2 * edge;
    const bool fits = line > 0 && room >= 2 * line;
    QTextFrameFormat f = document()->rootFrame()->frameFormat();
    const qreal textMargin = fits ? 0 : margin;
    if (f.topMargin() != textMargin || f.bottomMargin() != textMargin) {
        f.setTopMargin(textMargin);
        f.setBottomMargin(textMargin);
        document()->rootFrame()->setFrameFormat(f);
    }
    const QMargins around = fits ? QMargins(0, edge, 0, edge + room - int(std::floor(room / line) * line)) : QMargins();
    if (viewportMargins() == around) return;
    setViewportMargins(around);
    // The scroll range follows the text area's new height.
    QResizeEvent again(size(), size());
    QTextEdit::resizeEvent(&again);
}

} // namespace orvan::ui

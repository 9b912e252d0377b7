#include "platform/widgets/PickedNameBox.h"

#include "platform/widgets/BoxColumns.h"
#include "platform/widgets/UiService.h"
#include "platform/widgets/ValueBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextOption>

namespace orvan::ui {

namespace {

// A text as one line: the box holds no line breaks.
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

PickedNameBox::PickedNameBox(QWidget* parent) : QTextEdit(parent) {
    // A picked name shows as a value box shows its value.
    showWhole(this);
}

QString PickedNameBox::text() const { return toPlainText(); }

void PickedNameBox::setText(const QString& text) {
    m_picked = false;
    setReadOnly(false);
    setPlainText(oneLine(text));
    moveCursor(QTextCursor::End);
}

void PickedNameBox::showPicked(const QString& name) {
    m_picked = true;
    setPlainText(oneLine(name));
    setReadOnly(true);
    moveCursor(QTextCursor::Start);
}

int PickedNameBox::maxLength() const {
    return m_picked ? std::max(m_searchLength, int(toPlainText().size())) : m_searchLength;
}

void PickedNameBox::setMaxLength(int length) { m_searchLength = length; }

void PickedNameBox::startSearch() {
    m_picked = false;
    setReadOnly(false);
    clear();
}

bool PickedNameBox::fits(qsizetype adding) const {
    return toPlainText().size() - textCursor().selectedText().size() + adding <= m_searchLength;
}

void PickedNameBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        emit returnPressed();
        return;
    }
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    const bool typing = !command && !e->text().isEmpty() && e->text().at(0).isPrint();
    const bool cutting = e->matches(QKeySequence::Cut);
    const bool erasing = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || cutting;
    const bool pasting = e->matches(QKeySequence::Paste);
    if (m_picked && (typing || erasing || pasting)) {
        // A cut of nothing, and a paste that brings no text or is refused,
        // change nothing: the picked name stays as it was shown.  What a
        // paste brings takes the whole box, so it is measured against the
        // search's length alone.
        if (cutting && !textCursor().hasSelection()) {
            e->accept();
            return;
        }
        if (pasting) {
            const QMimeData* source = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
            const qsizetype pasted = canInsertFromMimeData(source) ? oneLine(source->text()).size() : 0;
            if (pasted > m_searchLength)
                refuseLongPaste();
            if (pasted == 0 || pasted > m_searchLength) {
                e->accept();
                return;
            }
        }
        // A cut takes what it removes to the clipboard, as a box's does.
        if (cutting)
            copy();
        startSearch();
        if (erasing) {
            e->accept();
            return;
        }
    }
    // Typing stops at the search's length, as a line box's does.
    if (typing && !fits(e->text().size())) {
        e->accept();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void PickedNameBox::inputMethodEvent(QInputMethodEvent* e) {
    const qsizetype committed = e->commitString().size();
    if (m_picked && committed > 0) {
        // Typed over the picked name, the text takes the whole box: past
        // the search's length it stops, as typing does, and the name stays.
        if (committed > m_searchLength) {
            e->accept();
            return;
        }
        startSearch();
    }
    if (committed > 0 && !fits(committed)) {
        e->accept();
        return;
    }
    QTextEdit::inputMethodEvent(e);
}

bool PickedNameBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

// A paste or a drop past the search's length is refused whole, never cut.
void PickedNameBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    const QString text = oneLine(source->text());
    if (!fits(text.size())) {
        refuseLongPaste();
        return;
    }
    textCursor().insertText(text);
}

void PickedNameBox::refuseLongPaste() {
    msg(longPasteText(m_searchLength), Buttons::Ok, Icon::Exclamation, QStringLiteral("Message"));
    setFocus();
}

} // namespace orvan::ui

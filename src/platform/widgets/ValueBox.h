#pragma once
// A box that shows a value the program gives it (a name, an exam's name, a
// company, an address, a remark), read-only and whole: wrapped over its
// lines, a word longer than a line broken where the line ends, and scrolled
// past its lines by a scroll bar that comes when the value needs more lines
// than the box shows.  It never shows one end of a value, as a one-line box
// does, nor runs a long word past its edge, as a word-wrapped label does.
// The text is plain, shown from its first line; a click selects in it for
// copying.  Tab passes it by, as it passes a label.
#include <QTextEdit>

namespace orvan::ui {

// Makes `box` show its text as a value box does: plain, wrapped at its width,
// a word longer than a line broken where the line ends, scrolled past its
// lines (never sideways), as close to its frame as a line box's text, Tab
// moving on from it.  The picked-name box shows its names so too.
void showWhole(QTextEdit* box);

class ValueBox : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    // Drawn as a label is, without a frame, on the background of what holds
    // it: a short value looks as it would on a label, a long one still shows
    // whole.
    Q_PROPERTY(bool onBackground READ onBackground WRITE setOnBackground)
public:
    explicit ValueBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // The value, as plain text, from its first line.
    void setText(const QString& text);
    // The value as far as it is typed out (a greeting shown a character at
    // a time): its last line kept in sight, as a typed line is.
    void showTyped(const QString& text);

    bool onBackground() const { return frameShape() == QFrame::NoFrame && !viewport()->autoFillBackground(); }
    void setOnBackground(bool on);
};

} // namespace orvan::ui

#pragma once
// Boxes whose text is replaced rather than added to (a typed date, a
// doctor's name): the caret a click leaves in the middle of such a box makes
// the next typing run into the old text, so entering the box (a click, Tab,
// the window coming back) selects its whole text.  Only the first click
// after the box took the focus does so; a second one places the caret, for
// mending one digit.
class QLineEdit;
class QTextEdit;
class QWidget;

namespace orvan::ui {

// Makes `box` select its whole text on entry, as above.
void selectWholeOnEntry(QLineEdit* box);
// The same for a box of lines (a name shown over two lines), which then
// shows its first line.
void selectWholeOnEntry(QTextEdit* box);

// After a refusal: the focus back in `box` (a box made so above, or a
// date-and-time picker) with its whole text selected, and its next click
// selecting it whole again, as though the box had just been entered; the
// box may have held the focus all along.
void focusWhole(QWidget* box);

} // namespace orvan::ui

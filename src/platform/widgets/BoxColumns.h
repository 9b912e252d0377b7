#pragma once
// The program's one table of the text boxes whose typed text a save stores,
// and the column each is stored in: a box takes no more than its column
// keeps.  Boxes that a save joins into one column ("LAST, FIRST MIDDLE")
// share that column's width, less what the join adds.  Every form that
// derives from Form holds its boxes of the table as it loads
// (holdBoxesToColumns): typing stops at the width, and a paste that would
// pass it is refused with a sentence, never cut.  A length the form's design
// gives a box below its column's is kept.  The hold is on typing: while the
// program keeps a box read-only (a picked patient's names), the box shows
// whole what it is given, from that column, and is held again when it takes
// typing.  `tests/shell/box_widths_test.cpp`
// checks the table against the databases' own widths on both backends and
// every form of the program against the table.
#include <QString>
#include <QStringList>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace orvan::ui {

struct BoxColumn {
    QString form;          // the form's object name
    QStringList boxes;     // one box, or the boxes joined into the column
    QString column;        // "DATABASE.tbTable.Column"
    int width = 0;         // the characters the column keeps
    int joinedBy = 0;      // the characters the save puts between joined boxes
};

const std::vector<BoxColumn>& boxColumns();

// An editable text box whose text no save stores as typed (a search box, a
// filter, a password checked against its hash, a number read as a number),
// or every box of a form whose widths come from elsewhere (`box` "*": the
// result forms, whose entry call gives each box its column's width).  Every
// editable box of every form of the program is in boxColumns() or here.
struct UnstoredBox {
    QString form;
    QString box;
    QString why;
};

const std::vector<UnstoredBox>& unstoredBoxes();

// The most a box of the table may hold: its column's width, or for joined
// boxes an even share of it after the join (0: the box is not in the table).
int boxColumnWidth(const QString& form, const QString& box);

// Holds each box of `form` that the table names to its width (keeping a
// smaller length its design gave) whenever the box takes typing, and makes every line box of the form
// refuse a paste past its maximum, whenever and however that is set: no box
// is held by a maximum length alone, which would cut a paste.
void holdBoxesToColumns(QWidget* form);

// A paste into `box` that would pass its maximum length is refused with a
// sentence through the UI service instead of being cut: by the keys, the
// box's own menu and the middle button.
void refuseLongPastes(QLineEdit* box);

// A multi-line box held to `maxLength` characters as a line box is by its
// own maximum: typing stops there, and a paste or drop that would pass it is
// refused with the same sentence.  Text the program sets is not held.
void holdPlainText(QPlainTextEdit* box, int maxLength);

// The most characters a box takes: a line box's maximum length, a held
// multi-line box's (0: a multi-line box not held).
int heldLength(const QWidget* box);

// The sentence of that refusal.
QString longPasteText(int maxLength);

} // namespace orvan::ui

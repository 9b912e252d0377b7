#pragma once
// The site forms' date-and-time picker: a date-time edit in the format
// "MM/dd/yyyy hh:mm:AP" that may also be empty (no text, a Null value), the
// state a stored row without a time loads into it.  Setting a date and time,
// by code or by the user stepping a part of it, leaves the empty state.
//
// The date is typed as written: Qt's own typing corrects a day the month has
// not (02/30 becomes 02/03 and the rest of the digits go astray), so the
// picker takes the month, day and year digits itself and holds them as typed.
// A date that is no date is refused with the date boxes' message when the
// typing goes on to the time, on Enter, on stepping, on a button's shortcut
// and on leaving the box;
// the picker then shows the date it held before the typing began (a "/" or
// a click into another part goes on with the same typing) and keeps the
// focus.  A picker its user empties (select all, Delete) is empty: it holds
// no date either.  A year outside those every date box takes is refused
// alike.
//
// Entering the picker (a click, Tab, the window coming back) selects its
// whole text, and the digits typed then replace its date from the month on;
// a second click picks the part to type in.
#include "platform/widgets/DateTimePick.h"

#include <QDateTimeEdit>
#include <initializer_list>
#include <optional>

namespace orvan::ui {

class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DateTimePicker(QWidget* parent = nullptr);

    bool isEmpty() const { return m_pick.isEmpty(); }
    std::optional<QDateTime> value() const { return m_pick.value(); }
    QVariant variant() const { return m_pick.variant(); }
    const DateTimePick& pick() const { return m_pick; }

    void setValue(const QDateTime& value);   // an invalid one empties the picker
    // The date and time shown, as a clock reads them (db::wallClock): set,
    // and read back, with no zone's rules, so a reading the workstation's
    // zone lacks is neither refused nor moved.
    void setDateTime(const QDateTime& reading);
    QDateTime dateTime() const;
    void setStored(const QVariant& stored);  // as DateTimePick::setStored
    void clear() override;

    void stepBy(int steps) override;

    // For a picker a save cannot go without: shows the date boxes' message
    // and focuses the first empty one; true when every one holds a date.
    static bool checkDates(std::initializer_list<DateTimePicker*> boxes);

    // The whole text selected, the next digit typing the date from its
    // month, and the next click selecting it whole again: as on entering.
    void selectWhole();

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void display(const DateTimePick& pick);
    // Leaves the empty state at the present minute, keeping the part the
    // user is on.
    void startFromNow();
    // Puts a digit typed in the month, day or year into the text as typed;
    // false when the part the user is on is none of them.
    bool typeDateDigit(QChar digit);
    // True, after the message, when the text holds a date that is no date.
    bool refuseImpossibleDate();
    // True when the text's date is no date or its year is not whole.
    bool holdsNoDate(const QString& text) const;
    // Back to the value held before the date was typed.
    void showHeldDate();
    DateTimePick m_pick;
    std::optional<DateTimePick> m_beforeTyping;
    bool m_showing = false;
    int m_typedPart = -1;   // the date part being typed: 0 month, 1 day, 2 year
    QString m_typed;        // its digits so far
    bool m_whole = false;        // the whole text selected: typing replaces the date
    bool m_clickSelects = false; // entered: the next click selects the whole text
};

} // namespace orvan::ui

#pragma once
// A date box that keeps what was typed.  Qt's date edit corrects a wrong date
// while it is typed (02/29/2026 becomes 02/28/2026, a refused digit starts the
// next part), so a report could run on a date nobody asked for.  This box
// holds the text as typed, month/day/year behind a mask, with a calendar
// button; a form reads it on OK and refuses a text that is no date.
#include <QDate>
#include <QLineEdit>

class QKeyEvent;
#include <QString>

#include <initializer_list>
#include <optional>

namespace orvan::ui {

// The years a typed date may fall in, in every date box and date-and-time
// box: a year mistyped into 0315 or 1012 is refused, not stored.
bool yearTaken(const QDate& date);
// The one reading of a typed date: month, day and full year, a real day and
// a year taken.
std::optional<QDate> typedDate(const QString& text);
// What the user is told when a typed date is no date.
QString wrongDateMessage();
// Tells the user so, as every date box does.
void tellWrongDate();

class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    static QString displayFormat() { return QStringLiteral("MM/dd/yyyy"); }
    // The typed date, or an invalid date when the text is no date.
    QDate date() const;
    void setDate(const QDate& d);
    bool hasDate() const { return typedDate(text()).has_value(); }
    // True while no digit has been typed.
    bool isBlank() const;

    // Shows the wrong-date message and focuses the first box whose text is no
    // date, its text selected, back at the date it held before the typing
    // (02/30 alike with a year not taken).  True when every box holds a date.
    static bool checkDates(std::initializer_list<DateBox*> boxes);
    // The dates of a period dialog: each a date, and the start not after the
    // end ("Invalid Report Period..."); true when they stand.
    static bool checkPeriod(DateBox* start, DateBox* end);
    // What a reversed period is refused with.
    static QString invalidPeriodMessage() { return QStringLiteral("Invalid Report Period..."); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCalendar();
    QString m_held;          // the text before the typing: a date or blank
    bool m_typing = false;
};

} // namespace orvan::ui

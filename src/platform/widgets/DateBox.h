#pragma once
// A date box that keeps what was typed.  Qt's date edit corrects a wrong date
// while it is typed (02/29/2026 becomes 02/28/2026, a refused digit starts the
// next part), so a report could run on a date nobody asked for.  This box
// holds the text as typed, month/day/year behind a mask, with a calendar
// button; a form reads it on OK and refuses a text that is no date.
#include <QDate>
#include <QLineEdit>
#include <QString>

#include <initializer_list>
#include <optional>

namespace orvan::ui {

// The one reading of a typed date: month, day and full year, and a real day.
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
    // date; true when every box holds a date.
    static bool checkDates(std::initializer_list<DateBox*> boxes);

private:
    void showCalendar();
};

} // namespace orvan::ui

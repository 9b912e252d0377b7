#pragma once
// The value of the site forms' date-and-time pickers: a date and time, or
// nothing.  The empty state is for stored rows that carry no time: it shows
// no text and goes to the database as a Null date-time.  Qt Core only, so the
// rules are tested without a widget and rules code may hold one.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace orvan::ui {

class DateTimePick {
public:
    // Month, day and full year, then hour, minute, a colon and AM or PM:
    // 12/31/2024 03:45:PM.
    static QString displayFormat() { return QStringLiteral("MM/dd/yyyy hh:mm:AP"); }

    bool isEmpty() const { return !m_value.has_value(); }
    std::optional<QDateTime> value() const { return m_value; }
    // The value as a procedure takes it: the date-time, or a Null date-time.
    QVariant variant() const;
    // What the picker shows: the value in the display format, or nothing.
    QString text() const;

    // An invalid date-time empties the picker.
    void set(const QDateTime& value);
    void clear() { m_value.reset(); }
    // A stored column: Null, an empty text or a text that is no date empties
    // the picker; a date-time, a date or a date text sets it.
    void setStored(const QVariant& stored);

    static QString text(const QDateTime& value);

private:
    std::optional<QDateTime> m_value;
};

} // namespace orvan::ui

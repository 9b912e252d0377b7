#pragma once
// The site forms' date-and-time picker: a date-time edit in the format
// "MM/dd/yyyy hh:mm:AP" that may also be empty (no text, a Null value), the
// state a stored row without a time loads into it.  Setting a date and time,
// by code or by the user stepping a part of it, leaves the empty state.
#include "platform/widgets/DateTimePick.h"

#include <QDateTimeEdit>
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
    void setStored(const QVariant& stored);  // as DateTimePick::setStored
    void clear() override;

    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void display(const DateTimePick& pick);
    // Leaves the empty state at the present minute, keeping the part the
    // user is on.
    void startFromNow();
    DateTimePick m_pick;
    bool m_showing = false;
};

} // namespace orvan::ui

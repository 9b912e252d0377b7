#include "platform/widgets/DateTimePickerWidget.h"

#include <QLineEdit>

namespace orvan::ui {

namespace {
// The edit's lowest value stands for the empty state, which shows the blank
// special text in its place.
const QDateTime kEmpty(QDate(1753, 1, 1), QTime(0, 0));
} // namespace

DateTimePicker::DateTimePicker(QWidget* parent) : QDateTimeEdit(parent) {
    setDisplayFormat(DateTimePick::displayFormat());
    setMinimumDateTime(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(false);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& d) {
        if (!m_showing) m_pick.set(d == kEmpty ? QDateTime() : d);
    });
    display(m_pick);
}

void DateTimePicker::display(const DateTimePick& pick) {
    m_pick = pick;
    m_showing = true;
    setDateTime(pick.value().value_or(kEmpty));
    m_showing = false;
}

void DateTimePicker::setValue(const QDateTime& value) {
    DateTimePick p;
    p.set(value);
    display(p);
}

void DateTimePicker::setStored(const QVariant& stored) {
    DateTimePick p;
    p.setStored(stored);
    display(p);
}

void DateTimePicker::clear() { display(DateTimePick()); }

void DateTimePicker::stepBy(int steps) {
    // A step from the empty state starts at the present moment.
    if (isEmpty()) {
        const Section part = currentSection();
        const QDateTime now = QDateTime::currentDateTime();
        setValue(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));
        setCurrentSection(part);
    }
    QDateTimeEdit::stepBy(steps);
}

} // namespace orvan::ui

#include "platform/widgets/DateTimePickerWidget.h"

#include <QKeyEvent>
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

void DateTimePicker::startFromNow() {
    const Section part = currentSection() == NoSection ? sectionAt(0) : currentSection();
    const QDateTime now = QDateTime::currentDateTime();
    setValue(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));
    setCurrentSection(part);
}

void DateTimePicker::stepBy(int steps) {
    // A step from the empty state starts at the present moment.
    if (isEmpty()) startFromNow();
    QDateTimeEdit::stepBy(steps);
}

void DateTimePicker::keyPressEvent(QKeyEvent* event) {
    // A digit typed into the empty picker starts from the present moment too,
    // then goes into the part it was typed in, replacing its text.
    const QString typed = event->text();
    if (isEmpty() && typed.size() == 1 && typed.front().isDigit()) {
        startFromNow();
        setSelectedSection(currentSection());
    }
    QDateTimeEdit::keyPressEvent(event);
}

} // namespace orvan::ui

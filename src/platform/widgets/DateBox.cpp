#include "DateBox.h"

#include "UiService.h"
#include "WholeText.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

namespace orvan::ui {

bool yearTaken(const QDate& date) { return date.isValid() && date.year() >= 1900 && date.year() <= 2099; }

std::optional<QDate> typedDate(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), DateBox::displayFormat());
    return yearTaken(d) ? std::optional<QDate>(d) : std::nullopt;
}

QString wrongDateMessage() { return QStringLiteral("Please enter the dates as mm/dd/yyyy."); }

void tellWrongDate() { msg(wrongDateMessage(), Buttons::Ok, Icon::Exclamation, QStringLiteral("Message")); }

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999"));
    QAction* pick = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("calendar"));
    pick->setToolTip(QStringLiteral("Calendar"));
    connect(pick, &QAction::triggered, this, &DateBox::showCalendar);
    selectWholeOnEntry(this);
    // Leaving the box ends a typing: what it left is what the next typing
    // goes back from, when that is a date.
    connect(this, &QLineEdit::editingFinished, this, [this] { m_typing = false; });
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (!m_typing && !event->text().isEmpty() && (hasDate() || isBlank())) {
        m_held = text();
        m_typing = true;
    }
    QLineEdit::keyPressEvent(event);
}

QDate DateBox::date() const { return typedDate(text()).value_or(QDate()); }

void DateBox::setDate(const QDate& d)
{
    setText(d.isValid() ? d.toString(displayFormat()) : QString());
    m_held = text();
    m_typing = false;
}

bool DateBox::isBlank() const
{
    for (const QChar c : text())
        if (c.isDigit())
            return false;
    return true;
}

bool DateBox::checkDates(std::initializer_list<DateBox*> boxes)
{
    for (DateBox* box : boxes) {
        if (box->hasDate())
            continue;
        // A text that is no date (a day the month has not, a year not
        // taken, digits missing) goes back to the date before the typing, so
        // the refusal is told once and not again at the next leaving.
        box->setText(box->m_held);
        box->m_typing = false;
        tellWrongDate();
        focusWhole(box);
        return false;
    }
    return true;
}

bool DateBox::checkPeriod(DateBox* start, DateBox* end)
{
    if (!checkDates({start, end}))
        return false;
    if (start->date() <= end->date())
        return true;
    msg(invalidPeriodMessage(), Buttons::Ok, Icon::None, appTitle());
    focusWhole(start);
    return false;
}

void DateBox::showCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    if (hasDate())
        calendar->setSelectedDate(date());
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& d) {
        setDate(d);
        calendar->close();
        setFocus();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

} // namespace orvan::ui

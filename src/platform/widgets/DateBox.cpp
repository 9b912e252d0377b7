#include "DateBox.h"

#include "UiService.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>

namespace orvan::ui {

std::optional<QDate> typedDate(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), DateBox::displayFormat());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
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
}

QDate DateBox::date() const { return typedDate(text()).value_or(QDate()); }

void DateBox::setDate(const QDate& d) { setText(d.isValid() ? d.toString(displayFormat()) : QString()); }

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
        tellWrongDate();
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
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

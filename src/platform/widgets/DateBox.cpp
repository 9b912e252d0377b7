#include "DateBox.h"

#include "UiService.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QTimer>

namespace orvan::ui {

std::optional<QDate> typedDate(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), DateBox::displayFormat());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString wrongDateMessage() { return QStringLiteral("Please enter the dates as mm/dd/yyyy."); }

std::optional<QDateTime> typedDateTime(const QDateTimeEdit* box)
{
    const QLineEdit* edit = box->findChild<QLineEdit*>();
    const QString text = edit ? edit->text() : box->text();
    if (!box->specialValueText().isEmpty() && text == box->specialValueText())
        return box->minimumDateTime();
    const QDateTime d = box->locale().toDateTime(text.trimmed(), box->displayFormat());
    if (d.isValid())
        return d;
    // A picker of dates alone reads its day at midnight.
    const QDate day = box->locale().toDate(text.trimmed(), box->displayFormat());
    return day.isValid() ? std::optional<QDateTime>(QDateTime(day, QTime(0, 0))) : std::nullopt;
}

namespace {

class ImpossibleDateGuard : public QObject {
public:
    explicit ImpossibleDateGuard(QDateTimeEdit* box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason || m_refusing)
                return false;
            if (typedDateTime(m_box))
                return false;
            // Not passed on: the picker would correct the text first.
            QTimer::singleShot(0, m_box, [this] { refuse(); });
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !typedDateTime(m_box)) {
                refuse();
                return true;
            }
        }
        return false;
    }

private:
    void refuse()
    {
        if (m_refusing)
            return;
        m_refusing = true;
        msg(wrongDateMessage(), Buttons::Ok, Icon::Exclamation, QStringLiteral("Message"));
        m_box->setFocus();
        m_refusing = false;
    }

    QDateTimeEdit* m_box;
    bool m_refusing = false;
};

} // namespace

void refuseImpossibleDates(QDateTimeEdit* box)
{
    auto* guard = new ImpossibleDateGuard(box);
    box->installEventFilter(guard);
    // Keys may reach the picker's own text box first.
    for (QLineEdit* edit : box->findChildren<QLineEdit*>())
        edit->installEventFilter(guard);
}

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

bool DateBox::checkDates(std::initializer_list<DateBox*> boxes)
{
    for (DateBox* box : boxes) {
        if (box->hasDate())
            continue;
        msg(wrongDateMessage(), Buttons::Ok, Icon::Exclamation, QStringLiteral("Message"));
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

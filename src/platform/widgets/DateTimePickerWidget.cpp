#include "platform/widgets/DateTimePickerWidget.h"

#include "platform/widgets/DateBox.h"
#include "platform/database/Recordset.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace orvan::ui {

namespace {
// The edit's lowest value stands for the empty state, which shows the blank
// special text in its place.
const QDateTime kEmpty(QDate(1753, 1, 1), QTime(0, 0), Qt::UTC);

// The edit holds its date and time in UTC, where every reading exists: a
// reading the workstation's zone lacks (the server's clock in the hour the
// workstation's clocks skip) is shown and kept as it reads, never moved to
// the moment's local reading.
QDateTime shown(const QDateTime& reading) { return QDateTime(reading.date(), reading.time(), Qt::UTC); }

// The date at the head of the shown text, month/day/year, as far as typed.
const QRegularExpression& datePart() {
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{1,4}))"));
    return re;
}
// Each part's digits, and the highest first digit a second one may follow
// (months go to 12, days to 31).
constexpr int kWidth[] = {2, 2, 4};
constexpr int kLongestStart[] = {1, 3, 9};

int partOf(QDateTimeEdit::Section s) {
    switch (s) {
    case QDateTimeEdit::MonthSection: return 0;
    case QDateTimeEdit::DaySection: return 1;
    case QDateTimeEdit::YearSection: return 2;
    default: return -1;
    }
}
} // namespace

DateTimePicker::DateTimePicker(QWidget* parent) : QDateTimeEdit(parent) {
    setTimeSpec(Qt::UTC);
    setDisplayFormat(DateTimePick::displayFormat());
    setMinimumDateTime(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(false);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& d) {
        if (!m_showing) m_pick.set(d == kEmpty ? QDateTime() : db::wallClock(d.date(), d.time()));
    });
    display(m_pick);
    lineEdit()->installEventFilter(this);
}

void DateTimePicker::selectWhole() {
    m_whole = true;
    m_clickSelects = true;
    m_typedPart = -1;
    lineEdit()->selectAll();
}

bool DateTimePicker::eventFilter(QObject* watched, QEvent* event) {
    // The click that enters the picker selects its whole text; a later one
    // picks a part as the edit does.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        if (m_clickSelects && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_clickSelects = false;
            selectWhole();
            m_clickSelects = false;
            return true;
        }
        m_whole = false;
        m_typedPart = -1;
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void DateTimePicker::display(const DateTimePick& pick) {
    m_pick = pick;
    m_typedPart = -1;
    m_beforeTyping.reset();
    m_showing = true;
    QDateTimeEdit::setDateTime(pick.value() ? shown(*pick.value()) : kEmpty);
    m_showing = false;
}

void DateTimePicker::setDateTime(const QDateTime& reading) { QDateTimeEdit::setDateTime(shown(reading)); }

QDateTime DateTimePicker::dateTime() const {
    const QDateTime held = QDateTimeEdit::dateTime();
    return db::wallClock(held.date(), held.time());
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
    if (refuseImpossibleDate()) return;
    m_beforeTyping.reset();   // a step takes the date shown
    // A step from the empty state starts at the present moment.
    if (isEmpty()) startFromNow();
    const DateTimePick before = m_pick;
    QDateTimeEdit::stepBy(steps);
    // A step stays within the years taken.
    if (!isEmpty() && !yearTaken(m_pick.value()->date())) display(before);
}

bool DateTimePicker::holdsNoDate(const QString& text) const {
    const QRegularExpressionMatch m = datePart().match(text);
    if (!m.hasMatch()) return false;
    if (m.capturedLength(3) < kWidth[2]) return true;
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    return !yearTaken(d) || d < minimumDate() || d > maximumDate();
}

QValidator::State DateTimePicker::validate(QString& input, int& pos) const {
    // The edit reads the text even when it is no date, so that it knows
    // where each part stands; a date that is no date is never corrected.
    QString read = input;
    const QValidator::State state = QDateTimeEdit::validate(read, pos);
    if (holdsNoDate(input)) return QValidator::Intermediate;
    input = read;
    return state;
}

void DateTimePicker::fixup(QString& input) const {
    if (!holdsNoDate(input)) QDateTimeEdit::fixup(input);
}

bool DateTimePicker::typeDateDigit(QChar digit) {
    const int part = m_typedPart >= 0 ? m_typedPart : partOf(currentSection());
    if (part < 0) return false;
    QString text = lineEdit()->text();
    const QRegularExpressionMatch m = datePart().match(text);
    if (!m.hasMatch()) return false;
    if (m_typedPart < 0 && !m_beforeTyping) m_beforeTyping = m_pick;
    if (part != m_typedPart) m_typed.clear();
    m_typed += digit;
    const bool whole = m_typed.size() == kWidth[part] || (m_typed.size() == 1 && digit.digitValue() > kLongestStart[part]);
    QStringList parts{m.captured(1), m.captured(2), m.captured(3)};
    parts[part] = whole ? m_typed.rightJustified(kWidth[part], u'0') : m_typed;
    text.replace(0, m.capturedLength(0), parts.join(u'/'));
    // A date is taken as the value; any other text is shown as typed, out
    // of the edit's reach, which would put back the text it last read.
    const QDate date(parts[2].toInt(), parts[0].toInt(), parts[1].toInt());
    if (whole && parts[2].size() == kWidth[2] && yearTaken(date) && date >= minimumDate() && date <= maximumDate()) {
        setDateTime(QDateTime(date, time()));
    } else {
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(text);
    }
    // The edit would rewrite the text from its value on moving between its
    // parts, so the caret and selection are placed out of its reach too.
    const auto place = [this](int at, int length) {
        const QRegularExpressionMatch shown = datePart().match(lineEdit()->text());
        if (!shown.hasMatch()) return;
        const QSignalBlocker quiet(lineEdit());
        if (length) lineEdit()->setSelection(shown.capturedStart(at + 1), shown.capturedLength(at + 1));
        else lineEdit()->setCursorPosition(shown.capturedEnd(at + 1));
    };
    if (!whole) {
        m_typedPart = part;
        place(part, 0);
        return true;
    }
    // A whole part goes on to the next; after the year, the date must stand
    // before the time is typed.
    m_typed.clear();
    if (part < 2) {
        m_typedPart = part + 1;
        place(part + 1, 1);
        return true;
    }
    m_typedPart = -1;
    if (refuseImpossibleDate()) return true;
    m_beforeTyping.reset();   // the typed date stands
    for (int i = 0; i + 1 < sectionCount(); ++i)
        if (sectionAt(i) == YearSection) setSelectedSection(sectionAt(i + 1));
    return true;
}

bool DateTimePicker::refuseImpossibleDate() {
    // A date that stands keeps what the box held before the typing began:
    // the typing may go on in another part ("/", a click) and still end in
    // no date.
    if (!holdsNoDate(lineEdit()->text())) return false;
    showHeldDate();
    tellWrongDate();
    setFocus();
    selectWhole();
    return true;
}

void DateTimePicker::showHeldDate() {
    const DateTimePick held = m_beforeTyping.value_or(m_pick);
    display(held);
}

bool DateTimePicker::event(QEvent* event) {
    // A button's shortcut would act on the date held while the text shows
    // another: the date that is no date is refused first and the key goes
    // no further.
    if (event->type() == QEvent::ShortcutOverride
        && (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        && holdsNoDate(lineEdit()->text())) {
        m_typedPart = -1;
        refuseImpossibleDate();
        event->accept();
        return true;
    }
    return QDateTimeEdit::event(event);
}

void DateTimePicker::focusInEvent(QFocusEvent* event) {
    m_typedPart = -1;
    QDateTimeEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason) selectWhole();
}

void DateTimePicker::focusOutEvent(QFocusEvent* event) {
    m_typedPart = -1;
    m_whole = m_clickSelects = false;
    // Opening the calendar leaves the text as typed.
    const bool refuse = event->reason() != Qt::PopupFocusReason && holdsNoDate(lineEdit()->text());
    if (refuse) showHeldDate();
    else m_beforeTyping.reset();
    QDateTimeEdit::focusOutEvent(event);
    if (refuse) {
        tellWrongDate();
        setFocus();
        selectWhole();
    }
}

void DateTimePicker::mousePressEvent(QMouseEvent* event) {
    m_typedPart = -1;
    QDateTimeEdit::mousePressEvent(event);
}

void DateTimePicker::keyPressEvent(QKeyEvent* event) {
    // A digit typed into the empty picker starts from the present moment too,
    // then goes into the part it was typed in, replacing its text.
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed.front().isDigit();
    const bool whole = m_whole;
    m_whole = m_clickSelects = false;
    if (whole && digit && !isEmpty()) {
        // The whole text selected: the typed date replaces the date shown.
        m_beforeTyping = m_pick;
        m_typedPart = 0;
        m_typed.clear();
    }
    if (isEmpty() && digit) {
        const DateTimePick before = m_pick;   // what a refused date goes back to
        startFromNow();
        setSelectedSection(whole ? MonthSection : currentSection());
        m_beforeTyping = before;
        if (whole) {
            m_typedPart = 0;
            m_typed.clear();
        }
    }
    if (digit && typeDateDigit(typed.front())) return;
    switch (event->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta: break;
    case Qt::Key_Return: case Qt::Key_Enter:
        m_typedPart = -1;
        if (refuseImpossibleDate()) return;
        m_beforeTyping.reset();   // Enter takes the date shown
        break;
    default:
        m_typedPart = -1;
        if (refuseImpossibleDate()) return;
    }
    QDateTimeEdit::keyPressEvent(event);
    // A box its user has emptied (all selected, then Delete) holds no date:
    // what it shows is what a save takes.
    if (!isEmpty() && lineEdit()->text().trimmed().isEmpty()) display(DateTimePick());
}

bool DateTimePicker::checkDates(std::initializer_list<DateTimePicker*> boxes) {
    for (DateTimePicker* box : boxes) {
        if (!box->isEmpty()) continue;
        tellWrongDate();
        box->setFocus();
        box->selectWhole();
        return false;
    }
    return true;
}

} // namespace orvan::ui

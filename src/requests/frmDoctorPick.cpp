/*
 * DoctorBoxes ties a doctor code box and a name widget to the shared code search. Entering a code
 * and clicking the button both run SearchListing in doctors mode, and a hit goes through chosen,
 * which fills the name, copies the result code and may move focus to the grid. A cancelled search
 * shows the must-fill-in message. Code "0" skips the search and opens the name widget for typing.
 */
#include "requests/frmDoctorPick.h"

#include "core/modGlobals.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace orvan::requests {

namespace {

void mustFillIn() {
    ui::msg(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::Buttons::Ok, ui::Icon::Critical,
            QStringLiteral("DoctorId"));
}

// One Tab keystroke to the window's control with the focus.
void sendTab(QWidget* window) {
    // With no focused child, the keystroke goes to the window itself.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // Press and release are both sent synchronously, so the target handles a complete Tab
    // keystroke.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &release);
}

} // namespace

void DoctorBoxes::chosen(const QString& name) {
    // A PickedNameBox shows the name through showPicked; any other widget gets its text property
    // set.
    if (auto* picked = qobject_cast<ui::PickedNameBox*>(m_name))
        picked->showPicked(name);
    else
        m_name->setProperty("text", name);
    // The code is read from the search's DoctorRecord, so chosen must follow a successful
    // SearchListing.
    m_code->setText(modGlobals.gobjCodeSearch->DoctorRecord.ResultCode);
    if (m_grid && m_grid->isVisible())
        m_grid->setFocus();
}

void DoctorBoxes::codeEntered() {
    if (m_code->text() == QLatin1String("0")) {
        m_name->setEnabled(true);
        m_name->setFocus();
        return;
    }
    ui::guarded([this] {
        if (!modGlobals.gobjCodeSearch)
            return;
        Fennix::clsCodeSearch& cs = *modGlobals.gobjCodeSearch;
        // Only the code path sets SearchMode; the button path leaves it as it stands.
        cs.SearchMode = true;
        QString text = m_code->text();
        if (cs.SearchListing(text, Fennix::clsCodeSearch::Doctors)) {
            const Fennix::DoctorRecordType& d = cs.DoctorRecord;
            // The code path names the doctor as "DR. " plus first and last name with a space
            // between them, while the button path joins first, middle and last names with no
            // spaces.
            chosen(QStringLiteral("DR. ") + d.FirstName + QLatin1Char(' ') + d.LastName);
        } else if (cs.Cancelled) {
            mustFillIn();
        }
    });
}

void DoctorBoxes::buttonClicked() {
    ui::guarded([this] {
        if (!modGlobals.gobjCodeSearch)
            return;
        Fennix::clsCodeSearch& cs = *modGlobals.gobjCodeSearch;
        QString text = m_name->property("text").toString();
        if (cs.SearchListing(text, Fennix::clsCodeSearch::Doctors)) {
            const Fennix::DoctorRecordType& d = cs.DoctorRecord;
            chosen(QStringLiteral("DR. ") + d.FirstName + d.MiddleName + d.LastName);
            // The Tab is sent only when m_buttonSendsTab is set, and only after a successful pick.
            if (m_buttonSendsTab)
                sendTab(m_name->window());
        } else if (cs.Cancelled) {
            mustFillIn();
        }
    });
}

} // namespace orvan::requests

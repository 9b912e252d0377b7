#pragma once
// Forms by name.  A form of one folder opens a form of another by its name,
// handing the members it sets as named values, so the forms libraries need
// not include each other's headers: src/app registers every form of the
// program (registerProgramForms), and the maker of each sets the members it
// knows.  A form that must tell whoever opened it that it closed, or hand
// back a value, raises a signal of FormEvents instead of including the opener.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace orvan::ui {

using FormMembers = QVariantMap;
using FormMaker = std::function<QWidget*(const FormMembers& members, QWidget* parent)>;

// Registers (or replaces) the maker of a form.
void registerForm(const QString& name, FormMaker maker);
bool isFormRegistered(const QString& name);
QStringList registeredForms();

// A new form of that name with the members set; throws std::runtime_error
// for a name nobody registered (a build that left a form out).
QWidget* createForm(const QString& name, const FormMembers& members = {}, QWidget* parent = nullptr);

// Shows the named form modally through the UI service and deletes it when it
// closes; the dialog's result.
int openFormModal(const QString& name, const FormMembers& members = {}, QWidget* parent = nullptr);
// The same, with `prepare` run on the form before it shows: the opener
// connects there to the signals the form hands values back by.
int openFormModal(const QString& name, const FormMembers& members, const std::function<void(QWidget&)>& prepare);

// Forms kept as one window for the whole program (their Default()), by name:
// the function gives that window, making it at first use.
void registerSharedForm(const QString& name, std::function<QWidget&()> instance);
// The named form's one window; nullptr when none is registered by that name.
QWidget* sharedForm(const QString& name);

// Forms shown once at a time: `check` brings the form's open window forward
// and says true, or says false when none is showing.
void registerOpensShared(const QString& name, std::function<bool()> check);
// The named form's check; false for a form registered without one.
bool opensShared(const QString& name);

// What forms tell the main window without including it.
class FormEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    // The discharge notice opened: the announcements about it stop.
    void dischargeNoticeOpened();
    // The discharge notice closed: the main window polls for notices again.
    void dischargeNoticeClosed();
    // The out-patient request form closed: its pending-request announcement
    // is silenced.
    void outPatientRequestClosed();
    // A save of charges ran: the main window's request poll starts again.
    void requestPollWanted();
    // The in-patient request form closed (`nurse`: a nurse's request opened
    // it): the in-patient list, while open, acts on it.
    void inPatientRequestClosed(bool nurse);
};
FormEvents& formEvents();

} // namespace orvan::ui

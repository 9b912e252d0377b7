/*
 * Opens a result form by its name and turns the dispatch's abstract calls into screen actions.
 * openResultForm looks up the form, writes the protocol members into it, and shows it modally. For
 * that one opening it links the form's resultPrinted signal to a repaint of the inquiry list.
 * screenDispatchCalls bundles this opener with the message box, the trail and the proceed-password
 * dialog.
 */
#include "ResultOpenerWidget.h"

#include "core/frmDeletePassword.h"
#include "outpatient/frmCancel.h"
#include "results/frmResultInq.h"
#include "results/frmResultVer2.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"
#include "platform/widgets/FormRegistry.h"
#include "platform/widgets/UiService.h"
#include "core/ActionTrail.h"

#include <QHash>
#include <functional>

namespace orvan::results {

namespace {

// Adapts a form class's Default() instance to the ResultForm& () call the table below stores.
template <class F>
ResultForm& instance() { return F::Default(); }

const QHash<QString, std::function<ResultForm&()>>& resultForms() {
    // A function-local static, so the table is built once, on its first use.
    static const QHash<QString, std::function<ResultForm&()>> forms = {
        {QStringLiteral("frmResultVer3"), instance<frmResultVer3>},
        {QStringLiteral("frmResult_FOLM"), instance<frmResult_FOLM>},
        {QStringLiteral("frmResultVer2"), instance<frmResultVer2>},
    };
    return forms;
}

} // namespace

bool openResultForm(const FormOpening& o) {
    // frmCancel is not a ResultForm. It takes only the three identity members, gets no ShowRecord
    // and no Print Only wish, and is not linked to the list repaint.
    if (o.form == QLatin1String("frmCancel")) {
        frmCancel& f = frmCancel::Default();
        f.setPatHospNum(o.hospNum);
        f.setPatIdNum(o.idNum);
        f.setPatRequestNum(o.requestNum);
        return f.showModal() != orvan::ui::Form::NotOpened;
    }
    // The sites' forms (a folder above this one) by the name the program registers them under.
    const auto it = resultForms().constFind(o.form);
    // Forms in the table come first. Any other name goes to the registry, and the cast yields null
    // when the registry has no form of that name or the form is not a ResultForm, so nothing
    // opens.
    ResultForm* form = it != resultForms().constEnd() ? &(*it)() : qobject_cast<ResultForm*>(orvan::ui::sharedForm(o.form));
    if (!form) return false;
    ResultForm& f = *form;
    f.setPatHospNum(o.hospNum);
    f.setPatIdNum(o.idNum);
    f.setPatRequestNum(o.requestNum);
    f.setShowRecord(o.showRecord);
    if (o.hidePrintOnly) f.hidePrintOnly();
    // The open inquiry list repaints after a Save/Print (nothing when none is open).
    const QMetaObject::Connection repaint = QObject::connect(&f, &ResultForm::resultPrinted, [] { frmResultInq::Repaint(); });
    const bool opened = f.showModal() != orvan::ui::Form::NotOpened;
    QObject::disconnect(repaint);
    return opened;
}

DispatchCalls screenDispatchCalls() {
    DispatchCalls calls;
    calls.open = openResultForm;
    calls.message = [](const QString& text) {
        orvan::ui::msg(text, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, QStringLiteral("Message"));
    };
    calls.trail = orvan::core::trail;
    // The flag is cleared before the show, so a dialog closed without setting OKProceed reports
    // false.
    calls.proceedPassword = [] {
        frmDeletePassword f;
        f.OKProceed = false;
        f.showModal();
        return f.OKProceed;
    };
    return calls;
}

} // namespace orvan::results

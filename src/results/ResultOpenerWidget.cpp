#include "ResultOpenerWidget.h"

#include "core/frmDeletePassword.h"
#include "outpatient/frmCancel.h"
#include "results/frmResultInq.h"
#include "results/frmResultVer2.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"
#include "results/sites/frmVBG_ZUL.h"
#include "platform/widgets/UiService.h"
#include "core/ActionTrail.h"

#include <QHash>
#include <functional>

namespace orvan::results {

namespace {

template <class F>
ResultForm& instance() { return F::Default(); }

const QHash<QString, std::function<ResultForm&()>>& resultForms() {
    static const QHash<QString, std::function<ResultForm&()>> forms = {
        {QStringLiteral("frmResultVer3"), instance<frmResultVer3>},
        {QStringLiteral("frmResult_FOLM"), instance<frmResult_FOLM>},
        {QStringLiteral("frmResultVer2"), instance<frmResultVer2>},
        {QStringLiteral("frmResultVer1"), instance<frmResultVer1>},
        {QStringLiteral("frmResult_PYRT"), instance<frmResult_PYRT>},
        {QStringLiteral("frmABGResult"), instance<frmABGResult>},
        {QStringLiteral("frmResult_TARIV"), instance<frmResult_TARIV>},
        {QStringLiteral("frmABGResult_ZUL"), instance<frmABGResult_ZUL>},
        {QStringLiteral("frmVBG_ZUL"), instance<frmVBG_ZUL>},
        {QStringLiteral("frmResult_OSVEN"), instance<frmResult_OSVEN>},
    };
    return forms;
}

} // namespace

void openResultForm(const FormOpening& o) {
    if (o.form == QLatin1String("frmCancel")) {
        frmCancel& f = frmCancel::Default();
        f.setPatHospNum(o.hospNum);
        f.setPatIdNum(o.idNum);
        f.setPatRequestNum(o.requestNum);
        f.showModal();
        return;
    }
    const auto it = resultForms().constFind(o.form);
    if (it == resultForms().constEnd()) return;
    ResultForm& f = (*it)();
    f.setPatHospNum(o.hospNum);
    f.setPatIdNum(o.idNum);
    f.setPatRequestNum(o.requestNum);
    f.setShowRecord(o.showRecord);
    if (o.hidePrintOnly) f.hidePrintOnly();
    // The open inquiry list repaints after a Save/Print (nothing when none is open).
    const QMetaObject::Connection repaint = QObject::connect(&f, &ResultForm::resultPrinted, [] { frmResultInq::Repaint(); });
    f.showModal();
    QObject::disconnect(repaint);
}

DispatchCalls screenDispatchCalls() {
    DispatchCalls calls;
    calls.open = openResultForm;
    calls.message = [](const QString& text) {
        orvan::ui::msg(text, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, QStringLiteral("Message"));
    };
    calls.trail = orvan::core::trail;
    calls.proceedPassword = [] {
        frmDeletePassword f;
        f.OKProceed = false;
        f.showModal();
        return f.OKProceed;
    };
    return calls;
}

} // namespace orvan::results

// Every form of the program, registered by its name, so a form of one folder
// opens a form of another through orvan::ui::createForm / openFormModal
// without including its header.
#include "app/ProgramForms.h"

#include "cash/frmAddWalkIn.h"
#include "cash/frmAssess.h"
#include "cash/frmAssessment.h"
#include "cash/frmCashPatient.h"
#include "cash/frmListAssessment.h"
#include "cash/frmListCashComm.h"
#include "cash/frmOutPatient.h"
#include "cash/frmPatients.h"
#include "cash/frmWalkInUpdate.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/frmDeletePassword.h"
#include "core/frmExport.h"
#include "core/frmOrvanUserLogs.h"
#include "core/frmPassCode.h"
#include "core/frmPassEntry.h"
#include "core/frmProgSettings.h"
#include "core/frmReportViewer.h"
#include "core/frmTrails.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/frmUserLogs.h"
#include "core/frmUserRights.h"
#include "core/frmViewReport.h"
#include "outpatient/frmCancel.h"
#include "outpatient/frmCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "outpatient/frmTransaction.h"
#include "cash/frmCashWalkIn.h"
#include "patients/frmClearPatient.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmLedger.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientLedger.h"
#include "patients/frmPatientList.h"
#include "patients/frmRePrinting.h"
#include "patients/frmRegisteredOPD.h"
#include "patients/frmSearch.h"
#include "patients/frmSearchPatient.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/frmReceivableRequest.h"
#include "receivables/frmReceivableSearch.h"
#include "requests/frmCdfViewing.h"
#include "requests/frmChargeSlipSearch.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/frmListOfPackage.h"
#include "requests/frmPrecautions.h"
#include "requests/frmRequest.h"
#include "results/frmCancelResult.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "results/frmListInterpretations.h"
#include "results/frmResult.h"
#include "results/frmResultPeak.h"
#include "results/frmResultVer2.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_OSVEN_1.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"
#include "results/sites/frmVBG_ZUL.h"
#include "shell/frmMainMenu.h"
#include "shell/frmStandBy.h"
#include "shell/frmStatForm.h"
#include "shell/frmshow.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmCSRPostReturn.h"
#include "supplies/frmCSRStatus.h"
#include "supplies/frmListPosted.h"
#include "supplies/frmPendingReturnedItems.h"
#include "supplies/frmReturn.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPHPostReturn.h"
#include "supplies/frmPHStatus.h"
#include "supplies/frmSendPharmacy.h"
#include "supplies/frmListPharmacy.h"
#include "supplies/frmPharmacyRequest.h"
#include "platform/widgets/FormRegistry.h"

#include <QVariant>
#include <QWidget>

namespace orvan::app {

namespace {
using orvan::ui::FormMembers;
using orvan::ui::registerForm;

// Members handed by name become the form's properties: a member the form
// declares as a Qt property is set, any other is kept on the form for it to
// read (QObject::property).
QWidget* withMembers(QWidget* w, const FormMembers& members) {
    // Each QString key is converted to UTF-8 for setProperty's char name. An empty map leaves the
    // form untouched. The same widget is returned, so a factory can wrap new T in one expression.
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        w->setProperty(it.key().toUtf8().constData(), it.value());
    return w;
}

// A member the form keeps as a plain field, set from the named value when the
// opener handed one; what is left goes on as properties.
template <class V>
void take(FormMembers& m, const char* name, V& field) {
    // Looks the name up exactly, so an opener's key must match the spelling used below, including
    // NurseCommnunication.
    const auto it = m.constFind(QLatin1String(name));
    // When the opener passed no such member, the field keeps whatever the form's constructor gave
    // it.
    if (it == m.constEnd())
        return;
    // QVariant::value<V> converts to the field's type. A value that does not convert gives a
    // default-constructed V.
    field = it->template value<V>();
    // Erased so withMembers does not also set the same name as a property.
    m.erase(it);
}

// A form kept as one window (its Default()), for openers that reach it by name.
template <class T>
void shared(const QString& name) {
    // Registers a function returning the form's Default() reference. That form is reached only
    // when the registry calls the function.
    orvan::ui::registerSharedForm(name, []() -> QWidget& { return T::Default(); });
}

// A plain registration: a new T under parent, with every member the opener passed set as a
// property.
template <class T>
void add(const QString& name) {
    // This factory takes the members by const reference because it removes none. The custom
    // factories below take them by value, so take can erase from their own copy.
    registerForm(name, [](const FormMembers& m, QWidget* parent) -> QWidget* { return withMembers(new T(parent), m); });
}
} // namespace

// Fills the name registry. Every name equals its class name, so an opener asks for a form by its
// class's name. Forms with plain fields get their own factories, and some site result forms also
// get a shared entry.
void registerProgramForms() {
    // frmAddWalkIn copies PatOrNum and PatAmount into plain fields first. Whatever else the opener
    // passed becomes properties.
    registerForm(QStringLiteral("frmAddWalkIn"), [](FormMembers m, QWidget* parent) -> QWidget* {
        auto* f = new frmAddWalkIn(parent);
        take(m, "PatOrNum", f->PatOrNum);
        take(m, "PatAmount", f->PatAmount);
        return withMembers(f, m);
    });
    add<frmAssess>(QStringLiteral("frmAssess"));
    add<frmAssessment>(QStringLiteral("frmAssessment"));
    add<frmCashPatient>(QStringLiteral("frmCashPatient"));
    add<frmListAssessment>(QStringLiteral("frmListAssessment"));
    add<frmListCashComm>(QStringLiteral("frmListCashComm"));
    add<frmOutPatient>(QStringLiteral("frmOutPatient"));
    add<frmPatients>(QStringLiteral("frmPatients"));
    add<frmWalkInUpdate>(QStringLiteral("frmWalkInUpdate"));
    add<frmDailyReport>(QStringLiteral("frmDailyReport"));
    add<frmDateEntry>(QStringLiteral("frmDateEntry"));
    add<frmDeletePassword>(QStringLiteral("frmDeletePassword"));
    add<frmExport>(QStringLiteral("frmExport"));
    add<frmOrvanUserLogs>(QStringLiteral("frmOrvanUserLogs"));
    add<frmPassCode>(QStringLiteral("frmPassCode"));
    add<frmPassEntry>(QStringLiteral("frmPassEntry"));
    add<frmProgSettings>(QStringLiteral("frmProgSettings"));
    add<frmReportViewer>(QStringLiteral("frmReportViewer"));
    add<frmTrails>(QStringLiteral("frmTrails"));
    add<frmTransaction_UserValidation>(QStringLiteral("frmTransaction_UserValidation"));
    add<frmUserLogs>(QStringLiteral("frmUserLogs"));
    add<frmUserRights>(QStringLiteral("frmUserRights"));
    add<frmViewReport>(QStringLiteral("frmViewReport"));
    add<frmCancel>(QStringLiteral("frmCancel"));
    add<frmCommunication>(QStringLiteral("frmCommunication"));
    // frmOutRequest takes five plain fields by name, with the rest as properties.
    registerForm(QStringLiteral("frmOutRequest"), [](FormMembers m, QWidget* parent) -> QWidget* {
        auto* f = new frmOutRequest(parent);
        take(m, "IdNumber", f->IdNumber);
        take(m, "CashBasis", f->CashBasis);
        take(m, "CashOrNum", f->CashOrNum);
        take(m, "CashPrice", f->CashPrice);
        take(m, "NurseCommnunication", f->NurseCommnunication);
        return withMembers(f, m);
    });
    // Registers frmOutRequest::opensShared under the same name as its factory.
    orvan::ui::registerOpensShared(QStringLiteral("frmOutRequest"), &frmOutRequest::opensShared);
    add<frmTransaction>(QStringLiteral("frmTransaction"));
    // An explicit factory that does the same as add<frmCashWalkIn>: members as properties, nothing
    // taken.
    registerForm(QStringLiteral("frmCashWalkIn"), [](const FormMembers& m, QWidget* parent) -> QWidget* {
        return withMembers(new frmCashWalkIn(parent), m);
    });
    add<frmClearPatient>(QStringLiteral("frmClearPatient"));
    add<frmDischargeNotice>(QStringLiteral("frmDischargeNotice"));
    add<frmDisplayOutPatient>(QStringLiteral("frmDisplayOutPatient"));
    add<frmLedger>(QStringLiteral("frmLedger"));
    add<frmListCashInPatient>(QStringLiteral("frmListCashInPatient"));
    add<frmListPatient>(QStringLiteral("frmListPatient"));
    add<frmNebulization>(QStringLiteral("frmNebulization"));
    add<frmPatientLedger>(QStringLiteral("frmPatientLedger"));
    add<frmPatientList>(QStringLiteral("frmPatientList"));
    add<frmRePrinting>(QStringLiteral("frmRePrinting"));
    add<frmRegisteredOPD>(QStringLiteral("frmRegisteredOPD"));
    add<frmSearch>(QStringLiteral("frmSearch"));
    add<frmSearchPatient>(QStringLiteral("frmSearchPatient"));
    add<frmReceivableEntry>(QStringLiteral("frmReceivableEntry"));
    add<frmReceivableRequest>(QStringLiteral("frmReceivableRequest"));
    add<frmReceivableSearch>(QStringLiteral("frmReceivableSearch"));
    add<frmCdfViewing>(QStringLiteral("frmCdfViewing"));
    add<frmChargeSlipSearch>(QStringLiteral("frmChargeSlipSearch"));
    add<frmChargeslipsetting>(QStringLiteral("frmChargeslipsetting"));
    add<frmListOfPackage>(QStringLiteral("frmListOfPackage"));
    add<frmPrecautions>(QStringLiteral("frmPrecautions"));
    // frmRequest takes six plain fields, including PatIdNum and PatientType, before the rest
    // become properties.
    registerForm(QStringLiteral("frmRequest"), [](FormMembers m, QWidget* parent) -> QWidget* {
        auto* f = new frmRequest(parent);
        take(m, "PatIdNum", f->PatIdNum);
        take(m, "PatientType", f->PatientType);
        take(m, "CashBasis", f->CashBasis);
        take(m, "CashOrNum", f->CashOrNum);
        take(m, "CashPrice", f->CashPrice);
        take(m, "NurseCommnunication", f->NurseCommnunication);
        return withMembers(f, m);
    });
    // Like frmOutRequest, frmRequest also registers its opensShared under its name.
    orvan::ui::registerOpensShared(QStringLiteral("frmRequest"), &frmRequest::opensShared);
    add<frmCancelResult>(QStringLiteral("frmCancelResult"));
    add<frmResultEntry>(QStringLiteral("frmResultEntry"));
    add<frmResultInq>(QStringLiteral("frmResultInq"));
    add<frmResultInquiry>(QStringLiteral("frmResultInquiry"));
    add<frmListInterpretations>(QStringLiteral("frmListInterpretations"));
    add<frmResult>(QStringLiteral("frmResult"));
    add<frmResultPeak>(QStringLiteral("frmResultPeak"));
    add<frmResultVer2>(QStringLiteral("frmResultVer2"));
    add<frmResultVer3>(QStringLiteral("frmResultVer3"));
    add<frmResult_FOLM>(QStringLiteral("frmResult_FOLM"));
    add<frmABGResult>(QStringLiteral("frmABGResult"));
    add<frmABGResult_ZUL>(QStringLiteral("frmABGResult_ZUL"));
    add<frmResultVer1>(QStringLiteral("frmResultVer1"));
    add<frmResult_OSVEN>(QStringLiteral("frmResult_OSVEN"));
    add<frmResult_OSVEN_1>(QStringLiteral("frmResult_OSVEN_1"));
    add<frmResult_PYRT>(QStringLiteral("frmResult_PYRT"));
    add<frmResult_KWE>(QStringLiteral("frmResult_KWE"));
    add<frmResult_JEB>(QStringLiteral("frmResult_JEB"));
    add<frmResult_TARIV>(QStringLiteral("frmResult_TARIV"));
    add<frmVBG_ZUL>(QStringLiteral("frmVBG_ZUL"));
    // The result forms of the sites, which the results folder opens by name.
    shared<frmResultVer1>(QStringLiteral("frmResultVer1"));
    // Seven site result forms get both a factory above and a shared entry. frmResult_OSVEN_1,
    // frmResult_JEB and frmResult_KWE are registered only through add.
    shared<frmResult_PYRT>(QStringLiteral("frmResult_PYRT"));
    shared<frmABGResult>(QStringLiteral("frmABGResult"));
    shared<frmResult_TARIV>(QStringLiteral("frmResult_TARIV"));
    shared<frmABGResult_ZUL>(QStringLiteral("frmABGResult_ZUL"));
    shared<frmVBG_ZUL>(QStringLiteral("frmVBG_ZUL"));
    shared<frmResult_OSVEN>(QStringLiteral("frmResult_OSVEN"));
    // The shell forms, all registered plainly, with members as properties.
    add<frmMainMenu>(QStringLiteral("frmMainMenu"));
    add<frmStandBy>(QStringLiteral("frmStandBy"));
    add<frmStatForm>(QStringLiteral("frmStatForm"));
    add<frmshow>(QStringLiteral("frmshow"));
    // The supply-room and pharmacy forms, all registered plainly.
    add<frmCSEntry>(QStringLiteral("frmCSEntry"));
    add<frmCSRPostReturn>(QStringLiteral("frmCSRPostReturn"));
    add<frmCSRStatus>(QStringLiteral("frmCSRStatus"));
    add<frmPHEntry>(QStringLiteral("frmPHEntry"));
    add<frmPHPostReturn>(QStringLiteral("frmPHPostReturn"));
    add<frmPHStatus>(QStringLiteral("frmPHStatus"));
    add<frmSendPharmacy>(QStringLiteral("frmSendPharmacy"));
    add<frmListPharmacy>(QStringLiteral("frmListPharmacy"));
    add<frmPharmacyRequest>(QStringLiteral("frmPharmacyRequest"));
    add<frmListPosted>(QStringLiteral("frmListPosted"));
    add<frmPendingReturnedItems>(QStringLiteral("frmPendingReturnedItems"));
    add<frmReturn>(QStringLiteral("frmReturn"));
}

} // namespace orvan::app

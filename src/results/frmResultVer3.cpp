#include "results/frmResultVer3.h"
#include "ui_frmResultVer3.h"

#include "core/ActionTrail.h"
#include "core/clsGlobal.h"
#include "core/Vb.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"
#include "results/ResultFlags.h"
#include "results/frmResultInq.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace orvan;
using namespace orvan::results;

namespace {

const QString kMessage = QStringLiteral("Message");

QString doctorName(const Fennix::DoctorRecordType& d) {
    return d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName;
}

} // namespace

frmResultVer3::frmResultVer3(QWidget* parent)
    : frmResultVer3(parent, [](QDialog* d) { Ui::frmResultVer3().setupUi(d); }) {
    // No close box: the window closes through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

frmResultVer3::frmResultVer3(QWidget* parent, const std::function<void(QDialog*)>& setupUi) : ResultForm(parent) {
    setupUi(this);
    const auto box = [this](const char* n) { return findChild<QLineEdit*>(QLatin1String(n)); };
    const auto button = [this](const char* n) { return findChild<QPushButton*>(QLatin1String(n)); };
    txtLname = box("txtLname"); txtFname = box("txtFname"); txtMname = box("txtMname");
    txtBdate = box("txtBdate"); txtAge = box("txtAge"); txtSex = box("txtSex");
    txtHospNum = box("txtHospNum"); txtIdNum = box("txtIdNum"); txtAdmDate = box("txtAdmDate"); txtRoom = box("txtRoom");
    txtRequestNum = box("txtRequestNum"); txtTransDate = box("txtTransDate"); txtResultDate = box("txtResultDate");
    txtExamName = box("txtExamName"); txtDoctor = box("txtDoctor"); txtOrvanologist = box("txtOrvanologist");
    txtCaseNum = box("txtCaseNum");
    cmdDoctor = button("cmdDoctor"); cmdOrvanologist = button("cmdOrvanologist");
    sstbResultEntry = findChild<QTabWidget*>(QStringLiteral("sstbResultEntry"));
    txtUserName = box("txtUserName");
    txtResult = findChild<QPlainTextEdit*>(QStringLiteral("txtResult"));
    cmdPrint = button("cmdPrint"); cmdSave = button("cmdSave"); cmdCancel = button("cmdCancel");
    cmdPrintOnly = button("cmdPrintOnly");
    for (int i = 0; i < kBloodGasValues; ++i) {
        lblEntry << findChild<QLabel*>(QStringLiteral("lblEntry_%1").arg(i));
        txtEntry << findChild<QLineEdit*>(QStringLiteral("txtEntry_%1").arg(i));
        chkABG << findChild<QCheckBox*>(QStringLiteral("chkABG_%1").arg(i));
    }
    for (int i = 0; i < 8; ++i) {
        txtNormal << findChild<QLineEdit*>(QStringLiteral("txtNormal_%1").arg(i));
    }
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
    txtResult->installEventFilter(this);

    connect(txtResult, &QPlainTextEdit::textChanged, this, [this] { blnChanged = !txtResult->toPlainText().isEmpty(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmResultVer3::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmResultVer3::cmdPrint_Click);
    connect(cmdPrintOnly, &QPushButton::clicked, this, &frmResultVer3::cmdPrintOnly_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResultVer3::cmdCancel_Click);
    connect(cmdDoctor, &QPushButton::clicked, this, &frmResultVer3::cmdDoctor_Click);
    connect(cmdOrvanologist, &QPushButton::clicked, this, &frmResultVer3::cmdOrvanologist_Click);
}

frmResultVer3::~frmResultVer3() = default;

frmResultVer3& frmResultVer3::Default() {
    static QPointer<frmResultVer3> form;
    if (!form) form = new frmResultVer3;
    return *form;
}

QString frmResultVer3::employeeCode() const {
    return modGlobals.employeeCode();
}

void frmResultVer3::clearState() {
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!txtNormal.contains(e)) e->clear();
    for (QCheckBox* c : chkABG) c->setChecked(false);
    txtResult->clear();
    strRTCode.clear(); strItemID.clear(); strPatientType.clear(); strDoctorCode.clear();
    strOrvanologistCode.clear(); strNurseRequestNum.clear(); strInterpretFlags.clear();
    m_transDate = {};
    m_refNum.clear();
    blnChanged = false;
    blnSaved = false;
    sstbResultEntry->setCurrentIndex(openingTab());
}

void frmResultVer3::loadResult() {
    m_given = {PatHospNum(), PatIdNum(), PatRequestNum(), ShowRecord(), !cmdPrintOnly->isHidden()};
    clearState();
    m_site = modGlobals.gstrClientName;
    strRTCode = employeeCode();
    move(0, 0);
    db::Connection* c = modGlobals.gcnClinical;
    try {
        if (c && modGlobals.gobjPatientSearch) {
            auto& ps = *modGlobals.gobjPatientSearch;
            const ResultPatient p = readResultPatient(*c, ps.PatientMaster, ps.Admission, PatHospNum(), PatIdNum(),
                                                      QDate::currentDate());
            txtHospNum->setText(p.hospNum);
            txtLname->setText(p.lastName);
            txtFname->setText(p.firstName);
            txtMname->setText(p.middleName);
            txtAge->setText(p.age);
            txtBdate->setText(p.birthDate);
            txtSex->setText(p.sex);
            txtIdNum->setText(p.idNum);
            txtRoom->setText(p.room);
            txtAdmDate->setText(p.admissionDate);
        }
        if (c) {
            if (ShowRecord()) loadStored();
            else loadNew();
        }
    } catch (const std::exception& e) {
        ui::showFailure(QStringLiteral("The result could not be read: "), e, ui::Icon::Critical, kMessage);
    }
    core::trail(QStringLiteral("Open Result Entry Form; "));
    if (c) {
        try {
            txtUserName->setText(technicianName(*c, strRTCode));
        } catch (const std::exception& e) {
            ui::showFailure(QStringLiteral("The result could not be read: "), e, ui::Icon::Critical, kMessage);
        }
    }
    applyLayout();
}

void frmResultVer3::loadStored() {
    ResultStore store(*modGlobals.gcnClinical);
    const std::optional<ResultHeader> h = store.header(PatRequestNum());
    if (!h) {
        // A request that "  Print Only" marked has no header: its request
        // frame comes from the request row, so a save stores it under its
        // number (as a stored result, without marks).
        loadNew();
        strNurseRequestNum.clear();
        return;
    }
    txtRequestNum->setText(PatRequestNum());
    m_transDate = h->transDate;
    txtTransDate->setText(shownDate(h->transDate));
    txtResultDate->setText(shownDate(h->resultDate));
    strItemID = h->itemId;
    txtExamName->setText(examName(h->itemId));
    strPatientType = h->patientType;
    if (!h->doctorId.isEmpty()) {
        // A code the search no longer finds stays, so a save keeps it.
        QString code = h->doctorId, name;
        strDoctorCode = searchDoctor(code, name) ? code : h->doctorId;
        txtDoctor->setText(name);
    }
    if (const std::optional<ResultEntry> e = store.entry(PatRequestNum())) fillStored(*e);
}

void frmResultVer3::fillStored(const ResultEntry& e) {
    const BloodGasValues v = readBloodGasEntry(e, m_site);
    txtResult->setPlainText(v.interpretation);
    for (int i = 0; i < kBloodGasValues; ++i) {
        txtEntry[i]->setText(v.values.at(i));
        chkABG[i]->setChecked(v.flags.at(i));
    }
    strRTCode = v.rt;
    txtCaseNum->setText(v.caseNum);
    setOrvanologist(v.orvanologist);
}

void frmResultVer3::setOrvanologist(const QString& code) {
    strOrvanologistCode = code;
    QString found = code, name;
    if (!found.isEmpty() && searchDoctor(found, name)) txtOrvanologist->setText(name);
}

EntryCall frmResultVer3::entryCall(const QString& requestNum, const BloodGasValues& v) {
    return bloodGasEntryCall(m_site, requestNum, v);
}

void frmResultVer3::loadNew() {
    ResultStore store(*modGlobals.gcnClinical);
    const std::optional<ResultRequest> r = store.request(PatRequestNum());
    if (!r) return;
    txtRequestNum->setText(PatRequestNum());
    m_transDate = r->transDate;
    txtTransDate->setText(shownDate(r->transDate));
    strItemID = r->itemId;
    txtExamName->setText(examName(r->itemId));
    strDoctorCode = r->doctorId;
    if (!strDoctorCode.isEmpty()) {
        QString code = strDoctorCode, name;
        if (searchDoctor(code, name)) txtDoctor->setText(name);
    }
    strPatientType = r->patientType;
    txtResultDate->setText(shownDate(r->serverDate));
    strNurseRequestNum = r->nurseRequestNum;
    m_refNum = r->refNum;
}

bool frmResultVer3::searchDoctor(QString& code, QString& name) {
    if (!modGlobals.gobjCodeSearch) return false;
    Fennix::clsCodeSearch& s = *modGlobals.gobjCodeSearch;
    s.SearchMode = true;
    if (!s.SearchListing(code, Fennix::clsCodeSearch::Doctors)) return false;
    code = s.DoctorRecord.ResultCode;
    name = doctorName(s.DoctorRecord);
    return true;
}

QString frmResultVer3::examName(const QString& itemId) {
    if (!modGlobals.gobjCodeSearch || itemId.isEmpty()) return {};
    Fennix::clsCodeSearch& s = *modGlobals.gobjCodeSearch;
    s.SearchMode = true;
    s.OtherSectionID = QStringLiteral("ZQ");
    QString code = itemId;
    return s.SearchListing(code, Fennix::clsCodeSearch::Exams) ? s.VEKExamRecord.VekExam : QString();
}

void frmResultVer3::applyLayout() {
    for (int i = 0; i < txtNormal.size(); ++i) txtNormal[i]->setText(bloodGasRanges().at(10 + i));
    const BloodGasLayout l = bloodGasLayout(m_site);
    for (int i = 0; i < kBloodGasValues; ++i) {
        lblEntry[i]->setText(l.valueLabels.at(i));
        chkABG[i]->setText(l.flagLabels.at(i));
    }
    for (int i = 16; i < 18; ++i) {
        lblEntry[i]->setVisible(l.alveolarRows);
        txtEntry[i]->setVisible(l.alveolarRows);
        txtNormal[i - 10]->setVisible(l.alveolarRows);
    }
}

bool frmResultVer3::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == txtDoctor) {
        QTimer::singleShot(0, txtDoctor, [d = txtDoctor] { d->selectAll(); });
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* box = qobject_cast<QLineEdit*>(watched);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (box == txtDoctor && enter) {
        cmdDoctor_Click();
        return true;
    }
    if (box && enter && txtEntry.contains(box)) {
        focusNextChild();
        return true;
    }
    QString typed = k->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
    if (!filtersApostrophes() && box != txtDoctor) return false;
    const bool apostrophe = typed.contains(QLatin1Char('\''));
    typed.replace(QLatin1Char('\''), QLatin1Char('`'));
    if (box == txtDoctor) {
        box->insert(typed.toUpper());
        return true;
    }
    if (!apostrophe) return false;
    if (box) box->insert(typed);
    else if (watched == txtResult) txtResult->insertPlainText(typed);
    return true;
}

void frmResultVer3::cmdDoctor_Click() {
    QString code = txtDoctor->text(), name;
    if (searchDoctor(code, name)) {
        strDoctorCode = code;
        txtDoctor->setText(name);
    }
}

void frmResultVer3::cmdOrvanologist_Click() {
    QString code = txtOrvanologist->text(), name;
    if (searchDoctor(code, name)) {
        strOrvanologistCode = code;
        txtOrvanologist->setText(name);
    }
}

BloodGasValues frmResultVer3::typedValues() const {
    BloodGasValues v;
    for (int i = 0; i < kBloodGasValues; ++i) {
        v.values[i] = txtEntry[i]->text();
        v.flags[i] = chkABG[i]->isChecked();
    }
    v.interpretation = txtResult->toPlainText();
    v.caseNum = txtCaseNum->text();
    v.orvanologist = strOrvanologistCode;
    return v;
}

StationRequest frmResultVer3::station() const {
    return {strPatientType, strItemID.trimmed(), PatIdNum(), txtIdNum->text(), strNurseRequestNum,
            txtRequestNum->text().trimmed(), m_refNum};
}

bool frmResultVer3::readyToSave() {
    const SaveRefusal r = checkBeforeSave(txtRequestNum->text(), txtResultDate->text(), presentTime(modGlobals.gcnClinical));
    if (r == SaveRefusal::None) return true;
    ui::msg(refusalText(r), ui::Buttons::Ok, ui::Icon::Information, kMessage);
    if (r != SaveRefusal::NoRequest) txtResultDate->setFocus();
    return false;
}

void frmResultVer3::SaveResult() {
    QString rt = employeeCode();
    if (modGlobals.gblnIsAllowValidate) {
        {
            frmTransaction_UserValidation validation;
            validation.showModal();
        }
        if (modGlobals.gstrValidatedBy.trimmed().isEmpty()) {
            blnSaved = false;
            return;
        }
        rt = modGlobals.gstrValidatedBy.trimmed();
    }
    const QString requestNum = txtRequestNum->text().trimmed();
    BloodGasValues v = typedValues();
    v.rt = rt;
    if (bloodGasLayout(m_site).shape == BloodGasShape::FlagString) strInterpretFlags = boxString(v.flags);
    FullSave s;
    s.header = {PatHospNum(), PatIdNum(), requestNum, strItemID, m_transDate,
                Vb::ToDateTime(txtResultDate->text().trimmed()).value_or(QDateTime()), strPatientType, rt,
                strDoctorCode, v.interpretation};
    s.entry = entryCall(requestNum, v);
    s.showRecord = ShowRecord();
    // The form has no interpretation of its own: an empty box keeps what a
    // site form stored.
    s.keepStoredInterpretation = keepsStoredInterpretation() && v.interpretation.isEmpty();
    s.station = station();
    const QString audit = resultAuditText(QStringLiteral("Save Result for Patient: "), txtLname->text(), txtFname->text(),
                                          txtRequestNum->text());
    s.beforeCommit = [rt, audit] { modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), rt, audit); };
    try {
        ResultStore(modGlobals.connection()).save(s);
    } catch (const RequestRevoked& e) {
        ui::msg(QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Information, kMessage);
        return;
    } catch (const std::exception& e) {
        ui::showFailure(QStringLiteral("The result was not saved: "), e, ui::Icon::Critical, kMessage);
        return;
    }
    ui::msg(QStringLiteral("Data Successfully Saved!"), ui::Buttons::Ok, ui::Icon::Information, kMessage);
    blnChanged = false;
    blnSaved = true;
}

void frmResultVer3::MarkResulted() {
    try {
        ResultStore(modGlobals.connection())
            .markResulted(ShowRecord(), station(), Vb::ToDateTime(txtResultDate->text().trimmed()).value_or(QDateTime()),
                          employeeCode());
    } catch (const RequestRevoked& e) {
        ui::msg(QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Information, kMessage);
        return;
    } catch (const std::exception& e) {
        ui::showFailure(QStringLiteral("The request was not marked as resulted: "), e, ui::Icon::Critical, kMessage);
        return;
    }
    blnChanged = false;
    blnSaved = true;
}

void frmResultVer3::printResult() {
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\ABGResult.RPT")), QStringLiteral("CLINICAL_AREA"),
                       {txtRequestNum->text().trimmed(), modGlobals.gstrCompany, modGlobals.gstrAddress1,
                        QStringLiteral("RESPIRATORY CARE SECTION"), QStringLiteral("Arterial Blood Gas Result")},
                       QStringLiteral("Arterial Blood Gas Official Result"));
}

void frmResultVer3::closeWindow() { close(); }

void frmResultVer3::cmdSave_Click() {
    if (txtOrvanologist->text().trimmed().isEmpty()) {
        ui::msg(QStringLiteral("Orvanologist is empty!"), ui::Buttons::Ok, ui::Icon::Information, kMessage);
        txtOrvanologist->setFocus();
        return;
    }
    if (!readyToSave()) return;
    SaveResult();
    core::trail(QStringLiteral("Click Save; "));
    // A refused signature or a failed save keeps what was typed.
    if (blnSaved) closeWindow();
}

void frmResultVer3::cmdPrint_Click() {
    if (txtOrvanologist->text().trimmed().isEmpty()) {
        ui::msg(QStringLiteral("Orvanologist is empty!"), ui::Buttons::Ok, ui::Icon::Information, kMessage);
        txtOrvanologist->setFocus();
        return;
    }
    if (!readyToSave()) return;
    SaveResult();
    core::trail(QStringLiteral("Click Save and Print; "));
    ui::guarded([&] {
        modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(
            QStringLiteral("ZQ"), modGlobals.gstrEmployeeCode,
            resultAuditText(QStringLiteral("Save / Print Result for Patient: "), txtLname->text(), txtFname->text(),
                            txtRequestNum->text()));
    }, kMessage);
    if (!blnSaved) return;
    printResult();
    closeWindow();
    frmResultInq::Repaint();
}

void frmResultVer3::cmdPrintOnly_Click() {
    if (!readyToSave()) return;
    MarkResulted();
    core::trail(QStringLiteral("Click Save and Print; "));
    ui::guarded([&] {
        modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(
            QStringLiteral("ZQ"), modGlobals.gstrEmployeeCode,
            resultAuditText(QStringLiteral("Print Result for Patient: "), txtLname->text(), txtFname->text(),
                            txtRequestNum->text()));
    }, kMessage);
    if (!blnSaved) return;
    printResult();
    closeWindow();
}

void frmResultVer3::cmdCancel_Click() {
    core::trail(QStringLiteral("Click Cancel; "));
    closeWindow();
}

bool frmResultVer3::formQueryUnload() {
    if (!blnChanged) return true;
    const ui::Answer a = ui::msg(QStringLiteral("Are you sure you want to exit without saving?"), ui::Buttons::YesNo,
                                 ui::Icon::Question, QStringLiteral("Warning"));
    core::trail(QStringLiteral("Exit Result Entry Form; "));
    return a == ui::Answer::Yes;
}

#include "platform/widgets/BoxColumns.h"
#include "platform/widgets/UiService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace orvan::ui {

namespace {

// The masters' name columns (the suite's patients, the walk-ins, the users)
// keep 60 characters; an address line 120; a code 20.
const QString kWalkIns = QStringLiteral("PATIENT_DATA.tbCashPatient.");

std::vector<BoxColumn> makeTable() {
    std::vector<BoxColumn> t;
    // The walk-in registration, its update and the older patients' entry
    // write the walk-in master.
    for (const char* form : {"frmAddWalkIn", "frmWalkInUpdate", "frmPatients"}) {
        const QString f = QLatin1String(form);
        t.push_back({f, {QStringLiteral("txtLastName")}, kWalkIns + QStringLiteral("LastName"), 60});
        t.push_back({f, {QStringLiteral("txtFirstName")}, kWalkIns + QStringLiteral("FirstName"), 60});
        t.push_back({f, {QStringLiteral("txtMiddleName")}, kWalkIns + QStringLiteral("MiddleName"), 60});
        t.push_back({f, {QStringLiteral("txtHouse")}, kWalkIns + QStringLiteral("Address1"), 120});
        t.push_back({f, {QStringLiteral("txtBarangay")}, kWalkIns + QStringLiteral("Address2"), 120});
        t.push_back({f, {QStringLiteral("txtAge")}, kWalkIns + QStringLiteral("Age"), 10});
    }
    t.push_back({QStringLiteral("frmAddWalkIn"), {QStringLiteral("txtZipCode")}, kWalkIns + QStringLiteral("AddressCode"), 20});
    t.push_back({QStringLiteral("frmWalkInUpdate"), {QStringLiteral("txtAddressCode")}, kWalkIns + QStringLiteral("AddressCode"), 20});
    // The nebulization log's therapists.
    for (const char* n : {"1", "2", "3"})
        t.push_back({QStringLiteral("frmNebulization"), {QStringLiteral("txtOrvanTherapist") + QLatin1String(n)},
                     QStringLiteral("CLINICAL_AREA.tbOrvanTherapist.OrvanTherapist") + QLatin1String(n), 100});
    // The cash assessment saves "LAST, FIRST MIDDLE".
    t.push_back({QStringLiteral("frmAssessment"),
                 {QStringLiteral("txtSname"), QStringLiteral("txtFname"), QStringLiteral("txtMname")},
                 QStringLiteral("BILLING.tbCashAssessment.PatientName"), 183, 3});
    // The doctor the assessment names: a code, or "0" and the name typed.
    t.push_back({QStringLiteral("frmAssessment"), {QStringLiteral("txtDoctorID")}, QStringLiteral("BILLING.tbCashAssessment.DoctorID"), 20});
    t.push_back({QStringLiteral("frmAssessment"), {QStringLiteral("txtDoctor")}, QStringLiteral("BILLING.tbCashAssessment.DoctorName"), 100});
    // The charge forms' doctor: the bill line keeps the code and the name,
    // the request the name.
    for (const char* form : {"frmRequest", "frmOutRequest", "frmReceivableRequest", "frmReceivableEntry"}) {
        const QString f = QLatin1String(form);
        t.push_back({f, {QStringLiteral("txtDoctorID")}, QStringLiteral("BILLING.tbBillPatientLedger.DoctorID"), 20});
        t.push_back({f, {QStringLiteral("txtDoctor")}, QStringLiteral("BILLING.tbBillPatientLedger.DoctorName"), 100});
        t.push_back({f, {QStringLiteral("txtDoctor")}, QStringLiteral("CLINICAL_AREA.tbOrvanMaster.RequestDoctor"), 100});
    }
    // The receivable entry's request keeps the doctor's code too.
    t.push_back({QStringLiteral("frmReceivableEntry"), {QStringLiteral("txtDoctorID")}, QStringLiteral("CLINICAL_AREA.tbOrvanMaster.DoctorID"), 20});
    // The cash out-patient's request keeps the doctor's code alone.
    t.push_back({QStringLiteral("frmOutPatient"), {QStringLiteral("txtDoctorID")}, QStringLiteral("CLINICAL_AREA.tbOrvanMaster.DoctorID"), 20});
    // The program settings' description.
    t.push_back({QStringLiteral("frmProgSettings"), {QStringLiteral("txtDescription")},
                 QStringLiteral("CLINICAL_AREA.tbOrvanUserSettings.Description"), 100});
    return t;
}

class PasteGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                if (event->type() == QEvent::KeyPress)
                    paste(box, QApplication::clipboard()->text(QClipboard::Clipboard));
                event->accept();
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QApplication::clipboard()->supportsSelection()) {
                const QString text = QApplication::clipboard()->text(QClipboard::Selection);
                if (!fits(box, text)) {
                    refuse(box);
                    return true;
                }
            }
            return false;
        case QEvent::ContextMenu: {
            // The box's own menu, its Paste checked as the keys' is.
            QPointer<QLineEdit> held(box);
            std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
            for (QAction* a : menu->actions()) {
                if (a->objectName() != QLatin1String("edit-paste"))
                    continue;
                a->disconnect();
                connect(a, &QAction::triggered, box, [held] {
                    if (held)
                        paste(held, QApplication::clipboard()->text(QClipboard::Clipboard));
                });
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default:
            return false;
        }
    }

private:
    static bool fits(const QLineEdit* box, const QString& text) {
        return box->text().size() - box->selectedText().size() + text.size() <= box->maxLength();
    }
    static void refuse(QLineEdit* box) {
        msg(longPasteText(box->maxLength()), Buttons::Ok, Icon::Exclamation, QStringLiteral("Message"));
        box->setFocus();
    }
    static void paste(QLineEdit* box, const QString& text) {
        if (!fits(box, text)) {
            refuse(box);
            return;
        }
        box->insert(text);
    }
};

} // namespace

const std::vector<BoxColumn>& boxColumns() {
    static const std::vector<BoxColumn> table = makeTable();
    return table;
}

const std::vector<UnstoredBox>& unstoredBoxes() {
    static const std::vector<UnstoredBox> list = [] {
        std::vector<UnstoredBox> t;
        const auto add = [&t](const char* form, std::initializer_list<const char*> boxes, const QString& why) {
            for (const char* box : boxes) t.push_back({QLatin1String(form), QLatin1String(box), why});
        };
        // The result forms: each box is held by the entry call that makes it,
        // to its result column's width.
        for (const char* form : {"frmResult", "frmResultVer1", "frmResultVer2", "frmResultVer3", "frmResult_FOLM", "frmResult_JEB",
                                 "frmResult_KWE", "frmResult_OSVEN", "frmResult_OSVEN_1", "frmResult_PYRT", "frmResult_TARIV",
                                 "frmABGResult", "frmABGResult_ZUL", "frmVBG_ZUL", "frmResultPeak"})
            t.push_back({QLatin1String(form), QStringLiteral("*"), QStringLiteral("held by its result entry call")});
        const QString search = QStringLiteral("a search: read, never stored");
        add("frmCashPatient", {"txtName"}, search);
        add("frmCashWalkIn", {"txtCash"}, search);
        add("frmCSRPostReturn", {"txtSearch"}, search);
        add("frmCSRStatus", {"txtSearch"}, search);
        add("frmChargeSlipSearch", {"txtTextSearch"}, search);
        add("frmDisplayOutPatient", {"txtSearchStr"}, search);
        add("frmListCashComm", {"txtTextSearch"}, search);
        add("frmListPatient", {"txtTextSearch"}, search);
        add("frmListPharmacy", {"txtTextSearch"}, search);
        add("frmListPosted", {"txtFind"}, search);
        add("frmOrvanUserLogs", {"txtSearch"}, search);
        add("frmPHPostReturn", {"txtSearch"}, search);
        add("frmPHStatus", {"txtSearch"}, search);
        add("frmPatientList", {"txtSearch"}, search);
        add("frmProgSettings", {"txtSearchText"}, search);
        add("frmReceivableSearch", {"txtSearch"}, search);
        add("frmRegisteredOPD", {"txtSearch"}, search);
        add("frmResultEntry", {"txtTextSearch"}, search);
        add("frmResultInquiry", {"txtTextSearch"}, search);
        add("frmSearch", {"txtSearchStr"}, search);
        add("frmSearchPatient", {"txtSearch_0", "txtSearch_1", "txtSearch_2"}, search);
        add("frmTransaction", {"txtTextSearch"}, search);
        add("frmStatForm", {"txtRemarks"}, QStringLiteral("the stat form keeps nothing"));
        add("frmPrecautions", {"txtPrecautions"},
            QStringLiteral("stored whole: PATIENT_DATA's Precautions column is TEXT, which keeps any length"));
        add("frmCancelResult", {"txtReason"},
            QStringLiteral("stored whole: CLINICAL_AREA's ReasonOfCancellation column is TEXT, which keeps any length"));
        const QString lookup = QStringLiteral("a number looked up, never stored as typed");
        add("frmCancelResult", {"txtTransNum"}, lookup);
        add("frmLedger", {"txtIDNum"}, lookup);
        add("frmPatientLedger", {"txtRequestEntry"}, lookup);
        add("frmRePrinting", {"txtRequestEntry_0"}, lookup);
        add("frmChargeslipsetting", {"txtChargeslip"}, QStringLiteral("a number read as a number: the counter keeps the number"));
        add("frmListAssessment", {"txtAssesNo"}, search);
        add("frmUserRights", {"txtEmployeeID"}, search);
        add("frmDailyReport", {"txtCode"}, QStringLiteral("the exam a report is printed for, never stored"));
        add("frmTrails", {"txtUserID"}, QStringLiteral("a filter of the trail read, never stored"));
        add("frmUserLogs", {"txtSearch"}, search);
        add("frmWalkInUpdate", {"txtSearch"}, search);
        const QString town = QStringLiteral("searches the town list; the address code picked is stored");
        add("frmAddWalkIn", {"txtTown"}, town);
        add("frmPatients", {"txtTown"}, town);
        add("frmPatients", {"txtCivilStatus"}, QStringLiteral("searches the civil statuses; the code picked is stored"));
        add("frmAssess", {"txtSname", "txtEntry"}, QStringLiteral("the older assessment grid saves nothing"));
        const QString cell = QStringLiteral("the grid's cell editor: a code looked up or a quantity read as a number");
        add("frmAssessment", {"txtEntry"}, cell);
        add("frmRequest", {"txtEdit"}, cell);
        add("frmOutRequest", {"txtEdit"}, cell);
        add("frmReceivableEntry", {"txtEdit"}, cell);
        add("frmReceivableRequest", {"txtEdit"}, cell);
        add("frmPHEntry", {"txtEntry"}, cell);
        add("frmCSEntry", {"txtEntry"}, cell);
        add("frmSendPharmacy", {"txtEdit"}, cell);
        add("frmReturn", {"txtEntry"}, cell);
        const QString receipt = QStringLiteral("shows the receipt picked, never stored as typed");
        add("frmRequest", {"txtOrNo", "txtAmount"}, receipt);
        add("frmReceivableEntry", {"txtOrNo", "txtAmount"}, receipt);
        add("frmOutRequest", {"txtCompany"}, QStringLiteral("shows the patient's company, never stored"));
        add("frmOutPatient", {"txtDoctor"}, QStringLiteral("shows the doctor's name; the request keeps the code"));
        const QString patient = QStringLiteral("searches the patients; the patient picked is stored");
        add("frmPHEntry", {"txtPname"}, patient);
        add("frmCSEntry", {"txtPname"}, patient);
        add("frmSendPharmacy", {"txtDoctor"}, QStringLiteral("searches the doctors; the code picked is stored"));
        const QString by = QStringLiteral("picks what a search reads");
        add("frmCashPatient", {"cboSearchBy"}, by);
        add("frmListPatient", {"cboSearchBy", "cboPatientType"}, by);
        add("frmListPharmacy", {"cboSearchBy"}, by);
        add("frmResultEntry", {"cboSearchBy"}, by);
        add("frmResultInquiry", {"cboSearchBy"}, by);
        const QString date = QStringLiteral("a date, read as a date");
        add("frmAddWalkIn", {"mskBdate"}, date);
        add("frmPatients", {"mskBirthDate"}, date);
        add("frmWalkInUpdate", {"dtpBirthDate"}, date);
        add("frmDailyReport", {"dtpReportDate", "dtpEndDate"}, date);
        add("frmDateEntry", {"dtStart", "dtEnd"}, date);
        add("frmExport", {"dtStart", "dtEnd"}, date);
        add("frmListAssessment", {"dtSDate", "dtEDate"}, date);
        add("frmNebulization", {"dtpDateGiven"}, date);
        add("frmOrvanUserLogs", {"txtStartDate", "txtEndDate"}, date);
        add("frmTrails", {"dptStart", "dptEnd"}, date);
        add("frmUserLogs", {"txtStartDate", "txtEndDate"}, date);
        const QString login = QStringLiteral("a log-in or password, checked against the users' hashes");
        add("frmDeletePassword", {"txtUserID", "txtPassword"}, login);
        add("frmPassCode", {"txtUserID", "txtAccesscode"}, login);
        add("frmPassEntry", {"txtPassword"}, login);
        add("frmTransaction_UserValidation", {"txtUserID", "txtAccessCode"}, login);
        // Kept for the form that opened the list, from the rows read.
        for (const char* box : {"txtAssessNum", "txtItemID", "txtDescription", "txtAmount"})
            t.push_back({QStringLiteral("frmCashPatient"), QLatin1String(box), QStringLiteral("carries a row read, never typed")});
        for (const char* box : {"txtHospNum", "txtIDNum", "txtRoomClassID", "txtRoomID"})
            t.push_back({QStringLiteral("frmAssessment"), QLatin1String(box),
                         QStringLiteral("hidden: carries the patient picked, never typed")});
        return t;
    }();
    return list;
}

int boxColumnWidth(const QString& form, const QString& box) {
    for (const BoxColumn& b : boxColumns())
        if (b.form == form && b.boxes.contains(box))
            return (b.width - b.joinedBy) / int(b.boxes.size());
    return 0;
}

void holdBoxesToColumns(QWidget* form) {
    if (!form)
        return;
    for (const BoxColumn& b : boxColumns()) {
        if (b.form != form->objectName())
            continue;
        for (const QString& name : b.boxes) {
            auto* box = form->findChild<QLineEdit*>(name);
            if (!box)
                continue;
            box->setMaxLength(std::min(box->maxLength(), boxColumnWidth(b.form, name)));
            refuseLongPastes(box);
        }
    }
}

void refuseLongPastes(QLineEdit* box) {
    static const char* const kGuarded = "orvanPasteGuard";
    if (!box || box->property(kGuarded).toBool())
        return;
    box->setProperty(kGuarded, true);
    box->installEventFilter(new PasteGuard(box));
}

QString longPasteText(int maxLength) {
    return QStringLiteral("The text pasted is longer than this box takes (%1 characters). Nothing was pasted.").arg(maxLength);
}

} // namespace orvan::ui

// The windows as their openers fill them on the demonstration hospital: the
// check over every window (texts whole, controls inside their frames, no
// caption covered) run again once the boxes and lists hold the demo's
// patients, with the widest values their columns hold beside them: a
// ten-character admission number and visit number, a full date-time.  The
// check counts every digit at its font's widest, so "12/05/2026 08:00:00 PM"
// stands for every date.
#include "MainMenuFixture.h"
#include "ColumnValues.h"
#include "GridFit.h"
#include "MasterNames.h"
#include "OpenedForms.h"
#include "WindowFit.h"
#include "core/frmTrails.h"
#include "core/modGlobals.h"
#include "cash/frmListAssessment.h"
#include "cash/frmListCashComm.h"
#include "outpatient/frmCancel.h"
#include "outpatient/frmCommunication.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientList.h"
#include "patients/frmRePrinting.h"
#include "patients/frmSearch.h"
#include "platform/widgets/BoxColumns.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/EditGrid.h"
#include "platform/widgets/FormRegistry.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/ValueBox.h"
#include "supplies/frmPendingReturnedItems.h"
#include "outpatient/frmOutRequest.h"
#include "patients/frmListPatient.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/database/Schema.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/suite/DrugPickList.h"
#include "receivables/frmReceivableSearch.h"
#include "requests/frmListOfPackage.h"
#include "requests/frmRequest.h"
#include "results/ResultFormWidget.h"
#include "results/frmResultEntry.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmCSRPostReturn.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPHPostReturn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTabWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

// The widest numbers the columns hold, on a copy of a demo admission and
// visit.
const QString kWideAdmission = QStringLiteral("2400012345");
const QString kWideVisit = QStringLiteral("500001234B");

class FilledFit : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loadDemoWithSearches();
        logInWidestUser();

        // A ward patient admitted late in the evening under the widest
        // admission number, and a visit under the widest visit number.
        const QDateTime evening(QDate(2026, 12, 25), QTime(20, 0));
        admission = db().query(QStringLiteral("SELECT IdNum, HospNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL "
                                              "AND BillingDate IS NULL ORDER BY IdNum"))
                        .text(0, QStringLiteral("IdNum"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, Age, RoomID, AttendingDr1, "
                                    "AccountNum, AccountNum1, LateCharges) SELECT ?, HospNum, ?, Age, RoomID, AttendingDr1, "
                                    "AccountNum, AccountNum1, LateCharges FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"),
                     {kWideAdmission, evening, admission});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Weight, Height) VALUES (?, '88', '188')"),
                     {kWideAdmission});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, AdmissionTypeID, Askcashbasis, okeyvek, okeycs) "
                                    "VALUES (?, '0', 0, 1, 1)"),
                     {kWideAdmission});
        visit = db().query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE DcrDate IS NULL "
                                          "AND BillingDate IS NULL ORDER BY IdNum"))
                    .text(0, QStringLiteral("IdNum"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, Age, AccountNum, DoctorID, "
                                    "HosPlan, OPDStatus, LateCharges) SELECT ?, HospNum, ?, Age, AccountNum, DoctorID, HosPlan, "
                                    "OPDStatus, LateCharges FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
                     {kWideVisit, evening, visit});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient2 (IdNum, AccountNum) SELECT ?, AccountNum "
                                    "FROM PATIENT_DATA.tbOutPatient2 WHERE IdNum = ?"),
                     {kWideVisit, visit});
    }
    void setSite(const QString& site) {
        modGlobals.gstrClientName = site;
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {site});
    }
    // The faults of a filled window, each led by its name.
    void look(const QString& name, QWidget& w) {
        QApplication::processEvents();
        for (const QString& f : windowFaults(w))
            faults << name + QStringLiteral(": ") + f;
        for (const QAbstractItemView* v : w.findChildren<QAbstractItemView*>())
            if (v->isVisibleTo(&w))
                for (const QString& f : fit::spareFaults(*v))
                    faults << name + QStringLiteral(": ") + f;
    }
    // A window shown as its opener shows it, then looked at.
    void showAndLook(const QString& name, QWidget& w) {
        w.show();
        w.activateWindow();
        look(name, w);
    }
    // A charge grid's first row given the demo's longest exam name, as a
    // pick from the exam list writes it, then the window looked at again.
    // Answers how many grids were filled.
    int chargeLook(const QString& name, QWidget& w) {
        int filled = 0;
        for (auto* grid : w.findChildren<ui::EditGrid*>()) {
            if (!grid->isVisibleTo(&w) || grid->RowCount() <= grid->FixedRows())
                continue;
            for (int c = 0; c < grid->ColCount(); ++c) {
                const QString heading = grid->CellText(0, c).trimmed();
                if (heading.contains(QLatin1String("Description")) || heading == QLatin1String("Exam Name")) {
                    grid->SetCellText(grid->FixedRows(), c, QStringLiteral("SPIROMETRY (PULMONARY FUNCTION TEST)"));
                    ++filled;
                }
            }
        }
        if (filled)
            look(name + QStringLiteral(" with the longest exam"), w);
        return filled;
    }
    // A medicine or supply request entry with a patient picked as the user
    // picks one by number: the type chosen, the number typed in the name box
    // and Enter pressed.
    static std::unique_ptr<supplies::RequestEntryWidget> pickedEntry(bool medicines, int type, const QString& id) {
        std::unique_ptr<supplies::RequestEntryWidget> f(medicines ? static_cast<supplies::RequestEntryWidget*>(new frmPHEntry)
                                                                  : new frmCSEntry);
        f->load();
        f->show();
        f->activateWindow();
        f->optType[size_t(type)]->setChecked(true);
        f->txtPname->setText(id);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(f->txtPname, &enter);
        QApplication::processEvents();
        return f;
    }
    QString admission, visit;
    QStringList faults;
};

// The controls of the cases below, each made on its window.
template <class Box>
QWidget* readOnly(QWidget* window) {
    auto* b = new Box(window);
    b->setReadOnly(true);
    return b;
}
template <class Box>
QWidget* made(QWidget* window) {
    return new Box(window);
}
QWidget* disabledLine(QWidget* window) {
    auto* e = new QLineEdit(window);
    e->setEnabled(false);
    return e;
}
QWidget* framedLabel(QWidget* window) {
    auto* l = new QLabel(window);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}
QWidget* captionLabel(QWidget* window) { return new QLabel(QStringLiteral("Hospital No."), window); }

// A value box is known to the window check by the column it shows, its
// bound, the program's table of boxes or the list of boxes the check leaves
// out; a box of those kinds known in none of these fails the check, naming
// its window and itself.  So does a plain label the program writes a text
// into once the window is made.  Boxes the user types in and caption labels
// are not value boxes.
TEST(WindowCheck, AValueBoxTheCheckDoesNotKnowFailsItNamingWindowAndControl) {
    using namespace columnValues;
    const struct {
        const char* what;
        const char* window;
        const char* box;
        QWidget* (*make)(QWidget*);
        bool unknown;
        const char* written = nullptr;   // the text the program writes once the window is made
    } cases[] = {
        {"a read-only line box", "frmProbe", "txtMystery", readOnly<QLineEdit>, true},
        {"a disabled line box", "frmProbe", "txtMystery", disabledLine, true},
        {"a read-only text box", "frmProbe", "txtMystery", readOnly<QTextEdit>, true},
        {"a read-only box of lines", "frmProbe", "txtMystery", readOnly<QPlainTextEdit>, true},
        {"a picked-name box", "frmProbe", "txtMystery", made<ui::PickedNameBox>, true},
        {"a value box", "frmProbe", "txtMystery", made<ui::ValueBox>, true},
        {"a framed label", "frmProbe", "txtMystery", framedLabel, true},
        {"a plain label the program writes", "frmProbe", "lblMystery", made<QLabel>, true, "DELA CRUZ, MARIA"},
        {"a caption label the program writes over", "frmProbe", "lblMystery", captionLabel, true, "2400012345"},
        // Known: by a column, a bound, the program's table, the list left out.
        {"a read-only box of a column", "frmProbe", "txtLname", readOnly<QLineEdit>, false},
        {"a read-only box of a bound", "frmProbe", "txtHospNum", readOnly<QLineEdit>, false},
        {"a box the program's table holds", "frmNebulization", "txtOrvanTherapist1", readOnly<QLineEdit>, false},
        {"a box left out with its reason", "frmStandBy", "Label1", framedLabel, false},
        {"a plain label the program writes, of a column", "frmSearch", "lblHospital", made<QLabel>, false, "HOSPITAL"},
        // No value box: one the user types in, a caption label.
        {"a box the user types in", "frmProbe", "txtMystery", made<QLineEdit>, false},
        {"a caption label", "frmProbe", "txtMystery", made<QLabel>, false},
        {"a label of the design's caption", "frmProbe", "lblMystery", captionLabel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setObjectName(QLatin1String(c.window));
        QWidget* box = c.make(&window);
        box->setObjectName(QLatin1String(c.box));
        const LabelTexts asMade = labelTexts(window);
        if (c.written)
            box->setProperty("text", QLatin1String(c.written));
        const QStringList expected =
            c.unknown ? QStringList{QStringLiteral("%1: %2 shows a value the window check does not know (no column, bound or reason)")
                                        .arg(QLatin1String(c.window), QLatin1String(c.box))}
                      : QStringList{};
        EXPECT_EQ(unknownBoxes(QLatin1String(c.window), window, asMade), expected);
    }
}

// The in-patient and out-patient request forms, each as its list opens it.
TEST_P(FilledFit, TheRequestForms) {
    for (const QString& id : {admission, kWideAdmission}) {
        frmRequest f;
        f.PatIdNum = id;
        f.CashBasis = false;
        f.PatientType = QStringLiteral("I");
        f.NurseCommnunication = false;
        f.load();
        ASSERT_FALSE(f.txtAdmDate->text().isEmpty()) << id.toStdString();
        showAndLook(QStringLiteral("frmRequest ") + id, f);
        EXPECT_GT(chargeLook(QStringLiteral("frmRequest ") + id, f), 0);
        f.close();
    }
    for (const QString& id : {visit, kWideVisit}) {
        frmOutRequest f;
        f.IdNumber = id;
        f.load();
        ASSERT_FALSE(f.txtAdmDate->text().isEmpty()) << id.toStdString();
        showAndLook(QStringLiteral("frmOutRequest ") + id, f);
        EXPECT_GT(chargeLook(QStringLiteral("frmOutRequest ") + id, f), 0);
        f.close();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every window of the program, from its own list of forms, as its opener
// fills it on the demo: a list as it lists the demo's rows, a patient's
// window over the demo patient whose texts are the longest, each result form
// over the longest exam name, new and stored.  A window added to the program
// is opened here without a word; a window that shows nothing stored, or that
// another test of this file fills, is named below.
TEST_P(FilledFit, EveryWindowAsItsOpenerFillsIt) {
    const QSet<QString> elsewhere = {
        // Nothing stored to show: entries of a password, a date, a setting.
        QStringLiteral("frmDateEntry"), QStringLiteral("frmDeletePassword"), QStringLiteral("frmPassCode"),
        QStringLiteral("frmPassEntry"), QStringLiteral("frmTransaction_UserValidation"), QStringLiteral("frmStandBy"),
        QStringLiteral("frmshow"), QStringLiteral("frmExport"), QStringLiteral("frmDailyReport"),
        QStringLiteral("frmChargeslipsetting"),
        // A report is drawn by the report engine, not by the window's controls.
        QStringLiteral("frmReportViewer"), QStringLiteral("frmViewReport"),
        // Filled by the other tests of this file, and the main window's own tests.
        QStringLiteral("frmRequest"), QStringLiteral("frmOutRequest"), QStringLiteral("frmPHEntry"),
        QStringLiteral("frmCSEntry"), QStringLiteral("frmMainMenu")};

    // The demo's longest texts: the in-patient of the longest name among
    // those charged, the request of the longest exam name.
    auto longest = [&](const QString& sql) { return db().query(sql).text(0, QStringLiteral("IdNum")); };
    const QString charged = longest(QStringLiteral(
        "SELECT p.IdNum FROM PATIENT_DATA.tbPatient p JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
        "WHERE EXISTS (SELECT 1 FROM CLINICAL_AREA.tbOrvanMaster r WHERE r.IdNum = p.IdNum) "
        "ORDER BY LENGTH(m.LastName || m.FirstName || COALESCE(m.MiddleName, '')) DESC, p.IdNum"));
    const QString nebulized = longest(QStringLiteral(
        "SELECT IdNum FROM CLINICAL_AREA.tbOrvanNebulization GROUP BY IdNum ORDER BY MAX(LENGTH(Medicine)) DESC, IdNum"));
    const QString returning = longest(QStringLiteral(
        "SELECT IDNum AS IdNum FROM INVENTORY.tbPharmaCommunication GROUP BY IDNum ORDER BY COUNT(*) DESC, IDNum"));
    ASSERT_FALSE(charged.isEmpty());
    ASSERT_FALSE(nebulized.isEmpty());
    // The audit trail of a day charges were saved for a patient of the
    // masters' widest names: its remark as the save writes it.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogs (DeptID, EmployeeID, Remarks, TransDate) "
                                "VALUES ('ZQ', '0001', ?, ?)"),
                 {orvan::test::masterNames::chargeRemark(QStringLiteral("C9807ZQ"), QStringLiteral("BRONCH")),
                  db().serverNow()});
    ASSERT_FALSE(returning.isEmpty());
    // Among them a return asked for the stock item of the longest name.
    db().execute(QStringLiteral(
                     "INSERT INTO INVENTORY.tbPharmaCommunication (HospNum, IDNum, ReturnType, ItemID, QtyIssued, Quantity, "
                     "Amount, ChargeSlip, CreditMemo, UserID, isPosted, RequestDate) "
                     "SELECT p.HospNum, p.IdNum, 'CC', m.ItemID, 1, 1, 0, 'DM000103', 'CM900009', 'DEMO', 0, ? "
                     "FROM PATIENT_DATA.tbPatient p, INVENTORY.tbInvMaster m WHERE p.IdNum = ? "
                     "ORDER BY LENGTH(COALESCE(m.ItemName, '') || ' ' || COALESCE(m.Description, '')) DESC, m.ItemID LIMIT 1"),
                 {db().serverNow(), returning});
    // A stored request and a new one of the widest admission, of the two
    // longest exam names (a stored result shows the exam it was stored under).
    QStringList requests;
    for (const auto& [status, item] : {std::pair{"W", "BRONCH"}, std::pair{"X", "SPIRO"}}) {
        requests << db().query(QStringLiteral("SELECT r.RequestNum FROM CLINICAL_AREA.tbOrvanMaster r "
                                              "JOIN BUILD_FILE.tbCoVekExam e ON e.VekExamID = r.ItemID AND e.RevenueID = 'ZQ' "
                                              "WHERE r.RequestStatus = ? AND r.Formtype = 'A' AND r.PatientType = 'I' "
                                              "ORDER BY r.RequestNum"),
                               {QLatin1String(status)})
                        .text(0, QStringLiteral("RequestNum"));
        ASSERT_FALSE(requests.last().isEmpty()) << status;
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET ItemID = ?, IdNum = ?, HospNum = "
                                    "(SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ?) WHERE RequestNum = ?"),
                     {QLatin1String(item), kWideAdmission, kWideAdmission, requests.last()});
    }
    const QString wideHosp = db().query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"),
                                        {kWideAdmission}).text(0, QStringLiteral("HospNum"));
    // The sites whose result forms label their boxes their own way.
    const QHash<QString, QString> siteOf = {
        {QStringLiteral("frmResultVer1"), QStringLiteral("TOV")},     {QStringLiteral("frmResult_PYRT"), QStringLiteral("PYRT")},
        {QStringLiteral("frmResult_KWE"), QStringLiteral("KWE")},     {QStringLiteral("frmResult_JEB"), QStringLiteral("JEB")},
        {QStringLiteral("frmABGResult"), QStringLiteral("RELVON")},   {QStringLiteral("frmResult_TARIV"), QStringLiteral("TARIV")},
        {QStringLiteral("frmABGResult_ZUL"), QStringLiteral("ZUL")},  {QStringLiteral("frmVBG_ZUL"), QStringLiteral("ZUL")},
        {QStringLiteral("frmResult_OSVEN"), QStringLiteral("OSVEN")}, {QStringLiteral("frmResult_OSVEN_1"), QStringLiteral("OSVEN")},
    };
    auto enter = [](QLineEdit* box, const QString& text) {
        box->setText(text);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &key);
    };
    // What an opener sets before the window shows, and does once it shows.
    struct Opener {
        std::function<void(QWidget&)> before = [](QWidget&) {};
        std::function<void(QWidget&)> after = [](QWidget&) {};
    };
    const QHash<QString, Opener> openers = {
        {QStringLiteral("frmCancel"), {[&](QWidget& w) {
             auto& f = static_cast<frmCancel&>(w);
             f.setPatHospNum(wideHosp);
             f.setPatIdNum(kWideAdmission);
             f.setPatRequestNum(requests.last());
         }}},
        {QStringLiteral("frmPendingReturnedItems"), {[&](QWidget& w) {
             static_cast<frmPendingReturnedItems&>(w).setIdNum(returning);
         }}},
        {QStringLiteral("frmRePrinting"),
         {[](QWidget&) {}, [&](QWidget& w) { enter(static_cast<frmRePrinting&>(w).txtRequestEntry[0], charged); }}},
        {QStringLiteral("frmNebulization"),
         {[](QWidget&) {}, [&](QWidget& w) { enter(static_cast<frmNebulization&>(w).txtRequestEntry, nebulized); }}},
        {QStringLiteral("frmListAssessment"), {[](QWidget&) {}, [&](QWidget& w) {
             auto& list = static_cast<frmListAssessment&>(w);
             list.dtSDate->setDate(db().serverNow().date().addDays(-60));
             list.dtEDate->setDate(db().serverNow().date().addDays(1));
             enter(list.txtAssesNo, QString());
         }}},
        {QStringLiteral("frmTrails"), {[](QWidget&) {}, [&](QWidget& w) {
             auto& trails = static_cast<frmTrails&>(w);
             trails.dptStart->setDate(db().serverNow().date().addDays(-1));
             trails.dptEnd->setDate(db().serverNow().date().addDays(1));
             trails.txtUserID->setText(QStringLiteral("0001"));
             trails.cmdPrint->click();
             // A remark wider than the list is read whole by scrolling sideways.
             for (const QString& f : gridFaults(*trails.ListView1))
                 faults << QStringLiteral("frmTrails: ") + f;
         }}},
        {QStringLiteral("frmSearch"), {[](QWidget& w) {
             auto& search = static_cast<frmSearch&>(w);
             search.SearchCaption = QStringLiteral("Revenue Codes");
             search.Query = QStringLiteral("SELECT EmployeeID, EmployeeID FROM CLINICAL_AREA.tbVEK_UserLogin "
                                           "WHERE EmployeeID LIKE ? || '%'");
         }}},
        // Package charges with the demo's package request chosen: its details shown.
        {QStringLiteral("frmListOfPackage"), {[](QWidget&) {}, [](QWidget& w) {
             auto& list = static_cast<frmListOfPackage&>(w);
             Q_EMIT list.grdRequest->cellClicked(list.grdRequest->FixedRows(), 1);
         }}},
        {QStringLiteral("frmPatientList"), {[](QWidget& w) {
             auto& list = static_cast<frmPatientList&>(w);
             list.ListCaption = QStringLiteral("Regular Patients");
             list.PatientRecord = QStringLiteral("S");
             list.PatientQuery = QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '#1','#2','#3'");
         }}},
    };
    // The windows this check names, each of which the demo fills.
    const QHash<QString, std::function<int(QWidget&)>> filled = {
        {QStringLiteral("frmListCashComm"), [](QWidget& w) { return static_cast<frmListCashComm&>(w).grdPatient->Rows() - 1; }},
        {QStringLiteral("frmListAssessment"), [](QWidget& w) { return static_cast<frmListAssessment&>(w).mfgrdPatient->Rows() - 1; }},
        {QStringLiteral("frmPendingReturnedItems"),
         [](QWidget& w) { return static_cast<frmPendingReturnedItems&>(w).grdPending->Rows() - 1; }},
        {QStringLiteral("frmCancel"), [](QWidget& w) { return w.findChild<QLineEdit*>(QStringLiteral("txtTransDate"))->text().isEmpty() ? 0 : 1; }},
        {QStringLiteral("frmTrails"), [](QWidget& w) { return static_cast<frmTrails&>(w).ListView1->topLevelItemCount(); }},
        {QStringLiteral("frmDischargeNotice"), [](QWidget& w) { return static_cast<frmDischargeNotice&>(w).lvwRequest->topLevelItemCount(); }},
        {QStringLiteral("frmRePrinting"), [](QWidget& w) { return static_cast<frmRePrinting&>(w).grdInput->Rows() - 1; }},
        {QStringLiteral("frmNebulization"), [](QWidget& w) { return static_cast<frmNebulization&>(w).grdNeb->Rows() - 1; }},
        // Its rows listed and the chosen one's details shown, not the placeholders.
        {QStringLiteral("frmListOfPackage"), [](QWidget& w) {
             auto& list = static_cast<frmListOfPackage&>(w);
             return list.lblDetails[2]->text() == QLatin1String("<Patient Name>") ? 0 : list.grdRequest->Rows() - 1;
         }},
    };

    QStringList opened, chargeForms;
    for (const QString& name : ui::registeredForms()) {
        if (elsewhere.contains(name))
            continue;
        std::unique_ptr<QWidget> w(ui::createForm(name));
        if (auto* form = qobject_cast<results::ResultForm*>(w.get())) {
            setSite(siteOf.value(name, QStringLiteral("ZOKEL")));
            for (int stored = 0; stored < 2; ++stored) {
                const QString seen = name + (stored ? QStringLiteral(" (stored)") : QStringLiteral(" (new)"));
                bool shown = false;
                ui.onModal(form->objectName(), [&](QDialog* d) {
                    shown = true;
                    look(seen, *d);
                    faults << columnValues::unknownBoxes(
                        name, *d, columnValues::labelTexts(*std::unique_ptr<QWidget>(ui::createForm(name))));
                    const auto* box = d->findChild<QWidget*>(QStringLiteral("txtExamName"));
                    const QString exam = box ? box->property("text").toString() : QString();
                    EXPECT_TRUE(stored || !box || exam == QLatin1String("SPIROMETRY (PULMONARY FUNCTION TEST)"))
                        << seen.toStdString() << " shows " << exam.toStdString();
                    d->close();
                });
                form->setPatHospNum(wideHosp);
                form->setPatIdNum(kWideAdmission);
                form->setPatRequestNum(requests.at(stored ? 0 : 1));
                form->setShowRecord(stored != 0);
                form->showModal();
                EXPECT_TRUE(shown) << seen.toStdString();
            }
            setSite(QStringLiteral("ZOKEL"));
            opened << name;
            continue;
        }
        const Opener o = openers.value(name);
        // The texts its labels have as the window is made, before it opens.
        const columnValues::LabelTexts asMade = columnValues::labelTexts(*std::unique_ptr<QWidget>(ui::createForm(name)));
        try {
            o.before(*w);
            showAndLook(name, *w);
            o.after(*w);
            look(name + QStringLiteral(" filled"), *w);
            // Every label it has written is known to the window check.
            faults << columnValues::unknownBoxes(name, *w, asMade);
            if (chargeLook(name, *w))
                chargeForms << name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << qPrintable(name) << " could not be shown: " << e.what();
        }
        if (filled.contains(name)) {
            EXPECT_GT(filled.value(name)(*w), 0) << qPrintable(name) << ": the demo fills it";
        }
        w->close();
        opened << name;
    }
    // The doctors' pick list, as the code search lists every doctor.
    {
        bool shown = false;
        ui.onModal(QStringLiteral("frmCodeSearchList"), [&](QDialog* d) {
            shown = true;
            EXPECT_GT(d->findChild<ui::FlexGrid*>()->Rows(), 2) << "the demo's doctors are listed";
            look(QStringLiteral("frmCodeSearchList Doctors"), *d);
            // Name, wider than every name, gives its room to Specialty
            // ("INTERNAL MEDICINE") before the list scrolls sideways.
            for (const QString& f : fit::spareFaults(*d->findChild<ui::FlexGrid*>()))
                faults << QStringLiteral("frmCodeSearchList Doctors: ") + f;
            d->close();
        });
        QString typed = QStringLiteral(" ");
        modGlobals.gobjCodeSearch->SearchMode = false;
        modGlobals.gobjCodeSearch->SearchListing(typed, Fennix::clsCodeSearch::Doctors);
        EXPECT_TRUE(shown);
        opened << QStringLiteral("frmCodeSearchList");
    }
    for (const QString& name : filled.keys())
        EXPECT_TRUE(opened.contains(name)) << qPrintable(name) << " is opened";
    for (const char* name : {"frmResultVer1", "frmResult_OSVEN", "frmCodeSearchList"})
        EXPECT_TRUE(opened.contains(QLatin1String(name))) << name << " is opened";
    EXPECT_FALSE(chargeForms.isEmpty()) << "the charge forms' grids are filled";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every window of the program with every text it shows from a stored column
// as wide as that column holds: the masters' names (60 + 60 + 60, joined
// 183), the user's (the user master's, 183), the exam's name (100), the
// address, the company, the doctor's joined name, in wide letters, as words
// and as unbroken words (each column one word); and every number, date and
// code at its bound.  The columns' widths are read from the database, the
// controls found by the design's names, so a window added later, or a column
// made wider, is checked without a word here; a value box the check knows in
// no way fails it.  A value longer than a line shows whole by wrapping or
// scrolling; a read-only box that shows only one end of it is cut.  No
// window grows as it is filled: the main window, maximised, keeps its
// screen's width whatever the user's name.
TEST_P(FilledFit, EveryTextAtItsColumnsWidth) {
    using namespace columnValues;
    Halvex_User::clsCurrentUser owner;
    // A box whose typed text a save stores scrolls as the user types; every
    // other box showing a stored column is read: a read-only one, and one the
    // user types a search into that then shows what was picked.  The cash
    // assessment's names are both: typed for a walk-in, a patient's picked.
    const QSet<QString> typedOrPicked = {QStringLiteral("frmAssessment/txtSname"), QStringLiteral("frmAssessment/txtFname"),
                                         QStringLiteral("frmAssessment/txtMname")};
    const auto typedAndStored = [&](const QString& window, const QWidget& c) {
        return !isValueBox(c) && ui::boxColumnWidth(window, c.objectName()) > 0 &&
               !typedOrPicked.contains(window + QLatin1Char('/') + c.objectName());
    };
    QHash<QString, QList<int>> widthsRead;
    auto widthsOf = [&](const Column& c) {
        QString key = c.table;
        for (const auto& part : c.parts)
            key += QLatin1Char('.') + part.second;
        if (!widthsRead.contains(key))
            widthsRead.insert(key, widths(db(), c));
        return widthsRead.value(key);
    };
    // The text a known box is given in a shape (empty: none).
    auto valueOf = [&](const Known& k, Shape shape) {
        if (k.column)
            return wideText(*k.column, widthsOf(*k.column), shape);
        if (k.held > 0)
            return wide(k.held, shape);
        return k.bound;
    };
    ASSERT_EQ(width(db(), one(QStringLiteral("BUILD_FILE.tbCoVekExam"), QStringLiteral("VekExam"))), 100);
    ASSERT_EQ(width(db(), joinedName(QStringLiteral("PATIENT_DATA.tbMaster"))), 183);
    ASSERT_EQ(width(db(), joinedName(QStringLiteral("PASSWORD.tbPasswordMaster"))), 183);
    QStringList checked;
    for (const QString& name : ui::registeredForms()) {
        if (name == QLatin1String("frmReportViewer") || name == QLatin1String("frmViewReport"))
            continue;
        // The texts its labels have as the window is made, before it opens.
        const LabelTexts asMade = labelTexts(*std::unique_ptr<QWidget>(ui::createForm(name)));
        std::unique_ptr<QWidget> w = openedForm(name);
        try {
            showAtDesignedSize(*w);
            // A window keeps its size whatever its boxes show: filled, it
            // is no wider or taller than it was shown, on its screen or at
            // its design.
            const QSize shownAt = w->size();
            // Every value box of the window is known, on every page.
            faults << unknownBoxes(name, *w, asMade);
            // Each page of a tabbed window in turn: the page shown first,
            // then every other page of each tab set.
            QList<std::pair<QTabWidget*, int>> pages = {{nullptr, -1}};
            for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
                for (int i = 0; i < tabs->count(); ++i)
                    if (i != tabs->currentIndex())
                        pages.append({tabs, i});
            for (const auto& [tabs, page] : pages) {
            const int shownPage = tabs ? tabs->currentIndex() : -1;
            if (tabs)
                tabs->setCurrentIndex(page);
            const QString onPage = tabs ? QStringLiteral(" [%1]").arg(tabs->tabText(page).remove(QLatin1Char('&'))) : QString();
            for (const Shape shape : {Shape::Words, Shape::LongWord}) {
                const QString seen = name + onPage +
                                     (shape == Shape::Words ? QStringLiteral(" (words)") : QStringLiteral(" (unbroken words)"));
                QList<std::pair<QWidget*, QString>> filled;
                for (QWidget* c : w->findChildren<QWidget*>()) {
                    if (!c->isVisibleTo(w.get()) || typedAndStored(name, *c))
                        continue;
                    // A caption label or a box the user types in is no value box,
                    // yet shows a stored text when its name says so.
                    if (!isValueBox(*c) && !isWrittenLabel(*c, asMade) && !columnOf(name, *c))
                        continue;
                    const QString value = valueOf(knownOf(name, *c), shape);
                    if (value.isEmpty())
                        continue;
                    setTextOf(*c, value);
                    filled.append({c, value});
                }
                if (filled.isEmpty())
                    break;
                for (const auto& [c, value] : filled)
                    if (textOf(*c) != value)
                        faults << QStringLiteral("%1: %2 shows \"%3\" (%4 characters), not the column's %5")
                                      .arg(seen, c->objectName(), textOf(*c))
                                      .arg(textOf(*c).size())
                                      .arg(value.size());
                look(seen, *w);
                QApplication::processEvents();
                const QSize grown = w->size().expandedTo(w->minimumSize());
                if (grown.width() > shownAt.width() || grown.height() > shownAt.height())
                    faults << QStringLiteral("%1: the window grows from %2x%3 to %4x%5 (its screen %6x%7)")
                                  .arg(seen)
                                  .arg(shownAt.width()).arg(shownAt.height())
                                  .arg(grown.width()).arg(grown.height())
                                  .arg(w->screen()->availableGeometry().width())
                                  .arg(w->screen()->availableGeometry().height());
                if (!checked.contains(name))
                    checked << name;
            }
            if (tabs)
                tabs->setCurrentIndex(shownPage);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << qPrintable(name) << " could not be shown: " << e.what();
        }
        w->close();
    }
    // The windows known to show stored texts are found by their controls
    // (the patient ledger's header shows only numbers and dates).
    for (const char* name : {"frmResult", "frmResultVer3", "frmResult_FOLM", "frmResult_TARIV", "frmResult_OSVEN",
                             "frmABGResult_ZUL", "frmVBG_ZUL", "frmCancel", "frmCancelResult", "frmAssessment",
                             "frmPHEntry", "frmCSEntry", "frmRequest", "frmOutRequest", "frmReceivableEntry", "frmRePrinting",
                             "frmUserRights", "frmUserLogs", "frmClearPatient", "frmMainMenu"})
        EXPECT_TRUE(checked.contains(QLatin1String(name))) << name << " shows a stored text";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}


// The medicine and supply request entries with a ward patient and a visit
// picked, as the user picks them by number.
TEST_P(FilledFit, TheRequestEntries) {
    for (const bool medicines : {true, false})
        for (const auto& [type, id] : {std::pair{2, admission}, std::pair{2, kWideAdmission}, std::pair{1, visit},
                                       std::pair{1, kWideVisit}}) {
            const auto f = pickedEntry(medicines, type, id);
            const char* name = medicines ? "frmPHEntry" : "frmCSEntry";
            ASSERT_FALSE(f->txtIdNum->text().isEmpty()) << name << " " << id.toStdString();
            look(QString::fromLatin1(name) + QLatin1Char(' ') + id, *f);
            f->close();
        }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The request forms and the medicine and supply request entries for a ward
// patient and a visit whose names, company and doctor fill their columns as
// unbroken words (three names of 60 letters, a company of 100, a doctor of
// three names of 60), as each window loads them: every one shown whole.
TEST_P(FilledFit, UnbrokenNamesACompanyAndADoctorShowWholeOnTheRequestWindows) {
    using namespace masterNames;
    const QString company = QString(98, QLatin1Char('W')) + QStringLiteral("C9");
    const QStringList doctor = {QString(58, QLatin1Char('M')) + QStringLiteral("D9"), QString(58, QLatin1Char('W')) + QStringLiteral("R9"),
                                QStringLiteral("MW").repeated(29) + QStringLiteral("X9")};
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ?, FirstName = ?, MiddleName = ? WHERE HospNum IN "
                                "(SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ? UNION "
                                "SELECT HospNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?)"),
                 {kWordLast, kWordFirst, kWordMiddle, kWideAdmission, kWideVisit});
    // Both charged to a company's account.
    const QString account = db().query(QStringLiteral("SELECT MIN(AccountNum) AS AccountNum FROM BUILD_FILE.tbCoCompany"))
                                .text(0, QStringLiteral("AccountNum"));
    ASSERT_FALSE(account.isEmpty());
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoCompany SET Company = ? WHERE AccountNum = ?"), {company, account});
    for (const char* table : {"tbPatient", "tbOutPatient", "tbOutPatient2"})
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.%1 SET AccountNum = ? WHERE IdNum IN (?, ?)").arg(QLatin1String(table)),
                     {account, kWideAdmission, kWideVisit});
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoDoctor SET LastName = ?, FirstName = ?, MiddleName = ? WHERE DoctorID IN "
                                "(SELECT AttendingDr1 FROM PATIENT_DATA.tbPatient WHERE IdNum = ? UNION "
                                "SELECT DoctorID FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?)"),
                 {doctor.at(0), doctor.at(1), doctor.at(2), kWideAdmission, kWideVisit});
    // Each text whole in its box: the box shows it all, and the window
    // shows every box whole.
    const auto shows = [&](const QString& seen, const QWidget& w, const char* box, const QStringList& parts) {
        const auto* c = w.findChild<QWidget*>(QLatin1String(box));
        ASSERT_TRUE(c) << seen.toStdString() << " " << box;
        const QString text = columnValues::textOf(*c);
        for (const QString& part : parts)
            EXPECT_TRUE(text.contains(part)) << seen.toStdString() << " " << box << " shows " << text.toStdString();
    };
    const QStringList names = {kWordLast, kWordFirst, kWordMiddle};
    const struct {
        const char* name;
        std::function<QWidget*()> load;
    } forms[] = {
        {"frmRequest", [] {
             auto* f = new frmRequest;
             f->PatIdNum = kWideAdmission;
             f->CashBasis = false;
             f->PatientType = QStringLiteral("I");
             f->NurseCommnunication = false;
             f->load();
             return static_cast<QWidget*>(f);
         }},
        {"frmOutRequest", [] {
             auto* f = new frmOutRequest;
             f->IdNumber = kWideVisit;
             f->load();
             return static_cast<QWidget*>(f);
         }},
    };
    for (const auto& form : forms) {
        const QString seen = QLatin1String(form.name);
        const std::unique_ptr<QWidget> f(form.load());
        showAndLook(seen, *f);
        shows(seen, *f, "txtLname", {kWordLast});
        shows(seen, *f, "txtFname", {kWordFirst});
        shows(seen, *f, "txtMname", {kWordMiddle});
        shows(seen, *f, "txtCompany", {company});
        shows(seen, *f, "txtDoctor", doctor);
        f->close();
    }
    for (const bool medicines : {true, false})
        for (const auto& [type, id] : {std::pair{2, kWideAdmission}, std::pair{1, kWideVisit}}) {
            const QString seen = QLatin1String(medicines ? "frmPHEntry " : "frmCSEntry ") + id;
            const auto f = pickedEntry(medicines, type, id);
            look(seen, *f);
            shows(seen, *f, "txtPname", names);
            f->close();
        }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The lists the section works from, on the demo's rows: the nurse inbox, the
// late charges' search of billed patients, the post-return lists.
TEST_P(FilledFit, TheLists) {
    // A ward nurse's request for the widest admission in the inbox.
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                "Description, OrderCode, RequestNum, RefNum, RequestDate, RequestingNurse, Remarks, Quantity) "
                                "SELECT ?, HospNum, 'I', 'ZQ', 'ABG', 'ARTERIAL BLOOD GAS', 'ABG', '9001234567', '9001234567', ?, "
                                "'RN CORA', 'FOR CLEARANCE', 1 FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"),
                 {kWideAdmission, QDateTime(QDate(2026, 12, 25), QTime(20, 0)), kWideAdmission});
    {
        frmCommunication& f = frmCommunication::Default();
        f.showModeless();
        look(QStringLiteral("frmCommunication"), f);
        f.close();
    }
    // A billed admission under the widest number.
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IdNum = ?"),
                 {QDateTime(QDate(2026, 12, 28), QTime(20, 0)), kWideAdmission});
    {
        frmReceivableSearch f;
        f.load();
        f.show();
        f.txtSearch->setText(QString());
        f.SearchPatientList();
        look(QStringLiteral("frmReceivableSearch"), f);
    }
    // The result entry's list of requests, every patient's.
    {
        frmResultEntry f;
        f.load();
        f.show();
        f.tlbbtnSearch->click();
        EXPECT_GT(f.mfgrdPatient->Rows(), 2) << "the demo's requests are listed";
        look(QStringLiteral("frmResultEntry"), f);
        f.close();
    }
    // The registered visits' list as the charge entry opens it.
    {
        frmRegisteredOPD f;
        f.load();
        f.show();
        look(QStringLiteral("frmRegisteredOPD"), f);
        EXPECT_GT(f.grdTable->Rows(), 2) << "the demo's visits are listed";
        f.close();
    }
    // The in-patient list and the walk-ins' list, each listing every patient.
    for (int type : {0, 1}) {
        frmListPatient f;
        f.cboPatientType->setCurrentIndex(type);
        f.show();
        f.Search();
        look(QStringLiteral("frmListPatient ") + f.cboPatientType->currentText(), f);
        f.close();
    }
    {
        frmCSRPostReturn f;
        showAndLook(QStringLiteral("frmCSRPostReturn"), f);
    }
    {
        frmPHPostReturn f;
        showAndLook(QStringLiteral("frmPHPostReturn"), f);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

ORVAN_BOTH_BACKENDS(FilledFit);

} // namespace
} // namespace orvan::test

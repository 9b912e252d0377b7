// The windows as their openers fill them on the demonstration hospital: the
// check over every window (texts whole, controls inside their frames, no
// caption covered) run again once the boxes and lists hold the demo's
// patients, with the widest values their columns hold beside them: a
// ten-character admission number and visit number, a full date-time.  The
// check counts every digit at its font's widest, so "12/05/2026 08:00:00 PM"
// stands for every date.
#include "MainMenuFixture.h"
#include "WindowFit.h"
#include "core/modGlobals.h"
#include "outpatient/frmCommunication.h"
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
#include "requests/frmRequest.h"
#include "results/ResultFormWidget.h"
#include "results/frmResultEntry.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_OSVEN_1.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"
#include "results/sites/frmVBG_ZUL.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmCSRPostReturn.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPHPostReturn.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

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
        db::DemoOptions o;
        o.patients = 60;
        o.now = db().serverNow();
        db::Demo::load(db(), o);
        modGlobals.gstrPHRevenueID = QStringLiteral("PH");
        modGlobals.gstrCSRRevenueID = QStringLiteral("CS");
        auto search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        search->PatientMaster.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjCodeSearch->SearchMode = true;
        auto dept = std::make_shared<Hollan::clsRadioSearch>();
        dept->InitConnection = &db();
        modGlobals.gobjDeptSearch = dept;
        modGlobals.gobjListDrugs = std::make_shared<suite::DrugPickList>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        modGlobals.gobjDrug->InitConnect(&db());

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
    }
    // A window shown as its opener shows it, then looked at.
    void showAndLook(const QString& name, QWidget& w) {
        w.show();
        w.activateWindow();
        look(name, w);
    }
    QString admission, visit;
    QStringList faults;
};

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
        f.close();
    }
    for (const QString& id : {visit, kWideVisit}) {
        frmOutRequest f;
        f.IdNumber = id;
        f.load();
        ASSERT_FALSE(f.txtAdmDate->text().isEmpty()) << id.toStdString();
        showAndLook(QStringLiteral("frmOutRequest ") + id, f);
        f.close();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Each site's result form over a demo request of the widest admission, as
// the result entry list opens it, new and stored.
TEST_P(FilledFit, TheResultForms) {
    const db::Recordset rs = db().query(QStringLiteral(
        "SELECT m.RequestNum, m.HospNum, m.IdNum, m.RequestStatus FROM CLINICAL_AREA.tbOrvanMaster m "
        "JOIN BUILD_FILE.tbCoVekExam e ON e.VekExamID = m.ItemID AND e.RevenueID = 'ZQ' "
        "WHERE m.RequestStatus IN ('X', 'W') AND m.Formtype = 'A' AND m.PatientType = 'I' ORDER BY m.RequestStatus, m.RequestNum"));
    ASSERT_FALSE(rs.isEmpty());
    // The requests are moved onto the widest admission.
    QStringList requests;
    for (const char* status : {"W", "X"})
        for (int i = 0; i < rs.recordCount(); ++i)
            if (rs.text(i, QStringLiteral("RequestStatus")) == QLatin1String(status)) {
                requests << rs.text(i, QStringLiteral("RequestNum"));
                db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET IdNum = ?, HospNum = "
                                            "(SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ?) WHERE RequestNum = ?"),
                             {kWideAdmission, kWideAdmission, requests.last()});
                break;
            }
    ASSERT_EQ(requests.size(), 2) << "a stored and a new request";
    const QString hosp = db().query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"), {kWideAdmission})
                             .text(0, QStringLiteral("HospNum"));
    const struct {
        const char* site;
        std::function<results::ResultForm&()> form;
    } forms[] = {
        {"TOV", [] { return std::ref<results::ResultForm>(frmResultVer1::Default()); }},
        {"PYRT", [] { return std::ref<results::ResultForm>(frmResult_PYRT::Default()); }},
        {"KWE", [] { return std::ref<results::ResultForm>(frmResult_KWE::Default()); }},
        {"JEB", [] { return std::ref<results::ResultForm>(frmResult_JEB::Default()); }},
        {"RELVON", [] { return std::ref<results::ResultForm>(frmABGResult::Default()); }},
        {"TARIV", [] { return std::ref<results::ResultForm>(frmResult_TARIV::Default()); }},
        {"ZUL", [] { return std::ref<results::ResultForm>(frmABGResult_ZUL::Default()); }},
        {"ZUL", [] { return std::ref<results::ResultForm>(frmVBG_ZUL::Default()); }},
        {"OSVEN", [] { return std::ref<results::ResultForm>(frmResult_OSVEN::Default()); }},
        {"OSVEN", [] { return std::ref<results::ResultForm>(frmResult_OSVEN_1::Default()); }},
    };
    for (const auto& f : forms) {
        setSite(QLatin1String(f.site));
        results::ResultForm& form = f.form();
        for (int stored = 0; stored < 2; ++stored) {
            const QString name = form.objectName() + (stored ? QStringLiteral(" (stored)") : QStringLiteral(" (new)"));
            bool shown = false;
            ui.onModal(form.objectName(), [&](QDialog* d) {
                shown = true;
                look(name, *d);
                d->close();
            });
            form.setPatHospNum(hosp);
            form.setPatIdNum(kWideAdmission);
            form.setPatRequestNum(requests.at(stored ? 0 : 1));
            form.setShowRecord(stored != 0);
            form.showModal();
            EXPECT_TRUE(shown) << name.toStdString();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The medicine and supply request entries with a ward patient and a visit
// picked, as the user picks them by number.
TEST_P(FilledFit, TheRequestEntries) {
    const struct {
        const char* name;
        std::function<supplies::RequestEntryWidget*()> make;
    } entries[] = {
        {"frmPHEntry", [] { return new frmPHEntry; }},
        {"frmCSEntry", [] { return new frmCSEntry; }},
    };
    for (const auto& e : entries)
        for (const auto& [type, id] : {std::pair{2, admission}, std::pair{2, kWideAdmission}, std::pair{1, visit},
                                       std::pair{1, kWideVisit}}) {
            std::unique_ptr<supplies::RequestEntryWidget> f(e.make());
            f->load();
            f->show();
            f->activateWindow();
            f->optType[size_t(type)]->setChecked(true);
            f->txtPname->setText(id);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(f->txtPname, &enter);
            ASSERT_FALSE(f->txtIdNum->text().isEmpty()) << e.name << " " << id.toStdString();
            look(QString::fromLatin1(e.name) + QLatin1Char(' ') + id, *f);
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

// The lists whose headings are the names of their statement's columns (and
// the pick lists beside them), each opened and filled as its opener does it on
// the demonstration hospital: the user reads the same headings on SQLite and
// on PostgreSQL, which folds a name that is not quoted to lower case.  A list
// that takes its headings from a statement's names belongs in this table.
#include "MainMenuFixture.h"
#include "cash/frmCashWalkIn.h"
#include "core/frmOrvanUserLogs.h"
#include "core/frmProgSettings.h"
#include "core/frmUserLogs.h"
#include "outpatient/frmCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "outpatient/frmTransaction.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "patients/frmPatientList.h"
#include "patients/frmRePrinting.h"
#include "patients/frmRegisteredOPD.h"
#include "patients/frmSearch.h"
#include "patients/modMain_Patients.h"
#include "platform/database/Schema.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Pelvar.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/frmChargeSlipSearch.h"
#include "requests/frmListOfPackage.h"
#include "requests/frmRequest.h"
#include "results/frmListInterpretations.h"
#include "results/frmResultEntry.h"
#include "supplies/frmListPharmacy.h"
#include "supplies/frmListPosted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace orvan::test {
namespace {

// Runs on the main-menu fixture, fills its database with demo data, and points the shared globals
// at that database, so that each form a case builds queries the same connection.
class ListHeadings : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // Stops here when the base set-up skipped the test or failed fatally, so the demo load and
        // the global wiring run only on a fixture the base finished.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::DemoOptions o;
        // Sixty demo patients are enough for every list below to have at least one row, which the
        // loop checks.
        o.patients = 60;
        // The demo's "now" is taken from the database server, so the demo's dates agree with the
        // clock the server's own statements see.
        o.now = db().serverNow();
        db::Demo::load(db(), o);
        // The patient search, the patient record and the drug object are global, and the forms
        // reach the database through them. Each one is bound to this test's connection before any
        // case runs.
        auto search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        search->PatientMaster.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        auto patient = std::make_shared<Pelvar::Patient>();
        patient->ShareConnection(&db());
        modGlobals.gobjPatientInfo = patient;
        modGlobals.gobjDrug->InitConnect(&db());
        // An admission whose account is put under cash basis, for the cash
        // in-patients' list.
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET Askcashbasis = 1 WHERE IdNum = (SELECT MIN(p.IdNum) "
                                    "FROM PATIENT_DATA.tbPatient p WHERE p.DcrDate IS NULL AND p.BillingDate IS NULL)"));
    }
    // Returns the named column of the first row the statement yields, as text. The values are
    // bound to the statement's ? marks, as in the hospital-number lookup below.
    QString first(const QString& sql, const char* column, const QVariantList& values = {}) {
        return db().query(sql, values).text(0, QLatin1String(column));
    }
};

// A list as the user sees it: its rows, and its headings as they read.
struct Seen {
    // Counts body rows that have at least one cell that is not blank after trimming.
    int rows = 0;
    // The text of row 0 in each column, trimmed, so padded captions compare equal to the bare
    // names.
    QStringList headings;
};

// Reads the grid as the user sees it. Headings always come from row 0, while counting starts at
// FixedRows, so heading rows are never counted. The break stops at a row's first non-blank cell,
// so each row is counted once. For example, a row of cells that are all spaces counts 0, and a row
// with one filled cell among five counts 1.
Seen seen(const ui::FlexGrid& g) {
    Seen s;
    for (int c = 0; c < g.Cols(); ++c)
        s.headings << g.TextMatrix(0, c).trimmed();
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            if (!g.TextMatrix(r, c).trimmed().isEmpty()) {
                ++s.rows;
                break;
            }
    return s;
}

// Types text into a search box and sends a Return key press to the box, so the search runs through
// the box's own key handling rather than through a direct call.
void enter(QLineEdit* box, const QString& text) {
    box->setText(text);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &key);
}

TEST_P(ListHeadings, ReadAlikeOnEveryBackend) {
    // The first in-patient by IdNum in the master table. The request, reprint and hospital-number
    // cases below use it.
    const QString charged = first(QStringLiteral("SELECT IdNum FROM CLINICAL_AREA.tbOrvanMaster WHERE PatientType = 'I' "
                                                 "ORDER BY IdNum"),
                                  "IdNum");
    // The lowest-numbered outpatient visit with neither a discharge date nor a billing date, for
    // the outpatient request form.
    const QString visit = first(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE DcrDate IS NULL "
                                               "AND BillingDate IS NULL ORDER BY IdNum"),
                                "IdNum");
    const QString posted = first(QStringLiteral("SELECT IDNum FROM INVENTORY.tbPharmaCommunication ORDER BY IDNum"), "IDNum");
    // The hospital number of the charged in-patient, bound to the ? mark. The charge-slip search
    // types it below.
    const QString hosp =
        first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"), "HospNum", {charged});
    // One list under test: its label for failure messages, a lambda that opens and fills the list
    // the way its opener does, and its headings joined by '|'.
    struct Case {
        const char* list;
        std::function<Seen()> open;
        const char* headings;
    };
    // A leading '|' in the expected headings means column 0 has an empty heading. For example, the
    // headings "", "MarkupID", "MarkupPercent" and "Description" join to
    // "|MarkupID|MarkupPercent|Description".
    const Case cases[] = {
        {"frmResultEntry", [&] {
             frmResultEntry f;
             f.load();
             f.show();
             f.tlbbtnSearch->click();
             return seen(*f.mfgrdPatient);
         }, "Patient Name|Exam|Trans. Date|Charge Slip|Room|Request No.|Patient Type|Hospital No.|Admission No."},
        {"frmRequest mark-up list", [&] {
             frmRequest f;
             f.PatIdNum = charged;
             f.CashBasis = false;
             f.PatientType = QStringLiteral("I");
             f.load();
             f.chkStatFee->setChecked(true);
             // After the box is checked, its click handler is called directly, and this case fills
             // the mark-up grid through that handler.
             f.chkStatFee_Click();
             return seen(*f.grdMarkup);
         }, "|MarkupID|MarkupPercent|Description"},
        {"frmOutRequest mark-up list", [&] {
             frmOutRequest f;
             f.IdNumber = visit;
             f.load();
             f.chkStatFee->setChecked(true);
             f.chkStatFee_Click();
             return seen(*f.grdMarkup);
         }, "|MarkupID|MarkupPercent|Description"},
        {"frmCodeSearchList Doctors", [&] {
             Seen s;
             // The modal hook is registered before SearchListing runs, so the grid is read while
             // the pick list is open. Closing the dialog then lets SearchListing return.
             ui.onModal(QStringLiteral("frmCodeSearchList"), [&](QDialog* d) {
                 s = seen(*d->findChild<ui::FlexGrid*>());
                 d->close();
             });
             Fennix::clsCodeSearch search;
             search.Connection = &db();
             search.SearchMode = false;
             QString typed = QStringLiteral(" ");
             search.SearchListing(typed, Fennix::clsCodeSearch::Doctors);
             return s;
         }, "Code|Name|Specialty"},
        {"frmTransaction", [&] {
             frmTransaction f;
             f.show();
             QApplication::processEvents();
             return seen(*f.grdList);
         }, "|Kind|HospNum|TransDate|PatientName|Items|Exam|RevenueID|Amount|TransNum|Printed"},
        {"frmListPharmacy", [&] {
             frmListPharmacy f;
             f.load();
             f.show();
             enter(f.txtTextSearch, QString());
             return seen(*f.mfgrdPatient);
         }, "HospNum|IdNum|PatientName|BilledDate|Basis|Status|Details"},
        {"frmListPosted", [&] {
             frmListPosted f;
             f.IdNum = posted;
             f.show();
             QApplication::processEvents();
             return seen(*f.flexMSHList);
         }, "|Ref. #|Trans. Date|Issued by|Drug Name|Transaction|Item Code|Amount|Quantity|Encoder|Charge Slip|Price|"
            "Location|Remarks"},
        {"frmListPosted CSR", [&] {
             frmListPosted f;
             // CSR mode changes only the fifth heading, from "Drug Name" to "Supply Name". The
             // other headings match the plain case above.
             f.isCSRMode = true;
             f.IdNum = posted;
             f.show();
             QApplication::processEvents();
             return seen(*f.flexMSHList);
         }, "|Ref. #|Trans. Date|Issued by|Supply Name|Transaction|Item Code|Amount|Quantity|Encoder|Charge Slip|Price|"
            "Location|Remarks"},
        {"frmListPatient In-Patient", [&] {
             frmListPatient f;
             // Index 0 here and index 1 in the next case pick the patient type, and both are
             // expected to show the same seven headings.
             f.cboPatientType->setCurrentIndex(0);
             f.show();
             f.Search();
             return seen(*f.mfgrdPatient);
         }, "HospNum|IdNum|PatientName|BilledDate|Basis|Status|Details"},
        {"frmListPatient Walk-In", [&] {
             frmListPatient f;
             f.cboPatientType->setCurrentIndex(1);
             f.show();
             f.Search();
             return seen(*f.mfgrdPatient);
         }, "HospNum|IdNum|PatientName|BilledDate|Basis|Status|Details"},
        {"frmListCashInPatient", [&] {
             frmListCashInPatient f;
             f.show();
             QApplication::processEvents();
             return seen(*f.mfgrdPatient);
         }, "HospNum|IdNum|PatientName|RoomID|AdmissionDate"},
        {"frmCashWalkIn", [&] {
             modGlobals.gstrCashPatientName = QStringLiteral("A");
             Seen s;
             frmCashWalkIn f;
             // The grid is read inside the hook, while the modal form is still up. showModal
             // returns only after that.
             ui.onModal(QStringLiteral("frmCashWalkIn"), [&](QDialog*) { s = seen(*f.MSHflexCash); });
             f.showModal();
             return s;
         }, "Mark|HospNum|IdNum|LastName|FirstName|MiddleName|AdmDate|DoctorID|Doctor"},
        {"frmDisplayOutPatient", [&] {
             frmDisplayOutPatient w;
             // The grid's headings come from the statement's names, not from this caption string.
             // The string gives "FullName, BillingDate, AdmDate, Admission#", but the grid is
             // expected to read "FullName|BillingDate|Admission#|HospNum|AdmDate".
             modMain::ShowOutPatientSearch(w, 4, 2, 0, 1,
                                           QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
                                           QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"),
                                           QStringLiteral("3500,1000,1000,1000"), QStringLiteral("600,,,"),
                                           QStringLiteral("Registered OPD List"));
             // Mode is set before the window is shown, and then the search text "A" is given.
             w.Mode = 1;
             w.show();
             w.setSearchText(QStringLiteral("A"));
             return seen(*w.grdDispWindow);
         }, "FullName|BillingDate|Admission#|HospNum|AdmDate"},
        {"frmRePrinting", [&] {
             frmRePrinting f;
             f.show();
             enter(f.txtRequestEntry[0], charged);
             return seen(*f.grdInput);
         }, "TransDate|RefNum|ItemID|Description|Quantity|Amount"},
        {"frmPatientList Regular Patients", [&] {
             frmPatientList f;
             f.ListCaption = QStringLiteral("Regular Patients");
             f.PatientQuery = QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '#1','#2','#3'");
             f.show();
             return seen(*f.grdTable);
         }, "|IdNum|LastName|FirstName|MiddleName|AdmDate"},
        {"frmPatientList Walk In Patients", [&] {
             frmPatientList f;
             f.ListCaption = QStringLiteral("Walk In Patients");
             f.PatientQuery = QStringLiteral("RADIOLOGY.spGlobal_CashPatients '#1','#2','#3'");
             f.show();
             return seen(*f.grdTable);
         }, "|HospNum|LastName|FirstName|MiddleName|DateRegistered"},
        {"frmRegisteredOPD", [&] {
             frmRegisteredOPD f;
             f.load();
             f.show();
             return seen(*f.grdTable);
         }, "|Adm #|Last Name|First Name|Middle Name|Adm. Date"},
        {"frmSearch", [&] {
             frmSearch f;
             f.SearchCaption = QStringLiteral("Revenue Codes");
             f.Query = QStringLiteral("CLINICAL_AREA.spOrvan_SearchRevenue '0', ?");
             f.show();
             return seen(*f.grdDispWindow);
         }, "|Revenue|RevenueID"},
        {"frmChargeSlipSearch", [&] {
             frmChargeSlipSearch f;
             f.show();
             enter(f.txtTextSearch, hosp);
             return seen(*f.grdList);
         }, "|RequestNum|HospNum|IdNum|PatientName|ItemID|Description|RequestStatus|RefNum|TransDate|Amount"},
        {"frmListOfPackage", [&] {
             frmListOfPackage f;
             f.show();
             QApplication::processEvents();
             return seen(*f.grdRequest);
         }, "LogBookID|HospNum|IdNum|PatientName|Description|ItemID|Quantity|RequestDate|Amount|RecordStatus|"
            "ReferenceNum|RevenueID|RequestNum|Packageid"},
        {"frmListInterpretations", [&] {
             frmListInterpretations f;
             f.show();
             QApplication::processEvents();
             return seen(*f.mshflxgrdInterpretation);
         }, "Code|Interpretation"},
        {"frmCommunication", [&] {
             // Default() returns a shared instance that outlives this lambda, so it is closed
             // after reading. Otherwise it would stay open into the later cases.
             frmCommunication& f = frmCommunication::Default();
             f.showModeless();
             QApplication::processEvents();
             Seen s = seen(*f.mfgrdPatient);
             f.close();
             return s;
         }, "IdNum|PatientName|HospNum|RoomID|Description|RequestDate|Remarks|RequestingNurse|PatientType|OrderCode|"
            "RefNum|KweRefNum|PrintStatus|Highlight"},
        {"frmProgSettings", [&] {
             frmProgSettings f;
             f.load();
             return seen(*f.grdAccess);
         }, "|Code|Description|Status"},
        {"frmOrvanUserLogs", [&] {
             frmOrvanUserLogs f;
             // Unlike the frmUserLogs case below, this grid is read after showModal returns, from
             // the form that is still alive.
             f.showModal();
             Seen s = seen(*f.gridLog);
             f.close();
             return s;
         }, "UserID|Name|LoginDate|LogoutDate|Activities|Department|Position|LogSequence"},
        {"frmUserLogs", [&] {
             frmUserLogs f;
             Seen s;
             ui.onModal(QStringLiteral("frmUserLogs"), [&](QDialog*) { s = seen(*f.gridLog); });
             f.showModal();
             return s;
         }, "LogSequence|EmployeeID|Name|LoginDate|LogoutDate|Remarks"},
    };
    // Each case must fill at least one row and raise no message. Only then are its headings
    // compared as one '|'-joined string.
    for (const Case& c : cases) {
        const Seen s = c.open();
        // Filled: an empty list may still show the headings of its design.
        EXPECT_GT(s.rows, 0) << c.list << ": the demo fills it";
        // Any message the fixture's UI service recorded while the case ran counts as a failure of
        // that list.
        for (const auto& m : ui.messages())
            ADD_FAILURE() << c.list << " says " << m.text.toStdString();
        EXPECT_EQ(s.headings.join(QLatin1Char('|')).toStdString(), c.headings) << c.list;
        // Clearing after the checks keeps one case's messages from being charged to the next case.
        ui.clear();
    }
}

// Instantiates the test once for each database backend, so every case runs on both.
ORVAN_BOTH_BACKENDS(ListHeadings);

} // namespace
} // namespace orvan::test

// A last name typed in any case, in every window that hands a typed name to
// a patient search: the same patients are listed as for the name in
// capitals, as the names are kept.
#include "cash/frmAssessment.h"
#include "cash/frmCashPatient.h"
#include "patients/PatientListsFixture.h"
#include "patients/PatientPickerWidget.h"
#include "patients/frmLedger.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/FlexGrid.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmPHEntry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace orvan::test {
namespace {

// Fixture that points the shared drug, code and department searches at the test database and seeds
// patients, so every window's name search has the same set to match against.
class TypedNames : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        // When the base setup was skipped or failed there is no usable database, so none of the
        // seeding below may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        // The searches are shared through modGlobals, and each one is given the test connection
        // before any window that uses it is opened.
        modGlobals.gobjListDrugs = std::make_shared<orvan::suite::DrugPickList>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjCodeSearch->SearchMode = true;
        auto dept = std::make_shared<Hollan::clsRadioSearch>();
        dept->InitConnection = &db();
        modGlobals.gobjDeptSearch = dept;
        // Two patients whose last names begin with TOMAS, one who does not;
        // each admitted, each with a visit, and three walk-ins alike.
        addPerson("H1", "TOMAS", "CARLOS", "SALAZAR");
        addPerson("H2", "TOMASINO", "LEA");
        addPerson("H3", "REYES", "ANA");
        // Admissions 240003 and 240005 belong to the two TOMAS patients; these are the numbers a
        // picker lists for regular patients, while 240006 (REYES) must stay out.
        addAdmission({"240003", "H1"});
        addAdmission({"240005", "H2"});
        addAdmission({"240006", "H3"});
        // V1B and V2B are the visits expected under registered outpatients; V3B belongs to REYES
        // and must not be listed.
        addVisit("V1B", "H1", "ACC1");
        addVisit("V2B", "H2", "ACC1");
        addVisit("V3B", "H3", "ACC1");
        // W1 and W2 begin with TOMAS and W3 does not, so a walk-in search should give exactly W1
        // and W2.
        addWalkIn("W1", "TOMAS", "ANA");
        addWalkIn("W2", "TOMASINO", "BEN");
        addWalkIn("W3", "REYES", "CORA");
    }

    // What a patient picker lists when it opens: its caption and the first
    // column of each row; then it is closed.
    void listPickers(QStringList& listed) {
        // A handler is registered for each of the two picker dialogs, so whichever one a window
        // opens adds its caption and rows to the same list.
        for (const char* name : {"frmPatientList", "frmRegisteredOPD"})
            ui.onModal(QLatin1String(name), [&listed](QDialog* d) {
                auto* picker = static_cast<patients::PatientPicker*>(d);
                listed << picker->windowTitle();
                // Row 0 is the grid's heading, and rows with an empty second column are skipped,
                // so blank filler rows never count as patients.
                for (int r = 1; r < picker->grdTable->Rows(); ++r)
                    if (!picker->grdTable->TextMatrix(r, 1).isEmpty())
                        listed << picker->grdTable->TextMatrix(r, 1);
                // Closing the picker ends its modal showing without choosing a patient, so control
                // returns to the window and the search call finishes.
                picker->cmdClose->click();
            });
    }
    // Works for both owned and stack forms; activateWindow and processEvents let the form take
    // focus before keys are typed into it.
    template <class Form>
    static void open(Form& f) {
        f.load();
        f.show();
        f.activateWindow();
        QApplication::processEvents();
    }
};

// Each window with its kind of patient chosen, the name typed key by key
// into its name box and Enter pressed: what the search lists.
TEST_P(TypedNames, ANameInAnyCaseListsThePatientsItListsInCapitals) {
    using Search = std::function<QStringList(const QString& typed)>;
    // make builds a fresh frmPHEntry or frmCSEntry on every call, and type picks the option
    // button, so entry(ph, 2) searches confined patients and entry(ph, 1) OPD patients.
    const auto entry = [this](auto make, int type) -> Search {
        return [this, make, type](const QString& typed) {
            QStringList listed;
            // The handlers must be in place before Enter is pressed, because the picker opens
            // modally from inside that key press.
            listPickers(listed);
            auto f = make();
            open(*f);
            f->optType[size_t(type)]->setChecked(true);
            typeKeys(f->txtPname, typed);
            press(f->txtPname, Qt::Key_Return, QStringLiteral("\r"));
            return listed;
        };
    };
    const auto cashListing = [this](const char* kind) -> Search {
        return [this, kind](const QString& typed) {
            QStringList listed;
            listPickers(listed);
            frmCashPatient l;
            // A name that matches nobody is loaded first and the box is then cleared, so only the
            // typed text decides the search.
            l.PatientName = QStringLiteral("NOBODY");
            l.load();
            l.show();
            l.cboSearchBy->setCurrentText(QLatin1String(kind));
            l.txtName->clear();
            typeKeys(l.txtName, typed);
            press(l.txtName, Qt::Key_Return, QStringLiteral("\r"));
            // A walk-in is listed in the window's own grid.
            if (l.isVisible() && listed.isEmpty())
                for (int r = 1; r < l.grdOutPatient->Rows(); ++r)
                    if (!l.grdOutPatient->TextMatrix(r, 1).isEmpty())
                        listed << l.grdOutPatient->TextMatrix(r, 1);
            // When a picker appeared, its caption and rows are returned; otherwise the walk-ins
            // come from the window's own grid, with no caption in front.
            return listed;
        };
    };
    const auto assessment = [this](int type) -> Search {
        return [this, type](const QString& typed) {
            QStringList listed;
            listPickers(listed);
            frmAssessment f;
            open(f);
            // Option 0 is Walk-In and option 1 is In-Patient, matching the two assessment rows of
            // the table.
            f.optType[size_t(type)]->setChecked(true);
            typeKeys(f.txtSname, typed);
            press(f.txtSname, Qt::Key_Return, QStringLiteral("\r"));
            return listed;
        };
    };
    const auto ledger = [this](int patientCode) -> Search {
        return [this, patientCode](const QString& typed) {
            QStringList listed;
            listPickers(listed);
            frmLedger f;
            f.show();
            // Index 0 searches in-patients and index 1 searches out-patients.
            f.cmbPatientCode->setCurrentIndex(patientCode);
            typeKeys(f.txtIDNum, typed);
            press(f.txtIDNum, Qt::Key_Return, QStringLiteral("\r"));
            return listed;
        };
    };
    const auto ph = [] { return std::make_unique<frmPHEntry>(); };
    const auto cs = [] { return std::make_unique<frmCSEntry>(); };
    // The expected lists for TOMAS typed in capitals: the picker's caption first, then the
    // matching numbers in grid order.
    const QStringList regular = {QStringLiteral("Regular Patients"), QStringLiteral("240003"), QStringLiteral("240005")};
    const QStringList registered = {QStringLiteral("Registered Outpatients"), QStringLiteral("V1B"), QStringLiteral("V2B")};
    const struct {
        const char* window;
        Search search;
        QStringList listed;   // for the name in capitals
    } windows[] = {
        {"Pharmacy Request Entry, Confined Patients", entry(ph, 2), regular},
        {"Pharmacy Request Entry, OPD Patients", entry(ph, 1), registered},
        {"CSR Request Entry, Confined Patients", entry(cs, 2), regular},
        {"CSR Request Entry, OPD Patients", entry(cs, 1), registered},
        {"Cash Patient Listing, In-Patient", cashListing("In-Patient"), regular},
        {"Cash Patient Listing, Out-Patient", cashListing("Out-Patient"), registered},
        {"Cash Patient Listing, Walk In", cashListing("Walk In"), {QStringLiteral("W1"), QStringLiteral("W2")}},
        {"Cash Assessment Entry, Walk-In", assessment(0),
         {QStringLiteral("Walk In Patients"), QStringLiteral("W1"), QStringLiteral("W2")}},
        {"Cash Assessment Entry, In-Patient", assessment(1), regular},
        {"Patient Ledger, In-Patient", ledger(0), regular},
        {"Patient Ledger, Out-Patient", ledger(1), registered},
    };
    for (const auto& w : windows) {
        // Upper, lower and mixed case must each give exactly the list expected for the capitals.
        for (const QString& typed : {QStringLiteral("TOMAS"), QStringLiteral("tomas"), QStringLiteral("Tomas")}) {
            SCOPED_TRACE(std::string(w.window) + ", typed " + typed.toStdString());
            // Each call builds its own form and registers fresh handlers, so the result for one
            // spelling cannot carry over into the next.
            EXPECT_EQ(w.search(typed), w.listed);
        }
    }
}

ORVAN_BOTH_BACKENDS(TypedNames);

} // namespace
} // namespace orvan::test

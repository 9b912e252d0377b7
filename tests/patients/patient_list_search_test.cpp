// clsRegularPatientSearch, the search half of clsCashPatientSearch and their
// picker frmPatientList.
#include "PatientSearchFixture.h"
#include "GridFit.h"
#include "cash/frmAddWalkIn.h"
#include "patients/clsCashPatientSearch.h"
#include "patients/clsRegularPatientSearch.h"
#include "patients/frmPatientList.h"
#include "platform/widgets/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

// Drives the regular and cash patient searches, and the frmPatientList picker they open, against
// the same seeded people, admissions and walk-ins. A search's ValidatePatient either accepts a
// single match at once or, when the list is allowed, opens the picker modally. A handler set up
// beforehand with answerPicker records what the picker showed into seen and then selects a code or
// closes. Because of this, every case resets ui and seen and registers its handler before it calls
// the search. The other tests drive the picker on its own: its query template, its check box, the
// walk-in button and the audit log row.
class PatientListSearchTest : public PatientSearchTest {
protected:
    void SetUp() override {
        PatientSearchTest::SetUp();
        // A skipped or failed base SetUp leaves no connection to seed, so nothing is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only H1 gets a middle name, read back as REYES by RegularSearchProperties.
        person({QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"), QStringLiteral("REYES"), {}});
        person(QStringLiteral("H2"), QStringLiteral("SANTOS"), QStringLiteral("JOSE"));
        person(QStringLiteral("H3"), QStringLiteral("O'BRIEN"), QStringLiteral("MARY"));
        person(QStringLiteral("H4"), QStringLiteral("DE LA CRUZ"), QStringLiteral("JUAN"));
        admission(QStringLiteral("A1"), QStringLiteral("H1"));
        admission(QStringLiteral("A2"), QStringLiteral("H2"));
        admission(QStringLiteral("A3"), QStringLiteral("H3"));
        admission(QStringLiteral("A4"), QStringLiteral("H4"));
        // A second, discharged admission of H2. A regular search for SANTOS lists only A1 and A2,
        // and the picker's check box hides A5 while it is ticked.
        admission(QStringLiteral("A5"), QStringLiteral("H2"), true);   // discharged
        cashPatient(QStringLiteral("W1"), QStringLiteral("TAN"), QStringLiteral("LEO"));
        // W2's extra value shows up as its CivilStatus, 3, while W1 and W3 read 1.
        cashPatient(QStringLiteral("W2"), QStringLiteral("TAN"), QStringLiteral("MAY"), QStringLiteral("3"));
        cashPatient(QStringLiteral("W3"), QStringLiteral("D'ANGELO"), QStringLiteral("MARIA"));
    }

    // Picks the listed row whose code is `code` (empty: Close); notes what
    // the picker showed.
    void answerPicker(const QString& code) {
        // The handler runs when frmPatientList opens modally inside a search call, so it has to be
        // registered before that call.
        ui.onModal(QStringLiteral("frmPatientList"), [this, code](QDialog* d) {
            auto* f = static_cast<frmPatientList*>(d);
            // isVisibleTo(f) tells whether a control would show with the dialog, whatever the
            // dialog's own state.
            seen = Seen{f->windowTitle(), f->lblTitle->text(), f->chkCurrent->isVisibleTo(f),
                        f->cmdAddWalkIn->isVisibleTo(f), f->txtSearch->text(), {}};
            // Row 0 is the header, and blank rows are skipped so that an empty picker records no
            // codes.
            for (int r = 1; r < f->grdTable->Rows(); ++r)
                if (!f->grdTable->TextMatrix(r, 1).isEmpty())
                    seen.codes << f->grdTable->TextMatrix(r, 1);
            if (code.isEmpty()) {
                f->cmdClose->click();
                return;
            }
            // indexOf gives -1 for an unlisted code, so row becomes 0 and the assertion fails.
            // Otherwise the +1 steps past the header row.
            const int row = seen.codes.indexOf(code) + 1;
            ASSERT_GT(row, 0) << code.toStdString() << " not listed";
            f->grdTable->setCurrentCell(row, 1);
            f->cmdSelect->click();
        });
    }

    // A snapshot of the last picker shown. It is reset to {} per case so values from an earlier
    // case cannot match.
    struct Seen {
        QString caption;
        QString title;
        bool checkBox = false;
        bool addButton = false;
        QString searchBox;
        QStringList codes;
    } seen;
};

TEST_P(PatientListSearchTest, RegularSearchTableOfCases) {
    struct Case {
        const char* name;
        QString typed;
        bool viewList;
        QString pick;
        bool pickerShown;
        bool accepted;
        QString idNumber;
        QStringList listed;
    };
    // Each case gives the text typed, whether the list is allowed, the code to pick (empty closes
    // the picker), whether the picker should show and what the search returns.
    const Case cases[] = {
        {"one admission by number, even without the list", QStringLiteral("A3"), false, {}, false, true,
         QStringLiteral("A3"), {}},
        {"no match without the list: False, no window", QStringLiteral("SANTOS"), false, {}, false, false, {}, {}},
        {"several by name: the pick is read again", QStringLiteral("SANTOS"), true, QStringLiteral("A2"), true, true,
         QStringLiteral("A2"), {QStringLiteral("A1"), QStringLiteral("A2")}},
        {"picker closed", QStringLiteral("SANTOS"), true, {}, true, false, {}, {QStringLiteral("A1"), QStringLiteral("A2")}},
        {"apostrophe", QStringLiteral("O'B"), true, QStringLiteral("A3"), true, true, QStringLiteral("A3"),
         {QStringLiteral("A3")}},
        {"blanks inside and around", QStringLiteral(" DE LA "), true, QStringLiteral("A4"), true, true,
         QStringLiteral("A4"), {QStringLiteral("A4")}},
        {"none found: an empty picker", QStringLiteral("NOBODY"), true, {}, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        seen = {};
        answerPicker(c.pick);
        clsRegularPatientSearch search(&db());
        // Without the list, a name that matches several admissions returns false and opens no
        // window.
        EXPECT_EQ(search.ValidatePatient(c.typed, c.viewList), c.accepted);
        EXPECT_EQ(ui.modalForms().contains(QStringLiteral("frmPatientList")), c.pickerShown);
        EXPECT_EQ(search.IdNumber(), c.idNumber);
        EXPECT_EQ(seen.codes, c.listed);
        if (c.pickerShown) {
            EXPECT_EQ(seen.caption, QStringLiteral("Regular Patients"));
            // The title carries four trailing blanks beyond the caption.
            EXPECT_EQ(seen.title, QStringLiteral("Regular Patients    "));
            EXPECT_FALSE(seen.checkBox);
            EXPECT_FALSE(seen.addButton);
            // The search box holds the typed text exactly, blanks included, e.g. " DE LA ".
            EXPECT_EQ(seen.searchBox, c.typed);
        }
        // No case raises a message box, not even an empty result.
        EXPECT_TRUE(ui.texts().isEmpty());
    }
}

TEST_P(PatientListSearchTest, RegularSearchProperties) {
    clsRegularPatientSearch search(&db());
    ASSERT_TRUE(search.ValidatePatient(QStringLiteral("A1"), false));
    EXPECT_EQ(search.HospitalNumber(), QStringLiteral("H1"));
    EXPECT_EQ(search.LastName(), QStringLiteral("SANTOS"));
    EXPECT_EQ(search.FirstName(), QStringLiteral("ANA"));
    EXPECT_EQ(search.MiddleName(), QStringLiteral("REYES"));
    EXPECT_EQ(search.CivilStatus(), QStringLiteral("1"));
    EXPECT_EQ(search.Sex(), QStringLiteral("F"));
    EXPECT_EQ(search.BirthDate(), QStringLiteral("05/17/1980"));
    EXPECT_EQ(search.Age(), QStringLiteral("43"));
    EXPECT_EQ(search.HouseStreet(), QStringLiteral("12 Mabini St."));
    EXPECT_EQ(search.Barangay(), QStringLiteral("Brgy. 4"));
    EXPECT_EQ(search.Province(), QStringLiteral("NORTH VALE"));
    // The seeded admission has no doctor, so both doctor fields read empty.
    EXPECT_EQ(search.DoctorID(), QString());
    EXPECT_EQ(search.Doctor(), QString());
    // A failed look-up keeps the patient.
    EXPECT_FALSE(search.ValidatePatient(QStringLiteral("NOBODY"), false));
    EXPECT_EQ(search.LastName(), QStringLiteral("SANTOS"));
}

TEST_P(PatientListSearchTest, CashSearchTableOfCases) {
    struct Case {
        const char* name;
        QString typed;
        bool viewList;
        QString pick;
        bool accepted;
        QString hosp;
        QString civil;
    };
    // "D'ANGELO, MA" is matched as last name, then first name, against the stored name, so W3 is
    // found.
    const Case cases[] = {
        {"one walk-in by number", QStringLiteral("W2"), false, {}, true, QStringLiteral("W2"), QStringLiteral("3")},
        {"several by name, picked", QStringLiteral("TAN"), true, QStringLiteral("W1"), true, QStringLiteral("W1"),
         QStringLiteral("1")},
        {"apostrophe and comma: the stored name", QStringLiteral("D'ANGELO, MA"), true, QStringLiteral("W3"), true,
         QStringLiteral("W3"), QStringLiteral("1")},
        {"closed without a pick", QStringLiteral("TAN"), true, {}, false, {}, {}},
        {"no list allowed", QStringLiteral("TAN"), false, {}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        seen = {};
        answerPicker(c.pick);
        // The cash search is built without a connection argument, unlike the regular one.
        clsCashPatientSearch search;
        EXPECT_EQ(search.ValidatePatient(c.typed, c.viewList), c.accepted);
        EXPECT_EQ(search.HospitalNumber(), c.hosp);
        EXPECT_EQ(search.CivilStatus(), c.civil);
        // Only cases that opened the picker check its caption, the visible walk-in button and the
        // hidden check box.
        if (ui.modalForms().contains(QStringLiteral("frmPatientList"))) {
            EXPECT_EQ(seen.caption, QStringLiteral("Walk In Patients"));
            EXPECT_TRUE(seen.addButton);
            EXPECT_FALSE(seen.checkBox);
        }
    }
    // A separate look-up checks the address fields that the table does not cover.
    clsCashPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient(QStringLiteral("W1"), false));
    EXPECT_EQ(search.LastName(), QStringLiteral("TAN"));
    EXPECT_EQ(search.FirstName(), QStringLiteral("LEO"));
    EXPECT_EQ(search.HouseStreet(), QStringLiteral("5 Rizal Ave."));
    EXPECT_EQ(search.Town(), QStringLiteral("MALOLOS"));
}

TEST_P(PatientListSearchTest, NewCashPatientIsListedAtOnce) {
    // The walk-in window registers the patient, puts the last name into the
    // picker's search box and reports a new entry.
    ui.onModal(QStringLiteral("frmAddWalkIn"), [this](QDialog* d) {
        cashPatient(QStringLiteral("W9"), QStringLiteral("UY"), QStringLiteral("KIM"));
        // The walk-in window opens from inside the picker, so the picker is still current and its
        // search box can be reset to the new last name.
        ASSERT_NE(frmPatientList::current(), nullptr);
        frmPatientList::current()->txtSearch->setText(QStringLiteral("UY"));
        // NewEntry makes the picker run its list again once the walk-in window closes.
        static_cast<frmAddWalkIn*>(d)->NewEntry = true;
        d->close();
    });
    ui.onModal(QStringLiteral("frmPatientList"), [](QDialog* d) {
        auto* f = static_cast<frmPatientList*>(d);
        EXPECT_EQ(f->grdTable->TextMatrix(1, 1), QString()) << "nobody listed before";
        f->cmdAddWalkIn->click();
        EXPECT_EQ(f->grdTable->TextMatrix(1, 1), QStringLiteral("W9"));
        f->grdTable->setCurrentCell(1, 1);
        f->cmdSelect->click();
    });
    clsCashPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient(QStringLiteral("UY"), true));
    EXPECT_EQ(search.HospitalNumber(), QStringLiteral("W9"));
    // Order of opening: the picker first, then the walk-in window it launched.
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmPatientList"), QStringLiteral("frmAddWalkIn")}));
}

TEST_P(PatientListSearchTest, ExitFromTheWalkInWindowListsNothingAgain) {
    // Counts the walk-in window's openings, so the test can show it opened exactly once.
    int runs = 0;
    ui.onModal(QStringLiteral("frmAddWalkIn"), [&](QDialog* d) {
        cashPatient(QStringLiteral("W9"), QStringLiteral("UY"), QStringLiteral("KIM"));
        static_cast<frmAddWalkIn*>(d)->cmdExit->click();
        ++runs;
    });
    frmPatientList f;
    f.ListCaption = QStringLiteral("Walk In Patients");
    f.PatientRecord = QStringLiteral("UY");
    f.PatientQuery = QStringLiteral("RADIOLOGY.spGlobal_CashPatients '#1','#2','#3'");
    f.EnableAddPatient = true;
    f.show();
    QApplication::processEvents();
    f.cmdAddWalkIn->click();
    EXPECT_EQ(runs, 1);
    // Exit leaves NewEntry unset, so W9, registered in the handler, is not listed.
    EXPECT_EQ(f.grdTable->TextMatrix(1, 1), QString()) << "no new entry: the list is not run again";
    f.cmdClose->click();
}

TEST_P(PatientListSearchTest, ListingTemplateBindsItsThreeValues) {
    frmPatientList f;
    f.PatientQuery = QStringLiteral("RADIOLOGY.spGlobal_CashPatients '#1','#2','#3'");
    // Each #n, quoted or not, becomes a ? bound to the nth argument, so the hostile third value is
    // passed as data and never becomes SQL text.
    const auto st = f.spPatientList(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("X'); DROP --"));
    EXPECT_EQ(st.text, QStringLiteral("RADIOLOGY.spGlobal_CashPatients ?,?,?"));
    EXPECT_EQ(st.params, (QVariantList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("X'); DROP --")}));
    // Parameters follow the order the placeholders appear in: "#3, #1, #2" with a, b, c binds c,
    // a, b.
    f.PatientQuery = QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients #3, #1, #2");
    EXPECT_EQ(f.spPatientList(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")).params,
              (QVariantList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_P(PatientListSearchTest, PickerWithACheckBoxCaptionAndItsFlag) {
    frmPatientList f;
    f.ListCaption = QStringLiteral("Regular Patients");
    f.CurrentCaption = QStringLiteral("In the wards only");
    f.PatientRecord = QStringLiteral("SANTOS");
    f.PatientQuery = QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '#1','#2','#3'");
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.chkCurrent->isVisible());
    EXPECT_EQ(f.chkCurrent->text(), QStringLiteral("In the wards only"));
    // Ticked at load: header plus A1 and A2 gives 3 rows. Unticking adds discharged A5 for 4.
    EXPECT_EQ(f.grdTable->Rows(), 3) << "ticked: the discharged admission is left out";
    f.chkCurrent->click();
    EXPECT_EQ(f.grdTable->Rows(), 4);
    orvan::test::expectGridFits(*f.grdTable);
    // Select and Esc: Esc does nothing, Select answers the current row.
    key(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    f.grdTable->setCurrentCell(3, 1);
    // Enter on the grid acts as Select, taking the code in column 1 of the current row.
    key(f.grdTable, Qt::Key_Return);
    EXPECT_TRUE(f.Valid());
    EXPECT_EQ(f.ResultCode(), f.grdTable->TextMatrix(3, 1));
}

TEST_P(PatientListSearchTest, AuditRowOnTheInstancesConnection) {
    clsCashPatientSearch search;
    // The apostrophe and semicolon must reach Remarks verbatim.
    search.SaveUserLogFile_Audit(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("Print O'BRIEN's slip;"));
    const auto rs = db().query(QStringLiteral("SELECT DeptID, EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("DeptID")), QStringLiteral("ZQ"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Remarks")), QStringLiteral("Print O'BRIEN's slip;"));
}

ORVAN_BOTH_BACKENDS(PatientListSearchTest);

} // namespace
} // namespace orvan::test

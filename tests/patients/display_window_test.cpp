// frmDisplayOutPatient and modMain::ShowOutPatientSearch.
#include "PatientSearchFixture.h"
#include "GridFit.h"
#include "patients/DisplayerRows.h"
#include "patients/modMain_Patients.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientLedger.h"
#include "patients/frmRePrinting.h"
#include "platform/widgets/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

// Seeds a small registry on top of PatientSearchTest and adds two helpers. pickOn queues what to
// do inside the next modal frmDisplayOutPatient, and openFor configures one and shows it modally.
// Because showModal blocks, a test always queues the handler first and only then calls openFor.
class DisplayWindowTest : public PatientSearchTest {
protected:
    void SetUp() override {
        PatientSearchTest::SetUp();
        // No rows are seeded once the base setup was skipped or failed fatally.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Company C902 is V1's account; the re-printing form later joins the two as the account, a
        // dash, then the company name.
        company(QStringLiteral("C902"), QStringLiteral("ACME INSURANCE"));
        // H1 and H2 share the surname SANTOS, so SANTOS lists two visits. H3 (SANTIAGO, no middle
        // name) joins them under SANT, and SANTI lists it alone.
        person(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"), QStringLiteral("REYES"));
        person(QStringLiteral("H2"), QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("CRUZ"));
        person(QStringLiteral("H3"), QStringLiteral("SANTIAGO"), QStringLiteral("LEA"));
        // V2 has no account and both flags set; the tests expect it to be the discharged visit
        // with a billing date, with its ledger account falling back to H2. V3's account NOCO
        // matches no seeded company.
        visit({QStringLiteral("V1"), QStringLiteral("H1"), QStringLiteral("C902")});
        visit({QStringLiteral("V2"), QStringLiteral("H2"), QString(), true, true});
        visit({QStringLiteral("V3"), QStringLiteral("H3"), QStringLiteral("NOCO")});
    }

    // The caller's protocol: optional layout, mode and target, search text,
    // modal showing.
    enum class For { RePrinting, Ledger, Nebulization };
    // The window is driven the way the target forms drive it: optional layout, Mode 1, the
    // target-kind flag, the target form, the search text, and a modal show that returns only after
    // the queued handler closes the window.
    void openFor(frmDisplayOutPatient& w, For target, QWidget* form, const QString& text, bool layout) {
        // Without the layout the window keeps the columns it builds itself; the re-printing cases
        // check that a pick still works then.
        if (layout)
            modMain::ShowOutPatientSearch(w, 4, 2, 0, 1,
                                          QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
                                          QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"),
                                          QStringLiteral("3500,1000,1000,1000"), QStringLiteral("600,,,"),
                                          QStringLiteral("Registered OPD List"));
        w.Mode = 1;
        // Re-printing leaves Neb and Proc both false; a finished pick is expected to clear
        // whichever one was set.
        w.Neb = target == For::Nebulization;
        w.Proc = target == For::Ledger;
        w.Target = form;
        w.setSearchText(text);
        w.showModal();
    }
    // Picks the listed row whose admission number is `id` by `how`.
    void pickOn(const QString& id, const char* how) {
        // The handler runs later, inside showModal, so the way is captured by value as a
        // std::string, whose == compares text rather than pointers.
        const std::string h = how;
        ui.onModal(QStringLiteral("frmDisplayOutPatient"), [id, h](QDialog* d) {
            auto* w = static_cast<frmDisplayOutPatient*>(d);
            int row = -1;
            // Row 0 holds the headings, so the scan starts at 1 and reads the admission number in
            // column 2. If id is not listed, row stays -1 and the assertion stops the handler.
            for (int r = 1; r < w->grdDispWindow->Rows(); ++r)
                if (w->grdDispWindow->TextMatrix(r, 2) == id)
                    row = r;
            ASSERT_GT(row, 0) << id.toStdString() << " not listed";
            // The row is made current first, so the Enter paths have the intended row to act on.
            w->grdDispWindow->setCurrentCell(row, 0);
            // Any other way presses Enter in the search box, as the re-printing case does.
            if (h == "double-click")
                emit w->grdDispWindow->cellDoubleClicked(row, 0);
            else if (h == "enter in grid")
                key(w->grdDispWindow, Qt::Key_Return);
            else
                key(w->txtSearchStr, Qt::Key_Return);
        });
    }
};

// V1 is picked out of the SANTOS listing once per target form, each time by a different way. The
// three forms are declared outside the loop so all of them can be checked at the end.
TEST_P(DisplayWindowTest, PickWritesIntoEachTargetForm) {
    frmRePrinting reprint;
    frmPatientLedger ledger;
    frmNebulization neb;
    struct Case {
        const char* name;
        For target;
        QWidget* form;
        bool layout;
        const char* how;
    };
    const Case cases[] = {
        {"aerosol log, double-click", For::Nebulization, &neb, true, "double-click"},
        {"ledger, Enter in the grid", For::Ledger, &ledger, true, "enter in grid"},
        {"re-printing after the log, Enter in the box", For::RePrinting, &reprint, false, "enter in box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before openFor, since showModal blocks until the handler has picked.
        pickOn(QStringLiteral("V1"), c.how);
        frmDisplayOutPatient w;
        openFor(w, c.target, c.form, QStringLiteral("SANTOS"), c.layout);
        // A pick stores the admission number, raises the global picked flag and clears both target
        // flags.
        EXPECT_EQ(w.IdNum, QStringLiteral("V1"));
        EXPECT_TRUE(modGlobals.gblnDisplayerPicked);
        EXPECT_FALSE(w.Neb);
        EXPECT_FALSE(w.Proc);
    }
    EXPECT_EQ(neb.txtRequestEntry->text(), QStringLiteral("V1"));
    EXPECT_EQ(neb.txtHospNum->text(), QStringLiteral("H1"));
    // In the ledger, index 0 holds the hospital number, 2 the discharge time (empty, because V1 is
    // open) and 3 the admission time. The company and the account are kept in separate fields.
    EXPECT_EQ(ledger.txtRequestEntry->text(), QStringLiteral("V1"));
    EXPECT_EQ(ledger.lblRequestEntry[0]->text(), QStringLiteral("H1"));
    EXPECT_EQ(ledger.lblRequestEntry[2]->text(), QString()) << "not discharged";
    EXPECT_EQ(ledger.lblRequestEntry[3]->text(), QStringLiteral("03/07/2024 01:05:09 PM"));
    EXPECT_EQ(ledger.Company, QStringLiteral("ACME INSURANCE"));
    EXPECT_EQ(ledger.AccountNum, QStringLiteral("C902"));
    // Re-printing gets the name as surname, comma, first and middle names. Index 6 holds the
    // account and company joined by a dash, and index 4 holds OPD.
    EXPECT_EQ(reprint.txtRequestEntry[0]->text(), QStringLiteral("V1"));
    EXPECT_EQ(reprint.lblRequestEntry[0]->text(), QStringLiteral("H1"));
    EXPECT_EQ(reprint.lblRequestEntry[5]->text(), QStringLiteral("SANTOS, ANA REYES"));
    EXPECT_EQ(reprint.lblRequestEntry[6]->text(), QStringLiteral("C902-ACME INSURANCE"));
    EXPECT_EQ(reprint.lblRequestEntry[4]->text(), QStringLiteral("OPD"));
}

// Covers the two fallbacks. An account that names no company is shown alone, and a visit without
// an account uses its hospital number as the ledger account. V2 also shows a discharge time one
// hour after the admission time.
TEST_P(DisplayWindowTest, AccountWithoutCompanyAndDischargedVisit) {
    frmRePrinting reprint;
    frmPatientLedger ledger;
    pickOn(QStringLiteral("V3"), "double-click");
    {
        // Each block ends its window before the target form is read.
        frmDisplayOutPatient w;
        openFor(w, For::RePrinting, &reprint, QStringLiteral("SANTI"), false);
    }
    EXPECT_EQ(reprint.lblRequestEntry[6]->text(), QStringLiteral("NOCO")) << "no company: the account alone";
    pickOn(QStringLiteral("V2"), "double-click");
    {
        frmDisplayOutPatient w;
        openFor(w, For::Ledger, &ledger, QStringLiteral("SANTOS"), true);
    }
    EXPECT_EQ(ledger.lblRequestEntry[2]->text(), QStringLiteral("03/07/2024 02:05:09 PM"));
    EXPECT_EQ(ledger.Company, QString());
    EXPECT_EQ(ledger.AccountNum, QStringLiteral("H2"));
}

// Both cancel paths must hide the window at once and leave the target as the user left it, even
// with a row selected.
TEST_P(DisplayWindowTest, CancelAndEscLeaveTheTargetUntouched) {
    frmNebulization neb;
    neb.txtRequestEntry->setText(QStringLiteral("TYPED"));
    for (const char* how : {"cancel", "esc"}) {
        SCOPED_TRACE(how);
        const std::string h = how;
        ui.onModal(QStringLiteral("frmDisplayOutPatient"), [h](QDialog* d) {
            auto* w = static_cast<frmDisplayOutPatient*>(d);
            // Row 1 is made current so a pick was possible; closing must still not take it.
            w->grdDispWindow->setCurrentCell(1, 0);
            // Clicking cmdSearch is the cancel way here; the other way presses Esc in the search
            // box.
            if (h == "cancel")
                w->cmdSearch->click();
            else
                key(w->txtSearchStr, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible());
        });
        frmDisplayOutPatient w;
        openFor(w, For::Nebulization, &neb, QStringLiteral("SANTOS"), true);
        // No IdNum, no picked flag, and the nebulization boxes are left as they were.
        EXPECT_EQ(w.IdNum, QString());
        EXPECT_FALSE(modGlobals.gblnDisplayerPicked);
        EXPECT_EQ(neb.txtRequestEntry->text(), QStringLiteral("TYPED"));
        EXPECT_EQ(neb.txtHospNum->text(), QString());
    }
}

// Checks the layout that ShowOutPatientSearch applies. It then checks how the listing follows the
// search box and the grid's selection while the window is shown modelessly.
TEST_P(DisplayWindowTest, ListingFollowsTheBoxAndTheGridEchoes) {
    frmDisplayOutPatient w;
    modMain::ShowOutPatientSearch(w, 4, 2, 0, 1, QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
                                  QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"),
                                  QStringLiteral("3500,1000,1000,1000"), QStringLiteral("600,,,"),
                                  QStringLiteral("Registered OPD List"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Registered OPD List"));
    // Both title labels get three trailing spaces after the given title.
    EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Registered OPD List   "));
    EXPECT_EQ(w.lblSTitle->text(), QStringLiteral("Registered OPD List   "));
    EXPECT_EQ(w.lblHelpTip->text(), QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"));
    EXPECT_EQ(w.grdDispWindow->Cols(), 4);
    // Each width comes out as ui::tw of its figure times 15: 3500 for column 0, 1000 for the
    // others.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w.grdDispWindow->ColWidth(c), ui::tw(c == 0 ? 3500 : 1000) * 15);
    // Only the heading row takes ui::tw(600). The data rows keep the grid's own height, which must
    // differ for this check to mean anything.
    EXPECT_EQ(w.grdDispWindow->rowHeight(0), ui::tw(600));
    const int defaultHeight = w.grdDispWindow->rowHeight(1);
    EXPECT_NE(defaultHeight, ui::tw(600));

    w.Mode = 1;
    w.setSearchText(QStringLiteral("SANT"));
    // SANT lists all three seeded visits under the heading row, giving 4 rows, with SANTIAGO
    // first.
    EXPECT_EQ(w.grdDispWindow->Rows(), 4);
    // With no middle name, the name still ends in a space. Column 2 holds the admission number and
    // column 3 the hospital number.
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 0), QStringLiteral("SANTIAGO, LEA "));
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), QStringLiteral("V3"));
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 3), QStringLiteral("H3"));
    // Shown, the columns hold what they list.
    w.show();
    // Fitting is checked only once the window is shown.
    orvan::test::expectGridFits(*w.grdDispWindow);

    // Typing narrows the list.
    w.show();
    QApplication::processEvents();
    // The typed letters are appended to SANT and come out as SANTOS. With auto search on, each
    // keystroke lists again, leaving the two SANTOS rows.
    typeText(w.txtSearchStr, QStringLiteral("os"));
    EXPECT_EQ(w.txtSearchStr->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(w.grdDispWindow->Rows(), 3);

    // Down: the second data row, the grid takes the focus and echoes column 0
    // without listing again.
    key(w.txtSearchStr, Qt::Key_Down);
    EXPECT_EQ(w.grdDispWindow->Row(), 2);
    // Once the grid has focus, changing its current row echoes column 0 into the box. The changed
    // text does not start another listing.
    w.grdDispWindow->setFocus();
    QApplication::processEvents();
    w.grdDispWindow->setCurrentCell(1, 0);
    EXPECT_EQ(w.txtSearchStr->text(), QStringLiteral("SANTOS, ANA REYES"));
    EXPECT_EQ(w.grdDispWindow->Rows(), 3) << "the echo does not list";
    EXPECT_TRUE(modGlobals.gblnDisplayerReady);

    // Backspace in the grid: back to the box with its text selected.
    key(w.grdDispWindow, Qt::Key_Backspace);
    EXPECT_EQ(w.txtSearchStr->selectedText(), w.txtSearchStr->text());

    // AutoSearch off: typing no longer lists; Enter lists.
    w.chkAutoSearch->click();
    w.txtSearchStr->setText(QStringLiteral("SANTI"));
    EXPECT_EQ(w.grdDispWindow->Rows(), 3);
    // Enter then lists SANTI, leaving only the SANTIAGO row, and the window stays open.
    key(w.txtSearchStr, Qt::Key_Return);
    EXPECT_EQ(w.grdDispWindow->Rows(), 2);
    EXPECT_TRUE(w.isVisible()) << "Enter lists, it does not pick";
    w.close();
}

// NOBODY lists no visits, so neither Enter press nor the double-click picks or closes anything.
// Clicking cmdSearch then closes the window so that showModal can return.
TEST_P(DisplayWindowTest, NothingToPick) {
    frmNebulization neb;
    ui.onModal(QStringLiteral("frmDisplayOutPatient"), [](QDialog* d) {
        auto* w = static_cast<frmDisplayOutPatient*>(d);
        EXPECT_EQ(w->grdDispWindow->TextMatrix(1, 2), QString());
        key(w->txtSearchStr, Qt::Key_Return);
        key(w->grdDispWindow, Qt::Key_Return);
        emit w->grdDispWindow->cellDoubleClicked(1, 0);
        EXPECT_TRUE(w->isVisible());
        w->cmdSearch->click();
    });
    frmDisplayOutPatient w;
    openFor(w, For::Nebulization, &neb, QStringLiteral("NOBODY"), true);
    EXPECT_FALSE(modGlobals.gblnDisplayerPicked);
}

// V3 is deleted after it was listed but before it is picked. The window still records V3, but the
// re-printing form finds nothing to read and leaves its OPD label empty.
TEST_P(DisplayWindowTest, PickedVisitGoneBeforeTheLookUpWritesNothing) {
    frmRePrinting reprint;
    // this is captured for db(); SANTI lists only V3, so V3 is row 1.
    ui.onModal(QStringLiteral("frmDisplayOutPatient"), [this](QDialog* d) {
        auto* w = static_cast<frmDisplayOutPatient*>(d);
        db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient WHERE IdNum = 'V3'"));
        w->grdDispWindow->setCurrentCell(1, 0);
        emit w->grdDispWindow->cellDoubleClicked(1, 0);
    });
    frmDisplayOutPatient w;
    openFor(w, For::RePrinting, &reprint, QStringLiteral("SANTI"), false);
    EXPECT_EQ(w.IdNum, QStringLiteral("V3"));
    EXPECT_EQ(reprint.lblRequestEntry[4]->text(), QString());
}

// The percent sign and the apostrophe must match themselves, so " 100% O'" lists V9 but not V8,
// which has an X where V9 has the percent sign. The leading space does not stop the match.
TEST_P(DisplayWindowTest, TypedTextIsAValue) {
    person(QStringLiteral("H9"), QStringLiteral("100% O'NEIL"), QStringLiteral("X"));
    person(QStringLiteral("H8"), QStringLiteral("100X O'NEIL"), QStringLiteral("Y"));
    visit({QStringLiteral("V9"), QStringLiteral("H9"), QString()});
    visit({QStringLiteral("V8"), QStringLiteral("H8"), QString()});
    frmDisplayOutPatient w;
    w.Mode = 1;
    w.setSearchText(QStringLiteral(" 100% O'"));
    EXPECT_EQ(w.grdDispWindow->Rows(), 2);
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), QStringLiteral("V9"));
    // By admission number too.
    w.txtSearchStr->setText(QStringLiteral("V8"));
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), QStringLiteral("V8"));
}

// First checks the typed rows built from the procedure's result. Then checks that the window shows
// them through a RowModel with the layout widths kept, and finally how cash-patient rows are built
// with and without a HospNum column.
TEST_P(DisplayWindowTest, ListedRowsAreTypedAndTheLayoutKeepsItsWidths) {
    const QDateTime came(QDate(2024, 3, 7), QTime(13, 5, 9));
    const std::vector<patients::ListedVisit> visits = patients::listedVisits(
        db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD"), {QStringLiteral("SANTOS")}));
    ASSERT_EQ(visits.size(), 2u);
    for (const patients::ListedVisit& v : visits) {
        SCOPED_TRACE(v.idNum.toStdString());
        // Both visits share one admission time; V2's billing date is 1800 seconds later.
        EXPECT_EQ(v.admDate, came);
        if (v.idNum == QLatin1String("V2")) {
            EXPECT_EQ(v.fullName, QStringLiteral("SANTOS, JOSE CRUZ"));
            EXPECT_EQ(v.hospNum, QStringLiteral("H2"));
            EXPECT_EQ(v.billingDate, came.addSecs(1800));
        } else {
            EXPECT_EQ(v.idNum, QStringLiteral("V1"));
            EXPECT_FALSE(v.billingDate.isValid()) << "an open visit has no billing date";
        }
    }

    // The window shows those rows under the caller's layout, its widths kept.
    frmDisplayOutPatient w;
    modMain::ShowOutPatientSearch(w, 4, 2, 0, 1, QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
                                  QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"),
                                  QStringLiteral("3500,1000,1000,1000"), QStringLiteral("600,,,"),
                                  QStringLiteral("Registered OPD List"));
    w.Mode = 1;
    w.setSearchText(QStringLiteral("SANTOS"));
    // The listing is expected to install a RowModel of ListedVisit; any other model type makes the
    // cast null and stops the test.
    auto* shown = dynamic_cast<grid::RowModel<patients::ListedVisit>*>(w.grdDispWindow->rowModel());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->size(), 2);
    // Column 1 shows V2's billing date and time with a 12-hour clock, and is blank for V1's null
    // date.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(w.grdDispWindow->TextMatrix(r + 1, 1),
                  shown->row(r).idNum == QLatin1String("V2") ? QStringLiteral("03/07/2024 01:35:09 PM") : QString());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w.grdDispWindow->ColWidth(c), ui::tw(c == 0 ? 3500 : 1000) * 15);

    // A cash patient's number is its HospNum column, column 2 without one;
    // its other columns show as they come.
    const QDateTime registered(QDate(2024, 3, 7), QTime(0, 0));
    struct Case {
        QStringList names;
        const char* code;
    };
    // With a HospNum column the code is read from it (C77); without one, the code comes from
    // column 2 (X9).
    for (const Case& c : {Case{{"Name", "Registered", "Code", "HospNum"}, "C77"}, Case{{"Name", "Registered", "Code"}, "X9"}}) {
        QVector<QVariant> record = {QStringLiteral("CRUZ, ANA"), registered, QStringLiteral("X9"), QStringLiteral("C77")};
        // The record starts with four values; resize drops the HospNum value when the case has
        // only three names.
        record.resize(c.names.size());
        const db::Recordset rs(c.names, {record});
        const std::vector<patients::ListedCashPatient> cash = patients::listedCashPatients(rs);
        ASSERT_EQ(cash.size(), 1u);
        EXPECT_EQ(cash[0].code, QLatin1String(c.code));
        EXPECT_EQ(cash[0].name(), QStringLiteral("CRUZ, ANA"));
        grid::RowModel<patients::ListedCashPatient> model(patients::listedCashPatientColumns(c.names));
        model.setRows(cash);
        // Column 1's date-time is shown as a date only, and headings come from the recordset's
        // field names.
        EXPECT_EQ(model.text(0, 1), QStringLiteral("03/07/2024"));
        EXPECT_EQ(model.column(2).heading, QStringLiteral("Code"));
    }
}

// Instantiates every DisplayWindowTest test through ORVAN_BOTH_BACKENDS, so each one runs once per
// backend it supplies.
ORVAN_BOTH_BACKENDS(DisplayWindowTest);

} // namespace
} // namespace orvan::test

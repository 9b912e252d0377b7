// frmDisplayOutPatient and modMain::ShowOutPatientSearch.
#include "PatientSearchFixture.h"
#include "GridFit.h"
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

class DisplayWindowTest : public PatientSearchTest {
protected:
    void SetUp() override {
        PatientSearchTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        company(QStringLiteral("C902"), QStringLiteral("ACME INSURANCE"));
        person(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"), QStringLiteral("REYES"));
        person(QStringLiteral("H2"), QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("CRUZ"));
        person(QStringLiteral("H3"), QStringLiteral("SANTIAGO"), QStringLiteral("LEA"));
        visit({QStringLiteral("V1"), QStringLiteral("H1"), QStringLiteral("C902")});
        visit({QStringLiteral("V2"), QStringLiteral("H2"), QString(), true, true});
        visit({QStringLiteral("V3"), QStringLiteral("H3"), QStringLiteral("NOCO")});
    }

    // The caller's protocol: optional layout, mode and target, search text,
    // modal showing.
    enum class For { RePrinting, Ledger, Nebulization };
    void openFor(frmDisplayOutPatient& w, For target, QWidget* form, const QString& text, bool layout) {
        if (layout)
            modMain::ShowOutPatientSearch(w, 4, 2, 0, 1,
                                          QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
                                          QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"),
                                          QStringLiteral("3500,1000,1000,1000"), QStringLiteral("600,,,"),
                                          QStringLiteral("Registered OPD List"));
        w.Mode = 1;
        w.Neb = target == For::Nebulization;
        w.Proc = target == For::Ledger;
        w.Target = form;
        w.setSearchText(text);
        w.showModal();
    }
    // Picks the listed row whose admission number is `id` by `how`.
    void pickOn(const QString& id, const char* how) {
        const std::string h = how;
        ui.onModal(QStringLiteral("frmDisplayOutPatient"), [id, h](QDialog* d) {
            auto* w = static_cast<frmDisplayOutPatient*>(d);
            int row = -1;
            for (int r = 1; r < w->grdDispWindow->Rows(); ++r)
                if (w->grdDispWindow->TextMatrix(r, 2) == id)
                    row = r;
            ASSERT_GT(row, 0) << id.toStdString() << " not listed";
            w->grdDispWindow->setCurrentCell(row, 0);
            if (h == "double-click")
                emit w->grdDispWindow->cellDoubleClicked(row, 0);
            else if (h == "enter in grid")
                key(w->grdDispWindow, Qt::Key_Return);
            else
                key(w->txtSearchStr, Qt::Key_Return);
        });
    }
};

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
        pickOn(QStringLiteral("V1"), c.how);
        frmDisplayOutPatient w;
        openFor(w, c.target, c.form, QStringLiteral("SANTOS"), c.layout);
        EXPECT_EQ(w.IdNum, QStringLiteral("V1"));
        EXPECT_TRUE(modGlobals.gblnDisplayerPicked);
        EXPECT_FALSE(w.Neb);
        EXPECT_FALSE(w.Proc);
    }
    EXPECT_EQ(neb.txtRequestEntry->text(), QStringLiteral("V1"));
    EXPECT_EQ(neb.txtHospNum->text(), QStringLiteral("H1"));
    EXPECT_EQ(ledger.txtRequestEntry->text(), QStringLiteral("V1"));
    EXPECT_EQ(ledger.lblRequestEntry[0]->text(), QStringLiteral("H1"));
    EXPECT_EQ(ledger.lblRequestEntry[2]->text(), QString()) << "not discharged";
    EXPECT_EQ(ledger.lblRequestEntry[3]->text(), QStringLiteral("03/07/2024 01:05:09 PM"));
    EXPECT_EQ(ledger.Company, QStringLiteral("ACME INSURANCE"));
    EXPECT_EQ(ledger.AccountNum, QStringLiteral("C902"));
    EXPECT_EQ(reprint.txtRequestEntry[0]->text(), QStringLiteral("V1"));
    EXPECT_EQ(reprint.lblRequestEntry[0]->text(), QStringLiteral("H1"));
    EXPECT_EQ(reprint.lblRequestEntry[5]->text(), QStringLiteral("SANTOS, ANA REYES"));
    EXPECT_EQ(reprint.lblRequestEntry[6]->text(), QStringLiteral("C902-ACME INSURANCE"));
    EXPECT_EQ(reprint.lblRequestEntry[4]->text(), QStringLiteral("OPD"));
}

TEST_P(DisplayWindowTest, AccountWithoutCompanyAndDischargedVisit) {
    frmRePrinting reprint;
    frmPatientLedger ledger;
    pickOn(QStringLiteral("V3"), "double-click");
    {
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

TEST_P(DisplayWindowTest, CancelAndEscLeaveTheTargetUntouched) {
    frmNebulization neb;
    neb.txtRequestEntry->setText(QStringLiteral("TYPED"));
    for (const char* how : {"cancel", "esc"}) {
        SCOPED_TRACE(how);
        const std::string h = how;
        ui.onModal(QStringLiteral("frmDisplayOutPatient"), [h](QDialog* d) {
            auto* w = static_cast<frmDisplayOutPatient*>(d);
            w->grdDispWindow->setCurrentCell(1, 0);
            if (h == "cancel")
                w->cmdSearch->click();
            else
                key(w->txtSearchStr, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible());
        });
        frmDisplayOutPatient w;
        openFor(w, For::Nebulization, &neb, QStringLiteral("SANTOS"), true);
        EXPECT_EQ(w.IdNum, QString());
        EXPECT_FALSE(modGlobals.gblnDisplayerPicked);
        EXPECT_EQ(neb.txtRequestEntry->text(), QStringLiteral("TYPED"));
        EXPECT_EQ(neb.txtHospNum->text(), QString());
    }
}

TEST_P(DisplayWindowTest, ListingFollowsTheBoxAndTheGridEchoes) {
    frmDisplayOutPatient w;
    modMain::ShowOutPatientSearch(w, 4, 2, 0, 1, QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
                                  QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"),
                                  QStringLiteral("3500,1000,1000,1000"), QStringLiteral("600,,,"),
                                  QStringLiteral("Registered OPD List"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Registered OPD List"));
    EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Registered OPD List   "));
    EXPECT_EQ(w.lblSTitle->text(), QStringLiteral("Registered OPD List   "));
    EXPECT_EQ(w.lblHelpTip->text(), QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"));
    EXPECT_EQ(w.grdDispWindow->Cols(), 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w.grdDispWindow->ColWidth(c), ui::tw(c == 0 ? 3500 : 1000) * 15);
    EXPECT_EQ(w.grdDispWindow->rowHeight(0), ui::tw(600));
    const int defaultHeight = w.grdDispWindow->rowHeight(1);
    EXPECT_NE(defaultHeight, ui::tw(600));

    w.Mode = 1;
    w.setSearchText(QStringLiteral("SANT"));
    EXPECT_EQ(w.grdDispWindow->Rows(), 4);
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 0), QStringLiteral("SANTIAGO, LEA "));
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), QStringLiteral("V3"));
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 3), QStringLiteral("H3"));
    orvan::test::expectGridFits(*w.grdDispWindow);

    // Typing narrows the list.
    w.show();
    QApplication::processEvents();
    typeText(w.txtSearchStr, QStringLiteral("os"));
    EXPECT_EQ(w.txtSearchStr->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(w.grdDispWindow->Rows(), 3);

    // Down: the second data row, the grid takes the focus and echoes column 0
    // without listing again.
    key(w.txtSearchStr, Qt::Key_Down);
    EXPECT_EQ(w.grdDispWindow->Row(), 2);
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
    key(w.txtSearchStr, Qt::Key_Return);
    EXPECT_EQ(w.grdDispWindow->Rows(), 2);
    EXPECT_TRUE(w.isVisible()) << "Enter lists, it does not pick";
    w.close();
}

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

TEST_P(DisplayWindowTest, PickedVisitGoneBeforeTheLookUpWritesNothing) {
    frmRePrinting reprint;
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

ORVAN_BOTH_BACKENDS(DisplayWindowTest);

} // namespace
} // namespace orvan::test

// The windows of later subsystems that the main window opens: each is a
// real window that loads, writes its notes and keeps the members its callers
// set or read.
#include "MainMenuFixture.h"
#include "cash/frmAssessment.h"
#include "patients/frmListPatient.h"
#include "platform/widgets/FlexGrid.h"
#include "receivables/frmReceivableSearch.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/frmRequest.h"
#include "results/frmResultEntry.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPharmacyRequest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvan::test {
namespace {

using StandIns = MainMenuTest;

TEST_P(StandIns, ResultEntryListNotesItsOpeningAndClosing) {
    frmResultEntry f;
    f.showModal();
    EXPECT_EQ(trail(), QStringLiteral("Open Process Entry (List of Patient) Form; Exit Process Entry (List of Patient) Form; "));
    QStringList items;
    for (int i = 0; i < f.cboSearchBy->count(); ++i) items << f.cboSearchBy->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Last Name"), QStringLiteral("Charge Slip"), QStringLiteral("Admission No."),
                                  QStringLiteral("Hospital No.")}));
    EXPECT_EQ(f.cboSearchBy->currentIndex(), 0);
}

// The supplies menu names itself by the kind its caller set and enables its
// buttons by rights "21" and "5".
TEST_P(StandIns, SuppliesMenuFollowsTheKindAndTheRights) {
    struct Case { const char* kind; const char* grants; const char* caption; const char* second; bool returns; bool request; };
    const Case cases[] = {
        {"PH", "|5", "Pharmacy Menu", "Returned Medicines", false, true},
        {"CSR", "|21", "Supplies Menu", "Post Returned Supplies", true, false},
        {"CSR", "|5|21", "Supplies Menu", "Post Returned Supplies", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + c.grants);
        modGlobals.gstrRequestKind = QString::fromLatin1(c.kind);
        grant(QStringLiteral("0001"), QString::fromLatin1(c.grants));
        frmPharmacyRequest f;
        f.load();
        EXPECT_EQ(f.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(f.cmdReturn->text(), QString::fromLatin1(c.second));
        EXPECT_EQ(f.cmdReturn->isEnabled(), c.returns);
        EXPECT_EQ(f.cmdRequest->isEnabled(), c.request);
    }
}

TEST_P(StandIns, SupplyEntryFormsSetUpTheirGrid) {
    for (bool pharmacy : {true, false}) {
        SCOPED_TRACE(pharmacy);
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
        orvan::ui::Form* form = pharmacy ? static_cast<orvan::ui::Form*>(new frmPHEntry) : new frmCSEntry;
        form->load();
        auto* grid = form->findChild<orvan::ui::FlexGrid*>(QStringLiteral("mshflexEntry"));
        ASSERT_NE(grid, nullptr);
        QStringList heads;
        for (int c = 0; c < grid->Cols(); ++c) heads << grid->TextMatrix(0, c);
        // The captions of "<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |".
        EXPECT_EQ(heads, (QStringList{"# ", "Code ", "Item Description    ", "Freq.  ", "Quantity", "Amount ",
                                      "Remarks    ", "", ""}));
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_EQ(grid->TextMatrix(1, 0), " 1");
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblMessage"))->text(),
                  QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
        EXPECT_EQ(trail(), pharmacy ? QStringLiteral("Open Pharmacy Request Entry Form; ") : QString());
        delete form;
    }
}

TEST_P(StandIns, ChargeSlipSettingShowsTheCounter) {
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSlip SET ChargeSlip = 4417"));
    frmChargeslipsetting f;
    f.load();
    EXPECT_EQ(f.txtChargeslip->text(), QStringLiteral("4417"));
}

// The in-patient form's close fixes the patient list on in-patients unless
// it served a nurse's request.
TEST_P(StandIns, RequestFormCloseLocksThePatientList) {
    for (bool nurse : {false, true}) {
        SCOPED_TRACE(nurse);
        frmListPatient list;
        list.cboPatientType->setEnabled(true);
        list.cmdAddCashPatient->show();
        frmRequest f;
        f.PatIdNum = QStringLiteral("A1");
        f.NurseCommnunication = nurse;
        f.showModal();
        EXPECT_EQ(list.cboPatientType->isEnabled(), nurse);
        EXPECT_EQ(list.cmdAddCashPatient->isVisibleTo(&list), nurse);
        EXPECT_EQ(f.txtIdNum->text(), QStringLiteral("A1"));
    }
}

// Opened with no member set, the late-charge search has no titles (the
// heading holds only its four spaces) and no "Current Registration Only" box.
TEST_P(StandIns, ReceivableSearchWithoutMembers) {
    frmReceivableSearch f;
    f.load();
    EXPECT_TRUE(f.windowTitle().isEmpty());
    EXPECT_EQ(f.lblLabel[0]->text(), QStringLiteral("    "));
    EXPECT_FALSE(f.chkCurrent->isVisibleTo(&f));
    EXPECT_TRUE(f.txtSearch->text().isEmpty());
}

ORVAN_BOTH_BACKENDS(StandIns);

} // namespace
} // namespace orvan::test

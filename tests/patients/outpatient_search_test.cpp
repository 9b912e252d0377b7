// clsOutpatientSearch and its picker frmRegisteredOPD.
#include "PatientSearchFixture.h"
#include "patients/clsOutpatientSearch.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/widgets/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

// The fixture seeds one company, four people and five visits. The comments on the visits mark
// their account kind and state, and the tests choose a visit by those traits.
class OutpatientSearchTest : public PatientSearchTest {
protected:
    void SetUp() override {
        PatientSearchTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        company(QStringLiteral("C901"), QStringLiteral("ACME INSURANCE"));
        person({QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"), QStringLiteral("REYES"), {}});
        person(QStringLiteral("H2"), QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("CRUZ"));
        person(QStringLiteral("H3"), QStringLiteral("O'BRIEN"), QStringLiteral("MARY"));
        person(QStringLiteral("H4"), QStringLiteral("DE LA CRUZ"), QStringLiteral("JUAN"));
        visit({QStringLiteral("V1"), QStringLiteral("H1"), QStringLiteral("C901")});                 // company, open
        visit({QStringLiteral("V2"), QStringLiteral("H2"), QString(), true});                        // personal, closed
        visit({QStringLiteral("V3"), QStringLiteral("H3"), QStringLiteral("C901"), true, false, 1}); // affiliated, closed
        visit({QStringLiteral("V4"), QStringLiteral("H4"), QString()});                              // personal, open
        visit({QStringLiteral("V5"), QStringLiteral("H2"), QStringLiteral("C901"), false, true});    // discharged
    }

    // Answers the picker: picks the listed row whose admission number is
    // `id`, or closes it when `id` is empty.  Records what it listed.
    void answerPicker(const QString& id) {
        // The handler records the listed numbers and the search box before it acts, so a test can
        // check both even when the picker is closed.
        ui.onModal(QStringLiteral("frmRegisteredOPD"), [this, id](QDialog* d) {
            auto* f = static_cast<frmRegisteredOPD*>(d);
            listed.clear();
            // Blank rows are skipped because an empty listing still shows one row under the
            // headers.
            for (int r = 1; r < f->grdTable->Rows(); ++r)
                if (!f->grdTable->TextMatrix(r, 1).isEmpty())
                    listed << f->grdTable->TextMatrix(r, 1);
            searchBox = f->txtSearch->text();
            if (id.isEmpty()) {
                f->cmdClose->click();
                return;
            }
            // A list index plus one gives the grid row, because row 0 holds the headers. A failed
            // ASSERT only returns from the handler, so the picker is then left without a click.
            const int row = listed.indexOf(id) + 1;
            ASSERT_GT(row, 0) << id.toStdString() << " not listed";
            f->grdTable->setCurrentCell(row, 1);
            f->cmdSelect->click();
        });
    }

    // Both fields are overwritten each time the picker is shown, and each case clears listed
    // beforehand.
    QStringList listed;
    QString searchBox;
};

TEST_P(OutpatientSearchTest, TableOfCases) {
    // The two texts are read from the class so that the expected messages match its wording
    // exactly.
    const QString closed = clsOutpatientSearch::closedAccountMessage();
    const QString personal = clsOutpatientSearch::personalAccountMessage();
    struct Case {
        const char* name;
        QString typed;
        bool tolvaneSite;
        bool cashBasisSite;
        QString pick;            // empty: the picker is closed (or never shown)
        bool pickerShown;
        bool accepted;
        QString idNumber;        // after the call
        QStringList messages;
    };
    // An exact visit number is accepted without the picker and without the account rules. Picked
    // rows go through those rules: a closed account is refused unless it is affiliated on an
    // affiliated site, and a personal account is refused unless the site allows cash basis and is
    // not affiliated.
    const Case cases[] = {
        {"one visit by number: accepted at once", QStringLiteral("V1"), false, false, {}, false, true,
         QStringLiteral("V1"), {}},
        {"closed account typed exactly: accepted, the caller refuses", QStringLiteral("V2"), false, false, {}, false,
         true, QStringLiteral("V2"), {}},
        {"a name: the picker lists, the pick is read again", QStringLiteral("SANTOS"), false, false,
         QStringLiteral("V1"), true, true, QStringLiteral("V1"), {}},
        {"nothing matches and the picker is closed", QStringLiteral("NOBODY"), false, false, {}, true, false, {}, {}},
        {"picked closed personal account: both messages", QStringLiteral("SANTOS"), false, false,
         QStringLiteral("V2"), true, false, {}, {closed, personal}},
        {"picked personal account on a cash-basis site: accepted", QStringLiteral("DE LA"), false, true,
         QStringLiteral("V4"), true, true, QStringLiteral("V4"), {}},
        {"picked personal account, no cash basis", QStringLiteral("DE LA"), false, false, QStringLiteral("V4"), true,
         false, {}, {personal}},
        {"affiliated site: affiliated closed account accepted", QStringLiteral("O'BRIEN"), true, false,
         QStringLiteral("V3"), true, true, QStringLiteral("V3"), {}},
        {"affiliated site: closed account refused with one message", QStringLiteral("SANTOS"), true, false,
         QStringLiteral("V2"), true, false, {}, {closed}},
        {"affiliated site: personal account refused even with cash basis", QStringLiteral("DE LA"), true, true,
         QStringLiteral("V4"), true, false, {}, {personal}},
        {"apostrophe and blanks around a name", QStringLiteral("  O'BRIEN "), false, false, QStringLiteral("V3"), true,
         false, {}, {closed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        listed.clear();
        // These flags are globals and persist between cases, so each case sets both.
        modGlobals.gblnIsTolvane = c.tolvaneSite;
        modGlobals.gblnIsAllowChargeCashBasis = c.cashBasisSite;
        answerPicker(c.pick);
        // A new search object per case means IdNumber starts empty and shows only this case's
        // result.
        clsOutpatientSearch search;
        EXPECT_EQ(search.ValidatePatient(c.typed), c.accepted);
        EXPECT_EQ(ui.modalForms().contains(QStringLiteral("frmRegisteredOPD")), c.pickerShown);
        EXPECT_EQ(search.IdNumber(), c.idNumber);
        EXPECT_EQ(ui.texts(), c.messages);
        for (const auto& m : ui.messages())
            EXPECT_EQ(m.caption, QStringLiteral("Message"));
        if (c.pickerShown) {
            // The search box gets the typed text unchanged, blanks included.
            EXPECT_EQ(searchBox, c.typed) << "the typed text is first listed as a last name";
        }
    }
}

TEST_P(OutpatientSearchTest, MessagesHaveTheirIcons) {
    // Picking V2 refuses the visit on two grounds, so both messages come up in order.
    answerPicker(QStringLiteral("V2"));
    clsOutpatientSearch search;
    EXPECT_FALSE(search.ValidatePatient(QStringLiteral("SANTOS")));
    ASSERT_EQ(ui.messages().size(), 2);
    // The closed-account message comes first with an exclamation icon, and the personal-account
    // message follows with an information icon.
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(ui.messages()[1].icon, ui::Icon::Information);
    // The closed-account text breaks its line with a carriage return and a line feed.
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("closed.\r\nPlease contact BILLING")));
}

TEST_P(OutpatientSearchTest, PropertiesOfAnAcceptedVisit) {
    clsOutpatientSearch search;
    ASSERT_TRUE(search.ValidatePatient(QStringLiteral("V1")));
    EXPECT_EQ(search.HospitalNumber(), QStringLiteral("H1"));
    EXPECT_EQ(search.LastName(), QStringLiteral("SANTOS"));
    EXPECT_EQ(search.FirstName(), QStringLiteral("ANA"));
    EXPECT_EQ(search.MiddleName(), QStringLiteral("REYES"));
    EXPECT_EQ(search.AccountNum(), QStringLiteral("C901"));
    EXPECT_EQ(search.Company(), QStringLiteral("ACME INSURANCE"));
    EXPECT_EQ(search.AdmDate(), QStringLiteral("03/07/2024"));
    // The time is formatted with no space before the PM marker.
    EXPECT_EQ(search.AdmTime(), QStringLiteral("01:05PM"));
    EXPECT_EQ(search.DcrDate(), QString());
    EXPECT_EQ(search.DcrTime(), QString());
    EXPECT_EQ(search.BillingDate(), QString());
    EXPECT_EQ(search.Sex(), QStringLiteral("F"));
    EXPECT_EQ(search.BirthDate(), QStringLiteral("05/17/1980"));
    EXPECT_EQ(search.Age(), QStringLiteral("43"));
    EXPECT_EQ(search.Town(), QStringLiteral("SAN ISIDRO"));
    EXPECT_EQ(search.CivilStatus(), QStringLiteral("1")) << "a null civil status reads as 1";

    // A later refused look-up keeps the accepted visit.
    answerPicker(QString());
    // A refused look-up keeps the properties of the visit accepted before it.
    EXPECT_FALSE(search.ValidatePatient(QStringLiteral("NOBODY")));
    EXPECT_EQ(search.IdNumber(), QStringLiteral("V1"));

    // V2 is accepted when typed exactly, even though its account is closed, and a closed visit
    // reports a billing date.
    ASSERT_TRUE(search.ValidatePatient(QStringLiteral("V2")));
    EXPECT_EQ(search.BillingDate(), QStringLiteral("03/07/2024"));
    EXPECT_EQ(search.Company(), QString()) << "a personal account has no company";
    EXPECT_EQ(search.CivilStatus(), QStringLiteral("2"));
}

TEST_P(OutpatientSearchTest, EmptyTextTakesTheOneCurrentRegistration) {
    // An empty text lists the registrations not yet discharged: with exactly
    // one of them it is accepted at once, without the picker and without the
    // account rules (it is closed and personal here).
    db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient WHERE IdNum <> 'V2'"));
    clsOutpatientSearch search;
    EXPECT_TRUE(search.ValidatePatient(QString()));
    EXPECT_EQ(search.IdNumber(), QStringLiteral("V2"));
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_TRUE(ui.texts().isEmpty());

    // With two current registrations the picker opens.
    visit({QStringLiteral("V6"), QStringLiteral("H1"), QStringLiteral("C901")});
    answerPicker(QString());
    // Closing the picker makes the empty look-up fail.
    EXPECT_FALSE(search.ValidatePatient(QString()));
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmRegisteredOPD")});
}

TEST_P(OutpatientSearchTest, IsTolvanePatient) {
    clsOutpatientSearch search;
    // Only V3 is marked affiliated. An unknown number reads as false.
    EXPECT_TRUE(search.isTolvanePatient(QStringLiteral("V3")));
    EXPECT_FALSE(search.isTolvanePatient(QStringLiteral("V1")));
    EXPECT_FALSE(search.isTolvanePatient(QStringLiteral("NOPE")));
    // A NULL flag reads as false, not as an error.
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET Tolvane = NULL WHERE IdNum = 'V3'"));
    EXPECT_FALSE(search.isTolvanePatient(QStringLiteral("V3")));
}

// --- the picker ------------------------------------------------------------------

TEST_P(OutpatientSearchTest, PickerListsCurrentRegistrationsAndFollowsTheCheckBox) {
    frmRegisteredOPD f;
    // Here load() is called directly, without showing the form, with the text given as
    // PatientRecord.
    f.PatientRecord = QStringLiteral("SANTOS");
    f.load();
    EXPECT_EQ(f.cmbSearch->currentText(), QStringLiteral("Last Name"));
    EXPECT_TRUE(f.chkCurrent->isChecked());
    EXPECT_EQ(f.grdTable->TextMatrix(0, 1), QStringLiteral("Adm #"));
    EXPECT_EQ(f.grdTable->TextMatrix(0, 5), QStringLiteral("Adm. Date"));
    EXPECT_EQ(f.grdTable->Cols(), 6);
    EXPECT_EQ(f.grdTable->ColWidth(2), ui::tw(1800) * 15);
    // Current only: V5 is discharged.
    QStringList ids;
    for (int r = 1; r < f.grdTable->Rows(); ++r)
        ids << f.grdTable->TextMatrix(r, 1);
    // V5 is left out because it is discharged. The closed visit V2 is still listed, so "current"
    // here means not discharged.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("V1"), QStringLiteral("V2")}));
    EXPECT_EQ(f.grdTable->TextMatrix(1, 2), QStringLiteral("SANTOS"));
    EXPECT_TRUE(f.cmdSelect->isEnabled());

    f.chkCurrent->click();   // unticked: all registrations
    // Unticked, the listing has the headers plus V1, V2 and V5.
    EXPECT_EQ(f.grdTable->Rows(), 4);
    // spOutpatient passes its three arguments on as parameters in the order given.
    EXPECT_EQ(frmRegisteredOPD::spOutpatient(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("X")).params,
              (QVariantList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("X")}));
}

TEST_P(OutpatientSearchTest, PickerKeysAndEmptyListing) {
    frmRegisteredOPD f;
    f.PatientRecord = QStringLiteral("NOBODY");
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.cmdSelect->isEnabled());
    // Even with no match the grid keeps one blank row under its headers, and Select is disabled.
    EXPECT_EQ(f.grdTable->Rows(), 2);
    // Enter and double-click in an empty grid do nothing.
    key(f.grdTable, Qt::Key_Return);
    emit f.grdTable->cellDoubleClicked(1, 1);
    EXPECT_TRUE(f.isVisible());
    // Enter and a double-click in the empty grid neither close the picker nor set an answer.
    EXPECT_FALSE(f.Valid());

    // Typed letters become capitals; Enter lists.
    f.txtSearch->clear();
    f.txtSearch->setFocus();
    typeText(f.txtSearch, QStringLiteral("de la"));
    // Typed letters are turned into capitals as they are entered.
    EXPECT_EQ(f.txtSearch->text(), QStringLiteral("DE LA"));
    key(f.txtSearch, Qt::Key_Return);
    EXPECT_TRUE(f.cmdSelect->isEnabled());
    EXPECT_EQ(f.grdTable->TextMatrix(1, 1), QStringLiteral("V4"));

    // Admission number search.
    f.cmbSearch->setCurrentIndex(1);
    f.txtSearch->setText(QStringLiteral("V3"));
    key(f.txtSearch, Qt::Key_Return);
    EXPECT_EQ(f.grdTable->TextMatrix(1, 2), QStringLiteral("O'BRIEN"));

    // Down moves to row 1; Enter in the grid selects it.
    key(f.txtSearch, Qt::Key_Down);
    EXPECT_EQ(f.grdTable->Row(), 1);
    key(f.grdTable, Qt::Key_Return);
    EXPECT_TRUE(f.Valid());
    EXPECT_EQ(f.ResultCode(), QStringLiteral("V3"));
    // Selecting hides the picker and leaves its answer readable afterwards.
    EXPECT_FALSE(f.isVisible());
}

TEST_P(OutpatientSearchTest, PickerIgnoresEscAndResetsItsAnswerOnLoad) {
    frmRegisteredOPD f;
    f.PatientRecord = QStringLiteral("SANTOS");
    f.show();
    QApplication::processEvents();
    // Escape leaves the picker open.
    key(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "no control box: only Select or Close leave";
    f.grdTable->setCurrentCell(2, 1);
    emit f.grdTable->cellDoubleClicked(2, 1);
    EXPECT_TRUE(f.Valid());
    EXPECT_EQ(f.ResultCode(), QStringLiteral("V2"));
    // Shown again: the answer starts empty; Close answers False.
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.Valid());
    EXPECT_EQ(f.ResultCode(), QString());
    f.cmdClose->click();
    EXPECT_FALSE(f.Valid());
}

ORVAN_BOTH_BACKENDS(OutpatientSearchTest);

} // namespace
} // namespace orvan::test

// The older pharmacy request form under the offscreen platform: its header
// by patient type, the drug and doctor look-ups, the save and its refusals,
// and closing with unsent rows.
#include "MasterNames.h"
#include "WindowFit.h"
#include "core/modGlobals.h"
#include "patients/PatientListsFixture.h"
#include "platform/database/Connection.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
#include "platform/suite/Sarnet.h"
#include "platform/suite/Ulvane.h"
#include "platform/widgets/EditGrid.h"
#include "platform/widgets/PickedNameBox.h"
#include "supplies/frmSendPharmacy.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

using supplies::SendRow;

// Wires the patient search, the drug list and the code search (in search mode) to the test
// database. It adds doctor D007, patients H1 and H2, an admission on ICU-1 under D007, visit V1B
// and walk-in W1.
class SendPharmacyForm : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        search->PatientMaster.setConnection(&db());
        modGlobals.gobjListDrugs = std::make_shared<Sarnet::clsListDrugs>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjCodeSearch->SearchMode = true;
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                    "VALUES ('D007', 'SANTIAGO', 'ROSA', 'M')"));
        addPerson("H1", "DELA CRUZ", "JUAN", "P");
        addPerson("H2", "REYES", "ANA", "CRUZ");
        addAdmission({"240001", "H1", false, false, 2, 0, "ICU-1", "D007"});
        addVisit("V1B", "H2", "ACC1");
        addWalkIn("W1", "VILLAR", "NOEL", "A");
    }
    // Picks `code` in whatever pick list opens.
    void pickInList(const QString& code) {
        // The handler is waiting for the next frmDrugList the form opens, and it chooses the row
        // whose code matches. When no row matches, nothing is chosen.
        ui.onModal(QStringLiteral("frmDrugList"), [code](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == code)
                    list->choose(i);
        });
    }
    // Sets the cell's text and sends Return to the grid, as typing then Enter would, so the form's
    // Enter handling for that column runs.
    void enterOn(frmSendPharmacy& f, int row, int col, const QString& text) {
        f.grdInput->setCurrentCell(row, col);
        f.grdInput->SetCellText(row, col, text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(f.grdInput, &enter);
    }
};

TEST_P(SendPharmacyForm, OpensWithEachPatientType) {
    struct Case { QString type, id; QString hosp, idBox, name, room, doctor; };
    // An unknown admission or visit leaves every box empty. Visit V1B shows room "OPD" and doctor
    // "D001". The walk-in shows room "OPD" and no doctor.
    const QList<Case> cases = {
        {"I", "240001", "H1", "240001", "DELA CRUZ", "ICU-1", "D007"},
        {"I", "999999", "", "", "", "", ""},
        {"O", "V1B", "H2", "V1B", "REYES", "OPD", "D001"},
        {"O", "NONE", "", "", "", "", ""},
        {"W", "W1", "W1", "W1", "VILLAR", "OPD", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + " " + c.id).toStdString());
        // Resetting the login remarks on each pass makes trail() hold only this pass's opening
        // entry.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
        frmSendPharmacy f;
        f.PatientType = c.type;
        f.PatIdNum = c.id;
        f.load();
        EXPECT_EQ(f.windowTitle(), "Send Request to Pharmacy");
        EXPECT_EQ(f.txtHospNum->text(), c.hosp);
        EXPECT_EQ(f.txtIdNum->text(), c.idBox);
        EXPECT_EQ(f.txtLname->text(), c.name);
        EXPECT_EQ(f.txtRoom->text(), c.room);
        EXPECT_EQ(f.doctorCode(), c.doctor);
        EXPECT_EQ(trail(), "Open Send Request to Pharmacy Form; ");
        EXPECT_FALSE(f.cmdSave->isEnabled());
    }
}

TEST_P(SendPharmacyForm, LookupsAndSave) {
    frmSendPharmacy f;
    f.PatientType = "I";
    f.PatIdNum = "240001";
    f.load();
    // Not found: the flag, and the next cell move returns to column 1.
    ui.onModal(QStringLiteral("frmDrugList"), [](QDialog* d) { d->reject(); });
    enterOn(f, 1, 1, "ZZZ");
    EXPECT_TRUE(f.lookupFailed());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    pickInList("1001");
    // "VENT" opens the list, which picks 1001. The code and name fill in, and the cursor moves on
    // to column 2.
    enterOn(f, 1, 1, "VENT");
    EXPECT_FALSE(f.lookupFailed());
    EXPECT_EQ(f.grdInput->CellText(1, 1), "1001");
    EXPECT_EQ(f.grdInput->CellText(1, 2), "VENTOLIN NEBULE 2.5MG");
    EXPECT_EQ(f.grdInput->CurrentCol(), 2);
    // The typed dosage "tid" is stored as "TID", and its quantity 3 fills column 4.
    enterOn(f, 1, 3, "tid");
    EXPECT_EQ(f.grdInput->CellText(1, 3), "TID");
    EXPECT_EQ(f.grdInput->CellText(1, 4), "3");
    // F1 on the next row's code: the list with an empty text.
    pickInList("1003");
    f.grdInput->setCurrentCell(2, 1);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(f.grdInput, &f1);
    EXPECT_EQ(f.grdInput->CellText(2, 1), "1003");
    f.grdInput->SetCellText(2, 4, "2.0");
    ui.clear();
    // Both rows save as PH lines in the log book and the communication file. Row 2 keeps the
    // quantity typed as "2.0", which reads back as 2.
    f.cmdSave->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Data Successfully Saved!");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE RevenueID = 'PH'")).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Quantity FROM STATION.tbNurseLogBook WHERE ItemID = '1003'")).toDouble(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RevenueID = 'PH'")).toInt(), 2);
}

// Enter on Dosage goes through the code search's dosage list: a code, or
// the beginning of one dosage's code or name, fills Dosage and Quantity;
// a text no dosage begins with leaves the row.
TEST_P(SendPharmacyForm, DosageByCodeOrPartOfItsName) {
    struct Case { const char* typed; const char* dosage; const char* quantity; };
    // "THREE" matches the start of TID's name. "EVERY F" picks Q4 with quantity 6. "NOTHING" stays
    // as typed with no quantity.
    const Case cases[] = {
        {"TID", "TID", "3"},
        {"THREE", "TID", "3"},
        {"EVERY F", "Q4", "6"},
        {"NOTHING", "NOTHING", ""},
    };
    frmSendPharmacy f;
    f.PatientType = "I";
    f.PatIdNum = "240001";
    f.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from one fresh empty row, so earlier cases leave nothing in the cells.
        f.rows().setRows({SendRow{}});
        enterOn(f, 1, 3, c.typed);
        EXPECT_EQ(f.grdInput->CellText(1, 3), c.dosage);
        EXPECT_EQ(f.grdInput->CellText(1, 4), c.quantity);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// On activation the grid takes the focus.
TEST_P(SendPharmacyForm, ActivationFocusesTheGrid) {
    frmSendPharmacy f;
    f.PatientType = "I";
    f.PatIdNum = "240001";
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    // The focus may sit on the grid itself or on a child of it.
    EXPECT_TRUE(f.grdInput->isAncestorOf(f.focusWidget()) || f.focusWidget() == f.grdInput);
    f.close();
}

TEST_P(SendPharmacyForm, RefusalsAndFailureKeepTheForm) {
    struct Case { const char* name; QString q1; QString text; QString caption; };
    // Quantities 0 and -1 are refused with a Message. "ABC" gets past that check but fails the
    // save with a Warning.
    const QList<Case> cases = {
        {"quantity 0", "0", "Quantity should be greater than zero!", "Message"},
        {"quantity -1", "-1", "Quantity should be greater than zero!", "Message"},
        {"no number", "ABC", "Data Not Successfully Saved.", "Warning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmSendPharmacy f;
        f.PatientType = "I";
        f.PatIdNum = "240001";
        f.load();
        // The second row is left empty. Save is enabled by hand because the form opens with it
        // disabled.
        f.rows().setRows({{"1001", "VENTOLIN", "", c.q1, "", "1001", false}, {}});
        f.cmdSave->setEnabled(true);
        ui.clear();
        f.cmdSave->click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.text);
        EXPECT_EQ(ui.messages()[0].caption, c.caption);
        EXPECT_EQ(f.rows().size(), 2);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook")).toInt(), 0);
        // Closing with unsent rows asks; No keeps the form open.
        ui.answer(ui::Answer::No);
        f.cmdClose->click();
        EXPECT_EQ(ui.lastText(), "Are you sure you want to exit?");
        EXPECT_FALSE(trail().contains("Exit Send Request to Pharmacy Form; "));
    }
}

TEST_P(SendPharmacyForm, DoctorLookUp) {
    frmSendPharmacy f;
    f.PatientType = "W";
    f.PatIdNum = "W1";
    f.load();
    // Typing the code and pressing the doctor button shows the name as "LAST,FIRST M" while the
    // code stays D007.
    f.txtDoctor->setText("D007");
    f.cmdDoctor->click();
    EXPECT_EQ(f.txtDoctor->text(), "SANTIAGO,ROSA M");
    EXPECT_EQ(f.doctorCode(), "D007");
}

// A doctor of the masters' widest names, as the admission names him and as
// the search finds him, shows whole; the request keeps his code.  A letter
// typed after him begins a new search.
TEST_P(SendPharmacyForm, TheDoctorShowsWholeAtTheMastersWidths) {
    using namespace masterNames;
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('W009', ?, ?, ?)"),
                 {kWordLast, kWordFirst, kWordMiddle});
    addAdmission({"240009", "H1", false, false, 2, 0, "ICU-1", "W009"});
    struct Case { const char* how; QString admission; bool search; QString shown; };
    // Admission 240009 names the doctor through wordsJoined(), while the search shows "LAST,FIRST
    // MIDDLE". Both keep code W009.
    const Case cases[] = {
        {"the admission's doctor", "240009", false, wordsJoined()},
        {"the doctor found", "240001", true, kWordLast + ',' + kWordFirst + ' ' + kWordMiddle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frmSendPharmacy f;
        f.PatientType = "I";
        f.PatIdNum = c.admission;
        f.load();
        f.show();
        if (c.search) {
            f.txtDoctor->setText("W009");
            f.cmdDoctor->click();
        }
        QApplication::processEvents();
        EXPECT_EQ(f.txtDoctor->text(), c.shown);
        EXPECT_EQ(f.doctorCode(), "W009");
        EXPECT_EQ(windowFaults(f).join('\n').toStdString(), "");
        // A typed letter replaces the whole name with "R", and the box no longer shows a picked
        // doctor.
        QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "r");
        QApplication::sendEvent(f.txtDoctor, &r);
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("R")) << "a letter begins a new search";
        EXPECT_FALSE(f.txtDoctor->showsPicked());
        f.close();
    }
}

ORVAN_BOTH_BACKENDS(SendPharmacyForm);

} // namespace
} // namespace orvan::test

// The cash assessment window under the offscreen platform, against a real
// database: its opening, the patient searches, the requesting doctor, the
// grid's editors and the close question.
#include "AssessmentFakes.h"
#include "GridFit.h"
#include "cash/AssessmentList.h"
#include "cash/frmAssessment.h"
#include "cash/frmListAssessment.h"
#include "core/frmReportViewer.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportViewer.h"
#include "../platform/reports/ReportProbes.h"
#include "patients/PatientListsFixture.h"
#include "cash/frmCashWalkIn.h"
#include "patients/frmPatientList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
#include "platform/suite/Sarnet.h"
#include "platform/suite/Tavorn.h"
#include "requests/CodeAsker.h"
#include "requests/frmSearchAsker.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace acol = orvan::cash::acol;

namespace orvan::test {
namespace {

class AssessmentForm : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        // Rooms N-1 (station NUR) and 302 (station 3N) both have class C. The ZZZ room of
        // admission 240003 has no row, for the station test below.
        for (const auto& r : {std::array<const char*, 3>{"N-1", "C", "NUR"}, {"302", "C", "3N"}})
            db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID) VALUES (?, ?, ?)"),
                         {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2])});
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                    "VALUES ('D002', 'SANTIAGO', 'ROSA', 'M')"));
        addPerson("H1", "O'BRIEN", "SEAN", "PATRICK");
        addPerson("H2", "REYES", "ANA", "CRUZ");
        addPerson("H3", "REYES", "BEN");
        addPerson("H4", "LIM", "CARLO");
        addAdmission({"240001", "H1", false, false, 0, 0, "N-1", "D001"});    // cash, in "NUR"
        addAdmission({"240002", "H2", false, false, 1, 0, "302", "D001"});    // charge basis
        addAdmission({"240003", "H3", false, false, 0, 0, "ZZZ", "D001"});    // room unknown
        addAdmission({"240004", "H4", false, false, 0, 0, "302", "D002"});
        // W2 and W3 share the last name DIAZ, so a search on it must go through the picker.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName) "
                                    "VALUES ('W1', 'VILLAR', 'NOEL', 'A'), ('W2', 'DIAZ', 'MAE', ''), "
                                    "('W3', 'DIAZ', 'LEO', '')"));
    }
    // load runs before show. processEvents lets showing and activation finish before a test checks
    // visibility or focus.
    void open(frmAssessment& f) {
        f.load();
        f.show();
        f.activateWindow();
        QApplication::processEvents();
    }
    // kind indexes optType: 0 walk-in, 1 out-patient, 2 in-patient. The last-name box is unlocked
    // first because an in-patient pick leaves it read-only, and Enter starts the search.
    void search(frmAssessment& f, int kind, const QString& name) {
        f.optType[kind]->setChecked(true);
        f.txtSname->setReadOnly(false);
        f.txtSname->setText(name);
        press(f.txtSname, Qt::Key_Return);
    }
    // Answers the patient picker with the row showing the number, or Exit.
    void pickPatient(const QString& hosp) {
        // The handler answers the next frmPatientList shown. It scans every data row from 1 and
        // every column for the number, selects column 1 of the matching row and clicks Select.
        // With no match the list is closed without a choice.
        ui.onModal(QStringLiteral("frmPatientList"), [hosp](QDialog* d) {
            auto* list = static_cast<frmPatientList*>(d);
            for (int r = 1; r < list->grdTable->Rows(); ++r)
                for (int c = 0; c < list->grdTable->Cols(); ++c)
                    if (list->grdTable->TextMatrix(r, c) == hosp) {
                        list->grdTable->setCurrentCell(r, 1);
                        list->cmdSelect->click();
                        return;
                    }
            list->close();
        });
    }
    void pickInPatient(const QString& id) {
        // Only column 2, the admission number, is matched; with no match the dialog is cancelled.
        ui.onModal(QStringLiteral("frmCashWalkIn"), [id](QDialog* d) {
            auto* list = static_cast<frmCashWalkIn*>(d);
            for (int r = 1; r < list->MSHflexCash->Rows(); ++r)
                if (list->MSHflexCash->TextMatrix(r, 2) == id) {
                    list->MSHflexCash->setCurrentCell(r, 1);
                    list->cmdOK->click();
                    return;
                }
            list->cmdCancel->click();
        });
    }
    // The form's state in one list, in this order: hospital number, id number, last, first and
    // middle name, room class, room, and room station.
    QStringList boxes(const frmAssessment& f) {
        return {f.txtHospNum->text(), f.txtIDNum->text(), f.txtSname->text(), f.txtFname->text(),
                f.txtMname->text(), f.txtRoomClassID->text(), f.txtRoomID->text(), f.RoomStationID};
    }
};

TEST_P(AssessmentForm, OpeningState) {
    struct Case { bool walkIn, allowMarkup, markup; };
    for (const Case c : {Case{false, false, false}, Case{true, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.walkIn << c.allowMarkup << c.markup);
        // The three switches must be set before load, which reads them to show or hide the walk-in
        // choice and the markup boxes.
        modGlobals.gblnIsAllowWalkInEntry = c.walkIn;
        modGlobals.gblnIsAllowMarkup = c.allowMarkup;
        modGlobals.gblnIsMarkup = c.markup;
        frmAssessment f;
        open(f);
        EXPECT_EQ(f.windowTitle(), "Cash Assessment Entry");
        EXPECT_EQ(f.Label1_1->text(), "Assessment Entry     ");
        EXPECT_EQ(f.Label2->text(), "Dept. Codes:  ZQ - Brenmark  ");
        EXPECT_EQ(f.optType[0]->text(), "&Walk-In");
        EXPECT_EQ(f.optType[1]->text(), "&Out - Patient");
        EXPECT_EQ(f.optType[2]->text(), "&In - Patient");
        EXPECT_EQ(f.optType[0]->isVisible(), c.walkIn);
        for (QRadioButton* o : f.optType)
            EXPECT_FALSE(o->isChecked());
        EXPECT_EQ(f.chkStatFee->isVisible(), c.allowMarkup);
        EXPECT_EQ(f.chkStat->isVisible(), c.markup);
        EXPECT_EQ(f.chkHoliday->isVisible(), c.markup);
        EXPECT_FALSE(f.cmdSave->isEnabled());
        EXPECT_FALSE(f.cmdPrint->isEnabled());
        EXPECT_TRUE(f.cmdClose->isEnabled());
        EXPECT_FALSE(f.txtDoctor->isEnabled());
        EXPECT_FALSE(f.fraExams->isEnabled());
        EXPECT_FALSE(f.txtHospNum->isVisible());
        EXPECT_FALSE(f.txtRoomID->isVisible());
        EXPECT_TRUE(f.txtGross->isReadOnly());
        EXPECT_TRUE(f.txtGross->alignment() & Qt::AlignRight);
        EXPECT_TRUE(f.lblHoliday->text().isEmpty());
        // A new grid has the header and one blank row, 14 columns, column 3 within 15 of 3000
        // wide, and column 13 hidden at width 0.
        EXPECT_EQ(f.grdTable->Rows(), 2);
        EXPECT_EQ(f.grdTable->Cols(), 14);
        EXPECT_EQ(f.grdTable->TextMatrix(0, 1), "Department");
        EXPECT_NEAR(f.grdTable->ColWidth(3), 3000, 15);
        EXPECT_EQ(f.grdTable->ColWidth(13), 0);
        // The exam frame follows the last-name box: any text enables it, and clearing it disables
        // it again.
        f.txtSname->setText("X");
        EXPECT_TRUE(f.fraExams->isEnabled());
        f.txtSname->clear();
        EXPECT_FALSE(f.fraExams->isEnabled());
    }
}

// At the window's designed size the grid shows every column whole, empty as
// it opens and with an exam and a doctor's fee priced, with no sideways
// scroll bar: its columns need no more than its width.
TEST_P(AssessmentForm, TheGridShowsEveryColumnWholeWithoutScrollingSideways) {
    frmAssessment f;
    open(f);
    // The size on opening is kept so each look can check that the window did not grow to fit its
    // rows.
    const QSize designed = f.size();
    const auto look = [&](const char* seen) {
        SCOPED_TRACE(seen);
        QApplication::processEvents();
        EXPECT_EQ(f.size(), designed);
        expectGridFits(*f.grdTable);
        EXPECT_EQ(fit::spareFaults(*f.grdTable), QStringList{});
        EXPECT_FALSE(f.grdTable->horizontalScrollBar()->isVisible());
        EXPECT_EQ(f.grdTable->horizontalScrollBar()->value(), 0);
    };
    look("empty");
    auto& m = f.grid().model();
    // The rows are put straight into the model, bypassing the editors, with the longest texts
    // these columns are expected to hold.
    m.clearRows();
    cash::AssessmentRow exam;
    exam.dept = "ZQ", exam.code = "SPIRO", exam.particular = "SPIROMETRY (PULMONARY FUNCTION TEST)", exam.type = "ROUTINE";
    exam.price = "1,250.00", exam.quantity = "2", exam.amount = "2,500.00", exam.routinePrice = "1250";
    cash::AssessmentRow fee;
    fee.dept = "MD", fee.code = "D001", fee.particular = "(PF) DR. SANTOS, RAMON", fee.price = "500.00",
    fee.quantity = "1", fee.amount = "500.00";
    m.append(exam);
    m.append(fee);
    look("two rows");
    // The cursor on the last column, as a quantity's Enter leaves it.
    f.grdTable->setCurrentCell(2, acol::Amount);
    look("the cursor on Amount");
}

TEST_P(AssessmentForm, EnterWithNoKindChosenDoesNothing) {
    frmAssessment f;
    open(f);
    f.txtSname->setText("REYES");
    // Without a patient kind chosen, Enter opens no picker and fills nothing.
    press(f.txtSname, Qt::Key_Return);
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_TRUE(f.txtHospNum->text().isEmpty());
    EXPECT_FALSE(f.cmdSave->isEnabled());
}

TEST_P(AssessmentForm, WalkInAndRegularSearches) {
    frmAssessment f;
    open(f);
    // One walk-in of the text: taken at once.
    search(f, 0, "W1 ");
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_EQ(boxes(f), (QStringList{"W1", "CASH", "VILLAR", "NOEL", "A", "A", "", ""}));
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdPrint->isEnabled());
    // Several: through the picker; none: nothing changes.
    pickPatient("W3");
    search(f, 0, "DIAZ");
    EXPECT_EQ(ui.modalForms(), QStringList{"frmPatientList"});
    EXPECT_EQ(boxes(f), (QStringList{"W3", "CASH", "DIAZ", "LEO", "", "A", "", ""}));
    ui.clear();
    // A search that finds nobody keeps the typed text and the patient taken before.
    search(f, 0, "NOBODY");
    EXPECT_EQ(f.txtSname->text(), "NOBODY");
    EXPECT_EQ(f.txtHospNum->text(), "W3");

    // A regular patient clears the doctor typed before.
    f.txtDoctorID->setText("D001");
    f.txtDoctor->setText("DR. RAMON SANTOS");
    ui.clear();
    // The out-patient search clears the doctor code and name typed before it.
    search(f, 1, "240004");
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_EQ(boxes(f), (QStringList{"H4", "240004", "LIM", "CARLO", "", "A", "", ""}));
    EXPECT_TRUE(f.txtDoctorID->text().isEmpty());
    EXPECT_TRUE(f.txtDoctor->text().isEmpty());
    ui.clear();
    pickPatient("240003");
    // REYES matches both H2 and H3; the picker is answered with 240003's row.
    search(f, 1, "REYES");
    EXPECT_EQ(ui.modalForms(), QStringList{"frmPatientList"});
    EXPECT_EQ(f.txtHospNum->text(), "H3");
}

TEST_P(AssessmentForm, InPatientPath) {
    frmAssessment f;
    open(f);
    // On cash basis: the last name locked, the station of its room.
    pickInPatient("240001");
    search(f, 2, "O'BRIEN");
    // An in-patient pick also records the last name in gstrCashPatientName and fills the attending
    // doctor's code.
    EXPECT_EQ(modGlobals.gstrCashPatientName, "O'BRIEN");
    EXPECT_EQ(boxes(f), (QStringList{"H1", "240001", "O'BRIEN", "SEAN", "PATRICK", "C", "N-1", "NUR"}));
    EXPECT_TRUE(f.txtSname->isReadOnly());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_EQ(f.txtDoctorID->text(), "D001");

    // An admission whose room has no row: no room station.
    pickInPatient("240003");
    search(f, 2, "REYES");
    EXPECT_EQ(f.txtRoomID->text(), "ZZZ");
    EXPECT_TRUE(f.RoomStationID.isEmpty());

    // Refused (not on cash basis) and an Exit change nothing.
    pickInPatient("240001");
    search(f, 2, "O'BRIEN");
    ui.onModal(QStringLiteral("frmCashWalkIn"), [](QDialog* d) {
        auto* list = static_cast<frmCashWalkIn*>(d);
        for (int r = 1; r < list->MSHflexCash->Rows(); ++r)
            if (list->MSHflexCash->TextMatrix(r, 2) == "240002") {
                list->MSHflexCash->setCurrentCell(r, 1);
                list->cmdOK->click();
            }
        list->cmdCancel->click();
    });
    search(f, 2, "REYES");
    EXPECT_EQ(ui.lastText(), "Patient is not Under Cash Basis. Use Post Charges Option.");
    // The refusal keeps 240001's patient, except for the last name typed for the search.
    EXPECT_EQ(boxes(f), (QStringList{"H1", "240001", "REYES", "SEAN", "PATRICK", "C", "N-1", "NUR"}));

    // A walk-in found after the in-patient: the room is cleared.
    search(f, 0, "W1");
    EXPECT_EQ(boxes(f), (QStringList{"W1", "CASH", "VILLAR", "NOEL", "A", "A", "", ""}));
}

TEST_P(AssessmentForm, RequestingDoctor) {
    frmAssessment f;
    open(f);
    // Any last name enables the exam frame, so the doctor boxes are set up as in a real entry.
    f.txtSname->setText("X");
    // By code: the name, the search's code, and the focus moved on by Tab.
    f.txtDoctorID->setFocus();
    // The code is typed in lower case and stored upper-cased, as the search returned it.
    f.txtDoctorID->setText("d001");
    press(f.txtDoctorID, Qt::Key_Return);
    EXPECT_EQ(f.txtDoctor->text(), "DR. RAMON SANTOS");
    EXPECT_EQ(f.txtDoctorID->text(), "D001");
    EXPECT_TRUE(modGlobals.gobjCodeSearch->SearchMode);
    EXPECT_FALSE(f.txtDoctorID->hasFocus());
    EXPECT_FALSE(f.grdTable->hasFocus());
    // "...": the other name format; the focus stays.
    f.txtDoctor->setText("SANTI");
    // SearchMode is set again so the button's search starts in the same mode as the code's search
    // did.
    modGlobals.gobjCodeSearch->SearchMode = true;
    f.cmdDoctor->setFocus();
    f.cmdDoctor->click();
    EXPECT_EQ(f.txtDoctor->text(), "DR. SANTIAGO,ROSA M");
    EXPECT_EQ(f.txtDoctorID->text(), "D002");
    EXPECT_TRUE(f.cmdDoctor->hasFocus());
    // Nothing picked: no message, nothing changes.
    ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog* d) { static_cast<suite::PickList*>(d)->cmdCancel->click(); });
    f.txtDoctorID->setText("SAN");
    press(f.txtDoctorID, Qt::Key_Return);
    EXPECT_EQ(f.txtDoctor->text(), "DR. SANTIAGO,ROSA M");
    EXPECT_TRUE(ui.texts().isEmpty());
    // "0": the name typed freely, as it comes; Enter gives the grid the focus.
    f.activateWindow();
    QApplication::processEvents();
    // The code "0" opens the name box for free typing and moves the focus there. The typed "Dr.
    // Cruz" is kept as typed, not upper-cased.
    f.txtDoctorID->setText("0");
    press(f.txtDoctorID, Qt::Key_Return);
    EXPECT_TRUE(f.txtDoctor->isEnabled());
    EXPECT_TRUE(f.txtDoctor->hasFocus());
    f.txtDoctor->clear();
    typeKeys(f.txtDoctor, "Dr. Cruz");
    EXPECT_EQ(f.txtDoctor->text(), "Dr. Cruz");
    press(f.txtDoctor, Qt::Key_Return);
    // The grid, or the editor open on its cell.
    EXPECT_TRUE(f.grdTable->hasFocus() || f.grdTable->isAncestorOf(QApplication::focusWidget()));
}

class AssessmentEditors : public AssessmentForm {
protected:
    void click(frmAssessment& f, int row, int col) {
        FlexGrid_click(*f.grdTable, row, col);
    }
    static void FlexGrid_click(ui::FlexGrid& g, int row, int col) {
        // cellRect is in the grid's coordinates, so the viewport's offset is subtracted to get a
        // point in the viewport. Press and release are sent there as one left click.
        const QPoint at = g.cellRect(row, col).center() - g.viewport()->pos();
        QMouseEvent p(QEvent::MouseButtonPress, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &p);
        QMouseEvent r(QEvent::MouseButtonRelease, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &r);
    }
};

TEST_P(AssessmentEditors, TextBoxAndComboOverTheCell) {
    FakeAssessmentLookups lookups;
    frmAssessment f;
    // The fake look-ups are set before opening, so every Enter on a cell is answered by them.
    f.setLookups(&lookups);
    open(f);
    f.txtSname->setText("X");
    f.grdTable->setFocus();
    click(f, 1, acol::Dept);
    ASSERT_EQ(f.editor().shownEditor(), f.txtEntry);
    EXPECT_EQ(f.txtEntry->geometry(), f.grdTable->cellRect(1, acol::Dept));
    // Each key reaches the cell at once, upper-cased.
    typeKeys(f.txtEntry, "zq");
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Dept), "ZQ");
    press(f.txtEntry, Qt::Key_Return);
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Particular), "RESPIRATORY THERAPY");
    EXPECT_EQ(f.grdTable->Col(), acol::Code);
    // X1 is the fake's known exam. It prices the row at 150 and moves the cursor on to Type, where
    // the combo opens.
    typeKeys(f.txtEntry, "x1");
    press(f.txtEntry, Qt::Key_Return);
    // The combo over Type, at the cell's width, ROUTINE on entering.
    ASSERT_EQ(f.editor().shownEditor(), f.cboEntry);
    EXPECT_EQ(f.cboEntry->x(), f.grdTable->cellRect(1, acol::Type).x());
    EXPECT_EQ(f.cboEntry->width(), f.grdTable->cellRect(1, acol::Type).width());
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Type), "ROUTINE");
    typeKeys(f.cboEntry, "s");
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Type), "STAT");
    // "x" matches no choice, so the combo keeps STAT, and the price stays at the exam's 150.
    typeKeys(f.cboEntry, "x");
    EXPECT_EQ(f.cboEntry->currentText(), "STAT");
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Price), "150");
    press(f.cboEntry, Qt::Key_Return);
    // Quantity opens with "1" selected; letters are dropped.
    ASSERT_EQ(f.editor().shownEditor(), f.txtEntry);
    EXPECT_EQ(f.grdTable->Col(), acol::Quantity);
    // The default quantity 1 opens selected so typing replaces it, and the letter in "2a" is
    // dropped.
    EXPECT_EQ(f.txtEntry->selectedText(), "1");
    typeKeys(f.txtEntry, "2a");
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Quantity), "2");
    // Esc hides the box; the cell keeps what was typed.
    press(f.txtEntry, Qt::Key_Escape);
    EXPECT_EQ(f.editor().shownEditor(), nullptr);
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Quantity), "2");
    click(f, 1, acol::Quantity);
    // Both the box and the editing session get "3" before Enter. The amount becomes 3 × 150 =
    // 450.00, the gross total follows, and a new row 2 opens on Dept.
    f.txtEntry->setText("3");
    f.editor().editing().edit("3");
    press(f.txtEntry, Qt::Key_Return);
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Amount), "450.00");
    EXPECT_EQ(f.txtGross->text(), "450.00");
    EXPECT_EQ(f.grdTable->Rows(), 3);
    EXPECT_EQ(f.grdTable->Row(), 2);
    EXPECT_EQ(f.grdTable->Col(), acol::Dept);
    // Up and Down keep the column; Up on row 1 and Down on the last do nothing.
    press(f.txtEntry, Qt::Key_Down);
    EXPECT_EQ(f.grdTable->Row(), 2);
    press(f.txtEntry, Qt::Key_Up);
    EXPECT_EQ(f.grdTable->Row(), 1);
    EXPECT_EQ(f.grdTable->Col(), acol::Dept);
    EXPECT_EQ(f.txtEntry->geometry(), f.grdTable->cellRect(1, acol::Dept));
    press(f.txtEntry, Qt::Key_Up);
    EXPECT_EQ(f.grdTable->Row(), 1);
    // A locked cell takes no editor.
    click(f, 1, acol::Particular);
    EXPECT_EQ(f.editor().shownEditor(), nullptr);
}

TEST_P(AssessmentForm, CloseQuestion) {
    {
        frmAssessment f;
        open(f);
        // An empty form closes at once without asking.
        f.cmdClose->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(ui.texts().isEmpty());
    }
    frmAssessment f;
    open(f);
    f.txtSname->setText("REYES");
    // Answered No, the question keeps the window and the typed name; answered Yes, it closes.
    ui.answer(ui::Answer::No);
    f.cmdClose->click();
    EXPECT_EQ(ui.texts(), QStringList{"Abandon current entry?"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtSname->text(), "REYES");
    ui.answer(ui::Answer::Yes);
    f.cmdClose->click();
    EXPECT_FALSE(f.isVisible());
}


// The real look-ups on the window's grid: exams of the fixture (ABG at
// 1,200 with FixRate "N", NEB at 350), two stock items and doctor D001.
class AssessmentLookups : public AssessmentForm {
protected:
    void SetUp() override {
        AssessmentForm::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The site is KWE and code questions go to asker, which TearDown removes. Items 3101 (10
        // on hand at 25.5) and 3102 (none on hand at 80) are both stocked at location 20.
        modGlobals.gstrClientName = "KWE";
        requests::CodeAsker::install(&asker);
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        modGlobals.gobjDrug->InitConnect(&db());
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, Status) VALUES "
                                    "('3101', 'SALINE 1L', 0), ('3102', 'MASK ADULT', 0)"));
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn) "
                                    "VALUES ('3101', '20', 10, 25.5), ('3102', '20', 0, 80)"));
    }
    void TearDown() override {
        // The asker is removed before the base teardown so no later test sees this fixture's
        // asker.
        requests::CodeAsker::install(nullptr);
        AssessmentForm::TearDown();
    }
    requests::SearchAsker asker;
    // The patient boxes are filled directly rather than searched: the last name, id CASH and room
    // class A, as a walk-in would set them.
    void walkIn(frmAssessment& f) {
        open(f);
        f.txtSname->setText("VILLAR");
        f.txtIDNum->setText("CASH");
        f.txtRoomClassID->setText("A");
    }
    // A row of the department, then its code looked up.
    void lookup(frmAssessment& f, int row, const QString& dept, const QString& code) {
        // Blank rows are added until the row exists. The department is entered on Dept with Enter,
        // then the code is written into the Code cell before it is entered with Enter, which runs
        // the real look-up.
        auto& g = f.grid();
        while (g.RowCount() <= row)
            g.model().append(cash::AssessmentRow());
        g.enterCell(row, acol::Dept);
        g.setTextMatrix(row, acol::Dept, dept);
        g.enterKey();
        g.setTextMatrix(row, acol::Code, code);
        g.enterCell(row, acol::Code);
        g.enterKey();
    }
};

TEST_P(AssessmentLookups, ExamFixRate) {
    struct Case { QVariant fixRate; const char* open; };
    // Only an upper-case "N" in FixRate opens the amount ("Y"); lower-case "n", "Y" and empty text
    // all leave it closed.
    for (const Case& c : {Case{"N", "Y"}, Case{"n", "N"}, Case{"Y", "N"}, Case{QString(""), "N"}}) {
        SCOPED_TRACE(c.fixRate.toString().toStdString());
        db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET FixRate = ? WHERE VekExamID = 'ABG'"),
                     {c.fixRate});
        frmAssessment f;
        walkIn(f);
        lookup(f, 1, "ZQ", "ABG");
        const cash::AssessmentRow& r = f.grid().row(1);
        EXPECT_EQ(r.code, "ABG");
        EXPECT_EQ(r.particular, "ARTERIAL BLOOD GAS");
        EXPECT_EQ(r.routinePrice, "1200.00");
        EXPECT_EQ(r.price, "1200") << "entering Type writes the price as a plain number";
        EXPECT_EQ(r.openAmount, c.open);
        EXPECT_EQ(f.grid().Col(), acol::Type);
    }
}

// An exam typed on a holiday is raised on its row by the holiday rate and
// the greeting starts; on a working day the caption is emptied.
TEST_P(AssessmentLookups, ATypedExamOnAHolidayIsRaisedOnItsRow) {
    // With today marked as checked, the form keeps the holiday flag set by the test. The 25 raises
    // ABG's 1200 by a quarter to 1500, while the routine price stays 1200.00.
    modGlobals.gdblHolidayRate = Money::fromInt(25);
    modGlobals.gdtHolidayCheckedOn = db().serverNow().date();   // checked today already
    for (const bool holiday : {true, false}) {
        SCOPED_TRACE(holiday ? "a holiday" : "a working day");
        modGlobals.gblnIsHolidayToday = holiday;
        frmAssessment f;
        walkIn(f);
        // A stale caption shows that a working day empties it rather than leaving it.
        f.lblHoliday->setText("stale");
        lookup(f, 1, "ZQ", "ABG");
        const cash::AssessmentRow& r = f.grid().row(1);
        EXPECT_EQ(r.routinePrice, "1200.00");
        EXPECT_EQ(r.price, holiday ? "1500" : "1200");
        EXPECT_EQ(f.Timer2->isActive(), holiday);
        if (!holiday) {
            EXPECT_EQ(f.lblHoliday->text(), "");
        }
    }
}

TEST_P(AssessmentLookups, DuplicateAndCancelledExamSearches) {
    frmAssessment f;
    walkIn(f);
    lookup(f, 1, "ZQ", "ABG");
    // The lower-case "abg" is still caught as the same exam: the duplicate message comes first,
    // then the invalid-code one, and the cursor stays on Code.
    lookup(f, 2, "ZQ", "abg");
    ASSERT_GE(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "Exam already selected.");
    EXPECT_EQ(ui.messages()[0].caption, "Assessment");
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(ui.messages()[1].text, "Invalid Code.");
    EXPECT_TRUE(f.grid().row(2).code.isEmpty());
    EXPECT_EQ(f.grid().row(2).routinePrice, "1200.00");
    EXPECT_EQ(f.grid().Col(), acol::Code);

    // Nothing chosen: nothing written, on an empty row and on a priced row.
    ui.clear();
    // An unknown code on the refused row keeps its department name.
    lookup(f, 2, "ZQ", "NOPE");
    EXPECT_TRUE(f.grid().row(2).particular == "RESPIRATORY THERAPY");
    EXPECT_EQ(f.grid().row(2).routinePrice, "1200.00");
    // An unknown code on a priced row keeps that row's price and particular. Since the clear, two
    // invalid-code messages have been shown in all.
    f.grid().enterCell(1, acol::Code);
    f.grid().setTextMatrix(1, acol::Code, "NOPE");
    f.grid().enterKey();
    EXPECT_EQ(f.grid().row(1).price, "1200");
    EXPECT_EQ(f.grid().row(1).particular, "ARTERIAL BLOOD GAS");
    EXPECT_EQ(ui.texts(), (QStringList{"Invalid Code.", "Invalid Code."}));
}

TEST_P(AssessmentLookups, StockItems) {
    for (bool zeroCheck : {false, true}) {
        SCOPED_TRACE(zeroCheck);
        modGlobals.gblnAllowZeroOnHand = zeroCheck;
        ui.clear();
        frmAssessment f;
        walkIn(f);
        // An all-digit code is looked up directly. The price is written plain (25.5) and the
        // routine price with two decimals (25.50).
        lookup(f, 1, "PH", "3101");   // numeric: no list
        EXPECT_TRUE(ui.modalForms().isEmpty());
        EXPECT_EQ(f.grid().row(1).particular, "SALINE 1L");
        EXPECT_EQ(f.grid().row(1).price, "25.5");
        EXPECT_EQ(f.grid().row(1).routinePrice, "25.50");
        lookup(f, 2, "PH", "3102");
        // With the zero check on, the empty 3102 is refused and its row is cleared except for the
        // location.
        if (zeroCheck) {
            EXPECT_EQ(ui.lastText(), "MASK ADULT has no stocks left. The system can't process the specified item.");
            const cash::AssessmentRow& r = f.grid().row(2);
            EXPECT_TRUE(r.dept.isEmpty() && r.code.isEmpty() && r.particular.isEmpty() && r.price.isEmpty());
            EXPECT_EQ(r.location, "20");
        } else {
            EXPECT_EQ(f.grid().row(2).particular, "MASK ADULT");
        }
        lookup(f, 3, "PH", "9999");
        EXPECT_EQ(ui.lastText(), "Item not found on file.");
    }
}

// A typed name goes through the pick list, titled with the department's name
// in proper case; a list closed without a choice finds no item.
TEST_P(AssessmentLookups, StockItemsThroughThePickList) {
    modGlobals.gobjListDrugs = std::make_shared<Sarnet::clsListDrugs>();
    modGlobals.gobjListDrugs->InitConnection(&db());
    frmAssessment f;
    walkIn(f);
    // The handler chooses the list row whose code is 3101, as a user would after typing a name.
    ui.onModal(QStringLiteral("frmDrugList"), [](QDialog* d) {
        auto* list = static_cast<suite::PickList*>(d);
        for (int i = 0; i < list->rows().size(); ++i)
            if (list->rows()[i].code == QLatin1String("3101"))
                list->choose(i);
    });
    lookup(f, 1, "PH", "SAL");
    EXPECT_EQ(modGlobals.gobjListDrugs->ListTitle, "Pharmacy");
    EXPECT_FALSE(modGlobals.gobjListDrugs->DrugsORCSR);
    EXPECT_EQ(f.grid().row(1).code, "3101");
    EXPECT_EQ(f.grid().row(1).particular, "SALINE 1L");
    EXPECT_EQ(f.grid().row(1).routinePrice, "25.50");
    // A list rejected without a choice leaves the typed code and writes no price.
    ui.onModal(QStringLiteral("frmDrugList"), [](QDialog* d) { d->reject(); });
    ui.clear();
    lookup(f, 2, "PH", "MAS");
    EXPECT_EQ(ui.lastText(), "Item not found on file.");
    EXPECT_EQ(f.grid().row(2).code, "MAS") << "as typed: nothing is written";
    EXPECT_TRUE(f.grid().row(2).routinePrice.isEmpty());
}

TEST_P(AssessmentLookups, DoctorsFee) {
    frmAssessment f;
    walkIn(f);
    lookup(f, 1, "MD", "D001");
    const cash::AssessmentRow& r = f.grid().row(1);
    EXPECT_EQ(r.code, "D001");
    EXPECT_EQ(r.particular, "(PF) DR. SANTOS, RAMON");
    EXPECT_TRUE(r.price.isEmpty());
    EXPECT_TRUE(r.quantity.isEmpty());
    // A doctor's fee has no price or quantity, so the cursor goes to Amount, where the fee is
    // typed.
    EXPECT_EQ(f.grid().Col(), acol::Amount);
    lookup(f, 2, "MD", "NOBODY");
    EXPECT_EQ(ui.lastText(), "Invalid Code");
}

TEST_P(AssessmentLookups, HolidayGreetingMarquee) {
    frmAssessment f;
    open(f);
    modGlobals.gstrHolidayGreeting = "Hi";   // the load read today's (none)
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        // The timer step is called directly six times, and the caption is recorded after each.
        // Afterwards Timer1 must be stopped and Timer3 running.
        f.Timer2_Timer();
        shown << f.lblHoliday->text();
    }
    EXPECT_EQ(shown, (QStringList{"", "H", "Hi", "Hi", "H", "Hi"}));
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_TRUE(f.Timer3->isActive());
}

// The HMO switch is read again from the site table before every exam price:
// an in-patient at JEB in a coronary-care room takes the class rate, then
// the intensive-care rate once the switch is turned on.
TEST_P(AssessmentLookups, HmoSwitchReadBeforeEachPrice) {
    // Site JEB with the in-patient in room C-1, which is in station CCU, is the case whose price
    // depends on the switch.
    modGlobals.gstrClientName = "JEB";
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('C-1', 'C', 'CCU')"));
    addAdmission({"240005", "H4", false, false, 0, 0, "C-1", "D001"});
    frmAssessment f;
    open(f);
    f.txtSname->setText("LIM");
    f.txtIDNum->setText("240005");
    f.txtRoomClassID->setText("C");
    f.RoomStationID = "CCU";
    const char* expected[] = {"1500.00", "2400.00", "1500.00"};
    for (int i = 0; i < 3; ++i) {
        // i % 2 sets the switch to 0, 1, 0 for the three look-ups, so every price reads the table
        // anew.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET AllowHMOSocializedPricing = ?"), {i % 2});
        lookup(f, i + 1, "ZQ", i == 1 ? "NEB" : "ABG");
        if (i == 1)
            EXPECT_EQ(f.grid().row(2).routinePrice, "700.00") << "NEB's intensive-care rate";
        else
            EXPECT_EQ(f.grid().row(i + 1).routinePrice, expected[i]);
        // Row 1's code is renamed so the next ABG look-up is not refused as a duplicate.
        f.grid().updateRow(1, [](cash::AssessmentRow& r) { r.code = "X"; });   // no duplicate next time
    }
}

// The road of one assessment, as a user walks it: a walk-in, the doctor by
// code, an exam, a medicine and a doctor's fee priced by the real look-ups,
// "P&rint"; the list shows it unpaid, the cashier's stand-in pays it, the
// list shows the receipt, Revoke refuses it as paid and the re-print holds
// the same rows.
TEST_P(AssessmentLookups, TheRoadFromEntryToReceiptAndReprint) {
    modGlobals.gstrRevenueID = QStringLiteral("ZQ");
    // With revenue ZQ and the counter at 154, the saved assessment is numbered ZQ154 and the
    // counter moves to 155.
    db().execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = 154"));
    reports::CallLog::clear();
    QTemporaryDir dir;
    QStringList pdfs;
    // Each report viewer that opens is exported to the next slipN.pdf, giving one file per print.
    ui.onModal(QStringLiteral("frmReportViewer"), [&](QDialog* d) {
        auto* v = static_cast<frmReportViewer*>(d);
        ASSERT_TRUE(v->CRViewer1->reportSource());
        pdfs << dir.filePath(QStringLiteral("slip%1.pdf").arg(pdfs.size()));
        reports::exportPdf(*v->CRViewer1->reportSource(), pdfs.back());
    });

    frmAssessment f;
    open(f);
    search(f, 0, "W1 ");
    f.txtDoctorID->setText("D001");
    press(f.txtDoctorID, Qt::Key_Return);
    ASSERT_EQ(f.txtDoctor->text(), "DR. RAMON SANTOS");
    auto& g = f.grid();
    const auto quantity = [&](int row, const QString& q) {
        g.enterCell(row, acol::Quantity);
        g.setTextMatrix(row, acol::Quantity, q);
        g.enterKey();
    };
    lookup(f, 1, "ZQ", "ABG");
    quantity(1, "1");
    lookup(f, 2, "PH", "3101");
    // 20 exceeds the 10 on hand and is refused with the message. 2 is then taken: 2 × 25.50 =
    // 51.00.
    quantity(2, "20");   // above the stock of 10: refused
    EXPECT_EQ(ui.lastText(), "Available stock on hand for this item is: (10)\r\nPlease enter a quantity not greater than the stock on hand.");
    quantity(2, "2");
    lookup(f, 3, "MD", "D001");
    // The fee is typed on Amount. The gross is 1,200.00 + 51.00 + 500.00 = 1,751.00.
    g.setTextMatrix(3, acol::Amount, "500");
    g.enterKey();
    EXPECT_EQ(QStringList({g.row(1).amount, g.row(2).amount, g.row(3).amount}),
              QStringList({"1200.00", "51.00", "500.00"}));
    EXPECT_EQ(f.txtGross->text(), "1,751.00");
    ui.clear();
    f.cmdPrint->click();
    EXPECT_EQ(ui.texts(), QStringList{"Data Successfully Saved!"});
    EXPECT_FALSE(f.isVisible());

    const QString number = QStringLiteral("ZQ154");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum")).toInt(), 155);
    // The saved rows come in line order, all unpaid ("U"). The fee row's quantity is null, so it
    // reads as empty.
    const orvan::db::Recordset rows = db().query(QStringLiteral("SELECT RevenueID, ItemID, Quantity, Amount, Status, Description "
                                                     "FROM BILLING.tbCashAssessment WHERE RefNum = ? ORDER BY AssessLine"),
                                      {number});
    ASSERT_EQ(rows.recordCount(), 3);
    const QStringList expected[] = {{"ZQ", "ABG", "1", "1200.00", "U", "ARTERIAL BLOOD GAS"},
                                    {"PH", "3101", "2", "51.00", "U", "SALINE 1L"},
                                    {"MD", "D001", "", "500.00", "U", "(PF) DR. SANTOS, RAMON"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QStringList got{rows.text(i, "RevenueID"), rows.text(i, "ItemID"),
                              rows.value(i, "Quantity").isNull() ? QString() : QString::number(rows.number(i, "Quantity")),
                              Money::fromVariant(rows.value(i, "Amount")).toPlain(2), rows.text(i, "Status"),
                              rows.text(i, "Description")};
        EXPECT_EQ(got, expected[i]);
    }
    // The trail holds one remark per saved item and one for the save and print, each exactly once.
    for (const QString& remark : {QStringLiteral("Save Assessment for Patient: VILLAR( ZQ154 - ABG ) "),
                                  QStringLiteral("Save Assessment for Patient: VILLAR( ZQ154 - 3101 ) "),
                                  QStringLiteral("Save Assessment for Patient: VILLAR( ZQ154 - D001 ) "),
                                  QStringLiteral("Save/Print Assessment for Patient: VILLAR( ZQ154 ) ")})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs WHERE Remarks = ?"), {remark})
                      .toInt(),
                  1)
            << remark.toStdString();
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    // The report call's values carry the assessment number at index 3 and the copy label at index
    // 6.
    EXPECT_EQ(reports::CallLog::lastOpen()->values.value(3).toString(), number);
    EXPECT_EQ(reports::CallLog::lastOpen()->values.value(6).toString(), "ORIGINAL COPY");
    ASSERT_EQ(pdfs.size(), 1);
    const QString slip = pdfText(pdfs[0]);
    for (const QString& v : {number, QStringLiteral("ORIGINAL COPY"), QStringLiteral("ARTERIAL BLOOD GAS"),
                             QStringLiteral("SALINE 1L"), QStringLiteral("(PF) DR. SANTOS, RAMON"), QStringLiteral("1,200.00")})
        EXPECT_TRUE(slip.contains(v)) << v.toStdString() << " not on the slip:\n" << slip.toStdString();

    frmListAssessment l;
    l.load();
    l.show();
    l.txtAssesNo->setText(number);
    l.SearchAssessments();
    ASSERT_EQ(l.rows().size(), 1);
    EXPECT_EQ(l.mfgrdPatient->TextMatrix(1, 5), "UNPAID");
    EXPECT_EQ(l.mfgrdPatient->TextMatrix(1, 4), "1751.00");
    // payAssessment stands in for the cashier and returns the receipt number. Afterwards the list
    // shows the receipt in place of UNPAID.
    const QString receipt = cash::payAssessment(db(), number);
    EXPECT_TRUE(receipt.startsWith("OR"));
    l.SearchAssessments();
    ASSERT_EQ(l.rows().size(), 1);
    EXPECT_EQ(l.mfgrdPatient->TextMatrix(1, 5), receipt);
    ui.clear();
    l.cmdRevoke->click();
    // Revoke refuses a paid entry and leaves all three rows paid.
    EXPECT_EQ(ui.lastText(), "Entry is already Paid.");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment WHERE RefNum = ? AND Status = 'P'"),
                          {number}).toInt(), 3);
    l.cmdPrint->click();
    ASSERT_EQ(pdfs.size(), 2);
    // The re-print makes a second PDF labelled REPRINT COPY, with the same items and the unit
    // price 25.50.
    EXPECT_EQ(reports::CallLog::lastOpen()->values.value(6).toString(), "REPRINT COPY");
    const QString reprint = pdfText(pdfs[1]);
    for (const QString& v : {number, QStringLiteral("REPRINT COPY"), QStringLiteral("ARTERIAL BLOOD GAS"),
                             QStringLiteral("SALINE 1L"), QStringLiteral("(PF) DR. SANTOS, RAMON"), QStringLiteral("25.50")})
        EXPECT_TRUE(reprint.contains(v)) << v.toStdString() << " not on the re-print:\n" << reprint.toStdString();
}

// The parameterized tests of each fixture are instantiated through the shared macro; a TEST_P runs
// only once its fixture is instantiated.
ORVAN_BOTH_BACKENDS(AssessmentForm);
ORVAN_BOTH_BACKENDS(AssessmentLookups);
ORVAN_BOTH_BACKENDS(AssessmentEditors);

} // namespace
} // namespace orvan::test

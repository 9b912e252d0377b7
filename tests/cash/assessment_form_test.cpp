// The cash assessment window under the offscreen platform, against a real
// database: its opening, the patient searches, the requesting doctor, the
// grid's editors and the close question.
#include "AssessmentFakes.h"
#include "cash/frmAssessment.h"
#include "patients/PatientListsFixture.h"
#include "patients/frmCashWalkIn.h"
#include "patients/frmPatientList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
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

namespace acol = orvan::cash::acol;

namespace orvan::test {
namespace {

void press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
}
void typeKeys(QWidget* w, const QString& text) {
    for (const QChar ch : text)
        press(w, ch.isLetter() ? int(ch.toUpper().unicode()) : int(ch.unicode()), QString(ch));
}

class AssessmentForm : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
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
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName) "
                                    "VALUES ('W1', 'VILLAR', 'NOEL', 'A'), ('W2', 'DIAZ', 'MAE', ''), "
                                    "('W3', 'DIAZ', 'LEO', '')"));
    }
    void open(frmAssessment& f) {
        f.load();
        f.show();
        f.activateWindow();
        QApplication::processEvents();
    }
    void search(frmAssessment& f, int kind, const QString& name) {
        f.optType[kind]->setChecked(true);
        f.txtSname->setReadOnly(false);
        f.txtSname->setText(name);
        press(f.txtSname, Qt::Key_Return);
    }
    // Answers the patient picker with the row showing the number, or Exit.
    void pickPatient(const QString& hosp) {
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
    QStringList boxes(const frmAssessment& f) {
        return {f.txtHospNum->text(), f.txtIDNum->text(), f.txtSname->text(), f.txtFname->text(),
                f.txtMname->text(), f.txtRoomClassID->text(), f.txtRoomID->text(), f.RoomStationID};
    }
};

TEST_P(AssessmentForm, OpeningState) {
    struct Case { bool walkIn, allowMarkup, markup; };
    for (const Case c : {Case{false, false, false}, Case{true, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.walkIn << c.allowMarkup << c.markup);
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
        EXPECT_EQ(f.grdTable->Rows(), 2);
        EXPECT_EQ(f.grdTable->Cols(), 14);
        EXPECT_EQ(f.grdTable->TextMatrix(0, 1), "Department");
        EXPECT_NEAR(f.grdTable->ColWidth(3), 4000, 15);
        EXPECT_EQ(f.grdTable->ColWidth(13), 0);
        f.txtSname->setText("X");
        EXPECT_TRUE(f.fraExams->isEnabled());
        f.txtSname->clear();
        EXPECT_FALSE(f.fraExams->isEnabled());
    }
}

TEST_P(AssessmentForm, EnterWithNoKindChosenDoesNothing) {
    frmAssessment f;
    open(f);
    f.txtSname->setText("REYES");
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
    search(f, 0, "NOBODY");
    EXPECT_EQ(f.txtSname->text(), "NOBODY");
    EXPECT_EQ(f.txtHospNum->text(), "W3");

    // A regular patient clears the doctor typed before.
    f.txtDoctorID->setText("D001");
    f.txtDoctor->setText("DR. RAMON SANTOS");
    ui.clear();
    search(f, 1, "240004");
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_EQ(boxes(f), (QStringList{"H4", "240004", "LIM", "CARLO", "", "A", "", ""}));
    EXPECT_TRUE(f.txtDoctorID->text().isEmpty());
    EXPECT_TRUE(f.txtDoctor->text().isEmpty());
    ui.clear();
    pickPatient("240003");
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
    EXPECT_EQ(boxes(f), (QStringList{"H1", "240001", "REYES", "SEAN", "PATRICK", "C", "N-1", "NUR"}));

    // A walk-in found after the in-patient: the room is cleared.
    search(f, 0, "W1");
    EXPECT_EQ(boxes(f), (QStringList{"W1", "CASH", "VILLAR", "NOEL", "A", "A", "", ""}));
}

TEST_P(AssessmentForm, RequestingDoctor) {
    frmAssessment f;
    open(f);
    f.txtSname->setText("X");
    // By code: the name, the search's code, and the focus moved on by Tab.
    f.txtDoctorID->setFocus();
    f.txtDoctorID->setText("d001");
    press(f.txtDoctorID, Qt::Key_Return);
    EXPECT_EQ(f.txtDoctor->text(), "DR. RAMON SANTOS");
    EXPECT_EQ(f.txtDoctorID->text(), "D001");
    EXPECT_TRUE(modGlobals.gobjCodeSearch->SearchMode);
    EXPECT_FALSE(f.txtDoctorID->hasFocus());
    EXPECT_FALSE(f.grdTable->hasFocus());
    // "...": the other name format; the focus stays.
    f.txtDoctor->setText("SANTI");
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
    f.txtDoctorID->setText("0");
    press(f.txtDoctorID, Qt::Key_Return);
    EXPECT_TRUE(f.txtDoctor->isEnabled());
    EXPECT_TRUE(f.txtDoctor->hasFocus());
    f.txtDoctor->clear();
    typeKeys(f.txtDoctor, "Dr. Cruz");
    EXPECT_EQ(f.txtDoctor->text(), "Dr. Cruz");
    press(f.txtDoctor, Qt::Key_Return);
    EXPECT_TRUE(f.grdTable->hasFocus());
}

class AssessmentEditors : public AssessmentForm {
protected:
    void click(frmAssessment& f, int row, int col) {
        FlexGrid_click(*f.grdTable, row, col);
    }
    static void FlexGrid_click(ui::FlexGrid& g, int row, int col) {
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
    typeKeys(f.txtEntry, "x1");
    press(f.txtEntry, Qt::Key_Return);
    // The combo over Type, at the cell's width, ROUTINE on entering.
    ASSERT_EQ(f.editor().shownEditor(), f.cboEntry);
    EXPECT_EQ(f.cboEntry->x(), f.grdTable->cellRect(1, acol::Type).x());
    EXPECT_EQ(f.cboEntry->width(), f.grdTable->cellRect(1, acol::Type).width());
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Type), "ROUTINE");
    typeKeys(f.cboEntry, "s");
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Type), "STAT");
    typeKeys(f.cboEntry, "x");
    EXPECT_EQ(f.cboEntry->currentText(), "STAT");
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Price), "150");
    press(f.cboEntry, Qt::Key_Return);
    // Quantity opens with "1" selected; letters are dropped.
    ASSERT_EQ(f.editor().shownEditor(), f.txtEntry);
    EXPECT_EQ(f.grdTable->Col(), acol::Quantity);
    EXPECT_EQ(f.txtEntry->selectedText(), "1");
    typeKeys(f.txtEntry, "2a");
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Quantity), "2");
    // Esc hides the box; the cell keeps what was typed.
    press(f.txtEntry, Qt::Key_Escape);
    EXPECT_EQ(f.editor().shownEditor(), nullptr);
    EXPECT_EQ(f.grdTable->TextMatrix(1, acol::Quantity), "2");
    click(f, 1, acol::Quantity);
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
        f.cmdClose->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(ui.texts().isEmpty());
    }
    frmAssessment f;
    open(f);
    f.txtSname->setText("REYES");
    ui.answer(ui::Answer::No);
    f.cmdClose->click();
    EXPECT_EQ(ui.texts(), QStringList{"Abandon current entry?"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtSname->text(), "REYES");
    ui.answer(ui::Answer::Yes);
    f.cmdClose->click();
    EXPECT_FALSE(f.isVisible());
}

ORVAN_BOTH_BACKENDS(AssessmentForm);
ORVAN_BOTH_BACKENDS(AssessmentEditors);

} // namespace
} // namespace orvan::test

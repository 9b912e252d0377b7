// The precautions window and GetPrecaution.
#include "RequestsFixture.h"
#include "requests/PatientPrecautions.h"
#include "requests/frmPrecautions.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

// Tests the precautions note of a patient: reading it by id, and editing it in a form that must be
// confirmed and signed before it is saved. SetUp seeds a note in each history table, keyed by
// IDNum: 240001 and the lowercase 77001b in tbPatientHistory, the uppercase 77001B in
// tbOutpatientHistory. It also seeds a login row for employee 0001 whose Remarks start empty.
// cmdBtn[1] switches the form from Edit to Save. A save passes a Yes/No question, then the
// frmTransaction_UserValidation modal, then the update and the login remark. signer() stubs that
// modal by setting gstrValidatedBy, and stored() reads a table's note back.
class PrecautionsTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Precautions) VALUES ('240001', 'FALL RISK')"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutpatientHistory (IDNum, Precautions) VALUES ('77001B', 'LATEX ALLERGY')"));
        // This id differs from the outpatient one only by case. The read cases expect each id to
        // return its own note, so case decides which row is found.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Precautions) VALUES ('77001b', 'ADMISSION b')"));
        // Remarks of this single login row is where a successful save writes its trail note; the
        // failing-save test expects it to stay empty.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, Remarks) "
                                    "VALUES (1, '0001', ?, '')"),
                     {db().serverNow()});
    }
    // The signer of the validation dialog, or nobody.
    void signer(const QString& code) {
        // The lambda copies code. An empty code means nobody signed, and the save is dropped.
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [code](QDialog*) { modGlobals.gstrValidatedBy = code; });
    }
    // The table name is spliced into the SQL text, while the id is bound as a parameter.
    QString stored(const char* table, const char* id) {
        return db().scalar(QStringLiteral("SELECT Precautions FROM PATIENT_DATA.") + QLatin1String(table) +
                               QStringLiteral(" WHERE IDNum = ?"),
                           {QString::fromLatin1(id)})
            .toString();
    }
};

TEST_P(PrecautionsTest, ReadsTheHistoryTableTheNumberNames) {
    struct Case { const char* id; const char* note; };
    // A padded id still finds 240001. An unknown id and a quoted SQL fragment both read as an
    // empty note.
    const Case cases[] = {{"240001", "FALL RISK"}, {" 240001 ", "FALL RISK"}, {"77001B", "LATEX ALLERGY"},
                          {"77001b", "ADMISSION b"}, {"999999", ""}, {"'; DROP TABLE x; --", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(frmPrecautions::GetPrecaution(QString::fromLatin1(c.id)), QString::fromLatin1(c.note));
    }
    // No case, not even the not-found ones, shows a message.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(PrecautionsTest, EditValidateAndSave) {
    frmPrecautions f;
    f.IdNum = QStringLiteral("77001B");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Precautions Entry"));
    EXPECT_EQ(f.txtPrecautions->toPlainText(), QStringLiteral("LATEX ALLERGY"));
    // The form opens viewing, with the text locked.
    EXPECT_TRUE(f.txtPrecautions->isReadOnly());
    // In view mode the button unlocks the text and becomes Save.
    f.cmdBtn[1]->click();
    EXPECT_FALSE(f.txtPrecautions->isReadOnly());
    EXPECT_EQ(f.cmdBtn[1]->text(), QStringLiteral("Save"));
    // The apostrophes check that the note survives quoting on its way to the database.
    const QString note = QStringLiteral("LATEX ALLERGY; O'BRIEN'S NOTE");
    f.txtPrecautions->setPlainText(note);

    // "No" to the question: still editing, nothing saved.
    ui.answer(ui::Answer::No);
    f.cmdBtn[1]->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("You are about to save the changes made. Do you want to continue?"));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Confirmation"));
    // Answering No stops before the validation modal is opened.
    EXPECT_TRUE(ui.modalForms().isEmpty());
    // Nobody signs: nothing saved.
    signer(QString());
    f.cmdBtn[1]->click();
    // The modal did open this time, but with no signer nothing is written and the form stays open.
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmTransaction_UserValidation")});
    EXPECT_EQ(stored("tbOutpatientHistory", "77001B"), QStringLiteral("LATEX ALLERGY"));
    EXPECT_TRUE(f.isVisible());

    signer(QStringLiteral("0007"));
    ui.clear();
    f.cmdBtn[1]->click();
    // Only these two texts appear because the messages were cleared before the click: the
    // confirmation and the success notice.
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                                       QStringLiteral("Successfully updated precautions for the patient.")}));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Notification"));
    EXPECT_EQ(stored("tbOutpatientHistory", "77001B"), note);
    // The lowercase twin in the other table keeps its note, so the update touched only the
    // outpatient row.
    EXPECT_EQ(stored("tbPatientHistory", "77001b"), QStringLiteral("ADMISSION b"));
    EXPECT_FALSE(f.isVisible());
    // The login remark is built by PatientPrecautions::trailNote from the new note, the id and
    // signer 0007.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin")).toString(),
              requests::PatientPrecautions::trailNote(note, QStringLiteral("77001B"), QStringLiteral("0007")));
}

TEST_P(PrecautionsTest, AVisitWithoutHistoryIsToldSoAndCloseDiscards) {
    frmPrecautions f;
    f.IdNum = QStringLiteral("555555");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.txtPrecautions->toPlainText(), QString());
    // Enters edit mode for 555555, which has a row in neither history table.
    f.cmdBtn[1]->click();
    f.txtPrecautions->setPlainText(QStringLiteral("ISOLATION"));
    signer(QStringLiteral("0007"));
    f.cmdBtn[1]->click();
    // Even signed, the save is refused: the form stays open and no login remark is written.
    EXPECT_EQ(ui.lastText(), QStringLiteral("No history record was found for this patient."));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin")).toString(), QString());

    // cmdBtn[0] closes the form and drops the typed ISOLATION.
    f.cmdBtn[0]->click();
    EXPECT_FALSE(f.isVisible());
    // The next opening reads afresh, viewing.
    frmPrecautions again;
    again.IdNum = QStringLiteral("240001");
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.txtPrecautions->toPlainText(), QStringLiteral("FALL RISK"));
    // A new instance starts in view mode again with the button reading Edit.
    EXPECT_EQ(again.cmdBtn[1]->text(), QStringLiteral("Edit"));
}

// Instantiates this TEST_P suite under the macro's parameter set.
ORVAN_BOTH_BACKENDS(PrecautionsTest);

} // namespace
} // namespace orvan::test

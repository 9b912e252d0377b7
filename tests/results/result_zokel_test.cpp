// The interpretation picker and the blood-gas form of site ZOKEL: load, the
// O2-device ticks, saves and marks, the refusals, closing, keys and print.
#include "ResultFormFixture.h"
#include "results/frmListInterpretations.h"
#include "results/frmResultVer2.h"
#include "core/Vb.h"
#include "platform/widgets/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace orvan::test {
namespace {

class InterpretationPickerTest : public ResultFormTest {};

// Each case opens the picker over a fresh box holding OLD TEXT; the picker either puts one row's
// interpretation into the box or leaves the box as it was, and every case's action closes the
// dialog.
TEST_P(InterpretationPickerTest, PicksReplaceTheBoxOrLeaveIt) {
    // The doubled quote in the SQL literal stores a single apostrophe, so the grid and the box
    // must show and copy "O'NEIL" as it was stored, with no backtick.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanInterpretation (InterpretationID, Interpretation) "
                                "VALUES ('K1', 'FIRST TEXT'), ('K2', 'SECOND O''NEIL TEXT')"));
    // name labels the SCOPED_TRACE, act runs while the dialog is shown, and expected is the box
    // text after pickInto returns.
    struct Case {
        const char* name;
        std::function<void(frmListInterpretations*)> act;
        QString expected;
    };
    const QString old = QStringLiteral("OLD TEXT");
    const Case cases[] = {
        {"OK without a click picks the first row", [](frmListInterpretations* f) { f->cmdOk->click(); }, "FIRST TEXT"},
        {"a key with blanks is searched without them",
         [](frmListInterpretations* f) {
             // Row 1 is the row OK takes when nothing was clicked, and its key cell now holds "
             // K2 " with blanks around it: the lookup trims the key and searches by it, so row 2's
             // text arrives though row 1 was the row picked.
             f->mshflxgrdInterpretation->setTextMatrix(1, 0, QStringLiteral("  K2 "));
             f->cmdOk->click();
         },
         "SECOND O'NEIL TEXT"},
        {"a double-click picks its row",
         [](frmListInterpretations* f) {
             // The current cell is moved to row 2 before the signal is emitted by hand, as a real
             // double-click would leave it, so the pick follows that row.
             f->mshflxgrdInterpretation->setCurrentCell(2, 1);
             emit f->mshflxgrdInterpretation->cellDoubleClicked(2, 1);
         },
         "SECOND O'NEIL TEXT"},
        {"a key not found leaves the box",
         [](frmListInterpretations* f) {
             // A key that the table lacks finds nothing; the box keeps OLD TEXT while the dialog
             // still closes.
             f->mshflxgrdInterpretation->setTextMatrix(1, 0, QStringLiteral("K9"));
             f->cmdOk->click();
         },
         old},
        {"Cancel leaves the box", [](frmListInterpretations* f) { f->cmdCancel->click(); }, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case, so a text written by one case cannot be mistaken for another
        // case's result.
        QTextEdit box;
        box.setPlainText(old);
        bool open = false;
        // The handler runs once the dialog is shown modally: three rows are the fixed header row
        // plus the two seeded rows, and the interpretation text sits in column 1.
        ui.onModal(QStringLiteral("frmListInterpretations"), [&](QDialog* d) {
            auto* f = static_cast<frmListInterpretations*>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("List of Interpretations"));
            EXPECT_EQ(f->mshflxgrdInterpretation->Rows(), 3);
            EXPECT_EQ(f->mshflxgrdInterpretation->TextMatrix(2, 1), QStringLiteral("SECOND O'NEIL TEXT"));
            EXPECT_EQ(f->mshflxgrdInterpretation->ColWidth(0), 1500);
            c.act(f);
            // Read after the action: every case expects its action to close the dialog.
            open = f->isVisible();
        });
        // Blocks while the modal dialog is open; the handler above drives it, and any pick is
        // written into the box before this call returns.
        frmListInterpretations::pickInto(&box);
        EXPECT_EQ(box.toPlainText(), c.expected);
        EXPECT_FALSE(open);
    }
    // An empty list: an empty grid, and OK changes nothing.
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanInterpretation"));
    QTextEdit box;
    box.setPlainText(old);
    ui.onModal(QStringLiteral("frmListInterpretations"), [&](QDialog* d) {
        auto* f = static_cast<frmListInterpretations*>(d);
        // With no rows the grid may keep one blank data row or none, so only an upper bound is
        // checked.
        EXPECT_LE(f->mshflxgrdInterpretation->Rows(), 2);
        EXPECT_EQ(f->mshflxgrdInterpretation->TextMatrix(1, 0), QString());
        f->cmdOk->click();
    });
    frmListInterpretations::pickInto(&box);
    EXPECT_EQ(box.toPlainText(), old);
    // An empty list is not reported with a message box.
    EXPECT_TRUE(ui.messages().isEmpty());
}

class ZokelFormTest : public ResultFormTest {
protected:
    // Opens the shared Default instance of frmResultVer2 for request num; stored chooses loading a
    // saved result, act runs while the form is shown, and hospNum and idNum pick the patient whose
    // header is loaded.
    frmResultVer2& open(const QString& num, bool stored, const std::function<void(frmResultVer2&)>& act,
                        const QString& hospNum = QStringLiteral("H1"), const QString& idNum = QStringLiteral("A1")) {
        return showResultForm(ui, frmResultVer2::Default(), num, stored, act, hospNum, idNum);
    }
    // A stored ZOKEL result saved through the store.
    void storeResult(const Request& r, const QString& devices, const QString& interpretation = QStringLiteral("STORED NOTE")) {
        results::FullSave s;
        s.header = {r.hospNum, r.idNum, r.requestNum, r.itemId, QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                    QDateTime(QDate(2026, 12, 1), QTime(10, 15)), r.patientType, QStringLiteral("0001"),
                    QStringLiteral("D01"), interpretation};
        s.entry.args = {r.requestNum, interpretation};
        for (int i = 1; i <= 11; ++i) s.entry.args << QStringLiteral("s%1").arg(i);
        s.entry.args << devices << QStringLiteral("PNEUMONIA") << QStringLiteral("R07") << QStringLiteral("0001");
        s.station = {r.patientType, r.itemId, r.idNum, r.idNum, r.nurseRequestNum, r.requestNum, r.refNum};
        // Saved on the test's own connection, so the stored row is there before the form opens.
        results::ResultStore(db()).save(s);
    }
    // Typing R07 and then clicking the lookup button gives the form an Orvanologist code; a name
    // typed without that click is saved with no code.
    static void fill(frmResultVer2& f) {
        for (int i = 0; i < 11; ++i) f.txtEntry[size_t(i)]->setText(QStringLiteral("v%1").arg(i + 1));
        f.txtDiagnosis->setText(QStringLiteral("COPD"));
        f.txtOrvanologist->setText(QStringLiteral("R07"));
        f.cmdOrvanologist->click();
    }
    // One bool per O2-device box, in the order of chkABG.
    static QVector<bool> ticks(const frmResultVer2& f) {
        QVector<bool> t;
        for (QCheckBox* c : f.chkABG) t << c->isChecked();
        return t;
    }
};

TEST_P(ZokelFormTest, LoadsANewAndAStoredResult) {
    // Request 900 with nurse request N900, loaded as a new result.
    abg(QStringLiteral("900"), QStringLiteral("N900"));
    open(QStringLiteral("900"), false, [](frmResultVer2& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Brenmark Result"));
        EXPECT_EQ(f.pos(), QPoint(0, 0));
        EXPECT_EQ(f.txtLname->text(), QStringLiteral("DELA PAZ"));
        EXPECT_EQ(f.txtBdate->text(), QStringLiteral("04/02/1970"));
        EXPECT_EQ(f.txtRoom->text(), QStringLiteral("301"));
        EXPECT_EQ(f.txtAdmDate->text(), QStringLiteral("11/30/2026 02:00:00 PM"));
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("900"));
        EXPECT_EQ(f.txtTransDate->text(), QStringLiteral("12/01/2026 08:30:00 AM"));
        EXPECT_EQ(f.txtExamName->text(), QStringLiteral("ARTERIAL BLOOD GAS"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("REYES, JOSE M"));
        // A new result's date comes from the clock, so only that it parses is checked.
        EXPECT_TRUE(Vb::ToDateTime(f.txtResultDate->text()).has_value());
        EXPECT_EQ(f.txtNormal[1]->text(), QStringLiteral("35-45 mmHg"));
        for (QLineEdit* n : f.txtNormal) EXPECT_TRUE(n->isReadOnly() && !n->isEnabled());
        EXPECT_FALSE(f.cmdListInterpretations->isVisible());
        EXPECT_EQ(f.sstbResultEntry->currentIndex(), 0);
        // A fresh form with no interpretation counts as no unsaved changes.
        EXPECT_FALSE(f.unsavedChanges());
    });
    // Stored: positions 2 to 12, the ticks from ABG, the diagnosis, the Orvanologist.
    Request r = abg(QStringLiteral("901"));
    // Five parts with only the second set, so only the second box ticks.
    storeResult(r, QStringLiteral("0|1|0|0|0|"));
    // Removing D01 makes the doctor's name lookup fail when the form loads.
    db().execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = 'D01'"));
    open(QStringLiteral("901"), true, [](frmResultVer2& f) {
        for (int i = 0; i < 11; ++i) EXPECT_EQ(f.txtEntry[size_t(i)]->text(), QStringLiteral("s%1").arg(i + 1));
        EXPECT_EQ(ticks(f), (QVector<bool>{false, true, false, false, false}));
        EXPECT_EQ(f.txtDiagnosis->text(), QStringLiteral("PNEUMONIA"));
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
        EXPECT_EQ(f.orvanologistCode(), QStringLiteral("R07"));
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("STORED NOTE"));
        // The stored note in txtResult counts as unsaved changes; clearing it before the act ends
        // lets the form close without the exit question.
        EXPECT_TRUE(f.unsavedChanges());
        EXPECT_EQ(f.txtResultDate->text(), QStringLiteral("12/01/2026 10:15:00 AM"));
        // The doctor the code search no longer finds keeps its code.
        EXPECT_EQ(f.txtDoctor->text(), QString());
        EXPECT_EQ(f.doctorCode(), QStringLiteral("D01"));
        f.txtResult->clear();
    });
    // Fewer parts tick what they have; an empty string ticks nothing.
    for (const auto& [abgText, expected] : {std::pair{QStringLiteral("1|1|"), QVector<bool>{true, true, false, false, false}},
                                           std::pair{QString(), QVector<bool>(5, false)}}) {
        // The text is bound as a parameter, so the empty QString goes into ABG as it is.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET ABG = ? WHERE RequestNum = '901'"), {abgText});
        open(QStringLiteral("901"), true, [&](frmResultVer2& f) {
            EXPECT_EQ(ticks(f), expected);
            f.txtResult->clear();
        });
    }
    // The header from each source.
    struct Source { QString hospNum, idNum, lname, room, admDate; };
    // For W1 the admission date is expected to be today's date by the server's clock.
    const QString today = Vb::DateText(db().serverNow().date());
    // H1/O1 and W1/O9 find an outpatient header; Z9 finds none and every header box stays blank.
    for (const Source& s : {Source{"H1", "O1", "DELA PAZ", "OPD", "12/01/2026 07:45:00 AM"},
                            Source{"W1", "O9", "CRUZ", "OPD", today}, Source{"Z9", "Z9", "", "", ""}}) {
        SCOPED_TRACE(s.hospNum.toStdString());
        open(QStringLiteral("900"), false, [&](frmResultVer2& f) {
            EXPECT_EQ(f.txtLname->text(), s.lname);
            EXPECT_EQ(f.txtRoom->text(), s.room);
            EXPECT_EQ(f.txtAdmDate->text(), s.admDate);
            // The id number is shown only when a header was found, which is when a room is shown.
            EXPECT_EQ(f.txtIdNum->text(), s.room.isEmpty() ? QString() : s.idNum);
            EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("900"));
        }, s.hospNum, s.idNum);
    }
    // Nothing across the loads raised a message box.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(ZokelFormTest, SavesMarkAndStoreEveryArgumentInItsPlace) {
    abg(QStringLiteral("910"), QStringLiteral("N910"));
    open(QStringLiteral("910"), false, [](frmResultVer2& f) {
        fill(f);
        f.chkABG[0]->setChecked(true);
        f.chkABG[4]->setChecked(true);
        // A short date form, "3/5/2024 2:05 PM", is parsed as 2024-03-05 14:05, which is what the
        // log book receives.
        f.txtResultDate->setText(QStringLiteral("3/5/2024 2:05 PM"));
        // Typing goes through the key handler, which turns each apostrophe into a backtick.
        type(f.txtResult, QStringLiteral("O'NEIL"));
        // Pasted text bypasses the key handler, yet the stored interpretation has backticks, so
        // the save converts apostrophes as well.
        f.txtResult->insertPlainText(QStringLiteral(" PASTED'"));
        f.txtDiagnosis->setText(QStringLiteral("CHILD'S"));
        f.cmdSave->click();
        // A successful save closes the form.
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    const QString t = QStringLiteral("CLINICAL_AREA.tbOrvanResult");
    const QString h = QStringLiteral("CLINICAL_AREA.tbOrvanLogBook");
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(column(t, QStringLiteral("Result%1").arg(i), "910").toString(), QStringLiteral("v%1").arg(i));
    // Ticks 0 and 4 give one digit and one bar per box: "1|0|0|0|1|".
    EXPECT_EQ(column(t, "ABG", "910").toString(), QStringLiteral("1|0|0|0|1|"));
    EXPECT_EQ(column(t, "Diagnosis", "910").toString(), QStringLiteral("CHILD`S"));
    EXPECT_EQ(column(t, "orvanologist", "910").toString(), QStringLiteral("R07"));
    EXPECT_EQ(column(t, "RT", "910").toString(), QStringLiteral("0001"));
    EXPECT_EQ(column(t, "Interpretation", "910").toString(), QStringLiteral("O`NEIL PASTED`"));
    EXPECT_EQ(column(h, "Interpretation", "910").toString(), QStringLiteral("O`NEIL PASTED`"));
    EXPECT_EQ(column(h, "HospNum", "910").toString(), QStringLiteral("H1"));
    EXPECT_EQ(column(h, "IdNum", "910").toString(), QStringLiteral("A1"));
    EXPECT_EQ(column(h, "ItemID", "910").toString(), QStringLiteral("ABG"));
    EXPECT_EQ(column(h, "DoctorID", "910").toString(), QStringLiteral("D01"));
    EXPECT_EQ(column(h, "RT", "910").toString(), QStringLiteral("0001"));
    EXPECT_EQ(column(h, "PatientType", "910").toString(), QStringLiteral("I"));
    // The result date is the one typed; the transaction date is the request's own 08:30.
    EXPECT_EQ(column(h, "ResultDate", "910").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 5)));
    EXPECT_EQ(column(h, "TransDate", "910").toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
    // A save from a new opening marks the request and both nurse-station rows W and sets resultby
    // on the station row.
    EXPECT_EQ(requestStatus("910"), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses("N910"), (QStringList{"W", "W"}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT resultby FROM STATION.tbNurseLogBook WHERE RequestNum = 'N910'")).toString(),
              QStringLiteral("0001"));
    // Only the open and the Save click are in the trail; the successful save adds no exit entry.
    EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; Click Save; "));

    // Stored: mode "1", the status and the station rows left as they are.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '910'"));
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = 'N910'"));
    open(QStringLiteral("910"), true, [](frmResultVer2& f) {
        EXPECT_EQ(ticks(f), (QVector<bool>{true, false, false, false, true}));
        f.txtEntry[5]->setText(QStringLiteral("7.40"));
        f.cmdSave->click();
    });
    EXPECT_EQ(column(t, "Result6", "910").toString(), QStringLiteral("7.40"));
    EXPECT_EQ(column(t, "Result1", "910").toString(), QStringLiteral("v1"));
    // A stored save leaves the request status as it was.
    EXPECT_EQ(requestStatus("910"), QStringLiteral("X"));
    EXPECT_EQ(stationStatuses("N910"), (QStringList{"W", "X"}));
    // The re-save rewrote the log book's row instead of adding one.
    EXPECT_EQ(count(h), 1);

    // A new opening of a request that has a result row: mode "1" and still marked.
    open(QStringLiteral("910"), false, [](frmResultVer2& f) {
        EXPECT_EQ(ticks(f), QVector<bool>(5, false));
        EXPECT_EQ(f.txtEntry[0]->text(), QString());
        // A name typed by hand, without the lookup click.
        f.txtOrvanologist->setText(QStringLiteral("DR. TYPED BY HAND"));
        f.chkABG[0]->setChecked(true);
        f.chkABG[4]->setChecked(true);
        f.cmdSave->click();
    });
    EXPECT_EQ(requestStatus("910"), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses("N910"), (QStringList{"W", "W"}));
    EXPECT_EQ(column(t, "ABG", "910").toString(), QStringLiteral("1|0|0|0|1|"));
    // A name typed by hand passes the check; a new result then has no code.
    EXPECT_EQ(column(t, "orvanologist", "910").toString(), QString());
    EXPECT_EQ(count(t), 1);
}

TEST_P(ZokelFormTest, RefusalsStoreNothingAndKeepTheFormOpen) {
    abg(QStringLiteral("920"), QStringLiteral("N920"));
    struct Case {
        const char* name;
        QString requestNum;
        std::function<void(frmResultVer2&)> prepare;
        QString message;
    };
    // Each case leaves a single reason for refusal and names the message both Save and Save and
    // Print must show.
    const Case cases[] = {
        {"empty Orvanologist", QStringLiteral("920"), [](frmResultVer2& f) { f.txtOrvanologist->setText(QStringLiteral("  ")); },
         QStringLiteral("Orvanologist is empty!")},
        {"no request loaded", QStringLiteral("999"), [](frmResultVer2&) {}, QStringLiteral("No request is loaded.")},
        {"a result date that is no date", QStringLiteral("920"),
         [](frmResultVer2& f) { f.txtResultDate->setText(QStringLiteral("13/45/2024")); },
         QStringLiteral("Result Date is not a valid date.")},
        {"an empty result date", QStringLiteral("920"), [](frmResultVer2& f) { f.txtResultDate->clear(); },
         QStringLiteral("Result Date is not a valid date.")},
        {"a request revoked meanwhile", QStringLiteral("920"),
         [this](frmResultVer2&) {
             // The status changes after the form has loaded, so the refusal comes from a check
             // made at save time.
             db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = '920'"));
         },
         QStringLiteral("This request was cancelled; the result was not saved.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and report calls are cleared for each case, so one case's leftovers are not
        // counted in the next.
        ui.clear();
        reports::CallLog::clear();
        open(c.requestNum, false, [&](frmResultVer2& f) {
            // A valid Orvanologist is set first so that prepare alone causes the refusal; the
            // first case then blanks it, and here blanks count as empty.
            f.txtOrvanologist->setText(QStringLiteral("R07"));
            f.cmdOrvanologist->click();
            c.prepare(f);
            // Save and Save and Print each refuse with the same message under the caption
            // "Message", and the form stays open.
            for (QPushButton* b : {f.cmdSave, f.cmdPrint}) {
                b->click();
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(ui.lastText(), c.message);
                EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
            }
        });
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook")), 0);
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 0);
        // The refused Save and Print opened no report.
        EXPECT_TRUE(reports::CallLog::opens().isEmpty());
    }
    // The station rows were never marked in any case.
    EXPECT_EQ(stationStatuses("N920"), (QStringList{"X", "X"}));
}

TEST_P(ZokelFormTest, ClosingKeysAndTheHiddenButton) {
    abg(QStringLiteral("930"));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanInterpretation (InterpretationID, Interpretation) "
                                "VALUES ('K1', 'CANNED TEXT')"));
    // Values alone: Cancel closes without a question.
    open(QStringLiteral("930"), false, [](frmResultVer2& f) {
        f.txtEntry[5]->setText(QStringLiteral("7.1"));
        f.cmdCancel->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; Click Cancel; "));

    // An interpretation: No keeps the form, Yes closes it; the exit entry after each.
    ui.answer(ui::Answer::No);
    ui.answer(ui::Answer::Yes);
    open(QStringLiteral("930"), false, [](frmResultVer2& f) {
        type(f.txtResult, QStringLiteral("o'neil"));
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("o`neil"));
        f.txtDoctor->clear();
        type(f.txtDoctor, QStringLiteral("d0'1"));
        // The doctor box upper-cases what is typed and also turns the apostrophe into a backtick.
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("D0`1"));
        f.cmdCancel->click();
        EXPECT_TRUE(f.isVisible());
        f.cmdCancel->click();
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Are you sure you want to exit without saving?"));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Question);
    // Each Cancel that asks adds an exit entry to the trail, even when No keeps the form open.
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Cancel; Exit Result Entry Form; Click Cancel; Exit Result Entry Form; ")));

    // The hidden button, clicked from here: its entry, then the picker fills txtResult.
    ui.clear();
    // OK with no row clicked picks the first row, the only one seeded here.
    ui.onModal(QStringLiteral("frmListInterpretations"), [](QDialog* d) { static_cast<frmListInterpretations*>(d)->cmdOk->click(); });
    // Yes answers the exit question raised when the form closes with an interpretation in it.
    ui.answer(ui::Answer::Yes);
    open(QStringLiteral("930"), false, [](frmResultVer2& f) {
        EXPECT_FALSE(f.cmdListInterpretations->isVisible());
        f.txtResult->setPlainText(QStringLiteral("TYPED"));
        // click() works on a hidden button; the pick replaces the typed text.
        f.cmdListInterpretations->click();
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("CANNED TEXT"));
        // Enter in a value box moves on as Tab does.
        f.activateWindow();
        f.txtEntry[5]->setFocus();
        press(f.txtEntry[5], Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), f.txtEntry[5]);
        f.close();
    });
    EXPECT_TRUE(trail().contains(QStringLiteral("Click Interpretation; ")));
}

TEST_P(ZokelFormTest, SaveAndPrintShowsTheSitesOfficialResult) {
    abg(QStringLiteral("940"), QStringLiteral("N940"));
    // The path to which the report output is captured as a PDF.
    const QString pdf = capturePdf(QStringLiteral("zokel.pdf"));
    open(QStringLiteral("940"), false, [](frmResultVer2& f) {
        fill(f);
        f.chkABG[1]->setChecked(true);
        f.txtResult->setPlainText(QStringLiteral("MILD HYPOXEMIA"));
        // cmdPrint is Save and Print: it saves, opens the site's report and closes the form.
        f.cmdPrint->click();
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    const reports::OpenCall& o = reports::CallLog::opens()[0];
    EXPECT_TRUE(o.file.endsWith(QStringLiteral("Reports_ZOKEL/Orvan_PrintResult.rpt"))) << o.file.toStdString();
    EXPECT_TRUE(o.resolvedFile.contains(QStringLiteral("Reports_ZOKEL"))) << o.resolvedFile.toStdString() << " " << ui.texts().join(QStringLiteral(" / ")).toStdString() << " " << qgetenv("ORVAN_REPORTS_DIR").toStdString();
    EXPECT_EQ(o.database, QStringLiteral("CLINICAL_AREA"));
    // The report gets the address, the company and the request number, in that order.
    EXPECT_EQ(o.values, (QVariantList{modGlobals.gstrAddress1, modGlobals.gstrCompany, QStringLiteral("940")}));
    ASSERT_TRUE(reports::CallLog::lastShow());
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Arterial Blood Gas Result"));
    // The report is shown on screen, not printed directly.
    EXPECT_FALSE(reports::CallLog::lastShow()->directPrint);
    EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; Click Save and Print; "));
    const QString text = pdfText(pdf, false);
    // The captured PDF must show the header, the entry values, the interpretation, the diagnosis,
    // the ticked device, both names and a normal range.
    for (const char* s : {"ST. ALDEN MEDICAL CENTER", "1 Test Street, Test City", "DELA PAZ, ROSA LIM", "940", "v6", "v11",
                          "MILD HYPOXEMIA", "COPD", "NC", "REYES, JOSE M", "LIM, GRACE T", "90-100%"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

TEST_P(ZokelFormTest, AFaultAtEachStatementOfTheSaveLeavesNothing) {
    abg(QStringLiteral("950"), QStringLiteral("N950"));
    // The trail goes to a log of its own, so that only the save's statements fail.
    auto log = openAnother();
    modGlobals.gcnUserLog = log.get();
    int statements = 0;
    open(QStringLiteral("950"), false, [&](frmResultVer2& f) {
        fill(f);
        f.txtResult->setPlainText(QStringLiteral("NOTE"));
        // Runs the save with each statement failing in turn; a refusal must leave the form open
        // with its values and is then thrown, so the helper can tell a failed run from the final
        // one that saves.
        statements = failEachStatement(db(), [&] {
            ui.clear();
            f.cmdSave->click();
            if (ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) {
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.txtEntry[0]->text(), QStringLiteral("v1"));
                throw std::runtime_error("refused");
            }
        });
    });
    // The save runs more than four statements, so more than one fault point was met.
    EXPECT_GT(statements, 4);
    // After every fault was met, the last run saves and marks as usual.
    EXPECT_EQ(requestStatus("950"), QStringLiteral("W"));
    EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), "Interpretation", "950").toString(), QStringLiteral("NOTE"));
}

ORVAN_BOTH_BACKENDS(InterpretationPickerTest);
ORVAN_BOTH_BACKENDS(ZokelFormTest);

} // namespace
} // namespace orvan::test

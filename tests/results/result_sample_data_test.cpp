// The blood-gas form with sample data of sites RELVON and RELKAS: its load,
// its saves with and without a signer, what it reads back, Print, the keys,
// the refusals, faults, and the road from result entry.
#include "ResultFormFixture.h"
#include "core/Vb.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "platform/widgets/FlexGrid.h"
#include "results/frmResultEntry.h"
#include "results/sites/frmABGResult.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace orvan::test {
namespace {

// Fixed times, so the saved TimeDrawn and TimeAnalysis columns and the printed sheet can be
// compared exactly; the drawn time is 35 minutes before the analysed one, so a swap of the two
// columns would show.
const QDateTime kDrawn(QDate(2026, 12, 1), QTime(9, 5));
const QDateTime kAnalysed(QDate(2026, 12, 1), QTime(9, 40));

// Fixture for the blood-gas form that starts every test on site RELVON; the parameterised tests
// are instantiated through ORVAN_BOTH_BACKENDS at the end of the namespace.
class SampleDataFormTest : public ResultFormTest {
protected:
    void SetUp() override {
        ResultFormTest::SetUp();
        // The base SetUp may skip the test or fail fatally, and switching the site on a fixture in
        // that state would act on a database that is not ready, so it returns first.
        if (IsSkipped() || HasFatalFailure()) return;
        useSite(QStringLiteral("RELVON"));
    }
    void TearDown() override {
        // Several tests switch validation on, and an assertion can stop a test midway; resetting
        // it here keeps a signer prompt from reaching the next test.
        modGlobals.gblnIsAllowValidate = false;
        ResultFormTest::TearDown();
    }
    // The act callback runs while the form is showing, so every check and click on the form must
    // happen inside it. The stored flag is false for a fresh request and true for one that already
    // has a result row.
    frmABGResult& open(const QString& num, bool stored, const std::function<void(frmABGResult&)>& act) {
        return showResultForm(ui, frmABGResult::Default(), num, stored, act);
    }
    // Who signs when the site asks for a signer.
    void signAs(const QString& code, const QString& name) {
        // The handler only sets the two globals the save reads as the signer; the refusals test
        // registers a handler that sets nothing, and the save then stops without a message.
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [code, name](QDialog*) {
            modGlobals.gstrValidatedBy = code;
            modGlobals.gstrValidatedByName = name;
        });
    }
    // Puts a distinct value in every box a save writes, so each column can be traced to its box.
    // Index i gets "r" followed by i, and boxes 4, 6 and 8 are skipped as hidden. Traced through
    // the stored load below, txtResult[5] maps to Result8 and txtResult[7] to Result10, so "r5"
    // and "r7" land there.
    static void fill(frmABGResult& f) {
        f.txtSample->setText(QStringLiteral("S-11"));
        f.txtAccession->setText(QStringLiteral("AC-7"));
        f.txtSampleType->setText(QStringLiteral("ARTERIAL"));
        f.txtTemp->setText(QStringLiteral("37.2"));
        f.txtResult19->setText(QStringLiteral("40%"));
        f.txtTimeDrawn->setValue(kDrawn);
        f.txtTimeAnalysis->setValue(kAnalysed);
        for (int i : {0, 1, 2, 3, 5, 7}) f.txtResult[size_t(i)]->setText(QStringLiteral("r%1").arg(i));
        f.txtInterpretation->setPlainText(QStringLiteral("MILD HYPOXEMIA"));
    }
    // Both helpers read one column of the row for a request number; entry reads the result row,
    // header reads the log-book row.
    QVariant entry(const QString& col, const QString& num) { return column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), col, num); }
    QVariant header(const QString& col, const QString& num) {
        return column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), col, num);
    }
    // Counts the whole table, not one request, so the refusal checks depend on the table holding
    // no rows at that point.
    int rows(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(); }
};

TEST_P(SampleDataFormTest, LoadsANewAndAStoredResult) {
    abg(QStringLiteral("810"), QStringLiteral("N810"));
    open(QStringLiteral("810"), false, [this](frmABGResult& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Brenmark Result"));
        EXPECT_EQ(f.txtUserName->text(), modGlobals.gobjCurrentUser->employeename());
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("810"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("REYES, JOSE M"));
        // The result date box holds text, so it is parsed back and must lie within a minute of the
        // database server's clock. On a new result, both time pickers start at that same moment.
        const std::optional<QDateTime> resultDate = Vb::ToDateTime(f.txtResultDate->text());
        ASSERT_TRUE(resultDate);
        EXPECT_LE(std::abs(resultDate->secsTo(db().serverNow())), 60);
        EXPECT_EQ(f.txtTimeAnalysis->value(), resultDate);
        EXPECT_EQ(f.txtTimeDrawn->value(), resultDate);
        for (QLineEdit* b : f.txtResult) EXPECT_EQ(b->text(), QString());
        EXPECT_EQ(f.txtSample->text(), QString());
        EXPECT_EQ(f.sstbResultEntry->currentIndex(), 0);
        EXPECT_EQ(f.sstbResultEntry->tabText(0), QStringLiteral("Profile"));
        EXPECT_EQ(f.sstbResultEntry->tabText(1), QStringLiteral("Interpretation"));
        EXPECT_FALSE(f.txtOrvanologist->isVisibleTo(&f));
        // The boxes at indexes 4, 6 and 8 are hidden on this site. isVisibleTo judges them
        // relative to the form, whatever the form's own showing state.
        for (int i : {4, 6, 8}) EXPECT_FALSE(f.txtResult[size_t(i)]->isVisibleTo(&f)) << i;
        f.close();
    });
    // Stored: every column in its box, the hidden ones included; Null columns
    // empty; a Null time an empty picker.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, "
                                "PatientType, RT, DoctorID) VALUES ('811', 'H1', 'A1', 'ABG', ?, ?, 'I', '0001', 'D01')"),
                 {kDrawn, kAnalysed});
    // The stored row leaves TimeDrawn and Temperature Null and has no Result5, Result6 or Result12
    // to Result18. The nine boxes should therefore take Result1–4 and Result7–11 in that order,
    // hidden boxes included.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum, SampleNum, AccessionNum, TimeAnalysis, "
                                "TimeDrawn, SampleType, Temperature, Result1, Result2, Result3, Result4, Result7, Result8, Result9, "
                                "Result10, Result11, Result19, Interpretation) VALUES ('811', 'S1', 'A1', '2026-12-01 09:40:00', "
                                "NULL, 'VENOUS', NULL, 'p1', 'p2', 'p3', 'p4', 'p7', 'p8', 'p9', 'p10', 'p11', '21%', 'STORED')"));
    open(QStringLiteral("811"), true, [](frmABGResult& f) {
        EXPECT_EQ(f.txtSample->text(), QStringLiteral("S1"));
        EXPECT_EQ(f.txtAccession->text(), QStringLiteral("A1"));
        EXPECT_EQ(f.txtSampleType->text(), QStringLiteral("VENOUS"));
        EXPECT_EQ(f.txtTemp->text(), QString());
        EXPECT_EQ(f.txtTimeAnalysis->value(), kAnalysed);
        EXPECT_TRUE(f.txtTimeDrawn->isEmpty());
        QStringList values;
        for (QLineEdit* b : f.txtResult) values << b->text();
        EXPECT_EQ(values, (QStringList{"p1", "p2", "p3", "p4", "p7", "p8", "p9", "p10", "p11"}));
        EXPECT_EQ(f.txtResult19->text(), QStringLiteral("21%"));
        EXPECT_EQ(f.txtInterpretation->toPlainText(), QStringLiteral("STORED"));
        // Both header times come back in month/day/year 12-hour form with seconds. TransDate was
        // inserted as kDrawn and ResultDate as kAnalysed.
        EXPECT_EQ(f.txtResultDate->text(), QStringLiteral("12/01/2026 09:40:00 AM"));
        EXPECT_EQ(f.txtTransDate->text(), QStringLiteral("12/01/2026 09:05:00 AM"));
        f.close();
    });
    // Neither load may raise a message box.
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Saves over openings and validation: the columns each call wrote, the
// marks, the RT in the header and in the log book, the trail.
TEST_P(SampleDataFormTest, SavesWithAndWithoutASigner) {
    // Each pass saves a fresh request. With validation off, RT ends as 0001; with validation on,
    // it ends as the signer's code 0002. It is checked in the log-book header and as resultby in
    // the nurse log book.
    const struct { const char* name; bool validate; QString rt; } signers[] = {
        {"validation off", false, QStringLiteral("0001")},
        {"validation on", true, QStringLiteral("0002")},
    };
    int n = 0;
    for (const auto& s : signers) {
        SCOPED_TRACE(s.name);
        modGlobals.gblnIsAllowValidate = s.validate;
        if (s.validate) signAs(QStringLiteral("0002"), QStringLiteral("Santos, Ana B"));
        // Numbers the passes 820 and 821; the block after the loop reopens 820 as a stored result.
        const QString num = QStringLiteral("82%1").arg(n++);
        abg(num, QStringLiteral("N") + num);
        const QString loggedIn = modGlobals.gobjCurrentUser->employeename();
        open(num, false, [&](frmABGResult& f) {
            fill(f);
            f.cmdSave->click();
            EXPECT_TRUE(f.isVisible());
            // Naming a signer does not change the user name box, which still shows the logged-in
            // user after the first save.
            EXPECT_EQ(f.txtUserName->text(), loggedIn);
            EXPECT_EQ(requestStatus(num), QStringLiteral("W"));
            // Saved again in the same showing: mode "1", marked again.
            db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = ?"), {num});
            f.txtResult[0]->setText(QStringLiteral("7.41"));
            f.cmdSave->click();
            f.close();
        });
        EXPECT_EQ(requestStatus(num), QStringLiteral("W"));
        EXPECT_EQ(stationStatuses(QStringLiteral("N") + num), (QStringList{"W", "W"}));
        EXPECT_EQ(entry(QStringLiteral("SampleNum"), num).toString(), QStringLiteral("S-11"));
        EXPECT_EQ(entry(QStringLiteral("AccessionNum"), num).toString(), QStringLiteral("AC-7"));
        EXPECT_EQ(entry(QStringLiteral("SampleType"), num).toString(), QStringLiteral("ARTERIAL"));
        EXPECT_EQ(entry(QStringLiteral("Temperature"), num).toString(), QStringLiteral("37.2"));
        EXPECT_EQ(db::Recordset::toDateTime(entry(QStringLiteral("TimeDrawn"), num)), kDrawn);
        EXPECT_EQ(db::Recordset::toDateTime(entry(QStringLiteral("TimeAnalysis"), num)), kAnalysed);
        EXPECT_EQ(entry(QStringLiteral("Result1"), num).toString(), QStringLiteral("7.41"));
        EXPECT_EQ(entry(QStringLiteral("Result8"), num).toString(), QStringLiteral("r5"));
        EXPECT_EQ(entry(QStringLiteral("Result10"), num).toString(), QStringLiteral("r7"));
        // Result7 belongs to hidden box 4 and is written as an empty string. Columns with no box,
        // and RT and orvanologist in the entry row, stay Null.
        EXPECT_EQ(entry(QStringLiteral("Result7"), num).toString(), QString());   // hidden, empty on a new result
        for (const char* empty : {"Result5", "Result6", "Result12", "Result18", "RT", "orvanologist"})
            EXPECT_TRUE(entry(QLatin1String(empty), num).isNull()) << empty;
        EXPECT_EQ(entry(QStringLiteral("Result19"), num).toString(), QStringLiteral("40%"));
        EXPECT_EQ(entry(QStringLiteral("Interpretation"), num).toString(), QStringLiteral("MILD HYPOXEMIA"));
        EXPECT_EQ(header(QStringLiteral("Interpretation"), num).toString(), QString());   // the eleventh, empty
        EXPECT_EQ(header(QStringLiteral("RT"), num).toString(), s.rt);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT resultby FROM STATION.tbNurseLogBook WHERE RequestNum = ?"),
                              {QStringLiteral("N") + num}).toString(),
                  s.rt);
        // The nurse log book receives the same result date the save wrote to the log-book header.
        EXPECT_EQ(db::Recordset::toDateTime(db().scalar(QStringLiteral("SELECT resultdate FROM STATION.tbNurseLogBook WHERE RequestNum = ?"),
                                                        {QStringLiteral("N") + num})),
                  db::Recordset::toDateTime(header(QStringLiteral("ResultDate"), num)));
    }
    // Two saves in each of the two passes give four success messages and nothing else.
    EXPECT_EQ(ui.texts(), QStringList(4, QStringLiteral("Data Successfully Saved!")));

    // Stored, from the inquiry: mode "1", no marks, the hidden values kept.
    modGlobals.gblnIsAllowValidate = false;
    // Writes values straight into the hidden columns of request 820. A save from the stored form
    // must keep them, since their boxes are loaded even though they are not shown.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result7 = 'be', Result9 = 'sbc', Result11 = 'tco3' "
                                "WHERE RequestNum = '820'"));
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '820'"));
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = 'N820'"));
    // Resets the login row's Remarks so that trail() afterwards holds only the entries of this
    // showing.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
    open(QStringLiteral("820"), true, [](frmABGResult& f) {
        f.txtResult19->setText(QStringLiteral("35%"));
        f.cmdSave->click();
        f.cmdClose->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(entry(QStringLiteral("Result19"), QStringLiteral("820")).toString(), QStringLiteral("35%"));
    EXPECT_EQ(entry(QStringLiteral("Result7"), QStringLiteral("820")).toString(), QStringLiteral("be"));
    EXPECT_EQ(entry(QStringLiteral("Result9"), QStringLiteral("820")).toString(), QStringLiteral("sbc"));
    EXPECT_EQ(entry(QStringLiteral("Result11"), QStringLiteral("820")).toString(), QStringLiteral("tco3"));
    EXPECT_EQ(requestStatus(QStringLiteral("820")), QStringLiteral("X"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N820")), (QStringList{"W", "X"}));
    // "&Cancel" closes without an entry of its own.
    EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; Click Save; "));
    // The stored save writes nothing to tbVEK_UserLogs.
    EXPECT_EQ(rows("CLINICAL_AREA.tbVEK_UserLogs"), 0);   // no audit row
}

// The RT box shows the logged-in user's own name with no look-up in the
// users' table (a look-up that fails says nothing), and the interpretation
// goes to the entry row as it stands in its box.
TEST_P(SampleDataFormTest, NoRtNameLookUpAndTheInterpretationAsTyped) {
    abg(QStringLiteral("830"), QStringLiteral("N830"));
    // With the password table renamed, any look-up of user names fails. The form must still show
    // the user's own name and save with only the success message.
    db().execute(QStringLiteral("ALTER TABLE PASSWORD.tbPasswordMaster RENAME TO tbPasswordMasterAway"));
    open(QStringLiteral("830"), false, [](frmABGResult& f) {
        EXPECT_EQ(f.txtUserName->text(), modGlobals.gobjCurrentUser->employeename());
        fill(f);
        // The apostrophes check that the interpretation is stored exactly as typed.
        f.txtInterpretation->setPlainText(QStringLiteral("O'NEIL'S"));
        f.cmdSave->click();
        f.close();
    });
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    EXPECT_EQ(entry(QStringLiteral("Interpretation"), QStringLiteral("830")).toString(), QStringLiteral("O'NEIL'S"));
}

// Each refusal is tried once through Save and once through Print. None may write a log-book or
// result row or open a report, and the form must stay open with its filled values.
TEST_P(SampleDataFormTest, ARefusedSignatureAndTheOtherRefusals) {
    abg(QStringLiteral("830"), QStringLiteral("N830"));
    struct Case {
        const char* name;
        QString requestNum;
        std::function<void(frmABGResult&)> prepare;
        QString message;
    };
    // A refused signature shows no message; every other case shows exactly its one message.
    const Case cases[] = {
        {"a refused signature", QStringLiteral("830"),
         [this](frmABGResult&) {
             modGlobals.gblnIsAllowValidate = true;
             ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {});
         },
         QString()},
        {"no request loaded", QStringLiteral("899"), [](frmABGResult&) {}, QStringLiteral("No request is loaded.")},
        {"a result date that is no date", QStringLiteral("830"),
         [](frmABGResult& f) { f.txtResultDate->setText(QStringLiteral("13/45/2024")); }, QStringLiteral("Result Date is not a valid date.")},
        {"an empty result date", QStringLiteral("830"), [](frmABGResult& f) { f.txtResultDate->clear(); },
         QStringLiteral("Result Date is not a valid date.")},
        {"a request revoked meanwhile", QStringLiteral("830"),
         [this](frmABGResult&) {
             // The request is revoked after the form has loaded, so the save has to read the
             // status again at save time to refuse.
             db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = '830'"));
         },
         QStringLiteral("This request was cancelled; the result was not saved.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool print : {false, true}) {
            // Messages, report calls and the login row are reset before each click, so each pass
            // is judged on its own.
            ui.clear();
            reports::CallLog::clear();
            db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
            open(c.requestNum, false, [&](frmABGResult& f) {
                fill(f);
                c.prepare(f);
                (print ? f.cmdPrint : f.cmdSave)->click();
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.txtSample->text(), QStringLiteral("S-11"));
                f.close();
            });
            EXPECT_EQ(ui.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
            EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; ") +
                                   (print ? QStringLiteral("Click Save and Print; ") : QStringLiteral("Click Save; ")));
            EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanLogBook"), 0);
            EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0);
            EXPECT_TRUE(reports::CallLog::opens().isEmpty());
        }
        // Puts 830 back to X and switches validation off after each case, so the next case starts
        // from a loadable, unsigned request.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '830'"));
        modGlobals.gblnIsAllowValidate = false;
    }
    // No refusal changed either station row of the request.
    EXPECT_EQ(stationStatuses(QStringLiteral("N830")), (QStringList{"X", "X"}));

    // A fault at each statement of the save: nothing stored, the form open.
    auto log = openAnother();
    // The user log goes through a connection of its own, separate from db().
    modGlobals.gcnUserLog = log.get();
    // The trail entry that follows every click goes to a user without an open
    // log row, so the comparison of every row sees only what the save did.
    modGlobals.gstrEmployeeCode = QStringLiteral("NOLOG");
    // The callback clicks Save. When the save reports a failure, it checks that nothing was stored
    // and the form is still open, then throws. failEachStatement returns a count, which must
    // exceed four.
    int statements = 0;
    open(QStringLiteral("830"), false, [&](frmABGResult& f) {
        fill(f);
        statements = failEachStatement(db(), [&] {
            ui.clear();
            f.cmdSave->click();
            if (ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) {
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0);
                EXPECT_EQ(requestStatus(QStringLiteral("830")), QStringLiteral("X"));
                throw std::runtime_error("refused");
            }
        });
        f.close();
    });
    EXPECT_GT(statements, 4);
    // After the failing passes, request 830 ends at W, so a save from the same form went through
    // in the end.
    EXPECT_EQ(requestStatus(QStringLiteral("830")), QStringLiteral("W"));
}

// Return moves focus on from the value boxes and the sample type, but leaves it in the sample,
// accession, temperature and Result19 boxes.
TEST_P(SampleDataFormTest, EnterMovesOnInTheValuesAndSampleTypeOnly) {
    abg(QStringLiteral("840"));
    open(QStringLiteral("840"), false, [](frmABGResult& f) {
        // The window is activated so that setFocus takes effect and focusWidget reports the box.
        f.activateWindow();
        for (QLineEdit* b : {f.txtResult[0], f.txtResult[7], f.txtSampleType}) {
            b->setFocus();
            press(b, Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), b) << b->objectName().toStdString();
        }
        for (QLineEdit* b : {f.txtSample, f.txtAccession, f.txtTemp, f.txtResult19}) {
            b->setFocus();
            press(b, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), b) << b->objectName().toStdString();
        }
        f.close();
    });
}

// Print / Save with a signer: the sheet names the signer in capitals; the
// form closes once the viewer closes.  Then the road from result entry.
TEST_P(SampleDataFormTest, PrintAndTheRoadFromResultEntry) {
    // With validation on, Print first asks for a signer, and the handler answers as code 0002.
    modGlobals.gblnIsAllowValidate = true;
    signAs(QStringLiteral("0002"), QStringLiteral("Santos, Ana B"));
    abg(QStringLiteral("850"), QStringLiteral("N850"));
    // Sets abg.pdf as the capture target; its path is kept for the text check at the end.
    const QString pdf = capturePdf(QStringLiteral("abg.pdf"));
    frmResultEntry list;
    // Stops the test if the request cannot be found in the result-entry list, since Process would
    // then open nothing.
    ASSERT_NO_FATAL_FAILURE(findInEntryList(list));
    QStringList opened;
    // Process opens the form as a modal dialog. By the time its Print click returns, the form must
    // no longer be visible.
    ui.onModal(QStringLiteral("frmABGResult"), [&](QDialog* d) {
        opened << d->objectName();
        auto& f = *static_cast<frmABGResult*>(d);
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("850"));
        fill(f);
        f.cmdPrint->click();
        EXPECT_FALSE(f.isVisible());
    });
    // The report viewer is closed at once. The order in opened shows the form opened before the
    // viewer.
    ui.onModal(QStringLiteral("frmResultVer3"), [&](QDialog* d) {
        opened << d->objectName();
        d->close();
    });
    // The click returns only after both modal handlers have run.
    list.cmdProcess->click();
    EXPECT_EQ(opened, (QStringList{"frmABGResult", "frmResultVer3"}));
    EXPECT_EQ(requestStatus(QStringLiteral("850")), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N850")), (QStringList{"W", "W"}));
    EXPECT_EQ(header(QStringLiteral("RT"), QStringLiteral("850")).toString(), QStringLiteral("0002"));
    // Exactly one report is opened. It gets four values: the request number, company, first
    // address line and the signer's name in capitals.
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    const reports::OpenCall& o = reports::CallLog::opens()[0];
    EXPECT_TRUE(o.file.endsWith(QStringLiteral("Reports/OrvanResult_ABG.rpt"))) << o.file.toStdString();
    EXPECT_EQ(o.database, QStringLiteral("CLINICAL_AREA"));
    EXPECT_EQ(o.values, (QVariantList{QStringLiteral("850"), modGlobals.gstrCompany, modGlobals.gstrAddress1,
                                      QStringLiteral("SANTOS, ANA B")}));
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("ABG Analysis"));
    // directPrint is false, so the report is shown in the viewer and not sent straight to a
    // printer.
    EXPECT_FALSE(reports::CallLog::lastShow()->directPrint);
    // The sheet text must carry the patient, doctor and sample fields and both times without
    // seconds. It must also name the signer in capitals and include the r7 value typed into
    // txtResult[7].
    const QString text = pdfText(pdf, false);
    for (const char* t : {"DELA PAZ, ROSA LIM", "850", "S-11", "AC-7", "ARTERIAL", "37.2", "40%", "12/01/2026 09:05 AM",
                          "12/01/2026 09:40 AM", "PCO2", "mmoI/L", "r7", "MILD HYPOXEMIA", "REYES, JOSE M", "SANTOS, ANA B"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
}

ORVAN_BOTH_BACKENDS(SampleDataFormTest);

} // namespace
} // namespace orvan::test

// Site TARIV's blood-gas result form: the stored result or the request row,
// the eight values, every save marking the request, the signer, both audit
// rows, the refusals, closing, Print and the road through both lists.
#include "ResultFormFixture.h"
#include "core/Vb.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "platform/widgets/FlexGrid.h"
#include "results/BloodGasResult.h"
#include "results/ResultDispatch.h"
#include "results/ResultOpenerWidget.h"
#include "results/frmResultEntry.h"
#include "results/sites/frmResult_TARIV.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace orvan::test {
namespace {

// The fixed result time used throughout: the stored-result load expects the picker to hold exactly
// this value, and the saves set the picker to it so the log-book ResultDate can be compared
// exactly afterwards.
const QDateTime kStoredAt(QDate(2026, 12, 1), QTime(10, 15));

// Runs every test under site TARIV. Its helpers seed stored header and entry rows, add users,
// script the signer dialog, and read columns and audit rows back for comparison.
class TarivFormTest : public ResultFormTest {
protected:
    void SetUp() override {
        ResultFormTest::SetUp();
        // The site switch is skipped when the base setup skipped or failed fatally, so useSite
        // never runs on a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        useSite(QStringLiteral("TARIV"));
    }
    void TearDown() override {
        // Several tests turn validation on. It is reset here, before the base teardown, so the
        // shared global never carries into the next test and makes its saves ask for a signer.
        modGlobals.gblnIsAllowValidate = false;
        ResultFormTest::TearDown();
    }
    // Shows the form's Default instance for request num and runs act while it is shown. showRecord
    // defaults to true; only WithoutShowRecordTheSaveMarksNothing passes false.
    frmResult_TARIV& open(const QString& num, const std::function<void(frmResult_TARIV&)>& act, bool showRecord = true) {
        return showResultForm(ui, frmResult_TARIV::Default(), num, showRecord, act);
    }
    // A stored result of another RT ("0009") with a hidden interpretation.
    void storeResult(const QString& num, const QString& interpretation = QStringLiteral("  KEPT NOTE ")) {
        // The header row carries RT "0009" and a timestamp distinct from kStoredAt. The default
        // interpretation has leading and trailing spaces, so the load test can see that the hidden
        // box shows it untrimmed.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, ItemID, TransDate, "
                                    "ResultDate, PatientType, RT, DoctorID, Interpretation) "
                                    "VALUES (?, 'H1', 'A1', 'ABG', ?, ?, 'I', '0009', 'D01', ?)"),
                     {num, QDateTime(QDate(2026, 12, 1), QTime(8, 30)), kStoredAt, interpretation});
        // The entry row holds s1 to s8 and the orvanologist code "LIM". The load test expects
        // those values by position and the doctor's full name built from that code.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum, Result1, Result2, Result3, Result4, "
                                    "Result5, Result6, Result7, Result8, orvanologist, RT) "
                                    "VALUES (?, 's1', 's2', 's3', 's4', 's5', 's6', 's7', 's8', 'LIM', '0009')"),
                     {num});
    }
    void addUser(const QString& code, const QString& last, const QString& first) {
        // Every added user gets middle name "Q", so a name reads "LAST, FIRST Q", as in "OCAMPO,
        // LEA Q".
        db().execute(QStringLiteral("INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, Middlename, DeptID) "
                                    "VALUES (?, ?, ?, 'Q', 'ZQ')"),
                     {code, last, first});
    }
    void signAs(const QString& code) {
        // The handler plays the validation dialog as if code signed, by setting both validated-by
        // globals. Where no such handler sets them, the dialog closes without a signer, which the
        // refusal cases rely on.
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [code](QDialog*) {
            modGlobals.gstrValidatedBy = code;
            modGlobals.gstrValidatedByName = QStringLiteral("SIGNER");
        });
    }
    static void fill(frmResult_TARIV& f) {
        // Fills v1 to v8, then pads the third box to " 95 ". SavesMarksAndAudits expects " 95 "
        // back from Result3 unchanged, so the save must store the values untrimmed.
        for (int i = 0; i < 8; ++i) f.txtResult[size_t(i)]->setText(QStringLiteral("v%1").arg(i + 1));
        f.txtResult[2]->setText(QStringLiteral(" 95 "));
    }
    // Reads one column of the request's row in the entry table; header does the same for the
    // log-book table.
    QVariant entry(const QString& col, const QString& num) { return column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), col, num); }
    QVariant header(const QString& col, const QString& num) { return column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), col, num); }
    QStringList audits() {
        QStringList out;
        // Rows are taken in LogID order as "EmployeeID Remarks", so comparisons check both the
        // content and the order in which a save wrote its audit rows.
        const db::Recordset rs = db().query(QStringLiteral("SELECT EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs ORDER BY LogID"));
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, QStringLiteral("EmployeeID")) + QLatin1Char(' ') + rs.text(i, QStringLiteral("Remarks"));
        return out;
    }
    // Counts every row of the whole table. The refusal cases expect zero, meaning nothing at all
    // was written.
    int rows(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(); }
};

// Checks the fixed layout: title, size, no minimise or maximise box, the padded heading, eight
// labels and ranges by index, centred values, the hidden interpretation and the bold user name.
TEST_P(TarivFormTest, TheWindowAndItsTexts) {
    frmResult_TARIV& f = frmResult_TARIV::Default();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ABG Result"));
    EXPECT_EQ(f.size(), QSize(844, 637));   // larger than its 8520 twips: the Exam Name holds the longest exam over two lines, the doctors and the technician two lines each, the name boxes the longest names
    EXPECT_FALSE(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblResultsHead"))->text(), QString(64, QLatin1Char(' ')) + QStringLiteral("RESULTS"));
    QStringList labels, ranges;
    for (int i = 0; i < 8; ++i) {
        labels << f.findChild<QLabel*>(QStringLiteral("lblResult_%1").arg(i))->text();
        ranges << f.findChild<QLabel*>(QStringLiteral("lblRange_%1").arg(i))->text();
        EXPECT_EQ(f.txtResult[size_t(i)]->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }
    EXPECT_EQ(labels, (QStringList{"PH", "PCO2", "PO2", "HCO3", "BE", "Total CO2", "O2Sat", "FIO2"}));
    // Total CO2 and FIO2 are the two values shown without a range.
    EXPECT_EQ(ranges, (QStringList{"7.35 - 7.45", "35-45", "80 - 100 mmHg", "22 - 26 meq/L", "+/- 2", "", "95 - 100", ""}));
    // isVisibleTo(&f) checks that the form itself hides the box, whether or not the form is on
    // screen.
    EXPECT_FALSE(f.txtInterpretation->isVisibleTo(&f));
    EXPECT_TRUE(f.txtUserName->font().bold());
}

TEST_P(TarivFormTest, LoadsTheRequestOrTheStoredResult) {
    // User "0009" matches the RT of storeResult, so the stored load can show that user's name as
    // the technician.
    addUser(QStringLiteral("0009"), QStringLiteral("OCAMPO"), QStringLiteral("LEA"));
    // From result entry: no stored result, the request row.
    abg(QStringLiteral("900"), QStringLiteral("N900"));
    open(QStringLiteral("900"), [this](frmResult_TARIV& f) {
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("900"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("REYES, JOSE M"));
        ASSERT_FALSE(f.txtResultDate->isEmpty());
        // The default date is checked against the server clock with a 60-second slack rather than
        // an exact value, since the two reads happen at different moments.
        EXPECT_LE(std::abs(f.txtResultDate->value()->secsTo(db().serverNow())), 60);
        // With no stored result, the technician shown is the logged-in code "0001".
        EXPECT_EQ(f.txtUserName->text(), results::technicianName(db(), QStringLiteral("0001")));
        for (QLineEdit* b : f.txtResult) EXPECT_EQ(b->text(), QString());
        f.close();
    });
    // Stored: the header, the values by name, the Orvanologist code kept,
    // the stored RT's name.
    abg(QStringLiteral("901"));
    storeResult(QStringLiteral("901"));
    open(QStringLiteral("901"), [](frmResult_TARIV& f) {
        EXPECT_EQ(f.txtResultDate->value(), kStoredAt);
        // The picker's text puts a colon before the AM/PM marker.
        EXPECT_EQ(f.txtResultDate->text(), QStringLiteral("12/01/2026 10:15:AM"));
        QStringList values;
        for (QLineEdit* b : f.txtResult) values << b->text();
        EXPECT_EQ(values, (QStringList{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}));
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
        // The box shows the full name while the form keeps the stored code for the save.
        EXPECT_EQ(f.orvanologistCode(), QStringLiteral("LIM"));
        EXPECT_EQ(f.txtUserName->text(), QStringLiteral("OCAMPO, LEA Q"));
        EXPECT_EQ(f.txtInterpretation->toPlainText(), QStringLiteral("  KEPT NOTE "));
        f.close();
    });
    // A stored header without an entry row; a header whose result date is Null.
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '901'"));
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanLogBook SET ResultDate = NULL WHERE RequestNum = '901'"));
    open(QStringLiteral("901"), [](frmResult_TARIV& f) {
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("901"));
        EXPECT_TRUE(f.txtResultDate->isEmpty());
        EXPECT_EQ(f.txtResultDate->text().trimmed(), QString());
        for (QLineEdit* b : f.txtResult) EXPECT_EQ(b->text(), QString());
        EXPECT_EQ(f.orvanologistCode(), QString());
        EXPECT_EQ(f.txtOrvanologist->text(), QString());
        f.close();
    });
    // None of the three loads raised a message box.
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The first save from result entry and a re-save from the inquiry, with
// validation off and on: the columns each call wrote, the marks, the RT in
// every row, both audit rows, the trail.
TEST_P(TarivFormTest, SavesMarksAndAudits) {
    // Two passes. With validation off, the RT written is the logged-in "0001"; with it on, signAs
    // makes "0002" the RT, which must then appear in every row.
    const struct { const char* name; bool validate; QString rt; } signers[] = {
        {"validation off", false, QStringLiteral("0001")},
        {"validation on", true, QStringLiteral("0002")},
    };
    // n gives each pass its own request: "91%1" with n=0 gives "910", and the next pass uses
    // "911".
    int n = 0;
    for (const auto& s : signers) {
        SCOPED_TRACE(s.name);
        // Audit rows are cleared and the login row's Remarks reset, so this pass's audit and trail
        // comparisons see only its own clicks.
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
        modGlobals.gblnIsAllowValidate = s.validate;
        if (s.validate) signAs(s.rt);
        const QString num = QStringLiteral("91%1").arg(n++);
        Request r = abg(num, QStringLiteral("N") + num);
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = 'O''NEIL' WHERE HospNum = 'H1'"));
        // The first save: Print / Save.
        open(num, [&](frmResult_TARIV& f) {
            fill(f);
            f.txtResultDate->setValue(kStoredAt);
            // Print saves, then closes the form.
            f.cmdPrint->click();
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(requestStatus(num), QStringLiteral("W"));
        // The first save marks the request and both of its station rows "W".
        EXPECT_EQ(stationStatuses(QStringLiteral("N") + num), (QStringList{"W", "W"}));
        const QString resultBy = db().scalar(QStringLiteral("SELECT resultby FROM STATION.tbNurseLogBook WHERE RequestNum = ?"),
                                             {QStringLiteral("N") + num}).toString();
        // The station row's resultby is the RT: "0001" in the first pass, the signer "0002" in the
        // second.
        EXPECT_EQ(resultBy, s.rt);
        QStringList values;
        for (int i = 1; i <= 8; ++i) values << entry(QStringLiteral("Result%1").arg(i), num).toString();
        EXPECT_EQ(values, (QStringList{"v1", "v2", " 95 ", "v4", "v5", "v6", "v7", "v8"}));
        // These columns are left empty by a first save.
        for (const char* empty : {"Result9", "Result18", "CaseNum", "orvanologist"})
            EXPECT_EQ(entry(QLatin1String(empty), num).toString(), QString()) << empty;
        EXPECT_EQ(entry(QStringLiteral("Interpret"), num).toString(), QString());
        EXPECT_EQ(entry(QStringLiteral("Interpretation"), num).toString(), QString());
        EXPECT_EQ(header(QStringLiteral("Interpretation"), num).toString(), QString());
        EXPECT_EQ(entry(QStringLiteral("RT"), num).toString(), s.rt);
        EXPECT_EQ(header(QStringLiteral("RT"), num).toString(), s.rt);
        EXPECT_EQ(db::Recordset::toDateTime(header(QStringLiteral("ResultDate"), num)), kStoredAt);
        // For the first pass this reads "O'NEIL,ROSA ( 910); ".
        const QString patient = QStringLiteral("O'NEIL,ROSA ( %1); ").arg(num);
        // The Save row comes under the RT, then the Print click's row under the logged-in "0001".
        EXPECT_EQ(audits(), (QStringList{s.rt + QStringLiteral(" Save Result for Patient: ") + patient,
                                         QStringLiteral("0001 Save / Print Result for Patient: ") + patient}));

        // The re-save from the inquiry: mode "1", the request marked again, the
        // station rows only through the request's own log-book row.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = ?"), {num});
        db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = ?"), {QStringLiteral("N") + num});
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanLogBook SET Interpretation = '  KEPT NOTE ' WHERE RequestNum = ?"), {num});
        open(num, [&](frmResult_TARIV& f) {
            EXPECT_EQ(f.txtResult[2]->text(), QStringLiteral(" 95 "));
            f.txtResult[0]->setText(QStringLiteral("7.38"));
            f.cmdSave->click();
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(entry(QStringLiteral("Result1"), num).toString(), QStringLiteral("7.38"));
        EXPECT_EQ(requestStatus(num), QStringLiteral("W"));
        // Of the two station rows reset to "X", only one returns to "W", unlike the first save,
        // which marked both.
        EXPECT_EQ(stationStatuses(QStringLiteral("N") + num), (QStringList{"W", "X"}));
        EXPECT_EQ(header(QStringLiteral("Interpretation"), num).toString(), QStringLiteral("  KEPT NOTE "));   // untrimmed
        EXPECT_EQ(entry(QStringLiteral("Interpretation"), num).toString(), QStringLiteral("KEPT NOTE"));      // trimmed
        // Each open and each click adds one trail entry, four in all across the two opens.
        EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; Click Save and Print; Open Result Entry Form; Click Save; "));
        // The re-save adds a single audit row, under the RT, and no Print row.
        EXPECT_EQ(audits().size(), 3);
        EXPECT_EQ(audits().back(), s.rt + QStringLiteral(" Save Result for Patient: ") + patient);
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = 'DELA PAZ' WHERE HospNum = 'H1'"));
    }
}

// Opened without ShowRecord (no list does so), the form saves the values and
// marks neither the request nor its station rows.
TEST_P(TarivFormTest, WithoutShowRecordTheSaveMarksNothing) {
    abg(QStringLiteral("940"), QStringLiteral("N940"));
    open(QStringLiteral("940"), [](frmResult_TARIV& f) {
        fill(f);
        f.txtResultDate->setValue(kStoredAt);
        f.cmdSave->click();
    }, false);
    // A save without ShowRecord still reports success and writes Result1.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    EXPECT_EQ(entry(QStringLiteral("Result1"), QStringLiteral("940")).toString(), QStringLiteral("v1"));
    EXPECT_EQ(requestStatus(QStringLiteral("940")), QStringLiteral("X"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N940")), (QStringList{"X", "X"}));
}

// An in-patient on cash basis: a re-save rewrites its own log-book row's date and RT.
TEST_P(TarivFormTest, AReSaveMarksACashBasisRequestsOwnLogBookRow) {
    // The request is added with no station number. Its only station row is inserted next with
    // RequestNum equal to the request's own number.
    Request r;
    r.requestNum = QStringLiteral("920");
    r.itemId = QStringLiteral("ABG");
    r.refNum = QStringLiteral("OR5501");
    addRequest(r);
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, RequestNum, "
                                "RecordStatus) VALUES ('A1', 'H1', 'I', 'ZQ', 'ABG', '920', 'X')"));
    open(QStringLiteral("920"), [](frmResult_TARIV& f) {
        fill(f);
        f.txtResultDate->setValue(kStoredAt);
        f.cmdSave->click();
    });
    // The first save marks that row "W".
    EXPECT_EQ(stationStatuses(QStringLiteral("920")), (QStringList{"W"}));
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = '920'"));
    // The re-save is signed by "0003" and carries the next day's date; the station row's resultby
    // and resultdate must both follow it.
    modGlobals.gblnIsAllowValidate = true;
    signAs(QStringLiteral("0003"));
    open(QStringLiteral("920"), [](frmResult_TARIV& f) {
        f.txtResultDate->setValue(kStoredAt.addDays(1));
        f.cmdSave->click();
    });
    EXPECT_EQ(stationStatuses(QStringLiteral("920")), (QStringList{"W"}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT resultby FROM STATION.tbNurseLogBook WHERE RequestNum = '920'")).toString(),
              QStringLiteral("0003"));
    EXPECT_EQ(db::Recordset::toDateTime(db().scalar(QStringLiteral("SELECT resultdate FROM STATION.tbNurseLogBook WHERE RequestNum = '920'"))),
              kStoredAt.addDays(1));
}

TEST_P(TarivFormTest, RefusalsFaultsAndClosing) {
    abg(QStringLiteral("930"), QStringLiteral("N930"));
    // Each case has a setup step, the expected message (empty for none) and the trail expected
    // after the opening entry.
    struct Case {
        const char* name;
        std::function<void(frmResult_TARIV&)> prepare;
        QString message;
        QString trailAfterOpen;
    };
    const Case cases[] = {
        {"a refused signature, Save", [](frmResult_TARIV&) { modGlobals.gblnIsAllowValidate = true; }, QString(),
         QStringLiteral("Click Save; ")},
        {"an empty picker", [](frmResult_TARIV& f) {
             modGlobals.gblnIsAllowValidate = true;   // no signer is asked
             f.txtResultDate->clear();
         }, QStringLiteral("Result Date is not a valid date."), QString()},
        {"a result date after the present time", [](frmResult_TARIV& f) {
             modGlobals.gblnIsAllowValidate = true;   // no signer is asked
             f.txtResultDate->setValue(QDateTime(QDate(2099, 12, 14), QTime(8, 0)));
         }, QStringLiteral("The result date is later than the present time. Please check your entry."), QString()},
        {"a request revoked meanwhile", [this](frmResult_TARIV&) {
             db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = '930'"));
         }, QStringLiteral("This request was cancelled; the result was not saved."), QStringLiteral("Click Save; ")},
    };
    // Every case clears messages and the trail, then expects nothing written to any of the three
    // tables.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
        bool asked = false;
        open(QStringLiteral("930"), [&](frmResult_TARIV& f) {
            fill(f);
            c.prepare(f);
            // The dialog is answered by nobody signing.
            ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog*) { asked = true; });
            f.cmdSave->click();
            // A refused save leaves the form open with its values.
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.txtResult[0]->text(), QStringLiteral("v1"));
            f.close();
        });
        EXPECT_EQ(ui.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The date refusals come before any signer is asked, so asked stays false. The revoked
        // case is left out of this check.
        if (!c.message.isEmpty() && !c.message.startsWith(QLatin1String("This request"))) {
            EXPECT_FALSE(asked);
            EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        }
        EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; ") + c.trailAfterOpen);
        EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanLogBook"), 0);
        EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0);
        EXPECT_EQ(rows("CLINICAL_AREA.tbVEK_UserLogs"), 0);
        // The request status and the validation flag are restored for the next case.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '930'"));
        modGlobals.gblnIsAllowValidate = false;
    }
    // A refused signature on Print / Save: its trail entry and audit row, no print.
    modGlobals.gblnIsAllowValidate = true;
    // An empty handler refuses the signature on the Print path too.
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {});
    // The report log is cleared so the check after the open sees only this click.
    reports::CallLog::clear();
    open(QStringLiteral("930"), [](frmResult_TARIV& f) {
        fill(f);
        f.cmdPrint->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.txtResult[0]->text(), QStringLiteral("v1"));
        f.close();
    });
    modGlobals.gblnIsAllowValidate = false;
    EXPECT_TRUE(reports::CallLog::opens().isEmpty());
    EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0);
    // The Print click's audit row under "0001" is written even though the signature was refused
    // and nothing was saved.
    EXPECT_EQ(audits(), (QStringList{QStringLiteral("0001 Save / Print Result for Patient: DELA PAZ,ROSA ( 930); ")}));

    // A fault at each statement of the save, the audit row included.
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
    // log holds the second connection for the rest of the test while the user-log global points at
    // it.
    auto log = openAnother();
    modGlobals.gcnUserLog = log.get();
    // The trail entry that follows every click goes to a user without an open
    // log row, so the comparison of every row sees only what the save did.
    modGlobals.gstrEmployeeCode = QStringLiteral("NOLOG");
    int statements = 0;
    open(QStringLiteral("930"), [&](frmResult_TARIV& f) {
        fill(f);
        // statements is what failEachStatement returns. When a save reports a failure, the checks
        // confirm nothing partial was kept and the request is still "X"; the throw then ends that
        // run of the body.
        statements = failEachStatement(db(), [&] {
            ui.clear();
            f.cmdSave->click();
            if (ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) {
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0);
                EXPECT_EQ(rows("CLINICAL_AREA.tbVEK_UserLogs"), 0);
                EXPECT_EQ(requestStatus(QStringLiteral("930")), QStringLiteral("X"));
                throw std::runtime_error("refused");
            }
        });
        f.close();
    });
    modGlobals.gstrEmployeeCode = QStringLiteral("0001");
    // More than five statements were exercised. Afterwards exactly one audit row exists and the
    // request is "W", so a save finally went through completely.
    EXPECT_GT(statements, 5);
    EXPECT_EQ(rows("CLINICAL_AREA.tbVEK_UserLogs"), 1);
    EXPECT_EQ(requestStatus(QStringLiteral("930")), QStringLiteral("W"));

    // "&Cancel" writes its entry and closes; the close box closes silently.
    for (const bool cancel : {true, false}) {
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
        ui.clear();
        open(QStringLiteral("930"), [cancel](frmResult_TARIV& f) {
            if (cancel) f.cmdClose->click();
            else f.close();
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_TRUE(ui.messages().isEmpty());
        // Only the Cancel button adds a trail entry.
        EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; ") + (cancel ? QStringLiteral("Click Cancel; ") : QString()));
    }
}

// Result entry, Process, values, Print / Save; then the inquiry's View and a re-save.
TEST_P(TarivFormTest, TheRoadThroughBothLists) {
    abg(QStringLiteral("977"), QStringLiteral("N977"));
    // pdf names the file whose text is read back after Print.
    const QString pdf = capturePdf(QStringLiteral("tariv.pdf"));
    frmResultEntry list;
    ASSERT_NO_FATAL_FAILURE(findInEntryList(list));
    // The form opened by Process: the request is checked, the values are filled, "R07" is typed
    // and looked up through the orvanologist button, then Print saves and closes.
    ui.onModal(QStringLiteral("frmResult_TARIV"), [](QDialog* d) {
        auto& f = *static_cast<frmResult_TARIV*>(d);
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("977"));
        fill(f);
        f.txtOrvanologist->setText(QStringLiteral("R07"));
        f.cmdOrvanologist->click();
        f.cmdPrint->click();
        EXPECT_FALSE(f.isVisible());
    });
    // Process opens the request found in the entry list; the handler above runs inside this click.
    list.cmdProcess->click();
    EXPECT_EQ(requestStatus(QStringLiteral("977")), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N977")), (QStringList{"W", "W"}));
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    const reports::OpenCall& o = reports::CallLog::opens()[0];
    // The report is the site's own ABGResult.RPT, given the request number, company, address,
    // section and title.
    EXPECT_TRUE(o.file.endsWith(QStringLiteral("Reports_TARIV/ABGResult.RPT"))) << o.file.toStdString();
    EXPECT_EQ(o.values, (QVariantList{QStringLiteral("977"), modGlobals.gstrCompany, modGlobals.gstrAddress1,
                                      QStringLiteral("RESPIRATORY CARE SECTION"), QStringLiteral("Arterial Blood Gas Result")}));
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Arterial Blood Gas Official Result"));
    const QString text = pdfText(pdf, false);
    // The printed sheet must show the patient, the labels and ranges, the values (the padded " 95
    // " included), both doctors and the title.
    for (const char* t : {"DELA PAZ, ROSA LIM", "977", "PH", "7.35 - 7.45", "Total CO2", "22 - 26 meq/L", "v8", "95",
                          "REYES, JOSE M", "LIM, GRACE T", "Arterial Blood Gas Result"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("FIO2/Lpm")));   // the standard sheet's first label

    // The inquiry's View opens it again (stored); a re-save keeps the values.
    bool viewed = false;
    // The View handler checks the stored eighth value, changes it to "21%" and saves.
    ui.onModal(QStringLiteral("frmResult_TARIV"), [&viewed](QDialog* d) {
        auto& f = *static_cast<frmResult_TARIV*>(d);
        viewed = true;
        EXPECT_EQ(f.txtResult[7]->text(), QStringLiteral("v8"));
        f.txtResult[7]->setText(QStringLiteral("21%"));
        f.cmdSave->click();
    });
    // The form opener is results::openResultForm. The two string callbacks ignore their argument,
    // and the last callback returns true.
    results::viewStoredResult(db(), QStringLiteral("TARIV"), QStringLiteral("977"),
                              {results::openResultForm, [](const QString&) {},
                               [](const QString&) {}, [] { return true; }});
    EXPECT_TRUE(viewed);
    EXPECT_EQ(entry(QStringLiteral("Result8"), QStringLiteral("977")).toString(), QStringLiteral("21%"));
    // A re-save from the inquiry leaves the request marked "W".
    EXPECT_EQ(requestStatus(QStringLiteral("977")), QStringLiteral("W"));
}

// Instantiates the parameterised fixture; without it no TEST_P here would run.
ORVAN_BOTH_BACKENDS(TarivFormTest);

} // namespace
} // namespace orvan::test

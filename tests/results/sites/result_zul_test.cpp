// The two-stage blood-gas result forms of site ZUL: the rules without
// widgets, then the arterial and the venous form (load, both stages, their
// refusals, the buttons, the sheets and faults).
#include "../ResultFormFixture.h"
#include "core/Vb.h"
#include "platform/widgets/FlexGrid.h"
#include "results/BloodGasResult.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "results/sites/TwoStageResult.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmVBG_ZUL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace orvan::test {
namespace {

using results::sites::TwoStageResultForm;

// Exercises the site-ZUL two-stage blood-gas forms. It first checks the pure helpers that join the
// patient name, build the entry call, and write and read the pipe-separated flag string. It then
// drives the arterial and venous forms through the ZulFormTest fixture. Stage 1 (cmdSave,
// cmdPrint) writes the header, the eighteen values and the marks of a new result; stage 2
// (cmdSave2, cmdPrint2) rewrites only the flag string, the interpretation and Rt2 on a row that
// already exists. Each form test seeds a request, optionally stores a result, opens the form
// modally and acts on it inside a callback. It then compares table rows, audit rows, message
// texts, the action trail, report opens and captured PDF text.
TEST(TwoStageRules, TheOneNameBoxJoinsWithNullsDroppingTheirSeparator) {
    // Null and empty QString behave differently here: a null first name drops the comma, a null
    // middle name drops the joining blank, but an empty middle name keeps its blank and leaves a
    // trailing space.
    struct Case { QString first, middle, expected; };
    const Case cases[] = {
        {QStringLiteral("ROSA"), QStringLiteral("LIM"), QStringLiteral("DELA PAZ,ROSA LIM")},
        {QString(), QStringLiteral("LIM"), QStringLiteral("DELA PAZ LIM")},
        {QStringLiteral("ROSA"), QString(), QStringLiteral("DELA PAZ,ROSA")},
        {QStringLiteral("ROSA"), QStringLiteral(""), QStringLiteral("DELA PAZ,ROSA ")},
    };
    // Traced for the first case: last "DELA PAZ" + "," + first + " " + middle gives the full
    // string; with a null first name it is last + " " + middle.
    for (const Case& c : cases) {
        results::ResultPatient p;
        p.lastName = QStringLiteral("DELA PAZ");
        p.firstName = c.first;
        p.middleName = c.middle;
        EXPECT_EQ(results::joinedPatientName(p), c.expected);
    }
}

// Checks the argument order and quoting of twoStageEntryCall, then the 19-box flag string in both
// directions.
TEST(TwoStageRules, TheEntryCallAndTheFlagString) {
    QStringList values;
    // Eighteen values v0..v17, with box 3 holding blanks and an apostrophe to prove the values
    // pass through untouched.
    for (int i = 0; i < 18; ++i) values << QStringLiteral("v%1").arg(i);
    values[3] = QStringLiteral(" O'K ");
    // The request number has a trailing blank, and the interpretation and case number each carry
    // an apostrophe, so trimming and quoting can be seen.
    const results::EntryCall call = results::sites::twoStageEntryCall(QStringLiteral("930 "), QStringLiteral("O'NEIL"), values,
                                                                      QStringLiteral("C'1"), QStringLiteral("R07"),
                                                                      QStringLiteral("0900"));
    // The request number comes back trimmed, and the apostrophe in the interpretation becomes a
    // backtick.
    QVariantList expected = {QStringLiteral("930"), QStringLiteral("O`NEIL")};
    for (const QString& v : values) expected << v;   // as typed
    // The case number is quoted the same way; the orvanologist code and the RT code follow
    // unchanged.
    expected << QStringLiteral("C`1") << QStringLiteral("R07") << QStringLiteral("0900");
    EXPECT_EQ(call.args, expected);
    // Two leading arguments, eighteen values and three trailing ones make 23; the mode the call
    // adds makes the 24 places of the entry row.
    EXPECT_EQ(call.args.size() + 1, 24);   // with the mode

    // Nineteen interpretation boxes with only box 0 ticked.
    QVector<bool> only0(19, false);
    only0[0] = true;
    const QString s = results::sites::twoStageFlagString(only0);
    // Each box writes "1|" or "0|", so nineteen boxes always give 38 characters.
    EXPECT_EQ(s, QStringLiteral("1|") + QStringLiteral("0|").repeated(18));
    EXPECT_EQ(s.size(), 38);

    // Each case pairs a stored flag string with the indexes expected to read as ticked.
    struct Read { QString stored; QVector<int> ticked; };
    // A null string reads as all unticked. An eighteen-token string from the standard form still
    // gives nineteen flags, with box 18 off. A token other than "1", such as "x", reads as
    // unticked.
    const Read reads[] = {
        {QString(), {}},
        {QStringLiteral("1|") + QStringLiteral("0|").repeated(18), {0}},
        {QStringLiteral("0|").repeated(17) + QStringLiteral("1|"), {17}},   // the standard form's eighteen
        {QStringLiteral("0|").repeated(18) + QStringLiteral("1|"), {18}},
        {QStringLiteral("1|x|1|") + QStringLiteral("0|").repeated(16), {0, 2}},
    };
    for (const Read& r : reads) {
        const QVector<bool> f = results::sites::readTwoStageFlags(r.stored);
        // For every case the reader returns exactly nineteen flags, whatever the stored length.
        ASSERT_EQ(f.size(), 19);
        for (int i = 0; i < 19; ++i) EXPECT_EQ(f[i], r.ticked.contains(i)) << r.stored.toStdString() << " box " << i;
    }
}

// Fixture for the ZUL forms: a ResultFormTest switched to site ZUL, with helpers to open a form,
// seed a stored result, read result and header columns and audit rows, and answer the validation
// dialog.
class ZulFormTest : public ResultFormTest {
protected:
    void SetUp() override {
        ResultFormTest::SetUp();
        // When the base setup skipped the test or failed fatally, the site is not switched, so
        // nothing runs against a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        useSite(QStringLiteral("ZUL"));
    }

    // Shows the form's shared instance F::Default() through showResultForm; stored picks a new or
    // a stored load, and act runs while the form is up. The default hospital and id numbers are
    // the ones the header checks expect.
    template <class F>
    F& open(const QString& num, bool stored, const std::function<void(F&)>& act, const QString& hospNum = QStringLiteral("H1"),
            const QString& idNum = QStringLiteral("A1")) {
        return showResultForm(ui, F::Default(), num, stored, act, hospNum, idNum);
    }
    // Shorthand for the arterial form with the default patient.
    frmABGResult_ZUL& abgForm(const QString& num, bool stored, const std::function<void(frmABGResult_ZUL&)>& act) {
        return open<frmABGResult_ZUL>(num, stored, act);
    }

    // A stored result as stage 1 and stage 2 leave it, with the hidden boxes
    // and the case number filled as an earlier program left them.
    void storeResult(const Request& r) {
        // The header gets a request time of 08:30 and a result time of 10:15 on the same day, RT
        // "0900", doctor "D01" and its own header note; the load and save tests check each of
        // these.
        results::FullSave s;
        s.header = {r.hospNum, r.idNum, r.requestNum, r.itemId, QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                    QDateTime(QDate(2026, 12, 1), QTime(10, 15)), r.patientType, QStringLiteral("0900"),
                    QStringLiteral("D01"), QStringLiteral("HEADER NOTE")};
        QStringList values;
        // Stored values s0..s17 let the load checks tell stored text from the v-values the tests
        // type.
        for (int i = 0; i < 18; ++i) values << QStringLiteral("s%1").arg(i);
        // Built with the same helper stage 1 uses, so the stored row has the real column layout.
        s.entry = results::sites::twoStageEntryCall(r.requestNum, QStringLiteral("STORED NOTE"), values, QStringLiteral("CASE'7"),
                                                    QStringLiteral("R07"), QStringLiteral("0900"));
        s.showRecord = true;
        // The id number is given twice, together with the nurse and reference request numbers, to
        // match the station rows the fixture seeded.
        s.station = {r.patientType, r.itemId, r.idNum, r.idNum, r.nurseRequestNum, r.requestNum, r.refNum};
        results::ResultStore(db()).save(s);
        // This raw update bypasses the helper's quoting. It sets a flag string with boxes 0, 7 and
        // 18 ticked (8 + 10 + 1 tokens), an Rt2 of "OLD", and a case number holding a literal
        // apostrophe. The load therefore shows CASE'7, and a later stage-1 save writes it back as
        // CASE`7.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Interpret = ?, Rt2 = 'OLD', CaseNum = ? WHERE RequestNum = ?"),
                     {QStringLiteral("1|0|0|0|0|0|0|1|") + QStringLiteral("0|").repeated(10) + QStringLiteral("1|"),
                      QStringLiteral("CASE'7"), r.requestNum});
    }
    // The boxes the user sees; 9, 16 and 17 keep what the load put there.
    static void fill(TwoStageResultForm& f) {
        // Boxes 9, 16 and 17 sit outside the window, so they keep what the load put there: empty
        // text for a new result, and stored values otherwise.
        for (int i = 0; i < 18; ++i)
            if (i != 9 && i != 16 && i != 17) f.txtEntry[i]->setText(QStringLiteral("v%1").arg(i));
        // Box 5 gets surrounding blanks to prove that values are saved and shown untrimmed.
        f.txtEntry[5]->setText(QStringLiteral(" 97 "));
    }
    QString col(const QString& c, const QString& num) {
        // Reads one column of the result row for a request number as text; head does the same on
        // the log-book header row.
        return column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), c, num).toString();
    }
    QString head(const QString& c, const QString& num) {
        return column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), c, num).toString();
    }
    QStringList audits() {
        // Ordering by transaction date lets tests check the last row and the sequence of audit
        // rows.
        const db::Recordset rs = db().query(QStringLiteral("SELECT EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs ORDER BY TransDate"));
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, QStringLiteral("EmployeeID")) + QLatin1Char(' ') + rs.text(i, QStringLiteral("Remarks"));
        return out;
    }
    // Answers the validation dialog with this user ("": nobody signs).
    int asked = 0;
    void signer(const QString& code) {
        // The form asks for a signature only while this global is true. Tests set it back to false
        // at their end because the global outlives the test.
        modGlobals.gblnIsAllowValidate = true;
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [this, code](QDialog*) {
            ++asked;
            modGlobals.gstrValidatedBy = code;
        });
    }
    // Every row but the action trail's and the audit rows.
    QStringList rowsButTrail() {
        // Refused and failed saves still append trail and audit rows, so those tables are left out
        // of every before-and-after comparison.
        QStringList all = everyRow(db());
        // The prefix also matches any table whose name merely starts with it, such as
        // tbVEK_UserLogs.
        all.removeIf([](const QString& r) { return r.startsWith(QStringLiteral("CLINICAL_AREA.tbVEK_UserLog"), Qt::CaseInsensitive); });
        return all;
    }
    int rows(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(); }
};

TEST_P(ZulFormTest, LoadsANewAndAStoredResult) {
    // Seeds request 920 with nurse request N920; a new-result load must show the request's
    // patient, room and doctor, and blank entry boxes.
    abg(QStringLiteral("920"), QStringLiteral("N920"));
    abgForm(QStringLiteral("920"), false, [](frmABGResult_ZUL& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("RESULT ENTRY"));
        EXPECT_EQ(f.txtPatName->toPlainText(), QStringLiteral("DELA PAZ,ROSA LIM"));
        EXPECT_EQ(f.txtRoom->text(), QStringLiteral("301"));
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("920"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("REYES, JOSE M"));
        // The result date of a new result is only required to parse as a date-time.
        EXPECT_TRUE(Vb::ToDateTime(f.txtResultDate->text()).has_value());
        EXPECT_EQ(f.orvanologistCode(), QString());
        EXPECT_EQ(f.txtOrvanologist->text(), QString());
        EXPECT_EQ(f.txtUserName->text(), QStringLiteral("DELA PAZ, MARIA SANTOS"));
        EXPECT_EQ(f.sstbResultEntry->currentIndex(), 0);
        EXPECT_EQ(f.sstbResultEntry->tabText(0), QStringLiteral("ABG Result Entry"));
        EXPECT_EQ(f.sstbResultEntry->tabText(1), QStringLiteral("Interpretation Screen"));
        for (QLineEdit* e : f.txtEntry) EXPECT_EQ(e->text(), QString());
        for (QCheckBox* c : f.chkABG) EXPECT_FALSE(c->isChecked());
        EXPECT_FALSE(f.txtCaseNum->isVisible());
        // The hidden boxes are placed so that their top-left corners fall outside the form's
        // rectangle.
        for (int i : {9, 16, 17}) EXPECT_FALSE(f.rect().contains(f.txtEntry[i]->geometry().topLeft())) << i;
    });
    Request r = abg(QStringLiteral("921"));
    storeResult(r);
    // A stored load fills all eighteen boxes, the interpretation, the case number and the
    // orvanologist from the stored row.
    abgForm(QStringLiteral("921"), true, [](frmABGResult_ZUL& f) {
        for (int i = 0; i < 18; ++i) EXPECT_EQ(f.txtEntry[i]->text(), QStringLiteral("s%1").arg(i));
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("STORED NOTE"));
        EXPECT_EQ(f.txtCaseNum->text(), QStringLiteral("CASE'7"));
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
        EXPECT_EQ(f.orvanologistCode(), QStringLiteral("R07"));
        // The user shown is the header's first-stage RT, not whoever opened the form.
        EXPECT_EQ(f.txtUserName->text(), QStringLiteral("RIVERA, JOSE LUNA"));   // the first-stage RT
        // Comes from the header's 10:15 result time set by storeResult.
        EXPECT_EQ(f.txtResultDate->text(), QStringLiteral("12/01/2026 10:15:00 AM"));
        // Boxes 0, 7 and 18 match the raw flag string written by storeResult.
        for (int i = 0; i < 19; ++i) EXPECT_EQ(f.chkABG[i]->isChecked(), i == 0 || i == 7 || i == 18) << i;
    });
    // The one name box from a walk-in's row: Null and empty names.
    struct Name { const char* hospNum; QVariant first, middle; QString shown; };
    const Name names[] = {
        {"W2", QVariant(), QStringLiteral("B"), QStringLiteral("CRUZ B")},
        {"W3", QStringLiteral("ANA"), QVariant(), QStringLiteral("CRUZ,ANA")},
        {"W4", QStringLiteral("ANA"), QStringLiteral(""), QStringLiteral("CRUZ,ANA ")},
    };
    for (const Name& n : names) {
        // A null QVariant is bound as db::nullText(), so the column is truly NULL rather than an
        // empty string; that is the case the name join distinguishes.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Age, Sex) "
                                    "VALUES (?, 'CRUZ', ?, ?, '30', 'F')"),
                     {QLatin1String(n.hospNum), n.first.isNull() ? db::nullText() : n.first,
                      n.middle.isNull() ? db::nullText() : n.middle});
        // Opens request 920 under the walk-in's hospital number and id "O9". The name comes from
        // tbCashPatient, and the room reads OPD.
        open<frmABGResult_ZUL>(QStringLiteral("920"), false, [&](frmABGResult_ZUL& f) {
            EXPECT_EQ(f.txtPatName->toPlainText(), n.shown) << n.hospNum;
            EXPECT_EQ(f.txtRoom->text(), QStringLiteral("OPD"));
        }, QLatin1String(n.hospNum), QStringLiteral("O9"));
    }
    // None of these loads may raise a message box.
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Stage 1 over the openings and the validation switch: the header without
// its interpretation, the 24 places of the entry row, the marks of a new
// result, the audit row under the signer.
TEST_P(ZulFormTest, StageOneSavesTheValues) {
    // Six cases: a new or stored result, each with validation off, signed by "0900", or refused
    // with an empty code.
    enum class Sign { Off, Signer, Refused };
    struct Case { bool stored; Sign sign; };
    const Case cases[] = {{false, Sign::Off}, {false, Sign::Signer}, {false, Sign::Refused},
                          {true, Sign::Off},  {true, Sign::Signer},  {true, Sign::Refused}};
    // Each case uses its own request number, 931 through 936.
    int n = 930;
    for (const Case& c : cases) {
        const QString num = QString::number(++n), nurse = QStringLiteral("N") + num;
        SCOPED_TRACE(num.toStdString());
        Request r = abg(num, nurse);
        if (c.stored) {
            storeResult(r);
            // Gives the hidden boxes distinct h-values in the stored row, so the check can prove
            // stage 1 writes back what the load put there.
            db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result10 = 'h9', Result17 = 'h16', Result18 = 'h17' "
                                        "WHERE RequestNum = ?"), {num});
        }
        // Snapshot taken before the form opens, for the refused case to compare against.
        const QStringList before = rowsButTrail();
        ui.clear();
        asked = 0;
        // Validation starts off each round; signer turns it back on for the signing cases.
        modGlobals.gblnIsAllowValidate = false;
        if (c.sign == Sign::Signer) signer(QStringLiteral("0900"));
        if (c.sign == Sign::Refused) signer(QString());
        // Records whether the form is still showing after Save, since a successful save closes it.
        bool open_ = true;
        abgForm(num, c.stored, [&](frmABGResult_ZUL& f) {
            fill(f);
            f.txtResult->setPlainText(QStringLiteral("O'NEIL"));
            // Typing the code and then pressing the lookup button is what sets the orvanologist
            // code saved as R07.
            f.txtOrvanologist->setText(QStringLiteral("R07"));
            f.cmdOrvanologist->click();
            f.cmdSave->click();
            open_ = f.isVisible();
        });
        // The dialog is asked for exactly once when validation is on, and never when it is off.
        EXPECT_EQ(asked, c.sign == Sign::Off ? 0 : 1);
        // A refused signature leaves the form open and every row unchanged, shows no message, and
        // still records the click in the trail.
        if (c.sign == Sign::Refused) {
            EXPECT_TRUE(open_);
            {
                const QStringList now = rowsButTrail();
                QStringList gone, added;
                for (const QString& x : before) if (!now.contains(x)) gone << x;
                for (const QString& x : now) if (!before.contains(x)) added << x;
                // On failure, prints the vanished rows, then the added rows after a "+++" line.
                EXPECT_TRUE(gone.isEmpty() && added.isEmpty()) << gone.join(QLatin1Char('\n')).toStdString() << "\n+++\n"
                                                               << added.join(QLatin1Char('\n')).toStdString();
            }
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Save; ")));
            continue;
        }
        EXPECT_FALSE(open_);
        // The saved RT is the signer's code, or "0001" when validation is off.
        const QString rt = c.sign == Sign::Signer ? QStringLiteral("0900") : QStringLiteral("0001");
        ASSERT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        // The header: ten places, its interpretation as it stood.
        EXPECT_EQ(head("HospNum", num), QStringLiteral("H1"));
        EXPECT_EQ(head("IdNum", num), QStringLiteral("A1"));
        EXPECT_EQ(head("ItemID", num), QStringLiteral("ABG"));
        EXPECT_EQ(head("PatientType", num), QStringLiteral("I"));
        EXPECT_EQ(head("RT", num), rt);
        EXPECT_EQ(head("DoctorID", num), QStringLiteral("D01"));
        EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), QStringLiteral("TransDate"), num).toDateTime(),
                  QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
        // Stage 1 leaves the header's interpretation as it stood: the stored header note, or
        // nothing for a new header.
        EXPECT_EQ(head(QStringLiteral("Interpretation"), num), c.stored ? QStringLiteral("HEADER NOTE") : QString());
        // The entry: the values as typed, the interpretation with backticks,
        // the flag string as it stood.
        for (int i = 0; i < 18; ++i) {
            // Box 5 keeps its blanks. The hidden boxes keep the load's text: h-values when stored,
            // empty when new. Every other box holds its typed v-value.
            const QString expected = i == 5 ? QStringLiteral(" 97 ")
                                   : i == 9 || i == 16 || i == 17 ? (c.stored ? QStringLiteral("h%1").arg(i) : QString())
                                                                  : QStringLiteral("v%1").arg(i);
            EXPECT_EQ(col(QStringLiteral("Result%1").arg(i + 1), num), expected) << i;
        }
        EXPECT_EQ(col(QStringLiteral("Interpretation"), num), QStringLiteral("O`NEIL"));
        // The case number loaded as CASE'7 goes back quoted as CASE`7; a new result has none.
        EXPECT_EQ(col(QStringLiteral("CaseNum"), num), c.stored ? QStringLiteral("CASE`7") : QString());
        EXPECT_EQ(col(QStringLiteral("orvanologist"), num), QStringLiteral("R07"));
        EXPECT_EQ(col(QStringLiteral("RT"), num), rt);
        // Stage 1 never writes the flag string: a stored row keeps its own, and a new row leaves
        // it empty.
        EXPECT_EQ(col(QStringLiteral("Interpret"), num).isEmpty(), !c.stored);
        EXPECT_EQ(col(QStringLiteral("Rt2"), num), c.stored ? QStringLiteral("OLD") : QString());
        // Marks for a new result only.
        EXPECT_EQ(requestStatus(num), c.stored ? QStringLiteral("X") : QStringLiteral("W"));
        EXPECT_EQ(stationStatuses(nurse), c.stored ? (QStringList{"X", "X"}) : (QStringList{"W", "W"}));
        if (!c.stored) {
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT resultby FROM STATION.tbNurseLogBook WHERE RequestNum = ?"), {nurse}).toString(), rt);
        }
        // The audit remark has its own spacing: the number sits inside "( " and ")" with a
        // trailing "; ".
        EXPECT_TRUE(audits().contains(rt + QStringLiteral(" Save Result for Patient: DELA PAZ,ROSA LIM ( ") + num + QStringLiteral("); ")))
            << audits().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(trail().endsWith(QStringLiteral("Open Result Entry Form; Click Save; ")));
        // Re-saving a stored result must update its row, not add a second one.
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '") + num + QLatin1Char('\'')), 1);
    }
    // Clears the global the signing cases turned on.
    modGlobals.gblnIsAllowValidate = false;
}

TEST_P(ZulFormTest, StageOneRefusalsWriteNothingAndKeepTheFormOpen) {
    abg(QStringLiteral("940"), QStringLiteral("N940"));
    struct Case {
        const char* name;
        QString requestNum;
        std::function<void(TwoStageResultForm&)> prepare;
        QString message;
    };
    // The cases are: request 949, which was never seeded; a date that fails to parse; an empty
    // date; and a request revoked after loading.
    const Case cases[] = {
        {"no request loaded", QStringLiteral("949"), [](TwoStageResultForm&) {}, QStringLiteral("No request is loaded.")},
        {"a result date that is no date", QStringLiteral("940"),
         [](TwoStageResultForm& f) { f.txtResultDate->setText(QStringLiteral("13/45/2024")); },
         QStringLiteral("Result Date is not a valid date.")},
        {"an empty result date", QStringLiteral("940"), [](TwoStageResultForm& f) { f.txtResultDate->clear(); },
         QStringLiteral("Result Date is not a valid date.")},
        {"a request revoked meanwhile", QStringLiteral("940"),
         [this](TwoStageResultForm&) {
             // Sets status R between load and save, so the check happens at save time.
             db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = '940'"));
         },
         QStringLiteral("This request was cancelled; the result was not saved.")},
    };
    const QStringList before = rowsButTrail();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        abgForm(c.requestNum, false, [&](frmABGResult_ZUL& f) {
            fill(f);
            c.prepare(f);
            // Save and Save/Print must both refuse with the same message and leave the form open.
            for (QPushButton* b : {f.cmdSave, f.cmdPrint}) {
                b->click();
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(ui.lastText(), c.message);
            }
            // A refusal keeps what the user typed.
            EXPECT_EQ(f.txtEntry[0]->text(), QStringLiteral("v0"));
            f.close();
        });
        // No refusal may open a report.
        EXPECT_TRUE(reports::CallLog::opens().isEmpty());
        // Restores the seeded status so the next case starts from a live request.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '940'"));
    }
    // Across all four cases, no table except the trail and audit tables changed.
    EXPECT_EQ(rowsButTrail(), before);
}

// Stage 2: the flag string, the interpretation and Rt2 on the row found by
// the trimmed number, nothing else; its own signer; and the refusal over a
// request without a stored result, before any signer is asked.
TEST_P(ZulFormTest, StageTwoSavesTheInterpretation) {
    Request r = abg(QStringLiteral("950"), QStringLiteral("N950"));
    storeResult(r);
    // Renders the whole result row as lowercased column=value pairs, so the row can be compared
    // before and after without caring about column-name case.
    const auto rowOf = [this](const QString& num) {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {num});
        for (int c = 0; c < rs.fieldCount(); ++c) out << rs.fieldName(c).toLower() + QLatin1Char('=') + rs.at(0, c).toString();
        return out;
    };
    QStringList before = rowOf(QStringLiteral("950"));
    const QString header = head(QStringLiteral("RT"), QStringLiteral("950"));
    signer(QStringLiteral("0001"));
    // The number carries a trailing blank. The form shows it as given, while stage 2 finds the row
    // by the trimmed number.
    abgForm(QStringLiteral("950 "), true, [](frmABGResult_ZUL& f) {
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("950 "));
        f.sstbResultEntry->setCurrentIndex(1);
        // Clearing every box and then ticking box 0 gives "1|" followed by eighteen "0|".
        for (QCheckBox* c : f.chkABG) c->setChecked(false);
        f.chkABG[0]->setChecked(true);
        f.txtResult->setPlainText(QStringLiteral("MILD O'HYPOXEMIA"));
        f.cmdSave2->click();
        EXPECT_FALSE(f.isVisible());
    });
    // Stage 2 asks for its own signature once.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    QStringList after = rowOf(QStringLiteral("950"));
    EXPECT_TRUE(after.contains(QStringLiteral("interpret=1|") + QStringLiteral("0|").repeated(18)));
    EXPECT_TRUE(after.contains(QStringLiteral("interpretation=MILD O`HYPOXEMIA")));
    EXPECT_TRUE(after.contains(QStringLiteral("rt2=0001")));
    // RT keeps the first-stage "0900"; only Rt2 takes the stage-2 signer.
    EXPECT_TRUE(after.contains(QStringLiteral("rt=0900")));
    // Once the three columns stage 2 writes are dropped, every other column must be identical.
    for (QStringList* l : {&after, &before})
        l->removeIf([](const QString& s) {
            return s.startsWith(QLatin1String("interpret=")) || s.startsWith(QLatin1String("interpretation=")) ||
                   s.startsWith(QLatin1String("rt2="));
        });
    EXPECT_EQ(after, before);   // nothing else changed
    EXPECT_EQ(head(QStringLiteral("RT"), QStringLiteral("950")), header);
    EXPECT_EQ(head(QStringLiteral("Interpretation"), QStringLiteral("950")), QStringLiteral("HEADER NOTE"));
    // Stage 2 sets no request or station marks.
    EXPECT_EQ(requestStatus("950"), QStringLiteral("X"));   // no marks
    EXPECT_EQ(stationStatuses(QStringLiteral("N950")), (QStringList{"X", "X"}));
    // The audit uses the trimmed number and is the only audit row so far.
    EXPECT_EQ(audits(), QStringList{QStringLiteral("0001 Save Result for Patient: DELA PAZ,ROSA LIM ( 950 ); ")});

    // Without a stored result: refused before the signer, with the buttons' entries.
    abg(QStringLiteral("951"));
    // A header row without a result row is the case stage 2 must refuse.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum) VALUES ('951', 'H1', 'A1')"));
    asked = 0;
    for (const bool print : {false, true}) {
        ui.clear();
        // Resets this login row's remarks before each opening of the form.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
        abgForm(QStringLiteral("951"), true, [&](frmABGResult_ZUL& f) {
            f.chkABG[3]->setChecked(true);
            f.txtResult->setPlainText(QStringLiteral("TEXT"));
            (print ? f.cmdPrint2 : f.cmdSave2)->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(f.chkABG[3]->isChecked());
            EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("TEXT"));
            f.close();
        });
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("No result is stored for this request. Save the values first.")});
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        EXPECT_EQ(trail(), print ? QStringLiteral("Open Result Entry Form; Click Save and Print; ")
                                 : QStringLiteral("Open Result Entry Form; Click Save; "));
    }
    // The refusal comes before the signature, so the dialog is never asked.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(reports::CallLog::opens().isEmpty());
    // Only the Save/Print attempt logged an audit row, before its refusal; note "( 951)" with no
    // blank before the parenthesis. The refused Save logged none, which leaves two rows with the
    // earlier stage-2 save.
    EXPECT_EQ(audits().last(), QStringLiteral("0001 Save / Print Result for Patient: DELA PAZ,ROSA LIM ( 951); "));
    EXPECT_EQ(audits().size(), 2);
    // Only request 950 ever got a result row.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 1);
    modGlobals.gblnIsAllowValidate = false;
}

// Save/Print of each stage on each form: the entries, the audit rows, the
// sheet with its five values and caption, and the PDF text.
TEST_P(ZulFormTest, SaveAndPrintBothStagesOnBothForms) {
    // Per form: its name, the value sheet file, the interpretation sheet file, and the heading its
    // value sheet prints.
    struct Case {
        const char* form;
        const char* valueSheet;
        const char* interpretationSheet;
        const char* heading;
    };
    const Case cases[] = {
        {"frmABGResult_ZUL", "Reports_ZUL/ABGResult.RPT", "Reports/ABGResult_Interpretation.RPT", "Arterial Blood Gas Result"},
        {"frmVBG_ZUL", "Reports/VBGResult.RPT", "Reports/VBGResult_Interpretation.RPT", "Venous Blood Gas Result"},
    };
    int n = 960;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QString num = QString::number(++n);
        abg(num, QStringLiteral("N") + num);
        // The form name picks between the venous and the arterial form type.
        const bool venous = QLatin1String(c.form) == QLatin1String("frmVBG_ZUL");
        // Opens the chosen form and hands it to act through their shared TwoStageResultForm base,
        // so one lambda serves both forms.
        const auto run = [&](const std::function<void(TwoStageResultForm&)>& act, bool stored) {
            if (venous) open<frmVBG_ZUL>(num, stored, [&](frmVBG_ZUL& f) { act(f); });
            else open<frmABGResult_ZUL>(num, stored, [&](frmABGResult_ZUL& f) { act(f); });
        };
        reports::CallLog::clear();
        ui.clear();
        // Returns the path where the next printed sheet is captured, so it must be set up before
        // the print click.
        const QString valuesPdf = capturePdf(QStringLiteral("%1-values.pdf").arg(QLatin1String(c.form)));
        // A stage-1 Save/Print on a new result saves, prints and closes the form.
        run([](TwoStageResultForm& f) {
            fill(f);
            f.txtEntry[6]->setText(QStringLiteral("RIGHT RADIAL"));
            f.txtEntry[8]->setText(QStringLiteral("NO REMARKS"));
            f.cmdPrint->click();
            EXPECT_FALSE(f.isVisible());
        }, false);
        const QString interpretationPdf = capturePdf(QStringLiteral("%1-interp.pdf").arg(QLatin1String(c.form)));
        // The second opening loads the stored result (box 6 shows the stage-1 text), then prints
        // stage 2.
        run([](TwoStageResultForm& f) {
            EXPECT_EQ(f.txtEntry[6]->text(), QStringLiteral("RIGHT RADIAL"));
            f.chkABG[1]->setChecked(true);
            f.chkABG[16]->setChecked(true);
            f.txtResult->setPlainText(QStringLiteral("UNCOMPENSATED ACIDOSIS"));
            f.cmdPrint2->click();
            EXPECT_FALSE(f.isVisible());
        }, true);
        ASSERT_EQ(reports::CallLog::opens().size(), 2);
        // Both sheets get the same five values; the fifth is the arterial title even on the venous
        // form.
        const QVariantList values = {num, modGlobals.gstrCompany, modGlobals.gstrAddress1, QStringLiteral("RESPIRATORY CARE SECTION"),
                                     QStringLiteral("Arterial Blood Gas Result")};
        EXPECT_TRUE(reports::CallLog::opens()[0].file.endsWith(QLatin1String(c.valueSheet))) << reports::CallLog::opens()[0].file.toStdString();
        EXPECT_TRUE(reports::CallLog::opens()[1].file.endsWith(QLatin1String(c.interpretationSheet)));
        for (const auto& o : reports::CallLog::opens()) {
            EXPECT_EQ(o.values, values);
            EXPECT_EQ(o.database, QStringLiteral("CLINICAL_AREA"));
        }
        // The last preview's caption is the arterial one for both forms.
        EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Arterial Blood Gas Official Result"));
        EXPECT_TRUE(trail().endsWith(
            QStringLiteral("Open Result Entry Form; Click Save and Print; Open Result Entry Form; Click Save and Print; ")));
        const QStringList a = audits();
        EXPECT_TRUE(a.contains(QStringLiteral("0001 Save / Print Result for Patient: DELA PAZ,ROSA LIM ( %1); ").arg(num)));
        EXPECT_EQ(a.filter(QStringLiteral("( %1)").arg(num)).size(), 4);

        const QString v = pdfText(valuesPdf, false);
        // The value sheet must show box 5's " 97 " as 97, the typed site and remarks, the values
        // and the first-stage user.
        QStringList want = {"ST. ALDEN MEDICAL CENTER", "RESPIRATORY CARE SECTION", c.heading, "DELA PAZ, ROSA LIM", "RIGHT RADIAL",
                            "NO REMARKS", "v0", "97", "v15", "DELA PAZ, MARIA SANTOS", "PEEP"};
        // The labels and normal ranges differ between the forms.
        want << (venous ? QStringList{"VPCO2", "Venous O2 Saturation", "-3 to +3 mmol/L", "Critical valuesL <16 or >70mmhg"}
                        : QStringList{"pCO2", "O2 Sat.", "96 - 100%", "+-2 mmol/L"});
        for (const QString& s : want) EXPECT_TRUE(v.contains(s)) << s.toStdString() << "\n" << v.toStdString();
        // The venous value sheet prints only its own heading, even though its parameters and
        // caption are the arterial ones.
        if (venous) { EXPECT_FALSE(v.contains(QLatin1String("Arterial Blood Gas Result"))); }
        const QString i = pdfText(interpretationPdf, false);
        // The interpretation sheet must show the heading, texts tied to the ticked boxes, the
        // typed interpretation and the first-stage user; the Normal line must not appear.
        for (const char* s : {c.heading, "Uncompensated", "II. With Supplemental O2", "UNCOMPENSATED ACIDOSIS", "DELA PAZ, MARIA SANTOS"})
            EXPECT_TRUE(i.contains(QLatin1String(s))) << s << "\n" << i.toStdString();
        EXPECT_FALSE(i.contains(QLatin1String("Normal Acid - Base Balance")));
    }
}

// A 58-character site and a 40-character oxygen support print whole, one
// under the other, on both sheets; so does a site of the column's 255.
TEST_P(ZulFormTest, LongSiteAndOxygenSupportPrintWholeApart) {
    const QString site = QStringLiteral("LEFT RADIAL ARTERY, SECOND ATTEMPT AFTER FAILED FEMORAL PUNC");
    const QString support = QStringLiteral("NON-REBREATHER MASK AT 15 LPM WITH RESER");
    QString longest;
    // Appends "SITE0 ", "SITE1 ", and so on until at least 255 characters, then cuts to 255 and
    // trims the trailing blank.
    for (int i = 0; longest.size() < 255; ++i) longest += QStringLiteral("SITE%1 ").arg(i);
    longest = longest.left(255).trimmed();
    // Removing all whitespace lets text wrapped over several printed lines still match whole.
    const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    int n = 970;
    for (const char* form : {"frmABGResult_ZUL", "frmVBG_ZUL"}) {
        for (const QString& s : {site, longest}) {
            SCOPED_TRACE(std::string(form) + " " + s.left(10).toStdString());
            const QString num = QString::number(++n);
            abg(num, QStringLiteral("N") + num);
            const QString pdf = capturePdf(num + QStringLiteral(".pdf"));
            const auto act = [&](TwoStageResultForm& f) {
                fill(f);
                f.txtEntry[6]->setText(s);
                f.txtEntry[7]->setText(support);
                f.cmdPrint->click();
            };
            if (QLatin1String(form) == QLatin1String("frmVBG_ZUL")) open<frmVBG_ZUL>(num, false, [&](frmVBG_ZUL& f) { act(f); });
            else open<frmABGResult_ZUL>(num, false, [&](frmABGResult_ZUL& f) { act(f); });
            const QString text = pdfText(pdf, false);
            EXPECT_TRUE(bare(text).contains(bare(QStringLiteral("Site of extraction: ") + s))) << text.toStdString();
            EXPECT_TRUE(bare(text).contains(bare(QStringLiteral("Oxygen support via: ") + support))) << text.toStdString();
            // An ellipsis character would mean a value was shortened to fit.
            EXPECT_FALSE(text.contains(QChar(0x2026))) << "nothing shortened";
            // Laid out as printed: no printed line holds both.
            for (const QString& line : pdfText(pdf, true).split(QLatin1Char('\n')))
                EXPECT_FALSE(line.contains(QLatin1String("Site of extraction")) && line.contains(QLatin1String("Oxygen support")))
                    << line.toStdString();
        }
    }
}

TEST_P(ZulFormTest, TheVenousFormAndTheWindows) {
    frmVBG_ZUL& v = frmVBG_ZUL::Default();
    frmABGResult_ZUL& a = frmABGResult_ZUL::Default();
    // The venous form has minimize and maximize buttons; the arterial one has no minimize button
    // and a fixed size.
    EXPECT_TRUE(v.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(a.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(a.minimumSize(), a.maximumSize());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("RESULT ENTRY"));
    EXPECT_EQ(v.sstbResultEntry->tabText(0), QStringLiteral("VBG Result Entry"));
    // Label 4 carries 92 leading blanks before "Based Excess", and its normal range is empty.
    const QStringList labels = {"VPH", "VPCO2", "VPO2", "HCO3", QString(92, QLatin1Char(' ')) + "Based Excess", "Venous O2 Saturation"};
    const QStringList normals = {"7.31 - 7.41", "40 - 52 mmHG", "30-60mmHG", "22 - 27 mmol/L", "", "-75%"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v.lblEntry[i]->text(), labels[i]);
        // Some normal-range labels may be null, so each is checked only where it exists.
        if (v.lblNormal[i]) { EXPECT_EQ(v.lblNormal[i]->text(), normals[i]); }
    }
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lblCritical_1"))->text(), QStringLiteral("Critical valuesL <16 or >70mmhg"));
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lblAge_3"))->text(), QStringLiteral("Adult (>16 years)"));
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lblAgeRange_0"))->text(), QStringLiteral("-10 to -2 mmol/L"));
    // The tall box and its tall label: "Based Excess" after its blanks shows whole.
    QLabel* be = v.lblEntry[4];
    EXPECT_EQ(be->height(), v.txtEntry[4]->height());
    EXPECT_GT(be->height(), 3 * v.txtEntry[3]->height());
    EXPECT_LE(be->heightForWidth(be->width()), be->height());
    // Box 9 is not shown on the venous form.
    EXPECT_FALSE(v.txtEntry[9]->isVisibleTo(&v));
    EXPECT_EQ(a.chkABG[14]->text(), QStringLiteral("Severe"));
    EXPECT_EQ(a.findChild<QLabel*>(QStringLiteral("lblOrvanologist"))->text(), QStringLiteral("Pathologist :"));
    EXPECT_EQ(a.cmdPrint2->text(), QStringLiteral("Save/Print"));
    EXPECT_EQ(a.lblNormal[4]->text(), QStringLiteral("+-2 mmol/L"));
}

// A refused signature keeps the form open on either page; the close box
// never asks; Enter in a value box moves as Tab does.
TEST_P(ZulFormTest, ButtonsClosingAndKeys) {
    Request r = abg(QStringLiteral("970"));
    storeResult(r);
    // An empty signer code refuses every signature in this loop.
    signer(QString());
    for (const bool page2 : {false, true}) {
        ui.clear();
        abgForm(QStringLiteral("970"), true, [&](frmABGResult_ZUL& f) {
            f.txtEntry[0]->setText(QStringLiteral("typed"));
            (page2 ? f.cmdPrint2 : f.cmdPrint)->click();
            EXPECT_TRUE(f.isVisible());
            (page2 ? f.cmdSave2 : f.cmdSave)->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.txtEntry[0]->text(), QStringLiteral("typed"));
            EXPECT_FALSE(f.saved());
            f.txtResult->setPlainText(QStringLiteral("UNSAVED"));
            f.close();   // the close box: no question
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_TRUE(ui.messages().isEmpty());
        EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Save and Print; Click Save; ")));
    }
    // The refusals left the stored value s0 in place.
    EXPECT_EQ(col(QStringLiteral("Result1"), QStringLiteral("970")), QStringLiteral("s0"));
    // Validation is turned off for the key checks.
    modGlobals.gblnIsAllowValidate = false;
    abgForm(QStringLiteral("970"), true, [](frmABGResult_ZUL& f) {
        f.txtEntry[2]->setFocus();
        // Return in a value box moves focus away, as Tab does.
        press(f.txtEntry[2], Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), f.txtEntry[2]);
        // Moves the cursor to the end of "s3" so the typed text is appended; the apostrophe
        // arrives as a backtick while typing.
        f.txtEntry[3]->deselect();
        f.txtEntry[3]->end(false);
        type(f.txtEntry[3], QStringLiteral("O'"));
        EXPECT_EQ(f.txtEntry[3]->text(), QStringLiteral("s3O`"));
        f.close();
    });
}

// Tab walks the window's boxes and buttons round and never reaches the boxes
// kept outside the window (9, 16 and 17), on either form.
TEST_P(ZulFormTest, TabNeverReachesTheUnseenBoxes) {
    Request r = abg(QStringLiteral("975"));
    storeResult(r);
    const auto walk = [](TwoStageResultForm& f) {
        QStringList reached;
        f.txtEntry[0]->setFocus();
        // Sends a fixed 120 Tab presses, recording the object name of each widget that takes
        // focus.
        for (int i = 0; i < 120; ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_TRUE(w);
            reached << w->objectName();
            // The key event goes straight to the focused widget, just as a real Tab press would.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(w, &tab);
        }
        EXPECT_TRUE(reached.contains(QStringLiteral("txtEntry_15")));
        for (const char* unseen : {"txtEntry_9", "txtEntry_16", "txtEntry_17", "txtCaseNum"})
            EXPECT_FALSE(reached.contains(QLatin1String(unseen))) << unseen;
        // Tabbing never touched the hidden boxes, which still hold the loaded s-values.
        for (const int i : {9, 16, 17}) EXPECT_EQ(f.txtEntry[i]->text(), QStringLiteral("s%1").arg(i));
        f.close();
    };
    abgForm(QStringLiteral("975"), true, [&](frmABGResult_ZUL& f) { walk(f); });
    // The same walk runs on the venous form over the same stored request.
    open<frmVBG_ZUL>(QStringLiteral("975"), true, [&](frmVBG_ZUL& f) { walk(f); });
}

// A fault at each statement of either stage leaves nothing and keeps the form open.
TEST_P(ZulFormTest, AFaultAtAnyStatementOfEitherStageLeavesNothing) {
    Request r = abg(QStringLiteral("980"), QStringLiteral("N980"));
    // Stage 1 runs on a new result first; stage 2 then runs after storeResult gives it a row.
    for (const bool stage2 : {false, true}) {
        SCOPED_TRACE(stage2 ? "stage 2" : "stage 1");
        if (stage2) storeResult(r);
        const QStringList before = rowsButTrail();
        int n = 1;
        // The nth database statement of the save fails, with n growing until a save gets through;
        // that shows every statement before it was failed once.
        for (;; ++n) {
            ui.clear();
            bool saved = false, visible = false;
            abgForm(QStringLiteral("980"), stage2, [&](frmABGResult_ZUL& f) {
                fill(f);
                f.chkABG[2]->setChecked(true);
                // Arms the failure just for the click, and 0 disarms it before the fixture touches
                // the database again.
                db().failNthStatement(n);
                (stage2 ? f.cmdSave2 : f.cmdSave)->click();
                db().failNthStatement(0);
                saved = f.saved();
                visible = f.isVisible();
                if (visible) f.close();
            });
            // A successful save means n went past the stage's last statement.
            if (saved) break;
            EXPECT_TRUE(visible) << n;
            EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) << n;
            // Each failed attempt leaves every row as the snapshot had it, shows a "not saved"
            // message and keeps the form open.
            EXPECT_EQ(rowsButTrail(), before) << n;
            // Bounds the loop in case saves keep failing.
            ASSERT_LT(n, 40);
        }
        // More than two rounds prove that at least two statements were each failed. After success,
        // stage 2 stores storeResult's boxes 0, 7 and 18 plus the ticked box 2, and stage 1 marks
        // the new request W.
        EXPECT_GT(n, 2);
        // The stored boxes 0, 7 and 18 with box 2 ticked.
        if (stage2)
            EXPECT_EQ(col(QStringLiteral("Interpret"), QStringLiteral("980")),
                      QStringLiteral("1|0|1|0|0|0|0|1|") + QStringLiteral("0|").repeated(10) + QStringLiteral("1|"));
        else EXPECT_EQ(requestStatus("980"), QStringLiteral("W"));
    }
}

// The road at site ZUL: Result Entry's Process opens the arterial form for
// form type "A" and the venous one for "B"; each first stage is saved and
// printed; Result Inquiry's View opens the stored result, whose second stage
// is saved and printed.
TEST_P(ZulFormTest, TheRoadFromResultEntryAndInquiry) {
    // Per case: request number, form type, the form it must open, and the interpretation sheet it
    // prints.
    struct Case { const char* num; const char* formType; const char* form; const char* interpretationSheet; };
    const Case cases[] = {{"990", "A", "frmABGResult_ZUL", "ABGResult_Interpretation.RPT"},
                          {"991", "B", "frmVBG_ZUL", "VBGResult_Interpretation.RPT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Request r;
        r.requestNum = QLatin1String(c.num);
        r.itemId = QStringLiteral("ABG");
        r.nurseRequestNum = QStringLiteral("N") + r.requestNum;
        r.formType = QLatin1String(c.formType);
        // The request's form type decides which form Process opens.
        addRequest(r);
        addStationRows(r.idNum, r.itemId, r.nurseRequestNum);
        reports::CallLog::clear();

        frmResultEntry list;
        list.load();
        list.cboSearchBy->setEditText(QStringLiteral("Last Name"));
        list.txtTextSearch->setText(QStringLiteral("DELA PAZ"));
        list.tlbbtnSearch->click();
        int row = 0;
        // Row 0 is the grid's header, so the search starts at 1 and picks the row whose cell in
        // any column matches the request number.
        for (int i = 1; i < list.mfgrdPatient->Rows(); ++i)
            for (int col = 0; col < list.mfgrdPatient->Cols(); ++col)
                if (list.mfgrdPatient->TextMatrix(i, col) == r.requestNum) row = i;
        ASSERT_GT(row, 0);
        list.mfgrdPatient->setCurrentCell(row, 1);
        bool opened = false;
        // The handler must be in place before Process is clicked, since the form opens modally. It
        // runs stage 1 with Save/Print.
        ui.onModal(QLatin1String(c.form), [&](QDialog* d) {
            auto& f = *static_cast<TwoStageResultForm*>(d);
            opened = true;
            EXPECT_EQ(f.txtRequestNum->text(), r.requestNum);
            fill(f);
            f.cmdPrint->click();
            EXPECT_FALSE(f.isVisible());
        });
        list.cmdProcess->click();
        ASSERT_TRUE(opened);
        // The W marks and the saved Result1 show that stage 1 ran from the list.
        EXPECT_EQ(requestStatus(r.requestNum), QStringLiteral("W"));
        EXPECT_EQ(stationStatuses(r.nurseRequestNum), (QStringList{"W", "W"}));
        EXPECT_EQ(col(QStringLiteral("Result1"), r.requestNum), QStringLiteral("v0"));

        frmResultInquiry inquiry;
        inquiry.load();
        inquiry.cboSearchBy->setEditText(QStringLiteral("Last Name"));
        inquiry.txtTextSearch->setText(QStringLiteral("DELA PAZ"));
        inquiry.tlbbtnSearch->click();
        ASSERT_GE(inquiry.mfgrdPatient->Rows(), 2);
        inquiry.mfgrdPatient->setCurrentCell(1, 1);
        opened = false;
        // Inquiry opens frmResultInq modally. Inside it, the exam row for this request is selected
        // and its own Process opens the stored form.
        ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
            auto* w = static_cast<frmResultInq*>(d);
            for (int i = 1; i < w->ssdbgrdExams->Rows(); ++i)
                if (w->ssdbgrdExams->TextMatrix(i, 1) == r.requestNum) w->ssdbgrdExams->setCurrentCell(i, 3);
            // This nested handler is registered before the inner Process click and runs stage 2
            // with Save/Print.
            ui.onModal(QLatin1String(c.form), [&](QDialog* d2) {
                auto& f = *static_cast<TwoStageResultForm*>(d2);
                opened = true;
                EXPECT_EQ(f.txtEntry[0]->text(), QStringLiteral("v0"));
                f.sstbResultEntry->setCurrentIndex(1);
                f.chkABG[0]->setChecked(true);
                f.txtResult->setPlainText(QStringLiteral("NORMAL ACID-BASE BALANCE"));
                f.cmdPrint2->click();
                EXPECT_FALSE(f.isVisible());
            });
            w->cmdProcess->click();
            w->close();
        });
        inquiry.cmdProcess->click();
        ASSERT_TRUE(opened);
        // Ticking box 0 alone on a stored result gives "1|" followed by eighteen "0|".
        EXPECT_EQ(col(QStringLiteral("Interpret"), r.requestNum), QStringLiteral("1|") + QStringLiteral("0|").repeated(18));
        // The two opens are the stage-1 value sheet and then the stage-2 interpretation sheet.
        ASSERT_EQ(reports::CallLog::opens().size(), 2);
        EXPECT_TRUE(reports::CallLog::opens()[1].file.endsWith(QLatin1String(c.interpretationSheet)));
    }
}

// Instantiates the parameterized fixture once for each database backend.
ORVAN_BOTH_BACKENDS(ZulFormTest);

} // namespace
} // namespace orvan::test

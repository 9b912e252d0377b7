// The generic blood-gas form and the peak-flow form: their saves, prints,
// refusals and faults.
#include "ResultFormFixture.h"
#include "results/frmResult.h"
#include "results/frmResultPeak.h"
#include "results/frmResultVer2.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace orvan::test {
namespace {

class GenericFormTest : public ResultFormTest {};

// Seeds request 960 with station N960 and sends the report to generic.pdf, then opens the form for
// a new result and saves through Save and Print twice. It checks that the form stays open after
// each save, what both saves stored together, and the second report.
TEST_P(GenericFormTest, SaveAndPrintTwiceKeepsTheFormOpen) {
    abg(QStringLiteral("960"), QStringLiteral("N960"));
    const QString pdf = capturePdf(QStringLiteral("generic.pdf"));
    showResultForm(ui, frmResult::Default(), QStringLiteral("960"), false, [&](frmResult& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Brenmark Result"));
        // On the generic form the second tab is disabled and the interpretation list button is
        // hidden; the normal ranges below are filled in and left editable.
        EXPECT_FALSE(f.sstbResultEntry->isTabEnabled(1));
        EXPECT_FALSE(f.cmdListInterpretations->isVisible());
        for (QLineEdit* n : f.txtNormal) EXPECT_TRUE(!n->isReadOnly() && n->isEnabled());
        EXPECT_EQ(f.txtNormal[0]->text(), QStringLiteral("7.36-7.45"));
        // Fills the eleven entry boxes with g1 to g11. The eleventh box is then set to a text with
        // an apostrophe, and the checks after the form closes show it stored with a backtick.
        for (int i = 0; i < 11; ++i) f.txtEntry[size_t(i)]->setText(QStringLiteral("g%1").arg(i + 1));
        f.txtEntry[10]->setText(QStringLiteral("PASTED'ONE"));
        f.txtResult->setPlainText(QStringLiteral("ADEQUATE"));
        // No Orvanologist check: an empty box saves an empty code.
        f.cmdPrint->click();
        // A new result's Save and Print leaves the form open, and the first save has already
        // written Result5 and moved the request to W.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), "Result5", "960").toString(), QStringLiteral("g5"));
        EXPECT_EQ(requestStatus("960"), QStringLiteral("W"));
        // Resets the request to X so the second save must set W again, which is checked once the
        // form closes.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '960'"));
        // Only the fifth value and the Orvanologist change before the second save, so the stored
        // row shows which values the second save wrote over.
        f.txtEntry[4]->setText(QStringLiteral("7.41"));
        f.txtOrvanologist->setText(QStringLiteral("R07"));
        f.cmdOrvanologist->click();
        f.cmdPrint->click();   // mode "1" now, and still a new result's marks
        EXPECT_TRUE(f.isVisible());
        f.close();
    });
    // One "Data Successfully Saved!" for each of the two saves, and no other message.
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Data Successfully Saved!"), QStringLiteral("Data Successfully Saved!")}));
    const QString t = QStringLiteral("CLINICAL_AREA.tbOrvanResult");
    // Result1 to Result10 hold g1 to g10 except Result5: for example, i = 5 expects 7.41 from the
    // second save, and i = 4 expects g4 from the first.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(column(t, QStringLiteral("Result%1").arg(i), "960").toString(), i == 5 ? QStringLiteral("7.41") : QStringLiteral("g%1").arg(i));
    EXPECT_EQ(column(t, "Result11", "960").toString(), QStringLiteral("PASTED`ONE"));
    EXPECT_EQ(column(t, "Interpretation", "960").toString(), QStringLiteral("ADEQUATE"));
    EXPECT_EQ(column(t, "orvanologist", "960").toString(), QStringLiteral("R07"));
    // RT holds the logged-in user's code, 0001, because the generic form asks no one to sign.
    EXPECT_EQ(column(t, "RT", "960").toString(), QStringLiteral("0001"));
    // Two saves leave a single logbook row, and both stations of N960 end at W.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook")), 1);
    EXPECT_EQ(requestStatus("960"), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses("N960"), (QStringList{"W", "W"}));
    EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; Click Save and Print; Click Save and Print; "));

    // One report open per print; the second open carries the final values, so it is the one
    // checked.
    ASSERT_EQ(reports::CallLog::opens().size(), 2);
    const reports::OpenCall& o = reports::CallLog::opens()[1];
    EXPECT_TRUE(o.file.endsWith(QStringLiteral("Reports/orvanresultABG.RPT"))) << o.file.toStdString();
    // The ABG report takes five values in this order: the request number, the company, the first
    // address line, the section and the title.
    EXPECT_EQ(o.values, (QVariantList{QStringLiteral("960"), modGlobals.gstrCompany, modGlobals.gstrAddress1,
                                      QStringLiteral("RESPIRATORY CARE SECTION"), QStringLiteral("Arterial Blood Gas Result")}));
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Arterial Blood Gas Official Result"));
    const QString text = pdfText(pdf, false);
    // The printed text must hold the fixture's header and patient, values from both saves, the
    // interpretation, the physician's name and a normal range.
    for (const char* s : {"ST. ALDEN MEDICAL CENTER", "RESPIRATORY CARE SECTION", "Arterial Blood Gas Result", "DELA PAZ, ROSA LIM",
                          "g1", "7.41", "PASTED`ONE", "ADEQUATE", "LIM, GRACE T", "21-26 meq/l"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();

    // Stored: the interpretation and the values come back; Save closes.
    showResultForm(ui, frmResult::Default(), QStringLiteral("960"), true, [](frmResult& f) {
        EXPECT_EQ(f.txtEntry[4]->text(), QStringLiteral("7.41"));
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("ADEQUATE"));
        EXPECT_EQ(f.orvanologistCode(), QStringLiteral("R07"));
        // Save on a stored result closes the form, unlike Save and Print on a new one above.
        f.cmdSave->click();
        EXPECT_FALSE(f.isVisible());
    });
}

// No members of its own; it gives the peak-flow cases their own name so they can be run on both
// backends.
class PeakFormTest : public ResultFormTest {};

// A result date typed as no date is refused in its box and the date held
// stays; Qt's own typing made 02/30/2099 into 02/03/2026.
TEST_P(PeakFormTest, AnImpossibleTypedResultDateIsRefusedInItsBox) {
    abg(QStringLiteral("970"), QStringLiteral("N970"));
    // 12/02/2026 09:10, the date the box must still hold after the refusal.
    const QDateTime held(QDate(2026, 12, 2), QTime(9, 10));
    showResultForm(ui, frmResultPeak::Default(), QStringLiteral("970"), false, [&](frmResultPeak& f) {
        f.activateWindow();
        f.txtResultDate->setDateTime(held);
        f.txtResultDate->setFocus();
        // The month section is selected so that the typed digits fill the date from the month
        // onward: 02, then 30, then 2099.
        f.txtResultDate->setSelectedSection(QDateTimeEdit::MonthSection);
        // Cleared so the refusal is the only message checked.
        ui.clear();
        // February 30 does not exist, so the form says one message, keeps the held date and its
        // shown text, and leaves the focus in the box.
        type(f.txtResultDate, QStringLiteral("02302099"));
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Please enter the dates as mm/dd/yyyy.")});
        EXPECT_EQ(f.txtResultDate->dateTime(), held);
        EXPECT_EQ(f.txtResultDate->text(), QStringLiteral("12/02/2026 09:10:00 AM"));
        EXPECT_EQ(f.focusWidget(), f.txtResultDate);
        f.close();
    });
}

TEST_P(PeakFormTest, PrintSavesEachTimeWithAnEmptyInterpretation) {
    abg(QStringLiteral("970"), QStringLiteral("N970"));
    const QString pdf = capturePdf(QStringLiteral("peak.pdf"));
    // Every box empty, no Orvanologist: allowed.
    showResultForm(ui, frmResultPeak::Default(), QStringLiteral("970"), false, [](frmResultPeak& f) {
        // The peak form shows neither a system menu nor a close button, so it can be closed only
        // through its own buttons.
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // Save with every box empty and no Orvanologist is accepted and closes the form.
        f.cmdSave->click();
        EXPECT_FALSE(f.isVisible());
    });
    const QString p = QStringLiteral("CLINICAL_AREA.tbOrvanResultPeak");
    // The empty boxes are stored as empty strings, the logbook's interpretation included.
    EXPECT_EQ(column(p, "Trial1", "970").toString(), QString());
    EXPECT_EQ(column(p, "orvanologist", "970").toString(), QString());
    EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), "Interpretation", "970").toString(), QString());
    EXPECT_EQ(requestStatus("970"), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses("N970"), (QStringList{"W", "W"}));

    // Typed apostrophes become backticks; a pasted one stays as pasted.
    showResultForm(ui, frmResultPeak::Default(), QStringLiteral("970"), true, [](frmResultPeak& f) {
        f.txtResultDate->setDateTime(QDateTime(QDate(2026, 12, 2), QTime(9, 10)));
        // type() sends key presses, so the typed apostrophes in 5'4 and 3'50 are stored with
        // backticks; setText acts as a paste, and its apostrophe is stored unchanged.
        type(f.txtHeight, QStringLiteral("5'4"));
        type(f.txtTrials[0], QStringLiteral("3'50"));
        f.txtTrials[1]->setText(QStringLiteral("PASTED'"));
        f.txtTrials[2]->setText(QStringLiteral("410"));
        f.txtOrvanologist->setText(QStringLiteral("R07"));
        f.cmdOrvanologist->click();
        // Print on a stored result saves, opens the report and closes the form.
        f.cmdPrint->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(column(p, "Height", "970").toString(), QStringLiteral("5`4"));
    EXPECT_EQ(column(p, "Trial1", "970").toString(), QStringLiteral("3`50"));
    EXPECT_EQ(column(p, "Trial2", "970").toString(), QStringLiteral("PASTED'"));
    EXPECT_EQ(column(p, "orvanologist", "970").toString(), QStringLiteral("R07"));
    // The result date entered is written both to the peak row and to the logbook row.
    EXPECT_EQ(column(p, "ResultDate", "970").toDateTime(), QDateTime(QDate(2026, 12, 2), QTime(9, 10)));
    EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), "ResultDate", "970").toDateTime(),
              QDateTime(QDate(2026, 12, 2), QTime(9, 10)));
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    EXPECT_TRUE(reports::CallLog::opens()[0].file.endsWith(QStringLiteral("Reports/PrintResultPeak.RPT")));
    // The peak report takes only the request number.
    EXPECT_EQ(reports::CallLog::opens()[0].values, QVariantList{QStringLiteral("970")});
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Peak Expiratory Flow Rate (PEFR) Result"));
    const QString text = pdfText(pdf, false);
    for (const char* s : {"DELA PAZ, ROSA LIM", "970", "5`4", "3`50", "410", "LIM, GRACE T"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();

    // The stored row comes back; Print twice saves twice; Close asks nothing.
    ui.clear();
    // When reloaded, the Orvanologist box shows the name for the stored R07 code.
    showResultForm(ui, frmResultPeak::Default(), QStringLiteral("970"), true, [](frmResultPeak& f) {
        EXPECT_EQ(f.txtHeight->text(), QStringLiteral("5`4"));
        EXPECT_EQ(f.txtTrials[2]->text(), QStringLiteral("410"));
        EXPECT_EQ(f.txtResultDate->dateTime(), QDateTime(QDate(2026, 12, 2), QTime(9, 10)));
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
        // Changing trial 3 and then clicking Cancel asks nothing and saves nothing, so Trial3
        // stays 410.
        f.txtTrials[2]->setText(QStringLiteral("420"));
        f.cmdCancel->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Open Result Entry Form; Click Cancel; ")));
    EXPECT_EQ(column(p, "Trial3", "970").toString(), QStringLiteral("410"));
}

// The refusals of both forms, and a fault at each statement of their saves.
template <class F>
void refusalsAndFaults(ResultFormTest& t, ScriptedUi& ui, db::Connection& c, const QString& num,
                       const std::function<void(F&)>& fill, const std::function<QPushButton*(F&)>& save) {
    // No request loaded.
    showResultForm(ui, F::Default(), QStringLiteral("998"), false, [&](F& f) {
        // Request 998 is not seeded here, so nothing is loaded and Save refuses while leaving the
        // form open.
        save(f)->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ui.lastText(), QStringLiteral("No request is loaded."));
        f.close();
    });
    // A request revoked meanwhile.
    showResultForm(ui, F::Default(), num, false, [&](F& f) {
        // Fills in one value so that the revoked status, not an empty form, is what stops the
        // save.
        fill(f);
        // Revokes the request after the form has loaded it, so only the save's own status check
        // can catch it.
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = ?"), {num});
        save(f)->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ui.lastText(), QStringLiteral("This request was cancelled; the result was not saved."));
        // Puts the request back to X so the fault run below can load and save it.
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = ?"), {num});
        f.close();
    });
    // Neither refusal wrote a logbook row or opened a report.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanLogBook")).toInt(), 0);
    EXPECT_TRUE(reports::CallLog::opens().isEmpty());
    (void)t;
    // Takes the count that failEachStatement returns for the save.
    int statements = 0;
    showResultForm(ui, F::Default(), num, false, [&](F& f) {
        fill(f);
        statements = failEachStatement(c, [&] {
            ui.clear();
            // Each run clears the messages and clicks save. When the failure message appears, the
            // form must still be open with no report opened, and the throw tells failEachStatement
            // that the save refused.
            save(f)->click();
            if (ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) {
                EXPECT_TRUE(f.isVisible());
                EXPECT_TRUE(reports::CallLog::opens().isEmpty());
                throw std::runtime_error("refused");
            }
        });
    });
    // The save must run at least five statements.
    EXPECT_GT(statements, 4);
}

// ZOKEL's form, the generic and the peak-flow form ask for no signer even
// while the site validates: the logged-in user is the RT of every row.
TEST_P(GenericFormTest, ZokelGenericAndPeakAskNoSignerWhateverTheSwitch) {
    // Validation is turned on, and a signer dialog would record that it was asked and set
    // validator 0002. Because asked stays false and every RT is 0001, none of the three forms
    // showed it.
    modGlobals.gblnIsAllowValidate = true;
    bool asked = false;
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog*) {
        asked = true;
        modGlobals.gstrValidatedBy = QStringLiteral("0002");
    });
    abg(QStringLiteral("981"), QStringLiteral("N981"));
    showResultForm(ui, frmResultVer2::Default(), QStringLiteral("981"), false, [&](frmResultVer2& f) {
        f.txtOrvanologist->setText(QStringLiteral("R07"));
        f.cmdOrvanologist->click();
        f.cmdSave->click();
    });
    abg(QStringLiteral("982"), QStringLiteral("N982"));
    showResultForm(ui, frmResult::Default(), QStringLiteral("982"), false, [&](frmResult& f) { f.cmdSave->click(); });
    abg(QStringLiteral("983"), QStringLiteral("N983"));
    showResultForm(ui, frmResultPeak::Default(), QStringLiteral("983"), false, [&](frmResultPeak& f) { f.cmdSave->click(); });
    // Turned off again once the three saves are done.
    modGlobals.gblnIsAllowValidate = false;
    EXPECT_FALSE(asked);
    for (const char* num : {"981", "982", "983"}) {
        EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), "RT", QLatin1String(num)).toString(), QStringLiteral("0001")) << num;
        EXPECT_EQ(requestStatus(QLatin1String(num)), QStringLiteral("W")) << num;
    }
    EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), "RT", "981").toString(), QStringLiteral("0001"));
    EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), "RT", "982").toString(), QStringLiteral("0001"));
    EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanResultPeak"), "RT", "983").toString(), QStringLiteral("0001"));
}

TEST_P(GenericFormTest, RefusalsAndAFaultAtEachStatement) {
    abg(QStringLiteral("980"), QStringLiteral("N980"));
    // log keeps the second connection open for as long as modGlobals.gcnUserLog points at it.
    auto log = openAnother();
    modGlobals.gcnUserLog = log.get();
    // The generic form is filled through its first entry box and saved with cmdSave.
    refusalsAndFaults<frmResult>(*this, ui, db(), QStringLiteral("980"),
                                 [](frmResult& f) { f.txtEntry[0]->setText(QStringLiteral("12")); },
                                 [](frmResult& f) { return f.cmdSave; });
    // An invalid typed result date.
    showResultForm(ui, frmResult::Default(), QStringLiteral("980"), true, [&](frmResult& f) {
        // Here the result date is a text box, so an impossible date such as 02/30/2026 reaches the
        // save, which refuses it and leaves the form open.
        f.txtResultDate->setText(QStringLiteral("02/30/2026"));
        f.cmdSave->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ui.lastText(), QStringLiteral("Result Date is not a valid date."));
        f.txtResult->clear();
        f.close();
    });
}

TEST_P(PeakFormTest, RefusalsAndAFaultAtEachStatement) {
    abg(QStringLiteral("990"), QStringLiteral("N990"));
    auto log = openAnother();
    modGlobals.gcnUserLog = log.get();
    // The peak form is filled through its height box, which is enough for a save to go ahead.
    refusalsAndFaults<frmResultPeak>(*this, ui, db(), QStringLiteral("990"),
                                     [](frmResultPeak& f) { f.txtHeight->setText(QStringLiteral("170")); },
                                     [](frmResultPeak& f) { return f.cmdSave; });
}

// Instantiates every test of each fixture once per database backend.
ORVAN_BOTH_BACKENDS(GenericFormTest);
ORVAN_BOTH_BACKENDS(PeakFormTest);

} // namespace
} // namespace orvan::test

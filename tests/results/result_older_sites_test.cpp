// The older result form's versions of sites PYRT, KWE and JEB: their texts,
// their value calls and what they read back, the stored Orvanologist code,
// KWE's collection time, the guards, Print, faults, and the road at PYRT.
#include "ResultFormFixture.h"
#include "core/Vb.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "results/frmResultEntry.h"
#include "results/frmResultVer3.h"
#include "platform/widgets/FlexGrid.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_PYRT.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace orvan::test {
namespace {

using results::sites::OlderResultFormBase;

struct Site {
    const char* site;
    const char* form;
    std::function<OlderResultFormBase&()> instance;
};
const Site kSites[] = {
    {"PYRT", "frmResult_PYRT", [] { return std::ref<OlderResultFormBase>(frmResult_PYRT::Default()); }},
    {"KWE", "frmResult_KWE", [] { return std::ref<OlderResultFormBase>(frmResult_KWE::Default()); }},
    {"JEB", "frmResult_JEB", [] { return std::ref<OlderResultFormBase>(frmResult_JEB::Default()); }},
};
const QDateTime kCollected(QDate(2024, 12, 31), QTime(15, 45));

class OlderSitesTest : public ResultFormTest {
protected:
    // Converts the Site's C-string code into the fixture's site switch, so each loop pass runs
    // under that site's settings.
    void useSite(const Site& s) { ResultFormTest::useSite(QLatin1String(s.site)); }
    // Hands the site's shared Default form to showResultForm with the fixture's ui and request
    // number; stored is false on a first save and true once a row exists, and act runs while the
    // form is up.
    OlderResultFormBase& open(const Site& s, const QString& num, bool stored, const std::function<void(OlderResultFormBase&)>& act) {
        return showResultForm(ui, s.instance(), num, stored, act);
    }
    // Values in every shown box; KWE's hidden boxes are left as they are.
    static void fill(OlderResultFormBase& f) {
        // Only boxes visible to the form get a value, so KWE's hidden boxes 10 to 13 keep their
        // empty text; box i gets "v(i+1)", so box 0 holds "v1" and box 14 holds "v15".
        for (int i = 0; i < 15; ++i)
            if (f.txtEntry[size_t(i)]->isVisibleTo(&f)) f.txtEntry[size_t(i)]->setText(QStringLiteral("v%1").arg(i + 1));
        // Box 5 is overwritten with a padded " 7.4 " so the read-backs can show that the saved
        // value keeps its spaces (expected[5] everywhere).
        f.txtEntry[5]->setText(QStringLiteral(" 7.4 "));
        // The code is typed and then the button is clicked; the tests that follow expect "R07" in
        // the orvanologist column after a first save.
        f.txtOrvanologist->setText(QStringLiteral("R07"));
        f.cmdOrvanologist->click();
    }
    // Reads one column of tbOrvanResult for request num as text, so a Null and an empty value both
    // come back as "".
    QString entryColumn(const QString& col, const QString& num) {
        return column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), col, num).toString();
    }
    // Result1..Result15 in box order, so index i of the list matches txtEntry[i].
    QStringList values(const QString& num) {
        QStringList out;
        for (int i = 1; i <= 15; ++i) out << entryColumn(QStringLiteral("Result%1").arg(i), num);
        return out;
    }
    // Kept as a raw QVariant so a Null TimeCollect can be told apart from a real time.
    QVariant timeCollect(const QString& num) {
        return column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), QStringLiteral("TimeCollect"), num);
    }
};

// Label texts are compared exactly as written, odd spellings such as "HC03", "ct C02" and "Fi02"
// with a zero included, since the printed sheets must match them.
TEST_P(OlderSitesTest, TheOddTextsAsWrittenAndKwesHiddenRows) {
    // Looks each label up by object name, e.g. "lblUnit_14"; a missing label yields "-", so a row
    // with no label (PYRT's and KWE's unit 14) differs from one whose text is "".
    const auto labels = [](OlderResultFormBase& f, const char* prefix) {
        QStringList out;
        for (int i = 0; i < 15; ++i) {
            auto* l = f.findChild<QLabel*>(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i));
            out << (l ? l->text() : QStringLiteral("-"));
        }
        return out;
    };
    // One letter per box, "y" shown and "n" hidden; KWE's "yyyyyyyyyynnnny" means boxes 10 to 13
    // are hidden and box 14 shows.
    const auto shown = [](OlderResultFormBase& f) {
        QStringList out;
        for (QLineEdit* e : f.txtEntry) out << (e->isVisibleTo(&f) ? QStringLiteral("y") : QStringLiteral("n"));
        return out.join(QString());
    };
    frmResult_PYRT& pyrt = frmResult_PYRT::Default();
    EXPECT_EQ(labels(pyrt, "lblValue"), (QStringList{"pH", "PCO2", "PO2", "HC03", "BE", "O2 Sat", "O2 CT", "ct C02", "P02 (A-a)",
                                                     "P02 (a/A)", "Temp", "Hb", "Fi02", "RR", "Site"}));
    EXPECT_EQ(labels(pyrt, "lblUnit"), (QStringList{"", "per min.", "", "mmHg", "mmHg", "mmol/L", "mmol/L", "mmol/L", "",
                                                    "mmol/L", "mmol/L", "mmol/L", "%PCV", "g/dL", "-"}));
    frmResult_KWE& kwe = frmResult_KWE::Default();
    EXPECT_EQ(labels(kwe, "lblValue"), (QStringList{"T.V.", "R.R", "FI O2", "PH", "PCO2", "PO2", "HCO3", "TCO2", "B.E.", "O2 Sat.",
                                                    "O2 Supp", "iCa", "Hct", "Hb*(via Hct)", "O2 Supplementation"}));
    EXPECT_EQ(labels(kwe, "lblUnit"), (QStringList{"", "", "", "7.35-7.45", "35-45", "80-100", "21-28", "23-30", "(-2)-(+2)",
                                                   "80-100%", "mmol/L", "mmol/L", "%PCV", "g/dL", "-"}));
    // The double space in the caption is expected as written.
    EXPECT_EQ(kwe.findChild<QLabel*>(QStringLiteral("lblTimeCollect"))->text(), QStringLiteral("Time of  Collection"));
    EXPECT_EQ(kwe.findChild<QLabel*>(QStringLiteral("lblRangeHead_1"))->text(), QStringLiteral("Range"));
    EXPECT_EQ(kwe.sstbResultEntry->tabText(1), QStringLiteral("Impression"));
    EXPECT_EQ(shown(kwe), QStringLiteral("yyyyyyyyyynnnny"));
    // The value and unit labels of KWE's rows 10 to 13 are hidden along with their boxes.
    for (int i = 10; i <= 13; ++i) {
        EXPECT_FALSE(kwe.findChild<QLabel*>(QStringLiteral("lblValue_%1").arg(i))->isVisibleTo(&kwe)) << i;
        EXPECT_FALSE(kwe.findChild<QLabel*>(QStringLiteral("lblUnit_%1").arg(i))->isVisibleTo(&kwe)) << i;
    }
    frmResult_JEB& jeb = frmResult_JEB::Default();
    // JEB's labels 11 to 14 are empty, yet the check at the end of this block expects all fifteen
    // of its boxes to show.
    EXPECT_EQ(labels(jeb, "lblValue"), (QStringList{"FiO2", "RR", "Temp", "pH", "PCO2", "PO2", "HCO3", "B.E.", "O2 Sat.",
                                                    "pO2 (A-a)", "pO2 (a/A)", "", "", "", ""}));
    EXPECT_EQ(labels(jeb, "lblUnit")[6], QStringLiteral("22--26"));
    EXPECT_EQ(labels(jeb, "lblUnit")[8], QStringLiteral("95%-100"));
    EXPECT_EQ(shown(jeb), QStringLiteral("yyyyyyyyyyyyyyy"));
    // Checks shared by the three forms: same title, analyzer frame and interpretation list button
    // hidden.
    for (OlderResultFormBase* f : {static_cast<OlderResultFormBase*>(&pyrt), static_cast<OlderResultFormBase*>(&kwe),
                                   static_cast<OlderResultFormBase*>(&jeb)}) {
        SCOPED_TRACE(f->objectName().toStdString());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Result Entry"));
        EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("fraAnalyzer"))->isVisibleTo(f));
        EXPECT_FALSE(f->cmdListInterpretations->isVisibleTo(f));
        // Only KWE has a collection-time picker; the others leave txtTimeCollect null, which is
        // why later tests guard with if (f.txtTimeCollect).
        EXPECT_EQ(f->txtTimeCollect != nullptr, f == &kwe);
    }
}

// Each form's value call, on a new result and on a stored one, read back by
// position and by name; the stored Orvanologist code kept; KWE's time.
TEST_P(OlderSitesTest, SavesAndReadsBackOnEachFormNewAndStored) {
    for (const Site& s : kSites) {
        SCOPED_TRACE(s.site);
        useSite(s);
        const bool kwe = QLatin1String(s.site) == QLatin1String("KWE");
        // A request number per site, e.g. "7PYRT", so the three passes never share rows.
        const QString num = QStringLiteral("7%1").arg(QLatin1String(s.site));
        abg(num, QStringLiteral("N") + num);
        open(s, num, false, [&](OlderResultFormBase& f) {
            if (kwe) {
                // A new result: the server's time in both date boxes.
                ASSERT_FALSE(f.txtTimeCollect->isEmpty());
                // On a new result the date text box and the picker hold the same server time,
                // checked to within 60 seconds on the next line.
                EXPECT_EQ(Vb::ToDateTime(f.txtResultDate->text()), f.txtTimeCollect->value());
                EXPECT_LE(std::abs(f.txtTimeCollect->value()->secsTo(db().serverNow())), 60);
                f.txtTimeCollect->setValue(kCollected);
            }
            fill(f);
            // The apostrophe is typed so the read-back below can show it stored as a backquote
            // ("O`NEIL").
            type(f.txtResult, QStringLiteral("O'NEIL"));
            f.cmdSave->click();
            EXPECT_FALSE(f.isVisible());
        });
        QStringList expected;
        for (int i = 1; i <= 15; ++i) expected << QStringLiteral("v%1").arg(i);
        expected[5] = QStringLiteral(" 7.4 ");
        if (kwe) for (int i = 10; i <= 13; ++i) expected[i] = QString();   // hidden boxes: four empty texts
        EXPECT_EQ(values(num), expected);
        EXPECT_EQ(entryColumn(QStringLiteral("orvanologist"), num), QStringLiteral("R07"));
        // The RT column is expected to carry the fixed text "0001" after a first save.
        EXPECT_EQ(entryColumn(QStringLiteral("RT"), num), QStringLiteral("0001"));
        // The interpretation reaches the header only.
        EXPECT_TRUE(column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), QStringLiteral("Interpretation"), num).isNull());
        EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), QStringLiteral("Interpretation"), num).toString(),
                  QStringLiteral("O`NEIL"));
        // A saved result moves the request to status "W"; the fault test expects "X" while nothing
        // is saved.
        EXPECT_EQ(requestStatus(num), QStringLiteral("W"));
        if (kwe) EXPECT_EQ(db::Recordset::toDateTime(timeCollect(num)), kCollected);
        else EXPECT_TRUE(timeCollect(num).isNull());

        // Stored: hidden values and an Orvanologist code that the code search
        // resolves to another doctor's code ("LIM" names R07).
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET orvanologist = 'LIM', Result11 = 'h11', "
                                    "Result14 = 'h14' WHERE RequestNum = ?"),
                     {num});
        // Result11 and Result14 map to expected[10] and expected[13]: on KWE they fill hidden
        // boxes, on PYRT and JEB they replace "v11" and "v14".
        expected[10] = QStringLiteral("h11");
        expected[13] = QStringLiteral("h14");
        open(s, num, true, [&](OlderResultFormBase& f) {
            for (int i = 0; i < 15; ++i) EXPECT_EQ(f.txtEntry[size_t(i)]->text(), expected[i]) << i;
            // The box shows the doctor's name that the stored code resolves to, while
            // orvanologistCode() keeps the stored "LIM".
            EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
            EXPECT_EQ(f.orvanologistCode(), QStringLiteral("LIM"));
            EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("O`NEIL"));
            // The picker shows the stored 15:45 as "03:45:PM".
            if (kwe) { EXPECT_EQ(f.txtTimeCollect->text(), QStringLiteral("12/31/2024 03:45:PM")); }
            // Only box 0 is changed, so the read-back after this save shows the hidden h11/h14
            // values and the other boxes written back unchanged.
            f.txtEntry[0]->setText(QStringLiteral("re"));
            f.cmdSave->click();
        });
        expected[0] = QStringLiteral("re");
        EXPECT_EQ(values(num), expected);
        // The stored "LIM" survives a second save instead of being replaced by the code the search
        // found.
        EXPECT_EQ(entryColumn(QStringLiteral("orvanologist"), num), QStringLiteral("LIM"));
        if (kwe) {
            EXPECT_EQ(db::Recordset::toDateTime(timeCollect(num)), kCollected);
            // A stored Null time shows an empty picker and goes back as Null.
            db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET TimeCollect = NULL WHERE RequestNum = ?"), {num});
            // With TimeCollect set to Null, the picker must open empty and a save must write Null
            // again, not the current time.
            open(s, num, true, [](OlderResultFormBase& f) {
                EXPECT_TRUE(f.txtTimeCollect->isEmpty());
                EXPECT_EQ(f.txtTimeCollect->text().trimmed(), QString());
                f.cmdSave->click();
            });
            EXPECT_TRUE(timeCollect(num).isNull());
            EXPECT_EQ(values(num), expected);
        }
    }
    // Seven saves in all: three new results, three stored ones, and KWE's extra save with a Null
    // time.
    EXPECT_EQ(ui.texts(), QStringList(7, QStringLiteral("Data Successfully Saved!")));
}

// A stored Orvanologist code that the code search resolves to another
// doctor's code ("LIM" names R07): TOV saves the code the search found, PYRT,
// KWE and JEB the stored one.
TEST_P(OlderSitesTest, TheStoredOrvanologistCodeAndTheOneTheSearchFound) {
    // Pairs a form with the orvanologist code it is expected to save after the stored code is
    // changed to "LIM".
    struct Case {
        Site site;
        const char* saved;
    };
    const Case cases[] = {
        {{"TOV", "frmResultVer1", [] { return std::ref<OlderResultFormBase>(frmResultVer1::Default()); }}, "R07"},
        {kSites[0], "LIM"},
        {kSites[1], "LIM"},
        {kSites[2], "LIM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site.site);
        useSite(c.site);
        const QString num = QStringLiteral("6%1").arg(QLatin1String(c.site.site));
        abg(num);
        open(c.site, num, false, [](OlderResultFormBase& f) {
            fill(f);
            f.cmdSave->click();
        });
        // The code is changed behind the form's back, so the reopened form must choose between the
        // stored "LIM" and the "R07" the search finds.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET orvanologist = 'LIM' WHERE RequestNum = ?"), {num});
        open(c.site, num, true, [&](OlderResultFormBase& f) {
            EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
            EXPECT_EQ(f.orvanologistCode(), QLatin1String(c.saved));
            f.cmdSave->click();
        });
        EXPECT_EQ(entryColumn(QStringLiteral("orvanologist"), num), QLatin1String(c.saved));
    }
}

// A call of 20 is TOV's at any site but KWE, and KWE's there.
TEST_P(OlderSitesTest, ACallOfTwentyReadsBackBySite) {
    // The same stored procedure is called with differently ordered arguments at TOV and at KWE.
    for (const char* site : {"TOV", "KWE"}) {
        SCOPED_TRACE(site);
        setSite(QLatin1String(site));
        const QString num = QStringLiteral("20") + QLatin1String(site);
        // Argument list: "0", num, an interpretation only off KWE, 15 values, code, RT, and a time
        // only at KWE; TOV gives 2+1+15+2 = 20 and KWE gives 2+15+2+1 = 20.
        QVariantList a = {QStringLiteral("0"), num};
        const bool kwe = QLatin1String(site) == QLatin1String("KWE");
        if (!kwe) a << QStringLiteral("NOTE");
        for (int i = 1; i <= 15; ++i) a << QStringLiteral("x%1").arg(i);
        a << QStringLiteral("R07") << QStringLiteral("0001");
        if (kwe) a << QVariant(kCollected);
        ASSERT_EQ(a.size(), 20);
        db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry"), a);
        // The read-back entry holds the fifteen values from position 2 onward, hence at(i + 2).
        const auto e = results::ResultStore(db()).entry(num);
        ASSERT_TRUE(e);
        for (int i = 0; i < 15; ++i) EXPECT_EQ(e->at(i + 2), QStringLiteral("x%1").arg(i + 1)) << i;
        EXPECT_EQ(e->text(QStringLiteral("orvanologist")), QStringLiteral("R07"));
        EXPECT_EQ(e->text(QStringLiteral("RT")), QStringLiteral("0001"));
        // KWE's call carries no interpretation, so it reads back empty; TOV's reads back "NOTE".
        EXPECT_EQ(e->text(QStringLiteral("Interpretation")), kwe ? QString() : QStringLiteral("NOTE"));
        // Only KWE's call carries a time; TOV's TimeCollect converts to an invalid QDateTime.
        EXPECT_EQ(db::Recordset::toDateTime(e->value(QStringLiteral("TimeCollect"))), kwe ? kCollected : QDateTime());
    }
}

TEST_P(OlderSitesTest, TheGuardsAndJebsOrvanologistButton) {
    abg(QStringLiteral("730"));
    const Site& kweSite = kSites[1];
    useSite(kweSite);
    open(kweSite, QStringLiteral("730"), false, [&](OlderResultFormBase& f) {
        // A code of spaces only counts as missing, so both Save and Print refuse and the form
        // stays open.
        f.txtOrvanologist->setText(QStringLiteral("  "));
        f.cmdSave->click();
        f.cmdPrint->click();
        EXPECT_TRUE(f.isVisible());
        f.close();
    });
    ASSERT_EQ(ui.messages().size(), 2);
    // The two messages differ in capitalisation: Save and Print each show their own text.
    EXPECT_EQ(ui.texts(), (QStringList{"Please enter orvanologist", "Please enter Orvanologist"}));
    for (const auto& m : ui.messages()) EXPECT_EQ(m.icon, ui::Icon::Critical);
    // Neither refusal wrote a row or opened a report.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 0);
    EXPECT_TRUE(reports::CallLog::opens().isEmpty());

    // JEB: the button opens the pick list; the picked code is saved.
    const Site& jebSite = kSites[2];
    useSite(jebSite);
    // Clears the two refusal messages before JEB's pass.
    ui.clear();
    // Sets which doctor the pick list returns when JEB's button opens it.
    pickDoctorInList(QStringLiteral("R07"));
    open(jebSite, QStringLiteral("730"), false, [&](OlderResultFormBase& f) {
        f.cmdOrvanologist->click();
        // The box shows the doctor's name, while the code saved below is "R07".
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
        f.cmdSave->click();
    });
    EXPECT_EQ(entryColumn(QStringLiteral("orvanologist"), QStringLiteral("730")), QStringLiteral("R07"));
}

TEST_P(OlderSitesTest, PrintSavesOpensTheSitesSheetAndClosesOrStays) {
    // Per form: the report file suffix, the viewer caption, whether Print closes the form (KWE
    // stays open), texts that must appear on the sheet and texts that must not.
    const struct { const Site& site; const char* file; const char* caption; bool closes; QStringList sheet; QStringList notOnSheet; } cases[] = {
        {kSites[0], "Reports_PYRT/Orvan_PrintResult.rpt", "Arterial Blood Gas Official Result", true,
         {"HC03", "ct C02", "P02 (A-a)", "Fi02", "g/dL", "Site"}, {"Ventilator Set-Up", "Lactate"}},
        {kSites[1], "Reports_KWE/Orvan_PrintResult.rpt", "ABG ANALYSIS RESULT", false,
         {"T.V.", "O2 Supplementation", "7.35-7.45", "(-2)-(+2)", "Time of Collection: 12/31/2024 03:45 PM"}, {"Ventilator Set-Up"}},
        {kSites[2], "Reports/Orvan_PrintResult_JEB.rpt", "ABG Analysis", true, {"22--26", "95%-100", "pO2 (a/A)"},
         {"Ventilator Set-Up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site.site);
        useSite(c.site);
        // Cleared per pass so that opens() below holds only this print.
        reports::CallLog::clear();
        const QString num = QStringLiteral("74") + QLatin1String(c.site.site);
        abg(num);
        const QString pdf = capturePdf(num + QStringLiteral(".pdf"));
        open(c.site, num, false, [&](OlderResultFormBase& f) {
            fill(f);
            // Only KWE has a picker to set; its time is then checked on the sheet.
            if (f.txtTimeCollect) f.txtTimeCollect->setValue(kCollected);
            type(f.txtResult, QStringLiteral("PRINTED NOTE"));
            f.cmdPrint->click();
            EXPECT_EQ(f.isVisible(), !c.closes);
            f.close();
        });
        ASSERT_EQ(reports::CallLog::opens().size(), 1);
        const reports::OpenCall& o = reports::CallLog::opens()[0];
        EXPECT_TRUE(o.file.endsWith(QLatin1String(c.file))) << o.file.toStdString();
        EXPECT_EQ(o.database, QStringLiteral("CLINICAL_AREA"));
        // The report receives the request number, the company name and the first address line, in
        // that order.
        EXPECT_EQ(o.values, (QVariantList{num, modGlobals.gstrCompany, modGlobals.gstrAddress1}));
        EXPECT_EQ(reports::CallLog::lastShow()->caption, QLatin1String(c.caption));
        // Print saved first: box 14's "v15" is already in the table.
        EXPECT_EQ(values(num)[14], QStringLiteral("v15"));
        const QString text = pdfText(pdf, false);
        // Besides each form's own texts, every sheet must show the request number, the fixture's
        // patient and doctor names, the last value, the note and the company.
        for (const QString& t : c.sheet + QStringList{num, QStringLiteral("DELA PAZ, ROSA LIM"), QStringLiteral("v15"),
                                                      QStringLiteral("PRINTED NOTE"), QStringLiteral("LIM, GRACE T"),
                                                      QStringLiteral("REYES, JOSE M"), modGlobals.gstrCompany})
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        for (const QString& t : c.notOnSheet) EXPECT_FALSE(text.contains(t)) << t.toStdString();
    }
}

// Box 14 (Ventilator Set-Up, Site, O2 Supplementation, JEB's box 14) holds
// 255 characters, and the sheet prints them all: the value wraps in its column.
TEST_P(OlderSitesTest, ALongBoxFourteenPrintsWhole) {
    // Words are joined with spaces until the text reaches 255 characters, then cut to 255 and
    // trimmed, so it is at most 255 long and never ends in a space.
    QString longText;
    const QStringList words = {QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie"), QStringLiteral("delta"),
                               QStringLiteral("echo"), QStringLiteral("foxtrot"), QStringLiteral("golf"), QStringLiteral("hotel")};
    for (int i = 0; longText.size() < 255; ++i) longText += (i ? QStringLiteral(" ") : QString()) + words[i % words.size()];
    longText = longText.left(255).trimmed();
    // Whitespace is stripped before comparing because a value that wraps in its column breaks into
    // lines in the extracted PDF text.
    const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.site);
        useSite(site);
        const QString num = QStringLiteral("75") + QLatin1String(site.site);
        abg(num);
        const QString pdf = capturePdf(num + QStringLiteral(".pdf"));
        open(site, num, false, [&](OlderResultFormBase& f) {
            fill(f);
            f.txtEntry[14]->setText(longText);
            f.cmdPrint->click();
            f.close();
        });
        ASSERT_EQ(values(num)[14], longText);
        const QString text = pdfText(pdf, false);
        EXPECT_TRUE(bare(text).contains(bare(longText))) << text.toStdString();
        // No ellipsis (U+2026) on the sheet means the report did not shorten the value.
        EXPECT_FALSE(text.contains(QChar(0x2026))) << "nothing shortened";
    }
}

TEST_P(OlderSitesTest, AFaultAtEachStatementOfASaveLeavesNothing) {
    // The user log gets its own connection, so the faults injected into db() do not fall on log
    // writes.
    auto log = openAnother();
    modGlobals.gcnUserLog = log.get();
    for (const Site& s : kSites) {
        SCOPED_TRACE(s.site);
        useSite(s);
        const QString num = QStringLiteral("75") + QLatin1String(s.site);
        abg(num, QStringLiteral("N") + num);
        reports::CallLog::clear();
        // Receives the number of statements failEachStatement went through for one save.
        int statements = 0;
        open(s, num, false, [&](OlderResultFormBase& f) {
            fill(f);
            // The body runs once per injected fault; whenever the save reports failure, the form
            // must stay open, no report must open, no row may exist and the status must still be
            // "X", and the throw marks that run as refused.
            statements = failEachStatement(db(), [&] {
                ui.clear();
                f.cmdSave->click();
                if (ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) {
                    EXPECT_TRUE(f.isVisible());
                    EXPECT_TRUE(reports::CallLog::opens().isEmpty());
                    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {num}).toInt(), 0);
                    EXPECT_EQ(requestStatus(num), QStringLiteral("X"));
                    throw std::runtime_error("refused");
                }
            });
            f.close();
        });
        // A save runs more than four statements, so every step of it was faulted at least once.
        EXPECT_GT(statements, 4);
        // The run with no fault saved everything, and the request moved to "W".
        EXPECT_EQ(values(num)[14], QStringLiteral("v15"));
        EXPECT_EQ(requestStatus(num), QStringLiteral("W"));

        // Print after a save that failed prints nothing and keeps the form open.
        const QString next = QStringLiteral("76") + QLatin1String(s.site);
        abg(next);
        open(s, next, false, [&](OlderResultFormBase& f) {
            fill(f);
            ui.clear();
            // Makes one statement of the save fail during Print; the call with 0 afterwards stops
            // injecting faults.
            db().failNthStatement(2);
            f.cmdPrint->click();
            db().failNthStatement(0);
            EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) << ui.lastText().toStdString();
            EXPECT_TRUE(f.isVisible());
            f.close();
        });
        EXPECT_TRUE(reports::CallLog::opens().isEmpty());
        // An empty box 0 for the second request shows that no row was written.
        EXPECT_EQ(values(next)[0], QString());
    }
}

// From the result entry list at site PYRT: the site's form, then the
// standard form for the same request.
TEST_P(OlderSitesTest, TheRoadAtPyrt) {
    useSite(kSites[0]);
    abg(QStringLiteral("777"), QStringLiteral("N777"));
    frmResultEntry list;
    // Selects the request in the entry list; a fatal failure there stops the test before
    // cmdProcess is clicked.
    ASSERT_NO_FATAL_FAILURE(findInEntryList(list));
    QStringList opened;
    // Both modal handlers are registered before cmdProcess is clicked; the list must open PYRT's
    // form first and then the standard form.
    ui.onModal(QStringLiteral("frmResult_PYRT"), [&](QDialog* d) {
        opened << d->objectName();
        auto& f = *static_cast<frmResult_PYRT*>(d);
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("777"));
        fill(f);
        // Print saves, opens the report and closes PYRT's form, which lets the list go on to
        // frmResultVer3.
        f.cmdPrint->click();
        EXPECT_FALSE(f.isVisible());
    });
    ui.onModal(QStringLiteral("frmResultVer3"), [&](QDialog* d) {
        opened << d->objectName();
        d->close();
    });
    list.cmdProcess->click();
    EXPECT_EQ(opened, (QStringList{"frmResult_PYRT", "frmResultVer3"}));
    EXPECT_EQ(requestStatus("777"), QStringLiteral("W"));
    // Both station entries of N777 are expected at "W" after the save.
    EXPECT_EQ(stationStatuses("N777"), (QStringList{"W", "W"}));
    EXPECT_EQ(values(QStringLiteral("777"))[0], QStringLiteral("v1"));
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    // Only PYRT's print opened a report; closing frmResultVer3 printed nothing.
    EXPECT_TRUE(reports::CallLog::opens()[0].file.endsWith(QStringLiteral("Reports_PYRT/Orvan_PrintResult.rpt")));
}

// The standard form that follows PYRT's opens on the values PYRT saved: an
// untouched save there keeps all fifteen and the interpretation.
TEST_P(OlderSitesTest, TheStandardFormAfterPyrtKeepsWhatPyrtSaved) {
    useSite(kSites[0]);
    abg(QStringLiteral("778"), QStringLiteral("N778"));
    frmResultEntry list;
    ASSERT_NO_FATAL_FAILURE(findInEntryList(list));
    ui.onModal(QStringLiteral("frmResult_PYRT"), [&](QDialog* d) {
        auto& f = *static_cast<frmResult_PYRT*>(d);
        fill(f);
        type(f.txtResult, QStringLiteral("O'NEIL"));
        f.cmdSave->click();
    });
    QStringList saved;
    for (int i = 1; i <= 15; ++i) saved << QStringLiteral("v%1").arg(i);
    saved[5] = QStringLiteral(" 7.4 ");
    bool opened = false;
    ui.onModal(QStringLiteral("frmResultVer3"), [&](QDialog* d) {
        opened = true;
        auto& f = *static_cast<frmResultVer3*>(d);
        // The standard form is opened to show the stored record rather than a blank entry.
        EXPECT_TRUE(f.given().showRecord);
        for (int i = 0; i < 15; ++i) EXPECT_EQ(f.txtEntry[i]->text(), saved[i]) << i;
        EXPECT_EQ(values(QStringLiteral("778")), saved);
        // A save with nothing touched must write the same fifteen values back, keep "R07" and
        // leave the interpretation as it is.
        f.cmdSave->click();
        EXPECT_FALSE(f.isVisible());
    });
    list.cmdProcess->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(values(QStringLiteral("778")), saved);
    EXPECT_EQ(entryColumn(QStringLiteral("orvanologist"), QStringLiteral("778")), QStringLiteral("R07"));
    EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), QStringLiteral("Interpretation"), QStringLiteral("778")).toString(),
              QStringLiteral("O`NEIL"));
    // Two saves: PYRT's and the standard form's.
    EXPECT_EQ(ui.texts(), QStringList(2, QStringLiteral("Data Successfully Saved!")));
}

// Instantiates the parameterized suite, so each TEST_P above runs once for each backend the macro
// supplies.
ORVAN_BOTH_BACKENDS(OlderSitesTest);

} // namespace
} // namespace orvan::test

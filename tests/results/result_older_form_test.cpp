// The older result-entry form of site TOV: its call shape, its official
// result, and the form itself (load, saves and marks, refusals, closing, keys,
// print, faults).
#include "ResultFormFixture.h"
#include "core/Vb.h"
#include "core/modMain_Reports.h"
#include "platform/reports/Report.h"
#include "results/frmListInterpretations.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "platform/widgets/FlexGrid.h"
#include <QComboBox>
#include <QToolButton>
#include "results/ResultFormRows.h"
#include "results/sites/frmResultVer1.h"
#include "platform/database/ResultEntryShapes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace orvan::test {
namespace {

class OlderResultTest : public ResultFormTest {};

TEST_P(OlderResultTest, TheOfficialResultPrintsTheFifteenValuesUnderTovsLabels) {
    setSite(QStringLiteral("TOV"));
    Request r = abg(QStringLiteral("880"));
    results::FullSave s;
    s.header = {r.hospNum, r.idNum, r.requestNum, r.itemId, QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(10, 15)), r.patientType, QStringLiteral("0001"), QStringLiteral("D01"),
                QStringLiteral("COMPENSATED")};
    // The twenty arguments: mode, request, interpretation, fifteen values, Orvanologist, RT.
    s.entry.args = {r.requestNum, QStringLiteral("COMPENSATED")};
    for (int i = 1; i <= 15; ++i) s.entry.args << QStringLiteral("t%1 ").arg(i);
    s.entry.args << QStringLiteral("R07") << QStringLiteral("0001");
    s.station = {r.patientType, r.itemId, r.idNum, r.idNum, r.nurseRequestNum, r.requestNum, r.refNum};
    results::ResultStore(db()).save(s);
    const auto e = results::ResultStore(db()).entry(QStringLiteral("880"));
    ASSERT_TRUE(e);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(e->at(i + 2), QStringLiteral("t%1 ").arg(i + 1)) << i;   // blanks kept
    EXPECT_EQ(e->text(QStringLiteral("orvanologist")), QStringLiteral("R07"));

    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Orvan_PrintResult.rpt")), QStringLiteral("CLINICAL_AREA"),
                        {QStringLiteral("880"), modGlobals.gstrCompany, modGlobals.gstrAddress1});
    ASSERT_TRUE(modGlobals.gobjReport);
    const QString pdf = m_dir.filePath(QStringLiteral("tov.pdf"));
    reports::exportPdf(*modGlobals.gobjReport, pdf);
    modGlobals.gobjReport.reset();
    const QString text = pdfText(pdf, false);
    for (const char* t : {"ST. ALDEN MEDICAL CENTER", "1 Test Street, Test City", "DELA PAZ, ROSA LIM", "880", "BE ecf", "mmol/L",
                          "%PCV", "Ventilator Set-Up", "t1", "t15", "COMPENSATED", "REYES, JOSE M", "LIM, GRACE T"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
}

// TOV's Ventilator Set-Up holds 255 characters and the sheet prints them all.
TEST_P(OlderResultTest, ALongVentilatorSetUpPrintsWhole) {
    setSite(QStringLiteral("TOV"));
    Request r = abg(QStringLiteral("881"));
    QString setUp;
    for (int i = 0; setUp.size() < 255; ++i) setUp += QStringLiteral("alpha bravo charlie delta echo foxtrot ").section(QLatin1Char(' '), i % 6, i % 6) + QLatin1Char(' ');
    setUp = setUp.left(255).trimmed();
    results::FullSave s;
    s.header = {r.hospNum, r.idNum, r.requestNum, r.itemId, QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(10, 15)), r.patientType, QStringLiteral("0001"), QStringLiteral("D01"),
                QStringLiteral("COMPENSATED")};
    s.entry.args = {r.requestNum, QStringLiteral("COMPENSATED")};
    for (int i = 1; i <= 14; ++i) s.entry.args << QStringLiteral("t%1").arg(i);
    s.entry.args << setUp << QStringLiteral("R07") << QStringLiteral("0001");
    s.station = {r.patientType, r.itemId, r.idNum, r.idNum, r.nurseRequestNum, r.requestNum, r.refNum};
    results::ResultStore(db()).save(s);

    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Orvan_PrintResult.rpt")), QStringLiteral("CLINICAL_AREA"),
                        {QStringLiteral("881"), modGlobals.gstrCompany, modGlobals.gstrAddress1});
    ASSERT_TRUE(modGlobals.gobjReport);
    const QString pdf = m_dir.filePath(QStringLiteral("tov-long.pdf"));
    reports::exportPdf(*modGlobals.gobjReport, pdf);
    modGlobals.gobjReport.reset();
    const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    const QString text = pdfText(pdf, false);
    EXPECT_TRUE(bare(text).contains(bare(setUp))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x2026))) << "nothing shortened";
}

// A sheet with every value box at its limit and an interpretation of twelve
// paragraphs runs over two pages: every page names the patient and the
// request, every value stands on the page of its label, and the
// interpretation starts on the page of its heading.
TEST_P(OlderResultTest, ASheetOverTwoPagesSaysWhoseItIsOnEveryPage) {
    setSite(QStringLiteral("TOV"));
    Request r = abg(QStringLiteral("882"));
    results::FullSave s;
    QString interpretation;
    for (int k = 0; k < 12; ++k) {
        QString para = QStringLiteral("P%1").arg(k);
        while (para.size() < 420) para += QStringLiteral(" compensated respiratory acidosis");
        interpretation += para + (k < 11 ? QStringLiteral("\n") : QString());
    }
    s.header = {r.hospNum, r.idNum, r.requestNum, r.itemId, QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(10, 15)), r.patientType, QStringLiteral("0001"), QStringLiteral("D01"),
                interpretation};
    s.entry.args = {r.requestNum, interpretation};
    // Value i at its column's width: "S<i> MMMM ... E<i>".
    for (int i = 1; i <= 15; ++i) {
        const int width = db::resultColumnWidth(QStringLiteral("Result%1").arg(i));
        ASSERT_GT(width, 8) << i;
        const QString head = QStringLiteral("S%1 ").arg(i), tail = QStringLiteral(" E%1").arg(i);
        QString middle;
        while (middle.size() < width - head.size() - tail.size()) middle += middle.size() % 9 == 8 ? QLatin1Char(' ') : QLatin1Char('M');
        s.entry.args << head + middle + tail;
    }
    s.entry.args << QStringLiteral("R07") << QStringLiteral("0001");
    s.station = {r.patientType, r.itemId, r.idNum, r.idNum, r.nurseRequestNum, r.requestNum, r.refNum};
    results::ResultStore(db()).save(s);

    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Orvan_PrintResult.rpt")), QStringLiteral("CLINICAL_AREA"),
                        {QStringLiteral("882"), modGlobals.gstrCompany, modGlobals.gstrAddress1});
    ASSERT_TRUE(modGlobals.gobjReport);
    const reports::RenderedReport doc = modGlobals.gobjReport->render();
    modGlobals.gobjReport.reset();
    ASSERT_GE(doc.pages.size(), 2);
    // The page of the first item whose text is `text` (or starts with it).
    const auto pageOf = [&](const QString& text, bool whole) {
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const auto& it : doc.pages[p].items)
                if (it.kind == reports::PageItem::Text && (whole ? it.text == text : it.text.startsWith(text + QLatin1Char(' '))))
                    return p;
        return -1;
    };
    const auto endsOn = [&](const QString& text) {
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const auto& it : doc.pages[p].items)
                if (it.kind == reports::PageItem::Text && it.text.endsWith(QLatin1Char(' ') + text)) return p;
        return -1;
    };
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QString text = doc.pageText(p);
        EXPECT_TRUE(text.contains(QLatin1String("Patient: DELA PAZ, ROSA LIM"))) << "page " << p + 1 << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Request No.: 882"))) << "page " << p + 1 << "\n" << text.toStdString();
    }
    const char* labels[] = {"RR", "FiO2", "pH", "pCO2", "pO2", "BE ecf", "HCO3", "TCO2", "sO2", "Na", "Temp", "iCa", "Hct",
                            "Lactate", "Ventilator Set-Up"};
    for (int i = 1; i <= 15; ++i) {
        const int label = pageOf(QString::fromLatin1(labels[i - 1]), true);
        ASSERT_GE(label, 0) << labels[i - 1];
        EXPECT_EQ(pageOf(QStringLiteral("S%1").arg(i), false), label) << labels[i - 1];
        EXPECT_EQ(endsOn(QStringLiteral("E%1").arg(i)), label) << labels[i - 1];
    }
    const int heading = pageOf(QStringLiteral("Interpretation:"), true);
    ASSERT_GE(heading, 0);
    EXPECT_EQ(pageOf(QStringLiteral("P0"), false), heading) << "the interpretation starts under its heading";
    EXPECT_GT(pageOf(QStringLiteral("P11"), false), 0) << "it goes on to the next page";
}

class TovFormTest : public ResultFormTest {
protected:
    void SetUp() override {
        ResultFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useSite(QStringLiteral("TOV"));
    }
    frmResultVer1& open(const QString& num, bool stored, const std::function<void(frmResultVer1&)>& act,
                        const QString& hospNum = QStringLiteral("H1"), const QString& idNum = QStringLiteral("A1")) {
        return showResultForm(ui, frmResultVer1::Default(), num, stored, act, hospNum, idNum);
    }
    void storeResult(const Request& r, const QString& interpretation = QStringLiteral("STORED NOTE")) {
        results::FullSave s;
        s.header = {r.hospNum, r.idNum, r.requestNum, r.itemId, QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                    QDateTime(QDate(2026, 12, 1), QTime(10, 15)), r.patientType, QStringLiteral("0001"),
                    QStringLiteral("D01"), interpretation};
        s.entry.args = {r.requestNum, interpretation};
        for (int i = 1; i <= 15; ++i) s.entry.args << QStringLiteral("s%1").arg(i);
        s.entry.args << QStringLiteral("R07") << QStringLiteral("0001");
        s.station = {r.patientType, r.itemId, r.idNum, r.idNum, r.nurseRequestNum, r.requestNum, r.refNum};
        results::ResultStore(db()).save(s);
    }
    // Fifteen values, the fifth left blank and the sixth with blanks around it.
    static void fill(frmResultVer1& f) {
        for (int i = 0; i < 15; ++i) f.txtEntry[size_t(i)]->setText(QStringLiteral("v%1").arg(i + 1));
        f.txtEntry[4]->clear();
        f.txtEntry[5]->setText(QStringLiteral(" 7.4 "));
        f.txtOrvanologist->setText(QStringLiteral("R07"));
        f.cmdOrvanologist->click();
    }
    QString value(int i, const QString& num) {
        return column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), QStringLiteral("Result%1").arg(i), num).toString();
    }
    QStringList stationStatuses(const QString& nurseNum) {
        QStringList out;
        for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
            out << db().scalar(QStringLiteral("SELECT RecordStatus FROM %1 WHERE RequestNum = ?").arg(QLatin1String(t)), {nurseNum})
                       .toString();
        return out;
    }
    int rows(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(); }
};

TEST_P(TovFormTest, TheSiteFormsDifferOnlyByTheirRows) {
    using namespace results;
    const ResultFormRow* v1 = resultFormRow(QStringLiteral("frmResultVer1"));
    ASSERT_TRUE(v1);
    EXPECT_EQ(v1->exit, ExitRule::EntryOnly);
    EXPECT_EQ(v1->enterBoxes, 15);
    EXPECT_FALSE(v1->asksSigner);
    EXPECT_EQ(resultFormRow(QStringLiteral("frmResult_OSVEN"))->exit, ExitRule::Ask);
    EXPECT_FALSE(resultFormRow(QStringLiteral("frmResult_KWE"))->interpretationInValues);
    EXPECT_TRUE(resultFormRow(QStringLiteral("frmResult_KWE"))->collectionTime);
    // The standard form stands on the same base and has its row too.
    ASSERT_TRUE(resultFormRow(QStringLiteral("frmResultVer3")));
    EXPECT_TRUE(resultFormRow(QStringLiteral("frmResultVer3"))->asksSigner);
    EXPECT_EQ(resultFormRow(QStringLiteral("frmNoSuchForm")), nullptr);
}

TEST_P(TovFormTest, LoadsANewAndAStoredResult) {
    abg(QStringLiteral("960"), QStringLiteral("N960"));
    open(QStringLiteral("960"), false, [](frmResultVer1& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Result Entry"));
        EXPECT_EQ(f.pos(), QPoint(0, 0));
        EXPECT_EQ(f.txtLname->text(), QStringLiteral("DELA PAZ"));
        EXPECT_EQ(f.txtFname->text(), QStringLiteral("ROSA"));
        EXPECT_EQ(f.txtBdate->text(), QStringLiteral("04/02/1970"));
        EXPECT_EQ(f.txtRoom->text(), QStringLiteral("301"));
        EXPECT_EQ(f.txtAdmDate->text(), QStringLiteral("11/30/2026 02:00:00 PM"));
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("960"));
        EXPECT_EQ(f.txtTransDate->text(), QStringLiteral("12/01/2026 08:30:00 AM"));
        EXPECT_EQ(f.txtExamName->text(), QStringLiteral("ARTERIAL BLOOD GAS"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("REYES, JOSE M"));
        EXPECT_EQ(f.doctorCode(), QStringLiteral("D01"));
        EXPECT_TRUE(Vb::ToDateTime(f.txtResultDate->text()).has_value());
        EXPECT_EQ(f.sstbResultEntry->currentIndex(), 0);
        EXPECT_EQ(f.sstbResultEntry->tabText(0), QStringLiteral("Results"));
        EXPECT_EQ(f.sstbResultEntry->tabText(1), QStringLiteral("Interpretation"));
        EXPECT_TRUE(f.sstbResultEntry->isTabEnabled(1));
        EXPECT_TRUE(f.Option1[0]->isVisible() && f.Option1[1]->isVisible());
        EXPECT_EQ(f.Option1[1]->text(), QStringLiteral("ABL"));
        EXPECT_FALSE(f.cmdListInterpretations->isVisible());
        for (QLineEdit* e : f.txtEntry) EXPECT_EQ(e->text(), QString());
        EXPECT_EQ(f.txtOrvanologist->text(), QString());
        EXPECT_FALSE(f.unsavedChanges());
    });
    // Stored: positions 2 to 16, the interpretation (which sets the flag), the
    // Orvanologist, and the doctor code kept when the search misses it.
    Request r = abg(QStringLiteral("961"));
    storeResult(r);
    db().execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = 'D01'"));
    open(QStringLiteral("961"), true, [](frmResultVer1& f) {
        for (int i = 0; i < 15; ++i) EXPECT_EQ(f.txtEntry[size_t(i)]->text(), QStringLiteral("s%1").arg(i + 1));
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("STORED NOTE"));
        EXPECT_TRUE(f.unsavedChanges());
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
        EXPECT_EQ(f.orvanologistCode(), QStringLiteral("R07"));
        EXPECT_EQ(f.txtResultDate->text(), QStringLiteral("12/01/2026 10:15:00 AM"));
        EXPECT_EQ(f.txtDoctor->text(), QString());
        EXPECT_EQ(f.doctorCode(), QStringLiteral("D01"));
        f.txtResult->clear();
    });
    // The header from each source.
    struct Source { QString hospNum, idNum, lname, room, admDate; };
    const QString today = Vb::DateText(db().serverNow().date());
    for (const Source& s : {Source{"H1", "O1", "DELA PAZ", "OPD", "12/01/2026 07:45:00 AM"},
                            Source{"W1", "O9", "CRUZ", "OPD", today}, Source{"Z9", "Z9", "", "", ""}}) {
        SCOPED_TRACE(s.hospNum.toStdString());
        open(QStringLiteral("960"), false, [&](frmResultVer1& f) {
            EXPECT_EQ(f.txtLname->text(), s.lname);
            EXPECT_EQ(f.txtRoom->text(), s.room);
            EXPECT_EQ(f.txtAdmDate->text(), s.admDate);
            EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("960"));
        }, s.hospNum, s.idNum);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(TovFormTest, PrintThenSaveThenAStoredSave) {
    abg(QStringLiteral("970"), QStringLiteral("N970"));
    const QString pdf = capturePdf(QStringLiteral("tov-form.pdf"));
    // New: Print saves (mode "0", marks) and prints; the form stays open; Save
    // then saves again (mode "1", marks again) and closes.
    open(QStringLiteral("970"), false, [&](frmResultVer1& f) {
        fill(f);
        f.txtResultDate->setText(QStringLiteral("3/5/2024 2:05 PM"));
        type(f.txtResult, QStringLiteral("O'NEIL"));
        f.txtResult->insertPlainText(QStringLiteral(" PASTED'"));
        f.cmdPrint->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(requestStatus("970"), QStringLiteral("W"));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '970'"));
        db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = 'N970'"));
        f.txtEntry[0]->setText(QStringLiteral("v1b"));
        f.cmdSave->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(ui.texts(), (QStringList{"Data Successfully Saved!", "Data Successfully Saved!"}));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    const QString t = QStringLiteral("CLINICAL_AREA.tbOrvanResult");
    const QString h = QStringLiteral("CLINICAL_AREA.tbOrvanLogBook");
    EXPECT_EQ(value(1, "970"), QStringLiteral("v1b"));
    EXPECT_EQ(value(5, "970"), QString());
    EXPECT_EQ(value(6, "970"), QStringLiteral(" 7.4 "));   // as typed
    EXPECT_EQ(value(15, "970"), QStringLiteral("v15"));
    EXPECT_EQ(column(t, "orvanologist", "970").toString(), QStringLiteral("R07"));
    EXPECT_EQ(column(t, "RT", "970").toString(), QStringLiteral("0001"));
    EXPECT_EQ(column(t, "Interpretation", "970").toString(), QStringLiteral("O`NEIL PASTED`"));
    EXPECT_EQ(column(h, "Interpretation", "970").toString(), QStringLiteral("O`NEIL PASTED`"));
    EXPECT_EQ(column(h, "ResultDate", "970").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 5)));
    EXPECT_EQ(column(h, "DoctorID", "970").toString(), QStringLiteral("D01"));
    EXPECT_EQ(requestStatus("970"), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses("N970"), (QStringList{"W", "W"}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT resultby FROM STATION.tbNurseLogBook WHERE RequestNum = 'N970'")).toString(),
              QStringLiteral("0001"));
    EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; Click Save and Print; Click Save; "));
    EXPECT_EQ(rows("CLINICAL_AREA.tbVEK_UserLogs"), 0);   // no audit row
    EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 1);

    // The report: its file, its three values in order, the caption, no direct print.
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    const reports::OpenCall& o = reports::CallLog::opens()[0];
    EXPECT_TRUE(o.file.endsWith(QStringLiteral("Reports/Orvan_PrintResult.rpt"))) << o.file.toStdString();
    EXPECT_EQ(o.database, QStringLiteral("CLINICAL_AREA"));
    EXPECT_EQ(o.values, (QVariantList{QStringLiteral("970"), modGlobals.gstrCompany, modGlobals.gstrAddress1}));
    ASSERT_TRUE(reports::CallLog::lastShow());
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Arterial Blood Gas Official Result"));
    EXPECT_FALSE(reports::CallLog::lastShow()->directPrint);
    const QString text = pdfText(pdf, false);
    for (const char* s : {"DELA PAZ, ROSA LIM", "970", "v2", "7.4", "v15", "O`NEIL PASTED`", "LIM, GRACE T"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();

    // Stored, from inquiry: mode "1", the request and station rows left alone.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '970'"));
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = 'N970'"));
    open(QStringLiteral("970"), true, [](frmResultVer1& f) {
        EXPECT_EQ(f.txtEntry[5]->text(), QStringLiteral(" 7.4 "));
        f.txtEntry[13]->setText(QStringLiteral("1.9"));
        f.cmdSave->click();
    });
    EXPECT_EQ(value(14, "970"), QStringLiteral("1.9"));
    EXPECT_EQ(requestStatus("970"), QStringLiteral("X"));
    EXPECT_EQ(stationStatuses("N970"), (QStringList{"W", "X"}));
    EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanLogBook"), 1);

    // A name typed by hand passes the guard; this opening has no code, so none is saved.
    open(QStringLiteral("970"), false, [](frmResultVer1& f) {
        f.txtOrvanologist->setText(QStringLiteral("DR. TYPED BY HAND"));
        f.cmdSave->click();
    });
    EXPECT_EQ(column(t, "orvanologist", "970").toString(), QString());
}

TEST_P(TovFormTest, RefusalsStoreNothingPrintNothingAndKeepTheFormOpen) {
    abg(QStringLiteral("980"), QStringLiteral("N980"));
    struct Case {
        const char* name;
        QString requestNum;
        std::function<void(frmResultVer1&)> prepare;
        QString message;
        ui::Icon icon;
    };
    const Case cases[] = {
        {"an Orvanologist of blanks", QStringLiteral("980"), [](frmResultVer1& f) { f.txtOrvanologist->setText(QStringLiteral("   ")); },
         QStringLiteral("Please enter requesting doctor"), ui::Icon::Critical},
        {"no request loaded", QStringLiteral("999"), [](frmResultVer1&) {}, QStringLiteral("No request is loaded."), ui::Icon::Information},
        {"a result date that is no date", QStringLiteral("980"),
         [](frmResultVer1& f) { f.txtResultDate->setText(QStringLiteral("13/45/2024")); },
         QStringLiteral("Result Date is not a valid date."), ui::Icon::Information},
        {"an empty result date", QStringLiteral("980"), [](frmResultVer1& f) { f.txtResultDate->clear(); },
         QStringLiteral("Result Date is not a valid date."), ui::Icon::Information},
        {"a request revoked meanwhile", QStringLiteral("980"),
         [this](frmResultVer1&) {
             db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = '980'"));
         },
         QStringLiteral("This request was cancelled; the result was not saved."), ui::Icon::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        reports::CallLog::clear();
        open(c.requestNum, false, [&](frmResultVer1& f) {
            fill(f);
            c.prepare(f);
            for (QPushButton* b : {f.cmdSave, f.cmdPrint}) {
                b->click();
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(ui.lastText(), c.message);
                EXPECT_EQ(ui.messages().back().icon, c.icon);
            }
            EXPECT_EQ(f.txtEntry[0]->text(), QStringLiteral("v1"));
            f.close();
        });
        EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanLogBook"), 0);
        EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0);
        EXPECT_TRUE(reports::CallLog::opens().isEmpty());
    }
    EXPECT_EQ(stationStatuses("N980"), (QStringList{"X", "X"}));
}

TEST_P(TovFormTest, ClosingKeysAndTheHiddenButton) {
    Request r = abg(QStringLiteral("990"));
    storeResult(r);
    struct Case {
        const char* name;
        bool stored;
        std::function<void(frmResultVer1&)> act;
        QString trailAfterOpen;
    };
    const Case cases[] = {
        {"a stored interpretation, closed unchanged", true, [](frmResultVer1& f) { f.close(); },
         QStringLiteral("Exit Result Entry Form; ")},
        {"a typed interpretation, Cancel", false,
         [](frmResultVer1& f) {
             type(f.txtResult, QStringLiteral("x"));
             f.cmdCancel->click();
         },
         QStringLiteral("Click Cancel; Exit Result Entry Form; ")},
        {"typed and deleted, Cancel", false,
         [](frmResultVer1& f) {
             type(f.txtResult, QStringLiteral("x"));
             f.txtResult->clear();
             f.cmdCancel->click();
         },
         QStringLiteral("Click Cancel; ")},
        {"the close box writes no Cancel entry", false, [](frmResultVer1& f) { f.close(); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
        open(QStringLiteral("990"), c.stored, [&](frmResultVer1& f) {
            c.act(f);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; ") + c.trailAfterOpen);
    }
    EXPECT_TRUE(ui.messages().isEmpty());   // no question, ever

    // Keys; Esc closes nothing; the hidden button fills txtResult from the picker.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanInterpretation (InterpretationID, Interpretation) "
                                "VALUES ('K1', 'CANNED TEXT')"));
    ui.onModal(QStringLiteral("frmListInterpretations"), [](QDialog* d) { static_cast<frmListInterpretations*>(d)->cmdOk->click(); });
    open(QStringLiteral("990"), true, [](frmResultVer1& f) {
        f.txtOrvanologist->clear();
        type(f.txtOrvanologist, QStringLiteral("O'Neil"));
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("O`Neil"));
        EXPECT_EQ(f.orvanologistCode(), QStringLiteral("R07"));   // typing changes no code
        f.txtDoctor->clear();
        type(f.txtDoctor, QStringLiteral("reyes"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("REYES"));
        f.activateWindow();
        f.txtEntry[14]->setFocus();
        press(f.txtEntry[14], Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), f.txtEntry[14]);
        press(&f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.cmdListInterpretations->isVisible());
        f.cmdListInterpretations->click();
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("CANNED TEXT"));
        f.close();
    });
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Interpretation; Exit Result Entry Form; ")));

    // An opening after one closed with unsaved text and a picked Orvanologist keeps nothing.
    abg(QStringLiteral("991"));
    open(QStringLiteral("991"), false, [](frmResultVer1& f) {
        f.txtOrvanologist->setText(QStringLiteral("R07"));
        f.cmdOrvanologist->click();
        type(f.txtResult, QStringLiteral("unsaved"));
        f.close();
    });
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:' WHERE LogSequence = 1"));
    open(QStringLiteral("991"), false, [](frmResultVer1& f) {
        EXPECT_EQ(f.orvanologistCode(), QString());
        EXPECT_EQ(f.txtResult->toPlainText(), QString());
        EXPECT_FALSE(f.unsavedChanges());
        f.close();
    });
    EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; "));
}

TEST_P(TovFormTest, AFaultAtEachStatementOfTheSaveLeavesNothing) {
    abg(QStringLiteral("995"), QStringLiteral("N995"));
    auto log = openAnother();
    modGlobals.gcnUserLog = log.get();
    int statements = 0;
    open(QStringLiteral("995"), false, [&](frmResultVer1& f) {
        fill(f);
        f.txtResult->setPlainText(QStringLiteral("NOTE"));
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
    EXPECT_GT(statements, 4);
    EXPECT_EQ(requestStatus("995"), QStringLiteral("W"));
    EXPECT_EQ(value(15, "995"), QStringLiteral("v15"));

    // Print after a save that failed prints nothing and keeps the form open.
    abg(QStringLiteral("996"), QStringLiteral("N996"));
    reports::CallLog::clear();
    open(QStringLiteral("996"), false, [&](frmResultVer1& f) {
        fill(f);
        ui.clear();
        db().failNthStatement(2);
        f.cmdPrint->click();
        db().failNthStatement(0);
        EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) << ui.lastText().toStdString();
        EXPECT_TRUE(f.isVisible());
        f.close();
    });
    EXPECT_TRUE(reports::CallLog::opens().isEmpty());
    EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 1);
}

TEST_P(TovFormTest, TheRoadFromResultEntry) {
    abg(QStringLiteral("977"), QStringLiteral("N977"));
    frmResultEntry list;
    ASSERT_NO_FATAL_FAILURE(findInEntryList(list));
    ui.onModal(QStringLiteral("frmResultVer1"), [](QDialog* d) {
        auto& f = *static_cast<frmResultVer1*>(d);
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("977"));
        fill(f);
        f.cmdPrint->click();
        f.cmdCancel->click();
    });
    list.cmdProcess->click();
    EXPECT_EQ(requestStatus("977"), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses("N977"), (QStringList{"W", "W"}));
    EXPECT_EQ(value(15, "977"), QStringLiteral("v15"));
    EXPECT_EQ(reports::CallLog::opens().size(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT resultby FROM STATION.tbNurseLogBook WHERE RequestNum = 'N977'")).toString(),
              QStringLiteral("0001"));
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT resultdate FROM STATION.tbNurseLogBook WHERE RequestNum = 'N977'")).isNull());
    // Result Inquiry finds the patient; its list's View opens the stored
    // result; a re-save is mode "1" and marks nothing again.
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = 'N977'"));
    bool listed = false, viewed = false;
    ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
        auto* w = static_cast<frmResultInq*>(d);
        ASSERT_EQ(w->ssdbgrdExams->Rows(), 2);
        EXPECT_EQ(w->ssdbgrdExams->TextMatrix(1, 1), QStringLiteral("977"));
        listed = true;
        w->ssdbgrdExams->setCurrentCell(1, 3);
        w->cmdProcess->click();
    });
    ui.onModal(QStringLiteral("frmResultVer1"), [&](QDialog* d) {
        auto& f = *static_cast<frmResultVer1*>(d);
        viewed = true;
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("977"));
        EXPECT_EQ(f.txtEntry[14]->text(), QStringLiteral("v15"));
        f.txtEntry[14]->setText(QStringLiteral("v15b"));
        f.cmdSave->click();
    });
    frmResultInquiry inquiry;
    inquiry.load();
    inquiry.cboSearchBy->setEditText(QStringLiteral("Last Name"));
    inquiry.txtTextSearch->setText(QStringLiteral("DELA PAZ"));
    inquiry.tlbbtnSearch->click();
    ASSERT_EQ(inquiry.mfgrdPatient->Rows(), 2);
    inquiry.mfgrdPatient->setCurrentCell(1, 1);
    inquiry.cmdProcess->click();
    EXPECT_TRUE(listed && viewed);
    EXPECT_EQ(value(15, "977"), QStringLiteral("v15b"));
    EXPECT_EQ(requestStatus("977"), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses("N977"), (QStringList{"W", "X"})) << "a stored result's re-save marks nothing";
}

ORVAN_BOTH_BACKENDS(OlderResultTest);
ORVAN_BOTH_BACKENDS(TovFormTest);

} // namespace
} // namespace orvan::test

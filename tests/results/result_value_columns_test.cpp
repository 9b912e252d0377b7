// Every blood-gas result form the dispatch opens, site by site: a result
// saved through the form with a value of its own in every box prints each
// value the monthly reports print (the Monthly ABG Report and ABG Daily)
// under its own column.  And the demo at each site stores its results as the
// site's form does: opened in that form each value stands in its box, and the
// reports print what the form shows.
#include "ResultFormFixture.h"
#include "core/modMain_Reports.h"
#include "platform/database/Schema.h"
#include "platform/reports/Report.h"
#include "results/ResultDispatch.h"
#include "results/ResultEntryFormWidget.h"
#include "results/ResultOpenerWidget.h"
#include "results/sites/GridResultWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace orvan::test {
namespace {

// The values the reports print, in the order of their columns (ABG Daily's;
// the Monthly ABG Report prints the first four).
const QStringList kPrintedValues = {QStringLiteral("PH"), QStringLiteral("PCO2"), QStringLiteral("PO2"), QStringLiteral("HCO3"),
                              QStringLiteral("O2Sat")};
// A value of its own for each, unlike any other box's.
const QStringList kTypedValues = {QStringLiteral("7.31"), QStringLiteral("44.5"), QStringLiteral("88.1"), QStringLiteral("22.7"),
                            QStringLiteral("96.4")};

// One form the dispatch opens, and the box (counted from 0 as the form counts
// its `txtEntry`, `txtResult` or grid rows from the first) of each printed
// value, by the value tables of the forms; -1 where the form keeps none.
struct ValueFormCase {
    const char* site;
    const char* formType;
    const char* form;          // the form that saves (the others opened are closed)
    int boxes;                 // how many value boxes it has
    int box[5];                // PH, PCO2, PO2, HCO3, O2Sat
    // The other form opened on the stored result from the inquiry, saving
    // what it shows as it stands; null: none.
    const char* resavedBy = nullptr;
};
const ValueFormCase kValueForms[] = {
    {"KWE", "A", "frmResultVer3", 18, {10, 11, 12, 13, 15}},
    {"ROKA", "A", "frmResultVer3", 18, {10, 11, 12, 13, 15}},
    {"KAZ", "A", "frmResultVer3", 16, {10, 11, 12, 13, 15}},
    {"FOLM", "A", "frmResult_FOLM", 18, {11, 13, 12, 14, 17}},
    {"ZOKEL", "A", "frmResultVer2", 11, {5, 6, 7, 8, 10}},
    {"TOV", "A", "frmResultVer1", 15, {2, 3, 4, 6, 8}},
    {"TARIV", "A", "frmResult_TARIV", 8, {0, 1, 2, 3, 6}},
    {"ZUL", "A", "frmABGResult_ZUL", 18, {0, 1, 2, 3, 5}},
    {"ZUL", "B", "frmVBG_ZUL", 18, {0, 1, 2, 3, 5}},
    {"OSVEN", "A", "frmResult_OSVEN", 15, {2, 3, 4, 5, 14}},
    // The site form, then the standard form that follows it; each result
    // saved again unchanged by the other form, showing it in its own boxes.
    {"PYRT", "A", "frmResult_PYRT", 14, {0, 1, 2, 3, 5}},
    {"PYRT", "A", "frmResultVer3", 18, {10, 11, 12, 13, 15}},
    {"PYRT", "A", "frmResult_PYRT", 14, {0, 1, 2, 3, 5}, "frmResultVer3"},
    {"PYRT", "A", "frmResultVer3", 18, {10, 11, 12, 13, 15}, "frmResult_PYRT"},
    {"RELVON", "A", "frmABGResult", 10, {0, 1, 2, 7, 3}},
    {"RELVON", "A", "frmResultVer3", 18, {10, 11, 12, 13, 15}},
    {"RELVON", "A", "frmABGResult", 10, {0, 1, 2, 7, 3}, "frmResultVer3"},
    {"RELVON", "A", "frmResultVer3", 18, {10, 11, 12, 13, 15}, "frmABGResult"},
    {"RELKAS", "A", "frmABGResult", 10, {0, 1, 2, 7, 3}},
    {"RELKAS", "A", "frmResultVer3", 18, {10, 11, 12, 13, 15}},
};

// The report's detail rows: the Monthly ABG Report or, with the user, ABG Daily.
db::Recordset abgReportRows(const char* file, const QDate& from, const QDate& to) {
    QVariantList values = {from, to, modGlobals.gstrCompany, modGlobals.gstrAddress1};
    if (QLatin1String(file) == QLatin1String("ABGMonthlyReport.rpt")) values << QStringLiteral("TESTER");
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\") + QLatin1String(file)), QStringLiteral("CLINICAL_AREA"), values);
    return modGlobals.gobjReport->data().rows;
}

class ResultValueColumnsTest : public ResultFormTest {
protected:
    void TearDown() override {
        modGlobals.gblnIsAllowValidate = false;
        ResultFormTest::TearDown();
    }
    // The value box `i` of a shown form.
    static QLineEdit* box(QDialog* d, int i) {
        for (const QString& name : {QStringLiteral("txtEntry_%1").arg(i), QStringLiteral("txtResult_%1").arg(i)})
            if (auto* e = d->findChild<QLineEdit*>(name)) return e;
        // RELVON's FIO2 box follows its nine values.
        return i == 9 ? d->findChild<QLineEdit*>(QStringLiteral("txtResult19")) : nullptr;
    }
    // What the form shows in its boxes.
    static QStringList shown(QDialog* d, int boxes) {
        QStringList out;
        if (d->objectName() == QLatin1String("frmResult_OSVEN")) {
            auto* g = static_cast<results::sites::GridResultForm*>(d);
            for (int i = 0; i < boxes; ++i) out << g->grdResult->TextMatrix(i + 1, 1);
            return out;
        }
        for (int i = 0; i < boxes; ++i) out << (box(d, i) ? box(d, i)->text() : QStringLiteral("(no box %1)").arg(i));
        return out;
    }
    // Types each text into its box, signs and saves as the user does.
    static void typeAndSave(QDialog* d, const QStringList& texts) {
        if (d->objectName() == QLatin1String("frmResult_OSVEN")) {
            auto* g = static_cast<results::sites::GridResultForm*>(d);
            g->grdResult->setCurrentCell(1, 1);
            for (const QString& v : texts) {
                g->txtEntryABG->selectAll();
                g->txtEntryABG->insert(v);
                press(g->txtEntryABG, Qt::Key_Return);
            }
        } else {
            for (int i = 0; i < texts.size(); ++i) {
                QLineEdit* e = box(d, i);
                ASSERT_TRUE(e) << "box " << i;
                e->setText(texts[i]);
            }
        }
        static_cast<results::ResultEntryForm*>(d)->txtOrvanologist->setText(QStringLiteral("R07"));
        d->findChild<QPushButton*>(QStringLiteral("cmdOrvanologist"))->click();
        d->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        if (d->isVisible()) d->close();
    }
};

TEST_P(ResultValueColumnsTest, EachFormsValuesPrintUnderTheirOwnColumns) {
    int n = 600;
    for (const ValueFormCase& c : kValueForms) {
        const QString num = QString::number(++n);
        SCOPED_TRACE(QStringLiteral("%1 at %2, request %3, saved again by %4")
                         .arg(QLatin1String(c.form), QLatin1String(c.site), num, QLatin1String(c.resavedBy ? c.resavedBy : "none"))
                         .toStdString());
        useSite(QLatin1String(c.site));
        Request r;
        r.requestNum = num;
        r.itemId = QStringLiteral("ABG");
        r.formType = QLatin1String(c.formType);
        addRequest(r);
        // Every box holds a text of its own: a value read from another box
        // prints that box's text.
        QStringList texts;
        for (int i = 0; i < c.boxes; ++i) texts << QStringLiteral("b%1").arg(i);
        for (int v = 0; v < 5; ++v)
            if (c.box[v] >= 0) texts[c.box[v]] = kTypedValues[v];
        QStringList opened;
        const auto answer = [&](const QString& form) {
            ui.onModal(form, [&, form](QDialog* d) {
                opened << form;
                if (form == QLatin1String(c.form)) typeAndSave(d, texts);
                else d->close();
            });
        };
        for (const char* form : {"frmResultVer3", "frmResult_FOLM", "frmResultVer2", "frmResultVer1", "frmResult_TARIV",
                                 "frmABGResult_ZUL", "frmVBG_ZUL", "frmResult_OSVEN", "frmResult_PYRT", "frmABGResult"})
            answer(QLatin1String(form));
        ui.clear();
        results::processRequest(db(), QLatin1String(c.site), false, {QStringLiteral("H1"), QStringLiteral("A1"), num},
                                results::screenDispatchCalls());
        ASSERT_TRUE(opened.contains(QLatin1String(c.form))) << opened.join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(requestStatus(num), QStringLiteral("W")) << ui.texts().join(QLatin1Char('|')).toStdString();
        if (c.resavedBy) {
            opened.clear();
            ui.clear();
            for (const char* form : {"frmResultVer3", "frmResult_PYRT", "frmABGResult"})
                ui.onModal(QLatin1String(form), [&, form](QDialog* d) {
                    opened << QLatin1String(form);
                    if (QLatin1String(form) == QLatin1String(c.resavedBy)) typeAndSave(d, {});
                    else d->close();
                });
            results::viewStoredResult(db(), QLatin1String(c.site), num, results::screenDispatchCalls());
            ASSERT_TRUE(opened.contains(QLatin1String(c.resavedBy))) << opened.join(QLatin1Char(' ')).toStdString();
        }

        // Read at the site, and after the site is changed: a row is read as
        // the form that stored it keeps its values, whatever the site is now.
        const QDate today = db().serverNow().date();
        for (const char* readAt : {c.site, QLatin1String(c.site) == QLatin1String("KWE") ? "TOV" : "KWE"}) {
            for (const char* file : {"OrvanResultABGMonthly.rpt", "ABGMonthlyReport.rpt"}) {
                SCOPED_TRACE(QStringLiteral("%1 read at %2").arg(QLatin1String(file), QLatin1String(readAt)).toStdString());
                useSite(QLatin1String(readAt));
                const db::Recordset rows = abgReportRows(file, today.addDays(-1), today.addDays(1));
                const int columns = QLatin1String(file) == QLatin1String("ABGMonthlyReport.rpt") ? 5 : 4;
                int row = -1;
                for (int i = 0; i < rows.recordCount(); ++i)
                    if (rows.text(i, QStringLiteral("IdNum")) == QLatin1String("A1") &&
                        (!rows.fieldNames().contains(QStringLiteral("RequestNum")) || rows.text(i, QStringLiteral("RequestNum")) == num))
                        row = i;
                ASSERT_GE(row, 0);
                QStringList printed, expected;
                for (int v = 0; v < columns; ++v) {
                    printed << rows.text(row, kPrintedValues[v]);
                    expected << (c.box[v] >= 0 ? kTypedValues[v] : QString());
                }
                EXPECT_EQ(printed, expected);
            }
        }
        // Only this request is in the period.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanLogBook SET ResultDate = ? WHERE RequestNum = ?"),
                     {QDateTime(QDate(2001, 1, 1), QTime(8, 0)), num});
    }
}

// A result with only pH and pCO2 typed prints those two and empty columns,
// never a value of another box (the older form's temperature, iCa, Hct).
TEST_P(ResultValueColumnsTest, AResultWithTwoValuesPrintsTheOthersEmpty) {
    useSite(QStringLiteral("TOV"));
    Request r;
    r.requestNum = QStringLiteral("690");
    r.itemId = QStringLiteral("ABG");
    addRequest(r);
    ui.onModal(QStringLiteral("frmResultVer1"), [](QDialog* d) {
        QStringList texts(15, QString());
        texts[2] = QStringLiteral("7.35");
        texts[3] = QStringLiteral("40");
        typeAndSave(d, texts);
    });
    results::processRequest(db(), QStringLiteral("TOV"), false, {QStringLiteral("H1"), QStringLiteral("A1"), r.requestNum},
                            results::screenDispatchCalls());
    const QDate today = db().serverNow().date();
    const db::Recordset rows = abgReportRows("ABGMonthlyReport.rpt", today.addDays(-1), today.addDays(1));
    ASSERT_EQ(rows.recordCount(), 1);
    QStringList printed;
    for (const QString& v : kPrintedValues) printed << rows.text(0, v);
    EXPECT_EQ(printed, (QStringList{"7.35", "40", "", "", ""}));
}

ORVAN_BOTH_BACKENDS(ResultValueColumnsTest);

// The demo at each site: its resulted blood gases opened in the site's own
// form show each value in its box and nothing in the others, and the two
// reports print what the form shows.
class DemoValueColumnsTest : public ResultValueColumnsTest {};

TEST_P(DemoValueColumnsTest, TheDemoStoresItsResultsAsEachSitesFormDoes) {
    // The demo's value of each printed value, and its FIO2 and base excess.
    const QRegularExpression kShape[5] = {QRegularExpression(QStringLiteral("^7\\.[3-4][0-9]$")),
                                          QRegularExpression(QStringLiteral("^(3[2-9]|4[0-7])$")),
                                          QRegularExpression(QStringLiteral("^([7-9][0-9]|10[0-9])$")),
                                          QRegularExpression(QStringLiteral("^2[1-6]$")),
                                          QRegularExpression(QStringLiteral("^(9[2-9])$"))};
    // The demo stores in the site's own form where one opens first.
    struct DemoSite { const char* site; const char* form; int boxes; int box[5]; };
    const DemoSite sites[] = {
        {"KWE", "frmResultVer3", 18, {10, 11, 12, 13, 15}}, {"ROKA", "frmResultVer3", 18, {10, 11, 12, 13, 15}},
        {"KAZ", "frmResultVer3", 16, {10, 11, 12, 13, 15}}, {"FOLM", "frmResult_FOLM", 18, {11, 13, 12, 14, 17}},
        {"ZOKEL", "frmResultVer2", 11, {5, 6, 7, 8, 10}},   {"TOV", "frmResultVer1", 15, {2, 3, 4, 6, 8}},
        {"TARIV", "frmResult_TARIV", 8, {0, 1, 2, 3, 6}},   {"ZUL", "frmABGResult_ZUL", 18, {0, 1, 2, 3, 5}},
        {"OSVEN", "frmResult_OSVEN", 15, {2, 3, 4, 5, 14}}, {"PYRT", "frmResult_PYRT", 14, {0, 1, 2, 3, 5}},
        {"RELVON", "frmABGResult", 10, {0, 1, 2, 7, 3}},    {"RELKAS", "frmABGResult", 10, {0, 1, 2, 7, 3}},
    };
    // The boxes that hold the demo's FIO2 and base excess, beside the printed ones.
    const QHash<QString, QList<int>> others = {
        {QStringLiteral("frmResultVer3"), {0, 14}},  {QStringLiteral("frmResult_FOLM"), {6, 15}},
        {QStringLiteral("frmResultVer2"), {1, 9}},   {QStringLiteral("frmResultVer1"), {1, 5}},
        {QStringLiteral("frmResult_TARIV"), {7, 4}}, {QStringLiteral("frmABGResult_ZUL"), {13, 4}},
        {QStringLiteral("frmResult_OSVEN"), {0, 8}}, {QStringLiteral("frmResult_PYRT"), {12, 4}},
        {QStringLiteral("frmABGResult"), {5, 9}},
    };
    for (const DemoSite& s : sites) {
        SCOPED_TRACE(s.site);
        // Each site's demo alone: the requests of the one before are resulted long ago.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanLogBook SET ResultDate = ?"), {QDateTime(QDate(2001, 1, 1), QTime(8, 0))});
        db::DemoOptions o;
        o.patients = 30;
        o.site = QLatin1String(s.site);
        o.now = db().serverNow();
        db::Demo::load(db(), o);
        useSite(QLatin1String(s.site));
        const QDate from = o.today().addDays(-60), to = o.today();
        const db::Recordset monthly = abgReportRows("OrvanResultABGMonthly.rpt", from, to);
        const db::Recordset daily = abgReportRows("ABGMonthlyReport.rpt", from, to);
        ASSERT_GT(daily.recordCount(), 0);
        ASSERT_EQ(monthly.recordCount(), daily.recordCount());
        // The first three results of the period, opened as the result inquiry opens them.
        for (int i = 0; i < daily.recordCount() && i < 3; ++i) {
            const QString num = daily.text(i, QStringLiteral("RequestNum"));
            SCOPED_TRACE(num.toStdString());
            QStringList boxes;
            ui.clear();
            ui.onModal(QLatin1String(s.form), [&](QDialog* d) {
                boxes = shown(d, s.boxes);
                d->close();
            });
            for (const char* form : {"frmResultVer3", "frmABGResult"})
                if (QLatin1String(form) != QLatin1String(s.form)) ui.onModal(QLatin1String(form), [](QDialog* d) { d->close(); });
            results::viewStoredResult(db(), QLatin1String(s.site), num, results::screenDispatchCalls());
            ASSERT_EQ(boxes.size(), s.boxes);
            QStringList expected = boxes, printed;
            for (int v = 0; v < 5; ++v) {
                EXPECT_TRUE(kShape[v].match(boxes[s.box[v]]).hasMatch()) << kPrintedValues[v].toStdString() << " box "
                                                                         << s.box[v] << ": " << boxes.join(QLatin1Char('|')).toStdString();
                printed << daily.text(i, kPrintedValues[v]);
                expected[s.box[v]].clear();
            }
            for (int b : others.value(QLatin1String(s.form))) expected[b].clear();
            // Nothing in the boxes of values the demo has none of.
            EXPECT_EQ(expected, QStringList(s.boxes, QString())) << boxes.join(QLatin1Char('|')).toStdString();
            QStringList inBoxes;
            for (int v = 0; v < 5; ++v) inBoxes << boxes[s.box[v]];
            EXPECT_EQ(printed, inBoxes);
            for (int j = 0; j < monthly.recordCount(); ++j) {
                if (monthly.text(j, QStringLiteral("IdNum")) == daily.text(i, QStringLiteral("IdNum")) &&
                    monthly.dateTime(j, QStringLiteral("ResultDate")) == daily.dateTime(i, QStringLiteral("ResultDate"))) {
                    EXPECT_EQ(monthly.text(j, QStringLiteral("PH")), inBoxes[0]);
                }
            }
        }
    }
}

ORVAN_BOTH_BACKENDS(DemoValueColumnsTest);

} // namespace
} // namespace orvan::test

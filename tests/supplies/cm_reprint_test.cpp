// The credit-memo slip printed again from the posted items: the print lines
// rebuilt for this user and workstation, the slip's values and its PDF, the
// adjustment slip, the hidden commands' reports, a fault at each statement
// and two workstations printing one memo at once.
#include "ReturnFixture.h"
#include "support/Workstations.h"
#include "core/frmReportViewer.h"
#include "support/ViewerPdf.h"
#include "core/modMain_Reports.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportProbes.h"
#include "platform/reports/ReportViewer.h"
#include "platform/widgets/FlexGrid.h"
#include "supplies/CreditMemoReprint.h"
#include "supplies/frmListPosted.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace orvan::test {
namespace {

using supplies::CreditMemoReprint;
using supplies::ReprintRequest;

// Sets up one credit memo, CM0007, with four posted return lines under admission A1, and drives
// CreditMemoReprint both directly and through frmListPosted's print command. Each reprint fills
// INVENTORY.tbInvCMPrint with lines keyed by the connection's session key, which lines() reads
// back, and returns a SlipToPrint whose template and positional values opened() and render() turn
// into a report or a PDF. Form tests go through open() and clickReturnRow() before clicking print,
// and capturePdf() has to be armed before the click that shows the viewer. The three name
// constants are the descriptions the reprint is expected to build for PH0001, PH0002 and PH0010.
const QString kSalbutamol = QStringLiteral("SALBUTAMOL 2.5MG/2.5ML NEBULE (SALBRID)");
const QString kIpratropium = QStringLiteral("IPRATROPIUM BROMIDE 500MCG/2ML NEBULE (IPRALIN) (IMPORTED)");
const QString kOxyvent = QStringLiteral("OXYVENT INHALER");

// Collapses every run of whitespace into one space, so text taken from a PDF can be searched for
// whole phrases whatever spacing or line breaks the layout put between words.
QString squeeze(QString s) { return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

// Adds to the return fixture an imported medicine, an item without a generic name, a dispensing
// employee and the posted memo CM0007 that every test reprints.
class CreditMemoReprintTest : public ReturnFixture {
protected:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gstrCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        modGlobals.gstrAddress1 = QStringLiteral("1 Test Street, Test City");
        // An imported medicine, and one without a generic name.
        db().execute("INSERT INTO INVENTORY.tbInvClassification (ClassificationCode, Classification) VALUES ('I', 'IMPORTED')");
        // PH0002 becomes imported, which is why its expected description ends in "(IMPORTED)".
        db().execute("UPDATE INVENTORY.tbInvMaster SET ClassificationCode = 'I' WHERE ItemID = 'PH0002'");
        // The empty GenericName is the case where the expected description is just item name and
        // description, "OXYVENT INHALER".
        db().execute("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, Description, GenericName, ClassificationCode, Status) "
                     "VALUES ('PH0010', 'OXYVENT', 'INHALER', '', 'BRD', 0)");
        // A stock row at location "20" lets PH0010 be found there like the other two medicines, so
        // its line is printed.
        db().execute("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn) VALUES ('PH0010', '20', 10, 25.125)");
        db().execute("INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, DeptID) "
                     "VALUES ('PH21', 'BAUTISTA', 'CORAZON', 'PH')");
        // The issued amounts are 5 x 38.50 = 192.50 and 2 x 96.00 = 192.00, together the 384.50
        // the list form shows as posted.
        issue("A1", "S1", "PH0001", 5, 38.50);
        issue("A1", "S2", "PH0002", 2, 96.00);
        // Credit memo CM0007: posted back by PH21, encoded by 1002; its
        // supply line is no medicine, so it is not found at "20".
        posted("CM0007", "S1", "PH0001", -3, "115.50");
        posted("CM0007", "S2", "PH0002", 1, "96.00");
        // CS0001 sits at location "21" and is left off, so the slip total is 115.50 + 96.00 +
        // 50.25 = 261.75.
        posted("CM0007", "S3", "CS0001", 1, "120.00", "21");
        posted("CM0007", "S4", "PH0010", 2, "50.25");
        // With six arguments this resolves to ReturnFixture::request, which the using declaration
        // below keeps visible.
        request("A1", "S1", "PH0001", 3, "P", "CM0007");
        // These remarks become the tenth slip value; the doubled quote is how SQL writes the
        // apostrophe.
        db().execute("INSERT INTO BILLING.tbBillAdjustInfo (IdNum, ReturnType, ItemID, Amount, UserID, Quantity, Refnum, Remarks) "
                     "VALUES ('A1', 'PC', 'PH0001', 115.50, '1002', 3, 'CM0007', 'PATIENT''S REQUEST; EXPIRED')");
    }

    // A posted return line of a credit memo on the stock card.
    void posted(const QString& memo, const QString& slip, const QString& item, double qty, const QString& amount,
                const QString& location = QStringLiteral("20"), const QString& adm = QStringLiteral("A1")) {
        // Pre-incrementing m_minute gives the lines the times 8:01, 8:02 and so on, one distinct
        // time per posted line.
        db().execute("INSERT INTO INVENTORY.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, "
                     "LocationID, CreditMemoNum, EncodedBy, TransCode) VALUES ('H1', ?, ?, ?, ?, ?, ?, 'PH21', ?, ?, '1002', 'C')",
                     {adm, item, QDateTime(QDate(2026, 12, 3), QTime(8, ++m_minute)), slip, qty, amount, location, memo});
    }

    // This workstation's print lines: description|quantity|amount|slip|issued|admission|user.
    QStringList lines(db::Connection& c) {
        // Filtering by session key keeps another workstation's lines out, and CMLineID keeps them
        // in the order they were appended.
        const auto rs = c.query("SELECT * FROM INVENTORY.tbInvCMPrint WHERE SessionKey = ? ORDER BY CMLineID", {c.sessionKey()});
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QStringList{rs.text(i, "Description"), QString::number(rs.number(i, "Quantity")),
                               Money::fromVariant(rs.value(i, "Amount")).toPlain(), rs.text(i, "ChargeSlip"),
                               rs.text(i, "QtyIssued"), rs.text(i, "IdNum"), rs.text(i, "UserID")}
                       .join('|');
        return out;
    }
    QStringList lines() { return lines(db()); }
    // The expected set: absolute quantities, no S3 line, QtyIssued "0" and the requesting employee
    // code as UserID.
    static QStringList memoLines() {
        return {kSalbutamol + "|3|115.50|S1|0|A1|0001", kIpratropium + "|1|96.00|S2|0|A1|0001", kOxyvent + "|2|50.25|S4|0|A1|0001"};
    }

    // Declaring this overload hides ReturnFixture::request, hence the using declaration after it.
    // Mode 1 asks for the credit memo slip and mode 2 for the adjustment slip.
    ReprintRequest request(const QString& memo = QStringLiteral("CM0007"), int mode = 1) {
        ReprintRequest r;
        r.admission = QStringLiteral("A1");
        r.creditMemo = memo;
        r.mode = mode;
        r.employeeCode = QStringLiteral("0001");
        r.company = modGlobals.gstrCompany;
        r.address = modGlobals.gstrAddress1;
        return r;
    }
    using ReturnFixture::request;

    // Answers the report viewer by writing what it shows to a PDF.
    QString capturePdf(const QString& name) {
        // Must run before the command that opens the viewer, as each test does.
        const QString path = m_dir.filePath(name);
        viewerToPdf(ui, path);
        return path;
    }
    static std::shared_ptr<reports::Report> opened(db::Connection& c, const QString& file, const QVariantList& values) {
        // The template is located through modMain::ReportPath, given the connection the lines were
        // written on, and fed the slip's values by position.
        auto report = reports::Report::open(modMain::ReportPath(file));
        report->setConnection(&c);
        report->bindPositional(values);
        return report;
    }
    // The descriptions of the detail lines a slip prints on that connection.
    static QStringList slipLines(db::Connection& c, const supplies::SlipToPrint& slip) {
        // Lists the rows the template's query returns on that connection, so it shows which
        // session's lines a slip would print.
        const auto report = opened(c, slip.file, slip.values);
        QStringList out;
        for (int i = 0; i < report->data().rows.recordCount(); ++i)
            out << report->data().rows.text(i, QStringLiteral("Description"));
        return out;
    }
    // Renders a template on a connection with the values, as the viewer would show it.
    QString render(db::Connection& c, const QString& file, const QVariantList& values, const QString& name) {
        auto report = opened(c, file, values);
        report->setHospitalName(modGlobals.gstrCompany);
        report->setHospitalAddress(modGlobals.gstrAddress1);
        const QString path = m_dir.filePath(name);
        reports::exportPdf(*report, path);
        return squeeze(pdfText(path, false));
    }

    std::unique_ptr<frmListPosted> open(bool csr, const QString& idNum) {
        auto f = std::make_unique<frmListPosted>();
        f->isCSRMode = csr;
        f->IdNum = idNum;
        f->show();
        // Processing events lets the form finish its show-time loading before the test reads its
        // grid and labels.
        QApplication::processEvents();
        return f;
    }
    static int returnRow(frmListPosted& f) {
        // Starts at row 1 and returns the first row whose column 5 reads "Returned", or -1 when
        // there is none.
        for (int r = 1; r < f.flexMSHList->Rows(); ++r)
            if (f.flexMSHList->TextMatrix(r, 5) == QLatin1String("Returned"))
                return r;
        return -1;
    }
    void clickReturnRow(frmListPosted& f) {
        const int row = returnRow(f);
        ASSERT_GT(row, 0);
        // Selecting the cell and calling the click handler directly is what enables cmdPrint for a
        // return row.
        f.flexMSHList->setCurrentCell(row, 2);
        f.flexMSHList_Click();
        ASSERT_TRUE(f.cmdPrint->isEnabled());
    }

    QTemporaryDir m_dir;
    int m_minute = 0;
};

TEST_P(CreditMemoReprintTest, ReprintFromTheReturnRowPrintsTheSlip) {
    auto f = open(false, "A1");
    clickReturnRow(*f);
    const QString pdf = capturePdf("cm.pdf");
    // Clearing the log makes lastOpen and lastShow describe this click only.
    reports::CallLog::clear();
    f->cmdPrint->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('|').toStdString();
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    EXPECT_EQ(lines(), memoLines()) << "the item not found at the location is left off; -3 printed as 3";

    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith("CMSlip.rpt", Qt::CaseInsensitive));
    EXPECT_EQ(reports::CallLog::lastOpen()->database, "INVENTORY");
    // Ten values in this order: admission, room, hospital number, dispenser's name, encoder,
    // requesting employee, memo, company, address and remarks.
    EXPECT_EQ(reports::CallLog::lastOpen()->values,
              (QVariantList{"A1", "ICU-1", "H1", "BAUTISTA, CORAZON", "1002", "0001", "CM0007", "TEST GENERAL HOSPITAL",
                            "1 Test Street, Test City", "PATIENT'S REQUEST; EXPIRED"}));
    ASSERT_NE(reports::CallLog::lastShow(), nullptr);
    EXPECT_EQ(reports::CallLog::lastShow()->caption, "Reprint Credit Memo Slip");
    EXPECT_FALSE(reports::CallLog::lastShow()->groupTree);
    EXPECT_FALSE(reports::CallLog::lastShow()->directPrint);

    const QString text = squeeze(pdfText(pdf, false));
    for (const QString& s : {QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("CREDIT MEMO"), QStringLiteral("CM0007"),
                             QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("ICU-1"), kSalbutamol, kIpratropium, kOxyvent,
                             QStringLiteral("261.75"), QStringLiteral("Remarks: PATIENT'S REQUEST; EXPIRED"),
                             QStringLiteral("Dispensed by: BAUTISTA, CORAZON")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("NEBULIZER KIT"));

    // Printed again: one set of lines, one of each on the slip.
    const QString again = capturePdf("again.pdf");
    // A second reprint replaces this session's set instead of adding to it.
    f->cmdPrint->click();
    EXPECT_EQ(lines(), memoLines());
    EXPECT_EQ(squeeze(pdfText(again, false)).count(kSalbutamol), 1);
}

TEST_P(CreditMemoReprintTest, WhatPrintsAndWhatDoesNot) {
    struct Case {
        const char* name;
        QString memo;
        int mode;
        std::function<void()> arrange;
        bool prints;
        QStringList lines;
        QString file;
        int values;
        QString remarks;
    };
    const Case cases[] = {
        {"a memo without lines", "CM0999", 1, [] {}, false, {}, "", 0, ""},
        {"no bill adjustment: empty remarks", "CM0007", 1, [this] { db().execute("DELETE FROM BILLING.tbBillAdjustInfo"); },
         true, memoLines(), "\\Reports\\CMSlip.rpt", 10, ""},
        {"the adjustment slip", "CM0007", 2, [] {}, true, memoLines(), "\\Reports\\AdjustSlip_2.rpt", 9, ""},
        {"a patient no longer known: the lines stay", "CM0007", 1,
         [this] { db().execute("DELETE FROM PATIENT_DATA.tbPatient WHERE IdNum = 'A1'"); }, false, memoLines(), "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in a transaction that is rolled back, so its deletes do not reach the
        // next case and the print table starts empty.
        db().begin();
        c.arrange();
        const auto slip = CreditMemoReprint(db(), *drug, *patientInfo).GetChargeRecords(request(c.memo, c.mode));
        EXPECT_EQ(slip.has_value(), c.prints);
        EXPECT_EQ(lines(), c.lines);
        if (slip) {
            EXPECT_EQ(slip->file, c.file);
            EXPECT_EQ(slip->values.size(), c.values);
            // Only the credit memo slip carries remarks, as its tenth value; the adjustment slip
            // has nine values.
            if (c.values == 10) {
                EXPECT_EQ(slip->values.last().toString(), c.remarks);
            }
            const QString text = render(db(), slip->file, slip->values, "slip.pdf");
            EXPECT_TRUE(text.contains(c.mode == 1 ? "CREDIT MEMO" : "ADJUSTMENT SLIP")) << text.toStdString();
            EXPECT_TRUE(text.contains(kOxyvent));
            // No case prints remarks: one has an empty remark and the other uses a template
            // without it.
            EXPECT_FALSE(text.contains("Remarks: PATIENT"));
        }
        db().rollback();
    }
    // The three descriptions, by the item's generic name and classification.
    struct Item { const char* code; const char* description; };
    for (const Item& it : {Item{"PH0001", "SALBUTAMOL 2.5MG/2.5ML NEBULE (SALBRID)"},
                           Item{"PH0002", "IPRATROPIUM BROMIDE 500MCG/2ML NEBULE (IPRALIN) (IMPORTED)"},
                           Item{"PH0010", "OXYVENT INHALER"}}) {
        ASSERT_TRUE(drug->SearchDrug(it.code, "20"));
        // Expected descriptions: generic name with brand in parentheses, the classification
        // appended for imported items, and item name plus description when there is no generic
        // name.
        EXPECT_EQ(CreditMemoReprint::describe(*drug), it.description);
    }
}

TEST_P(CreditMemoReprintTest, AFailedReprintSaysSoAndKeepsOneSet) {
    // The first reprint leaves a full set that each failed run below must leave in place.
    CreditMemoReprint(db(), *drug, *patientInfo).GetChargeRecords(request());
    int statements = 0;
    {
        // Counts the statements a complete reprint issues, so each one can be failed in turn.
        const int at = db().statementCount();
        CreditMemoReprint(db(), *drug, *patientInfo).GetChargeRecords(request());
        statements = db().statementCount() - at;
    }
    ASSERT_GT(statements, 6);
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        db().failNthStatement(n);
        EXPECT_THROW(CreditMemoReprint(db(), *drug, *patientInfo).GetChargeRecords(request()), db::DbError);
        // Zero stops the injection before lines() runs its own query.
        db().failNthStatement(0);
        EXPECT_EQ(lines(), memoLines()) << "the erase and the appends stand or fall together";
    }

    // From the form: the numbered error, the window open, the command enabled again.
    auto f = open(false, "A1");
    clickReturnRow(*f);
    // The fault lands on the third statement of the form's print.
    db().failNthStatement(3);
    f->cmdPrint->click();
    db().failNthStatement(0);
    // The form reports the error's text and number in one critical message captioned "Error".
    EXPECT_EQ(ui.texts(), QStringList{"Error: Injected fault (Number: 0)"});
    EXPECT_EQ(ui.messages().back().caption, "Error");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    EXPECT_TRUE(ui.modalForms().isEmpty()) << "no slip shown";
}

TEST_P(CreditMemoReprintTest, TwoWorkstationsReprintingOneMemoAtOnce) {
    // Each workstation keeps its own set of lines, and each slip shows one
    // set, whoever prints first.
    struct Workstation {
        QStringList lines, printed;
        QString error;
    };
    Workstation a, b;
    // Each workstation builds its own clsDrug and Patient on its connection; any exception is kept
    // as text and checked after both have run.
    auto work = [&](db::Connection& c, Workstation& w) {
        try {
            Tavorn::clsDrug d;
            d.InitConnect(&c);
            Pelvar::Patient p;
            p.ShareConnection(&c);
            std::optional<supplies::SlipToPrint> slip;
            // Three reprints in a row must still leave exactly one set per workstation.
            for (int i = 0; i < 3; ++i)
                slip = CreditMemoReprint(c, d, p).GetChargeRecords(request());
            w.lines = lines(c);
            if (slip)
                w.printed = slipLines(c, *slip);
        } catch (const std::exception& e) {
            w.error = QString::fromUtf8(e.what());
        }
    };
    if (isPostgres()) {
        // Station 0 works into a and the other station into b.
        twoAtOnce(db(), [this] { return openAnother(); }, [&](db::Connection& c, int station) { work(c, station ? b : a); });
    } else {
        // One writer at a time on SQLite: one after the other.
        auto c = openAnother();
        work(db(), a);
        work(*c, b);
    }
    for (Workstation* w : {&a, &b}) {
        EXPECT_EQ(w->error, QString());
        EXPECT_EQ(w->lines, memoLines());
        EXPECT_EQ(w->printed, (QStringList{kSalbutamol, kIpratropium, kOxyvent}));
    }
    // Six rows: two workstations times the three printed lines, with nothing piled up by the
    // repeated reprints.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM INVENTORY.tbInvCMPrint").toInt(), 6);
}

TEST_P(CreditMemoReprintTest, TheHiddenCommandsPrintTheTotalsAndTheDrugProfile) {
    auto f = open(false, "A1");
    // 192.50 + 192.00 issued; returns do not lower this total.
    ASSERT_EQ(f->lblTotalPosted->text(), "384.50");
    const QString totals = capturePdf("totals.pdf");
    reports::CallLog::clear();
    f->cdmPrintPosted_Click();
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith("PostedByIndividual.rpt", Qt::CaseInsensitive));
    QStringList values;
    for (const QVariant& v : reports::CallLog::lastOpen()->values)
        values << v.toString();
    EXPECT_EQ(values, (QStringList{Money::parse("384.50")->toVariant().toString(), Money::parse("0")->toVariant().toString(),
                                   Money().toVariant().toString(), Money().toVariant().toString(), "TEST GENERAL HOSPITAL",
                                   "1 Test Street, Test City"}));
    EXPECT_EQ(reports::CallLog::lastShow()->caption, "List of Posted Medicines");
    QString text = squeeze(pdfText(totals, false));
    for (const char* s : {"LIST OF POSTED ITEMS", "Total Posted", "Total Returned", "Total Adjusted", "384.50", "Total: 384.50"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();

    const QString profile = capturePdf("profile.pdf");
    f->cmdDrugProfile_Click();
    // The profile takes its values from the form's labels, trimmed, with admission and hospital
    // number between them.
    EXPECT_EQ(reports::CallLog::lastOpen()->values,
              (QVariantList{f->lblName->text().trimmed(), f->lblDoctor->text().trimmed(), "A1", f->lblRoom->text().trimmed(),
                            "H1", f->lblStation->text().trimmed()}));
    EXPECT_EQ(reports::CallLog::lastOpen()->values.value(0).toString(), "DELA CRUZ, JUAN");
    EXPECT_EQ(reports::CallLog::lastShow()->caption, "Drug Profile");
    text = squeeze(pdfText(profile, false));
    // 192.50 is the 5 x 38.50 salbutamol issue.
    for (const char* s : {"DRUG PROFILE", "Patient: DELA CRUZ, JUAN", "SALBUTAMOL SALBRID 2.5MG/2.5ML NEBULE",
                          "IPRATROPIUM BROMIDE IPRALIN 500MCG/2ML NEBULE", "192.50", "TOTAL ISSUED"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('|').toStdString();
}

// Instantiates the parameterized tests; isPostgres() in the workstation test tells the two
// backends apart.
ORVAN_BOTH_BACKENDS(CreditMemoReprintTest);

} // namespace
} // namespace orvan::test

// The code-search component (doctors, other revenue, exams) and the drug
// component's search and pick lists, on the demo hospital's masters.
#include "RequestsFixture.h"
#include "platform/database/Schema.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
#include "platform/suite/Sarnet.h"
#include "platform/suite/Tavorn.h"
#include "platform/suite/Ulvane.h"

namespace orvan::test {
namespace {

// Runs the code search and the drug search and pick lists against a demo database with 60
// patients, one database for each backend.
class CodeSearchTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // Returns before loading the demo when the base SetUp skipped this backend or failed
        // fatally.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::DemoOptions o;
        o.patients = 60;
        db::Demo::load(db(), o);
        search.Connection = &db();
        // SearchMode is on by default here. The last part of the record test turns it off to show
        // that the list then opens even for an exact code.
        search.SearchMode = true;
    }
    // Answers the next pick list: chooses the listed row of that code (or
    // cancels when the code is empty) and records what was listed.
    void answerList(const QString& name, const QString& code) {
        ui.onModal(name, [this, code](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            // Cleared on every opening, so listed holds only the rows of the most recent list.
            listed.clear();
            for (const suite::PickRow& r : list->rows())
                listed << r.code;
            for (int i = 0; i < list->rows().size(); ++i)
                if (!code.isEmpty() && list->rows()[i].code == code)
                    list->choose(i);
        });
    }
    Fennix::clsCodeSearch search;
    QStringList listed;
};

// On a find, SearchListing rewrites the text to the found code: "NEBUL" becomes "NEB" and "OXYGEN
// P" becomes "OX002". When nothing is found or the list is closed without a choice, the text is
// returned as typed, and Cancelled is set only in the closed-list case.
TEST_P(CodeSearchTest, FindsDoctorsOtherRevenueAndExamsOrOpensItsList) {
    struct Case {
        const char* name;
        int list;
        const char* section;
        const char* typed;
        const char* pick;        // the user's choice if the list opens ("" cancels)
        bool found;
        bool listOpens;
        bool cancelled;
        const char* code;        // the text afterwards
    };
    const Case cases[] = {
        {"exam by its code", 25, "ZQ", "ABG", "", true, false, false, "ABG"},
        {"exam by the only name beginning so", 25, "ZQ", "NEBUL", "", true, false, false, "NEB"},
        {"a code that also begins another exam's name", 25, "ZQ", "SPIRO", "", true, false, false, "SPIRO"},
        {"several exams by a shared beginning", 25, "ZQ", "C", "CPT", true, true, false, "CPT"},
        {"list closed without a choice", 25, "ZQ", "C", "", false, true, true, "C"},
        {"no exam of another department", 25, "EQ", "ABG", "", false, false, false, "ABG"},
        {"nothing matches", 25, "ZQ", "QQQ", "", false, false, false, "QQQ"},
        {"other revenue by code", 21, "EQ", "EQ001", "", true, false, false, "EQ001"},
        {"other revenue by name", 21, "OX", "OXYGEN P", "", true, false, false, "OX002"},
        {"other revenue of the department only", 21, "OX", "EQ001", "", false, false, false, "EQ001"},
        {"a doctor by code", 1, "", "D007", "", true, false, false, "D007"},
        {"hostile text", 25, "ZQ", "%'; --", "", false, false, false, "%'; --"},
    };
    // Each case clears the UI record and registers its own answer, so one case's modal cannot
    // answer the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        answerList(QStringLiteral("frmCodeSearchList"), QString::fromLatin1(c.pick));
        search.OtherSectionID = QString::fromLatin1(c.section);
        QString text = QString::fromLatin1(c.typed);
        // The text is passed by reference, which is how the found code comes back to the caller.
        EXPECT_EQ(search.SearchListing(text, c.list), c.found);
        EXPECT_EQ(ui.modalForms().contains(QStringLiteral("frmCodeSearchList")), c.listOpens);
        EXPECT_EQ(search.Cancelled, c.cancelled);
        EXPECT_EQ(text, QString::fromLatin1(c.code));
    }
}

// A failed find does not clear a record: after "NOSUCH", VEKExamRecord still holds MV.
TEST_P(CodeSearchTest, RecordsHoldTheFoundRowAndKeepItUntilTheNextFind) {
    search.OtherSectionID = QStringLiteral("ZQ");
    QString text = QStringLiteral("MV");
    ASSERT_TRUE(search.SearchListing(text, Fennix::clsCodeSearch::Exams));
    EXPECT_EQ(search.VEKExamRecord.ResultCode, QStringLiteral("MV"));
    EXPECT_EQ(search.VEKExamRecord.VekExam, QStringLiteral("MECHANICAL VENTILATION PER DAY"));
    EXPECT_EQ(search.VEKExamRecord.RateA, Money::fromInt(3500));
    EXPECT_EQ(search.VEKExamRecord.RateF, Money::fromInt(2800));
    EXPECT_EQ(search.VEKExamRecord.Outpatient, Money::fromInt(3500));
    EXPECT_EQ(search.VEKExamRecord.Fixrate, QStringLiteral("N"));
    text = QStringLiteral("NOSUCH");
    EXPECT_FALSE(search.SearchListing(text, Fennix::clsCodeSearch::Exams));
    EXPECT_EQ(search.VEKExamRecord.ResultCode, QStringLiteral("MV"));

    search.OtherSectionID = QStringLiteral("EQ");
    text = QStringLiteral("EQ002");
    ASSERT_TRUE(search.SearchListing(text, Fennix::clsCodeSearch::OtherRevenue));
    EXPECT_EQ(search.OtherRevenueRecord.otherrevenue, QStringLiteral("NEBULIZER KIT RENTAL"));
    EXPECT_EQ(search.OtherRevenueRecord.RateI, Money::fromInt(150));
    EXPECT_EQ(search.OtherRevenueRecord.Fixrate, QStringLiteral("N"));

    // Doctors by last name: the demo has several of one name, so the list opens.
    const QString last = db().scalar(QStringLiteral("SELECT LastName FROM BUILD_FILE.tbCoDoctor GROUP BY LastName "
                                                    "HAVING COUNT(*) > 1 ORDER BY LastName LIMIT 1")).toString();
    ASSERT_FALSE(last.isEmpty());
    // Takes the doctor listed last by FirstName and DoctorID descending. After the choice, both
    // the text and DoctorRecord.ResultCode must equal that ID.
    const QString second = db().scalar(QStringLiteral("SELECT DoctorID FROM BUILD_FILE.tbCoDoctor WHERE LastName = ? "
                                                      "ORDER BY FirstName DESC, DoctorID DESC LIMIT 1"), {last}).toString();
    answerList(QStringLiteral("frmCodeSearchList"), second);
    text = last;
    ASSERT_TRUE(search.SearchListing(text, Fennix::clsCodeSearch::Doctors));
    EXPECT_GE(listed.size(), 2);
    EXPECT_EQ(text, second);
    EXPECT_EQ(search.DoctorRecord.ResultCode, second);
    EXPECT_EQ(search.DoctorRecord.LastName, last);

    // Without SearchMode the list opens even for an exact code.
    search.SearchMode = false;
    search.OtherSectionID = QStringLiteral("ZQ");
    answerList(QStringLiteral("frmCodeSearchList"), QStringLiteral("ABG"));
    ui.clear();
    text = QStringLiteral("ABG");
    EXPECT_TRUE(search.SearchListing(text, Fennix::clsCodeSearch::Exams));
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmCodeSearchList")});
    // With the list forced open, ABGSET comes before ABG.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ABGSET"), QStringLiteral("ABG")}));   // by name
}

// Deletes all stock and master rows except the PH and CS items, so each list below holds only rows
// this test knows.
TEST_P(CodeSearchTest, DrugSearchAndPickLists) {
    // Only this test's medicines (PH…) and supplies (CS…) on the shelves.
    for (const char* table : {"INVENTORY.tbInvent", "INVENTORY.tbInvMaster"})
        db().execute(QStringLiteral("DELETE FROM %1 WHERE ItemID NOT LIKE 'PH%' AND ItemID NOT LIKE 'CS%'").arg(QLatin1String(table)));
    Tavorn::clsDrug drug;
    ASSERT_TRUE(drug.InitConnect(&db()));
    ASSERT_TRUE(drug.SearchDrug(QStringLiteral("PH003"), QStringLiteral("20")));
    EXPECT_EQ(drug.DrugCode, QStringLiteral("PH003"));
    EXPECT_EQ(drug.DrugName, QStringLiteral("BUDESAN"));
    EXPECT_EQ(drug.GenericName, QStringLiteral("BUDESONIDE"));
    EXPECT_EQ(drug.Classification.Classification, QStringLiteral("STEROIDS (INHALED)"));
    // PH003's Status is false. Setting Status = 1 on CS002 below makes the CS002 lookup report
    // true, which shows that Status is read from tbInvMaster.
    EXPECT_FALSE(drug.Status);
    EXPECT_EQ(drug.Invent.SellingPriceIn.toPlain(), QStringLiteral("210.75"));
    EXPECT_GT(drug.Invent.stockOnHand, 0);
    // A medicine is not found among the supplies; the fields keep the last item.
    EXPECT_FALSE(drug.SearchDrug(QStringLiteral("PH003"), QStringLiteral("21"), QStringLiteral("240001")));
    EXPECT_EQ(drug.DrugCode, QStringLiteral("PH003"));
    db().execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET Status = 1 WHERE ItemID = 'CS002'"));
    ASSERT_TRUE(drug.SearchDrug(QStringLiteral("CS002"), QStringLiteral("21")));
    EXPECT_TRUE(drug.Status);

    Sarnet::clsListDrugs byName;
    ASSERT_TRUE(byName.InitConnection(&db()));
    byName.DrugsORCSR = false;
    answerList(QStringLiteral("frmDrugList"), QStringLiteral("PH004"));
    // ShowList returns the code chosen from the list: "IPRA" lists PH002 and PH004 and the answer
    // picks PH004. When the list closes without a choice it returns an empty string.
    EXPECT_EQ(byName.ShowList(QStringLiteral("IPRA"), true, QStringLiteral("20")), QStringLiteral("PH004"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("PH002"), QStringLiteral("PH004")}));
    answerList(QStringLiteral("frmDrugList"), QString());
    EXPECT_EQ(byName.ShowList(QStringLiteral("IPRA"), true, QStringLiteral("20")), QString());   // cancelled
    // Inactive items are left out when asked.
    EXPECT_EQ(byName.listing(QStringLiteral("NASAL"), true, QStringLiteral("21")).size(), 0);
    EXPECT_EQ(byName.listing(QStringLiteral("NASAL"), false, QStringLiteral("21")).size(), 1);

    Ulvane::clsListGeneric byGeneric;
    ASSERT_TRUE(byGeneric.InitConnection(&db()));
    answerList(QStringLiteral("frmDrugList"), QStringLiteral("PH001"));
    // "SALBUTAMOL" lists only PH001, and that code is returned.
    EXPECT_EQ(byGeneric.ShowList(QStringLiteral("SALBUTAMOL"), true, QStringLiteral("20")), QStringLiteral("PH001"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("PH001")});
}

// Instantiates the parameterized fixture so that every case above runs.
ORVAN_BOTH_BACKENDS(CodeSearchTest);

} // namespace
} // namespace orvan::test

// The windows' look-ups that name or count an item by its code: each row is
// the item of the department it was charged under, so equipment whose code is
// also an exam's is neither named nor counted as the exam.
#include "DbTest.h"

namespace orvan::test {
namespace {

class ItemNamesInLookups : public DbTest {
protected:
    // One out-patient slip of today, as the out-patient and late-charge saves
    // write it: the exam first, then rows of other departments that take its
    // result-form type.  Equipment "ABG" shares the exam's code.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID) "
                                    "VALUES ('ABG', 'BLOOD GAS KIT RENTAL', 'EQ')"));
        const QDateTime midnight(db().serverNow().date(), QTime(0, 0));
        int n = 0;
        for (const Row& it : kRows) {
            ++n;
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                        "RefNum, PatientType, Formtype, TransDate, RequestStatus, Quantity, Amount) "
                                        "VALUES (?, 'H900', 'V900', ?, ?, 'C900ZQ', 'O', 'A', ?, 'X', 1, ?)"),
                         {QStringLiteral("9200%1").arg(n), QLatin1String(it.code), QLatin1String(it.dept), midnight.addSecs(n),
                          it.amount});
        }
    }
    struct Row { const char* dept; const char* code; const char* name; int amount; };
    static constexpr Row kRows[] = {
        {"ZQ", "ABG", "ARTERIAL BLOOD GAS", 1200},
        {"PH", "PH0001", "SALBRID", 77},
        {"CS", "CS0001", "NEBULIZER KIT", 45},
        {"MD", "D001", "DR. SANTOS, RAMON", 500},
        {"EQ", "ABG", "BLOOD GAS KIT RENTAL", 300},
    };
    // "name|amount" of each row of a listing, in its order, a line each.
    static std::string lines(const db::Recordset& rs, const char* name, const char* amount) {
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, QLatin1String(name)).trimmed() + QLatin1Char('|') +
                       QString::number(rs.value(i, QLatin1String(amount)).toDouble());
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

// The same-day notice of each department's item: the exam, the equipment that
// shares its code, that code in a department that charged nothing, the items
// of the other departments; without a department, every row of the code.
TEST_P(ItemNamesInLookups, TheSameDayNoticeCountsTheItemOfTheDepartmentOnly) {
    struct Case { const char* code; const char* dept; const char* notice; };
    const Case cases[] = {
        {"ABG", "ZQ", "ARTERIAL BLOOD GAS was already charged to this patient today (1 time"},
        {"ABG", "EQ", "BLOOD GAS KIT RENTAL was already charged to this patient today (1 time"},
        {"ABG", "OX", nullptr},
        {"PH0001", "PH", "SALBRID was already charged to this patient today (1 time"},
        {"CS0001", "CS", "NEBULIZER KIT was already charged to this patient today (1 time"},
        {"D001", "MD", "DR. SANTOS, RAMON was already charged to this patient today (1 time"},
        {"PH0001", "CS", nullptr},
        {"ABG", nullptr, "BLOOD GAS KIT RENTAL was already charged to this patient today (2 times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + (c.dept ? c.dept : "no department"));
        QVariantList values{QStringLiteral(" H900 "), QLatin1String(c.code)};
        if (c.dept)
            values << QLatin1String(c.dept);
        const db::Recordset rs = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvan_SearchDailyCharges"), values);
        if (!c.notice) {
            EXPECT_TRUE(rs.isEmpty()) << rs.text(0, QStringLiteral("Remarks")).toStdString();
            continue;
        }
        ASSERT_EQ(rs.recordCount(), 1);
        const QString remarks = rs.text(0, QStringLiteral("Remarks"));
        EXPECT_TRUE(remarks.startsWith(QLatin1String(c.notice))) << remarks.toStdString();
        EXPECT_TRUE(remarks.endsWith(QStringLiteral(", charge slip C900ZQ)."))) << remarks.toStdString();
    }
}

// Without a department, the notice names the latest row of the code; rows
// saved on one slip share their moment, and the one saved last is named, on
// every backend.
TEST_P(ItemNamesInLookups, TheSameDayNoticeNamesTheRowSavedLastOfOneMoment) {
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET TransDate = "
                                "(SELECT TransDate FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = '92001') "
                                "WHERE RequestNum = '92005'"));
    for (const auto& [first, last] : {std::pair{"92001", "92005"}, std::pair{"92005", "92001"}}) {
        // The two ABG rows (the exam and the rental) saved in either order.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestNum = 'T' WHERE RequestNum = ?"), {QLatin1String(first)});
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestNum = ? WHERE RequestNum = ?"),
                     {QLatin1String(first), QLatin1String(last)});
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestNum = ? WHERE RequestNum = 'T'"), {QLatin1String(last)});
        const QString named = db().query(QStringLiteral("SELECT RevenueID FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = '92005'"))
                                  .text(0, QStringLiteral("RevenueID")) == QLatin1String("EQ")
                                  ? QStringLiteral("BLOOD GAS KIT RENTAL")
                                  : QStringLiteral("ARTERIAL BLOOD GAS");
        const db::Recordset rs =
            db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvan_SearchDailyCharges"), {QStringLiteral("H900"), QStringLiteral("ABG")});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_TRUE(rs.text(0, QStringLiteral("Remarks")).startsWith(named + QStringLiteral(" was already charged to this patient today (2 times")))
            << rs.text(0, QStringLiteral("Remarks")).toStdString();
    }
}

// The charge-slip search names a walk-in as it names an in-patient: by the
// list of everyone a request can name, not by the suite's master alone.
TEST_P(ItemNamesInLookups, TheChargeSlipSearchNamesAWalkIn) {
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName) "
                                "VALUES ('H900', 'DELA CRUZ', 'JUAN', 'PEREZ')"));
    const db::Recordset rs = db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_RequestTransaction_chargeslip"),
                                                {QStringLiteral("ZQ"), QStringLiteral("C900")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("PatientName")).toStdString(), "DELA CRUZ, JUAN PEREZ");
}

// The charge-slip search of each department, the cancel list of the slip and
// the section's ledger name every request by its department, one row each.
TEST_P(ItemNamesInLookups, TheListingsNameEveryRequestByItsDepartment) {
    for (const Row& it : kRows) {
        SCOPED_TRACE(it.dept);
        const std::string expected = (QLatin1String(it.name) + QLatin1Char('|') + QString::number(it.amount)).toStdString();
        for (const char* search : {"C900", "H900", "V900"}) {
            SCOPED_TRACE(search);
            EXPECT_EQ(lines(db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_RequestTransaction_chargeslip"),
                                               {QLatin1String(it.dept), QLatin1String(search)}),
                            "Description", "Amount"),
                      expected);
        }
        db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_Ledger"),
                           {QStringLiteral("O"), QStringLiteral("V900"), QLatin1String(it.dept), QStringLiteral("0001")});
        EXPECT_EQ(lines(db().query(QStringLiteral("SELECT Description, Debit FROM CLINICAL_AREA.tbOrvanLedger "
                                                  "WHERE SessionKey = ? AND Status = 'CHARGED'"),
                                   {db().sessionKey()}),
                        "Description", "Debit"),
                  expected);
    }
    QStringList slip;
    for (const Row& it : kRows)
        slip << QLatin1String(it.name);
    QStringList listed;
    const db::Recordset cancel = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvangetcancelbyChargeSlip"),
                                                    {QStringLiteral("C900ZQ")});
    for (int i = 0; i < cancel.recordCount(); ++i)
        listed << cancel.text(i, QStringLiteral("Exam"));
    EXPECT_EQ(listed.join(QLatin1Char('\n')).toStdString(), slip.join(QLatin1Char('\n')).toStdString());
}

// The nurse's rows that prefill a request form: the section's exam by its
// list, another department's item of the same code by the nurse's text.
TEST_P(ItemNamesInLookups, TheNursesRowsNameTheExamOfTheSectionOnly) {
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, RevenueID, ItemID, Description, RequestNum, "
                                "RefNum) VALUES ('A900', 'ZQ', 'ABG', 'ABG', 'N1', 'R9'), "
                                "('A900', 'EQ', 'ABG', 'BLOOD GAS KIT', 'N2', 'R9'), ('A900', NULL, 'ABG', 'ABG', 'N3', 'R9')"));
    const db::Recordset rs = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvancommsearchexam"),
                                                {QStringLiteral("A900"), QStringLiteral("R9")});
    QStringList rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows << rs.text(i, QStringLiteral("RevenueID")) + QLatin1Char('|') + rs.text(i, QStringLiteral("Exam"));
    EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(), "ZQ|ARTERIAL BLOOD GAS\nEQ|BLOOD GAS KIT\n|ARTERIAL BLOOD GAS");
}

ORVAN_BOTH_BACKENDS(ItemNamesInLookups);

} // namespace
} // namespace orvan::test

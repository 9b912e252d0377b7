// Site OSVEN's grid result: its entry values and call, and its two
// procedures on the request's entry row.
#include "../ResultStoreFixture.h"
#include "results/sites/GridResult.h"

namespace orvan::test {
namespace {

using results::sites::gridEntryArgs;
using results::sites::gridEntryValue;

TEST(GridRules, TheNullRuleAndTheEntryCall) {
    struct Case { QString typed; QVariant sent; };
    const Case cases[] = {
        {QStringLiteral("null"), QVariant()},   {QStringLiteral("NULL"), QVariant()},
        {QStringLiteral("nULl"), QVariant()},   {QStringLiteral(" Null "), QVariant()},
        {QStringLiteral("   "), QVariant()},    {QString(), QVariant()},
        {QStringLiteral(" 7.4 "), QStringLiteral("7.4")}, {QStringLiteral("O'2"), QStringLiteral("O`2")},
        {QStringLiteral("nullx"), QStringLiteral("nullx")},
    };
    for (const Case& c : cases) {
        const QVariant v = gridEntryValue(c.typed);
        EXPECT_EQ(v.isNull(), c.sent.isNull()) << c.typed.toStdString();
        if (!c.sent.isNull()) EXPECT_EQ(v.toString(), c.sent.toString()) << c.typed.toStdString();
    }
    QStringList values(15, QStringLiteral("x"));
    values[0] = QStringLiteral("null");
    const QVariantList a = gridEntryArgs(QStringLiteral(" 700 "), QStringLiteral(" C'1 "), QStringLiteral("O'NEIL "), values,
                                         QStringLiteral("R07"), QStringLiteral("0001"));
    ASSERT_EQ(a.size(), 36);
    EXPECT_EQ(a[0], QVariant(QStringLiteral("0")));
    EXPECT_EQ(a[1], QVariant(QStringLiteral("700")));
    EXPECT_EQ(a[2], QVariant(QStringLiteral("C'1")));   // the case number as typed, trimmed
    EXPECT_EQ(a[3], QVariant(QStringLiteral("O`NEIL ")));
    EXPECT_TRUE(a[4].isNull());
    EXPECT_EQ(a[5], QVariant(QStringLiteral("x")));
    for (int i = 19; i < 34; ++i) EXPECT_TRUE(a[i].isNull()) << i;
    EXPECT_EQ(a[34], QVariant(QStringLiteral("R07")));
    EXPECT_EQ(a[35], QVariant(QStringLiteral("0001")));
}

class OsvenProcedureTest : public ResultStoreTest {};

// The entry procedure writes the request's one row in either mode ("0" both
// times), a Null as Null; the retrieve procedure gives the positions and
// names the grid form reads.
TEST_P(OsvenProcedureTest, SaveTwiceThenRetrieve) {
    QStringList values;
    for (int i = 1; i <= 15; ++i) values << QStringLiteral("g%1").arg(i);
    values[1] = QStringLiteral("NULL");
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"),
                       gridEntryArgs(QStringLiteral("710"), QStringLiteral("C1"), QStringLiteral("FIRST"), values,
                                     QStringLiteral("R07"), QStringLiteral("0001")));
    values[0] = QStringLiteral("again");
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"),
                       gridEntryArgs(QStringLiteral("710"), QStringLiteral("C2"), QStringLiteral("SECOND"), values,
                                     QStringLiteral("R08"), QStringLiteral("0900")));
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Result2 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '710'")).isNull());
    const db::Recordset rs = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanRetrieveResults_OSVEN"), {QStringLiteral("710 ")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toString(), QStringLiteral("710"));
    EXPECT_EQ(rs.at(0, 1).toString(), QStringLiteral("C2"));
    EXPECT_EQ(rs.at(0, 2).toString(), QStringLiteral("SECOND"));
    EXPECT_EQ(rs.at(0, 3).toString(), QStringLiteral("again"));
    EXPECT_TRUE(rs.at(0, 4).isNull());
    EXPECT_EQ(rs.at(0, 17).toString(), QStringLiteral("g15"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Interpretation")), QStringLiteral("SECOND"));
    EXPECT_EQ(rs.text(0, QStringLiteral("orvanologist")), QStringLiteral("R08"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RT")), QStringLiteral("0900"));
    EXPECT_EQ(rs.text(0, QStringLiteral("CaseNum")), QStringLiteral("C2"));
    // Any other count of arguments is refused before the body runs.
    EXPECT_THROW(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"), {QStringLiteral("0"), QStringLiteral("711")}),
                 std::exception);
}

ORVAN_BOTH_BACKENDS(OsvenProcedureTest);

} // namespace
} // namespace orvan::test

#include "DbTest.h"
#include "platform/Money.h"
#include "platform/database/Schema.h"

#include <cmath>

using namespace orvan;
using orvan::test::DbTest;

namespace {

class MoneyStore : public DbTest {};

// Amounts where binary arithmetic goes wrong come out exact, and stay exact
// stored in a money column and read back.
TEST_P(MoneyStore, AmountsBinaryArithmeticGetsWrongAreExactStoredAndReadBack) {
    db::Schema::runDdl(db(), QStringLiteral("CREATE TABLE CLINICAL_AREA.tbMoneyProbe (Name VARCHAR(40), Amount TYPE_MONEY);"));
    auto m = [](const char* t) { return *Money::parse(QString::fromLatin1(t)); };
    Money thousandCents;
    for (int i = 0; i < 1000; ++i)
        thousandCents += m("0.01");
    // SQLite's money columns are REAL: a double tells amounts of 1/10,000
    // apart up to about 550 billion (2^39); past it they are exact on
    // PostgreSQL's NUMERIC(19,4) only.
    struct Case { const char* name; Money value; const char* text; bool beyondDouble = false; };
    const Case cases[] = {
        {"0.1 + 0.2", m("0.1") + m("0.2"), "0.3000"},
        {"1.005 to cents", m("1.005").roundedToCents(), "1.0100"},
        {"2.675 to cents", m("2.675").roundedToCents(), "2.6800"},
        {"12.345 x 3", m("12.345") * 3, "37.0350"},
        {"a 33.33 % mark-up of 450", m("450").percent(m("33.33")), "149.9850"},
        {"1,000 lines of 0.01", thousandCents, "10.0000"},
        {"a large total", m("987654321.1234"), "987654321.1234"},
        {"a credit", -m("0.07"), "-0.0700"},
        {"past 275 billion", m("424331722963.1232"), "424331722963.1232"},
        {"past 550 billion", m("987654321098.7654"), "987654321098.7654", true},
        {"one a double cannot hold", m("987654321098.7652"), "987654321098.7652", true},
        {"a large credit", -m("912345678901.2345"), "-912345678901.2345", true},
    };
    for (const Case& c : cases)
        if (!c.beyondDouble || isPostgres())
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbMoneyProbe (Name, Amount) VALUES (?, ?)"),
                         {QString::fromLatin1(c.name), c.value.toVariant()});
    // Times ten thousand in a double, this one loses its last unit.
    ASSERT_NE(std::llround(QStringLiteral("424331722963.1232").toDouble() * 10000), 4243317229631232LL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toDecimalText(), QString::fromLatin1(c.text));
        if (c.beyondDouble && !isPostgres())
            continue;
        const QVariant stored = db().scalar(QStringLiteral("SELECT Amount FROM CLINICAL_AREA.tbMoneyProbe WHERE Name = ?"),
                                            {QString::fromLatin1(c.name)});
        EXPECT_EQ(Money::fromVariant(stored), c.value);
    }
    // The database's own sum of the thousand cents.
    for (int i = 0; i < 1000; ++i)
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbMoneyProbe (Name, Amount) VALUES ('cent', ?)"),
                     {m("0.01").toVariant()});
    EXPECT_EQ(Money::fromVariant(db().scalar(
                  QStringLiteral("SELECT SUM(Amount) FROM CLINICAL_AREA.tbMoneyProbe WHERE Name = 'cent'"))),
              m("10"));
}

// Reading money exactly changes nothing a caller does with a number it reads:
// a whole amount still converts to a whole number, its text is the number's,
// and an amount too long for a double converts as the double it used to be.
TEST_P(MoneyStore, CallersConvertWhatTheyReadAsBefore) {
    db::Schema::runDdl(db(), QStringLiteral("CREATE TABLE CLINICAL_AREA.tbMoneyProbe (Name VARCHAR(40), Amount TYPE_MONEY, Qty INTEGER);"));
    const char* rows[][2] = {{"whole", "12"}, {"half", "12.5"}, {"credit", "-0.07"}, {"none", nullptr},
                             {"past 550 billion", "987654321098.7652"}};
    for (const auto& r : rows)
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbMoneyProbe (Name, Amount, Qty) VALUES (?, ?, 3)"),
                     {QString::fromLatin1(r[0]), r[1] ? Money::parse(QString::fromLatin1(r[1]))->toVariant() : db::nullNumber()});
    auto read = [&](const char* name) {
        return db().scalar(QStringLiteral("SELECT Amount FROM CLINICAL_AREA.tbMoneyProbe WHERE Name = ?"),
                           {QString::fromLatin1(name)});
    };
    struct Case { const char* name; int asInt; const char* asText; double asDouble; };
    const Case cases[] = {
        {"whole", 12, "12", 12.0},
        {"half", 13, "12.5", 12.5},
        {"credit", 0, "-0.07", -0.07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant v = read(c.name);
        EXPECT_EQ(v.typeId(), QMetaType::Double);
        EXPECT_EQ(v.toInt(), c.asInt);
        EXPECT_EQ(v.toLongLong(), c.asInt);
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.asText));
        EXPECT_EQ(v.toDouble(), c.asDouble);
    }
    const QVariant none = read("none");
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(Money::fromVariant(none), Money());

    // The database's own arithmetic over numbers still reads as numbers.
    const db::Recordset sums = db().query(QStringLiteral(
        "SELECT SUM(Amount) AS Total, SUM(Qty) AS Items, AVG(Qty) AS Mean FROM CLINICAL_AREA.tbMoneyProbe "
        "WHERE Name IN ('whole', 'half', 'credit')"));
    EXPECT_EQ(Money::fromVariant(sums.value(0, QStringLiteral("Total"))), *Money::parse(QStringLiteral("24.43")));
    EXPECT_EQ(sums.value(0, QStringLiteral("Items")).toInt(), 9);
    EXPECT_EQ(sums.value(0, QStringLiteral("Mean")).toInt(), 3);
    EXPECT_EQ(sums.value(0, QStringLiteral("Mean")).toString(), QStringLiteral("3"));

    if (!isPostgres())
        return;   // REAL columns: the amount past 550 billion is PostgreSQL's
    const Money big = *Money::parse(QStringLiteral("987654321098.7652"));
    ASSERT_NE(Money::fromDouble(big.toDouble()), big);   // a double cannot hold it
    const QVariant v = read("past 550 billion");
    EXPECT_EQ(Money::fromVariant(v), big);
    EXPECT_EQ(v.toString(), QStringLiteral("987654321098.7652"));
    EXPECT_EQ(v.toDouble(), QStringLiteral("987654321098.7652").toDouble());
    EXPECT_EQ(v.toLongLong(), 987654321099LL);
    // Bound again as it was read, it stores the same amount.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbMoneyProbe (Name, Amount) VALUES ('copy', ?)"), {v});
    EXPECT_EQ(Money::fromVariant(read("copy")), big);
}

ORVAN_BOTH_BACKENDS(MoneyStore);

} // namespace

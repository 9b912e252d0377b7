#include "DbTest.h"
#include "platform/Money.h"
#include "platform/database/Schema.h"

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
    struct Case { const char* name; Money value; const char* text; };
    const Case cases[] = {
        {"0.1 + 0.2", m("0.1") + m("0.2"), "0.3000"},
        {"1.005 to cents", m("1.005").roundedToCents(), "1.0100"},
        {"2.675 to cents", m("2.675").roundedToCents(), "2.6800"},
        {"12.345 x 3", m("12.345") * 3, "37.0350"},
        {"a 33.33 % mark-up of 450", m("450").percent(m("33.33")), "149.9850"},
        {"1,000 lines of 0.01", thousandCents, "10.0000"},
        {"a large total", m("987654321.1234"), "987654321.1234"},
        {"a credit", -m("0.07"), "-0.0700"},
    };
    for (const Case& c : cases)
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbMoneyProbe (Name, Amount) VALUES (?, ?)"),
                     {QString::fromLatin1(c.name), c.value.toVariant()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toDecimalText(), QString::fromLatin1(c.text));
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

ORVAN_BOTH_BACKENDS(MoneyStore);

} // namespace

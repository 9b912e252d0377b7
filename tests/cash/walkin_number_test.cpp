// The walk-in number and the registration's save, without a window.
#include "WalkInFixture.h"
#include "support/Workstations.h"
#include "cash/WalkInRegistration.h"
#include "platform/database/Connection.h"

#include <set>

using namespace orvan;
using orvan::cash::WalkInEntry;

namespace orvan::test {
namespace {

// An empty subclass, so the counter tests form a suite of their own that ORVAN_BOTH_BACKENDS can
// instantiate and that shares the WalkInTest helpers.
class WalkInNumber : public WalkInTest {};

// Builds a complete entry in which only the last name varies; later asserts look for these values
// again, such as birth date 1980-05-17, age "46", civil status "1" and address code "3000".
WalkInEntry someone(const QString& last = QStringLiteral("DELA CRUZ")) {
    WalkInEntry e;
    e.lastName = last;
    e.firstName = QStringLiteral("JUAN");
    e.middleName = QStringLiteral("SANTOS");
    e.house = QStringLiteral("12 MABINI ST.");
    e.barangay = QStringLiteral("BRGY. 4");
    e.addressCode = QStringLiteral("3000");
    e.sex = QStringLiteral("M");
    e.birthDate = QDate(1980, 5, 17);
    e.civilStatus = QStringLiteral("1");
    e.age = QStringLiteral("46");
    return e;
}

// Checks the pure step from the last number to the next, with no database involved.
TEST(WalkInCount, PrefixAndCount) {
    struct Case {
        const char* last;
        const char* number;
        const char* count;
    };
    // The cases fix several rules. The digits count up by one with leading zeros dropped ("W0099"
    // gives "W100"). Digits stop at the first non-digit ("W12A" gives "W13"). No digits gives 1
    // ("WX" gives "W1"). A space after the W is skipped ("W 41" gives "W42"). A leading space
    // gives a number without W ("58"). The last case goes past 32 bits: 99999999999 + 1 =
    // 100000000000, so the count cannot be held in an int.
    const Case cases[] = {
        {"W1234", "W1235", "1235"}, {"W0099", "W100", "100"}, {"W", "W1", "1"},       {"WX", "W1", "1"},
        {"W12A", "W13", "13"},      {" 57", "58", "58"},      {"W 41", "W42", "42"},  {"W0", "W1", "1"},
        {"W99999999999", "W100000000000", "100000000000"},
    };
    for (const Case& c : cases) {
        // Tags any failure with the input, since all cases share one test.
        SCOPED_TRACE(c.last);
        const cash::WalkInCount next = cash::nextWalkInCount(QString::fromLatin1(c.last));
        EXPECT_EQ(next.number, QString::fromLatin1(c.number));
        EXPECT_EQ(next.countText, QString::fromLatin1(c.count));
    }
}

// The database draw must agree with nextWalkInCount on the first six cases, and it must leave both
// columns of the counter row written.
TEST_P(WalkInNumber, DrawsAndWritesTheCounter) {
    struct Case {
        const char* last;
        const char* number;
    };
    for (const Case& c : {Case{"W1234", "W1235"}, Case{"W0099", "W100"}, Case{"W", "W1"}, Case{"WX", "W1"},
                          Case{"W12A", "W13"}, Case{" 57", "58"}}) {
        SCOPED_TRACE(c.last);
        setCounter(QString::fromLatin1(c.last));
        // The draw runs inside a transaction, as the save runs it, and is committed before
        // counter() reads the row back.
        db::Transaction tx(db());
        EXPECT_EQ(cash::GetWalkInNumber(db()), QString::fromLatin1(c.number));
        tx.commit();
        // The counter row holds the number and its count text. The expected count comes from the
        // pure function, so the procedure and nextWalkInCount cannot drift apart.
        EXPECT_EQ(counter(), (QStringList{QString::fromLatin1(c.number), cash::nextWalkInCount(c.last).countText}));
    }
}

// A number a cash patient already holds is passed over: the counter is
// written once for it and once more for the next.
TEST_P(WalkInNumber, PassesOverANumberAlreadyHeld) {
    // Measures how many statements one draw costs by reading the connection's statement counter
    // before and after.
    auto draw = [this] {
        const int before = db().statementCount();
        db::Transaction tx(db());
        const QString n = cash::GetWalkInNumber(db());
        tx.commit();
        return std::pair{n, db().statementCount() - before};
    };
    // Baseline: W1231 is free, so this draw makes a single pass.
    setCounter(QStringLiteral("W1230"));
    const auto [free, onePass] = draw();
    EXPECT_EQ(free, QStringLiteral("W1231"));
    setCounter(QStringLiteral("W1234"));
    // W1235 is taken, so the draw from W1234 must step past it to W1236.
    cashPatient(QStringLiteral("W1235"));
    const auto [next, twoPasses] = draw();
    EXPECT_EQ(next, QStringLiteral("W1236"));
    // The counter ends on the number handed out, not on the one passed over.
    EXPECT_EQ(counter(), (QStringList{QStringLiteral("W1236"), QStringLiteral("1236")}));
    // One more pass: read, write and test again.
    EXPECT_EQ(twoPasses - onePass, 3);
}

// A counter whose last number is empty or NULL, or a missing counter row, must make the whole save
// throw.
TEST_P(WalkInNumber, AnEmptyCounterFailsTheSave) {
    // Both the empty string and SQL NULL are tried, with the count set to "7" so that any write to
    // it would show.
    for (const QVariant& last : {QVariant(QString()), db::nullText()}) {
        setCounter(last, QStringLiteral("7"));
        EXPECT_THROW(cash::registerWalkIn(db(), someone(), QStringLiteral("0001")), db::DbError);
        // counter() reports the NULL and the empty case alike as an empty string. The count "7"
        // staying put shows that nothing was written.
        EXPECT_EQ(counter(), (QStringList{QString(), QStringLiteral("7")}));
        EXPECT_EQ(cashPatients(), 0);
    }
    // With no counter row at all, the save must still throw rather than start a count of its own.
    db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbLastWalkInNum"));
    EXPECT_THROW(cash::registerWalkIn(db(), someone(), QStringLiteral("0001")), db::DbError);
    EXPECT_EQ(cashPatients(), 0);
}

// Pins the order and types of the values that addCashPatientValues builds for the add procedure:
// mode, number, entry fields, then the registering employee.
TEST(WalkInValues, TheTwelveValuesInOrder) {
    // Spaces and the apostrophe must pass through untouched, with no trimming or quoting.
    WalkInEntry e = someone(QStringLiteral(" O'BRIEN "));
    e.sex = QStringLiteral("F");
    e.civilStatus = QStringLiteral("0");
    const QVariantList v = cash::addCashPatientValues(QStringLiteral("0"), QStringLiteral("W7"), e, QStringLiteral("0001"));
    ASSERT_EQ(v.size(), 13);
    const QStringList texts = {QStringLiteral("0"), QStringLiteral("W7"), QStringLiteral(" O'BRIEN "),
                               QStringLiteral("JUAN"), QStringLiteral("SANTOS"), QStringLiteral("12 MABINI ST."),
                               QStringLiteral("BRGY. 4"), QStringLiteral("3000"), QStringLiteral("F")};
    // The first nine values are compared as text. The message numbers them from 1.
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(v[i].toString(), texts[i]) << "value " << i + 1;
    // Index 9 must carry a date-time whose date is the birth date, not a formatted string.
    EXPECT_EQ(v[9].toDateTime().date(), QDate(1980, 5, 17)) << "the birth date goes as a date";
    EXPECT_EQ(v[10].toString(), QStringLiteral("0"));
    EXPECT_EQ(v[11].toString(), QStringLiteral("46"));
    EXPECT_EQ(v[12].toString(), QStringLiteral("0001"));
}

// A full save through registerWalkIn: W41 gives W42, and the row must hold the entry as typed.
TEST_P(WalkInNumber, RegistersAsTypedAndTheSearchesFindIt) {
    setCounter(QStringLiteral("W41"));
    const QString number = cash::registerWalkIn(db(), someone(QStringLiteral("O'BRIEN ")), QStringLiteral("0001"));
    EXPECT_EQ(number, QStringLiteral("W42"));
    const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM PATIENT_DATA.tbCashPatient WHERE HospNum = 'W42'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("LastName")), QStringLiteral("O'BRIEN ")) << "untrimmed, apostrophe kept";
    EXPECT_EQ(rs.text(0, QStringLiteral("Address1")), QStringLiteral("12 MABINI ST."));
    EXPECT_EQ(rs.text(0, QStringLiteral("Address2")), QStringLiteral("BRGY. 4"));
    // Address3 and ZipCode are filled from the address master by code "3000", with the town and
    // the province in that order.
    EXPECT_EQ(rs.text(0, QStringLiteral("Address3")), QStringLiteral("MALOLOS"));
    EXPECT_EQ(rs.text(0, QStringLiteral("ZipCode")), QStringLiteral("NORTH VALE"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Sex")), QStringLiteral("M"));
    EXPECT_EQ(rs.text(0, QStringLiteral("CivilStatusID")), QStringLiteral("1"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Age")), QStringLiteral("46"));
    EXPECT_EQ(rs.dateTime(0, QStringLiteral("BirthDate")).date(), QDate(1980, 5, 17));
    EXPECT_EQ(rs.text(0, QStringLiteral("RegisteredBy")), QStringLiteral("0001"));
    // DateRegistered is set by the save itself, so only its presence is checked.
    EXPECT_FALSE(rs.value(0, QStringLiteral("DateRegistered")).isNull());

    // The search by last name finds the row even though "O'BRIEN" was stored with a trailing
    // space. It reads the town and the province back.
    const db::Recordset byName =
        db().callProcedure(QStringLiteral("RADIOLOGY.spGlobal_CashPatients"), {QString(), QStringLiteral("0"), QStringLiteral("O'BRIEN")});
    ASSERT_EQ(byName.recordCount(), 1);
    EXPECT_EQ(byName.text(0, QStringLiteral("Town")), QStringLiteral("MALOLOS"));
    EXPECT_EQ(byName.text(0, QStringLiteral("Province")), QStringLiteral("NORTH VALE"));
    // The search by number finds the same walk-in.
    EXPECT_EQ(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_searchcashpatient"), {number}).recordCount(), 1);
}

// A town whose province fills the address list's 60 characters registers,
// and the searches give the province whole.
TEST_P(WalkInNumber, AProvinceAsWideAsTheAddressListKeepsIsStoredWhole) {
    const QString province(60, QLatin1Char('W'));
    // Address code 9998 gets a town and a province of 60 characters each.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoAddress (AddressCode, Town, Province) VALUES ('9998', ?, ?)"),
                 {QString(60, QLatin1Char('M')), province});
    setCounter(QStringLiteral("W50"));
    WalkInEntry e = someone(QStringLiteral("PROVINCIA"));
    e.addressCode = QStringLiteral("9998");
    const QString number = cash::registerWalkIn(db(), e, QStringLiteral("0001"));
    EXPECT_EQ(number, QStringLiteral("W51"));
    const db::Recordset byName =
        db().callProcedure(QStringLiteral("RADIOLOGY.spGlobal_CashPatients"), {QString(), QStringLiteral("0"), QStringLiteral("PROVINCIA")});
    ASSERT_EQ(byName.recordCount(), 1);
    // Both come back at full width, with nothing cut off.
    EXPECT_EQ(byName.text(0, QStringLiteral("Town")), QString(60, QLatin1Char('M')));
    EXPECT_EQ(byName.text(0, QStringLiteral("Province")), province);
}

// Mode "1" rewrites the cash patient that holds the number; any other mode,
// or a rewrite of a number nobody holds, fails.
TEST_P(WalkInNumber, ModeOneRewritesTheHolder) {
    // W5 is held by a cash patient whose last name is "OLD".
    cashPatient(QStringLiteral("W5"), QStringLiteral("OLD"));
    // Mode "1" rewrites the holder in place; the last name becomes the entry's "DELA CRUZ".
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvanaddcashpatient"),
                       cash::addCashPatientValues(QStringLiteral("1"), QStringLiteral("W5"), someone(), QString()));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT LastName FROM PATIENT_DATA.tbCashPatient WHERE HospNum = 'W5'")).toString(),
              QStringLiteral("DELA CRUZ"));
    // Mode "1" on W6, which nobody holds, must throw.
    EXPECT_THROW(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvanaddcashpatient"),
                                    cash::addCashPatientValues(QStringLiteral("1"), QStringLiteral("W6"), someone(), QString())),
                 db::DbError);
    // A mode other than "0" or "1" must throw as well.
    EXPECT_THROW(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvanaddcashpatient"),
                                    cash::addCashPatientValues(QStringLiteral("2"), QStringLiteral("W6"), someone(), QString())),
                 db::DbError);
    // The failed calls added no row.
    EXPECT_EQ(cashPatients(), 1);
}

// A fault at any statement of the save leaves both tables as they were.
TEST_P(WalkInNumber, AFaultAnywhereKeepsNothing) {
    // W10 is already held, so the measured save also takes the pass-over path.
    setCounter(QStringLiteral("W9"), QStringLiteral("9"));
    cashPatient(QStringLiteral("W10"));
    // Counts the statements of one successful save, which are then failed one at a time.
    const int start = db().statementCount();
    cash::registerWalkIn(db(), someone(), QStringLiteral("0001"));
    const int statements = db().statementCount() - start;
    // Undoes the successful save: every row except W10 is removed and the counter is set back.
    db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCashPatient WHERE HospNum <> 'W10'"));
    setCounter(QStringLiteral("W9"), QStringLiteral("9"));
    // Guards against a count so small that the loop would cover almost nothing.
    ASSERT_GT(statements, 5);
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        // failNthStatement(n) makes statement n of the next work throw, and 0 switches it off
        // again.
        db().failNthStatement(n);
        EXPECT_ANY_THROW(cash::registerWalkIn(db(), someone(), QStringLiteral("0001")));
        db().failNthStatement(0);
        // Whichever statement failed, the counter and the single held patient must be as before.
        EXPECT_EQ(counter(), (QStringList{QStringLiteral("W9"), QStringLiteral("9")}));
        EXPECT_EQ(cashPatients(), 1);
    }
    // A clean save afterwards still yields W11, so no failed attempt advanced the counter.
    EXPECT_EQ(cash::registerWalkIn(db(), someone(), QStringLiteral("0001")), QStringLiteral("W11"));
}

// Workstations registering at once each get a number of their own, and no
// save fails for it.
TEST_P(WalkInNumber, WorkstationsAtOnceNeverShareANumber) {
    // 8 stations registering 5 walk-ins each make 40 saves.
    constexpr int kStations = 8;
    constexpr int kEach = 5;
    setCounter(QStringLiteral("W0"));
    // atOnce runs the lambda on each station at the same time, each with a connection of its own
    // from openAnother.
    const auto got = atOnce(kStations, [this] { return openAnother(); }, [&](db::Connection& c, int) {
        QStringList numbers;
        for (int i = 0; i < kEach; ++i)
            numbers << cash::registerWalkIn(c, someone(), QStringLiteral("0001"));
        return numbers;
    });
    // The set drops duplicates, so a size of 40 means all 40 numbers differ.
    std::set<QString> all;
    for (const QStringList& numbers : got)
        all.insert(numbers.begin(), numbers.end());
    EXPECT_EQ(int(all.size()), kStations * kEach);
    EXPECT_EQ(cashPatients(), kStations * kEach);
    // Starting from W0, 40 draws end on W40 only if no number was skipped.
    EXPECT_EQ(counter().at(0), QStringLiteral("W%1").arg(kStations * kEach));
}

// Runs every TEST_P above against both database backends.
ORVAN_BOTH_BACKENDS(WalkInNumber);

} // namespace
} // namespace orvan::test

/*
 * Runs the program's look-up functions against a real test database and checks what they return,
 * which program-wide variables they fill and which message boxes they show. The Lookups fixture
 * points modGlobals.gcnClinical at the test connection and resets the globals around each test.
 * Its helpers insert admissions, side records, out-patient visits and holidays dated by the
 * server's clock. Most tests insert rows first, then run table-driven cases under SCOPED_TRACE so
 * that a failure names its case, while ui records each message box and can be given the answer to
 * return. One test calls the plain RateLookup, ChargeSlipLookup, HolidayLookup and StockLookup
 * classes directly, and LookupsAge runs as a plain test with no fixture.
 */
#include "core/ChargeSlipLookup.h"
#include "core/HolidayLookup.h"
#include "core/RateLookup.h"
#include "core/StockLookup.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "core/modMain_Lookups.h"
#include "platform/database/DbError.h"
#include "platform/suite/Dravik.h"
#include "core/modStoredProcs.h"
#include "support/DbTest.h"
#include "support/HostileText.h"

#include <functional>
#include <memory>
#include <optional>

namespace {

using orvan::db::DbError;
using orvan::ui::Answer;
using orvan::ui::Buttons;
using orvan::ui::Icon;

// Lookups is a value-parameterised DbTest, so its TEST_P cases run only through the instantiation
// at the end of the file.
class Lookups : public orvan::test::DbTest {
protected:
    // Set-up stops early when the base set-up skipped the test or failed fatally, so the globals
    // are left alone without a usable database. After it, every wrapper that reads gcnClinical
    // queries the test connection.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
    }
    // Globals are reset before the base tear-down runs, so neither gcnClinical nor any value a
    // test filled carries over into the next test.
    void TearDown() override {
        resetGlobals();
        DbTest::TearDown();
    }

    // Dates come from the server's clock, not the test machine's, so inserted rows and the
    // functions' own sense of today agree.
    QDateTime now() { return db().serverNow(); }

    // Each admission is dated two days before the server's now, in room 301, with HospNum "H" plus
    // the id. Discharge and billing default to null date-times, which keeps the admission open and
    // unbilled; the markup and account-closed tests rely on that.
    void admission(const QString& id, const QString& account, const QVariant& discharged = orvan::db::nullDateTime(),
                   const QVariant& billed = orvan::db::nullDateTime()) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, "
                                    "AccountNum) VALUES (?,?,?,?,?,?,?)"),
                     {id, QStringLiteral("H") + id, now().addDays(-2), discharged, billed, QStringLiteral("301"), account});
    }
    // The AdmissionTypeID values used below are "0", "1", "9" and "TN", and the cases name them as
    // regular, service, special and another type.
    void sideRecord(const QString& id, const QVariant& type) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, AdmissionTypeID) VALUES (?,?)"), {id, type});
    }
    // Visits are stamped with the server's now and carry the HosPlan letter that
    // IsOutPatientPlanCI tests.
    void visit(const QString& id, const QString& account, const QString& plan,
               const QVariant& discharged = orvan::db::nullDateTime()) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, AccountNum, HosPlan) "
                                    "VALUES (?,?,?,?,?,?)"),
                     {id, QStringLiteral("H") + id, now(), discharged, account, plan});
    }
    // The holiday is stored at midnight, so only its day is set.
    void holiday(const QDate& day, const QString& name, const QVariant& greeting) {
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoHoliday (HolidayDate, HolidayName, HolidayGreeting) VALUES (?,?,?)"),
                     {QDateTime(day, QTime(0, 0)), name, greeting});
    }
};

TEST_P(Lookups, RateClassAndPatientFlags) {
    admission(QStringLiteral("240001"), QStringLiteral("C002"));
    sideRecord(QStringLiteral("240001"), QStringLiteral("0"));
    admission(QStringLiteral("240002"), QStringLiteral("C002"));
    sideRecord(QStringLiteral("240002"), QStringLiteral("1"));
    admission(QStringLiteral("240003"), QStringLiteral("C001"));
    sideRecord(QStringLiteral("240003"), QStringLiteral("9"));
    admission(QStringLiteral("240004"), QStringLiteral("H240004"));
    sideRecord(QStringLiteral("240004"), QStringLiteral("TN"));
    admission(QStringLiteral("240005"), QStringLiteral("H240005"));   // no side record: a regular admission
    visit(QStringLiteral("500001B"), QStringLiteral("C001"), QStringLiteral("C"));
    visit(QStringLiteral("500002B"), QStringLiteral("H500002B"), QStringLiteral("I"));
    visit(QStringLiteral("500003B"), QStringLiteral("C002"), QStringLiteral("P"));

    // The expected classes trace as follows. 240001 ("0") in ICU-1 takes ICU-1's "E". 240002 ("1")
    // and 240003 ("9") give "F" whatever the room. Room 999 has no class and gives an empty
    // string. An id with no patient-type row, and the out-patient 500001B, give "A". Blanks around
    // id, type and room are trimmed before the look-up.
    struct RateCase { const char* name; const char* id; const char* type; const char* room; const char* expected; };
    const RateCase rates[] = {
        {"no patient-type row", "999999", "I", "ICU-1", "A"},
        {"regular out-patient, whatever the room", "500001B", "O", "ICU-1", "A"},
        {"regular in-patient takes the room's class", "240001", "I", "ICU-1", "E"},
        {"admission without side record is regular", "240005", "I", "301", "A"},
        {"service admission", "240002", "I", "ICU-1", "F"},
        {"special admission", "240003", "I", "301", "F"},
        {"other admission type takes the room's class", "240004", "I", "ICU-1", "E"},
        {"room without a class", "240001", "I", "999", ""},
        {"blanks around the values", " 240003 ", " I ", " 301 ", "F"},
        {"blanks around the room", "240001", "I", " ICU-1 ", "E"},
    };
    for (const auto& c : rates) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modGlobalsFn::GetPatientRateClass(QString::fromUtf8(c.id), QString::fromUtf8(c.type), QString::fromUtf8(c.room)),
                  QString::fromUtf8(c.expected));
    }

    struct FlagCase { const char* name; std::function<bool()> ask; bool expected; };
    const FlagCase flags[] = {
        {"special admission '9'", [] { return modGlobalsFn::IsSpecialAdmission(QStringLiteral("240003")); }, true},
        {"service admission is not special", [] { return modGlobalsFn::IsSpecialAdmission(QStringLiteral("240002")); }, false},
        {"unknown admission is not special", [] { return modGlobalsFn::IsSpecialAdmission(QStringLiteral("999999")); }, false},
        {"admission on an HMO account", [] { return modGlobalsFn::IsHMO(QStringLiteral(" 240003 ")); }, true},
        {"admission on a plain company", [] { return modGlobalsFn::IsHMO(QStringLiteral("240001")); }, false},
        {"visit on an HMO account", [] { return modGlobalsFn::IsHMO(QStringLiteral("500001B")); }, true},
        {"personal account is no HMO", [] { return modGlobalsFn::IsHMO(QStringLiteral("240004")); }, false},
        {"unknown number is no HMO", [] { return modGlobalsFn::IsHMO(QStringLiteral("x' OR '1'='1")); }, false},
        {"plan C", [] { return modGlobalsFn::IsOutPatientPlanCI(QStringLiteral("500001B")); }, true},
        {"plan I", [] { return modGlobalsFn::IsOutPatientPlanCI(QStringLiteral("500002B")); }, true},
        {"plan P", [] { return modGlobalsFn::IsOutPatientPlanCI(QStringLiteral("500003B")); }, false},
        {"no visit", [] { return modGlobalsFn::IsOutPatientPlanCI(QStringLiteral("240001")); }, false},
    };
    for (const auto& c : flags) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ask(), c.expected);
    }
}

// Only an admission or visit that is still undischarged supplies the account number and markup,
// and which one is found decides whether the in-patient or out-patient rate applies.
TEST_P(Lookups, AccountMarkupFollowsTheCurrentAdmissionOrVisit) {
    admission(QStringLiteral("240001"), QStringLiteral("C001"));                  // HMO: 10 in, 5 out
    admission(QStringLiteral("240002"), QStringLiteral("H240002"));               // personal
    admission(QStringLiteral("240003"), QStringLiteral("C001"), now().addDays(-1)); // discharged
    visit(QStringLiteral("500001B"), QStringLiteral("C001"), QStringLiteral("P"));
    visit(QStringLiteral("500002B"), QStringLiteral("C001"), QStringLiteral("P"), now());

    struct Case { const char* name; const char* id; const char* account; double markup; };
    const Case cases[] = {
        {"admission: in-patient mark-up", "240001", "C001", 10},
        {"visit: out-patient mark-up", "500001B", "C001", 5},
        {"account without a company", "240002", "H240002", 0},
        {"discharged admission", "240003", "", 0},
        {"discharged visit", "500002B", "", 0},
        {"unknown number", "999999", "", 0},
    };
    // Each pass plants left-over values first, so a case that finds nothing must overwrite both:
    // the account becomes empty and the markup 0. 240002's personal account keeps its number but
    // gets no markup. 500002B, discharged at the server's now, already counts as discharged, just
    // like 240003.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modGlobals.gstrAccountNum = QStringLiteral("left over");
        modGlobals.gdblAccountMarkup = orvan::Money::fromCents(9900);
        modGlobalsFn::LoadAccountMarkup(QString::fromUtf8(c.id));
        EXPECT_EQ(modGlobals.gstrAccountNum, QString::fromUtf8(c.account));
        EXPECT_DOUBLE_EQ(modGlobals.gdblAccountMarkup.toDouble(), c.markup);
    }
}

// The plain look-ups behind the wrappers take the connection they are given,
// fill no program variable and show nothing.
TEST_P(Lookups, PlainLookUpsTakeTheConnectionAndShowNothing) {
    admission(QStringLiteral("240001"), QStringLiteral("C001"));
    visit(QStringLiteral("500001B"), QStringLiteral("C001"), QStringLiteral("C"));
    // Every slip row's counter is set to 41, so the cash slip drawn below is predictable.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSlip SET ChargeSlip = 41"));
    // The global connection is cleared and left-over values are planted, so the checks at the end
    // show the plain classes neither used nor wrote the globals.
    modGlobals.gcnClinical = nullptr;
    modGlobals.gstrAccountNum = QStringLiteral("left over");
    modGlobals.gdblAccountMarkup = orvan::Money::fromCents(9900);
    modGlobals.gstrChargeSlipFormat = QStringLiteral("left over");

    const orvan::core::RateLookup rates(db());
    const auto markup = rates.accountMarkup(QStringLiteral("240001"));
    EXPECT_EQ(markup.accountNum, QStringLiteral("C001"));
    EXPECT_EQ(markup.markup, orvan::Money::fromInt(10));
    EXPECT_TRUE(rates.isOutPatientPlanCI(QStringLiteral("500001B")));
    EXPECT_EQ(rates.roomClassID(QStringLiteral("ICU-1")), QStringLiteral("E"));

    const orvan::core::ChargeSlipLookup slips(db());
    {
        // nextCashSlip is drawn inside a committed transaction. It returns the counter 41 as
        // "C41R", and currentCashSlip then reads 42, so each draw hands out the stored value and
        // advances it by one.
        orvan::db::Transaction tx(db());
        EXPECT_EQ(slips.nextCashSlip(), QStringLiteral("C41R"));
        tx.commit();
    }
    EXPECT_EQ(slips.currentCashSlip(), QStringLiteral("42"));
    // Department XX has no slip set-up row, so the draw throws DbError rather than returning a
    // number.
    EXPECT_THROW(slips.nextDepartmentSlip(QStringLiteral("XX"), QStringLiteral("I")), DbError);
    EXPECT_FALSE(slips.alreadyCharged(QStringLiteral("240001"), QStringLiteral("PH"), QStringLiteral("PH0001")));

    const orvan::core::HolidayLookup calendar(db());
    // holidayOn returns a record that carries the day it was asked about, here the server's today.
    EXPECT_EQ(calendar.holidayOn(calendar.serverToday()).day, calendar.serverToday());
    EXPECT_FALSE(orvan::core::StockLookup(db()).requestedTodayAt(QStringLiteral("240001"), QStringLiteral("PH0001"),
                                                                  QStringLiteral("PH")));

    EXPECT_EQ(modGlobals.gstrAccountNum, QStringLiteral("left over"));
    EXPECT_EQ(modGlobals.gdblAccountMarkup, orvan::Money::fromCents(9900));
    EXPECT_EQ(modGlobals.gstrChargeSlipFormat, QStringLiteral("left over"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(Lookups, ItemChecksAndStockOnHand) {
    // HD0001 goes in with classification HDS, which IsHemodialysisClassification accepts below.
    // PH0001, CS0001 and the stock at location 20 are not inserted by this test.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, ClassificationCode, PNF) VALUES (?,?,?,?)"),
                 {QStringLiteral("HD0001"), QStringLiteral("DIALYZER"), QStringLiteral("HDS"), QStringLiteral("N")});
    // Cover end dates are set from today's midnight. A date 30 days on is valid and yesterday has
    // run out, while today itself still counts, and the row with no ValidUntil counts as valid.
    const QDateTime today(now().date(), QTime(0, 0));
    db().execute(QStringLiteral("INSERT INTO STATION.tbPHICMember (IdNum, PHICNum, ValidUntil) VALUES (?,?,?)"),
                 {QStringLiteral("240001"), QStringLiteral("P1"), today.addDays(30)});
    db().execute(QStringLiteral("INSERT INTO STATION.tbPHICMember (IdNum, PHICNum, ValidUntil) VALUES (?,?,?)"),
                 {QStringLiteral("240002"), QStringLiteral("P2"), today.addDays(-1)});
    db().execute(QStringLiteral("INSERT INTO STATION.tbPHICMember (IdNum, PHICNum, ValidUntil) VALUES (?,?,?)"),
                 {QStringLiteral("240003"), QStringLiteral("P3"), today});
    db().execute(QStringLiteral("INSERT INTO STATION.tbPHICMember (IdNum, PHICNum) VALUES (?,?)"),
                 {QStringLiteral("240004"), QStringLiteral("P4")});

    struct Case { const char* name; std::function<bool()> ask; bool expected; };
    const Case cases[] = {
        {"formulary drug", [] { return modGlobalsFn::IsPNFPatient(QStringLiteral("PH0001")); }, true},
        {"supply off the formulary", [] { return modGlobalsFn::IsPNFPatient(QStringLiteral("CS0001")); }, false},
        {"unknown drug", [] { return modGlobalsFn::IsPNFPatient(QStringLiteral("PH0001' --")); }, false},
        {"cover runs on", [] { return modGlobalsFn::IsValidPHICPatient(QStringLiteral("240001")); }, true},
        {"cover ends today", [] { return modGlobalsFn::IsValidPHICPatient(QStringLiteral("240003")); }, true},
        {"cover without an end", [] { return modGlobalsFn::IsValidPHICPatient(QStringLiteral("240004")); }, true},
        {"cover ran out", [] { return modGlobalsFn::IsValidPHICPatient(QStringLiteral("240002")); }, false},
        {"no member", [] { return modGlobalsFn::IsValidPHICPatient(QStringLiteral("240009")); }, false},
        {"hemodialysis supply", [] { return modGlobalsFn::IsHemodialysisClassification(QStringLiteral(" HD0001 ")); }, true},
        {"other classification", [] { return modGlobalsFn::IsHemodialysisClassification(QStringLiteral("PH0001")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ask(), c.expected);
    }

    modGlobalsFn::LoadOnHand(QStringLiteral("PH0001"), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(modGlobals.gdblOnHand, 100);
    modGlobalsFn::LoadOnHand(QStringLiteral("PH0001"), QStringLiteral("21"));   // no stock row there
    EXPECT_DOUBLE_EQ(modGlobals.gdblOnHand, 0);
    // A stock row whose OnHand is NULL reads as 0. Seeding 7 first shows the load overwrites the
    // old value instead of leaving it in place.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand) VALUES (?,?,NULL)"),
                 {QStringLiteral("HD0001"), QStringLiteral("21")});
    modGlobals.gdblOnHand = 7;
    modGlobalsFn::LoadOnHand(QStringLiteral("HD0001"), QStringLiteral("21"));
    EXPECT_DOUBLE_EQ(modGlobals.gdblOnHand, 0);
}

TEST_P(Lookups, AccountClosedOnceBilled) {
    admission(QStringLiteral("240001"), QStringLiteral("C002"));
    // IsAccountClosed reads through the global patient-search object, so the test gives it one
    // whose Admission uses the test connection and has 240001 open. The ASSERT ends the test if
    // opening fails.
    modGlobals.gobjPatientSearch = std::make_shared<Dravik::clsPatientSearch>();
    modGlobals.gobjPatientSearch->Admission.setConnection(&db());
    ASSERT_TRUE(modGlobals.gobjPatientSearch->Admission.OpenAdmission(QStringLiteral("240001")));

    EXPECT_FALSE(modGlobalsFn::IsAccountClosed());
    EXPECT_TRUE(ui.messages().isEmpty());

    // Billed after the admission was opened: the refresh sees it.
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IdNum = ?"),
                 {now(), QStringLiteral("240001")});
    EXPECT_TRUE(modGlobalsFn::IsAccountClosed());
    // ASSERT rather than EXPECT, so back() below never runs on an empty list.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The patient's account has already been closed. \n\nIf you have transaction to make, "
                                            "please notify the Billing staff immediately for further instructions."));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Notification"));
    EXPECT_EQ(ui.messages().back().icon, Icon::Exclamation);
}

// The age is the difference in calendar years, not full years lived. 12/31/2000 to 01/01/2001
// gives 1, 01/01/2001 to 12/31/2001 gives 0, and 2010-06-15 on 2024-06-14 gives 14 although the
// birthday is a day away. Both MM/DD/YYYY and ISO text are read. A future date gives a negative
// age (2024 - 2030 = -6), and unreadable or empty text gives 0.
TEST(LookupsAge, CountsCalendarYearBoundaries) {
    struct Case { const char* text; QDate today; int expected; };
    const Case cases[] = {
        {"12/31/2000", QDate(2001, 1, 1), 1},
        {"01/01/2001", QDate(2001, 12, 31), 0},
        {"02/29/2000", QDate(2024, 2, 28), 24},
        {"2010-06-15", QDate(2024, 6, 14), 14},
        {"06/15/2030", QDate(2024, 6, 14), -6},
        {"not a date", QDate(2024, 6, 14), 0},
        {"", QDate(2024, 6, 14), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(modMain::GetAge(QString::fromUtf8(c.text), c.today), c.expected);
    }
    // The one-argument form is checked against a date 40 years before the local current date.
    EXPECT_EQ(modMain::GetAge(Vb::DateText(QDate::currentDate().addYears(-40))), 40);
}

TEST_P(Lookups, HolidayAndSundayTexts) {
    // 2024-12-29 and 2024-12-01 are the Sundays used here; the asserts below stop the test if
    // either one is not a Sunday.
    const QDate sunday(2024, 12, 29), monday(2024, 12, 30), christmas(2024, 12, 25), laborDay(2025, 5, 1);
    const QDate sundayHoliday(2024, 12, 1);
    holiday(christmas, QStringLiteral("Christmas Day"), QStringLiteral("Merry Christmas!"));
    holiday(laborDay, QStringLiteral("Labor Day"), orvan::db::nullText());
    holiday(monday, QStringLiteral("Rizal Day"), QString());
    holiday(sundayHoliday, QStringLiteral("Foundation Day"), QStringLiteral("Happy Foundation Day!"));
    ASSERT_EQ(sunday.dayOfWeek(), Qt::Sunday);
    ASSERT_EQ(sundayHoliday.dayOfWeek(), Qt::Sunday);

    // The cases pin this order. A holiday's non-empty greeting wins, even on a Sunday. A null or
    // empty greeting falls back to "Today is" plus the holiday's name. A Sunday with no holiday
    // gives "Today is Sunday.", and any other day gives an empty string.
    struct Case { const char* name; QDate day; const char* expected; };
    const Case cases[] = {
        {"holiday with a greeting", christmas, "Merry Christmas!"},
        {"holiday with a null greeting", laborDay, "Today is Labor Day."},
        {"holiday with an empty greeting", monday, "Today is Rizal Day."},
        {"Sunday that is no holiday", sunday, "Today is Sunday."},
        {"Sunday that is a holiday", sundayHoliday, "Happy Foundation Day!"},
        {"ordinary day", QDate(2024, 12, 27), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modMain::GetHolidayGreeting(c.day), QString::fromUtf8(c.expected));
    }

    // Without a day: the server's today.
    const QDate today = now().date();
    EXPECT_EQ(modMain::IsSundayToday(), today.dayOfWeek() == Qt::Sunday);
    EXPECT_EQ(modMain::GetHolidayGreeting(), today.dayOfWeek() == Qt::Sunday ? QStringLiteral("Today is Sunday.") : QString());
    // Adding a holiday on the server's today changes the no-argument result at once, so that call
    // does not keep its first answer.
    holiday(today, QStringLiteral("Founders' Day"), QStringLiteral("Happy Founders' Day!"));
    EXPECT_EQ(modMain::GetHolidayGreeting(), QStringLiteral("Happy Founders' Day!"));
}

TEST_P(Lookups, HolidayFlagFollowsTheServersDay) {
    const QDate today = now().date();
    // With no holiday row, CheckHolidayToday answers false and still stamps gdtHolidayCheckedOn
    // with the server's date.
    EXPECT_FALSE(modMain::CheckHolidayToday());
    EXPECT_EQ(modGlobals.gdtHolidayCheckedOn, today);

    holiday(today, QStringLiteral("Founders' Day"), QStringLiteral("Happy Founders' Day!"));
    EXPECT_FALSE(modMain::CheckHolidayIfNewDay());   // same day: no new question
    // CheckHolidayToday looks again whatever the stamp says, now finds the row, and fills the
    // greeting.
    EXPECT_TRUE(modMain::CheckHolidayToday());
    EXPECT_EQ(modGlobals.gstrHolidayGreeting, QStringLiteral("Happy Founders' Day!"));

    // A run that began on yesterday's holiday asks again today and drops
    // yesterday's flag and greeting.
    db().execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoHoliday"));
    // Only the stamp decides whether a new day has come. Moving it back one day is enough to force
    // the look-up, although the server's date has not changed.
    modGlobals.gdtHolidayCheckedOn = today.addDays(-1);
    EXPECT_FALSE(modMain::CheckHolidayIfNewDay());
    EXPECT_FALSE(modGlobals.gblnIsHolidayToday);
    EXPECT_EQ(modGlobals.gstrHolidayGreeting, QString());
    EXPECT_EQ(modGlobals.gdtHolidayCheckedOn, today);
}

TEST_P(Lookups, SameDayNurseStationChecks) {
    const QDateTime t = now();
    // Seconds are set so the expected message text also pins the seconds in the formatted time.
    const QDateTime requested(t.date(), QTime(7, 30, 5));
    const QDateTime processed(t.date(), QTime(8, 15, 0));
    auto row = [&](const char* id, const char* item, const char* dept, const QVariant& requestDate, const QVariant& status,
                   const QVariant& processDate) {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, ItemID, RevenueID, RequestDate, RecordStatus, "
                                    "ProcessDate) VALUES (?,?,?,?,?,?)"),
                     {QString::fromUtf8(id), QString::fromUtf8(item), QString::fromUtf8(dept), requestDate, status, processDate});
    };
    row("240001", "PH0001", "PH", requested, orvan::db::nullText(), orvan::db::nullDateTime());   // waiting
    row("240002", "PH0001", "PH", requested.addDays(-1), orvan::db::nullText(), orvan::db::nullDateTime());
    row("240003", "PH0001", "PH", requested, QStringLiteral("R"), orvan::db::nullDateTime());
    row("240004", "PH0001", "PH", requested, QStringLiteral("X"), processed);                       // processed today
    row("240005", "PH0001", "PH", requested.addDays(-1), QStringLiteral("1"), processed.addDays(-1));
    row("240006", "CS0001", "CS", requested, QStringLiteral("1"), processed);

    // Both texts are compared character for character, spelling included, so they must stay
    // exactly as the functions produce them.
    const QString waitingText = QStringLiteral("Item is already requested. Time: ") + Vb::DateTimeText(requested);
    const QString processedText = QStringLiteral("This Request has been PROCCESSED TODAY AT ") + Vb::DateTimeText(processed) +
                                  QStringLiteral("! Do you wish to REPEAT it ?");

    struct Requested { const char* name; const char* id; const char* item; const char* kind; bool expected; };
    // Only a row requested today with no RecordStatus and no ProcessDate counts as waiting. Status
    // "R", a process date, a day-old request, another department or another item all give false,
    // and blanks around the id and item are trimmed.
    const Requested requestedCases[] = {
        {"waiting today", " 240001 ", "PH0001 ", "PH", true},
        {"requested yesterday", "240002", "PH0001", "PH", false},
        {"revoked", "240003", "PH0001", "PH", false},
        {"processed", "240004", "PH0001", "PH", false},
        {"other department", "240001", "PH0001", "CS", false},
        {"other item", "240001", "PH0002", "PH", false},
    };
    for (const auto& c : requestedCases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        EXPECT_EQ(modMain::IsAlreadyRequested(QString::fromUtf8(c.id), QString::fromUtf8(c.item), QString::fromUtf8(c.kind)),
                  c.expected);
        // A true answer shows exactly one OK box captioned "Message"; a false one shows nothing.
        if (c.expected) {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.lastText(), waitingText);
            EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
            EXPECT_EQ(ui.messages().back().buttons, Buttons::Ok);
        } else {
            EXPECT_TRUE(ui.messages().isEmpty());
        }
    }

    struct Posted { const char* name; const char* id; const char* item; const char* kind; std::optional<Answer> answer; bool expected; };
    // A row processed today brings up the Yes/No question, and the answer is inverted: No returns
    // true and Yes returns false. The trailing space in the "Message " caption is checked too.
    // Rows processed on an earlier day, or not yet processed, return false without a question, and
    // the CS case shows other departments are treated the same way.
    const Posted postedCases[] = {
        {"processed today, do not repeat", "240004", "PH0001", "PH", Answer::No, true},
        {"processed today, repeat", "240004", "PH0001", "PH", Answer::Yes, false},
        {"supply processed today", "240006", "CS0001", "CS", Answer::No, true},
        {"processed yesterday", "240005", "PH0001", "PH", std::nullopt, false},
        {"still waiting", "240001", "PH0001", "PH", std::nullopt, false},
    };
    for (const auto& c : postedCases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        // The answer is queued before the call, so it is already waiting when the function shows
        // its box.
        if (c.answer)
            ui.answer(*c.answer);
        EXPECT_EQ(modMain::ConfirmIfPostedToday(QString::fromUtf8(c.id), QString::fromUtf8(c.item), QString::fromUtf8(c.kind)),
                  c.expected);
        if (c.answer) {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.lastText(), processedText);
            EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message "));
            EXPECT_EQ(ui.messages().back().buttons, Buttons::YesNo);
            EXPECT_EQ(ui.messages().back().icon, Icon::Critical);
        } else {
            EXPECT_TRUE(ui.messages().isEmpty());
        }
    }
}

TEST_P(Lookups, ServerClockAndStockDepartments) {
    // A one-second margin on each side allows for the time between the server reads.
    const QDateTime before = now().addSecs(-1);
    modMain::LoadServerDateTime();
    EXPECT_GE(modGlobals.gdtServerDateTime, before);
    EXPECT_LE(modGlobals.gdtServerDateTime, now().addSecs(1));

    // "PH" and "CS" are read from tbCoRevenueCode. After CS is marked inactive below, only its
    // variable goes empty while PH stays.
    modMain::LoadStockRevenueIDs();
    EXPECT_EQ(modGlobals.gstrPHRevenueID, QStringLiteral("PH"));
    EXPECT_EQ(modGlobals.gstrCSRRevenueID, QStringLiteral("CS"));

    // Only departments active for the section count.
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET ZQActive = 'N' WHERE RevenueID = 'CS'"));
    modMain::LoadStockRevenueIDs();
    EXPECT_EQ(modGlobals.gstrCSRRevenueID, QString());
    EXPECT_EQ(modGlobals.gstrPHRevenueID, QStringLiteral("PH"));
}

TEST_P(Lookups, ChargeSlipFormatIsDrawnNeverReused) {
    EXPECT_EQ(modGlobalsFn::GenerateChargeSlipFormat(QStringLiteral("ZQ"), QStringLiteral("I")), QStringLiteral("I0000001"));
    EXPECT_EQ(modGlobalsFn::GenerateChargeSlipFormat(QStringLiteral("ZQ"), QStringLiteral("I")), QStringLiteral("I0000002"));
    EXPECT_EQ(modGlobalsFn::GenerateChargeSlipFormat(QStringLiteral("ZQ"), QStringLiteral("O")), QStringLiteral("O0000001"));
    EXPECT_EQ(modGlobals.gstrChargeSlipFormat, QStringLiteral("O0000001"));

    // A save that rolls back gives its number back.
    {
        // The transaction is never committed, so leaving the block rolls it back, and the next
        // draw hands out I0000003 again.
        orvan::db::Transaction tx(db());
        EXPECT_EQ(modGlobalsFn::GenerateChargeSlipFormat(QStringLiteral("ZQ"), QStringLiteral("I")), QStringLiteral("I0000003"));
    }
    EXPECT_EQ(modGlobalsFn::GenerateChargeSlipFormat(QStringLiteral("ZQ"), QStringLiteral("I")), QStringLiteral("I0000003"));

    // No set-up for the department: the save fails clearly and the previous
    // number is not left to be reused.
    try {
        modGlobalsFn::GenerateChargeSlipFormat(QStringLiteral("LB"), QStringLiteral("I"));
        FAIL() << "expected a failure";
    } catch (const DbError& e) {
        // The message names the department, so the failure says which set-up row is missing.
        EXPECT_EQ(e.message(), QStringLiteral("No charge slip number could be made: the charge slip set-up has no row for department LB."));
    }
    EXPECT_EQ(modGlobals.gstrChargeSlipFormat, QString());
}

TEST_P(Lookups, TypedCodesAreBoundNeverPasted) {
    // Every text from hostileTexts runs through each look-up and must find nothing. The rate class
    // falls back to "A", and a markup load clears the account number.
    for (const QString& text : orvan::test::hostileTexts()) {
        SCOPED_TRACE(text.toStdString());
        modGlobals.gdblOnHand = 5;
        modGlobalsFn::LoadOnHand(text, text);
        EXPECT_DOUBLE_EQ(modGlobals.gdblOnHand, 0);
        EXPECT_FALSE(modGlobalsFn::IsHMO(text));
        EXPECT_FALSE(modGlobalsFn::IsSpecialAdmission(text));
        EXPECT_FALSE(modGlobalsFn::IsOutPatientPlanCI(text));
        EXPECT_FALSE(modGlobalsFn::IsPNFPatient(text));
        EXPECT_FALSE(modGlobalsFn::IsValidPHICPatient(text));
        EXPECT_FALSE(modGlobalsFn::IsHemodialysisClassification(text));
        EXPECT_FALSE(modGlobalsFn::CreditMemoExists(text));
        EXPECT_FALSE(modMain::IsAlreadyRequested(text, text, text));
        EXPECT_FALSE(modStoredProcs::IsFixedRateRevenue(text));
        EXPECT_EQ(modGlobalsFn::GetPatientRateClass(text, text, text), QStringLiteral("A"));
        modGlobalsFn::LoadAccountMarkup(text);
        EXPECT_EQ(modGlobals.gstrAccountNum, QString());

        // Stored as typed, found as typed.
        const QString room = text.left(20);
        // Keeping only rooms 301 and ICU-1 removes the previous pass's room, so each pass finds
        // only the text it stored.
        db().execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoRoom WHERE RoomID NOT IN ('301', 'ICU-1')"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID) VALUES (?, 'B')"), {room});
        EXPECT_EQ(modStoredProcs::GetRoomClassID(room), QStringLiteral("B"));
    }
    // No look-up in any pass may show a message box, whatever text it was given.
    EXPECT_TRUE(ui.messages().isEmpty());
}

// This instantiates the Lookups suite; without it none of the TEST_P cases above would run.
ORVAN_BOTH_BACKENDS(Lookups);

} // namespace

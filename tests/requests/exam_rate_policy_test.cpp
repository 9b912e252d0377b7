// The price of a section exam over sites, switches, patient types, room
// classes, intensive care, HMO and international accounts.
#include "requests/ExamRatePolicy.h"

#include <gtest/gtest.h>
#include <functional>

namespace orvan::test {
namespace {

using namespace requests;

// Checks priceExam against a table of cases. Each case starts from one fixed rate table, a class-A
// in-patient and default switches, and changes only what its setUp lambda touches, so each
// expected price shows which switch or patient fact decided it. The rate table built here is
// shared by every case and by the second test. That second test looks past the two-place text at
// the full decimal value of a marked-up price.
ExamRates rates() {
    ExamRates r;
    r.outpatient = Money::fromInt(50);
    for (int i = 0; i < 9; ++i)
        r.rate[size_t(i)] = Money::fromInt(100 * (i + 1));        // A 100 .. I 900
    for (int i = 0; i < 10; ++i)
        r.hmoRate[size_t(i)] = Money::fromInt(1100 + 100 * i);    // A 1100 .. J 2000
    r.hmoIcuRate = Money::fromInt(5000);
    r.icuRate = Money::fromInt(4000);
    return r;
}

// Only the type and the room class are set; every other fact keeps its default-constructed value,
// which is the baseline each case changes.
PatientRateFacts inPatient(const char* roomClass) {
    PatientRateFacts p;
    p.patientType = QStringLiteral("I");
    p.roomClass = QString::fromUtf8(roomClass);
    return p;
}

TEST(ExamRatePolicy, PricesOverSitesSwitchesAndPatients) {
    struct Case {
        const char* name;
        // All three inputs are passed by reference, so one generic lambda can change rates,
        // patient facts or switches in any mix.
        std::function<void(ExamRates&, PatientRateFacts&, RateSwitches&)> setUp;
        // The expected price is given as text with two places, which is what toPlain(2) produces.
        const char* expected;
    };
    const Case cases[] = {
        {"out-patient", [](auto&, auto& p, auto&) { p.patientType = "O"; }, "50.00"},
        {"walk-in prices as out-patient", [](auto&, auto& p, auto&) { p.patientType = "W"; p.roomClass = "C"; }, "50.00"},
        {"class A room", [](auto&, auto&, auto&) {}, "100.00"},
        {"empty room class", [](auto&, auto& p, auto&) { p.roomClass = ""; }, "0.00"},
        {"room class J", [](auto&, auto& p, auto&) { p.roomClass = "J"; }, "0.00"},
        {"lower-case class", [](auto&, auto& p, auto&) { p.roomClass = "c"; }, "0.00"},
        {"a rate rounds to cents", [](auto& r, auto&, auto&) { r.rate[0] = *Money::parse("100.005"); }, "100.01"},
        {"JEB takes the patient's rate class",
         [](auto&, auto& p, auto& s) { s.clientName = "JEB"; p.patientRateClass = "C"; }, "300.00"},
        {"BREK HMO member: RateH whatever the class",
         [](auto&, auto& p, auto& s) { s.clientName = "BREK"; p.checkIfHMO = true; p.roomClass = "Z"; }, "800.00"},
        {"GOSK not HMO: the class rate", [](auto&, auto&, auto& s) { s.clientName = "GOSK"; }, "100.00"},
        {"BREK HMO, an override still replaces it",
         [](auto&, auto& p, auto& s) { s.clientName = "BREK"; p.checkIfHMO = true; s.isAllowICURate = true; p.icu = true; },
         "4000.00"},
        {"affiliated patient", [](auto&, auto& p, auto& s) { s.isTolvane = true; p.tolvane = true; }, "600.00"},
        {"affiliated patient, switch off", [](auto&, auto& p, auto&) { p.tolvane = true; }, "100.00"},
        {"international account, class A",
         [](auto&, auto& p, auto& s) { s.isInterNationalRate = true; p.international = true; }, "1100.00"},
        {"international account, class E",
         [](auto&, auto& p, auto& s) { s.isInterNationalRate = true; p.international = true; p.roomClass = "E"; }, "1500.00"},
        {"international account, class F keeps its rate",
         [](auto&, auto& p, auto& s) { s.isInterNationalRate = true; p.international = true; p.roomClass = "F"; }, "600.00"},
        {"intensive care", [](auto&, auto& p, auto& s) { s.isAllowICURate = true; p.icu = true; }, "4000.00"},
        {"intensive care, switch off", [](auto&, auto& p, auto&) { p.icu = true; }, "100.00"},
        {"HMO socialized: HMO in intensive care",
         [](auto&, auto& p, auto& s) { s.allowHMOSocializedPricing = true; p.hmo = true; p.icu = true; }, "5000.00"},
        {"HMO socialized: a null HMO ICU rate is 0",
         [](auto& r, auto& p, auto& s) { s.allowHMOSocializedPricing = true; p.hmo = true; p.icu = true; r.hmoIcuRate = Money(); },
         "0.00"},
        {"HMO socialized: HMO, class B",
         [](auto&, auto& p, auto& s) { s.allowHMOSocializedPricing = true; p.hmo = true; p.roomClass = "B"; }, "1200.00"},
        {"HMO socialized: not HMO in intensive care",
         [](auto&, auto& p, auto& s) { s.allowHMOSocializedPricing = true; p.icu = true; }, "4000.00"},
        {"HMO socialized: not HMO replaces the affiliated rate",
         [](auto&, auto& p, auto& s) {
             // Class C gives rate[2] = 300 instead of the affiliated 600 from rate[5]. The next
             // case uses class J, which has no A-I rate, and so keeps 600.
             s.allowHMOSocializedPricing = true; s.isTolvane = true; p.tolvane = true; p.roomClass = "C";
         }, "300.00"},
        {"HMO socialized: class outside A-I leaves the price",
         [](auto&, auto& p, auto& s) { s.allowHMOSocializedPricing = true; s.isTolvane = true; p.tolvane = true; p.roomClass = "J"; },
         "600.00"},
        {"HMO price to all: account VA with its mark-up",
         [](auto& r, auto& p, auto& s) {
             s.isAllowHMOPriceToAllPatients = true; p.hmo = true; p.accountNum = "VA";
             // The price is 1000 raised by 12.5 %: 1000 × 1.125 = 1125. It is read from rate[7]
             // even though the room is class A.
             p.accountMarkup = *Money::parse("12.5"); r.rate[7] = Money::fromInt(1000);
         }, "1125.00"},
        {"HMO price to all: VA on a rate of odd cents keeps the exact sum",
         [](auto& r, auto& p, auto& s) {
             s.isAllowHMOPriceToAllPatients = true; p.hmo = true; p.accountNum = "VA";
             // 99.99 × 1.125 = 112.48875, which shows as 112.49 at two places.
             p.accountMarkup = *Money::parse("12.5"); r.rate[7] = *Money::parse("99.99");
         }, "112.49"},
        {"HMO price to all: another account",
         [](auto& r, auto& p, auto& s) {
             // An account other than VA gets no mark-up, so rate[7] stands at 1000.
             s.isAllowHMOPriceToAllPatients = true; p.hmo = true; p.accountNum = "C001"; r.rate[7] = Money::fromInt(1000);
         }, "1000.00"},
        {"HMO price to all: not HMO in intensive care",
         [](auto&, auto& p, auto& s) { s.isAllowHMOPriceToAllPatients = true; p.icu = true; }, "4000.00"},
        {"HMO price to all: not HMO, class D",
         [](auto&, auto& p, auto& s) { s.isAllowHMOPriceToAllPatients = true; p.roomClass = "D"; }, "400.00"},
        {"hospital A socialized: HMO class B",
         [](auto&, auto& p, auto& s) { s.allowHospitalASocializedPricing = true; p.hmo = true; p.roomClass = "B"; }, "1200.00"},
        {"hospital A socialized: no intensive-care test",
         [](auto&, auto& p, auto& s) {
             // Class B with both the ICU switch and the ICU flag on still gives rate[1] = 200, so
             // this pricing never reaches the intensive-care rate.
             s.allowHospitalASocializedPricing = true; s.isAllowICURate = true; p.icu = true; p.roomClass = "B";
         }, "200.00"},
        {"the last step that applies wins",
         [](auto&, auto& p, auto& s) {
             // Affiliated alone gives 600 and ICU alone gives 4000; with both set, the ICU rate is
             // the one returned.
             s.isTolvane = true; p.tolvane = true; s.isAllowICURate = true; p.icu = true;
         }, "4000.00"},
    };
    // Each case rebuilds all three inputs, so nothing one lambda changes reaches the next case.
    for (const Case& c : cases) {
        // SCOPED_TRACE attaches the case name to any failure inside this iteration.
        SCOPED_TRACE(c.name);
        ExamRates r = rates();
        PatientRateFacts p = inPatient("A");
        RateSwitches s;
        c.setUp(r, p, s);
        // The 'a rate rounds to cents' case shows 100.005 rendered as 100.01 by this two-place
        // text.
        EXPECT_EQ(priceExam(r, p, s).toPlain(2), QString::fromUtf8(c.expected));
    }
}

// This is the VA case from the table, checked at full precision. The two-place 112.49 is only the
// text; the value stays 112.4888, from 99.99 × 1.125 = 112.48875.
TEST(ExamRatePolicy, TheVaMarkUpSumIsNotRoundedAgain) {
    ExamRates r = rates();
    r.rate[7] = *Money::parse("99.99");
    PatientRateFacts p = inPatient("A");
    p.hmo = true;
    p.accountNum = QStringLiteral("VA");
    p.accountMarkup = *Money::parse("12.5");
    RateSwitches s;
    s.isAllowHMOPriceToAllPatients = true;
    EXPECT_EQ(priceExam(r, p, s).toDecimalText(), QStringLiteral("112.4888"));
}

} // namespace
} // namespace orvan::test

// The out-patient form's surcharges on its grid: the Stat and Holiday boxes
// with the timer, the mark-up fee and the holiday-today rate.
#include "outpatient/OutPatientSurcharges.h"
#include "requests/ChargeGridFakes.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

using outpatient::OutPatientSurcharges;
using requests::ChargeRow;

// Dereferences the parsed value unchecked, so it is called only with well-formed amount literals.
Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// Rows of (department, price, quantity); the amounts are price × quantity.
void fill(requests::ChargeGrid& g, std::initializer_list<std::tuple<const char*, const char*, const char*>> rows) {
    // Rows are filled from row 1, after the caption row, and each row gets a distinct non-empty
    // code.
    int r = 1;
    for (const auto& [dept, price, qty] : rows) {
        g.updateRow(r++, [&](ChargeRow& row) {
            row.dept = QString::fromLatin1(dept);
            row.code = QStringLiteral("X%1").arg(r);
            row.price = money(price);
            row.quantity = QString::fromLatin1(qty);
            // The amount uses the grid's own quantity reading, so the filled rows and the
            // surcharged ones agree on odd quantities.
            row.amount = money(price) * requests::ChargeGrid::quantityValue(row.quantity);
        });
    }
}

QStringList amounts(const requests::ChargeGrid& g) {
    QStringList out;
    // Skips the caption row and the trailing entry row. A row with no amount shows as '-'.
    for (int r = 1; r < g.RowCount() - 1; ++r)
        out << (g.row(r).amount ? g.row(r).amount->toPlain() : QStringLiteral("-"));
    return out;
}

// With the mark-up on, Stat alone raises amounts by 30%: 100 becomes 130, and 2 × 200 becomes 520.
// Both boxes raise them by 50%: 150 and 600. A Holiday click applies only its own box, so the
// combined rate waits for the timer's tick. Clearing a box drops amounts to base at once, and the
// next tick restores whatever box is still ticked.
TEST(OutPatientSurcharges, TheBoxesAndTheTimerAsASequence) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    fill(g, {{"ZQ", "100.00", "1"}, {"PH", "200.00", "2"}});
    g.updateRow(3, [](ChargeRow& r) { r.dept = QStringLiteral("MD"); r.code = QStringLiteral("D1"); r.price = Money::fromInt(300); });
    OutPatientSurcharges s(g);
    s.isMarkup = true;
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList amounts;
        const char* total;
        const char* type;       // of row 1
    };
    const Step steps[] = {
        {"Stat ticked", [&] { s.chkStat_Click(true); }, {"130.00", "520.00", "-"}, "650.00", "STAT"},
        {"Holiday ticked: its click alone", [&] { s.chkHoliday_Click(true); }, {"130.00", "520.00", "-"}, "650.00", "STAT"},
        {"the tick settles both", [&] { s.Timer1_Timer(true, true); }, {"150.00", "600.00", "-"}, "750.00", "STAT"},
        {"Holiday cleared: as is at once", [&] { s.chkHoliday_Click(false); }, {"100.00", "400.00", "-"}, "500.00", "STAT"},
        {"the next tick: one box", [&] { s.Timer1_Timer(true, false); }, {"130.00", "520.00", "-"}, "650.00", "STAT"},
        {"Stat cleared", [&] { s.chkStat_Click(false); }, {"100.00", "400.00", "-"}, "500.00", "ROUTINE"},
        {"a tick with neither box does nothing", [&] { s.Timer1_Timer(false, false); }, {"100.00", "400.00", "-"}, "500.00",
         "ROUTINE"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        st.act();
        EXPECT_EQ(amounts(g), st.amounts);
        EXPECT_EQ(g.totalText(), QString::fromLatin1(st.total));
        EXPECT_EQ(g.row(1).type, QString::fromLatin1(st.type));
        EXPECT_EQ(g.row(3).type, QString());   // a row without an amount is left out
    }
}

// isMarkup is never set here, so neither a box nor the tick changes the amount, and no surcharged
// price is kept.
TEST(OutPatientSurcharges, OffWithoutTheSiteSwitch) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    fill(g, {{"ZQ", "100.00", "1"}});
    OutPatientSurcharges s(g);
    s.chkStat_Click(true);
    s.Timer1_Timer(true, true);
    EXPECT_EQ(amounts(g), QStringList{"100.00"});
    EXPECT_EQ(g.row(1).surchargedPrice, Money());
}

// Stat gives a unit price of 130 in every case. The amounts show that -2 and 0 are read as a
// quantity of 1, 2.5 as 2, and 3.5 as 4.
TEST(OutPatientSurcharges, QuantitiesReadAsTheRowAmountReadsThem) {
    for (const auto& [qty, amount] : {std::pair{"-2", "130.00"}, std::pair{"0", "130.00"}, std::pair{"2.5", "260.00"},
                                      std::pair{"3.5", "520.00"}}) {
        SCOPED_TRACE(qty);
        requests::ChargeGrid g(requests::outPatientGridForm());
        fill(g, {{"ZQ", "100.00", qty}});
        OutPatientSurcharges s(g);
        s.isMarkup = true;
        s.chkStat_Click(true);
        EXPECT_EQ(amounts(g), QStringList{QString::fromLatin1(amount)});
        EXPECT_EQ(g.row(1).surchargedPrice, Money::fromInt(130));
    }
}

// A holidayRate of 25 takes the exam's 100 to 125 in price, amount and surcharged price, and moves
// the cursor to Type. The PH row is refused. Stat then adds 30% to 125, giving 162.50.
TEST(OutPatientSurcharges, TheHolidayRateRaisesThePriceThenStatRaisesThat) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    fill(g, {{"PH", "80.00", "1"}, {"ZQ", "100.00", "1"}});
    OutPatientSurcharges s(g);
    s.isMarkup = true;
    s.holidayRate = Money::fromInt(25);
    g.setCurrentCell(1, requests::col::Code);
    EXPECT_FALSE(s.ApplyHolidayRate());                 // only exam rows
    g.setCurrentCell(2, requests::col::Code);
    EXPECT_TRUE(s.ApplyHolidayRate());
    EXPECT_EQ(g.row(2).price, Money::fromInt(125));
    EXPECT_EQ(g.row(2).amount, Money::fromInt(125));
    EXPECT_EQ(g.row(2).surchargedPrice, Money::fromInt(125));
    EXPECT_EQ(g.CurrentCol(), requests::col::Type);
    s.chkStat_Click(true);
    EXPECT_EQ(g.row(2).amount, money("162.50"));
    EXPECT_EQ(g.row(2).surchargedPrice, money("162.50"));
}

// The mark-up percentage comes from text. abc parses to no number and changes nothing. 10 raises
// the exam's 400 to 440 but leaves the PH row, so the total is 490. Clearing the mark-up restores
// the amounts.
TEST(OutPatientSurcharges, TheMarkUpKeepsTheQuantityAndTouchesExamsOnly) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    fill(g, {{"ZQ", "200.00", "2"}, {"PH", "50.00", "1"}});
    OutPatientSurcharges s(g);
    EXPECT_FALSE(s.grdMarkup_Click(QStringLiteral("abc")));   // no number: nothing picked
    EXPECT_EQ(amounts(g), (QStringList{"400.00", "50.00"}));
    EXPECT_TRUE(s.grdMarkup_Click(QStringLiteral("10")));
    EXPECT_EQ(amounts(g), (QStringList{"440.00", "50.00"}));
    EXPECT_EQ(g.row(1).price, Money::fromInt(200));           // the price itself stays
    EXPECT_EQ(g.totalText(), QStringLiteral("490.00"));
    s.markupCleared();
    EXPECT_EQ(amounts(g), (QStringList{"400.00", "50.00"}));
}

// Holiday alone adds 30%: the PH row's 40 becomes 52 (156 for 3), and the exam's 250 becomes 325.
// After row 1 is deleted, the rows that move up keep these values.
TEST(OutPatientSurcharges, EachRowKeepsItsOwnSurchargedPriceWhenARowAboveIsDeleted) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    fill(g, {{"ZQ", "100.00", "1"}, {"PH", "40.00", "3"}, {"ZQ", "250.00", "1"}});
    OutPatientSurcharges s(g);
    s.isMarkup = true;
    s.chkHoliday_Click(true);
    g.deleteRow(1);
    EXPECT_EQ(g.row(1).surchargedPrice, Money::fromInt(52));
    EXPECT_EQ(g.row(2).surchargedPrice, money("325.00"));
    EXPECT_EQ(g.row(1).amount, Money::fromInt(156));
}

} // namespace
} // namespace orvan::test

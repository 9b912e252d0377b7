// The prefill of a ward nurse's request into the out-patient form's grid.
#include "outpatient/OutRequestPrefill.h"
#include "platform/database/Recordset.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

using outpatient::NurseRequestLine;
namespace col = requests::col;

// Builds one line for visit 77001B and doctor D001. Its description is EXAM followed by the item,
// and its amount is per unit.
NurseRequestLine line(const char* item, const char* dept, const char* type, const char* qty, int amount, const char* req) {
    return {QStringLiteral("77001B"), QStringLiteral("D001"), QStringLiteral("DR. RAMON SANTOS"), QString::fromLatin1(item), QStringLiteral("EXAM ") + item,
            QString::fromLatin1(qty), QString::fromLatin1(dept), QString::fromLatin1(type), Money::fromInt(amount),
            QString::fromLatin1(req)};
}

// Only NEB passes the fixed-rate test, so only row 2 gets Y. The total is 1200 + 2 × 350 + 3 × 40
// = 2,020. The grid is marked changed and the cursor is left on row 1's Dept.
TEST(OutRequestPrefill, SeveralLinesEachWithItsRequestNumber) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    outpatient::OutPatientSurcharges s(g);
    const auto fill = outpatient::fillFromNurseRequest(
        g, s, {line("ABG", "ZQ", "ROUTINE", "1", 1200, "N1"), line("NEB", "ZQ", "ROUTINE", "2", 350, "N2"),
               line("10001", "PH", "ROUTINE", "3", 40, "N3")},
        [](const QString& item) { return item == QLatin1String("NEB"); }, false);
    EXPECT_EQ(fill.doctorId, QStringLiteral("D001"));
    EXPECT_EQ(fill.doctorName, QStringLiteral("DR. RAMON SANTOS"));
    ASSERT_EQ(g.RowCount(), 5);   // caption, three lines, the entry row
    EXPECT_EQ(g.row(2).amount, Money::fromInt(700));   // quantity × the request's amount
    EXPECT_EQ(g.row(2).price, Money::fromInt(350));
    EXPECT_EQ(g.row(2).fixRate, QStringLiteral("Y"));
    EXPECT_EQ(g.row(1).fixRate, QStringLiteral("N"));
    EXPECT_EQ(g.totalText(), QStringLiteral("2,020.00"));
    EXPECT_TRUE(g.mblnGridChanged);
    EXPECT_EQ(g.CurrentRow(), 1);
    EXPECT_EQ(g.CurrentCol(), col::Dept);
    // Each row keeps the request row it came from, and it travels with the row.
    g.deleteRow(1);
    EXPECT_EQ(g.row(1).nurse, (requests::NurseOrigin{"77001B", "N2", "ZQ", "NEB"}));
    EXPECT_EQ(g.row(2).nurse, (requests::NurseOrigin{"77001B", "N3", "PH", "10001"}));
}

// The STAT line ticks Stat as it arrives, so the row already there is raised from 100 to 130 and
// typed STAT. The STAT row itself stays at 200 until the tick raises it to 260, and row 1 is not
// raised a second time.
TEST(OutRequestPrefill, AStatLineTicksStatOverTheRowsBeforeItAndTheTickSettlesAll) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    outpatient::OutPatientSurcharges s(g);
    s.isMarkup = true;
    const auto fill = outpatient::fillFromNurseRequest(
        g, s, {line("ABG", "ZQ", "ROUTINE", "1", 100, "N1"), line("NEB", "ZQ", "STAT", "1", 200, "N2")},
        [](const QString&) { return false; }, false);
    EXPECT_TRUE(fill.statTicked);
    EXPECT_EQ(g.row(1).amount, Money::fromInt(130));   // the row already there, surcharged by the tick
    EXPECT_EQ(g.row(1).type, QStringLiteral("STAT"));
    EXPECT_EQ(g.row(2).amount, Money::fromInt(200));
    s.Timer1_Timer(fill.statTicked, false);               // the first tick after the load
    EXPECT_EQ(g.row(1).amount, Money::fromInt(130));
    EXPECT_EQ(g.row(2).amount, Money::fromInt(260));
}

// The box is ticked once, by the first STAT line: a later STAT line finds it
// ticked already, so a ROUTINE row between them keeps its type (the timer's
// tick raises its amount, never its type).
TEST(OutRequestPrefill, ALaterStatLineLeavesTheRoutineRowsBeforeIt) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    outpatient::OutPatientSurcharges s(g);
    s.isMarkup = true;
    const auto fill = outpatient::fillFromNurseRequest(
        g, s, {line("ABG", "ZQ", "STAT", "1", 100, "N1"), line("NEB", "ZQ", "ROUTINE", "1", 200, "N2"),
               line("CPT", "ZQ", "STAT", "1", 300, "N3")},
        [](const QString&) { return false; }, false);
    EXPECT_TRUE(fill.statTicked);
    // Row 1 is the first STAT line itself, so no row lay before the tick and row 1 stays at 100.
    // The timer's tick then raises all three by 30%: 130, 260 and 390.
    EXPECT_EQ((QStringList{g.row(1).type, g.row(2).type, g.row(3).type}), (QStringList{"STAT", "ROUTINE", "STAT"}));
    EXPECT_EQ((std::vector{g.row(1).amount, g.row(2).amount, g.row(3).amount}),
              (std::vector<std::optional<Money>>{Money::fromInt(100), Money::fromInt(200), Money::fromInt(300)}));
    s.Timer1_Timer(fill.statTicked, false);
    EXPECT_EQ(g.row(2).type, QStringLiteral("ROUTINE"));
    EXPECT_EQ((std::vector{g.row(1).amount, g.row(2).amount, g.row(3).amount}),
              (std::vector<std::optional<Money>>{Money::fromInt(130), Money::fromInt(260), Money::fromInt(390)}));
}

TEST(OutRequestPrefill, OnAHolidayEachExamRowIsRaisedOnce) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    outpatient::OutPatientSurcharges s(g);
    s.holidayRate = Money::fromInt(25);
    const auto fill = outpatient::fillFromNurseRequest(
        g, s, {line("ABG", "ZQ", "ROUTINE", "1", 100, "N1"), line("10001", "PH", "ROUTINE", "1", 40, "N2"),
               line("NEB", "ZQ", "ROUTINE", "2", 200, "N3")},
        [](const QString&) { return false; }, true);
    // The two exam rows are raised and the PH row keeps 40. Row 1 goes from 100 to 125.
    EXPECT_EQ(fill.raisedForHoliday, 2);
    EXPECT_EQ(g.row(1).price, Money::fromInt(125));
    EXPECT_EQ(g.row(2).price, Money::fromInt(40));
    // Row 3's 2 × 200 ends at 500, so the rate of 25 acts as a quarter of the amount; adding 25 to
    // each unit would give 450.
    EXPECT_EQ(g.row(3).amount, Money::fromInt(500));
    EXPECT_EQ(g.CurrentCol(), col::Dept);
}

// An empty request leaves only the caption and entry rows, still marks the grid changed, and names
// no doctor.
TEST(OutRequestPrefill, ARequestWithoutLinesLeavesTheEntryRow) {
    requests::ChargeGrid g(requests::outPatientGridForm());
    outpatient::OutPatientSurcharges s(g);
    const auto fill = outpatient::fillFromNurseRequest(g, s, {}, [](const QString&) { return false; }, false);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_TRUE(g.mblnGridChanged);
    EXPECT_TRUE(fill.doctorId.isEmpty());
}

// Lines are read from the recordset by column name, and the amount keeps its cents. The visit is
// passed with spaces around it, and the origin carries it trimmed, along with the request number,
// revenue and item.
TEST(OutRequestPrefill, LinesReadFromTheStatementsRecords) {
    const db::Recordset rs({"DoctorID", "DoctorName", "ItemID", "Exam", "Quantity", "RevenueID", "Type", "Amount", "Requestnum"},
                           {{"D001", "DR. X", "ABG", "ARTERIAL BLOOD GAS", "1", "ZQ", "STAT", "1200.50", "NR9"}});
    const auto lines = outpatient::nurseRequestLines(rs, QStringLiteral(" 77001B "));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].amount, *Money::parse(QStringLiteral("1200.50")));
    EXPECT_EQ(lines[0].requestNum, QStringLiteral("NR9"));
    EXPECT_EQ(lines[0].type, QStringLiteral("STAT"));
    EXPECT_EQ(requests::originOf(lines[0]), (requests::NurseOrigin{"77001B", "NR9", "ZQ", "ABG"}));
}

} // namespace
} // namespace orvan::test

// The older pharmacy request form's sending: the checks before the
// transaction, the two rows of each request under its own "PH" reference
// number (read nothing once it draws), the faults, and eight workstations at
// once.
#include "DbTest.h"
#include "support/Workstations.h"
#include "platform/database/Connection.h"
#include "supplies/PharmacySend.h"
#include "supplies/RequestStatus.h"

#include <gtest/gtest.h>

#include <set>

namespace orvan::test {
namespace {

using supplies::PharmacySend;
using supplies::SendRow;

// Builds a grid row whose look-up code (the sixth field) equals its code, so it passes the
// existence check. The remark carries an apostrophe so the save is seen to store it unchanged.
SendRow row(const QString& code, const QString& qty, bool generic = false) {
    return {code, "DESC " + code, "BID", qty, "R'EMARK", code, generic};
}
// Shared by every send here; its second field, 240001, is what the status list is loaded by below.
const supplies::SendHeader kHeader{"H1", "240001", "I", "D007"};

using PharmacySendTest = DbTest;

// refusal checks the rows top to bottom and returns the first message, or nullopt when the save
// may go ahead. Empty rows at the end are ignored, but an empty row between filled ones is
// refused. A text quantity is not refused here; it fails inside the save instead, as
// AFaultLeavesNothing shows.
TEST_P(PharmacySendTest, RefusalsInGridOrder) {
    struct Case { const char* name; std::vector<SendRow> rows; std::optional<QString> text; };
    SendRow failed = row("1001", "1");
    failed.foundCode = "1002";
    const QList<Case> cases = {
        {"nothing", {row("", ""), row("", "")}, "There is nothing to save."},
        {"a gap", {row("1001", "1"), row("", ""), row("1003", "1")}, "Code is Missing. Please check your entry."},
        {"trailing empty rows", {row("1001", "1"), row("", "")}, std::nullopt},
        {"code not its look-up's", {row("1001", "1"), failed}, "Code Not Exists!"},
        {"quantity 0", {row("1001", "0")}, "Quantity should be greater than zero!"},
        {"quantity -1", {row("1001", "-1")}, "Quantity should be greater than zero!"},
        {"a text quantity passes to the save", {row("1001", "ABC")}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PharmacySend::refusal(c.rows), c.text);
    }
}

TEST_P(PharmacySendTest, TwoRowsTwoReferenceNumbers) {
    // From its first draw to its commit the save holds the counters' turns
    // every other workstation waits for: it reads nothing then.
    QStringList late;
    bool drawn = false;
    // Marks the first statement that touches CounterValue and records every SELECT issued from
    // then on.
    db().setStatementHook([&](const QString& sql) {
        drawn = drawn || sql.contains(QLatin1String("CounterValue"));
        if (drawn && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            late << sql;
    });
    // The trailing empty row is skipped, so two rows draw two numbers, PH1 and PH2. Quantity "2.0"
    // is stored as 2, and the generic flag is stored as "1" or "0".
    const auto refs = PharmacySend::send(db(), kHeader, {row("1001", "2.0", true), row("1003", "1"), row("", "")}, "0001");
    db().setStatementHook({});
    EXPECT_EQ(late, QStringList()) << "read after the draw";
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0], "PH1");
    EXPECT_EQ(refs[1], "PH2");
    const db::Recordset log = db().query(QStringLiteral(
        "SELECT ItemID, Quantity, Frequency, UserID, ReferenceNum, Remarks, GenericFlag, Description, DoctorID, RevenueID, "
        "RequestNum FROM STATION.tbNurseLogBook ORDER BY ReferenceNum"));
    ASSERT_EQ(log.recordCount(), 2);
    EXPECT_EQ(log.number(0, "Quantity"), 2);
    EXPECT_EQ(log.text(0, "GenericFlag"), "1");
    EXPECT_EQ(log.text(1, "GenericFlag"), "0");
    EXPECT_EQ(log.text(0, "Remarks"), "R'EMARK");
    EXPECT_EQ(log.text(0, "Description"), "DESC 1001");
    EXPECT_EQ(log.text(0, "UserID"), "0001");
    EXPECT_EQ(log.text(0, "DoctorID"), "");
    const db::Recordset comm = db().query(QStringLiteral(
        "SELECT ItemID, Quantity, RefNum, RequestNum, Description, RevenueID FROM STATION.tbNurseCommunicationFile ORDER BY RefNum"));
    ASSERT_EQ(comm.recordCount(), 2);
    EXPECT_EQ(comm.text(0, "RefNum"), "PH1");
    EXPECT_EQ(comm.text(0, "Description"), "");
    // One request number names both rows, so the status list lists it once
    // and its revoke marks both.
    EXPECT_EQ(comm.text(0, "RequestNum"), log.text(0, "RequestNum"));
    // Loaded by the header's 240001, the list shows both requests; revoking the first marks
    // exactly one row in each table.
    const supplies::RequestStatus list(db(), supplies::StatusListKind::pharmacy());
    const auto lines = list.load("240001");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(list.revoke(lines[0]), supplies::RevokeResult::Done);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RecordStatus = 'R'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE RecordStatus = 'R'")).toInt(), 1);
}

TEST_P(PharmacySendTest, AFaultLeavesNothing) {
    const std::vector<SendRow> rows{row("1001", "1"), row("1003", "2")};
    // Fails statement k of the send, for k from 1 up. Every failed run must leave both tables
    // empty and the PHREFNUM counter still at 1, so the number drawn goes back too.
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE(k);
        db().failNthStatement(k);
        bool failed = false;
        try {
            PharmacySend::send(db(), kHeader, rows, "0001");
        } catch (const std::exception&) {
            failed = true;
        }
        db().failNthStatement(0);
        // The first k beyond the send's statement count injects no fault, so that run saves its
        // two rows and the loop ends.
        if (!failed)
            break;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook")).toInt(), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile")).toInt(), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT CounterValue FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = 'PHREFNUM'"))
                      .toInt(),
                  1);
    }
    // A quantity that is no number fails the same way.
    EXPECT_ANY_THROW(PharmacySend::send(db(), kHeader, {row("1001", "1"), row("1003", "")}, "0001"));
    // The count is still 2, the rows of the run that succeeded, so the send with the empty
    // quantity added nothing.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook")).toInt(), 2);
}

TEST_P(PharmacySendTest, EightWorkstationsNeverShareAReference) {
    constexpr int kStations = 8;
    constexpr int kEach = 3;
    // Eight connections each send three single-row requests at the same time, 24 in all. The set
    // drops duplicates, so any shared reference brings the count below 24.
    const auto got = atOnce(kStations, [this] { return openAnother(); }, [&](db::Connection& c, int) {
        QStringList refs;
        for (int i = 0; i < kEach; ++i)
            for (const QString& r : PharmacySend::send(c, kHeader, {row("1001", "1")}, "0001"))
                refs << r;
        return refs;
    });
    std::set<QString> all;
    for (const QStringList& refs : got)
        all.insert(refs.begin(), refs.end());
    EXPECT_EQ(int(all.size()), kStations * kEach);
}

ORVAN_BOTH_BACKENDS(PharmacySendTest);

} // namespace
} // namespace orvan::test

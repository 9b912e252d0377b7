// The full save and the status-only save of the result store: save modes,
// the marks of the request and of its nurse-station rows, faults and two
// workstations at once.
#include "ResultStoreFixture.h"
#include "platform/database/DbError.h"
#include "platform/database/Schema.h"
#include "support/Workstations.h"

namespace orvan::test {
namespace {

using results::FullSave;
using results::ResultStore;

class ResultSaveTest : public ResultStoreTest {
protected:
    void SetUp() override {
        ResultStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setSite(QStringLiteral("TOV"));
    }
    Request nurseRequest(const QString& num, const QString& nurseNum) {
        Request r;
        r.requestNum = num;
        r.nurseRequestNum = nurseNum;
        addRequest(r);
        addStationRows(r.idNum, r.itemId, nurseNum);
        return r;
    }
    QVariant logBook(const QString& nurseNum, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM STATION.tbNurseLogBook WHERE RequestNum = ?").arg(QString::fromLatin1(column)),
                           {nurseNum});
    }
    // Nothing of a save is left: no header, no entry, the request and the
    // station rows as they were.
    void expectNothingSaved(const Request& r, const QString& status = QStringLiteral("X")) {
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook")), 0);
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 0);
        EXPECT_EQ(requestStatus(r.requestNum), status);
        if (!r.nurseRequestNum.isEmpty()) {
            EXPECT_EQ(stationStatuses(r.nurseRequestNum), (QStringList{QStringLiteral("X"), QStringLiteral("X")}));
        }
    }
    void resetStation(const QString& nurseNum) {
        db().execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE RequestNum = ?"), {nurseNum});
        db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X', ResultDate = NULL WHERE RequestNum = ?"), {nurseNum});
    }
};

TEST_P(ResultSaveTest, SaveModesAndMarks) {
    ResultStore store(db());
    const Request r = nurseRequest(QStringLiteral("600"), QStringLiteral("N600"));
    const QStringList W = {QStringLiteral("W"), QStringLiteral("W")};
    const QStringList X = {QStringLiteral("X"), QStringLiteral("X")};

    // A first save: mode "0", the request and its station rows resulted.
    EXPECT_EQ(store.save(standardSave(r)), QStringLiteral("0"));
    EXPECT_EQ(requestStatus(r.requestNum), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N600")), W);
    EXPECT_EQ(logBook(QStringLiteral("N600"), "ResultDate").toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(10, 15)));
    EXPECT_EQ(logBook(QStringLiteral("N600"), "ResultBy").toString(), QStringLiteral("0001"));

    // A second, of the stored result: mode "1", no marks.
    resetStation(QStringLiteral("N600"));
    EXPECT_EQ(store.save(standardSave(r, true)), QStringLiteral("1"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N600")), X);

    // The header outlives a cancellation: opened as new, the save goes in
    // mode "1", marks, and the re-entered values are read back.
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {r.requestNum});
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = ?"), {r.requestNum});
    FullSave again = standardSave(r, false, QStringLiteral("RE-ENTERED"));
    again.entry.args[2] = QStringLiteral("7.41");
    EXPECT_EQ(store.save(again), QStringLiteral("1"));
    EXPECT_EQ(requestStatus(r.requestNum), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N600")), W);
    EXPECT_EQ(store.entry(r.requestNum)->at(2), QStringLiteral("7.41"));
    EXPECT_EQ(store.header(r.requestNum)->interpretation, QStringLiteral("RE-ENTERED"));
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook")), 1);
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 1);

    // A stored interpretation kept on request: the header's and the entry
    // row's, each as it was, though the save sends none.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Interpretation = 'ENTRY TEXT' WHERE RequestNum = ?"),
                 {r.requestNum});
    FullSave keep = standardSave(r, true, QString());
    keep.keepStoredInterpretation = true;
    EXPECT_EQ(store.save(keep), QStringLiteral("1"));
    EXPECT_EQ(store.header(r.requestNum)->interpretation, QStringLiteral("RE-ENTERED"));
    EXPECT_EQ(store.entry(r.requestNum)->text(QStringLiteral("Interpretation")), QStringLiteral("ENTRY TEXT"));
    // Without the request the empty text is stored.
    EXPECT_EQ(store.save(standardSave(r, true, QString())), QStringLiteral("1"));
    EXPECT_EQ(store.header(r.requestNum)->interpretation, QString());
}

TEST_P(ResultSaveTest, TheRequestTurnsWFromXAndStaysW) {
    ResultStore store(db());
    Request r = nurseRequest(QStringLiteral("610"), QStringLiteral("N610"));
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'W' WHERE RequestNum = ?"), {r.requestNum});
    store.save(standardSave(r));
    EXPECT_EQ(requestStatus(r.requestNum), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N610")), (QStringList{QStringLiteral("W"), QStringLiteral("W")}));

    // A missing request row is skipped; the station rows are still marked.
    Request gone;
    gone.requestNum = QStringLiteral("611");
    gone.nurseRequestNum = QStringLiteral("N611");
    addStationRows(gone.idNum, gone.itemId, QStringLiteral("N611"));
    store.markResulted(false, standardSave(gone).station, QDateTime(QDate(2026, 12, 3), QTime(9, 0)), QStringLiteral("0002"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N611")), (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
    EXPECT_EQ(logBook(QStringLiteral("N611"), "ResultBy").toString(), QStringLiteral("0002"));
}

TEST_P(ResultSaveTest, ARevokedRequestRollsTheSaveBack) {
    ResultStore store(db());
    Request r = nurseRequest(QStringLiteral("620"), QStringLiteral("N620"));
    // Revoked by another workstation after the form read it, before the save.
    {
        auto other = openAnother();
        other->execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = ?"),
                       {r.requestNum});
    }
    EXPECT_THROW(store.save(standardSave(r)), results::RequestRevoked);
    expectNothingSaved(r, QStringLiteral("R"));
    EXPECT_THROW(store.markResulted(false, standardSave(r).station, {}, QStringLiteral("0001")), results::RequestRevoked);
    expectNothingSaved(r, QStringLiteral("R"));
    // A stored result opened from the inquiry writes no mark, so it saves.
    EXPECT_NO_THROW(store.markResulted(true, standardSave(r).station, {}, QStringLiteral("0001")));
}

// Which nurse rows a mark reaches.
TEST_P(ResultSaveTest, OnlyTheRightNurseRowsAreMarked) {
    ResultStore store(db());
    const QStringList W = {QStringLiteral("W"), QStringLiteral("W")};
    const QStringList X = {QStringLiteral("X"), QStringLiteral("X")};
    // Another nurse request of the same patient and exam stays as it was.
    addStationRows(QStringLiteral("A1"), QStringLiteral("ABG01"), QStringLiteral("N699"));

    // A nurse request.
    store.save(standardSave(nurseRequest(QStringLiteral("630"), QStringLiteral("N630"))));
    EXPECT_EQ(stationStatuses(QStringLiteral("N630")), W);

    // A section request: its own log-book row, under the request number.
    Request section;
    section.requestNum = section.nurseRequestNum = QStringLiteral("631");
    addRequest(section);
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, PatientType, RevenueID, ItemID, RequestNum, RecordStatus) "
                                "VALUES ('A1', 'I', 'ZQ', 'ABG01', '631', 'X')"));
    store.save(standardSave(section));
    EXPECT_EQ(stationStatuses(QStringLiteral("631")), QStringList{QStringLiteral("W")});

    // An in-patient cash-basis request: no nurse number, its own log-book row.
    Request cash;
    cash.requestNum = QStringLiteral("632");
    cash.refNum = QStringLiteral("OR33001");
    addRequest(cash);
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, PatientType, RevenueID, ItemID, RequestNum, RecordStatus) "
                                "VALUES ('A1', 'I', 'ZQ', 'ABG01', '632', 'X')"));
    store.save(standardSave(cash));
    EXPECT_EQ(stationStatuses(QStringLiteral("632")), QStringList{QStringLiteral("W")});

    // A request from a row added beyond a nurse's rows: nothing, not even a
    // row without a number.
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, PatientType, RevenueID, ItemID, RequestNum, RecordStatus) "
                                "VALUES ('A1', 'I', 'ZQ', 'ABG01', '', 'X')"));
    Request added;
    added.requestNum = QStringLiteral("633");
    addRequest(added);
    store.save(standardSave(added));
    EXPECT_EQ(stationStatuses(QStringLiteral("")), QStringList{QStringLiteral("X")});
    EXPECT_EQ(requestStatus(QStringLiteral("633")), QStringLiteral("W"));

    // A walk-in without station rows: nothing, no error.
    Request walkIn;
    walkIn.requestNum = QStringLiteral("634");
    walkIn.patientType = QStringLiteral("W");
    walkIn.hospNum = walkIn.idNum = QStringLiteral("W90001");
    walkIn.refNum = QStringLiteral("OR33002");
    addRequest(walkIn);
    EXPECT_NO_THROW(store.save(standardSave(walkIn)));
    EXPECT_EQ(requestStatus(QStringLiteral("634")), QStringLiteral("W"));

    // A check that returns two rows: the first is marked.
    Request twice = nurseRequest(QStringLiteral("635"), QStringLiteral("N635"));
    addStationRows(twice.idNum, twice.itemId, QStringLiteral("N635"));
    store.save(standardSave(twice));
    const db::Recordset rs = db().query(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseLogBook WHERE RequestNum = 'N635' "
                                                       "ORDER BY LogBookID"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RecordStatus")), QStringLiteral("W"));
    EXPECT_EQ(rs.text(1, QStringLiteral("RecordStatus")), QStringLiteral("X"));

    EXPECT_EQ(stationStatuses(QStringLiteral("N699")), X);
}

// The communication file is checked with the caller's visit, the log book
// with the admission number the form shows.
TEST_P(ResultSaveTest, TheLogBookIsCheckedWithTheAdmissionTheFormShows) {
    Request r = nurseRequest(QStringLiteral("640"), QStringLiteral("N640"));
    addStationRows(QStringLiteral("A1B"), r.itemId, QStringLiteral("N640"));
    results::FullSave s = standardSave(r);
    s.station.admissionNum = QStringLiteral("A1B");
    ResultStore(db()).save(s);
    const auto statusAt = [this](const char* table, const char* idNum) {
        return db().scalar(QStringLiteral("SELECT RecordStatus FROM %1 WHERE RequestNum = 'N640' AND IdNum = ?").arg(QLatin1String(table)),
                           {QLatin1String(idNum)}).toString();
    };
    EXPECT_EQ(statusAt("STATION.tbNurseCommunicationFile", "A1"), QStringLiteral("W"));
    EXPECT_EQ(statusAt("STATION.tbNurseCommunicationFile", "A1B"), QStringLiteral("X"));
    EXPECT_EQ(statusAt("STATION.tbNurseLogBook", "A1B"), QStringLiteral("W"));
    EXPECT_EQ(statusAt("STATION.tbNurseLogBook", "A1"), QStringLiteral("X"));
}

// Every resulted request of the demo opens its stored result: a request of
// a form type whose result the demo does not store stays charged.
TEST_P(ResultSaveTest, EveryResultedDemoRequestHasItsResult) {
    db::DemoOptions o;
    o.patients = 40;
    o.site = QStringLiteral("TOV");
    o.now = db().serverNow();
    db::Demo::load(db(), o);
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestStatus = 'W'")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster m WHERE m.RequestStatus = 'W' AND NOT "
                                         "EXISTS (SELECT 1 FROM CLINICAL_AREA.tbOrvanLogBook l WHERE l.RequestNum = m.RequestNum)"))
                  .toInt(),
              0);
    // The ward's rows agree with their requests.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster m JOIN STATION.tbNurseLogBook l "
                                         "ON l.RequestNum = m.NurseRequestNum AND l.IdNum = m.IdNum "
                                         "WHERE l.RecordStatus <> m.RequestStatus"))
                  .toInt(),
              0);
}

TEST_P(ResultSaveTest, AFaultAtAnyStatementLeavesNothing) {
    ResultStore store(db());
    const Request r = nurseRequest(QStringLiteral("640"), QStringLiteral("N640"));
    // Count the statements of one full save, then fail each in turn.
    int statements = 0;
    {
        db::Transaction probe(db());
        const int before = db().statementCount();
        store.save(standardSave(r));
        statements = db().statementCount() - before;
    }   // rolled back
    expectNothingSaved(r);
    ASSERT_GE(statements, 7);
    for (int k = 1; k <= statements; ++k) {
        SCOPED_TRACE(k);
        db().failNthStatement(k);
        EXPECT_THROW(store.save(standardSave(r)), db::DbError);
        db().failNthStatement(0);
        expectNothingSaved(r);
    }
    // The status-only save alike.
    {
        db::Transaction probe(db());
        const int before = db().statementCount();
        store.markResulted(false, standardSave(r).station, {}, QStringLiteral("0001"));
        statements = db().statementCount() - before;
    }
    ASSERT_GE(statements, 3);
    for (int k = 1; k <= statements; ++k) {
        SCOPED_TRACE(k);
        db().failNthStatement(k);
        EXPECT_THROW(store.markResulted(false, standardSave(r).station, {}, QStringLiteral("0001")), db::DbError);
        db().failNthStatement(0);
        expectNothingSaved(r);
    }
    store.save(standardSave(r));
    EXPECT_EQ(requestStatus(r.requestNum), QStringLiteral("W"));
}

TEST_P(ResultSaveTest, TwoWorkstationsSavingOneNewResultLeaveOneOfEach) {
    const Request r = nurseRequest(QStringLiteral("650"), QStringLiteral("N650"));
    const FullSave s = standardSave(r);
    atOnce(2, [this] { return openAnother(); },
           [&](db::Connection& c, int) { return QStringList{ResultStore(c).save(s)}; });
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook")), 1);
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 1);
    EXPECT_EQ(requestStatus(r.requestNum), QStringLiteral("W"));
}

// The demo's charged ward requests carry their nurse rows: a first save
// marks real rows; the in-patient on cash basis marks its own log-book row.
TEST_P(ResultSaveTest, TheDemosRequestsMarkTheirStationRows) {
    db::DemoOptions o;
    o.patients = 40;
    o.site = QStringLiteral("TOV");
    o.now = db().serverNow();
    db::Demo::load(db(), o);
    ResultStore store(db());
    for (const bool cash : {false, true}) {
        SCOPED_TRACE(cash);
        const db::Recordset rs = db().query(
            cash ? QStringLiteral("SELECT m.RequestNum, m.HospNum, m.IdNum, m.ItemID, m.NurseRequestNum, m.RefNum FROM "
                                  "CLINICAL_AREA.tbOrvanMaster m JOIN STATION.tbNurseLogBook l ON l.RequestNum = m.RequestNum "
                                  "WHERE m.RefNum LIKE 'OR%' AND m.PatientType = 'I' AND m.RequestStatus = 'X' "
                                  "AND (m.NurseRequestNum IS NULL OR m.NurseRequestNum = '')")
                 : QStringLiteral("SELECT m.RequestNum, m.HospNum, m.IdNum, m.ItemID, m.NurseRequestNum, m.RefNum FROM "
                                  "CLINICAL_AREA.tbOrvanMaster m JOIN STATION.tbNurseCommunicationFile f "
                                  "ON f.RequestNum = m.NurseRequestNum AND f.IdNum = m.IdNum "
                                  "WHERE m.RequestStatus = 'X' AND f.RecordStatus = 'X'"));
        ASSERT_GT(rs.recordCount(), 0);
        Request r;
        r.requestNum = rs.text(0, QStringLiteral("RequestNum"));
        r.hospNum = rs.text(0, QStringLiteral("HospNum"));
        r.idNum = rs.text(0, QStringLiteral("IdNum"));
        r.itemId = rs.text(0, QStringLiteral("ItemID"));
        r.nurseRequestNum = rs.text(0, QStringLiteral("NurseRequestNum"));
        r.refNum = rs.text(0, QStringLiteral("RefNum"));
        store.save(standardSave(r));
        EXPECT_EQ(requestStatus(r.requestNum), QStringLiteral("W"));
        const QString key = cash ? r.requestNum : r.nurseRequestNum;
        EXPECT_EQ(stationStatuses(key), cash ? QStringList{QStringLiteral("W")}
                                             : (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
    }
}

ORVAN_BOTH_BACKENDS(ResultSaveTest);

} // namespace
} // namespace orvan::test

// The marks X, W and R on the ward stations' rows, and the section's own
// log-book rows.
#include "RequestsFixture.h"
#include "requests/NursePrefill.h"
#include "requests/NurseStationMarks.h"

namespace orvan::test {
namespace {

using requests::LogBookLine;
using requests::NurseRequestKey;
using requests::NurseStationMarks;

// Each test writes ward rows through nurseRow or addLogBook and marks them through
// NurseStationMarks for department ZQ. It then compares both files through comm and log, whose
// expected lists follow the order of the inserts.
class NurseMarksTest : public RequestsTest {
protected:
    // A ward nurse's request in both files.
    void nurseRow(const QString& idNum, const QString& item, const QString& requestNum,
                  const QString& dept = QStringLiteral("ZQ")) {
        // Both rows share admission, department, item and nurse request number, and leave
        // RecordStatus and ReferenceNum unset, which comm and log read as empty fields.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, "
                                    "ItemID, RequestNum, RequestDate) VALUES (?, 'H100', 'I', ?, ?, ?, ?)"),
                     {idNum, dept, item, requestNum, db().serverNow()});
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "RequestNum, RequestDate, UserID) VALUES (?, 'H100', 'I', ?, ?, ?, ?, 'WARD')"),
                     {idNum, dept, item, requestNum, db().serverNow()});
    }
    // "status|reference|by" of each row of a file for the admission, item order.
    QStringList comm() {
        // Each row reads as "IdNum|ItemID|RecordStatus|ReferenceNum", so an unmarked row ends in
        // "||".
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum FROM STATION.tbNurseCommunicationFile ORDER BY CommID"));
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QStringList{rs.text(i, QStringLiteral("IdNum")), rs.text(i, QStringLiteral("ItemID")),
                               rs.text(i, QStringLiteral("RecordStatus")), rs.text(i, QStringLiteral("ReferenceNum"))}
                       .join(QLatin1Char('|'));
        return out;
    }
    // Adds ProcessBy, the employee the charge passed, and ResultBy, the employee the result
    // passed, to the four fields comm reads.
    QStringList log() {
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT IdNum, ItemID, RecordStatus, ReferenceNum, ProcessBy, ResultBy FROM STATION.tbNurseLogBook ORDER BY LogBookID"));
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QStringList{rs.text(i, QStringLiteral("IdNum")), rs.text(i, QStringLiteral("ItemID")),
                               rs.text(i, QStringLiteral("RecordStatus")), rs.text(i, QStringLiteral("ReferenceNum")),
                               rs.text(i, QStringLiteral("ProcessBy")), rs.text(i, QStringLiteral("ResultBy"))}
                       .join(QLatin1Char('|'));
        return out;
    }
    // Fields in order: patient type I, admission 240001, item, department ZQ, the ward's nurse
    // request number, and the request's own number, which stays empty unless given.
    static NurseRequestKey key(const QString& item, const QString& nurseRequest, const QString& requestNum = {}) {
        return {QStringLiteral("I"), QStringLiteral("240001"), item, QStringLiteral("ZQ"), nurseRequest, requestNum};
    }
    // The request row a charge row was filled from.
    static requests::NurseOrigin origin(const QString& item, const QString& nurseRequest,
                                        const QString& dept = QStringLiteral("ZQ")) {
        // Fields in order: admission 240001, nurse request number, department, item; the
        // refused-origin trace reads them back as idNum, requestNum, department and itemId.
        return {QStringLiteral("240001"), nurseRequest, dept, item};
    }
    // The item and description carry padding so the test that adds this line can check they are
    // stored trimmed; the request number and slip come from the caller.
    static LogBookLine sectionRow(const QString& item, const QString& requestNum, const QString& slip) {
        LogBookLine l;
        l.hospNum = QStringLiteral("H100");
        l.idNum = QStringLiteral("240001");
        l.itemId = QStringLiteral(" ") + item + QStringLiteral(" ");
        l.description = QStringLiteral("ARTERIAL BLOOD GAS ");
        l.amount = Money::fromInt(1200);
        l.employee = QStringLiteral("0007");
        l.chargeSlip = slip;
        l.department = QStringLiteral("ZQ");
        l.patientType = QStringLiteral("I");
        l.requestNum = requestNum;
        l.quantity = 1;
        return l;
    }
};

// The charge matches on admission, nurse request number and item. So the padded " ABG " still
// finds N1's row, while the ABG row of admission 240099, under the same request number, stays
// blank.
TEST_P(NurseMarksTest, ANurseRequestMarksItsOwnRowsOnly) {
    nurseRow(QStringLiteral("240001"), QStringLiteral("ABG"), QStringLiteral("N1"));
    nurseRow(QStringLiteral("240001"), QStringLiteral("NEB"), QStringLiteral("N2"));
    nurseRow(QStringLiteral("240099"), QStringLiteral("ABG"), QStringLiteral("N1"));   // another admission
    NurseStationMarks marks(db(), QStringLiteral("ZQ"));
    // One moment is passed to every charge and mark of the test.
    const QDateTime at = db().serverNow();
    marks.markCharged(origin(QStringLiteral(" ABG "), QStringLiteral("N1")), QStringLiteral("C5ZQ"), QStringLiteral("0007"), at);
    marks.markCharged(origin(QStringLiteral("NEB"), QStringLiteral("N2")), QStringLiteral("C5ZQ"), QStringLiteral("0007"), at);
    // With no nurse request number the charge finds no ward row and returns without throwing,
    // unlike the refused origins later, which throw RequestTaken.
    marks.markCharged(origin(QStringLiteral("CPT"), QString()), QStringLiteral("C5ZQ"), QStringLiteral("0007"), at);   // the user's extra row
    EXPECT_EQ(comm(), (QStringList{QStringLiteral("240001|ABG|X|C5ZQ"), QStringLiteral("240001|NEB|X|C5ZQ"),
                                   QStringLiteral("240099|ABG||")}));
    EXPECT_EQ(log(), (QStringList{QStringLiteral("240001|ABG|X|C5ZQ|0007|"), QStringLiteral("240001|NEB|X|C5ZQ|0007|"),
                                  QStringLiteral("240099|ABG||||")}));
    // Only the two charged log-book rows get a ProcessDate.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE ProcessDate IS NOT NULL")).toInt(), 2);

    // The result turns X into W and stamps ResultBy, while the cancellation turns X into R and
    // leaves ResultBy empty. Both keep slip C5ZQ and ProcessBy 0007.
    marks.markResulted(key(QStringLiteral("ABG"), QStringLiteral("N1")), at, QStringLiteral("0009"));
    marks.markRevoked(key(QStringLiteral("NEB"), QStringLiteral("N2")));
    EXPECT_EQ(comm(), (QStringList{QStringLiteral("240001|ABG|W|C5ZQ"), QStringLiteral("240001|NEB|R|C5ZQ"),
                                   QStringLiteral("240099|ABG||")}));
    EXPECT_EQ(log(), (QStringList{QStringLiteral("240001|ABG|W|C5ZQ|0007|0009"), QStringLiteral("240001|NEB|R|C5ZQ|0007|"),
                                  QStringLiteral("240099|ABG||||")}));
}

// addLogBook writes one row already marked X, with the employee as both ProcessBy and UserID, the
// slip as ReferenceNum, the padding trimmed and no Packageid.
TEST_P(NurseMarksTest, ASectionRequestGetsItsOwnLogBookRowWhichTheResultMarks) {
    NurseStationMarks marks(db(), QStringLiteral("ZQ"));
    marks.addLogBook(sectionRow(QStringLiteral("ABG"), QStringLiteral("41"), QStringLiteral("C6ZQ")));
    const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM STATION.tbNurseLogBook"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("HospNum")), QStringLiteral("H100"));
    // ItemID and Description read back without the padding sectionRow gave them.
    EXPECT_EQ(rs.text(0, QStringLiteral("ItemID")), QStringLiteral("ABG"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Description")), QStringLiteral("ARTERIAL BLOOD GAS"));
    EXPECT_EQ(Money::fromVariant(rs.value(0, QStringLiteral("Amount"))), Money::fromInt(1200));
    EXPECT_EQ(rs.text(0, QStringLiteral("ProcessBy")), QStringLiteral("0007"));
    EXPECT_EQ(rs.text(0, QStringLiteral("UserID")), QStringLiteral("0007"));
    EXPECT_EQ(rs.text(0, QStringLiteral("ReferenceNum")), QStringLiteral("C6ZQ"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RevenueID")), QStringLiteral("ZQ"));
    EXPECT_EQ(rs.text(0, QStringLiteral("PatientType")), QStringLiteral("I"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RequestNum")), QStringLiteral("41"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RecordStatus")), QStringLiteral("X"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("Packageid")));

    // The request's nurse request number is its own number.
    marks.markResulted(key(QStringLiteral("ABG"), QStringLiteral("41"), QStringLiteral("41")), db().serverNow(),
                       QStringLiteral("0009"));
    // The result finds the row by request number 41 and stamps W and 0009.
    EXPECT_EQ(log(), QStringList{QStringLiteral("240001|ABG|W|C6ZQ|0007|0009")});
    marks.markRevoked(key(QStringLiteral("ABG"), QStringLiteral("41"), QStringLiteral("41")));
    // Cancelling after the result turns W into R and keeps ResultBy 0009.
    EXPECT_EQ(log(), QStringList{QStringLiteral("240001|ABG|R|C6ZQ|0007|0009")});
}

TEST_P(NurseMarksTest, ACashBasisRequestIsFoundUnderItsRequestNumber) {
    NurseStationMarks marks(db(), QStringLiteral("ZQ"));
    marks.addLogBook(sectionRow(QStringLiteral("ABG"), QStringLiteral("42"), QString()));   // a cash-basis save draws no slip
    marks.addLogBook(sectionRow(QStringLiteral("ABG"), QStringLiteral("43"), QStringLiteral("C7ZQ")));
    // Stored without a nurse request number.
    marks.markResulted(key(QStringLiteral("ABG"), QString(), QStringLiteral("42")), db().serverNow(), QStringLiteral("0009"));
    // Row 42 has no slip, so its ReferenceNum stays empty. The key, with no nurse request number,
    // finds it by request number 42 and leaves row 43 at X.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("240001|ABG|W||0007|0009"), QStringLiteral("240001|ABG|X|C7ZQ|0007|")}));
    marks.markRevoked(key(QStringLiteral("ABG"), QString(), QStringLiteral("42")));
    EXPECT_EQ(log(), (QStringList{QStringLiteral("240001|ABG|R||0007|0009"), QStringLiteral("240001|ABG|X|C7ZQ|0007|")}));
    // Nor is any communication-file row touched by a request without one.
    nurseRow(QStringLiteral("240001"), QStringLiteral("ABG"), QString());
    // A key without a nurse request number does not match the ward row whose RequestNum is empty,
    // so that row stays unmarked.
    marks.markRevoked(key(QStringLiteral("ABG"), QString(), QStringLiteral("99")));
    EXPECT_EQ(comm(), QStringList{QStringLiteral("240001|ABG||")});
}

// The two ward rows are identical in every key: the charge marks the one read first, and the
// second stays blank.
TEST_P(NurseMarksTest, OnlyTheFirstOfTwoMatchingRowsIsMarked) {
    nurseRow(QStringLiteral("240001"), QStringLiteral("ABG"), QStringLiteral("N1"));
    nurseRow(QStringLiteral("240001"), QStringLiteral("ABG"), QStringLiteral("N1"));
    NurseStationMarks(db(), QStringLiteral("ZQ"))
        .markCharged(origin(QStringLiteral("ABG"), QStringLiteral("N1")), QStringLiteral("C8ZQ"), QStringLiteral("0007"),
                     db().serverNow());
    EXPECT_EQ(comm(), (QStringList{QStringLiteral("240001|ABG|X|C8ZQ"), QStringLiteral("240001|ABG||")}));
}

// The charge claims the row it was filled from by admission, nurse request
// number, department and code: a request holding rows of two departments
// has each claimed on its own, a row claimed already is refused with
// nothing marked, and a log-book row no longer pending keeps its mark.
TEST_P(NurseMarksTest, AChargeClaimsTheRowItWasFilledFromOnce) {
    // N1 holds a ZQ row and a PH row; N2's log-book row is set to W with slip C1ZQ before any
    // charge, so it is no longer pending.
    nurseRow(QStringLiteral("240001"), QStringLiteral("ABG"), QStringLiteral("N1"));
    nurseRow(QStringLiteral("240001"), QStringLiteral("PH0001"), QStringLiteral("N1"), QStringLiteral("PH"));
    nurseRow(QStringLiteral("240001"), QStringLiteral("NEB"), QStringLiteral("N2"));
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'W', ReferenceNum = 'C1ZQ' WHERE RequestNum = 'N2'"));
    NurseStationMarks marks(db(), QStringLiteral("ZQ"));
    const QDateTime at = db().serverNow();
    // Charging the PH row first leaves the ZQ ABG row of the same request blank, which shows the
    // department is part of the match.
    marks.markCharged(origin(QStringLiteral("PH0001"), QStringLiteral("N1"), QStringLiteral("PH")), QStringLiteral("C9ZQ"),
                      QStringLiteral("0007"), at);
    EXPECT_EQ(comm(), (QStringList{QStringLiteral("240001|ABG||"), QStringLiteral("240001|PH0001|X|C9ZQ"),
                                   QStringLiteral("240001|NEB||")}));
    marks.markCharged(origin(QStringLiteral("ABG"), QStringLiteral("N1")), QStringLiteral("C9ZQ"), QStringLiteral("0007"), at);
    // The N2 charge marks its communication-file row X but leaves the log-book row at W, with its
    // own slip C1ZQ and no ProcessBy.
    marks.markCharged(origin(QStringLiteral("NEB"), QStringLiteral("N2")), QStringLiteral("C9ZQ"), QStringLiteral("0007"), at);
    const QStringList comms{QStringLiteral("240001|ABG|X|C9ZQ"), QStringLiteral("240001|PH0001|X|C9ZQ"),
                            QStringLiteral("240001|NEB|X|C9ZQ")};
    const QStringList logs{QStringLiteral("240001|ABG|X|C9ZQ|0007|"), QStringLiteral("240001|PH0001|X|C9ZQ|0007|"),
                           QStringLiteral("240001|NEB|W|C1ZQ||")};
    EXPECT_EQ(comm(), comms);
    EXPECT_EQ(log(), logs);
    // Each origin finds no pending row. The first was marked already, the second names a request
    // that does not exist, and the third a department whose row under N1 is PH0001. The fourth
    // names an admission with no rows here.
    const requests::NurseOrigin refused[] = {
        origin(QStringLiteral("ABG"), QStringLiteral("N1")),                          // charged already
        origin(QStringLiteral("ABG"), QStringLiteral("N9")),                          // no such request
        origin(QStringLiteral("ABG"), QStringLiteral("N1"), QStringLiteral("PH")),    // not of that department
        {QStringLiteral("240099"), QStringLiteral("N1"), QStringLiteral("ZQ"), QStringLiteral("ABG")},   // another admission
    };
    for (const requests::NurseOrigin& o : refused) {
        SCOPED_TRACE((o.idNum + u'|' + o.requestNum + u'|' + o.department + u'|' + o.itemId).toStdString());
        // Each refusal throws RequestTaken, and the unchanged lists after the loop show it wrote
        // to neither file.
        EXPECT_THROW(marks.markCharged(o, QStringLiteral("C10ZQ"), QStringLiteral("0008"), at), requests::RequestTaken);
    }
    EXPECT_EQ(comm(), comms);
    EXPECT_EQ(log(), logs);
}

// The charge finds the ward's rows as the inbox and the prefill found them:
// keys compared trimmed, and the log-book row by admission, request number
// and code whatever department it names.  The result and the cancellation
// find the same rows alike: by the slip the charge stamped, or by code
// where a charge stamped none.
TEST_P(NurseMarksTest, EveryMarkFindsTheWardsRowsHoweverTheirKeysAreStored) {
    // Each case pads one key, or gives the log book a department other than the communication
    // file's, and every mark must still find both rows.
    struct Case {
        const char* name;
        const char* idNum;        // as stored in both files
        const char* requestNum;
        const char* commDept;
        QVariant logDept;         // a null variant stores Null
        const char* item;
    };
    const Case cases[] = {
        {"padded request number", "240001", "NR1 ", "ZQ", QStringLiteral("ZQ"), "ABG"},
        {"padded admission", "240001 ", "NR1", "ZQ", QStringLiteral("ZQ"), "ABG"},
        {"a medicine row whose log book says ZQ", "240001", "NR1", "PH", QStringLiteral("ZQ"), "PH0001"},
        {"a section row whose log book names none", "240001", "NR1", "ZQ", QVariant(), "ABG"},
        {"a section row whose log book names another", "240001", "NR1", "ZQ", QStringLiteral("PH"), "ABG"},
    };
    NurseStationMarks marks(db(), QStringLiteral("ZQ"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are emptied per case, so each scalar reads that case's single row.
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        const QString idNum = QString::fromLatin1(c.idNum), requestNum = QString::fromLatin1(c.requestNum),
                      item = QString::fromLatin1(c.item);
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, "
                                    "ItemID, RequestNum) VALUES (?, 'H100', 'I', ?, ?, ?)"),
                     {idNum, QString::fromLatin1(c.commDept), item, requestNum});
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "RequestNum, UserID) VALUES (?, 'H100', 'I', ?, ?, ?, 'WARD')"),
                     {idNum, c.logDept.isNull() ? db::nullText() : c.logDept, item, requestNum});
        // As the prefill read the row: the keys as stored.
        marks.markCharged({idNum, requestNum, QString::fromLatin1(c.commDept), item}, QStringLiteral("C5ZQ"),
                          QStringLiteral("0007"), db().serverNow());
        // The concatenation reads status and slip as one text, so "XC5ZQ" means the row was marked
        // X and stamped with the slip.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RecordStatus || ReferenceNum FROM STATION.tbNurseCommunicationFile")).toString(),
                  QStringLiteral("XC5ZQ"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RecordStatus || ReferenceNum || ProcessBy FROM STATION.tbNurseLogBook")).toString(),
                  QStringLiteral("XC5ZQ0007"));
        // The request as its save stored it: the nurse request number as
        // read, the admission trimmed.
        NurseRequestKey k{QStringLiteral("I"), idNum.trimmed(), item, QString::fromLatin1(c.commDept), requestNum, QStringLiteral("41")};
        // With the charge's slip on the key, the result finds the rows that slip stamped.
        k.chargeSlip = QStringLiteral("C5ZQ");
        marks.markResulted(k, db().serverNow(), QStringLiteral("0009"));
        // COALESCE keeps an unset ResultBy from voiding the whole concatenation. "WW0009" means
        // both rows were resulted and the log book took the employee.
        const QString marked = QStringLiteral("SELECT (SELECT RecordStatus FROM STATION.tbNurseCommunicationFile) || "
                                              "(SELECT RecordStatus || COALESCE(ResultBy, '') FROM STATION.tbNurseLogBook)");
        EXPECT_EQ(db().scalar(marked).toString(), QStringLiteral("WW0009")) << "resulted";
        // A row no charge stamped is found by its code.
        db().execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET ReferenceNum = NULL"));
        db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET ReferenceNum = NULL"));
        k.chargeSlip.clear();
        marks.markRevoked(k);
        EXPECT_EQ(db().scalar(marked).toString(), QStringLiteral("RR0009")) << "cancelled";
    }
}

// A result and a cancellation find the rows the charge stamped with the
// request's slip, whatever code the request was charged under; a ward
// request number holding two rows charged on one slip gives each its own
// by code, and rows no charge stamped are found by code.
TEST_P(NurseMarksTest, TheLaterMarksFindTheRowsTheChargeStamped) {
    // N1 holds two rows charged on one slip, N2 one row on another slip, and N3 a row no charge
    // touches. N3's code, VENT, is the code the N2 request is later charged under.
    nurseRow(QStringLiteral("240001"), QStringLiteral("ABG"), QStringLiteral("N1"));
    nurseRow(QStringLiteral("240001"), QStringLiteral("NEB"), QStringLiteral("N1"));
    nurseRow(QStringLiteral("240001"), QStringLiteral("CPT"), QStringLiteral("N2"));
    nurseRow(QStringLiteral("240001"), QStringLiteral("VENT"), QStringLiteral("N3"));   // never charged
    NurseStationMarks marks(db(), QStringLiteral("ZQ"));
    const QDateTime at = db().serverNow();
    for (const char* item : {"ABG", "NEB"})
        marks.markCharged(origin(QString::fromLatin1(item), QStringLiteral("N1")), QStringLiteral("C5ZQ"), QStringLiteral("0007"), at);
    marks.markCharged(origin(QStringLiteral("CPT"), QStringLiteral("N2")), QStringLiteral("C6ZQ"), QStringLiteral("0007"), at);
    // The requests as charged: ABG re-coded to O2HR, CPT to VENT.
    const auto charged = [](const char* item, const char* nurseRequest, const char* slip) {
        // The key carries the slip its charge stamped, since the charged code may differ from the
        // ward row's.
        NurseRequestKey k = key(QString::fromLatin1(item), QString::fromLatin1(nurseRequest));
        k.chargeSlip = QString::fromLatin1(slip);
        return k;
    };
    // NEB claims its own row by code; O2HR then matches no code on slip C5ZQ and gets that slip's
    // other row, ABG.
    marks.markResulted(charged("NEB", "N1", "C5ZQ"), at, QStringLiteral("0009"));
    marks.markResulted(charged("O2HR", "N1", "C5ZQ"), at, QStringLiteral("0009"));
    // The cancellation under VENT with slip C6ZQ marks CPT, the row that slip stamped, and leaves
    // N3's uncharged VENT row blank.
    marks.markRevoked(charged("VENT", "N2", "C6ZQ"));
    const QStringList comms{QStringLiteral("240001|ABG|W|C5ZQ"), QStringLiteral("240001|NEB|W|C5ZQ"),
                            QStringLiteral("240001|CPT|R|C6ZQ"), QStringLiteral("240001|VENT||")};
    EXPECT_EQ(comm(), comms);
    EXPECT_EQ(log(), (QStringList{QStringLiteral("240001|ABG|W|C5ZQ|0007|0009"), QStringLiteral("240001|NEB|W|C5ZQ|0007|0009"),
                                  QStringLiteral("240001|CPT|R|C6ZQ|0007|"), QStringLiteral("240001|VENT||||")}));
}

// The prefill offers a ward's row with the amount and doctor of its log-book
// row however each file pads its keys, and the charge of what it offered
// marks both rows.
TEST_P(NurseMarksTest, ThePrefillJoinsTheLogBookRowHoweverTheKeysArePadded) {
    // The three keys one file stores for the row, each of which may be padded.
    struct Side {
        const char* idNum;
        const char* requestNum;
        const char* item;
    };
    struct Case {
        const char* name;
        Side comm, log;
    };
    const Case cases[] = {
        {"alike", {"240001", "NR1", "ABG"}, {"240001", "NR1", "ABG"}},
        {"request number padded in the log book", {"240001", "NR1", "ABG"}, {"240001", "NR1  ", "ABG"}},
        {"request number padded in the communication file", {"240001", " NR1", "ABG"}, {"240001", "NR1", "ABG"}},
        {"admission padded in the log book", {"240001", "NR1", "ABG"}, {"240001 ", "NR1", "ABG"}},
        {"admission padded in the communication file", {"240001  ", "NR1", "ABG"}, {"240001", "NR1", "ABG"}},
        {"item padded in the log book", {"240001", "NR1", "ABG"}, {"240001", "NR1", "ABG "}},
        {"item padded in the communication file", {"240001", "NR1", " ABG"}, {"240001", "NR1", "ABG"}},
        {"every key padded, each file its own way", {"240001 ", " NR1", "ABG  "}, {" 240001", "NR1 ", " ABG"}},
    };
    // One NurseStationMarks serves every case; the files are emptied between cases.
    NurseStationMarks marks(db(), QStringLiteral("ZQ"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, "
                                    "ItemID, Description, RequestNum, RefNum, Quantity) VALUES (?, 'H100', 'I', 'ZQ', ?, "
                                    "'ARTERIAL BLOOD GAS', ?, 'REF-1', 2)"),
                     {QString::fromLatin1(c.comm.idNum), QString::fromLatin1(c.comm.item), QString::fromLatin1(c.comm.requestNum)});
        // Only the log-book row holds the amount and the doctor, which the prefill must carry onto
        // the offered line.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "RequestNum, Amount, DoctorID, UserID) VALUES (?, 'H100', 'I', 'ZQ', ?, ?, 1250.5, 'D001', 'WARD')"),
                     {QString::fromLatin1(c.log.idNum), QString::fromLatin1(c.log.item), QString::fromLatin1(c.log.requestNum)});
        // As the inbox opens the form (with the order's reference) and as
        // the out-patient form asks (without one).
        for (const QString& ref : {QStringLiteral("REF-1"), QString()}) {
            SCOPED_TRACE(ref.toStdString());
            // Every padding variant must still yield exactly one line, carrying the log-book
            // amount, shown to two decimals as "1250.50", and the doctor's id and name.
            const std::vector<requests::NurseRequestLine> lines = requests::nurseRequestLines(
                db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvancommsearchexam"), {QStringLiteral("240001"), ref}),
                QStringLiteral("240001"));
            EXPECT_EQ(lines.size(), 1u);
            // Using EXPECT and then continue, rather than ASSERT, keeps checking the later cases
            // while never reading lines[0] from an empty vector.
            if (lines.size() != 1)
                continue;
            EXPECT_EQ(lines[0].amount.toPlain().toStdString(), "1250.50");
            EXPECT_EQ(lines[0].doctorId.toStdString(), "D001");
            EXPECT_EQ(lines[0].doctorName.toStdString(), "SANTOS, RAMON");
        }
        const std::vector<requests::NurseRequestLine> lines = requests::nurseRequestLines(
            db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvancommsearchexam"), {QStringLiteral("240001"), QStringLiteral("REF-1")}),
            QStringLiteral("240001"));
        EXPECT_EQ(lines.size(), 1u);
        if (lines.size() != 1)
            continue;
        // originOf gives the origin the offered line names, and the charge must still mark both
        // rows X with slip C5ZQ.
        marks.markCharged(requests::originOf(lines[0]), QStringLiteral("C5ZQ"), QStringLiteral("0007"), db().serverNow());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RecordStatus || ReferenceNum FROM STATION.tbNurseCommunicationFile")).toString(),
                  QStringLiteral("XC5ZQ"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RecordStatus || ReferenceNum FROM STATION.tbNurseLogBook")).toString(),
                  QStringLiteral("XC5ZQ"));
    }
}

ORVAN_BOTH_BACKENDS(NurseMarksTest);

} // namespace
} // namespace orvan::test

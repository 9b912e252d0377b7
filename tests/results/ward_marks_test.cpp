// A ward's request followed from its charge to its result and its
// cancellation: the later marks find the ward rows the charge marked, even
// where the charge re-coded them.
#include "requests/RequestsFixture.h"
#include "outpatient/RequestCancellation.h"
#include "requests/RequestSave.h"
#include "results/ResultStore.h"

namespace orvan::test {
namespace {

using requests::ChargeRow;

// Fixture that seeds a ward request, charges it through the nurse form with two rows re-coded, and
// reads back the RecordStatus of every station row; each helper takes the id number and patient
// type, so the one fixture serves both the admission and the visit case.
class WardMarksTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skipped or failed base setup leaves nothing to seed, so the exam rows are not
        // inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        patients();
        // The exams the section charges, with their result forms.
        for (const char* exam : {"O2HR", "VENT"})
            db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID, FormType) "
                                        "VALUES (?, ?, 'ZQ', 'A')"),
                         {QString::fromLatin1(exam), QString::fromLatin1(exam)});
    }
    // The ward's request REF-1 of an admission or visit, in both station
    // files: NR1 ABG, NR2 NEB, NR3 CPT.
    void wardRequest(const QString& idNum, const QString& patientType) {
        // All three communication rows share RefNum REF-1 and differ only by RequestNum; the bound
        // list repeats idNum and patientType once per VALUES tuple, since each tuple takes its own
        // pair.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "RequestNum, RefNum, Quantity) VALUES (?, 'H100', ?, 'ZQ', 'ABG', 'NR1', 'REF-1', 1), "
                                    "(?, 'H100', ?, 'ZQ', 'NEB', 'NR2', 'REF-1', 1), (?, 'H100', ?, 'ZQ', 'CPT', 'NR3', 'REF-1', 1)"),
                     {idNum, patientType, idNum, patientType, idNum, patientType});
        // The log book rows carry no RefNum and match the communication rows only through
        // RequestNum, which is also the key wardMarks reads both tables by.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, Amount, "
                                    "Quantity, DoctorID, RequestNum) VALUES (?, 'H100', ?, 'ZQ', 'ABG', 1200, 1, 'D001', 'NR1'), "
                                    "(?, 'H100', ?, 'ZQ', 'NEB', 350, 1, 'D001', 'NR2'), (?, 'H100', ?, 'ZQ', 'CPT', 400, 1, 'D001', 'NR3')"),
                     {idNum, patientType, idNum, patientType, idNum, patientType});
    }
    // The charge of the nurse form with rows 1 and 3 re-coded (ABG to O2HR,
    // CPT to VENT), each row keeping the ward row it was filled from.
    QString chargeRecoded(const requests::RequestSaveKind& kind, const QString& idNum, const QString& patientType) {
        requests::RequestSaveInput in;
        in.kind = kind;
        in.patientType = patientType;
        in.idNum = idNum;
        in.hospNum = QStringLiteral("H100");
        in.room = QStringLiteral("301");
        in.employee = QStringLiteral("0001");
        in.sectionID = QStringLiteral("ZQ");
        in.nurseRequest = true;
        // Each charge row gets a nurse link of id number, nurse request number, section and the
        // ward's own item code; for NR1 and NR3 that ward code differs from the code being
        // charged.
        const auto row = [&](const char* code, const char* amount, const char* nurseNum, const char* wardCode) {
            ChargeRow r = chargeRow("ZQ", code, amount);
            r.nurse = {idNum, QString::fromLatin1(nurseNum), QStringLiteral("ZQ"), QString::fromLatin1(wardCode)};
            return r;
        };
        in.rows = {row("O2HR", "500.00", "NR1", "ABG"), row("NEB", "350.00", "NR2", "NEB"), row("VENT", "900.00", "NR3", "CPT")};
        // Only the charge slip is kept; the test later expects it as the RefNum of the charged
        // master row.
        return requests::RequestSave(db()).save(in).chargeSlip;
    }
    // The request row charged from a nurse request number.
    db::Recordset request(const QString& nurseNum) {
        // The lookup goes by NurseRequestNum rather than ItemID, so it still finds NR1's row after
        // ABG was charged as O2HR; the master row's own RequestNum and RefNum come back for the
        // result and cancellation steps.
        return db().query(QStringLiteral("SELECT RequestNum, IdNum, ItemID, PatientType, NurseRequestNum, RefNum "
                                         "FROM CLINICAL_AREA.tbOrvanMaster WHERE NurseRequestNum = ?"),
                          {nurseNum});
    }
    // "NR1 comm log" for each ward row, in order.
    QStringList wardMarks() {
        // Each line is the nurse number followed by its communication file mark and then its log
        // book mark, with a NULL status shown as "-", so "NR2 X X" means both NR2 rows hold X.
        QStringList out;
        for (const char* nr : {"NR1", "NR2", "NR3"}) {
            QString line = QString::fromLatin1(nr);
            for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
                line += u' ' + db().scalar(QStringLiteral("SELECT COALESCE(RecordStatus, '-') FROM %1 WHERE RequestNum = ?")
                                               .arg(QLatin1String(t)),
                                           {QString::fromLatin1(nr)})
                                   .toString();
            out << line;
        }
        return out;
    }
};

// NR1's result marks NR1's rows "W"; on the in-patient path NR3's
// cancellation marks NR3's rows "R"; NR2 stays charged.
TEST_P(WardMarksTest, TheResultAndTheCancellationMarkTheRowsTheChargeMarked) {
    struct Case {
        const char* name;
        requests::RequestSaveKind kind;
        const char* idNum;
        const char* patientType;
        bool cancels;
        // The wardMarks lines expected once the result, and the cancellation where the case has
        // one, have run.
        QStringList marks;
    };
    const Case cases[] = {
        {"in-patient", requests::inPatientSave(), "240001", "I", true,
         {QStringLiteral("NR1 W W"), QStringLiteral("NR2 X X"), QStringLiteral("NR3 R R")}},
        {"out-patient", requests::outPatientSave(), "O77001", "O", false,
         {QStringLiteral("NR1 W W"), QStringLiteral("NR2 X X"), QStringLiteral("NR3 X X")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are emptied before each case because both cases reuse NR1 to NR3, and the
        // lookups by RequestNum or NurseRequestNum would otherwise also match the previous case's
        // rows.
        for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook", "CLINICAL_AREA.tbOrvanMaster"})
            db().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        const QString idNum = QString::fromLatin1(c.idNum), type = QString::fromLatin1(c.patientType);
        wardRequest(idNum, type);
        const QString slip = chargeRecoded(c.kind, idNum, type);
        // Right after the charge every ward row in both tables reads X, the re-coded NR1 and NR3
        // included; this is the baseline the later marks must change.
        ASSERT_EQ(wardMarks(), (QStringList{QStringLiteral("NR1 X X"), QStringLiteral("NR2 X X"), QStringLiteral("NR3 X X")}));

        const db::Recordset resulted = request(QStringLiteral("NR1"));
        ASSERT_EQ(resulted.recordCount(), 1);
        // O2HR shows the master row holds the charged code, not the ward's ABG.
        ASSERT_EQ(resulted.text(0, QStringLiteral("ItemID")), QStringLiteral("O2HR"));
        const auto text = [&](const char* column) { return resulted.text(0, QString::fromLatin1(column)); };
        // The fields are filled in order from the master row, with IdNum supplying two adjacent
        // ones.
        const results::StationRequest station{text("PatientType"), text("ItemID"), text("IdNum"), text("IdNum"),
                                              text("NurseRequestNum"), text("RequestNum"), text("RefNum")};
        // The master row's RefNum is the charge slip, not the ward's REF-1.
        ASSERT_EQ(station.refNum, slip);
        // The result is stamped with the server's current time and employee 0009.
        results::ResultStore(db()).markResulted(false, station, db().serverNow(), QStringLiteral("0009"));

        if (c.cancels) {
            // The cancellation is keyed by the master row's RequestNum, reached through NR3, and
            // not by the ward's number.
            const QString num = request(QStringLiteral("NR3")).text(0, QStringLiteral("RequestNum"));
            const std::optional<outpatient::CancelRequestRow> row = outpatient::readCancelRequest(db(), num);
            ASSERT_TRUE(row);
            outpatient::Cancellation x;
            x.requestNum = num;
            x.hospNumBox = QStringLiteral("H100");
            x.idNumBox = idNum;
            x.roomBox = QStringLiteral("301");
            // The slip is taken from the refNum that readCancelRequest read back.
            x.slipBox = row->refNum;
            x.reason = QStringLiteral("WRONG ORDER");
            x.quantityBox = QStringLiteral("1");
            x.row = *row;
            x.path = outpatient::CancelPath::InPatient;
            x.employee = QStringLiteral("0001");
            // The outcome must be Revoked before the marks are checked, and ASSERT ends the case
            // if it is not.
            ASSERT_EQ(outpatient::RequestCancellation(db()).cancel(x), outpatient::CancelOutcome::Revoked);
        }
        // In the out-patient case no cancellation runs, so NR3 is expected to keep X like NR2.
        EXPECT_EQ(wardMarks(), c.marks);
    }
}

ORVAN_BOTH_BACKENDS(WardMarksTest);

} // namespace
} // namespace orvan::test

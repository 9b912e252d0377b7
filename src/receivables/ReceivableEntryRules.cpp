/*
 * Reads what the older receivable form needs from the database: the header of one admission or
 * visit number, the senior-citizen mark, the departments for the grid's first column, and the rows
 * of the nurse-request and paid-receipt prefills. Each reader makes one query or procedure call
 * and copies fields by column name into plain structs. The header reader may also load the patient
 * master. The billed-patient selection is the only state kept between calls.
 */
#include "receivables/ReceivableEntryRules.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "platform/suite/PatientRecords.h"

namespace orvan::receivables {

namespace {

// An invalid date becomes an empty string instead of formatted text.
QString dateText(const QDateTime& d) { return d.isValid() ? Vb::DateTimeText(d) : QString(); }

// A null quantity stays empty; any other value is read as a double and written through
// Vb::NumberText.
QString quantityText(const QVariant& v) { return v.isNull() ? QString() : Vb::NumberText(v.toDouble()); }

} // namespace

BilledPatientSelection& currentBilledPatient() {
    // A function-local static is built on first use and lives for the whole process, so the search
    // and the form share one instance.
    static BilledPatientSelection selection;
    return selection;
}

ReceivableEntryHeader ReadReceivableEntryHeader(db::Connection& c, suite::PatientMasterObject* master,
                                                const QString& idNumber, bool cashBasis) {
    ReceivableEntryHeader h;
    // A blank number returns a header with found false, and no procedure is called.
    if (idNumber.trimmed().isEmpty())
        return h;
    const db::Recordset rs = c.callProcedure(QStringLiteral("RADIOLOGY.spGlobal_BilledPatients"), {idNumber});
    // The procedure can return rows matched by other numbers, so the loop keeps only the first row
    // whose own trimmed IdNum equals the trimmed number.
    int row = -1;
    for (int i = 0; i < rs.recordCount() && row < 0; ++i)
        if (rs.text(i, QStringLiteral("IdNum")).trimmed() == idNumber.trimmed())
            row = i;
    if (row < 0)
        return h;
    h.found = true;
    h.idNumber = idNumber;
    h.hospitalNumber = rs.text(row, QStringLiteral("HospNum"));
    h.admissionDate = dateText(rs.dateTime(row, QStringLiteral("AdmDate")));
    h.room = rs.text(row, QStringLiteral("RoomID"));
    // Cash basis takes the person's fields from the procedure row and reads neither the doctor
    // code nor the master.
    if (cashBasis) {
        h.lastName = rs.text(row, QStringLiteral("LastName"));
        h.firstName = rs.text(row, QStringLiteral("FirstName"));
        h.middleName = rs.text(row, QStringLiteral("MiddleName"));
        h.age = rs.text(row, QStringLiteral("Age"));
        h.sex = rs.text(row, QStringLiteral("Sex"));
        const QDateTime birth = rs.dateTime(row, QStringLiteral("BirthDate"));
        h.birthDate = birth.isValid() ? Vb::DateText(birth.date()) : QString();
        return h;
    }
    h.doctorCode = rs.text(row, QStringLiteral("DoctorID"));
    // With no master, or when LoadPatient fails, found stays true but the person's fields stay
    // empty.
    if (master && master->LoadPatient(h.hospitalNumber)) {
        h.lastName = master->LastName;
        h.firstName = master->FirstName;
        h.middleName = master->MiddleName;
        h.age = master->Age;
        h.sex = master->Sex;
        h.birthDate = master->BirthDate.isValid() ? Vb::DateText(master->BirthDate) : QString();
    }
    return h;
}

bool Is_SeniorCitizen(db::Connection& c, const QString& hospitalNumber) {
    const db::Recordset rs = c.query(QStringLiteral("SELECT SeniorCitizen FROM PATIENT_DATA.tbMaster WHERE HospNum = ?"),
                                     {hospitalNumber});
    // A hospital number with no master row reads as false.
    return !rs.isEmpty() && rs.flag(0, QStringLiteral("SeniorCitizen"));
}

QStringList ReceivableDepartments(db::Connection& c) {
    const db::Recordset rs = c.query(QStringLiteral("SELECT RevenueID FROM BUILD_FILE.tbCoRevenueCode "
                                                    "WHERE ZQActive = 'Y' AND RevenueID <> 'HS' ORDER BY RevenueID"));
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out << rs.text(i, QStringLiteral("RevenueID"));
    return out;
}

std::vector<PrefillRow> ReadNurseRequests(db::Connection& c, const QString& idNumber) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("CARDIO.sp_hrtcommsearchexam"), {idNumber});
    std::vector<PrefillRow> rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({QStringLiteral("HS"), rs.text(i, QStringLiteral("ItemID")), rs.text(i, QStringLiteral("Exam")),
                        quantityText(rs.value(i, QStringLiteral("Quantity"))),
                        Money::fromVariant(rs.value(i, QStringLiteral("Amount"))),
                        rs.text(i, QStringLiteral("Requestnum"))});
    return rows;
}

std::vector<PrefillRow> ReadReceiptItems(db::Connection& c, const QString& orNumber) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("CARDIO.sp_hrtgetcashexam"), {orNumber});
    std::vector<PrefillRow> rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({rs.text(i, QStringLiteral("RevenueID")), rs.text(i, QStringLiteral("ItemID")),
                        rs.text(i, QStringLiteral("Exam")), quantityText(rs.value(i, QStringLiteral("Quantity"))),
                        Money::fromVariant(rs.value(i, QStringLiteral("Amount"))), QString()});
    return rows;
}

} // namespace orvan::receivables

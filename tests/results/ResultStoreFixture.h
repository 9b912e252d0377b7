/*
 * Seeds the request tables that result tests read and reads them back. addRequest writes a charged
 * request to tbOrvanMaster, addStationRows writes the matching nurse row to both station files,
 * and setSite sets the client name in the hospital row. requestStatus, stationStatuses and count
 * then check what a save changed. standardSave builds a full save whose header and station parts
 * come from the same Request, so it lines up with the rows addRequest wrote.
 */
#pragma once
// A database with charged requests, their nurse-station rows and the site
// code, for the result store and the result forms.
#include "DbTest.h"
#include "results/ResultStore.h"

#include <QDateTime>

namespace orvan::test {

class ResultStoreTest : public DbTest {
protected:
    // The defaults describe patient H1 in admission A1, an in-patient request at status "X". An
    // empty nurseRequestNum means the request has no station rows.
    struct Request {
        QString requestNum, hospNum = QStringLiteral("H1"), idNum = QStringLiteral("A1"),
                itemId = QStringLiteral("ABG01"), patientType = QStringLiteral("I"), nurseRequestNum,
                refNum = QStringLiteral("C8801ZQ"), status = QStringLiteral("X");
        QVariant formType = QStringLiteral("A");   // a null variant stores Null
    };

    void setSite(const QString& site) {
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {site});
    }
    void addRequest(const Request& r) {
        // Revenue "ZQ", doctor "D01" and the transaction time 2026-12-01 08:30 are fixed for every
        // request. standardSave's header repeats the same 08:30.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                    "RefNum, NurseRequestNum, Formtype, PatientType, DoctorID, TransDate, RequestStatus) "
                                    "VALUES (?, ?, ?, ?, 'ZQ', ?, ?, ?, ?, 'D01', ?, ?)"),
                     {r.requestNum, r.hospNum, r.idNum, r.itemId, r.refNum, r.nurseRequestNum,
                      r.formType.isNull() ? db::nullText() : r.formType, r.patientType,
                      QDateTime(QDate(2026, 12, 1), QTime(8, 30)), r.status});
    }
    // A nurse's row in both station files (status "X", charged).
    void addStationRows(const QString& idNum, const QString& itemId, const QString& nurseRequestNum,
                        const QString& status = QStringLiteral("X")) {
        // Hospital number "H1", patient type "I" and revenue "ZQ" are fixed here, whatever values
        // the request was seeded with.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "RequestNum, RecordStatus) VALUES (?, 'H1', 'I', 'ZQ', ?, ?, ?)"),
                     {idNum, itemId, nurseRequestNum, status});
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "RequestNum, RecordStatus) VALUES (?, 'H1', 'I', 'ZQ', ?, ?, ?)"),
                     {idNum, itemId, nurseRequestNum, status});
    }
    QString requestStatus(const QString& requestNum) {
        return db().scalar(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?"),
                           {requestNum}).toString();
    }
    // The statuses of the station rows of a nurse request number, communication file then log book.
    QStringList stationStatuses(const QString& nurseRequestNum) {
        QStringList out;
        for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}) {
            // ORDER BY 1 sorts each file's statuses, so several rows under one number compare in a
            // stable order. The communication file's statuses always come before the log book's.
            const db::Recordset rs = db().query(QStringLiteral("SELECT RecordStatus FROM %1 WHERE RequestNum = ? ORDER BY 1")
                                                    .arg(QString::fromLatin1(t)),
                                                {nurseRequestNum});
            for (int i = 0; i < rs.recordCount(); ++i) out << rs.text(i, QStringLiteral("RecordStatus"));
        }
        return out;
    }
    int count(const QString& table) {
        // The table name is pasted into the SQL as given, so callers pass it schema-qualified.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    // A full save of the standard form at a flag-string site.
    results::FullSave standardSave(const Request& r, bool showRecord = false,
                                   const QString& interpretation = QStringLiteral("NORMAL")) {
        results::FullSave s;
        // The header pairs the 08:30 request with a result time of 10:15, user "0001" and doctor
        // "D01".
        s.header = {r.hospNum, r.idNum, r.requestNum, r.itemId, QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                    QDateTime(QDate(2026, 12, 1), QTime(10, 15)), r.patientType, QStringLiteral("0001"),
                    QStringLiteral("D01"), interpretation};
        s.entry.args = {r.requestNum, interpretation};
        // The entry call carries the request number, the interpretation and the 18 values "v0" to
        // "v17". These are followed by a flag string with one "|"-ended field per box (only the
        // first set), the case number, a second doctor code and the user: 24 arguments in all.
        for (int i = 0; i < 18; ++i) s.entry.args << QStringLiteral("v%1").arg(i);
        s.entry.args << QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|") << QStringLiteral("CASE-1")
                     << QStringLiteral("D02") << QStringLiteral("0001");
        s.showRecord = showRecord;
        // The admission number fills two of the station fields, beside the nurse and section
        // request numbers and the reference number.
        s.station = {r.patientType, r.itemId, r.idNum, r.idNum, r.nurseRequestNum, r.requestNum, r.refNum};
        return s;
    }
};

} // namespace orvan::test

/*
 * Maps a site name to the layout and storage shape of the blood-gas form, reads and builds entry
 * rows in that shape, and gathers the patient header, the technician's name, the checks before a
 * save and the audit texts. Each function calls shapeOf for its own site argument, so the layout,
 * the read and the write of one site agree on one shape. presentTime gives the server time that
 * checkBeforeSave compares against, and refusalText words the refusal it returns.
 */
#include "results/BloodGasResult.h"

#include "core/Backtick.h"
#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "platform/suite/PatientRecords.h"
#include "results/ResultFlags.h"

namespace orvan::results {

namespace {

const QStringList& flagColumns() { return db::resultFlagColumns(); }

// Only the exact texts KAZ and ROKA pick column storage; every other site, the empty text
// included, stores values by position with the flags in one string.
BloodGasShape shapeOf(const QString& site) {
    if (site == QLatin1String("KAZ")) return BloodGasShape::KazColumns;
    if (site == QLatin1String("ROKA")) return BloodGasShape::RokaColumns;
    return BloodGasShape::FlagString;
}

QString dateText(const QDate& d) { return d.isValid() ? Vb::DateText(d) : QString(); }

} // namespace

// Starts from 18 value labels and 18 flag labels and then changes single entries by index, so both
// lists stay at 18; the index is the slot number of BloodGasValues.
BloodGasLayout bloodGasLayout(const QString& site) {
    BloodGasLayout l;
    l.shape = shapeOf(site);
    l.valueLabels = {QStringLiteral("FIO2/Lpm"), QStringLiteral("TOTAL/R.R"), QStringLiteral("Body Temp"),
                     QStringLiteral("Site"),     QStringLiteral("Hgb"),       QStringLiteral("Sample No."),
                     QStringLiteral("MODE/O2 DEVICE"), QStringLiteral("Vt"), QStringLiteral("BUR"),
                     QStringLiteral("Others"),   QStringLiteral("pH"),        QStringLiteral("pCO2"),
                     QStringLiteral("pO2"),      QStringLiteral("HCO3"),      QStringLiteral("B.E."),
                     QStringLiteral("O2 Sat."),  QStringLiteral("PO2 (A.a)"), QStringLiteral("PO2 (a/A)")};
    l.flagLabels = {QStringLiteral("Normal Acid - Base Balance"), QStringLiteral("Fully Compensated"),
                    QStringLiteral("Partially Compensated"), QStringLiteral("Uncompensated"), QStringLiteral("Mixed"),
                    QStringLiteral("Respiratory"), QStringLiteral("Metabolic"), QStringLiteral("Allen's Test"),
                    QStringLiteral("Combined"), QStringLiteral("Acidosis"), QStringLiteral("Alkalosis"),
                    QStringLiteral("Adequate"), QStringLiteral("More than Adequate"), QStringLiteral("Inadequate"),
                    QStringLiteral("Mild"), QStringLiteral("Moderate"), QStringLiteral("Severe"),
                    QStringLiteral("Very Severe")};
    // KAZ keeps only 16 values, so slots 16 and 17 are hidden; slot 9 becomes a comment and flag 7
    // is relabelled.
    if (l.shape == BloodGasShape::KazColumns) {
        l.alveolarRows = false;
        l.valueLabels[9] = QStringLiteral("Comment");
        l.flagLabels[7] = QStringLiteral("Compensated");
    } else if (l.shape == BloodGasShape::RokaColumns) {
        l.flagLabels[16] = QStringLiteral("Inadequate");
    }
    return l;
}

// Built on the first call and shared afterwards; only slots 10 to 15 (pH to O2 Sat.) get a range,
// and the other twelve stay empty.
const QStringList& bloodGasRanges() {
    static const QStringList ranges = [] {
        QStringList r(kBloodGasValues, QString());
        r[10] = QStringLiteral("7.35-7.45");
        r[11] = QStringLiteral("35-45 mmHg");
        r[12] = QStringLiteral("80-100 mmHg");
        r[13] = QStringLiteral("22-26 mEq/L");
        r[14] = QStringLiteral("+/-2m mEq/L");
        r[15] = QStringLiteral("(97%)");
        return r;
    }();
    return ranges;
}

// The interpretation, case number, orvanologist and RT are read the same way for every shape; a
// slot that the shape does not store keeps the empty default of BloodGasValues.
BloodGasValues readBloodGasEntry(const ResultEntry& e, const QString& site) {
    BloodGasValues v;
    v.interpretation = e.text(QStringLiteral("Interpretation"));
    const BloodGasShape shape = shapeOf(site);
    if (shape == BloodGasShape::FlagString) {
        // Slot i sits at position i + 2 of the row: slot 0 at position 2, slot 17 at position 19.
        for (int i = 0; i < kBloodGasValues; ++i) v.values[i] = e.at(i + 2);
        v.flags = readBoxString(e.text(QStringLiteral("Interpret")), kInterpretationFlags);
    } else {
        // KAZ example: stored is 16, so Result0 to Result15 fill slots 0 to 15, while all 18 flags
        // are still read from their columns.
        const int stored = shape == BloodGasShape::KazColumns ? 16 : kBloodGasValues;
        for (int i = 0; i < stored; ++i) v.values[i] = e.text(QStringLiteral("Result%1").arg(i));
        for (int i = 0; i < kBloodGasValues; ++i) v.flags[i] = e.flag(flagColumns().at(i));
    }
    v.caseNum = e.text(QStringLiteral("CaseNum"));
    v.orvanologist = e.text(QStringLiteral("orvanologist"));
    v.rt = e.text(QStringLiteral("RT"));
    return v;
}

// Only the interpretation and the case number go through core::backticked; the values and flags
// are appended after these header columns in the shape's own layout.
EntryCall bloodGasEntryCall(const QString& site, const QString& requestNum, const BloodGasValues& v) {
    const BloodGasShape shape = shapeOf(site);
    db::EntryValues e = {{QStringLiteral("RequestNum"), requestNum},
                         {QStringLiteral("Interpretation"), core::backticked(v.interpretation)},
                         {QStringLiteral("CaseNum"), core::backticked(v.caseNum)},
                         {QStringLiteral("orvanologist"), v.orvanologist},
                         {QStringLiteral("RT"), v.rt}};
    if (shape == BloodGasShape::FlagString) {
        // Slots 0 to 17 in Result1 to Result18, the flags as one string.
        for (int i = 0; i < kBloodGasValues; ++i) e.append({db::valueBoxColumn(db::EntryShape::FlagString, i), v.values.value(i)});
        // The 18 flags travel as one text built by boxString, which readBloodGasEntry unpacks with
        // readBoxString.
        e.append({QStringLiteral("Interpret"), boxString(v.flags)});
        return entryCallOf(db::EntryShape::FlagString, e);
    }
    // Slots by their own number (KAZ keeps sixteen), the flags as columns.
    const int stored = shape == BloodGasShape::KazColumns ? 16 : kBloodGasValues;
    const db::EntryShape entry = shape == BloodGasShape::KazColumns ? db::EntryShape::KazColumns : db::EntryShape::RokaColumns;
    // value(i) gives an empty text, and for flags false, when a caller's lists are shorter than
    // 18.
    for (int i = 0; i < stored; ++i) e.append({db::valueBoxColumn(entry, i), v.values.value(i)});
    // Each flag is written as 1 or 0 to its own column, in the order of db::resultFlagColumns,
    // which is also the order readBloodGasEntry reads them in.
    for (int i = 0; i < kBloodGasValues; ++i) e.append({flagColumns().at(i), v.flags.value(i) ? 1 : 0});
    return entryCallOf(entry, e);
}

// Only a patient unknown to the patient master falls through to the cash-patient search. When no
// source finds the patient, hospNum stays empty, which tells the caller that nothing was found.
ResultPatient readResultPatient(db::Connection& c, suite::PatientMasterObject& master, suite::AdmissionObject& admission,
                                const QString& hospNum, const QString& idNum, const QDate& today) {
    ResultPatient p;
    if (master.LoadPatient(hospNum)) {
        p.hospNum = hospNum;
        p.lastName = master.LastName;
        p.firstName = master.FirstName;
        p.middleName = master.MiddleName;
        p.age = master.Age;
        p.birthDate = dateText(master.BirthDate);
        p.sex = master.Sex;
        if (admission.OpenAdmission(idNum)) {
            p.idNum = idNum;
            p.room = admission.Room.text();
            // Admission and out-patient dates go through shownDate, so a stored time is shown; the
            // cash branch shows only today's date.
            p.admissionDate = shownDate(admission.AdmissionDate);
        } else {
            const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchoutpatient"), {idNum});
            // A known patient with neither an admission nor an out-patient row keeps the name
            // fields, but idNum, room and date stay empty.
            if (!rs.isEmpty()) {
                p.idNum = idNum;
                p.room = QStringLiteral("OPD");
                p.admissionDate = shownDate(rs.dateTime(0, QStringLiteral("AdmDate")));
            }
        }
        return p;
    }
    const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchcashpatient"), {hospNum});
    if (!rs.isEmpty()) {
        p.hospNum = hospNum;
        p.lastName = rs.text(0, QStringLiteral("LastName"));
        p.firstName = rs.text(0, QStringLiteral("FirstName"));
        p.middleName = rs.text(0, QStringLiteral("MiddleName"));
        p.age = rs.text(0, QStringLiteral("Age"));
        p.birthDate = dateText(rs.dateTime(0, QStringLiteral("BirthDate")).date());
        p.sex = rs.text(0, QStringLiteral("Sex"));
        p.idNum = idNum;
        p.room = QStringLiteral("OPD");
        p.admissionDate = dateText(today);
    }
    return p;
}

// COALESCE turns each missing part into an empty text but keeps its separator: with no middle name
// the result is "Last, First " with a trailing space.
QString technicianName(db::Connection& c, const QString& employeeCode) {
    const db::Recordset rs = c.query(QStringLiteral("SELECT COALESCE(Lastname, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                                                    "COALESCE(Middlename, '') AS UserName FROM PASSWORD.tbPasswordMaster "
                                                    "WHERE EmployeeID = ?"),
                                     {employeeCode});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("UserName"));
}

// A value at 00:00 is shown as a date only; one at 14:30 is shown with its time.
QString shownDate(const QDateTime& value) {
    if (!value.isValid()) return {};
    return value.time() == QTime(0, 0) ? Vb::DateText(value.date()) : Vb::DateTimeText(value);
}

// The first rule that fails is the one reported: a blank or space-only request number comes before
// a bad date, and a bad date before a future one.
SaveRefusal checkBeforeSave(const QString& requestNum, const QString& resultDate, const QDateTime& now) {
    if (requestNum.trimmed().isEmpty()) return SaveRefusal::NoRequest;
    const std::optional<QDateTime> d = Vb::ToDateTime(resultDate.trimmed());
    // The years every date box takes: a mistyped 1012 is no result date.
    if (!d || d->date().year() < 1900 || d->date().year() > 2099) return SaveRefusal::BadResultDate;
    // Readings compared as they read: either may be one the workstation's
    // zone lacks, held in UTC (db::wallClock), whose moment is not its reading.
    const auto reading = [](const QDateTime& at) { return QDateTime(at.date(), at.time(), Qt::UTC); };
    // Example: a result read as 10:00 against a server time of 09:30 on the same day is refused;
    // when now is invalid, this test is skipped.
    if (now.isValid() && reading(*d) > reading(now)) return SaveRefusal::FutureResultDate;
    return SaveRefusal::None;
}

// Any std::exception while reading the time gives an invalid value, so checkBeforeSave skips the
// future-date test instead of refusing the save.
QDateTime presentTime(db::Connection* c) {
    if (!c) return {};
    try {
        return c->serverNow();
    } catch (const std::exception&) {
        return {};
    }
}

QString refusalText(SaveRefusal r) {
    switch (r) {
    case SaveRefusal::NoRequest: return QStringLiteral("No request is loaded.");
    case SaveRefusal::BadResultDate: return QStringLiteral("Result Date is not a valid date.");
    case SaveRefusal::FutureResultDate:
        return QStringLiteral("The result date is later than the present time. Please check your entry.");
    case SaveRefusal::None: break;
    }
    return {};
}

QString resultAuditText(const QString& prefix, const QString& lastName, const QString& firstName,
                        const QString& requestNum) {
    return resultAuditText(prefix, lastName + QLatin1Char(',') + firstName, requestNum);
}

QString resultAuditText(const QString& prefix, const QString& patientName, const QString& requestNum) {
    return prefix + patientName + QStringLiteral(" ( ") + requestNum + QStringLiteral("); ");
}

// Starts from the last name even when it is empty, so a patient with only a first name reads
// ",First".
QString joinedPatientName(const ResultPatient& p) {
    QString name = p.lastName;
    if (!p.firstName.isNull()) name += QLatin1Char(',') + p.firstName;
    if (!p.middleName.isNull()) name += QLatin1Char(' ') + p.middleName;
    return name;
}

} // namespace orvan::results

// The cash link: the paid cash items that wait to become requests of the
// section, the walk-ins they may belong to, the mark of an item once linked,
// and the radiology department's record of the doctors' charges and nurse
// updates that the link's entry sends it.  The open items are few among the
// years of linked ones: a partial index holds only them.
#include "cash_shared.h"
#include "demo_shared.h"
#include "patients_search_shared.h"
#include "platform/Money.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "platform/database/Values.h"

#include <QTime>
#include <cmath>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("cash_link"), 83, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS RADIOLOGY.tbRadioDoctorCharge (
  ChargeID KEY_AUTOID,
  PatientType VARCHAR(1),
  RefNum VARCHAR(30),
  IdNum VARCHAR(20),
  DoctorID VARCHAR(20),
  Amount TYPE_MONEY,
  UserID VARCHAR(20),
  TransDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixRadioDoctorChargeRef ON RADIOLOGY.tbRadioDoctorCharge (RefNum);
CREATE TABLE IF NOT EXISTS RADIOLOGY.tbRadioNurseUpdate (
  UpdateID KEY_AUTOID,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20),
  ItemID VARCHAR(20),
  RevenueID VARCHAR(10),
  TransDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixRadioNurseUpdateId ON RADIOLOGY.tbRadioNurseUpdate (IdNum, ItemID);
)"), {}});

// Only the open items, few among the years of linked ones.
const bool openItems = Schema::addStep({QStringLiteral("cash_link"), 2, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixCashAssessmentOpen ON BILLING.tbCashAssessment (ORNumber, AssessLine)
  WHERE OrvanUsed IS NULL AND Status = 'P';
)")});

// The open items, one row per item, in receipt order: receipt, patient name
// ("LAST, FIRST MIDDLE" as the assessment stored it), code, description,
// amount, quantity and hospital number.
Recordset cashLink(Connection& c, const QVariantList&) {
    int receipt = -1, name = -1, item = -1, description = -1, amount = -1, quantity = -1, hosp = -1;
    QVector<QVector<QVariant>> rows;
    // Each row is turned into the list's as it is read, not kept twice; the
    // columns are found once for the whole list, not once a row.
    c.forEachRow(
        cash_items::openItemsSql(), {},
        [&](const QStringList& names) {
            const Recordset heads(names, {});
            const auto at = [&heads](const char* n) { return heads.fieldIndex(QLatin1String(n)); };
            receipt = at("ORNumber"), name = at("PatientName"), item = at("ItemID"), description = at("Description"),
            amount = at("Amount"), quantity = at("Quantity"), hosp = at("HospNum");
        },
        [&](const StreamedRow& r) {
            QVector<QVariant> row;
            row.reserve(7);
            row.emplaceBack(r.textValue(receipt));
            row.emplaceBack(r.textValue(name));
            row.emplaceBack(r.textValue(item));
            row.emplaceBack(r.textValue(description));
            row.emplaceBack(r.money(amount).toPlain(2));
            row.emplaceBack(r.value(quantity));
            row.emplaceBack(r.textValue(hosp));
            rows.append(std::move(row));
        });
    return Recordset({QStringLiteral("ORNumber"), QStringLiteral("PatientName"), QStringLiteral("ItemID"),
                      QStringLiteral("Description"), QStringLiteral("Amount"), QStringLiteral("Quantity"),
                      QStringLiteral("HospNum")},
                     std::move(rows));
}

// The in-patient list's check that there is anything to link: the same open
// items, in its own five columns.
Recordset anyCashLink(Connection& c, const QVariantList&) {
    return c.query(QStringLiteral("SELECT a.HospNum, a.IdNum, a.PatientName, a.ORNumber, a.Amount "
                                  "FROM BILLING.tbCashAssessment a WHERE ") +
                   cash_items::openItem() + QStringLiteral(" ORDER BY a.ORNumber, a.AssessLine"));
}

// A receipt's open items: Code, Description, Price (the amount of one unit),
// Quantity, Amount.
Recordset receiptExams(Connection& c, const QVariantList& a) {
    const QString receipt = textArg(a, 0, QStringLiteral("CLINICAL_AREA.spOrvan_ListOutExams"), 20).trimmed();
    const Recordset rs =
        c.query(cash_items::openItemsSql(QStringLiteral("a.ORNumber = ?")), {receipt});
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const Money amount = Money::fromVariant(rs.value(i, QStringLiteral("Amount")));
        const QVariant q = rs.value(i, QStringLiteral("Quantity"));
        const std::int64_t units = q.isNull() ? 0 : std::llround(q.toDouble() * 10000);
        const Money price = units > 0 ? amount.scaled(10000, units) : amount;
        rows.append({rs.text(i, QStringLiteral("ItemID")), rs.text(i, QStringLiteral("Description")), price.toPlain(2),
                     q.isNull() ? QVariant(QString()) : QVariant(QString::number(q.toDouble())), amount.toPlain(2)});
    }
    return Recordset({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Price"), QStringLiteral("Quantity"),
                      QStringLiteral("Amount")},
                     rows);
}

// Marks one open item of the receipt with that code and department used, and
// answers how many it marked (0 or 1): the item on the given line, or
// without a line the first open one of that code.  The mark is the caller's
// (the cash link's "LINKED" when none is given).  The item is marked only
// while it is still open, so two workstations never charge one payment twice.
Recordset updateCash(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("CLINICAL_AREA.sp_OrvanUpdateCash");
    const QString receipt = textArg(a, 0, p, 20).trimmed(), code = textArg(a, 1, p, 20).trimmed(),
                  dept = textArg(a, 2, p, 10).trimmed(), lineText = textArg(a, 3, p).trimmed(),
                  usedBy = textArg(a, 4, p, 20).trimmed();
    const QString mark = usedBy.isEmpty() ? cash_items::linkedMark() : usedBy;
    int marked = 0;
    if (lineText.isEmpty()) {
        marked = c.execute(
            QStringLiteral("UPDATE BILLING.tbCashAssessment SET OrvanUsed = ? WHERE OrvanUsed IS NULL AND AssessLine = "
                           "(SELECT MIN(a.AssessLine) FROM BILLING.tbCashAssessment a WHERE a.ORNumber = ? AND a.ItemID = ? "
                           "AND a.RevenueID = ? AND a.Status = 'P' AND a.OrvanUsed IS NULL)"),
            {mark, receipt, code, dept});
    } else {
        bool ok = false;
        const qlonglong line = lineText.toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("%1: \"%2\" is no receipt line.").arg(p, lineText));
        marked = c.execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET OrvanUsed = ? WHERE AssessLine = ? AND ORNumber = ? "
                                          "AND ItemID = ? AND RevenueID = ? AND Status = 'P' AND OrvanUsed IS NULL"),
                           {mark, line, receipt, code, dept});
    }
    return Recordset({QStringLiteral("Marked")}, {{marked}});
}

// Walk-ins by the beginning of the last name, in the link's twelve columns:
// hospital number, the same as the OPD number, the names, house, barangay,
// "town, province", birth date, age, civil-status code, sex.
Recordset cashPatients(Connection& c, const QVariantList& a) {
    const QString name = textArg(a, 0, QStringLiteral("CLINICAL_AREA.spOrvan_CashPatient"), 60).trimmed();
    const Recordset rs = patients_search::withDateTimes(
        c.query(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, Address1, Address2, Address3, ZipCode, "
                               "BirthDate, Age, CivilStatusID, Sex FROM PATIENT_DATA.tbCashPatient "
                               "WHERE LastName LIKE ? ESCAPE '\\' ORDER BY LastName, FirstName, MiddleName LIMIT %1")
                    .arg(patients_search::kListingLimit),
                {patients_search::likePrefix(name)}),
        {QStringLiteral("BirthDate")});
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString town = rs.text(i, QStringLiteral("Address3")).trimmed(), province = rs.text(i, QStringLiteral("ZipCode")).trimmed();
        const QString place = town.isEmpty() || province.isEmpty() ? town + province : town + QStringLiteral(", ") + province;
        const QString hosp = rs.text(i, QStringLiteral("HospNum"));
        rows.append({hosp, hosp, rs.text(i, QStringLiteral("LastName")), rs.text(i, QStringLiteral("FirstName")),
                     rs.text(i, QStringLiteral("MiddleName")), rs.text(i, QStringLiteral("Address1")),
                     rs.text(i, QStringLiteral("Address2")), place, rs.value(i, QStringLiteral("BirthDate")),
                     rs.text(i, QStringLiteral("Age")), rs.text(i, QStringLiteral("CivilStatusID")), rs.text(i, QStringLiteral("Sex"))});
    }
    return Recordset({QStringLiteral("HospNum"), QStringLiteral("OPDNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                      QStringLiteral("MiddleName"), QStringLiteral("HouseStreet"), QStringLiteral("Barangay"),
                      QStringLiteral("Town"), QStringLiteral("BirthDate"), QStringLiteral("Age"), QStringLiteral("CivilStatus"),
                      QStringLiteral("Sex")},
                     rows);
}

// A doctor's fee sent by the link's entry: patient type, reference, visit,
// doctor, amount, employee.
Recordset doctorCharge(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("RADIOLOGY.spRadio_DoctorCharge");
    const QString amountText = textArg(a, 4, p).trimmed();
    const std::optional<Money> amount = amountText.isEmpty() ? Money() : Money::parse(amountText);
    if (!amount)
        throw DbError(QStringLiteral("%1: \"%2\" is no amount.").arg(p, amountText));
    c.execute(QStringLiteral("INSERT INTO RADIOLOGY.tbRadioDoctorCharge (PatientType, RefNum, IdNum, DoctorID, Amount, UserID, TransDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {textArg(a, 0, p, 1), textArg(a, 1, p, 30), textArg(a, 2, p, 20), textArg(a, 3, p, 20), amount->toVariant(),
               textArg(a, 5, p, 20), c.serverNow()});
    return {};
}

// A ward nurse's request charged: hospital number, visit, code, department.
Recordset nurseUpdate(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("RADIOLOGY.spRadio_InNurseUpdate");
    c.execute(QStringLiteral("INSERT INTO RADIOLOGY.tbRadioNurseUpdate (HospNum, IdNum, ItemID, RevenueID, TransDate) VALUES (?, ?, ?, ?, ?)"),
              {textArg(a, 0, p, 20), textArg(a, 1, p, 20), textArg(a, 2, p, 20), textArg(a, 3, p, 10), c.serverNow()});
    return {};
}

const bool procs = [] {
    const auto text = [](const char* name) { return ProcParam{QString::fromLatin1(name), QMetaType::QString, 0}; };
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_CashLink"), {}, cashLink});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_nucashlink"), {}, anyCashLink});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_ListOutExams"), {text("@ORNumber")}, receiptExams});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanUpdateCash"),
                            {text("@ORNumber"), text("@ItemID"), text("@RevenueID"),
                             {QStringLiteral("@AssessLine"), QMetaType::QString, 0, QString()},
                             {QStringLiteral("@UsedBy"), QMetaType::QString, 0, QString()}},
                            updateCash});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_CashPatient"), {text("@LastName")}, cashPatients});
    ProcedureRegistry::add({QStringLiteral("RADIOLOGY.spRadio_DoctorCharge"),
                            {text("@PatientType"), text("@RefNum"), text("@IdNum"), text("@DoctorID"), text("@Amount"),
                             text("@UserID")},
                            doctorCharge});
    ProcedureRegistry::add({QStringLiteral("RADIOLOGY.spRadio_InNurseUpdate"),
                            {text("@HospNum"), text("@IdNum"), text("@ItemID"), text("@RevenueID")}, nurseUpdate});
    return true;
}();

// ---- demo -----------------------------------------------------------------------
// The paid items of earlier months name hospital numbers that no patient
// holds: they stand linked, as history.  Then a walk-in's paid assessment of
// two exams and a medicine, and one exam each paid by an in-patient and an
// out-patient, wait to be linked.
const bool demo = Demo::add({QStringLiteral("cash_link"), 83, [](Connection& c, const DemoOptions& o) {
    Transaction tx(c);
    c.execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET OrvanUsed = ? WHERE OrvanUsed IS NULL AND Status = 'P' "
                             "AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbCashPatient w WHERE w.HospNum = BILLING.tbCashAssessment.HospNum) "
                             "AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbMaster m WHERE m.HospNum = BILLING.tbCashAssessment.HospNum)"),
              {cash_items::linkedMark()});
    const QVector<demo::Exam> exams = demo::exams(c);
    const QString cashier = demo::staff(c).first();
    struct Payer { QString hosp, idNum, name; };
    QVector<Payer> payers;
    const Recordset walkIn = c.query(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA.tbCashPatient "
                                                    "ORDER BY DateRegistered, HospNum LIMIT 1"));
    const Recordset inPatient = c.query(QStringLiteral(
        "SELECT p.IdNum, m.HospNum, m.LastName, m.FirstName, m.MiddleName FROM PATIENT_DATA.tbPatient p "
        "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum WHERE p.DcrDate IS NULL ORDER BY p.IdNum LIMIT 1"));
    const Recordset outPatient = c.query(QStringLiteral(
        "SELECT o.IdNum, m.HospNum, m.LastName, m.FirstName, m.MiddleName FROM PATIENT_DATA.tbOutPatient o "
        "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum WHERE o.DcrDate IS NULL ORDER BY o.IdNum DESC LIMIT 1"));
    for (const Recordset* rs : {&walkIn, &inPatient, &outPatient}) {
        if (rs->isEmpty())
            continue;
        const QString idNum = rs == &walkIn ? QStringLiteral("CASH") : rs->text(0, QStringLiteral("IdNum"));
        payers.append({rs->text(0, QStringLiteral("HospNum")), idNum,
                       rs->text(0, QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                           rs->text(0, QStringLiteral("FirstName")).trimmed() + QLatin1Char(' ') +
                           rs->text(0, QStringLiteral("MiddleName")).trimmed()});
    }
    int number = c.scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum")).toInt();
    int receipt = 89002;
    const auto line = [&](const Payer& p, const QString& dept, const QString& item, const QString& description, double quantity,
                          double amount, int minute) {
        c.execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, "
                                 "Amount, TransDate, ORNumber, Status, UserID, IdNum, Stat, Description) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'P', ?, ?, 'N', ?)"),
                  {QStringLiteral("ZQ%1").arg(number), p.hosp, p.name, item, dept, quantity, Money::fromDouble(amount).toVariant(),
                   o.at(o.today(), QTime(9, minute)), QStringLiteral("OR%1").arg(receipt), cashier, p.idNum, description});
    };
    for (int k = 0; k < payers.size() && !exams.isEmpty(); ++k) {
        const demo::Exam& first = exams[(2 * k) % exams.size()];
        line(payers[k], QStringLiteral("ZQ"), first.id, first.name, 1, first.rate, 10 * k);
        if (k == 0) {
            const demo::Exam& second = exams[1 % exams.size()];
            line(payers[k], QStringLiteral("ZQ"), second.id, second.name, 2, 2 * second.rate, 1);
            line(payers[k], QStringLiteral("PH"), QStringLiteral("PH-SALBUTAMOL"), QStringLiteral("SALBUTAMOL NEBULE"), 3, 75, 2);
        }
        ++number;
        ++receipt;
    }
    c.execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = ?"), {number});
    tx.commit();
}});

} // namespace
} // namespace orvan::db

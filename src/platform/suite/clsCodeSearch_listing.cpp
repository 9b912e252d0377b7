// The code-search component's look-ups: towns (list type 0, the address
// master's town and province by address code), doctors (list type 1), other revenue
// of a department (21) and exams of a department (25), by code or by the
// beginning of the code or name.  The masters hold their codes and names in
// capitals, as the program types them.
#include "platform/database/Connection.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"

namespace Fennix {

using orvan::Money;
using orvan::db::DbError;
using orvan::db::Recordset;
using orvan::suite::PickRow;

namespace {

// Every database listing is cut at this many rows by a LIMIT clause; the civil statuses are never
// limited.
constexpr int kListingLimit = 500;

// "Begins with": the typed text in capitals, its wildcards matched as
// themselves (LIKE ? ESCAPE '\').
QString beginsWith(QString text) {
    // Backslashes are escaped first, so the escapes added for % and _ are not doubled: "a_b%"
    // becomes A\_B\%%.
    text = text.trimmed().toUpper();
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text + QLatin1Char('%');
}

// One rate column list serves both the other-revenue and the exam tables, under the names that
// readRates reads back.
const QString kRates = QStringLiteral("Outpatient, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate");

template <class Record>
void readRates(Record& r, const Recordset& rs) {
    // Rates come from the first row only, since load fetches a single record by code.
    auto m = [&](const char* col) { return Money::fromVariant(rs.value(0, QString::fromLatin1(col))); };
    r.Outpatient = m("Outpatient");
    r.RateA = m("RateA"); r.RateB = m("RateB"); r.RateC = m("RateC"); r.RateD = m("RateD"); r.RateE = m("RateE");
    r.RateF = m("RateF"); r.RateG = m("RateG"); r.RateH = m("RateH"); r.RateI = m("RateI");
    // FixRate is kept as text, not as money.
    r.Fixrate = rs.text(0, QStringLiteral("FixRate"));
}

QString doctorName(const Recordset& rs, int i) {
    // The name is joined as "LAST, FIRST", with the middle name added after a space only when it
    // is not blank.
    QString name = rs.text(i, QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                   rs.text(i, QStringLiteral("FirstName")).trimmed();
    const QString middle = rs.text(i, QStringLiteral("MiddleName")).trimmed();
    if (!middle.isEmpty())
        name += QLatin1Char(' ') + middle;
    return name;
}

// The civil statuses, the codes of PATIENT_DATA.tbCashPatient.CivilStatusID.
const std::pair<const char*, const char*> kCivilStatuses[] = {{"0", "CHILD"},     {"1", "SINGLE"},    {"2", "MARRIED"},
                                                              {"3", "WIDOW/ER"},  {"4", "SEPARATED"}, {"5", "DIVORCED"}};

} // namespace

orvan::db::Connection& clsCodeSearch::cn() const {
    // Every database list type passes through here, so without a connection each one throws
    // DbError; the in-memory civil statuses do not.
    if (!Connection)
        throw DbError(QStringLiteral("The code search has no database connection."));
    return *Connection;
}

bool clsCodeSearch::load(const QString& code, int listType) {
    // An empty code is not found, and no query is run.
    if (code.isEmpty())
        return false;
    if (listType == Addresses) {
        const Recordset rs = cn().query(
            QStringLiteral("SELECT AddressCode, Town, Province FROM BUILD_FILE.tbCoAddress WHERE AddressCode = ?"), {code});
        if (rs.isEmpty())
            return false;
        AddressRecord = {rs.text(0, QStringLiteral("AddressCode")), rs.text(0, QStringLiteral("Town")),
                         rs.text(0, QStringLiteral("Province"))};
        return true;
    }
    // Civil statuses are matched exactly against the in-memory table: "2" loads MARRIED, while
    // "02" finds nothing.
    if (listType == CivilStatuses) {
        for (const auto& [id, name] : kCivilStatuses)
            if (code == QLatin1String(id)) {
                CivilStatusRecord = {QString::fromLatin1(id), QString::fromLatin1(name)};
                return true;
            }
        return false;
    }
    if (listType == Doctors) {
        const Recordset rs = cn().query(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM BUILD_FILE.tbCoDoctor "
                                                       "WHERE DoctorID = ?"),
                                        {code});
        if (rs.isEmpty())
            return false;
        DoctorRecord = {rs.text(0, QStringLiteral("DoctorID")), rs.text(0, QStringLiteral("LastName")),
                        rs.text(0, QStringLiteral("FirstName")), rs.text(0, QStringLiteral("MiddleName"))};
        return true;
    }
    // Other revenue and exams are looked up within the department held in OtherSectionID, so a
    // code that belongs to another department is not found.
    if (listType == OtherRevenue) {
        const Recordset rs = cn().query(QStringLiteral("SELECT OtherRevenueID, OtherRevenue, ") + kRates +
                                            QStringLiteral(" FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ? AND RevenueID = ?"),
                                        {code, OtherSectionID});
        if (rs.isEmpty())
            return false;
        OtherRevenueRecord.ResultCode = rs.text(0, QStringLiteral("OtherRevenueID"));
        OtherRevenueRecord.otherrevenue = rs.text(0, QStringLiteral("OtherRevenue"));
        readRates(OtherRevenueRecord, rs);
        return true;
    }
    if (listType == Exams) {
        const Recordset rs = cn().query(QStringLiteral("SELECT VekExamID, VekExam, ") + kRates +
                                            QStringLiteral(" FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ? AND RevenueID = ?"),
                                        {code, OtherSectionID});
        if (rs.isEmpty())
            return false;
        VEKExamRecord.ResultCode = rs.text(0, QStringLiteral("VekExamID"));
        VEKExamRecord.VekExam = rs.text(0, QStringLiteral("VekExam"));
        readRates(VEKExamRecord, rs);
        return true;
    }
    if (listType == Dosages) {
        const Recordset rs = cn().query(
            QStringLiteral("SELECT DosageID, Dosage, Frequency FROM BUILD_FILE.tbCoDosage WHERE DosageID = ?"), {code});
        if (rs.isEmpty())
            return false;
        DosageRecord = {rs.text(0, QStringLiteral("DosageID")), rs.text(0, QStringLiteral("Dosage")),
                        rs.text(0, QStringLiteral("Frequency"))};
        return true;
    }
    // A list type that none of the branches above handle is an error, not a miss.
    throw DbError(QStringLiteral("The code search has no list type %1.").arg(listType));
}

QVector<PickRow> clsCodeSearch::listing(const QString& text, int listType) {
    const QString like = beginsWith(text);
    const QString limit = QStringLiteral(" LIMIT %1").arg(kListingLimit);
    QVector<PickRow> rows;
    if (listType == CivilStatuses) {
        // Matched in memory by the beginning of the code or of the name: "S" lists SINGLE and
        // SEPARATED, and blank text lists all six.
        const QString typed = text.trimmed().toUpper();
        for (const auto& [id, name] : kCivilStatuses)
            if (QString::fromLatin1(id).startsWith(typed) || QString::fromLatin1(name).startsWith(typed))
                rows.push_back({QString::fromLatin1(id), QString::fromLatin1(name), QString()});
        return rows;
    }
    if (listType == Addresses) {
        // Both placeholders take the same pattern, so a row matches when either its town or its
        // address code begins with the text.
        const Recordset rs = cn().query(QStringLiteral("SELECT AddressCode, Town, Province FROM BUILD_FILE.tbCoAddress "
                                                       "WHERE Town LIKE ? ESCAPE '\\' OR AddressCode LIKE ? ESCAPE '\\' "
                                                       "ORDER BY Town, Province, AddressCode") +
                                            limit,
                                        {like, like});
        for (int i = 0; i < rs.recordCount(); ++i)
            rows.push_back({rs.text(i, QStringLiteral("AddressCode")), rs.text(i, QStringLiteral("Town")),
                            rs.text(i, QStringLiteral("Province"))});
        return rows;
    }
    if (listType == Doctors) {
        const Recordset rs = cn().query(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName, Specialty "
                                                       "FROM BUILD_FILE.tbCoDoctor WHERE DoctorID LIKE ? ESCAPE '\\' "
                                                       "OR LastName LIKE ? ESCAPE '\\' ORDER BY LastName, FirstName, DoctorID") +
                                            limit,
                                        {like, like});
        for (int i = 0; i < rs.recordCount(); ++i)
            rows.push_back({rs.text(i, QStringLiteral("DoctorID")), doctorName(rs, i), rs.text(i, QStringLiteral("Specialty"))});
        return rows;
    }
    if (listType == Dosages) {
        const Recordset rs = cn().query(QStringLiteral("SELECT DosageID, Dosage, Frequency FROM BUILD_FILE.tbCoDosage "
                                                       "WHERE DosageID LIKE ? ESCAPE '\\' OR Dosage LIKE ? ESCAPE '\\' "
                                                       "ORDER BY Dosage, DosageID") +
                                            limit,
                                        {like, like});
        for (int i = 0; i < rs.recordCount(); ++i)
            rows.push_back({rs.text(i, QStringLiteral("DosageID")), rs.text(i, QStringLiteral("Dosage")),
                            rs.text(i, QStringLiteral("Frequency"))});
        return rows;
    }
    const bool exams = listType == Exams;
    // Only other revenue and exams are left for the shared query below; any other type throws.
    if (!exams && listType != OtherRevenue)
        throw DbError(QStringLiteral("The code search has no list type %1.").arg(listType));
    const QString id = exams ? QStringLiteral("VekExamID") : QStringLiteral("OtherRevenueID");
    const QString name = exams ? QStringLiteral("VekExam") : QStringLiteral("OtherRevenue");
    const QString table = exams ? QStringLiteral("BUILD_FILE.tbCoVekExam") : QStringLiteral("BUILD_FILE.tbCoOtherRevenue");
    // arg puts only the fixed column and table names into the text; the department and the pattern
    // stay bound values.
    const Recordset rs = cn().query(QStringLiteral("SELECT %1 AS Code, %2 AS Name, RateA FROM %3 WHERE RevenueID = ? "
                                                   "AND (%1 LIKE ? ESCAPE '\\' OR %2 LIKE ? ESCAPE '\\') ORDER BY %2, %1")
                                            .arg(id, name, table) +
                                        limit,
                                    {OtherSectionID, like, like});
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({rs.text(i, QStringLiteral("Code")), rs.text(i, QStringLiteral("Name")),
                        Money::fromVariant(rs.value(i, QStringLiteral("RateA"))).toGrouped()});
    return rows;
}

bool clsCodeSearch::SearchListing(QString& text, int listType) {
    // Cancelled is cleared on each call and is set only when the pick list is closed without a
    // choice.
    Cancelled = false;
    const QString typed = text.trimmed();
    if (SearchMode) {
        // In search mode an exact code is taken at once, and the text is rewritten to its trimmed
        // form.
        if (load(typed, listType)) {
            text = typed;
            return true;
        }
        const QVector<PickRow> rows = listing(typed, listType);
        // When nothing matches, the call fails without showing a window, and Cancelled stays
        // false.
        if (rows.isEmpty())
            return false;
        // A single match is loaded straight away; several matches, or a single one that fails to
        // load, fall through to the pick list.
        if (rows.size() == 1 && load(rows.first().code, listType)) {
            text = rows.first().code;
            return true;
        }
    }
    // Outside search mode every call comes straight here. The caption follows the list type
    // through the chain below, and Addresses falls to the last case, Towns.
    static const char* const captions[] = {"Doctors", "Other Revenue", "Exams", "Towns", "Civil Status", "Dosages"};
    const char* caption = listType == Doctors         ? captions[0]
                          : listType == OtherRevenue  ? captions[1]
                          : listType == Exams         ? captions[2]
                          : listType == CivilStatuses ? captions[4]
                          : listType == Dosages       ? captions[5]
                                                      : captions[3];
    const bool towns = listType == Addresses;
    // The second heading is Town, Name or Description, and the third is Province, Specialty,
    // Frequency or Rate, by list type; civil statuses get Description and Rate. The lister keeps
    // the list type, so each edit in the box lists the same master again.
    orvan::suite::PickList list(QStringLiteral("frmCodeSearchList"), QString::fromLatin1(caption),
                                {QStringLiteral("Code"),
                                 towns ? QStringLiteral("Town") : listType == Doctors ? QStringLiteral("Name") : QStringLiteral("Description"),
                                 towns ? QStringLiteral("Province") : listType == Doctors ? QStringLiteral("Specialty")
                                 : listType == Dosages ? QStringLiteral("Frequency") : QStringLiteral("Rate")},
                                [this, listType](const QString& t) { return listing(t, listType); }, typed);
    const std::optional<QString> code = list.pick();
    if (!code) {
        // Setting Cancelled tells a closed list apart from a code that was not found.
        Cancelled = true;
        return false;
    }
    // The chosen code is loaded again to fill the record; if that fails, text is left as it was
    // typed.
    if (!load(*code, listType))
        return false;
    text = *code;
    return true;
}

} // namespace Fennix

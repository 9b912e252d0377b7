#include "AssessmentExamPrice.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "requests/ExamRatePolicy.h"

namespace orvan::cash {

namespace {

// The classes "A" to "G" take RateA to RateG; any other leaves the price.
bool classRate(const AssessmentExamRates& r, const QString& roomClass, Money& price) {
    const int i = requests::rateClassIndex(roomClass.trimmed());
    if (i < 0 || i > 6)
        return false;
    price = r.rate[size_t(i)];
    return true;
}

bool endsInB(const QString& idNum) { return idNum.right(1) == QLatin1String("B"); }

} // namespace

Money assessmentExamPrice(const AssessmentExamRates& r, const AssessmentPatientFacts& p,
                          const AssessmentRateSwitches& site) {
    enum { A = 0, E = 4, G = 6, H = 7 };
    Money price;
    if (site.clientName == QLatin1String("JEB")) {
        if (Vb::IsNumeric(p.idNum)) {
            const QString& s = p.roomStationID;
            if (s == QLatin1String("ICU") || s == QLatin1String("NUR") || s == QLatin1String("PICU"))
                price = r.rate[E];
            else
                classRate(r, p.roomClass, price);
        } else if (site.isAllowERRate) {
            if (p.erVisit)
                price = r.erRate.roundedToCents();
            else
                price = r.rate[p.planCI ? H : A].roundedToCents();
        }
    } else if (site.isAllowAssessmentRateG) {
        price = r.rate[G];
    } else if (endsInB(p.idNum)) {
        price = r.rate[A];
    } else {
        classRate(r, p.roomClass, price);
    }

    if (site.allowHospitalASocializedPricing) {
        if (endsInB(p.idNum))
            price = r.rate[A];
        else
            classRate(r, p.roomClass, price);
    }

    if (site.allowHMOSocializedPricing) {
        if (endsInB(p.idNum))
            price = p.erVisit ? r.erRate.roundedToCents() : r.rate[A];
        else if (p.icuStation)
            price = r.icuRate.roundedToCents();
        else
            classRate(r, p.roomClass, price);
    }
    return price;
}

bool AssessmentRateLookups::Check_IfERRate(const QString& idNum) {
    const db::Recordset rs =
        m_c.query(QStringLiteral("SELECT ERNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"), {idNum});
    return !rs.isEmpty() && !rs.text(0, QStringLiteral("ERNum")).isEmpty();
}

bool AssessmentRateLookups::Check_IfICURate(const QString& idNum) {
    static const QStringList icu = {"ICU", "NIC", "PICU", "NICU", "PIC", "CCU", "SIC", "SICU"};
    const db::Recordset rs = m_c.query(QStringLiteral("SELECT B.StationID FROM PATIENT_DATA.tbPatient A "
                                                      "INNER JOIN BUILD_FILE.tbCoRoom B ON A.RoomID = B.RoomID "
                                                      "WHERE A.IdNum = ?"),
                                       {idNum});
    return !rs.isEmpty() && icu.contains(rs.text(0, QStringLiteral("StationID")));
}

Money AssessmentRateLookups::GetERRate(const QString& examCode) {
    const db::Recordset rs =
        m_c.query(QStringLiteral("SELECT RateI FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"), {examCode});
    return rs.isEmpty() ? Money() : Money::fromVariant(rs.value(0, QStringLiteral("RateI")));
}

Money AssessmentRateLookups::GetICURate(const QString& examCode) {
    const db::Recordset rs =
        m_c.query(QStringLiteral("SELECT ICURate FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"), {examCode});
    return rs.isEmpty() ? Money() : Money::fromVariant(rs.value(0, QStringLiteral("ICURate")));
}

Money AssessmentRateLookups::GetInterNationalRate(const QString& examCode, const QString& roomClass) {
    static const QString classes = QStringLiteral("ABCDEFGHIJ");
    if (roomClass.size() != 1 || !classes.contains(roomClass))
        return Money();
    const QString column = QStringLiteral("HMORate") + roomClass;
    const db::Recordset rs = m_c.query(
        QStringLiteral("SELECT %1 FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?").arg(column), {examCode});
    return rs.isEmpty() ? Money() : Money::fromVariant(rs.value(0, column));
}

} // namespace orvan::cash

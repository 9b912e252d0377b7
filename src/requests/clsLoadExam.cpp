/*
 * Loads one exam row through a stored procedure on the connection captured at construction, and
 * copies its columns into the members the getters read. The rate and fee columns are paired by a
 * letter suffix, so array index 0 holds the A columns and index 4 the E columns.
 */
#include "requests/clsLoadExam.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"

using orvan::Money;
using orvan::db::DbError;
using orvan::db::Recordset;

clsLoadExam::clsLoadExam() : m_cn(modGlobals.gcnClinical) {}

void clsLoadExam::LoadExam(const QString& ExamID) {
    // A shared connection that was null when the instance was made stays null, so every load
    // throws here and queries nothing.
    if (!m_cn)
        throw DbError(QStringLiteral("There is no database connection."));
    const Recordset rs = m_cn->callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_LoadExamEntry"), {ExamID});
    if (rs.isEmpty()) {
        // An empty result changes only the found flag.
        m_found = false;
        return;
    }
    m_found = true;
    m_examID = rs.text(0, QStringLiteral("ExamID"));
    m_exam = rs.text(0, QStringLiteral("Exam"));
    static const char* const letters[] = {"A", "B", "C", "D", "E"};
    // For example, i = 2 reads RateC into m_rate[2] and ProfFeeC into m_fee[2].
    for (int i = 0; i < 5; ++i) {
        m_rate[i] = Money::fromVariant(rs.value(0, QStringLiteral("Rate") + QLatin1String(letters[i])));
        m_fee[i] = Money::fromVariant(rs.value(0, QStringLiteral("ProfFee") + QLatin1String(letters[i])));
    }
    m_status = rs.text(0, QStringLiteral("Status"));
    const QVariant cls = rs.value(0, QStringLiteral("Classification"));
    m_classification = cls.isNull() ? QStringLiteral("A") : cls.toString();
    m_withPF = rs.flag(0, QStringLiteral("WithPF"));
}

QString clsLoadExam::ProfFeeA() const { return Vb::NumberText(m_fee[0]); }
QString clsLoadExam::ProfFeeB() const { return Vb::NumberText(m_fee[1]); }
QString clsLoadExam::ProfFeeC() const { return Vb::NumberText(m_fee[2]); }
QString clsLoadExam::ProfFeeD() const { return Vb::NumberText(m_fee[3]); }
QString clsLoadExam::ProfFeeE() const { return Vb::NumberText(m_fee[4]); }

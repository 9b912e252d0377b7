#pragma once
// One exam of the section with its rate columns, status, classification and
// professional fees.  Every request form loads it through the shared
// instance modGlobals.gclsLoadExam.  It only reads.
#include "platform/Money.h"

#include <QString>

namespace orvan::db { class Connection; }

class clsLoadExam {
public:
    // Takes the shared connection as it stands when the instance is made and
    // keeps it for every later load.
    clsLoadExam();
    explicit clsLoadExam(orvan::db::Connection& c) : m_cn(&c) {}

    // Loads the exam of the code (used as given).  Found tells whether it
    // was; an exam not found leaves every other field as the last load that
    // found one left it.  Database errors reach the caller.
    void LoadExam(const QString& ExamID);

    bool Found() const { return m_found; }
    const QString& ExamID() const { return m_examID; }
    const QString& Exam() const { return m_exam; }
    orvan::Money RateA() const { return m_rate[0]; }
    orvan::Money RateB() const { return m_rate[1]; }
    orvan::Money RateC() const { return m_rate[2]; }
    orvan::Money RateD() const { return m_rate[3]; }
    orvan::Money RateE() const { return m_rate[4]; }
    const QString& Status() const { return m_status; }
    const QString& Classification() const { return m_classification; }   // "A" when the master has none
    bool WithPF() const { return m_withPF; }
    // The fees as plain number texts, no fixed decimals: 150, 12.5, 0.
    QString ProfFeeA() const;
    QString ProfFeeB() const;
    QString ProfFeeC() const;
    QString ProfFeeD() const;
    QString ProfFeeE() const;
    // The same fees as amounts, for pricing.
    orvan::Money profFee(int classIndex) const { return classIndex >= 0 && classIndex < 5 ? m_fee[classIndex] : orvan::Money(); }

private:
    orvan::db::Connection* m_cn = nullptr;
    bool m_found = false;
    QString m_examID, m_exam, m_status, m_classification;
    orvan::Money m_rate[5];
    orvan::Money m_fee[5];
    bool m_withPF = false;
};

// Items of another kind than the section's exams on the reports that name an
// item by its code: each is named by its own master, by the department it was
// charged under, or kept off a report of exams.
#include "DbTest.h"
#include "patients/ChargeSlipReprint.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/reports/Template.h"

#include <QLocale>

using namespace orvan;
using namespace orvan::reports;

namespace {

class ItemNames : public test::DbTest {
protected:
    // The report's lines as printed.
    QStringList printed(const char* file, const QVariantList& values) {
        const QString path = QStringLiteral(ORVAN_SOURCE_DIR "/Reports/") + QLatin1String(file);
        Report r(Template::load(path), path);
        r.setConnection(&db());
        for (int i = 0; i < r.tables().size(); ++i) r.logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
        r.bindPositional(values);
        return r.render().allText().split(QLatin1Char('\n'));
    }
    static QString lineWith(const QStringList& lines, const QString& text) {
        for (const QString& l : lines)
            if ((QLatin1Char(' ') + l + QLatin1Char(' ')).contains(text)) return l;
        return QString();
    }
    // An amount as the reports print it, a blank before it.
    static QString amount(int pesos) { return QLatin1Char(' ') + QLocale(QLocale::English).toString(double(pesos), 'f', 2); }
};

// One charge slip of an out-patient, as the out-patient and late-charge saves
// write it: the exam first, then rows of other departments that take the
// exam's result-form type ("A") with them.  Each row is a kind of change a
// report has to take: a medicine, a supply, a doctor's fee, and equipment
// whose code is also an exam's (its master is the other revenue of "EQ").
TEST_P(ItemNames, EveryRowOfASlipIsNamedByItsDepartmentAndNoneButTheExamIsCountedAsOne) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID) "
                                "VALUES ('ABG', 'BLOOD GAS KIT RENTAL', 'EQ')"));
    const QDate day(2026, 12, 1);
    struct Row { const char* dept; const char* code; const char* name; int amount; };
    const Row rows[] = {
        {"ZQ", "ABG", "ARTERIAL BLOOD GAS", 1200},
        {"PH", "PH0001", "SALBRID", 77},
        {"CS", "CS0001", "NEBULIZER KIT", 45},
        {"MD", "D001", "DR. SANTOS, RAMON", 500},
        {"EQ", "ABG", "BLOOD GAS KIT RENTAL", 300},
    };
    int n = 0;
    for (const Row& it : rows) {
        ++n;
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, RefNum, "
                                    "PatientType, Formtype, TransDate, RequestStatus, Quantity, Amount) "
                                    "VALUES (?, 'H1', 'V900', ?, ?, 'C900ZQ', 'O', 'A', ?, 'X', 1, ?)"),
                     {QStringLiteral("9200%1").arg(n), QLatin1String(it.code), QLatin1String(it.dept),
                      QDateTime(day, QTime(9, n)), it.amount});
    }

    // The re-printed charge slip names every row as the reports do.
    ASSERT_TRUE(patients::prepareReprint(db(), QStringLiteral("C900ZQ"), QStringLiteral("0001"), QStringLiteral("ZQ")));
    const QStringList slip = printed("ChargeSlipNew.rpt", {QStringLiteral("CO"), QStringLiteral("ADDRESS"), QStringLiteral("USER"),
                                                          QStringLiteral("C900ZQ"), QStringLiteral("V900"), QStringLiteral("ZQ"),
                                                          QStringLiteral("REPRINT")});
    for (const Row& it : rows) {
        SCOPED_TRACE(it.name);
        const QString line = lineWith(slip, amount(it.amount));
        EXPECT_TRUE(line.contains(QLatin1String(it.name))) << "on \"" << line.toStdString() << "\"\n"
                                                            << slip.join(QLatin1Char('\n')).toStdString();
    }

    // The census of blood-gas exams counts the exam alone: the rows that
    // took its form type are no exams, and the equipment is not the exam.
    const QStringList census = printed("CensusReport_Exams.RPT", {day, day, QStringLiteral("CO"), QStringLiteral("ADDRESS"),
                                                                 QStringLiteral("USER")});
    const QString all = QLatin1Char(' ') + census.join(QLatin1Char(' ')) + QLatin1Char(' ');
    EXPECT_TRUE(lineWith(census, QStringLiteral("ARTERIAL BLOOD GAS")).contains(amount(1200))) << all.toStdString();
    for (const Row& it : rows) {
        if (QLatin1String(it.dept) == QLatin1String("ZQ")) continue;
        SCOPED_TRACE(it.name);
        EXPECT_FALSE(all.contains(QLatin1String(it.name))) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral(" %1 ").arg(QLatin1String(it.code))) && QLatin1String(it.code) != QLatin1String("ABG"))
            << all.toStdString();
        EXPECT_FALSE(all.contains(amount(it.amount))) << all.toStdString();
    }
}

} // namespace

ORVAN_BOTH_BACKENDS(ItemNames);

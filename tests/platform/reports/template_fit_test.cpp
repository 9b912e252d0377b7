// Every template under Reports*/ laid out with each field at the longest value
// its column can hold (texts at their declared width, numbers and dates in
// their widest digits, amounts and quantities at the largest the program
// takes, totals at the largest a period reaches): no text is shortened ("…"),
// none runs off its page or out of its band, and no two texts lie over each
// other.
#include "DbTest.h"
#include "LayoutFaults.h"
#include "LongestValues.h"
#include "platform/reports/Layout.h"
#include "platform/database/ProgramViews.h"
#include "platform/reports/Report.h"
#include "platform/reports/Template.h"
#include "requests/ChargeGrid.h"

#include <QDir>
#include <QDirIterator>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <algorithm>

using namespace orvan;
using namespace orvan::reports;

namespace {

// A text of `n` characters: upper-case words of eight letters, or one word
// when it is short (a code).
QString longText(int n) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString s;
    for (int i = 0; s.size() < n; ++i) {
        if (n > 12 && s.size() % 9 == 8) s += QLatin1Char(' ');
        else s += letters[i % letters.size()];
    }
    return s;
}

// The largest a row's amount may be (the entry limit, 999,999,999.99), the
// largest a total of a period reaches (a hundred rows at that limit,
// 99,999,999,999.99), and the largest quantity a row takes: the charge and
// assessment grids' Quantity editors refuse more than 999,999,999, nine digits
// (the supplies request grid's editor takes three).
const double kRowAmount = Money::entryLimit().toDouble();
constexpr double kTotalAmount = 99999999999.99;
constexpr qint64 kLongestQuantity = requests::ChargeGrid::kQuantityLimit;
static_assert(kLongestQuantity == 999999999);
// The rows a detail query gives: a hundred at the limits and one that brings
// the totals to theirs.
constexpr int kRowsAtLimit = 100;

// What a field of a query holds, by the way the template prints it.
enum class Role { Plain, Amount, Quantity, Total, WideText };

QVariant longestValue(const test::FieldWidth& w, Role role) {
    switch (role) {
    case Role::Amount: return QVariant(kRowAmount);
    case Role::Total: return QVariant(kTotalAmount);
    case Role::Quantity: return QVariant(qlonglong(kLongestQuantity));
    // A text that stays on one line: its full width in the widest capitals.
    case Role::WideText: return QVariant(QString(w.chars, QLatin1Char('W')));
    case Role::Plain: break;
    }
    switch (w.kind) {
    case test::FieldWidth::Integer: return QVariant(qlonglong(888888));
    case test::FieldWidth::Decimal: return QVariant(888888.88);
    case test::FieldWidth::Date: return QVariant(QDateTime(QDate(2088, 12, 28), QTime(20, 58)));
    case test::FieldWidth::Text: break;
    }
    return QVariant(longText(w.chars));
}

// The value of the last row, which brings a sum to its total limit after the
// hundred rows at the row limit.
QVariant remainderValue(const QVariant& v, Role role) {
    if (role == Role::Amount) return QVariant(kTotalAmount - kRowAmount * kRowsAtLimit);   // 0.99
    if (role == Role::Quantity) return QVariant(qlonglong(99999999999LL - kLongestQuantity * kRowsAtLimit));  // 99
    return v;
}

// The roles of the fields a template prints: a money column or a `{X:money}`
// text holds an amount (a named query's, a total of the period), a field
// named as a quantity holds one, a text column that does not grow holds its
// widest text.
QHash<QString, Role> rolesOf(const Template& t) {
    QHash<QString, Role> out;
    static const QRegularExpression quantity(QStringLiteral("^(qty|quantity)|qty$|quantity$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const auto& c : t.columns) {
        const QString f = c.field.toLower();
        if (c.format == Format::Money) out.insert(f, Role::Amount);
        else if (isNumericFormat(c.format) && quantity.match(f).hasMatch()) out.insert(f, Role::Quantity);
        else if (c.format == Format::Text && !c.grow) out.insert(f, Role::WideText);
    }
    static const QRegularExpression money(QStringLiteral("\\{\\s*([\\w.]+)\\s*:\\s*money\\s*\\}"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const auto* lines : {&t.titles, &t.headers, &t.footers, &t.summaries})
        for (const auto& line : *lines)
            for (const auto& seg : line)
                for (const auto& m : money.globalMatch(seg.text)) {
                    const QString name = m.captured(1).toLower();
                    out.insert(name, name.contains(QLatin1Char('.')) ? Role::Total : Role::Amount);
                }
    for (const auto& g : t.groups)
        if (g.format == Format::Money) out.insert(g.field.toLower(), Role::Amount);
    return out;
}

class TemplateFit : public test::DbTest {
protected:
    // The faults of one template, laid out at its longest values.
    QStringList faultsOf(const QString& path) {
        QStringList out;
        Report r(Template::load(path), path);
        r.setConnection(&db());
        // The tables of the template, and those a query names by their
        // database (they stay where they are when the others are relocated).
        QStringList tables;
        for (int i = 0; i < r.tables().size(); ++i) {
            r.logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
            tables << r.tables()[i].sqlName();
        }
        static const QRegularExpression named(QStringLiteral("\\b([A-Z_]+)\\.(tb\\w+)\\b"));
        QVector<QueryDef> queries = r.tmpl().named;
        queries << r.tmpl().detail;
        for (const auto& q : queries) {
            for (const auto& m : named.globalMatch(q.sql)) tables << m.captured(1) + QLatin1Char('.') + m.captured(2);
            for (const test::SuiteFunction& f : test::suiteFunctions())
                if (q.sql.contains(f.name + QLatin1Char('('), Qt::CaseInsensitive)) tables << f.tables;
        }
        tables.removeDuplicates();
        QHash<QString, test::FieldWidth> columns;
        for (const QString& table : tables) {
            auto declared = test::declaredColumns(db(), table);
            // A view the program builds: its fields measured over the tables it reads.
            if (const db::ProgramView* view = db::ProgramViews::find(table)) {
                QHash<QString, test::FieldWidth> read;
                for (const QString& t : view->tables) read.insert(test::declaredColumns(db(), t));
                const db::ProgramViewQuery q = view->query();
                const test::LongestValues fields(q.sql, read);
                static const QRegularExpression as(QStringLiteral("\\bAS\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
                QStringList names = {QStringLiteral("RequestNum")};
                for (const auto& m : as.globalMatch(q.sql)) names << m.captured(1);
                for (const QString& n : names) declared.insert(n.toLower(), fields.field(n));
            }
            if (declared.isEmpty()) out << QStringLiteral("table %1 has no columns").arg(table);
            for (auto it = declared.begin(); it != declared.end(); ++it) {
                const auto had = columns.constFind(it.key());
                if (had == columns.constEnd() || (had->kind != test::FieldWidth::Text && it->kind == test::FieldWidth::Text) ||
                    (had->kind == it->kind && had->chars < it->chars))
                    columns.insert(it.key(), *it);
            }
        }
        for (auto& f : r.parameterFields()) {
            if (f.type == reports::ParamType::Date) f.setCurrentValue(QDate(2088, 12, 28));
            else if (f.type == reports::ParamType::Number) f.setCurrentValue(88888888);
            else f.setCurrentValue(longText(columns.value(f.name.toLower(), {test::FieldWidth::Text, 40, true}).chars));
        }
        r.setHospitalName(longText(60));
        r.setHospitalAddress(longText(80));

        // The queries run on this backend and name the fields; the rows are
        // made of the longest values.
        const ReportData& ran = r.data();
        const QHash<QString, Role> roles = rolesOf(r.tmpl());
        // `prefix`: a named query's name and a point, as its fields are named
        // in texts.
        const auto fill = [&](const QueryDef& q, const db::Recordset& rs, const QString& prefix, bool detail) {
            const test::LongestValues widths(q.sql, columns);
            QVector<QVariant> row, last;
            for (const QString& name : rs.fieldNames()) {
                const test::FieldWidth w = widths.field(name);
                if (!w.known) out << QStringLiteral("the width of field %1 is not known").arg(name);
                const Role role = roles.value(prefix + name.toLower(), Role::Plain);
                row << longestValue(w, role);
                last << remainderValue(row.back(), role);
            }
            if (!detail) return db::Recordset(rs.fieldNames(), {row});
            QVector<QVector<QVariant>> rows(kRowsAtLimit, row);
            rows << last;
            return db::Recordset(rs.fieldNames(), rows);
        };
        ReportData data;
        data.rows = fill(r.tmpl().detail, ran.rows, QString(), true);
        for (const auto& q : r.tmpl().named)
            data.named.insert(q.name.toLower(), fill(q, ran.named.value(q.name.toLower()), q.name.toLower() + QLatin1Char('.'), false));
        const RenderedReport doc = layoutReport(r, data, QDateTime(QDate(2088, 12, 28), QTime(20, 58)));
        out << test::layoutFaults(doc, r.tmpl());
        // To look at the sheets: ORVAN_TEMPLATE_FIT_PDF names a folder for a
        // PDF of each template as laid out here.
        const QString pdfDir = qEnvironmentVariable("ORVAN_TEMPLATE_FIT_PDF");
        if (!pdfDir.isEmpty()) {
            const QString name = QDir(QStringLiteral(ORVAN_SOURCE_DIR)).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('_'));
            QPdfWriter writer(QDir(pdfDir).filePath(name + QStringLiteral(".pdf")));
            writer.setResolution(300);
            writer.setPageSize(QPageSize(doc.pageSize, QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            for (int p = 0; p < doc.pages.size(); ++p) {
                if (p > 0) writer.newPage();
                paintPage(painter, doc.pages[p], writer.resolution() / 72.0);
            }
        }
        return out;
    }
};

QStringList everyTemplate() {
    QStringList out;
    QDirIterator it(QStringLiteral(ORVAN_SOURCE_DIR), {QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString folder = QFileInfo(path).dir().dirName();
        if (folder.startsWith(QLatin1String("Reports")) && QFileInfo(path).dir().absolutePath() ==
                                                                QDir(QStringLiteral(ORVAN_SOURCE_DIR)).absoluteFilePath(folder))
            out << path;
    }
    out.sort();
    return out;
}

} // namespace

TEST_P(TemplateFit, EveryTemplatePrintsItsLongestValuesWhole) {
    const QStringList templates = everyTemplate();
    ASSERT_GT(templates.size(), 60) << "the templates are found";
    QStringList all;
    int flagged = 0;
    for (const QString& path : templates) {
        QStringList faults;
        try {
            faults = faultsOf(path);
        } catch (const std::exception& e) {
            faults << QStringLiteral("could not be laid out: ") + QString::fromUtf8(e.what());
        }
        faults.removeDuplicates();
        if (faults.isEmpty()) continue;
        ++flagged;
        const QString name = QDir(QStringLiteral(ORVAN_SOURCE_DIR)).relativeFilePath(path);
        for (const QString& f : faults) all << name + QStringLiteral(": ") + f;
    }
    EXPECT_TRUE(all.isEmpty()) << flagged << " templates flagged:\n" << all.join(QLatin1Char('\n')).toStdString();
}

// The check sees what it looks for: a shortened text and a text past its page.
TEST_P(TemplateFit, TheCheckFlagsAShortenedText) {
    Report r(Template::parse(QStringLiteral("report \"Probe\"\nquery\n  SELECT 1\nend\ncolumn Code \"Code\" 4\ncolumn Name \"Name\" 40\n"),
                             QStringLiteral("probe.rpt")),
             QStringLiteral("probe.rpt"));
    ReportData data;
    data.rows = db::Recordset({QStringLiteral("Code"), QStringLiteral("Name")}, {{longText(40), QStringLiteral("short")}});
    const QStringList faults = test::layoutFaults(layoutReport(r, data, QDateTime::currentDateTime()), r.tmpl());
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].contains(QLatin1String("is cut at its width")));
}

ORVAN_BOTH_BACKENDS(TemplateFit);

// A walk-in is kept in tbCashPatient only (never in tbMaster): the patient
// lists name her on her line as they name an in-patient, and every result
// sheet read by a request number heads with her name.
TEST_P(TemplateFit, APatientListNamesAWalkIn) {
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Age, Sex) "
                                "VALUES ('W1', 'VERGARA', 'CORAZON', 'M', '41', 'F')"));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, RefNum, "
                                "PatientType, TransDate, RequestStatus, Quantity, Amount) "
                                "VALUES ('90001', 'W1', 'W1', 'ABG', 'ZQ', 'OR90001', 'O', ?, 'X', 2, 2400)"),
                 {QDateTime(QDate(2026, 12, 1), QTime(11, 17))});
    // Her cash assessment beside an in-patient's, and one under a number no
    // patient list holds, named as its assessment was saved.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                "VALUES ('H7', 'DIMAANO', 'ROLANDO', 'S', 'M')"));
    const struct { const char* ref; const char* hosp; const char* saved; } assessed[] = {
        {"ZQ1", "W1", "VERGARA, CORAZON M"}, {"ZQ2", "H7", "DIMAANO, ROLANDO S"}, {"ZQ3", "W9999", "ALCANTARA, PILAR"}};
    for (const auto& a : assessed)
        db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, "
                                    "Amount, TransDate, ORNumber, Status) VALUES (?, ?, ?, 'ABG', 'ZQ', 1, 1200, ?, ?, 'P')"),
                     {QLatin1String(a.ref), QLatin1String(a.hosp), QLatin1String(a.saved),
                      QDateTime(QDate(2026, 12, 1), QTime(9, 5)), QStringLiteral("OR") + QLatin1String(a.ref)});
    const QDate day(2026, 12, 1);
    struct Case {
        const char* file;
        QVariantList values;
        // The line of each patient, found by a text of it, and the name it holds.
        QVector<std::pair<const char*, const char*>> lines;
    };
    const Case cases[] = {
        {"Reports/OrvanDailyIncomeReport.RPT", {QStringLiteral("B"), day, day}, {{"OR90001", "VERGARA, CORAZON"}}},
        {"Reports/OrvanMonthlyReport.RPT", {day, day, QStringLiteral("2"), QStringLiteral("CO"), QStringLiteral("ADDRESS")},
         {{"OR90001", "VERGARA, CORAZON"}}},
        {"Reports/OrvanMonthlyReport_Cash.rpt", {day, day, QStringLiteral("CO"), QStringLiteral("ADDRESS")},
         {{"W1 ", "VERGARA, CORAZON"}, {"H7 ", "DIMAANO, ROLANDO"}, {"W9999 ", "ALCANTARA, PILAR"}}},
    };
    for (const Case& c : cases) {
        const QString path = QStringLiteral(ORVAN_SOURCE_DIR "/") + QLatin1String(c.file);
        Report r(Template::load(path), path);
        r.setConnection(&db());
        for (int i = 0; i < r.tables().size(); ++i) r.logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
        r.bindPositional(c.values);
        const QStringList printed = r.render().allText().split(QLatin1Char('\n'));
        for (const auto& [key, name] : c.lines) {
            QString line;
            for (const QString& l : printed)
                if (l.contains(QLatin1String(key))) line = l;
            EXPECT_TRUE(line.contains(QLatin1String(name))) << c.file << ": " << name << " on \"" << line.toStdString() << "\"";
        }
    }
    // Her result sheet, on every site's form, heads with her name.
    int sheets = 0;
    for (const QString& path : everyTemplate()) {
        const Template t = Template::load(path);
        const bool byRequest = std::any_of(t.longestParams().begin(), t.longestParams().end(),
                                           [](const ParamDef& p) { return p.name == QLatin1String("RequestNum"); });
        if (!byRequest || !t.tables.size() ||
            std::none_of(t.tables.begin(), t.tables.end(),
                         [](const TableDef& d) { return d.location.startsWith(QLatin1String("PATIENT_DATA.")); }))
            continue;
        ++sheets;
        Report r(t, path);
        r.setConnection(&db());
        for (int i = 0; i < r.tables().size(); ++i) r.logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
        QVariantList values;
        for (const ParamDef& p : t.longestParams())
            values << (p.name == QLatin1String("RequestNum") ? QVariant(QStringLiteral("90001")) : QVariant(QStringLiteral("X")));
        r.bindPositional(values);
        const QString text = r.render().allText();
        EXPECT_TRUE(text.contains(QLatin1String("VERGARA, CORAZON"))) << path.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_GT(sheets, 0) << "the result sheets are found";
}

// The income reports opened relocated (every table moved into the section's
// database, as the report menu opens them) name each item by its own master,
// as the other income reports do: an exam (a row without a department is
// one), a medicine, a supply, equipment and oxygen of the other revenue, a
// doctor's fee; only a code no master holds prints as it stands.
TEST_P(TemplateFit, TheRelocatedIncomeReportsNameEveryItem) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID) VALUES "
                                "('EQ002', 'MECHANICAL VENTILATOR PER DAY', 'EQ'), ('OX001', 'OXYGEN PER HOUR', 'OX'), "
                                "('ABG', 'BLOOD GAS KIT RENTAL', 'EQ')"));
    const QDate day(2026, 12, 1);
    struct Item { const char* dept; const char* code; const char* name; const char* kind; };
    const Item items[] = {
        {"ZQ", "ABG", "ARTERIAL BLOOD GAS", "I"},
        {nullptr, "NEB", "NEBULIZATION", "O"},
        {"PH", "PH0001", "SALBRID", "I"},
        {"CS", "CS0001", "NEBULIZER KIT", "O"},
        {"EQ", "EQ002", "MECHANICAL VENTILATOR PER DAY", "I"},
        {"EQ", "ABG", "BLOOD GAS KIT RENTAL", "O"},   // an exam's code under another department
        {"OX", "OX001", "OXYGEN PER HOUR", "I"},
        {"MD", "D001", "DR. SANTOS, RAMON", "O"},
        {"ZQ", "ZZ404", "ZZ404", "I"},
    };
    int n = 0;
    for (const Item& it : items) {
        ++n;
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, RefNum, "
                                    "PatientType, TransDate, RequestStatus, Quantity, Amount) VALUES (?, 'H1', '240001', ?, ?, ?, ?, ?, 'X', 1, ?)"),
                     {QStringLiteral("9100%1").arg(n), QLatin1String(it.code), it.dept ? QVariant(QLatin1String(it.dept)) : db::nullText(),
                      QStringLiteral("CS%1").arg(n), QLatin1String(it.kind), QDateTime(day, QTime(10, n)), 100 * n});
    }
    for (const char* file : {"Reports/IncomeReport_Detailed.RPT", "Reports/IncomeReport_Summary.RPT"}) {
        SCOPED_TRACE(file);
        const QString path = QStringLiteral(ORVAN_SOURCE_DIR "/") + QLatin1String(file);
        Report r(Template::load(path), path);
        r.setConnection(&db());
        for (int i = 0; i < r.tables().size(); ++i) {
            r.relocateTable(i, QStringLiteral("CLINICAL_AREA"));
            r.logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
        }
        r.bindPositional({day, day, QStringLiteral("ZQ"), QStringLiteral("CO"), QStringLiteral("ADDRESS")});
        const QStringList printed = r.render().allText().split(QLatin1Char('\n'));
        n = 0;
        for (const Item& it : items) {
            ++n;
            // Its own line: the detailed report's by its request, the
            // summary's by its amount.
            const QString key = QLatin1String(file).contains(QLatin1String("Detailed")) ? QStringLiteral(" 9100%1 ").arg(n)
                                                                                         : QStringLiteral(" %1.00").arg(100 * n);
            QString line;
            for (const QString& l : printed)
                if ((l + QLatin1Char(' ')).contains(key)) line = l;
            EXPECT_TRUE(line.contains(QLatin1String(it.name))) << it.name << " on \"" << line.toStdString() << "\"";
            if (QLatin1String(it.code) != QLatin1String(it.name)) {
                EXPECT_FALSE((line + QLatin1Char(' ')).contains(QStringLiteral(" %1 ").arg(QLatin1String(it.code))))
                    << it.code << " on \"" << line.toStdString() << "\"";
            }
        }
    }
}

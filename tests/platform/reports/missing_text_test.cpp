// The reports that print a word of their own for a missing text: a station,
// classification, doctor or interpretation that looks blank is missing, and
// one with white space around it is the same as the text without it, for
// every white-space character of Unicode, on databases of any encoding.
#include "DbTest.h"
#include "platform/database/Connection.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"
#include "platform/reports/Report.h"

#include <QSet>

#include <functional>

using namespace orvan;
using namespace orvan::reports;

namespace {

// A text as a form or another program stores it, and the group it belongs
// to: the named station "2B" or none, or the name it is (`name`, when it
// is not "2B").
struct StoredText {
    const char* what;
    QString text;
    bool blank;
    QString name = QStringLiteral("2B");
};

const QVector<StoredText>& storedTexts() {
    static const QVector<StoredText> all = {
        {"an empty text", QString(), true},
        {"blanks and a tab", QStringLiteral(" \t "), true},
        {"a tab", QStringLiteral("\t"), true},
        {"a vertical tab", QStringLiteral("\v"), true},
        {"a line break", QStringLiteral("\r\n"), true},
        {"a carriage return", QStringLiteral("\r"), true},
        {"a form feed", QStringLiteral("\f"), true},
        {"a next-line character", QStringLiteral("\u0085"), true},
        {"a no-break space", QStringLiteral("\u00A0"), true},
        {"no-break spaces and a blank", QStringLiteral("\u00A0 \u00A0"), true},
        {"an ideographic space", QStringLiteral("\u3000"), true},
        {"an em space and a line separator", QStringLiteral("\u2003\u2028"), true},
        {"the name", QStringLiteral("2B"), false},
        {"the name and a blank", QStringLiteral("2B "), false},
        {"a tab and the name", QStringLiteral("\t2B"), false},
        {"the name and a vertical tab", QStringLiteral("2B\v"), false},
        {"a carriage return and the name", QStringLiteral("\r2B"), false},
        {"the name and a form feed", QStringLiteral("2B\f"), false},
        {"the name and a no-break space", QStringLiteral("2B\u00A0"), false},
        {"the name between ideographic spaces", QStringLiteral("\u30002B\u3000"), false},
        {"a narrow no-break space and the name", QStringLiteral("\u202F2B"), false},
        // The no-break space is C2 A0 in UTF-8; "à" is C3 A0.
        {"a name ending in à", QStringLiteral("2Bà"), false, QStringLiteral("2Bà")},
        {"a name ending in à and a no-break space", QStringLiteral("2Bà\u00A0"), false, QStringLiteral("2Bà")},
        {"a name ending in à and an ideographic space", QStringLiteral("2Bà\u3000"), false, QStringLiteral("2Bà")},
    };
    return all;
}

// A report that names a missing text, and how the rows it groups are read:
// the field that holds the group's text, the word for a missing one, the
// census procedure it runs first.
struct MissingTextReport {
    const char* file;
    QVariantList values;
    const char* field;
    const char* named;
    const char* missing;
    const char* census = nullptr;
};

const QDate kDay(2025, 1, 15);

const QVector<MissingTextReport>& missingTextReports() {
    const QVariant from = QDate(2025, 1, 1), to = QDate(2025, 1, 31);
    const QVariant company = QStringLiteral("SAINT VEK GENERAL HOSPITAL"), address = QStringLiteral("12 RIZAL AVENUE");
    const QVariant user = QStringLiteral("REYES");
    static const QVector<MissingTextReport> all = {
        {"\\Reports\\OrvanResultABGMonthly.rpt", {from, to, company, address}, "Interpretation", "2B", "NO INTERPRETATION"},
        {"\\Reports\\OrvanMonthlyINV.rpt", {from, to, company, address}, "Class", "2B", "UNCLASSIFIED"},
        {"\\Reports\\StatisticalReportMedsSupplies.rpt", {from, to, company, address, user}, "Class", "2B", "UNCLASSIFIED"},
        {"\\Reports\\CensusReport_Supplies.RPT", {from, to, company, address, user}, "Class", "2B", "UNCLASSIFIED"},
        {"\\Reports\\StockCardReportSummary.rpt", {company, address}, "Class", "2B", "UNCLASSIFIED"},
        {"\\Reports\\DailyRequestByStations.rpt", {from, to, QStringLiteral("ZQ"), company, address}, "Station", "2B", "NO STATION"},
        {"\\Reports\\CommissionReport.rpt", {from, to, address, company}, "Doctor", "2B, ANA", "NO DOCTOR"},
        {"\\Reports\\DoctorsContribution.rpt", {company, address, QStringLiteral("RESPIRATORY THERAPY"), from, to}, "Doctor",
         "2B, ANA", "NO DOCTOR"},
        {"\\Reports\\GrandCensus.RPT", {kDay}, "Station", "2B", "NO STATION", "PATIENT_DATA.sp_adm_censusallpatient"},
        {"\\Reports\\CensusByStation.RPT", {kDay}, "StationID", "2B", "NO STATION", "PATIENT_DATA.sp_adm_censusbystation"},
    };
    return all;
}

// Row `k` of every table those reports read, its missing-text column
// holding `text`: a room's station, a doctor's last name, an item's
// classification, a result's interpretation; a request, a result, an issue,
// a stock and an admission over them.
void store(db::Connection& c, int k, const QString& text) {
    const QString n = QString::number(k);
    const QDateTime at(kDay, QTime(9, 0));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, StationID) VALUES (?, ?)"), {QStringLiteral("RM") + n, text});
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName) VALUES (?, ?, 'ANA')"),
              {QStringLiteral("DR") + n, text});
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvClassification (ClassificationCode, Classification) VALUES (?, ?)"),
              {QStringLiteral("C") + n, text});
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, ClassificationCode) VALUES (?, ?, ?)"),
              {QStringLiteral("IT") + n, QStringLiteral("ITEM ") + n, QStringLiteral("C") + n});
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn) VALUES (?, '20', 5, 10)"),
              {QStringLiteral("IT") + n});
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (ItemID, TransDate, RefNum, Reference, QtyIssued, Amount) "
                             "VALUES (?, ?, ?, 'ZQ', 1, 10)"),
              {QStringLiteral("IT") + n, at, QStringLiteral("SR") + n});
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, IdNum, HospNum, ItemID, RevenueID, TransDate, "
                             "RequestStatus, PatientType, RoomID, DoctorID, Quantity, Amount) "
                             "VALUES (?, ?, ?, ?, 'ZQ', ?, 'X', 'I', ?, ?, 1, 100)"),
              {QStringLiteral("Q") + n, QStringLiteral("40000") + n, QStringLiteral("H") + n, QStringLiteral("EX") + n, at,
               QStringLiteral("RM") + n, QStringLiteral("DR") + n});
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, IdNum, HospNum, ResultDate) VALUES (?, ?, ?, ?)"),
              {QStringLiteral("Q") + n, QStringLiteral("40000") + n, QStringLiteral("H") + n, at});
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum, Interpretation) VALUES (?, ?)"),
              {QStringLiteral("Q") + n, text});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES (?, ?, ?, ?)"),
              {QStringLiteral("40000") + n, QStringLiteral("H") + n, at.addDays(-3), QStringLiteral("RM") + n});
}

// Every report of missingTextReports() over the rows store() left: its
// groups are the named one, any of `names` other than "2B" and, when
// `blank`, the missing word's, and none shows a heading of nothing.
void checkReports(db::Connection& c, bool blank, const QStringList& names = {}) {
    for (const MissingTextReport& m : missingTextReports()) {
        SCOPED_TRACE(m.file);
        if (m.census) c.callProcedure(QLatin1String(m.census), {kDay, QString()});
        auto r = Report::open(QLatin1String(m.file));
        for (int i = 0; i < r->tables().size(); ++i) r->logOnTable(i, &c, QStringLiteral("CLINICAL_AREA"));
        r->bindPositional(m.values);
        QStringList keys;
        const db::Recordset& rows = r->data().rows;
        for (int i = 0; i < rows.recordCount(); ++i)
            if (!keys.contains(rows.text(i, QLatin1String(m.field)))) keys << rows.text(i, QLatin1String(m.field));
        keys.sort();
        QStringList expected{QLatin1String(m.named)};
        for (const QString& name : names) {
            const QString named = QString::fromUtf8(m.named).replace(QLatin1String("2B"), name);
            if (!expected.contains(named)) expected << named;
        }
        if (blank) expected << QLatin1String(m.missing);
        expected.sort();
        EXPECT_EQ(keys, expected);
        // As printed: one heading a group, none of them blank.
        const RenderedReport& doc = r->render();
        QStringList headings;
        for (const auto& g : doc.groups) headings << g.label;
        if (!doc.groups.isEmpty()) {
            EXPECT_EQ(headings.size(), expected.size()) << headings.join(QLatin1String(" | ")).toStdString();
        }
        for (const QString& h : headings) {
            bool names = false;
            for (const QString& e : expected) names = names || h.endsWith(e);
            EXPECT_TRUE(names) << "a heading of nothing: \"" << h.toStdString() << "\"";
        }
    }
}

void clear(db::Connection& c) {
    for (const char* table : {"BUILD_FILE.tbCoRoom", "BUILD_FILE.tbCoDoctor", "INVENTORY.tbInvClassification", "INVENTORY.tbInvMaster",
                              "INVENTORY.tbInvent", "INVENTORY.tbInvStockCard", "CLINICAL_AREA.tbOrvanMaster",
                              "CLINICAL_AREA.tbOrvanLogBook", "CLINICAL_AREA.tbOrvanResult", "PATIENT_DATA.tbPatient"})
        c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

// Every case of storedTexts() beside a row named "2B", then all of them at
// once, through every report: a blank text makes a group of the missing
// word, any other the named group.  Only the texts of Latin-1 on a database
// of that encoding.
void checkMissingTexts(db::Connection& c, bool latin1) {
    QVector<StoredText> texts;
    for (const StoredText& t : storedTexts()) {
        bool fits = true;
        for (QChar ch : t.text) fits = fits && (!latin1 || ch.unicode() <= 0xFF);
        if (fits) texts << t;
    }
    for (const StoredText& t : texts) {
        SCOPED_TRACE(t.what);
        db::Transaction tx(c);
        clear(c);
        store(c, 1, QStringLiteral("2B"));
        store(c, 2, t.text);
        tx.commit();
        checkReports(c, t.blank, {t.name});
    }
    SCOPED_TRACE("every text at once");
    db::Transaction tx(c);
    clear(c);
    QStringList names;
    for (int k = 0; k < texts.size(); ++k) {
        store(c, k + 1, texts[k].text);
        names << texts[k].name;
    }
    tx.commit();
    checkReports(c, true, names);
}

class MissingTexts : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        if (qEnvironmentVariableIsEmpty("ORVAN_REPORTS_DIR")) qputenv("ORVAN_REPORTS_DIR", ORVAN_SOURCE_DIR "/Reports");
    }

    // Every case on a PostgreSQL database of `encoding`, the schema and the
    // fixture loaded (only the texts of Latin-1 when `latin1`).
    void checkOnADatabaseOf(const QString& encoding, bool latin1) {
        auto c = openScratch(encoding);
        ASSERT_EQ(c->scalar(QStringLiteral("SELECT current_setting('server_encoding')")).toString(), encoding);
        db::Schema::apply(*c);
        db::Fixture::load(*c);
        checkMissingTexts(*c, latin1);
    }
};

} // namespace

TEST_P(MissingTexts, AWhiteSpaceTextIsMissingInEveryReportThatNamesIt) {
    checkMissingTexts(db(), false);
}

// A database of Latin-1 holds the no-break space but neither the
// ideographic nor the em space: the reports open and trim what it holds.
TEST_P(MissingTexts, TheReportsOpenOnADatabaseOfLatin1) {
    if (!isPostgres()) GTEST_SKIP() << "SQLite holds every character";
    checkOnADatabaseOf(QStringLiteral("LATIN1"), true);
}

// A database of SQL_ASCII (a cluster made with the C locale) keeps the
// program's UTF-8 bytes as they came and trims single bytes: every
// white-space character is blank there as on UTF8, and no letter loses a
// byte that a white-space character also has ("à", C3 A0, beside the
// no-break space's C2 A0).
TEST_P(MissingTexts, TheBlankRuleHoldsOnADatabaseThatKeepsTheBytesItIsSent) {
    if (!isPostgres()) GTEST_SKIP() << "SQLite holds every character";
    checkOnADatabaseOf(QStringLiteral("SQL_ASCII"), false);
}

ORVAN_BOTH_BACKENDS(MissingTexts);

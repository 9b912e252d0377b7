// The result tables and procedures, the result store, the status marks and
// the strings of check boxes.
#include "ResultStoreFixture.h"
#include "HostileText.h"
#include "platform/database/DbError.h"
#include "results/ResultFlags.h"

#include <QMap>
#include <thread>

namespace orvan::test {
namespace {

using results::ResultStore;

// boxString writes each flag as "1" or "0" followed by a bar. readBoxString reads such a string
// back to the count it is asked for: it fills slots the string lacks with false and drops any
// beyond the count.
TEST(ResultFlags, FlagAndDeviceStrings) {
    QVector<bool> flags(18, false);
    flags[0] = flags[13] = true;
    const QString s = results::boxString(flags);
    EXPECT_EQ(s, QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|"));
    // Two characters per flag, trailing bar included: 18 flags × 2 = 36.
    EXPECT_EQ(s.size(), 36);
    EXPECT_EQ(results::readBoxString(s, 18), flags);

    QVector<bool> ends(18, false);
    ends[0] = ends[17] = true;
    // With both ends set, the first and the last pair carry "1", so no flag is lost at either end
    // of the string.
    EXPECT_EQ(results::boxString(ends), QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|"));

    QVector<bool> devices(5, false);
    devices[0] = devices[4] = true;   // "MV/MODE:" and "Others:"
    // Five device boxes give five pairs, ten characters, with the first and last set.
    EXPECT_EQ(results::boxString(devices), QStringLiteral("1|0|0|0|1|"));

    QVector<bool> shortRead(18, false);
    shortRead[1] = true;
    // A string shorter than the count: "0|1|0" gives three flags, the second set, and the other
    // fifteen read as false.
    EXPECT_EQ(results::readBoxString(QStringLiteral("0|1|0"), 18), shortRead);
    // An empty string reads as all false at the length asked for.
    EXPECT_EQ(results::readBoxString(QString(), 18), QVector<bool>(18, false));
    // Six set flags read with a count of five: the sixth is dropped and the vector holds exactly
    // five.
    EXPECT_EQ(results::readBoxString(QStringLiteral("1|1|1|1|1|1|"), 5), QVector<bool>(5, true));
}

// Adds nothing to ResultStoreTest. Its site, request and count helpers serve the tests below,
// which run on both backends through the instantiation at the end.
class ResultProceduresTest : public ResultStoreTest {};

// Each entry shape of the result forms, saved and read back through R2 and R3.
TEST_P(ResultProceduresTest, EachCallShapeIsStoredAndReadBack) {
    // One form's call to the entry procedure: the site set before the call, how many value slots
    // it sends, and how its 18 flags travel.
    struct Case {
        const char* name;
        QString site;
        int values;        // value slots sent
        QString flagsAs;   // "string", "columns", "results" (Result18..35), "device" (ZOKEL), "" none
    };
    // The number in each name is the argument count the case builds. For "generic form, 16": mode,
    // request and interpretation (3), then 11 values (14), then no flags and no case number, then
    // orvanologist and RT (16). For "KAZ, 40": 3 + 16 values + 18 flag arguments + case number + 2
    // signers = 40.
    const Case cases[] = {
        {"generic form, 16", QStringLiteral("JEB"), 11, {}},
        {"older result-entry form, 20", QStringLiteral("TOV"), 15, {}},
        {"ZOKEL, 18", QStringLiteral("ZOKEL"), 11, QStringLiteral("device")},
        {"flag-string site, 25", QStringLiteral("TOV"), 18, QStringLiteral("string")},
        {"KAZ, 40", QStringLiteral("KAZ"), 16, QStringLiteral("columns")},
        {"ROKA, 42", QStringLiteral("ROKA"), 18, QStringLiteral("columns")},
        {"FOLM, 42", QStringLiteral("FOLM"), 18, QStringLiteral("results")},
    };
    // Each case gets its own request number from 901 up, so its header and entry row are read back
    // by that number alone.
    int n = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSite(c.site);
        const QString req = QString::number(++n);
        // Mode "0", the request number and the interpretation lead the list; the value slots
        // follow as "s0", "s1", and so on.
        QVariantList a = {QStringLiteral("0"), req, QStringLiteral("INTERP ") + c.site};
        for (int i = 0; i < c.values; ++i) a << QStringLiteral("s%1").arg(i);
        QVector<bool> flags(18, false);
        flags[0] = flags[17] = true;
        // Flags go either as one bar string or as 18 separate "1"/"0" arguments; the device shape
        // instead sends its own box string and a diagnosis.
        if (c.flagsAs == QLatin1String("string")) a << results::boxString(flags);
        if (c.flagsAs == QLatin1String("columns") || c.flagsAs == QLatin1String("results"))
            for (bool f : flags) a << (f ? QStringLiteral("1") : QStringLiteral("0"));
        if (c.flagsAs == QLatin1String("device")) a << QStringLiteral("1|0|0|0|1|") << QStringLiteral("PNEUMONIA");
        // Only the shapes with 11 or 15 value slots send no case number.
        if (c.values != 11 && c.values != 15) a << QStringLiteral("CASE-") + req;
        // Orvanologist and RT close every call; they are read back by name below.
        a << QStringLiteral("D02") << QStringLiteral("0001");
        // The header is saved first in mode "0". This is why header(req) finds the interpretation
        // and the 9:00 result date.
        db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansaveresult"),
                           {QStringLiteral("0"), QStringLiteral("H1"), QStringLiteral("A1"), req, QStringLiteral("ABG01"),
                            QDateTime(QDate(2026, 12, 1), QTime(8, 30)), QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
                            QStringLiteral("I"), QStringLiteral("0001"), QStringLiteral("D01"), QStringLiteral("INTERP ") + c.site});
        // The entry row is saved from the list built above. The procedure tells the shape from the
        // argument count and the site.
        db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry"), a);

        ResultStore store(db());
        const auto h = store.header(req);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->interpretation, QStringLiteral("INTERP ") + c.site);
        EXPECT_EQ(h->resultDate, QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        const auto e = store.entry(req);
        ASSERT_TRUE(e);
        // Request number at position 0 and interpretation at position 1, so value slots start at
        // position 2.
        EXPECT_EQ(e->at(0), req);
        EXPECT_EQ(e->at(1), QStringLiteral("INTERP ") + c.site);
        EXPECT_EQ(e->text(QStringLiteral("orvanologist")), QStringLiteral("D02"));
        EXPECT_EQ(e->text(QStringLiteral("RT")), QStringLiteral("0001"));
        // The column and results shapes store slot i in Result{i}. Slots past the ones sent must
        // read back empty; for KAZ these are 16 and 17.
        if (c.flagsAs == QLatin1String("columns") || c.flagsAs == QLatin1String("results")) {
            // Read by name: slot i in Result{i}.
            for (int i = 0; i < 18; ++i)
                EXPECT_EQ(e->text(QStringLiteral("Result%1").arg(i)), i < c.values ? QStringLiteral("s%1").arg(i) : QString()) << i;
            // Both shapes also send a case number, since neither has 11 or 15 values.
            EXPECT_EQ(e->text(QStringLiteral("CaseNum")), QStringLiteral("CASE-") + req);
        } else {
            // Read by position: slot i in Result{i+1}, at position i + 2.
            for (int i = 0; i < c.values; ++i) {
                // Position i + 2 skips the request number and the interpretation ahead of the
                // slots.
                EXPECT_EQ(e->at(i + 2), QStringLiteral("s%1").arg(i)) << i;
                EXPECT_EQ(e->text(QStringLiteral("Result%1").arg(i + 1)), QStringLiteral("s%1").arg(i)) << i;
            }
            // These shapes number their slots from Result1, so Result0 is never written.
            EXPECT_TRUE(e->value(QStringLiteral("Result0")).isNull());
        }
        if (c.flagsAs == QLatin1String("string")) {
            // The flag string is stored whole in Interpret, unsplit.
            EXPECT_EQ(e->text(QStringLiteral("Interpret")), results::boxString(flags));
            EXPECT_EQ(e->text(QStringLiteral("CaseNum")), QStringLiteral("CASE-") + req);
        }
        if (c.flagsAs == QLatin1String("columns")) {
            // Flags 0 and 17 were set. isNormalAcid and isVerySevere hold the two set flags, and
            // isFullCompensate holds one of the clear ones.
            EXPECT_TRUE(e->flag(QStringLiteral("isNormalAcid")));
            EXPECT_FALSE(e->flag(QStringLiteral("isFullCompensate")));
            EXPECT_TRUE(e->flag(QStringLiteral("isVerySevere")));
            // The column shape keeps flags out of Result18, unlike the results shape below.
            EXPECT_TRUE(e->value(QStringLiteral("Result18")).isNull());
            if (c.site == QLatin1String("KAZ")) {
                // KAZ's slots 16 and 17 are neither sent nor stored.
                EXPECT_TRUE(e->value(QStringLiteral("Result16")).isNull());
                EXPECT_TRUE(e->value(QStringLiteral("Result17")).isNull());
            }
        }
        if (c.flagsAs == QLatin1String("results")) {
            // The results shape puts flag 0 in Result18 and flag 17 in Result35. Its named flag
            // columns stay null.
            EXPECT_EQ(e->text(QStringLiteral("Result18")), QStringLiteral("1"));
            EXPECT_EQ(e->text(QStringLiteral("Result19")), QStringLiteral("0"));
            EXPECT_EQ(e->text(QStringLiteral("Result35")), QStringLiteral("1"));
            EXPECT_TRUE(e->value(QStringLiteral("isNormalAcid")).isNull());
        }
        if (c.flagsAs == QLatin1String("device")) {
            // The device string and the diagnosis land in their own columns.
            EXPECT_EQ(e->text(QStringLiteral("ABG")), QStringLiteral("1|0|0|0|1|"));
            EXPECT_EQ(e->text(QStringLiteral("Diagnosis")), QStringLiteral("PNEUMONIA"));
        }
    }
}

// Every entry shape as a form builds it (by column, through entryArgs) and
// as the procedure stores it (the row it finds for the length and the site):
// each column holds the value the form gave for it.  The calls with a
// procedure of their own (OSVEN's grid, the peak flow) alike.
TEST_P(ResultProceduresTest, EveryShapeStoresEachValueInTheColumnTheFormNamed) {
    // One fixed time goes to every time column and the result date. It is compared as text to the
    // second.
    const QDateTime at(QDate(2026, 12, 1), QTime(9, 45));
    int n = 950;
    // The declared shapes plus those with a procedure of their own. A shape with no site is
    // exercised at TOV.
    for (const db::EntryShapeRow& shape : db::entryShapes() + db::ownProcedureShapes()) {
        const QString site = shape.site.isEmpty() ? QStringLiteral("TOV") : shape.site;
        SCOPED_TRACE((site + QLatin1Char(' ') + QString::number(shape.count())).toStdString());
        setSite(site);
        const QString req = QString::number(++n);
        db::EntryValues values;
        QMap<QString, QString> expected;
        int flag = 0;
        for (const QString& col : shape.columns) {
            // An empty column name stands for a position the form leaves unfilled, so no value is
            // sent or checked for it.
            if (col.isEmpty()) continue;
            // Each column gets "x" plus its own name, so a value landing in the wrong column shows
            // where it came from.
            QVariant v = QStringLiteral("x") + col;
            QString stored = v.toString();
            if (col == QLatin1String("RequestNum")) {
                v = stored = req;
            } else if (col.startsWith(QLatin1String("Time")) || col == QLatin1String("ResultDate")) {
                v = at;
                stored = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            } else if (db::resultFlagColumns().contains(col)) {
                // Flag columns alternate "0", "1", "0" in the order met, so two swapped flags
                // would differ.
                v = stored = QString::number(flag++ % 2);
            } else if (col == QLatin1String("ABG")) {
                // ABG holds a short box string rather than free text.
                v = stored = QStringLiteral("1|0|");
            }
            values.append({col, v});
            expected.insert(col, stored);
        }
        // entryArgs orders the values as the shape's procedure expects. With mode "0" in front,
        // the list must match the shape's argument count exactly.
        QVariantList a = QVariantList{QStringLiteral("0")} + db::entryArgs(shape.shape, values);
        ASSERT_EQ(a.size(), shape.count());
        db().callProcedure(shape.procedure, a);
        // A peak-flow row lives in its own table.
        const bool peak = shape.shape == db::EntryShape::PeakFlow;
        const db::Recordset row = db().query(QStringLiteral("SELECT * FROM CLINICAL_AREA.%1 WHERE RequestNum = ?")
                                                 .arg(peak ? QStringLiteral("tbOrvanResultPeak") : QStringLiteral("tbOrvanResult")),
                                             {req});
        ASSERT_EQ(row.recordCount(), 1);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QString back = row.text(0, it.key());
            // Times are read as date-times and formatted like the expected text, so the check does
            // not depend on how a backend renders a date.
            if (it.key() == QLatin1String("TimeCollect") || it.key() == QLatin1String("ResultDate")) back = row.dateTime(0, it.key()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // Flags are compared as "1" or "0" whatever type the column returns.
            if (db::resultFlagColumns().contains(it.key())) back = row.flag(0, it.key()) ? QStringLiteral("1") : QStringLiteral("0");
            EXPECT_EQ(back, it.value()) << it.key().toStdString();
        }
    }
    // A column the shape does not have is refused before anything is sent.
    EXPECT_THROW(db::entryArgs(db::EntryShape::Generic, {{QStringLiteral("Result12"), QStringLiteral("x")}}), std::logic_error);
}

// A row keeps the shape of the form whose values it holds: at PYRT the
// standard form saving the site form's values as they stand (all but its
// flag string and signers) leaves the row the site form's; a value changed
// makes it the standard form's.
TEST_P(ResultProceduresTest, ARowKeepsItsShapeWhenAnotherFormSavesItsValuesUnchanged) {
    // At PYRT, the site form is the older shape without flags (OlderBare).
    setSite(QStringLiteral("PYRT"));
    const QString req = QStringLiteral("940");
    db::EntryValues site = {{QStringLiteral("RequestNum"), req}, {QStringLiteral("orvanologist"), QStringLiteral("R07")}};
    // The site form's 15 value boxes hold "v0" to "v14". They are saved in mode "0" under signer
    // R07.
    for (int i = 0; i < 15; ++i) site.append({db::valueBoxColumn(db::EntryShape::OlderBare, i), QStringLiteral("v%1").arg(i)});
    db().callProcedure(db::entrySaveProcedure(), QVariantList{QStringLiteral("0")} + db::entryArgs(db::EntryShape::OlderBare, site));
    // Saves the same request in mode "1" through the flag-string form with a new signer, then
    // returns the shape stored on the row.
    const auto standard = [&](const QString& result11) {
        db::EntryValues e = {{QStringLiteral("RequestNum"), req}, {QStringLiteral("Interpret"), QStringLiteral("1|0|")},
                             {QStringLiteral("orvanologist"), QStringLiteral("R08")}};
        // The site form's values where the standard form reads them, its
        // last three slots (never stored by the site form) empty.
        for (int i = 0; i < 15; ++i) e.append({QStringLiteral("Result%1").arg(i + 1), QStringLiteral("v%1").arg(i)});
        // Result11 is added again here after the loop's own "v10"; the value given here decides
        // whether the values count as unchanged.
        e.append({QStringLiteral("Result11"), result11});
        db().callProcedure(db::entrySaveProcedure(), QVariantList{QStringLiteral("1")} + db::entryArgs(db::EntryShape::FlagString, e));
        return db().scalar(QStringLiteral("SELECT EntryShape FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {req}).toString();
    };
    // Slot 10 sits in Result11, so "v10" matches what the site form stored and the row keeps its
    // shape. The signer still changes to R08.
    EXPECT_EQ(standard(QStringLiteral("v10")), QStringLiteral("OlderBare"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT orvanologist FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {req}).toString(),
              QStringLiteral("R08"));
    // A changed value makes the row the standard form's.
    EXPECT_EQ(standard(QStringLiteral("7.35")), QStringLiteral("FlagString"));
}

TEST_P(ResultProceduresTest, ACountThatNoShapeHasFails) {
    setSite(QStringLiteral("JEB"));
    QVariantList a = {QStringLiteral("0"), QStringLiteral("901")};
    // Mode and request number plus 19 empty values give 21 arguments.
    for (int i = 0; i < 19; ++i) a << QString();   // 21 arguments: no form sends them
    try {
        db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry"), a);
        FAIL() << "accepted";
    } catch (const db::DbError& e) {
        // Refused by the declared shapes before the body runs: the next
        // longer shape (24 values, the two-stage forms') misses its case number.
        EXPECT_EQ(e.message(), QStringLiteral("Procedure or function 'CLINICAL_AREA.sp_OrvanSaveEntry' expects parameter "
                                              "'@CaseNum', which was not supplied."))
            << e.message().toStdString();
    }
    // The refused call wrote no row.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 0);
}

TEST_P(ResultProceduresTest, ThePeakFlowRowIsStoredAndReadBack) {
    // The same request is saved in mode "0", then in mode "1". The single row counted below shows
    // the second save updated rather than added.
    for (const char* mode : {"0", "1"}) {
        db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveResultPeak"),
                           {QString::fromLatin1(mode), QStringLiteral("905"), QDateTime(QDate(2026, 12, 2), QTime(9, 0)),
                            QStringLiteral("350"), QStringLiteral("O'380"), QString(), QStringLiteral("D02"),
                            QStringLiteral("0001"), QStringLiteral("5`4")});
    }
    const auto p = ResultStore(db()).peakFlow(QStringLiteral("905"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->resultDate, QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    EXPECT_EQ(p->trial1, QStringLiteral("350"));
    // Texts with a quote and a backtick come back exactly as sent.
    EXPECT_EQ(p->trial2, QStringLiteral("O'380"));
    // An empty trial reads back as an empty string.
    EXPECT_EQ(p->trial3, QString());
    EXPECT_EQ(p->orvanologist, QStringLiteral("D02"));
    EXPECT_EQ(p->height, QStringLiteral("5`4"));
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResultPeak")), 1);
    // A call with only two arguments is refused.
    EXPECT_THROW(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveResultPeak"), {QStringLiteral("0"), QStringLiteral("905")}),
                 db::DbError);
}

// Texts come back exactly; one wider than its column fails the save on
// both backends, and the save keeps nothing.
TEST_P(ResultProceduresTest, HostileTextsComeBackExactly) {
    setSite(QStringLiteral("TOV"));
    Request r;
    r.requestNum = QStringLiteral("910");
    addRequest(r);
    ResultStore store(db());
    for (const QString& text : hostileTexts()) {
        SCOPED_TRACE(text.left(40).toStdString());
        results::FullSave s = standardSave(r, true, text);
        s.entry.args[2] = text;    // slot 0
        s.entry.args[21] = text;   // case number
        // A value slot or case number over 30 characters must fail the save. Such a text is
        // checked for the throw and not read back.
        if (text.size() > 30) {
            EXPECT_THROW(store.save(s), db::DbError);
            continue;
        }
        store.save(s);
        EXPECT_EQ(store.header(r.requestNum)->interpretation, text);
        const auto e = store.entry(r.requestNum);
        EXPECT_EQ(e->text(QStringLiteral("Interpretation")), text);
        EXPECT_EQ(e->at(2), text);
        EXPECT_EQ(e->text(QStringLiteral("CaseNum")), text);
    }
    // A long interpretation is kept whole.
    const QString longText(300, QLatin1Char('A'));
    // The interpretation has no 30-character limit: 300 characters are stored and read back whole.
    store.save(standardSave(r, true, longText));
    EXPECT_EQ(store.entry(r.requestNum)->text(QStringLiteral("Interpretation")), longText);
}

TEST_P(ResultProceduresTest, AValueWiderThanItsColumnSaysSoAndKeepsNothing) {
    setSite(QStringLiteral("TOV"));
    Request r;
    r.requestNum = QStringLiteral("911");
    addRequest(r);
    results::FullSave s = standardSave(r);
    // args[5] is slot 3: slot 0 is at index 2. Its 31 nines are one more than the column takes.
    s.entry.args[5] = QString(31, QLatin1Char('9'));   // slot 3
    try {
        ResultStore(db()).save(s);
        FAIL() << "saved";
    } catch (const db::DbError& e) {
        // The message names both the width and the length given.
        EXPECT_TRUE(e.message().contains(QStringLiteral("takes 30 characters, 31 given"))) << e.message().toStdString();
    }
    // No header was kept, and the request is still "X", not resulted.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook")), 0);
    EXPECT_EQ(requestStatus(r.requestNum), QStringLiteral("X"));
}

// Each TEST_P of this fixture runs once per backend.
ORVAN_BOTH_BACKENDS(ResultProceduresTest);

} // namespace
} // namespace orvan::test

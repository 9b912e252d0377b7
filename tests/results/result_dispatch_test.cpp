// Which result form the entry list's Process and the inquiry's View open, by
// site and form type, with the members each gets, the messages and the trail.
#include "ResultStoreFixture.h"
#include "results/ResultDispatch.h"

namespace orvan::test {
namespace {

using results::DispatchCalls;
using results::FormOpening;

// Fixture that records every dispatch callback as a line in `events`. Tests compare those lines in
// order against the expected opening, message and trail lines.
class ResultDispatchTest : public ResultStoreTest {
protected:
    QStringList events;    // "open frm… new|stored [hidden] H1/A1/num", "message …", "trail …"
    // The answer returned to the proceed-password prompt.
    bool password = true;
    int passwordAsked = 0;
    QStringList notOpening;   // forms whose load could not read: they do not open

    // Builds the callbacks. For example, `open` with form `frmResultVer3`, `showRecord` false,
    // `hidePrintOnly` true and H1/A1/800 records "open frmResultVer3 new hidden H1/A1/800". It
    // returns false for forms in `notOpening`, as a form whose load failed would.
    DispatchCalls calls() {
        DispatchCalls c;
        c.open = [this](const FormOpening& o) {
            events << QStringLiteral("open %1 %2%3 %4/%5/%6")
                          .arg(o.form, o.showRecord ? QStringLiteral("stored") : QStringLiteral("new"),
                               o.hidePrintOnly ? QStringLiteral(" hidden") : QString(), o.hospNum, o.idNum, o.requestNum);
            return !notOpening.contains(o.form);
        };
        c.message = [this](const QString& t) { events << QStringLiteral("message ") + t; };
        c.trail = [this](const QString& t) { events << QStringLiteral("trail ") + t; };
        c.proceedPassword = [this] { ++passwordAsked; return password; };
        return c;
    }
    // `formType` is a `QVariant`, so cases can pass a null value or an empty string.
    void request(const QString& num, const QVariant& formType, const QString& status) {
        Request r;
        r.requestNum = num;
        r.formType = formType;
        r.status = status;
        addRequest(r);
    }
};

const QVariant kNull;   // a Null form type

TEST_P(ResultDispatchTest, ProcessOpensTheFormOfTheSiteAndFormType) {
    // `present` false inserts no request; `noData` puts the no-data message before any opened
    // form.
    struct Case {
        const char* site;
        QVariant type;
        bool present;
        QStringList opened;   // forms with mode and Print Only, in order
        bool noData = false;
    };
    // Suffix appended to each expected opening, filled with the case's request number.
    const QString X = QStringLiteral(" H1/A1/%1");
    // `"tov"` falls through to the default branch, so site names match case-sensitively. Type `" A
    // "` opens like `"A"` while `"a"` opens nothing, so blanks are trimmed but case is kept.
    const Case cases[] = {
        {"TOV", QStringLiteral("A"), true, {"frmResultVer1 new"}},
        {"TOV", QStringLiteral("B"), true, {}},
        {"TOV", kNull, true, {}},
        {"ZOKEL", QStringLiteral("A"), true, {"frmResultVer2 new"}},
        {"ZOKEL", QStringLiteral("A"), false, {}},
        {"JEB", QStringLiteral("A"), true, {"frmResultVer3 new"}},
        {"JEB", QString(), true, {}},
        {"TARIV", QStringLiteral("A"), true, {"frmResult_TARIV stored"}},
        {"ZUL", QStringLiteral("A"), true, {"frmABGResult_ZUL new"}},
        {"ZUL", QStringLiteral("B"), true, {"frmVBG_ZUL new"}},
        {"FOLM", QStringLiteral("A"), true, {"frmResult_FOLM new"}},
        {"FOLM", QStringLiteral("B"), true, {"frmResult_FOLM stored hidden"}},
        {"OSVEN", QStringLiteral("A"), true, {"frmResult_OSVEN new"}},
        {"OSVEN", QStringLiteral("B"), true, {"frmResult_OSVEN stored hidden"}},
        {"PYRT", QStringLiteral("A"), true, {"frmResult_PYRT new", "frmResultVer3 new hidden"}},
        {"PYRT", QStringLiteral("B"), true, {"frmResult_PYRT new"}},
        {"PYRT", QStringLiteral("A"), false, {}, true},
        {"RELVON", kNull, true, {"frmABGResult new", "frmResultVer3 new hidden"}},
        {"RELKAS", QString(), true, {"frmABGResult new", "frmResultVer3 new hidden"}},
        {"NOWHERE", QStringLiteral("A"), true, {"frmResultVer3 new hidden"}},
        {"NOWHERE", QStringLiteral(" A "), true, {"frmResultVer3 new hidden"}},
        {"NOWHERE", QStringLiteral("a"), true, {}},
        {"NOWHERE", QString(), true, {"frmResultVer3 new hidden"}},
        {"NOWHERE", kNull, true, {"frmResultVer3 new hidden"}},
        {"NOWHERE", QStringLiteral("C"), true, {}},
        {"tov", QStringLiteral("A"), true, {"frmResultVer3 new hidden"}},
    };
    // Each case uses its own request number, starting at 701.
    int n = 700;
    for (const Case& c : cases) {
        const QString num = QString::number(++n);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.site), c.type.isNull() ? QStringLiteral("Null") : c.type.toString())
                         .arg(c.present).toStdString());
        // Status "X" marks a request not yet resulted, so Process opens the form for a new result
        // unless the site dispatch chooses the stored form.
        if (c.present) request(num, c.type, QStringLiteral("X"));
        events.clear();
        // `false` is Process mode; the cancel-mode test passes `true`.
        results::processRequest(db(), QLatin1String(c.site), false, {QStringLiteral("H1"), QStringLiteral("A1"), num}, calls());
        QStringList expected;
        if (c.noData) expected << QStringLiteral("message No data found.");
        for (const QString& o : c.opened) expected << QStringLiteral("open ") + o + X.arg(num);
        // The trail line comes last, even when no form opened or no data was found.
        expected << QStringLiteral("trail Click Process; ");
        EXPECT_EQ(events, expected);
    }
    // None of these sites asks for the proceed password.
    EXPECT_EQ(passwordAsked, 0);
}

// After a site form that saved the result, the standard form opens on the
// stored result; after one that saved nothing, as a new result.
TEST_P(ResultDispatchTest, TheSecondFormOpensOnWhatTheSiteFormSaved) {
    struct Case {
        const char* site;
        bool siteFormSaves;
        const char* second;
    };
    const Case cases[] = {
        {"PYRT", true, "frmResultVer3 stored hidden"},
        {"PYRT", false, "frmResultVer3 new hidden"},
        {"RELVON", true, "frmResultVer3 stored hidden"},
        {"RELKAS", true, "frmResultVer3 stored hidden"},
        {"RELKAS", false, "frmResultVer3 new hidden"},
    };
    int n = 750;
    for (const Case& c : cases) {
        const QString num = QString::number(++n);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.site)).arg(c.siteFormSaves).toStdString());
        request(num, QStringLiteral("A"), QStringLiteral("X"));
        events.clear();
        DispatchCalls saving = calls();
        // Wraps the recording `open()`. For site forms, not `frmResultVer3`, it inserts the
        // log-book header when `siteFormSaves` is true, and it returns true so the standard form
        // follows.
        saving.open = [&, open = saving.open](const FormOpening& o) {
            open(o);
            if (c.siteFormSaves && o.form != QLatin1String("frmResultVer3"))
                db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum) VALUES (?, 'H1', 'A1')"),
                             {num});
            return true;
        };
        results::processRequest(db(), QLatin1String(c.site), false, {QStringLiteral("H1"), QStringLiteral("A1"), num}, saving);
        // The three events are the site form, the standard form and the trail, so `events[1]` is
        // the standard form.
        ASSERT_EQ(events.size(), 3);
        EXPECT_EQ(events[1], QStringLiteral("open %1 H1/A1/%2").arg(QLatin1String(c.second), num));
    }
}

// A site form that could not read its request said so and did not open: the
// form that follows it does not open after it (a second message, or a form
// without the one before it); the next try opens both.
TEST_P(ResultDispatchTest, NothingFollowsASiteFormThatDidNotOpen) {
    struct Case {
        const char* site;
        bool view;
        QStringList expected;
    };
    const Case cases[] = {
        {"PYRT", false, {"open frmResult_PYRT new", "trail Click Process; "}},
        {"RELVON", false, {"open frmABGResult new", "trail Click Process; "}},
        {"PYRT", true, {"open frmResult_PYRT stored"}},
    };
    int n = 780;
    for (const Case& c : cases) {
        const QString num = QString::number(++n);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.site), c.view ? QLatin1String("View") : QLatin1String("Process")).toStdString());
        // View needs a resulted request ("W") with a log-book header; Process uses an unresulted
        // one.
        request(num, QStringLiteral("A"), c.view ? QStringLiteral("W") : QStringLiteral("X"));
        if (c.view)
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum) VALUES (?, 'H1', 'A1')"),
                         {num});
        const auto run = [&] {
            events.clear();
            if (c.view)
                results::viewStoredResult(db(), QLatin1String(c.site), num, calls());
            else
                results::processRequest(db(), QLatin1String(c.site), false, {QStringLiteral("H1"), QStringLiteral("A1"), num},
                                        calls());
        };
        // Both site forms fail to load. The expected lines show that the standard form after them
        // does not open, and View adds no trail.
        notOpening = QStringList{QStringLiteral("frmResult_PYRT"), QStringLiteral("frmABGResult")};
        run();
        QStringList expected;
        for (const QString& e : c.expected)
            expected << (e.startsWith(QLatin1String("open")) ? e + QStringLiteral(" H1/A1/") + num : e);
        EXPECT_EQ(events, expected);
        // With loading allowed again, the same call opens both forms.
        notOpening.clear();
        run();
        EXPECT_EQ(events.filter(QStringLiteral("open ")).size(), 2) << events.join(QLatin1String(" | ")).toStdString();
    }
}

TEST_P(ResultDispatchTest, ProcessInCancelModeAndBehindThePassword) {
    request(QStringLiteral("800"), QStringLiteral("A"), QStringLiteral("X"));
    // Blanks around the number: the query without them, frmCancel with them.
    results::processRequest(db(), QStringLiteral("TOV"), true, {QStringLiteral("H1 "), QStringLiteral("A1"), QStringLiteral(" 800 ")},
                            calls());
    EXPECT_EQ(events, QStringList{QStringLiteral("open frmCancel new H1 /A1/ 800 ")});
    events.clear();
    // Request 801 was never added, so only the no-data message appears.
    results::processRequest(db(), QStringLiteral("TOV"), true, {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("801")},
                            calls());
    EXPECT_EQ(events, QStringList{QStringLiteral("message No data found.")});

    // YAR asks the proceed password: refused, nothing at all.
    events.clear();
    // A refused password at YAR ends the call before any form, message or trail.
    password = false;
    results::processRequest(db(), QStringLiteral("YAR"), false, {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("800")},
                            calls());
    EXPECT_TRUE(events.isEmpty());
    password = true;
    results::processRequest(db(), QStringLiteral("YAR"), false, {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("800")},
                            calls());
    EXPECT_EQ(events, (QStringList{QStringLiteral("open frmResultVer3 new hidden H1/A1/800"), QStringLiteral("trail Click Process; ")}));
    // Asked once for each of the two YAR calls.
    EXPECT_EQ(passwordAsked, 2);
}

TEST_P(ResultDispatchTest, ViewOpensTheStoredResult) {
    // `header` inserts a log-book row; `resulted` sets status "W" instead of "X".
    struct Case {
        const char* site;
        QVariant type;
        bool header, resulted;
        QStringList expected;
    };
    // The expected lines show, for example, TOV with neither header nor result giving the no-data
    // message twice. PYRT without a header gives the message and then still opens the standard
    // form on the stored result.
    const Case cases[] = {
        {"TOV", QStringLiteral("A"), false, false, {"message No data found.", "message No data found."}},
        {"TOV", QStringLiteral("A"), true, true, {"open frmResultVer1 stored"}},
        {"PYRT", QStringLiteral("A"), false, true, {"message No data found.", "open frmResultVer3 stored"}},
        {"PYRT", QStringLiteral("A"), true, true, {"open frmResult_PYRT stored", "open frmResultVer3 stored"}},
        {"RELVON", QStringLiteral("B"), true, true, {"open frmABGResult stored"}},
        {"FOLM", QStringLiteral("A"), true, true, {"open frmResult_FOLM stored"}},
        {"FOLM", QStringLiteral("B"), true, true, {}},
        {"ZUL", QStringLiteral("B"), true, true, {"open frmVBG_ZUL stored"}},
        {"OSVEN", QStringLiteral("B"), true, true, {}},
        {"JEB", QStringLiteral("A"), true, false, {}},
        {"NOWHERE", QStringLiteral("A"), true, true, {"open frmResultVer3 stored"}},
        {"NOWHERE", QString(), true, true, {}},
        {"NOWHERE", kNull, true, true, {}},
    };
    int n = 900;
    for (const Case& c : cases) {
        const QString num = QString::number(++n);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.site)).arg(n).toStdString());
        // A resulted request is stored with status "W", an unresulted one with "X".
        request(num, c.type, c.resulted ? QStringLiteral("W") : QStringLiteral("X"));
        if (c.header)
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum) VALUES (?, 'H1', 'A1')"),
                         {num});
        events.clear();
        results::viewStoredResult(db(), QLatin1String(c.site), num, calls());
        QStringList expected;
        for (const QString& e : c.expected)
            expected << (e.startsWith(QLatin1String("open")) ? e + QStringLiteral(" H1/A1/") + num : e);
        EXPECT_EQ(events, expected);
    }
}

// Instantiates the parameterized suite so each `TEST_P` runs once per backend.
ORVAN_BOTH_BACKENDS(ResultDispatchTest);

} // namespace
} // namespace orvan::test

// A PostgreSQL connection lost as a save commits.  Lost once the COMMIT
// has gone (its answer never read): the server is asked whether it
// committed, and the save is reported saved and stored once.  Lost before
// the COMMIT: not saved, nothing stored, no number used.  The server not
// reachable after the loss: the sentence that the save may have been
// stored, naming what to look up.  Every kind of save the section makes;
// and sessions ended every 0.3 s under four workstations charging, where
// no stored slip was told "try again".
#include "DbTest.h"
#include "support/LostAnswers.h"
#include "support/SaveFaults.h"
#include "support/SaveMix.h"
#include "support/Workstations.h"

#include "requests/RequestSave.h"
#include "requests/RequestSaveKind.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace orvan::test {
namespace {

// The driver's own warnings as sessions are ended under it (a prepared
// statement it cannot free, a handle found closed), counted; every other
// message goes to the handler before.
class DriverNoiseOfEndedSessions {
public:
    DriverNoiseOfEndedSessions() { s_previous = qInstallMessageHandler(&handle); }
    ~DriverNoiseOfEndedSessions() { qInstallMessageHandler(s_previous); }
    static int count() { return s_count.load(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
        static const QStringList noise = {
            QStringLiteral("Unable to free statement"), QStringLiteral("database not open"),
            QStringLiteral("no connection to the server"), QStringLiteral("terminating connection due to administrator command"),
            QStringLiteral("server closed the connection unexpectedly"),
            QStringLiteral("This version of PostgreSQL is not supported")};
        if (type == QtWarningMsg && std::any_of(noise.cbegin(), noise.cend(), [&](const QString& n) { return msg.contains(n); })) {
            ++s_count;
            return;
        }
        if (s_previous)
            s_previous(type, ctx, msg);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::atomic<int> s_count{0};
};

qint64 backendOf(db::Connection& c) { return c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(); }

enum class Loss { AfterCommitSent, BeforeCommit, ServerUnreachable };

const char* nameOf(Loss l) {
    switch (l) {
    case Loss::AfterCommitSent: return "after the COMMIT was sent";
    case Loss::BeforeCommit: return "before the COMMIT";
    case Loss::ServerUnreachable: return "server unreachable";
    }
    return "";
}

// What each kind names for the user to look up.
QString namedAs(mix::Kind k) {
    switch (k) {
    case mix::Kind::Charge:
    case mix::Kind::OutPatient:
    case mix::Kind::LateCharge: return QStringLiteral("charge slip C\\d+ZQ");
    case mix::Kind::Cash: return QStringLiteral("assessment \\S+");
    case mix::Kind::Supply: return QStringLiteral("request PH\\d+");
    case mix::Kind::Return: return QStringLiteral("credit memo \\S+");
    case mix::Kind::Result: return QStringLiteral("the result of request R1-\\d+");
    case mix::Kind::TwoStageResult: return QStringLiteral("the result of request Z1-\\d+");
    }
    return {};
}

class LostCommitTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (!isPostgres())
            GTEST_SKIP() << "a commit's answer lost with the connection is PostgreSQL's";
        if (!db().settlesLostCommits())
            GTEST_SKIP() << "the server keeps no transaction's outcome (before PostgreSQL 13)";
        mix::prepare(db());
    }
    void TearDown() override {
        if (m_closed && m_admin)
            m_admin->execute(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS true").arg(m_database));
        m_admin.reset();
        DbTest::TearDown();
    }
    // The save's workstation is `c`; the loss is made just before its COMMIT
    // is sent, from a second connection where the server must end a session.
    void arm(db::Connection& c, Loss loss) {
        // The server's own database: a database's connections are refused
        // from a session of another.
        m_database = db().scalar(QStringLiteral("SELECT current_database()")).toString();
        db::ConnectionOptions server = options();
        server.database = QStringLiteral("postgres");
        m_admin = db::Connection::open(server);
        const qint64 pid = backendOf(c);
        m_pid = pid;
        m_fired = false;
        c.setCommitHook([this, &c, loss, pid] {
            if (std::exchange(m_fired, true))
                return;
            switch (loss) {
            case Loss::BeforeCommit:
                // The session ends and is gone before anything more is sent.
                EXPECT_TRUE(m_admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 10000)"), {pid})
                                .toBool());
                break;
            case Loss::ServerUnreachable:
                // No new session is let in until the test ends.
                m_admin->execute(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS false").arg(m_database));
                m_closed = true;
                c.setSettleTimeout(300);
                [[fallthrough]];
            case Loss::AfterCommitSent:
                stopReading(c);
                break;
            }
        });
    }
    std::unique_ptr<db::Connection> m_admin;
    QString m_database;
    qint64 m_pid = 0;
    bool m_fired = false;
    bool m_closed = false;
};

TEST_P(LostCommitTest, EveryKindOfSaveIsToldWhatBecameOfItsLostCommit) {
    // A try whose loss came too late leaves a connection the driver finds
    // dead as it is dropped.
    const DriverNoiseOfEndedSessions noise;
    for (const mix::Kind kind : mix::kKinds) {
        for (const Loss loss : {Loss::AfterCommitSent, Loss::BeforeCommit, Loss::ServerUnreachable}) {
            SCOPED_TRACE(testing::Message() << mix::nameOf(kind) << ", lost " << nameOf(loss));
            std::unique_ptr<db::Connection> c;
            int before = 0;
            QStringList rowsBefore;
            QString said;
            db::DbFailure failed = db::DbFailure::Statement;
            // A socket that stops reading still takes an answer that came
            // in before the client asked for it: on a loaded machine the
            // server's answer to the COMMIT can beat the loss, the save is
            // simply saved and the session stays.  Lost after the COMMIT,
            // that is the same answer (saved, stored once); with the server
            // unreachable the try proves nothing and is made again.
            bool lostAsMeant = false;
            for (int attempt = 0; attempt < 8 && !lostAsMeant; ++attempt) {
                c = openAnother();
                before = mix::stored(db(), kind);
                rowsBefore = everyRow(db());
                said = QStringLiteral("(saved)");
                failed = db::DbFailure::Statement;
                const int round = int(loss) + 20 * attempt;
                try {
                    // The two-stage result's second save (its interpretation)
                    // is the one whose commit is lost.
                    if (kind == mix::Kind::TwoStageResult)
                        mix::save(*c, kind, 1, round, [&] { arm(*c, loss); });
                    else {
                        arm(*c, loss);
                        mix::save(*c, kind, 1, round);
                    }
                } catch (const db::DbError& e) {
                    said = e.message();
                    failed = e.kind();
                }
                if (m_closed) {
                    m_admin->execute(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS true").arg(m_database));
                    m_closed = false;
                }
                lostAsMeant = loss == Loss::BeforeCommit ||
                              said != QStringLiteral("(saved)") || !sessionStays(*m_admin, m_pid);
                if (loss == Loss::AfterCommitSent)
                    break;
            }
            if (loss == Loss::ServerUnreachable) {
                ASSERT_TRUE(lostAsMeant) << "the server's answer beat the loss every time";
            }
            if (lostAsMeant)
                waitUntilSessionGone(*m_admin, m_pid);
            else
                c = openAnother();   // the socket that stopped reading is of no more use
            const int stages = kind == mix::Kind::TwoStageResult ? 1 : 0;
            switch (loss) {
            case Loss::AfterCommitSent:
                EXPECT_EQ(said, QStringLiteral("(saved)"));
                EXPECT_EQ(mix::stored(db(), kind), before + 1);
                break;
            case Loss::BeforeCommit:
                EXPECT_EQ(said, db::Connection::lostConnectionText());
                EXPECT_EQ(failed, db::DbFailure::Lost);
                if (stages == 0) {
                    EXPECT_EQ(everyRow(db()), rowsBefore) << "a save lost before its commit left rows or used a number";
                }
                EXPECT_EQ(mix::stored(db(), kind), before);
                break;
            case Loss::ServerUnreachable:
                EXPECT_EQ(failed, db::DbFailure::Unsettled);
                {
                    const QStringList around = db::Connection::mayHaveBeenStoredText(QStringLiteral("@")).split(u'@');
                    const QRegularExpression sentence(QStringLiteral("^") + QRegularExpression::escape(around[0]) + namedAs(kind) +
                                                      QRegularExpression::escape(around[1]) + QStringLiteral("$"));
                    EXPECT_TRUE(sentence.match(said).hasMatch()) << said.toStdString();
                }
                // The ended session had committed it: it is there to be found.
                EXPECT_EQ(mix::stored(db(), kind), before + 1);
                break;
            }
            // The next save on the same workstation goes through.
            EXPECT_NO_THROW(mix::save(*c, kind, 1, 10 + int(loss)));
        }
    }
}

// Four workstations charge in-patients while the server ends every session
// of the databases each 0.3 s: every slip stored was reported saved or
// named as may have been stored; none was told to try again.
TEST_P(LostCommitTest, SessionsEndedUnderFourWorkstationsChargingLeaveNoStoredSlipToldToTryAgain) {
    constexpr int kStations = 4;
    constexpr auto kRun = std::chrono::seconds(6);
    // Each commit's flush waits 0.1 s (as on a slow disk): many sessions
    // are ended between their COMMIT and its answer.
    const QString database = db().scalar(QStringLiteral("SELECT current_database()")).toString();
    for (const char* set : {"commit_delay = 100000", "commit_siblings = 0"})
        ASSERT_TRUE(QSqlQuery(db().raw()).exec(QStringLiteral("ALTER DATABASE \"%1\" SET %2").arg(database, QLatin1String(set))));
    const DriverNoiseOfEndedSessions noise;
    const qint64 mine = backendOf(db());
    QMutex lock;
    QSet<QString> saved, mayBeStored;
    QStringList triedAgain, otherwise;
    std::atomic<bool> running{true};
    int endings = 0;
    static const QRegularExpression named(QStringLiteral("look up charge slip (C\\d+ZQ) before"));
    atOnce(kStations + 1, [this] { return openAnother(); }, [&](db::Connection& c, int station) {
        if (station == kStations) {
            // The server's administrator, every 0.3 s, for a bounded time.
            const auto until = std::chrono::steady_clock::now() + kRun;
            while (std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                c.scalar(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                        "WHERE datname = current_database() AND pid <> pg_backend_pid() AND pid <> ?"),
                         {mine});
                ++endings;
            }
            running = false;
            return QStringList();
        }
        const requests::RequestSaveInput in = mix::chargeInput(mix::Kind::Charge);
        while (running) {
            try {
                const QString slip = requests::RequestSave(c).save(in).chargeSlip;
                const QMutexLocker held(&lock);
                saved << slip;
            } catch (const db::DbError& e) {
                const QMutexLocker held(&lock);
                if (e.kind() == db::DbFailure::Unsettled && named.match(e.message()).hasMatch())
                    mayBeStored << named.match(e.message()).captured(1);
                else if (e.message() == db::Connection::lostConnectionText())
                    triedAgain << e.message();
                else
                    otherwise << e.message();
            }
        }
        return QStringList();
    });
    const db::Recordset rs = db().query(QStringLiteral("SELECT RefNum, COUNT(*) AS Rows FROM CLINICAL_AREA.tbOrvanMaster "
                                                       "WHERE IdNum = '240001' GROUP BY RefNum"));
    int stored = 0;
    QSet<QString> storedSlips;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString slip = rs.text(i, QStringLiteral("RefNum"));
        storedSlips << slip;
        EXPECT_EQ(rs.integer(i, QStringLiteral("Rows")), 1) << slip.toStdString() << " stored twice";
        EXPECT_TRUE(saved.contains(slip) || mayBeStored.contains(slip))
            << slip.toStdString() << " is stored, but its save was told it failed";
        ++stored;
    }
    for (const QString& slip : std::as_const(saved))
        EXPECT_TRUE(storedSlips.contains(slip)) << slip.toStdString() << " was reported saved and is not stored";
    EXPECT_TRUE(otherwise.isEmpty()) << otherwise.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(endings, 10);
    EXPECT_GT(saved.size(), 0);
    // What the run met, for the log.
    std::printf("[ soak     ] %d endings; %d stored, %lld reported saved, %lld may have been stored, %lld told to try again "
                "(%d driver warnings of ended sessions)\n",
                endings, stored, qlonglong(saved.size()), qlonglong(mayBeStored.size()), qlonglong(triedAgain.size()),
                DriverNoiseOfEndedSessions::count());
}

ORVAN_BOTH_BACKENDS(LostCommitTest);

} // namespace
} // namespace orvan::test

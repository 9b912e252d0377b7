// orvan-admin: creates the suite's databases, loads the demo hospital or sets
// a hospital's own up, and keeps users.  Secrets are read from standard
// input, never from the command line (where other users of the machine
// could see them).
#include "cash/AssessmentList.h"
#include "platform/database/Connection.h"
#include "platform/database/HospitalSetUp.h"
#include "platform/database/Location.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "core/AdminSettings.h"
#include "platform/suite/UserAdmin.h"

#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <iterator>
#include <cstdio>
#include <termios.h>
#include <unistd.h>
#include <utility>

using namespace orvan::db;

namespace {
QTextStream out(stdout);
QTextStream err(stderr);

const char* const kUsage =
    "usage: orvan-admin [--db TEXT] init\n"
    "       orvan-admin [--db TEXT] upgrade\n"
    "       orvan-admin [--db TEXT] demo [--patients N] [--site CODE]\n"
    "       orvan-admin [--db TEXT] hospital NAME --address TEXT --site CODE\n"
    "                                               (after init: the hospital record and the section's set-up)\n"
    "       orvan-admin [--db TEXT] site CODE       (the client site whose forms the program shows)\n"
    "       orvan-admin [--db TEXT] user CODE [--last NAME] [--first NAME] [--middle NAME] [--dept ZQ]\n"
    "                                               (a new user takes --last and --first; a user who exists\n"
    "                                               keeps the names and department left out)\n"
    "       orvan-admin [--db TEXT] access-code CODE\n"
    "       orvan-admin [--db TEXT] admin-password\n"
    "       orvan-admin [--db TEXT] scramble-key START\n"
    "       orvan-admin [--db TEXT] pay-assessment NUMBER (the cashier: marks an assessment paid)\n"
    "       orvan-admin [--db TEXT] has-schema      (exit 0 when the databases hold the schema, 3 when not,\n"
    "                                               1 when they cannot be read or hold rows without the\n"
    "                                               log-in table)\n"
    "  TEXT: sqlite:/folder or postgresql://user@host:port/dbname[?sslmode=...]\n"
    "        (password from PGPASSWORD or ~/.pgpass)\n"
    "  Passwords, codes and the 13-letter key are read from the terminal without echo, or from\n"
    "  standard input.  A user made with \"user\" has no rights until they are granted in User Rights.\n";

// The most patients the demo makes (its lists and reports stay quick).
constexpr int kMostDemoPatients = 10000;

int usage() {
    err << kUsage;
    err.flush();
    return 2;
}
// A command's words: up to `positionals` plain words, then each option of
// `names` once with its value.  An option given last, or followed by
// another of the command's options, is missing its value; every other word
// (an option twice, one misspelt, a word the shell split off) is left over.
struct CommandArgs {
    QStringList positional;
    QHash<QString, QString> values;
    QStringList missing;
    QStringList leftOver;
    QString value(const char* name, const QString& def = {}) const {
        return values.value(QString::fromLatin1(name), def);
    }
};
CommandArgs commandArgs(const QStringList& a, int positionals, const QStringList& names) {
    CommandArgs r;
    for (int i = 0; i < a.size(); ++i) {
        const QString& word = a[i];
        if (names.contains(word) && !r.values.contains(word) && !r.missing.contains(word)) {
            if (i + 1 < a.size() && !names.contains(a[i + 1]))
                r.values.insert(word, a[++i]);
            else
                r.missing << word;
        } else if (!word.startsWith(QLatin1String("--")) && r.positional.size() < positionals) {
            r.positional << word;
        } else {
            r.leftOver << word;
        }
    }
    return r;
}
// What each option that takes a value gives, as its sentences name it.
struct OptionValue {
    const char* option;
    const char* what;
    const char* placeholder;
};
const OptionValue kOptionValues[] = {
    {"--patients", "The number of patients", "N"},  {"--site", "The client-site code", "CODE"},
    {"--address", "The hospital's address", "TEXT"}, {"--last", "The last name", "NAME"},
    {"--first", "The first name", "NAME"},           {"--middle", "The middle name", "NAME"},
    {"--dept", "The department", "ZQ"},
};
// The sentence for an option whose value is missing.
QString missingOptionValue(const QString& option) {
    for (const OptionValue& o : kOptionValues)
        if (option == QLatin1String(o.option))
            return missingValue(QLatin1String(o.what), option + QLatin1Char(' ') + QLatin1String(o.placeholder));
    return missingValue(option, option);
}
const char* const kUserUsage = "user CODE [--last NAME] [--first NAME] [--middle NAME] [--dept ZQ]";
// Each command and its usage line's words.
struct CommandWords {
    const char* command;
    const char* usageLine;
};
const CommandWords kCommandWords[] = {
    {"init", "init"},
    {"upgrade", "upgrade"},
    {"demo", "demo [--patients N] [--site CODE]"},
    {"hospital", "hospital NAME --address TEXT --site CODE"},
    {"site", "site CODE"},
    {"user", kUserUsage},
    {"access-code", "access-code CODE"},
    {"admin-password", "admin-password"},
    {"scramble-key", "scramble-key START"},
    {"pay-assessment", "pay-assessment NUMBER"},
    {"has-schema", "has-schema"},
};
// A refusal of the command line: its sentence and the command's usage line.
int refuse(const QString& sentence, const char* usageLine) {
    err << sentence << "\nusage: orvan-admin [--db TEXT] " << usageLine << "\n";
    err.flush();
    return 2;
}
QString leftOverSentence(const QStringList& words, const char* hint) {
    return QStringLiteral("Words left over: \"%1\"; %2").arg(words.join(QStringLiteral("\" \"")), QLatin1String(hint));
}

// A secret is read whole: blanks at either end belong to it; only the line's
// end is dropped.  On a terminal the typing is not echoed.
QString readSecret(const QString& prompt) {
    err << prompt;
    err.flush();
    const bool terminal = ::isatty(STDIN_FILENO);
    termios before{};
    if (terminal && ::tcgetattr(STDIN_FILENO, &before) == 0) {
        termios quiet = before;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    QByteArray line;
    for (int ch = std::getchar(); ch != EOF && ch != '\n'; ch = std::getchar())
        line += char(ch);
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}
// Whether the databases take a change of `table` now, found before a secret
// is asked (nobody types one to hear that it cannot be kept): a read-only,
// busy or lost database is thrown with its sentence.  Nothing is changed.
void takesChanges(Connection& c, const char* table, const char* column) {
    Transaction tx(c);
    // The program's own names: safe in the text.
    c.execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(QLatin1String(table), QLatin1String(column)));
}

// A command of this tool as the administrator types it next: on the same
// databases, the --db text quoted for a shell where it must be.
QString adminLine(const QString& where, const char* words) {
    return adminCommand(where, QLatin1String(words));
}
const char* const kHospitalWords = "hospital NAME --address TEXT --site CODE";
const char* const kUserWords = "user CODE --last NAME --first NAME";

// The commands still to run after init, in the README's order, each with
// whether the databases hold what it makes.
struct SetUpStep {
    const char* command;
    const char* count;
};
const SetUpStep kSetUpSteps[] = {
    {kHospitalWords, "SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo"},
    {kUserWords, "SELECT COUNT(*) FROM PASSWORD.tbPasswordMaster"},
    {"admin-password", "SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = 'AdminPasswordHash'"},
    {"access-code CODE", "SELECT COUNT(*) FROM PASSWORD.tbUserAccessCode"},
};

// The set-up commands the databases still lack, in the README's order.
QList<const char*> setUpStepsLeft(Connection& c) {
    QList<const char*> left;
    for (const SetUpStep& step : kSetUpSteps)
        if (c.scalar(QString::fromLatin1(step.count)).toLongLong() == 0)
            left << step.command;
    return left;
}

// What is still to do after init or hospital, as lines the administrator
// types as they stand (the same databases' --db): the set-up commands left,
// in order; once they have run and nobody holds a right yet, User Rights;
// else nothing but starting the program.
void printStepsLeft(Connection& c, const QString& where) {
    if (const QList<const char*> left = setUpStepsLeft(c); !left.isEmpty()) {
        out << "Next, in this order:\n";
        for (const char* step : left)
            out << "  " << adminLine(where, step) << "\n";
        return;
    }
    const QString db = dbOption(where);
    // A grant is "|item|item...": one without an item opens nothing.
    const bool granted = c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanUserRights "
                                                 "WHERE TRIM(REPLACE(EmployeeRights, '|', '')) <> ''"))
                             .toLongLong() > 0;
    if (!granted) {
        out << "Next: User Rights, with the administrator password. Nobody holds a right yet, so every command stays "
               "closed: start the program, log in, click Quit Application, then User Rights, type the administrator "
               "password and grant the user's rights.\n"
            << "  " << programWord(QStringLiteral("orvan")) << " " << db << "\n";
        return;
    }
    out << "Nothing is left to set up. Start the program:\n  " << programWord(QStringLiteral("orvan")) << " " << db << "\n";
}

// The randomly made secrets of the demo set are printed once, by `demo`.
QString demoSecret(int length, const char* alphabet = "abcdefghjkmnpqrstuvwxyz23456789") {
    const int n = int(qstrlen(alphabet));
    QString s;
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(n)]);
    return s;
}
} // namespace


int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The database layer's log lines (the driver's own words beside the
    // sentence a failure says) are the program's log: a command says the
    // sentence alone.  QT_LOGGING_RULES=default.info=true shows them.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    QStringList args = app.arguments().mid(1);
    // The command is read before anything is opened: help, no command or an
    // unknown one create nothing.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out << kUsage;
        return 0;
    }
    // A --db without its value names no databases: refused as any option
    // without its value, never read as no --db (the default folder or
    // ORVAN_DB would be changed instead of the databases meant).
    const DbOption db = takeDbOption(args);
    args = db.rest;
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    const CommandWords* const usageOf = std::find_if(std::begin(kCommandWords), std::end(kCommandWords),
                                                     [&](const CommandWords& c) { return command == QLatin1String(c.command); });
    const bool known = usageOf != std::end(kCommandWords);
    if (!db.refused.isEmpty()) {
        if (known)
            return refuse(db.refused, usageOf->usageLine);
        err << db.refused << "\n";
        return usage();
    }
    if (!known)
        return usage();
    const QString where = connectionText(app.arguments().mid(1));
    // The values of demo, hospital, site and user are judged before
    // anything is opened: a refused one writes nothing.  One rule for every
    // option that takes a value: words left over are refused first, then an
    // option whose value is missing.
    CommandArgs given;
    DemoOptions o;
    HospitalRecord hospital;
    QString site, code;
    orvan::suite::UserChange userChange;
    int scrambleStart = 0;
    const auto refusedWords = [&](const char* hint) {
        if (!given.leftOver.isEmpty())
            return leftOverSentence(given.leftOver, hint);
        if (!given.missing.isEmpty())
            return missingOptionValue(given.missing.first());
        return QString();
    };
    if (command == QLatin1String("demo")) {
        const char* const demoUsage = usageOf->usageLine;
        given = commandArgs(args, 0, {QStringLiteral("--patients"), QStringLiteral("--site")});
        if (const QString refused = refusedWords("a site code of several words goes in quotes."); !refused.isEmpty())
            return refuse(refused, demoUsage);
        bool whole = false;
        o.patients = given.value("--patients", QStringLiteral("300")).trimmed().toInt(&whole);
        if (!whole || o.patients < 1 || o.patients > kMostDemoPatients)
            return refuse(QStringLiteral("The number of patients is refused: --patients takes a whole number from 1 to %1.")
                              .arg(kMostDemoPatients),
                          demoUsage);
        if (given.values.contains(QStringLiteral("--site"))) {
            o.site = given.value("--site").trimmed();
            if (o.site.isEmpty())
                return refuse(missingOptionValue(QStringLiteral("--site")), demoUsage);
            if (const QString refused = refusedSiteCode(o.site, QStringLiteral("--site")); !refused.isEmpty())
                return refuse(refused, demoUsage);
        }
    } else if (command == QLatin1String("hospital")) {
        // Every value from the command line: nothing is asked, so a script
        // without a terminal never waits.
        const char* const hospitalUsage = usageOf->usageLine;
        given = commandArgs(args, 1, {QStringLiteral("--address"), QStringLiteral("--site")});
        if (const QString refused = refusedWords("a name or an address of several words goes in quotes."); !refused.isEmpty())
            return refuse(refused, hospitalUsage);
        hospital = {given.positional.value(0), given.value("--address"), given.value("--site")};
        if (const QString refused = refusedHospitalValue(hospital); !refused.isEmpty())
            return refuse(refused, hospitalUsage);
    } else if (command == QLatin1String("site")) {
        given = commandArgs(args, 1, {});
        if (!given.leftOver.isEmpty())
            return refuse(leftOverSentence(given.leftOver, "a code of several words goes in quotes."), "site CODE");
        if (given.positional.value(0).trimmed().isEmpty())
            return refuse(missingWord(QStringLiteral("The client-site code"), QStringLiteral("CODE")), "site CODE");
        // Kept as typed: the program compares site codes exactly.
        site = given.positional.first().trimmed();
        if (const QString refused = refusedSiteCode(site, QStringLiteral("CODE")); !refused.isEmpty())
            return refuse(refused, "site CODE");
    } else if (command == QLatin1String("user")) {
        given = commandArgs(args, 1,
                            {QStringLiteral("--last"), QStringLiteral("--first"), QStringLiteral("--middle"), QStringLiteral("--dept")});
        if (const QString refused = refusedWords("a name of several words goes in quotes."); !refused.isEmpty())
            return refuse(refused, kUserUsage);
        if (given.positional.value(0).trimmed().isEmpty())
            return refuse(missingWord(QStringLiteral("The employee code"), QStringLiteral("CODE")), kUserUsage);
        // As stored: the code and the department without blanks at
        // either end, the names as typed.  Judged before the password is
        // asked for.  A value left out keeps what a user who exists has (a
        // new user needs his last and first names, looked at once the
        // databases are open); one given is never blank but for the middle
        // name, so no reset blanks a name.
        code = given.positional.first();
        userChange.employeeCode = code;
        const auto option = [&](const char* name) {
            const QString key = QString::fromLatin1(name);
            return given.values.contains(key) ? std::optional(given.values.value(key)) : std::nullopt;
        };
        userChange.lastName = option("--last");
        userChange.firstName = option("--first");
        userChange.middleName = option("--middle");
        userChange.department = option("--dept");
        for (const auto& [name, value] : {std::pair{"--last", userChange.lastName},
                                          {"--first", userChange.firstName},
                                          {"--dept", userChange.department}})
            if (value && value->trimmed().isEmpty())
                return refuse(missingOptionValue(QLatin1String(name)), kUserUsage);
        const QString none;
        for (const QString& refused :
             {refusedValue(code.trimmed(), 20, QStringLiteral("The employee code"), QStringLiteral("CODE")),
              refusedValue(userChange.lastName.value_or(none), 60, QStringLiteral("The last name"), QStringLiteral("--last")),
              refusedValue(userChange.firstName.value_or(none), 60, QStringLiteral("The first name"), QStringLiteral("--first")),
              refusedValue(userChange.middleName.value_or(none), 60, QStringLiteral("The middle name"), QStringLiteral("--middle")),
              refusedValue(userChange.department.value_or(none).trimmed(), 10, QStringLiteral("The department"),
                           QStringLiteral("--dept"))})
            if (!refused.isEmpty())
                return refuse(refused, kUserUsage);
    } else if (command == QLatin1String("access-code") || command == QLatin1String("pay-assessment") ||
               command == QLatin1String("scramble-key")) {
        given = commandArgs(args, 1, {});
        // The command's one word, named when it is missing or blank.
        const struct {
            const char* command;
            const char* what;
            const char* word;
            const char* usageLine;
        } words[] = {
            {"access-code", "The employee code", "CODE", "access-code CODE"},
            {"pay-assessment", "The assessment number", "NUMBER", "pay-assessment NUMBER"},
            {"scramble-key", "The start value", "START", "scramble-key START"},
        };
        const auto one = std::find_if(std::begin(words), std::end(words), [&](const auto& w) { return command == QLatin1String(w.command); });
        code = given.positional.value(0).trimmed();
        if (code.isEmpty())
            return refuse(missingWord(QLatin1String(one->what), QLatin1String(one->word)), one->usageLine);
        if (command == QLatin1String("access-code")) {
            if (!given.leftOver.isEmpty())
                return refuse(leftOverSentence(given.leftOver, "the code itself is asked, never given on the command line."),
                              "access-code CODE");
            if (const QString refused = refusedValue(code, 20, QStringLiteral("The employee code"), QStringLiteral("CODE"));
                !refused.isEmpty())
                return refuse(refused, "access-code CODE");
        } else if (command == QLatin1String("pay-assessment")) {
            if (!given.leftOver.isEmpty())
                return refuse(leftOverSentence(given.leftOver, "one assessment is paid at a time."), "pay-assessment NUMBER");
            if (const QString refused = refusedValue(code, 20, QStringLiteral("The assessment number"), QStringLiteral("NUMBER"));
                !refused.isEmpty())
                return refuse(refused, "pay-assessment NUMBER");
        } else {
            if (!given.leftOver.isEmpty())
                return refuse(leftOverSentence(given.leftOver, "the key itself is asked, never given on the command line."),
                              "scramble-key START");
            bool whole = false;
            scrambleStart = code.toInt(&whole);
            if (!whole || scrambleStart < 16 || scrambleStart > 255)
                return refuse(QStringLiteral("The start value is refused: START takes a whole number from 16 to 255."),
                              "scramble-key START");
        }
    } else if (!args.isEmpty()) {
        // init, upgrade, has-schema and admin-password take no words.
        return refuse(leftOverSentence(args, "the command takes none."), qPrintable(command));
    }
    try {
        ProcedureRegistry::verify();
        ConnectionOptions options = ConnectionOptions::parse(where);
        // Only init and demo make a folder and its files.
        options.createMissing = command == QLatin1String("init") || command == QLatin1String("demo");
        // Databases that hold rows but not the log-in table are a hospital's
        // that lost it, never empty ones: has-schema says so (and run.sh then
        // loads no demo), demo refuses them.  A SQLite folder missing some of
        // its files is read as it is, before opening it would make them.
        const auto heldWithoutLogIn = [&](QString sentence) {
            if (sentence.isEmpty())
                return false;
            err << sentence << "\n";
            return true;
        };
        const bool partialFolder =
            options.backend == Backend::Sqlite && !Connection::sqliteDatabasesPresent(options.sqliteFolder);
        if (command == QLatin1String("has-schema")) {
            if (partialFolder)
                return heldWithoutLogIn(Schema::heldWithoutLogIn(options.sqliteFolder)) ? 1 : 3;
            auto c = Connection::open(options);
            if (Schema::present(*c))
                return 0;
            return heldWithoutLogIn(Schema::heldWithoutLogIn(*c)) ? 1 : 3;
        }
        if (command == QLatin1String("demo") && partialFolder && heldWithoutLogIn(Schema::heldWithoutLogIn(options.sqliteFolder)))
            return 1;
        auto c = Connection::open(options);
        // The commands that write into the schema, on databases before init:
        // told so (looked for as has-schema looks), not answered with the
        // server's text.
        const auto schemaMade = [&] {
            if (Schema::present(*c))
                return true;
            err << "The databases hold no schema yet: create it with \"" << adminLine(where, "init") << "\" first.\n";
            return false;
        };
        if (command == QLatin1String("init")) {
            Schema::upgrade(*c);
            out << "Databases ready: " << c->connectionString() << "\n";
            printStepsLeft(*c, where);
            return 0;
        }
        if (command == QLatin1String("upgrade")) {
            const QStringList steps = Schema::upgrade(*c);
            if (steps.isEmpty())
                out << "The databases are up to date: " << c->connectionString() << "\n";
            else
                out << "Upgraded " << c->connectionString() << " (" << steps.size() << " steps: " << steps.join(QStringLiteral(", "))
                    << ")\n";
            return 0;
        }
        if (command == QLatin1String("demo")) {
            // A hospital's own records and secrets are never replaced: the
            // demo loads into empty databases or over itself.
            // Every table it would write is looked at before any is.
            if (Schema::present(*c)) {
                if (const QString refusal = demoWouldReplace(*c); !refusal.isEmpty()) {
                    err << refusal << "\n";
                    return 1;
                }
            } else if (heldWithoutLogIn(Schema::heldWithoutLogIn(*c))) {
                return 1;
            }
            Schema::upgrade(*c);
            // The server's clock: the program compares every date with it.
            o.now = c->serverNow();
            // Looked at again in the hospital record's turn, inside the one
            // transaction that loads: a `hospital` (or another demo) at once
            // waits for this one's commit, or this one for its and is
            // refused, never has its record replaced.
            Transaction tx(*c);
            c->takeCounterTurn(QStringLiteral("PATIENT_DATA.tbHospitalInfo"));
            if (const QString refusal = demoWouldReplace(*c); !refusal.isEmpty()) {
                err << refusal << "\n";
                return 1;
            }
            Demo::load(*c, o);
            // The demo's own secrets: made at random here and shown once.
            const QString user = QStringLiteral("1001");
            const QString password = demoSecret(10);
            // Long enough that guessing it offline against its hash is impractical.
            const QString accessCode = demoSecret(12);
            const QString adminPassword = demoSecret(8, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
            orvan::suite::setUser(*c, user, QStringLiteral("DEMO"), QStringLiteral("USER"), QString(), password,
                                  QStringLiteral("ZQ"));
            AdminSettings::setScrambleKey(*c, demoSecret(13, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                                          16 + QRandomGenerator::system()->bounded(200));
            AdminSettings::setAccessCode(*c, user, accessCode);
            const QString site = c->scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString();
            AdminSettings::setAdminPassword(*c, site + adminPassword);
            tx.commit();
            out << "Demo hospital loaded (" << o.patients << " patients, site " << o.site << ") into "
                << c->connectionString() << "\n\n"
                << "  Log in with employee code " << user << " and password " << password << "\n"
                << "  Access code (signing dialogs): " << accessCode << "\n"
                << "  Administrator password (User Rights, User Log): " << site + adminPassword << "\n\n"
                << "These are shown only now. New ones are set with " << adminLine(where, "user 1001") << ", "
                << adminLine(where, "access-code 1001") << " and " << adminLine(where, "admin-password") << ".\n";
            return 0;
        }
        if (command == QLatin1String("hospital")) {
            if (!schemaMade())
                return 1;
            QStringList done;
            {
                Transaction tx(*c);
                done = setUpHospital(*c, hospital);
                // Access codes are kept scrambled: a key of the hospital's
                // own, made at random unless one is set already.
                if (!AdminSettings::scrambleKey(*c)) {
                    AdminSettings::setScrambleKey(*c, demoSecret(13, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                                                  16 + QRandomGenerator::system()->bounded(200));
                    done << QStringLiteral("Access-code key: made at random.");
                }
                tx.commit();
            }
            out << "Hospital set up in " << c->connectionString() << ":\n";
            for (const QString& line : done)
                out << "  " << line << "\n";
            // The steps still to do: a user made before the set-up is not
            // asked for again.
            printStepsLeft(*c, where);
            return 0;
        }
        if (command == QLatin1String("site")) {
            if (!schemaMade())
                return 1;
            if (c->execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {site}) == 0) {
                err << "The databases hold no hospital record yet: load the demo, or set the hospital up with "
                    << hospitalSetUpCommand(where) << ".\n";
                return 1;
            }
            out << "Site set to " << site << " in " << c->connectionString() << "\n";
            return 0;
        }
        if (command == QLatin1String("user")) {
            if (!schemaMade())
                return 1;
            // A new user is made with his names; a user who exists keeps his.
            if (!orvan::suite::userExists(*c, code) && (!userChange.lastName || !userChange.firstName))
                return refuse(missingOptionValue(userChange.lastName ? QStringLiteral("--first") : QStringLiteral("--last")),
                              kUserUsage);
            takesChanges(*c, "PASSWORD.tbPasswordMaster", "EmployeeID");
            const QString password = readSecret(QStringLiteral("Password for %1: ").arg(code.trimmed()));
            orvan::suite::setUser(*c, userChange, password);
            // A grant is "|item|item...": one without an item opens nothing.
            const bool granted = c->scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanUserRights WHERE "
                                                          "EmployeeID = ? AND TRIM(REPLACE(EmployeeRights, '|', '')) <> ''"),
                                           {code.trimmed()})
                                     .toLongLong() > 0;
            if (granted)
                out << "User " << code.trimmed() << " saved. The user keeps the rights granted in User Rights.\n";
            else
                out << "User " << code.trimmed() << " saved. The user's rights are granted in User Rights (Quit Application, User Rights, "
                       "with the administrator password); until then every command stays closed.\n";
            return 0;
        }
        if (command == QLatin1String("pay-assessment")) {
            if (!schemaMade())
                return 1;
            const QString receipt = orvan::cash::payAssessment(*c, code);
            out << "Assessment " << code << " paid under receipt " << receipt << "\n";
            return 0;
        }
        if (command == QLatin1String("access-code")) {
            if (!schemaMade())
                return 1;
            if (c->query(QStringLiteral("SELECT EmployeeID FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = ?"), {code}).isEmpty()) {
                err << "There is no user " << code << ": make the user with " << adminLine(where, kUserWords) << " first.\n";
                return 1;
            }
            if (!AdminSettings::scrambleKey(*c)) {
                err << "The databases hold no access-code key yet: set the hospital up with " << hospitalSetUpCommand(where)
                    << ", or set a key with " << adminLine(where, "scramble-key START") << ".\n";
                return 1;
            }
            takesChanges(*c, "PASSWORD.tbUserAccessCode", "EmployeeID");
            AdminSettings::setAccessCode(*c, code, readSecret(QStringLiteral("Access code: ")));
            out << "Access code saved.\n";
            return 0;
        }
        if (command == QLatin1String("admin-password")) {
            if (!schemaMade())
                return 1;
            takesChanges(*c, "CLINICAL_AREA.tbOrvanSecuritySettings", "SettingName");
            AdminSettings::setAdminPassword(*c, readSecret(QStringLiteral("Administrator password: ")));
            out << "Administrator password saved.\n";
            return 0;
        }
        if (command == QLatin1String("scramble-key")) {
            if (!schemaMade())
                return 1;
            takesChanges(*c, "CLINICAL_AREA.tbOrvanSecuritySettings", "SettingName");
            AdminSettings::setScrambleKey(*c, readSecret(QStringLiteral("13-letter key: ")), scrambleStart);
            out << "Scramble key saved. Set every access code again.\n";
            return 0;
        }
        return usage();
    } catch (const HospitalRecordHeld& e) {
        err << "orvan-admin: " << e.message() << " " << adminLine(where, "site CODE") << " changes the site code.\n";
        return 1;
    } catch (const HospitalSetUpRefused& e) {
        err << "orvan-admin: " << e.message() << "\n";
        return 1;
    } catch (const DbError& e) {
        // A busy, lost or read-only database, or a log-in without the right:
        // its sentence alone (the statement is the program's, not the
        // administrator's business).
        err << "orvan-admin: " << (e.kind() == DbFailure::Statement ? QString::fromUtf8(e.what()) : e.message()) << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "orvan-admin: " << e.what() << "\n";
        return 1;
    }
}

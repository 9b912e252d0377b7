// A hospital's first day on databases of its own: the set-up commands typed
// as the administrator types them (the programs run as processes), then the
// log-in window on the same databases, the administrator's grant in User
// Rights, a second log-in with the commands open, and the first charge.
#include "DbTest.h"
#include "WindowKeys.h"
#include "RunProgram.h"
#include "core/clsCheckAccess.h"
#include "core/frmPassEntry.h"
#include "core/frmUserRights.h"
#include "core/modGlobals.h"
#include "core/modMain_Startup.h"
#include "patients/frmListPatient.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/frmLogIn.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/ChargeGridWidget.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestLookups.h"
#include "requests/frmSearchAsker.h"
#include "shell/frmMainMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>

namespace orvan::test {
namespace {

const QString kUser = QStringLiteral("1001");
const QString kPassword = QStringLiteral("first-day pass");
const QString kAdminPassword = QStringLiteral("ZOKELfirst-admin");
const QString kHospital = QStringLiteral("ST. ALDEN GENERAL HOSPITAL");

void pressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

class FirstDay : public DbTest {
protected:
    bool startsEmpty() const override { return true; }
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modMain::resetStartupFactory();
        frmMainMenu::setMenuPopup([](QMenu*) {});
        // The program's own, as it installs it at start.
        requests::CodeAsker::install(&asker);
    }
    void TearDown() override {
        closeMain();
        requests::CodeAsker::install(nullptr);
        frmMainMenu::setMenuPopup({});
        resetGlobals();
        modMain::resetStartupFactory();
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }

    // orvan-admin on the test's databases, the secret typed on its input.
    ProgramOutcome admin(const QStringList& args, const QByteArray& input = {}) {
        return runProgram(QStringLiteral("orvan-admin"), QStringList{QStringLiteral("--db"), options().toString()} + args, input);
    }
    QString company() {
        return db().scalar(QStringLiteral("SELECT Company FROM PATIENT_DATA.tbHospitalInfo")).toString();
    }

    // A row the hospital's other programs fill, its table noted: only
    // columns README's bullet for the table names (what the first charge
    // reads), so README's list is all a hospital needs.
    void fill(const QString& table, const QStringList& columns, const QVariantList& values) {
        // "RateA to RateI" names each of the nine.
        const QString bullet = readmeFirstChargeBullets().value(table).replace(
            QStringLiteral("RateA to RateI"), QStringLiteral("RateA RateB RateC RateD RateE RateF RateG RateH RateI"));
        for (const QString& column : columns)
            EXPECT_TRUE(bullet.contains(QRegularExpression(QStringLiteral("\\b") + column + QStringLiteral("\\b"))))
                << table.toStdString() << "." << column.toStdString() << " is not named in README: " << bullet.toStdString();
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        // Table and column names of the test's own: safe in the text.
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     values);
        filled << table;
    }
    // What the first charge reads that the hospital's other programs fill,
    // as README lists it: a patient admitted to a ward room under a doctor,
    // the section's revenue row and an exam with its prices.
    void otherProgramsRows() {
        fill(QStringLiteral("PATIENT_DATA.tbMaster"),
             {QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName")},
             {QStringLiteral("H100"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), QStringLiteral("SANTOS")});
        fill(QStringLiteral("PATIENT_DATA.tbPatient"),
             {QStringLiteral("IdNum"), QStringLiteral("HospNum"), QStringLiteral("RoomID"), QStringLiteral("AdmDate"),
              QStringLiteral("AttendingDr1")},
             {QStringLiteral("240001"), QStringLiteral("H100"), QStringLiteral("301"), db().serverNow().addDays(-1),
              QStringLiteral("D001")});
        fill(QStringLiteral("BUILD_FILE.tbCoRoom"), {QStringLiteral("RoomID"), QStringLiteral("RoomClassID")},
             {QStringLiteral("301"), QStringLiteral("A")});
        fill(QStringLiteral("BUILD_FILE.tbCoDoctor"),
             {QStringLiteral("DoctorID"), QStringLiteral("LastName"), QStringLiteral("FirstName")},
             {QStringLiteral("D001"), QStringLiteral("SANTOS"), QStringLiteral("RAMON")});
        fill(QStringLiteral("BUILD_FILE.tbCoRevenueCode"),
             {QStringLiteral("RevenueID"), QStringLiteral("Revenue"), QStringLiteral("WithItems"), QStringLiteral("ZQActive")},
             {QStringLiteral("ZQ"), QStringLiteral("RESPIRATORY THERAPY"), QStringLiteral("N"), QStringLiteral("Y")});
        QStringList cols{QStringLiteral("VekExamID"), QStringLiteral("VekExam"), QStringLiteral("RevenueID"), QStringLiteral("Status"),
                         QStringLiteral("Classification"), QStringLiteral("FixRate")};
        QVariantList vals{QStringLiteral("ABG"), QStringLiteral("ARTERIAL BLOOD GAS"), QStringLiteral("ZQ"), QStringLiteral("A"),
                          QStringLiteral("A"), QStringLiteral("Y")};
        for (const char letter : QByteArray("ABCDEFGHI")) {
            cols << QStringLiteral("Rate") + QLatin1Char(letter);
            vals << 1200;
        }
        fill(QStringLiteral("BUILD_FILE.tbCoVekExam"), cols, vals);
    }
    // README's first-day list of what the first charge reads of the other
    // programs' rows (the bullets after its sentence that says so): each
    // table with its bullet's text, in README's order.
    static QList<std::pair<QString, QString>> readmeFirstChargeList() {
        QFile f(QStringLiteral(ORVAN_SOURCE_DIR "/README.md"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        const QString text = QString::fromUtf8(f.readAll());
        const qsizetype at = text.indexOf(QStringLiteral("charge reads these rows of theirs:"));
        if (at < 0)
            return {};
        const qsizetype list = text.indexOf(QStringLiteral("\n\n"), at) + 2;
        const qsizetype end = text.indexOf(QStringLiteral("\n\n"), list);
        QList<std::pair<QString, QString>> bullets;
        static const QRegularExpression bullet(QStringLiteral("^- `([A-Z_]+\\.tb\\w+)`(.*?)(?=\\n- |\\z)"),
                                               QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
        const QString listText = text.mid(list, end - list);
        for (auto m = bullet.globalMatch(listText); m.hasNext();) {
            const auto found = m.next();
            bullets.append({found.captured(1), found.captured(2)});
        }
        return bullets;
    }
    static QStringList readmeFirstChargeTables() {
        QStringList tables;
        for (const auto& [table, text] : readmeFirstChargeList())
            tables << table;
        return tables;
    }
    static QHash<QString, QString> readmeFirstChargeBullets() {
        QHash<QString, QString> bullets;
        for (const auto& [table, text] : readmeFirstChargeList())
            bullets.insert(table, text);
        return bullets;
    }
    QStringList filled;

    // The log-in window answered as the user types, then the program's
    // start-up: the main window, its timers left to the test.
    frmMainMenu* logIn() {
        ui.onModal(QStringLiteral("frmLogIn"), [](QDialog* d) {
            auto* f = static_cast<Halvex_User::frmLogIn*>(d);
            f->txtEmployeeCode->setText(kUser);
            f->txtPassword->setText(kPassword);
            f->cmdOK->click();
        });
        modMain::Main();
        main = qobject_cast<frmMainMenu*>(modMain::MainWindow());
        if (main)
            for (QTimer* t : {main->Timer1, main->Timer2, main->Timer7, main->Timer8, main->tmrLight, main->tmrMerlin,
                              main->tmrNotice})
                t->stop();
        return main.data();
    }
    void closeMain() {
        if (main) {
            main->close();
            delete main.data();
        }
    }
    // A command of the main window's button groups, clicked.
    void command(int group, int item) {
        main->cmdMainMenu[group]->click();
        main->fltSubMenu[item]->click();
    }

    requests::SearchAsker asker;
    QPointer<frmMainMenu> main;
};

TEST_P(FirstDay, TheSetUpCommandsGiveDatabasesTheFirstUserLogsInAndChargesOn) {
    // Before init every set-up command says what comes first, in the same
    // sentence, and asks for no secret.
    const QString first = QStringLiteral("The databases hold no schema yet: create it with \"orvan-admin --db ") +
                          options().toString() + QStringLiteral(" init\" first.\n");
    const QStringList beforeInit[] = {
        {QStringLiteral("hospital"), kHospital, QStringLiteral("--address"), QStringLiteral("Elsewhere"),
         QStringLiteral("--site"), QStringLiteral("ZOKEL")},
        {QStringLiteral("user"), kUser, QStringLiteral("--last"), QStringLiteral("CRUZ"), QStringLiteral("--first"),
         QStringLiteral("ANA")},
        {QStringLiteral("admin-password")},
        {QStringLiteral("access-code"), kUser},
    };
    for (const QStringList& args : beforeInit) {
        SCOPED_TRACE(args.first().toStdString());
        const ProgramOutcome early = admin(args, "secret\n");
        EXPECT_EQ(early.code, 1);
        EXPECT_EQ(early.err.toStdString(), first.toStdString());
        EXPECT_EQ(early.out.toStdString(), "");
    }

    // init makes the databases and names the command that comes next.
    const ProgramOutcome init = admin({QStringLiteral("init")});
    ASSERT_EQ(init.code, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.contains(QStringLiteral("Next, in this order:\n  orvan-admin --db ") + options().toString() +
                                  QStringLiteral(" hospital NAME --address TEXT --site CODE\n")))
        << init.out.toStdString();

    // A value left out is refused with a sentence, nothing asked and nothing written.
    const QString address = QStringLiteral("12 Pier Road, Port Alden");
    struct Missing {
        QStringList args;
        const char* sentence;
    };
    const Missing missing[] = {
        {{QStringLiteral("--address"), address, QStringLiteral("--site"), QStringLiteral("ZOKEL")},
         "The hospital's name is missing: give it as NAME."},
        {{kHospital, QStringLiteral("--site"), QStringLiteral("ZOKEL")},
         "The hospital's address is missing: give it with --address TEXT."},
        {{kHospital, QStringLiteral("--address"), address, QStringLiteral("--site"), QStringLiteral("  ")},
         "The client-site code is missing: give it with --site CODE."},
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.sentence);
        const ProgramOutcome r = admin(QStringList{QStringLiteral("hospital")} + m.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(m.sentence) + QLatin1Char('\n'))) << r.err.toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")).toInt(), 0);
    }

    const ProgramOutcome hospital = admin({QStringLiteral("hospital"), kHospital, QStringLiteral("--address"), address,
                                           QStringLiteral("--site"), QStringLiteral("ZOKEL")});
    ASSERT_EQ(hospital.code, 0) << hospital.err.toStdString();
    // The switches it writes off, and where the hospital sets them.
    EXPECT_TRUE(hospital.out.contains(
        QStringLiteral("  Hospital record: ST. ALDEN GENERAL HOSPITAL, 12 Pier Road, Port Alden, site ZOKEL; walk-in entry off "
                       "(PATIENT_DATA.tbHospitalInfo.IsAllowWalkInEntry, set by the hospital's other programs or its administrator).\n"
                       "  Section set-up: every switch off, holiday rate 0 % (CLINICAL_AREA.tbHospitalInfo, set by the hospital's "
                       "other programs or its administrator).\n")))
        << hospital.out.toStdString();
    // A second set-up never overwrites the record.
    const ProgramOutcome again = admin({QStringLiteral("hospital"), QStringLiteral("OTHER"), QStringLiteral("--address"),
                                        QStringLiteral("Elsewhere"), QStringLiteral("--site"), QStringLiteral("TOV")});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err.toStdString(),
              "orvan-admin: The databases hold a hospital record already (ST. ALDEN GENERAL HOSPITAL, site ZOKEL); it is kept "
              "as it is. orvan-admin site CODE changes the site code.\n");
    EXPECT_EQ(company(), kHospital);

    const ProgramOutcome user = admin({QStringLiteral("user"), kUser, QStringLiteral("--last"), QStringLiteral("REYES"),
                                       QStringLiteral("--first"), QStringLiteral("ANA")},
                                      kPassword.toUtf8() + '\n');
    ASSERT_EQ(user.code, 0) << user.err.toStdString();
    const ProgramOutcome password = admin({QStringLiteral("admin-password")}, kAdminPassword.toUtf8() + '\n');
    ASSERT_EQ(password.code, 0) << password.err.toStdString();
    const ProgramOutcome code = admin({QStringLiteral("access-code"), kUser}, "4321\n");
    ASSERT_EQ(code.code, 0) << code.err.toStdString();

    // README's rows of the other programs, and no other.
    otherProgramsRows();
    EXPECT_EQ(filled, readmeFirstChargeTables());
    Halvex_User::clsCurrentUser::adoptConnection(&db());

    // The first log-in: the main window, every command closed to a user
    // nobody has granted anything yet.
    ASSERT_TRUE(logIn()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(modGlobals.gstrCompany, kHospital);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    ui.clear();
    command(0, 2);   // Data Entry, In-Patient Request Entry
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Access denied")});
    EXPECT_FALSE(ui.modalForms().contains(QStringLiteral("frmListPatient")));

    // User Rights, in the "Quit Application" group, behind the administrator
    // password: every right granted to the user.
    ui.clear();
    ui.onModal(QStringLiteral("frmPassEntry"), [](QDialog* d) {
        auto* f = static_cast<frmPassEntry*>(d);
        f->txtPassword->setText(kAdminPassword);
        f->cmdOk->click();
    });
    ui.onModal(QStringLiteral("frmUserRights"), [](QDialog* d) {
        auto* f = static_cast<frmUserRights*>(d);
        f->txtEmployeeID->setText(kUser);
        pressEnter(f->txtEmployeeID);
        ASSERT_EQ(f->grdUsers->Rows(), 2) << "the user is listed";
        f->grdUsers->setCurrentCell(1, 1);
        pressEnter(f->grdUsers);
        ASSERT_EQ(f->txtEmployeeID->text(), kUser);
        f->chkSelectAll->click();
        f->cmdSave->click();
        f->cmdClose->click();
    });
    EXPECT_EQ(main->cmdMainMenu[4]->text(), QStringLiteral("&Quit Application"));
    command(4, 1);
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmPassEntry"), QStringLiteral("frmUserRights")}));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("User Rights Updated")});
    EXPECT_TRUE(clsCheckAccess().WithRights(kUser, QStringLiteral("3")));
    closeMain();
    resetGlobals();

    // The second log-in: the in-patient list opens, and the first charge
    // is saved under the first slip number.
    ui.clear();
    ASSERT_TRUE(logIn()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    ui.clear();
    QString slip;
    // As README walks it: the patient's last name in Search Text and Enter,
    // the patient picked and Process; ZQ and Enter in Dept., the exam's code
    // and Enter in Code, and Save.
    ui.onModal(QStringLiteral("frmListPatient"), [](QDialog* d) {
        auto* list = static_cast<frmListPatient*>(d);
        list->txtTextSearch->setText(QStringLiteral("DELA CRUZ"));
        pressEnter(list->txtTextSearch);
        ASSERT_EQ(list->mfgrdPatient->Rows(), 2) << "the patient is listed";
        list->OpenRequestForSelected();
    });
    ui.onModal(QStringLiteral("frmRequest"), [&slip](QDialog* d) {
        auto* f = static_cast<frmRequest*>(d);
        ASSERT_EQ(f->txtIdNum->text(), QStringLiteral("240001"));
        ASSERT_EQ(f->txtDoctorID->text(), QStringLiteral("D001"));
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        for (const QString& typed : {QStringLiteral("ZQ"), QStringLiteral("ABG")}) {
            typeAtFocus(typed);
            pressKeyOn(QApplication::focusWidget(), Qt::Key_Return);
        }
        // The line as the user sees it before the Save: the exam by its name.
        EXPECT_EQ(f->grid().row(1).description.toStdString(), "ARTERIAL BLOOD GAS");
        f->cmdSave_Click();
        slip = f->mstrChargeSlipNo;
        f->hide();
    });
    command(0, 2);
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmListPatient"), QStringLiteral("frmRequest")}));
    EXPECT_EQ(slip, QStringLiteral("C1ZQ"));
    EXPECT_EQ(ui.texts().join(QLatin1Char('|')).toStdString(), "Data Successfully Saved! ChargesLip No.:  C1ZQ");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = 'C1ZQ' "
                                         "AND ItemID = 'ABG' AND IdNum = '240001'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillPatientLedger WHERE RefNum = 'C1ZQ'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CounterValue FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = "
                                         "'CHARGESLIP'")).toLongLong(), 2);
}

// A database that takes no changes (a read-only file; a PostgreSQL database
// set read-only, SQLSTATE 25006): the user logs in with the log-in left
// unrecorded, lists the in-patients, and a Save gives one box with the
// sentence; closing the program shows nothing.
TEST_P(FirstDay, ADatabaseThatTakesNoChangesOpensListsAndSaysSoOnSave) {
    for (const QStringList& args :
         {QStringList{QStringLiteral("init")},
          QStringList{QStringLiteral("hospital"), kHospital, QStringLiteral("--address"), QStringLiteral("12 Rizal Avenue"),
                      QStringLiteral("--site"), QStringLiteral("ZOKEL")}}) {
        const ProgramOutcome r = admin(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    const ProgramOutcome user = admin({QStringLiteral("user"), kUser, QStringLiteral("--last"), QStringLiteral("REYES"),
                                       QStringLiteral("--first"), QStringLiteral("ANA")},
                                      kPassword.toUtf8() + '\n');
    ASSERT_EQ(user.code, 0) << user.err.toStdString();
    otherProgramsRows();
    // Granted as the demo grants, in the grant text alone: no rights check has
    // laid the grant out as rows yet, and none can once the database is read-only.
    QString grant;
    const db::Recordset items = db().query(QStringLiteral("SELECT ItemID AS \"ItemID\" FROM CLINICAL_AREA.tbOrvanUserSettings"));
    for (int i = 0; i < items.recordCount(); ++i)
        grant += QLatin1Char('|') + items.text(i, QStringLiteral("ItemID")).trimmed();
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanUserRights WHERE EmployeeID = ?"), {kUser});
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                 {kUser, grant});
    const QList<int> before = {
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster")).toInt(),
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogin")).toInt()};

    // The database set read-only, for new sessions and for the test's own.
    QString name;
    if (isPostgres()) {
        name = db().scalar(QStringLiteral("SELECT quote_ident(current_database())")).toString();
        db().execute(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(name));
    }
    db().execute(isPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                              : QStringLiteral("PRAGMA query_only = ON"));
    const auto writable = qScopeGuard([&] {
        db().execute(isPostgres() ? QStringLiteral("SET default_transaction_read_only = off")
                                  : QStringLiteral("PRAGMA query_only = OFF"));
        if (isPostgres())
            db().execute(QStringLiteral("ALTER DATABASE %1 RESET default_transaction_read_only").arg(name));
    });
    const QString sentence = isPostgres() ? db::Connection::serverReadOnlyText() : db::Connection::readOnlyText();

    Halvex_User::clsCurrentUser::adoptConnection(&db());
    ASSERT_TRUE(logIn()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    ui.clear();
    int listed = -1;
    ui.onModal(QStringLiteral("frmListPatient"), [&listed](QDialog* d) {
        auto* list = static_cast<frmListPatient*>(d);
        list->txtTextSearch->clear();
        list->Search();
        listed = list->mfgrdPatient->Rows() - 1;
        list->OpenRequestForSelected();
    });
    bool saved = true;
    ui.onModal(QStringLiteral("frmRequest"), [&saved](QDialog* d) {
        auto* f = static_cast<frmRequest*>(d);
        ASSERT_EQ(f->txtIdNum->text(), QStringLiteral("240001"));
        std::vector<requests::ChargeRow> rows(2);
        rows[0].dept = QStringLiteral("ZQ");
        f->grid().model().setRows(std::move(rows));
        f->grid().setCurrentCell(1, requests::col::Code);
        f->lookups().LookupItemCode(f->grid(), QStringLiteral("ABG"));
        f->cmdSave_Click();
        saved = f->mblnSaved;
        f->cmdClose_Click();
    });
    command(0, 2);   // Data Entry, In-Patient Request Entry
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmListPatient"), QStringLiteral("frmRequest")}));
    EXPECT_EQ(listed, 1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ui.texts().join(QStringLiteral(" | ")).toStdString(), ("The charges were not saved: " + sentence).toStdString());
    ui.clear();
    closeMain();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ((QList<int>{db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster")).toInt(),
                          db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogin")).toInt()}),
              before);
}

ORVAN_BOTH_BACKENDS(FirstDay);

} // namespace
} // namespace orvan::test

// The road of a return, as the user takes it, on both backends: the main
// window's request entry command, the menu, the return list, a patient,
// an issued item with a quantity and a remark, "&Send" with a validated
// user, then the pending requests and the posted items of the same
// admission.
#include "ReturnFixture.h"
#include "WindowKeys.h"
#include "app/ProgramForms.h"
#include "core/AdminSettings.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/database/Schema.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"
#include "platform/suite/UserAdmin.h"
#include "platform/widgets/FlexGrid.h"
#include "shell/frmMainMenu.h"
#include "supplies/ReturnRequestListWidget.h"
#include "supplies/frmCSRPostReturn.h"
#include "supplies/frmListPosted.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPHPostReturn.h"
#include "supplies/frmPendingReturnedItems.h"
#include "supplies/frmPharmacyRequest.h"
#include "supplies/frmReturn.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace orvan::test {
namespace {

// Drives the whole road from a loaded main window, with the user, rights and patient data that the
// forms on the road read.
class ReturnListsRoad : public ReturnFixture {
protected:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registers the program's own forms again, so the road opens them rather than anything an
        // earlier test registered.
        orvan::app::registerProgramForms();   // whatever an earlier test put in their place
        // ZQ is also the RequestingDept of the logbook rows inserted by the first test.
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gstrDeptID = QStringLiteral("ZQ");
        modGlobals.gstrClientName = QStringLiteral("ZOKEL");
        // An empty string means the log-in succeeded; any other text is the reason it failed.
        ASSERT_EQ(logInTestUser(db()), QString());
        // Stores rights for user 0001 before the main window is built and loaded.
        db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights"),
                           {QStringLiteral("0001"), QStringLiteral("|5|21"), QStringLiteral("ADMIN")});
        // A popup function that does nothing takes the place of the menu's own showing.
        frmMainMenu::setMenuPopup([](QMenu*) {});
        main = std::make_unique<frmMainMenu>();
        main->load();
        // The main window's timers are stopped so that none fires during the test.
        for (QTimer* t : {main->Timer1, main->Timer2, main->Timer7, main->Timer8, main->tmrLight, main->tmrMerlin,
                          main->tmrNotice})
            t->stop();
        // Gives patient H1 a sex and admission A1 an age.
        db().execute("UPDATE PATIENT_DATA.tbMaster SET Sex = 'M' WHERE HospNum = 'H1'");
        db().execute("UPDATE PATIENT_DATA.tbPatient SET Age = '45' WHERE IdNum = 'A1'");
    }
    // Releases in reverse order: the main window first, then the popup function, the user's
    // connection, and last the base fixture.
    void TearDown() override {
        main.reset();
        frmMainMenu::setMenuPopup({});
        Halvex_User::clsCurrentUser::releaseConnection();
        ReturnFixture::TearDown();
    }
    std::unique_ptr<frmMainMenu> main;
};

TEST_P(ReturnListsRoad, FromTheMainWindowToTheSentReturn) {
    struct Case { bool csr; int command; const char* list; const char* kind; const char* item; const char* slip; const char* type; };
    // command indexes the submenu button that opens the menu form, list is the list form's name,
    // and type is the ReturnType expected in the stored request.
    const Case cases[] = {{false, 4, "frmPHPostReturn", "PH", "PH0001", "S1", "PC"},
                          {true, 5, "frmCSRPostReturn", "CS", "CS0001", "S3", "CC"}};
    issue("A1", "S1", "PH0001", 5, 38.50);
    issue("A1", "S3", "CS0001", 4, 120.00, "21");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The ward asked for the item today: the list shows it at opening.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, "
                                    "ItemID, Quantity, RequestDate, RequestNum, RecordStatus, DoctorID) "
                                    "VALUES ('H1', 'A1', 'I', ?, 'ZQ', ?, 2, ?, ?, '', 'D001')"),
                     {QString::fromLatin1(c.kind), QString::fromLatin1(c.item), QDateTime::currentDateTime(),
                      QStringLiteral("70") + QString::number(c.command)});
        QString memoShown, listed;
        QStringList pending, posted;
        ui.onModal(QStringLiteral("frmPharmacyRequest"), [](QDialog* d) {
            // The menu's second request button opens the return list for the mode.
            static_cast<frmPharmacyRequest*>(d)->cmdRequest[1]->click();
        });
        ui.onModal(QString::fromLatin1(c.list), [&](QDialog* d) {
            auto* list = static_cast<supplies::ReturnRequestListWidget*>(d);
            // Chooses A1's row; if several match, the last one stays chosen. listed records that
            // row's item.
            for (int i = 0; i < list->lines().size(); ++i)
                if (list->lines().row(i).idNum == QLatin1String("A1"))
                    list->choose(i);
            listed = list->lines().size() ? list->lines().row(list->chosen()).itemID : QString();
            list->btnPostReturn->click();
        });
        // Everything from here runs inside the return form's modal show: pick, quantity 2, remark,
        // a signed Send, then the pending and posted lists.
        ui.onModal(QStringLiteral("frmReturn"), [&](QDialog* d) {
            auto* r = static_cast<frmReturn*>(d);
            memoShown = r->lblPatInfo[5]->text().trimmed();
            pickIssued(QString::fromLatin1(c.item));
            r->cmdEntry->click();
            r->txtEntry->setText(QStringLiteral("2"));
            pressKeyOn(r->txtEntry, Qt::Key_Return);
            r->flexMSEntry->setCurrentCell(1, 7);
            // Key events built as typeInto builds them in the form test, so the remark arrives
            // lower-case and is stored as "EXPIRED".
            for (const QChar ch : QStringLiteral("expired")) {
                QKeyEvent key(QEvent::KeyPress, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
                QApplication::sendEvent(r->txtEntry, &key);
            }
            pressKeyOn(r->txtEntry, Qt::Key_Return);
            // The hook is set before Send, so the signing window opened by the send is answered.
            ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) { modGlobals.gstrValidatedBy = "0002"; });
            ASSERT_TRUE(r->cmdPrintSave->isEnabled());
            r->cmdPrintSave->click();
            // Copies each data row of the pending grid, cells trimmed and joined with '|'.
            ui.onModal(QStringLiteral("frmPendingReturnedItems"), [&](QDialog* p) {
                auto* g = static_cast<frmPendingReturnedItems*>(p)->grdPending;
                for (int row = 1; row < g->Rows(); ++row) {
                    QStringList cells;
                    for (int col = 0; col < g->Cols(); ++col)
                        cells << g->TextMatrix(row, col).trimmed();
                    pending << cells.join('|');
                }
            });
            r->cmdRevoke->click();
            ui.onModal(QStringLiteral("frmListPosted"), [&](QDialog* p) {
                auto* l = static_cast<frmListPosted*>(p);
                posted << l->IdNum << l->windowTitle();
            });
            r->cmdPosted->click();
        });
        ui.clear();
        // The whole road runs inside these two clicks through the nested modal hooks.
        main->cmdMainMenu[0]->click();
        main->fltSubMenu[c.command]->click();
        EXPECT_EQ(ui.modalForms(), (QStringList{"frmPharmacyRequest", c.list, "frmReturn", "frmIssuedMedicines",
                                                "frmTransaction_UserValidation", "frmPendingReturnedItems", "frmListPosted"}));
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastText().toStdString();
        EXPECT_EQ(listed, c.item);
        // The open request, under the credit memo the form showed at opening.
        const db::Recordset rs = db().query(QStringLiteral("SELECT ItemID, Quantity, CreditMemo, UserID, Remarks, ReturnType, "
                                                           "RecordStatus FROM INVENTORY.tbPharmaCommunication WHERE IDNum = 'A1' "
                                                           "AND ItemID = ?"),
                                            {QString::fromLatin1(c.item)});
        ASSERT_EQ(rs.recordCount(), 1);
        // The stored CreditMemo must equal the number the form showed at opening.
        EXPECT_EQ(rs.text(0, "CreditMemo"), memoShown);
        EXPECT_EQ(rs.number(0, "Quantity"), 2);
        EXPECT_EQ(rs.text(0, "UserID"), "0002");
        EXPECT_EQ(rs.text(0, "Remarks"), "EXPIRED");
        EXPECT_EQ(rs.text(0, "ReturnType"), c.type);
        // An empty RecordStatus is the open, pending state.
        EXPECT_EQ(rs.text(0, "RecordStatus"), "");
        ASSERT_EQ(pending.size(), 1) << pending.join('\n').toStdString();
        EXPECT_TRUE(pending[0].contains(QString::fromLatin1(c.item))) << pending[0].toStdString();
        EXPECT_TRUE(pending[0].contains(memoShown)) << pending[0].toStdString();
        EXPECT_EQ(posted, (QStringList{"A1", c.csr ? "List of Posted Supplies" : "List of Posted Medicines"}));
        // Clearing the request table lets the second case start with no request.
        db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
    }
}

// The demo hospital: each list shows at opening pending requests of
// admissions whose items were issued, finds another patient by the typed
// last name, and leads to the return entry listing that patient's items.
TEST_P(ReturnListsRoad, DemoPatientsAreListedAndLeadToAReturn) {
    // This test builds no main window. The demo load fills the database with 40 patients.
    main.reset();
    db::DemoOptions o;
    o.patients = 40;
    db::Demo::load(db(), o);
    for (bool csr : {false, true}) {
        SCOPED_TRACE(csr);
        std::unique_ptr<supplies::ReturnRequestListWidget> list;
        if (csr)
            list = std::make_unique<frmCSRPostReturn>();
        else
            list = std::make_unique<frmPHPostReturn>();
        list->show();
        QStringList issuedPending, names;
        for (int i = 0; i < list->lines().size(); ++i) {
            const auto& l = list->lines().row(i);
            names << l.patientName;
            // Only lines with a pending status and a positive issued quantity can lead to a return
            // with items to pick.
            if (supplies::statusPicture(l.recordStatus) == QLatin1String("pending") &&
                drug->QuantityIssued(l.idNum, l.itemID) > 0)
                issuedPending << QString::number(i);
        }
        ASSERT_FALSE(issuedPending.isEmpty()) << names.join(", ").toStdString();
        const int chosen = issuedPending[0].toInt();
        const supplies::StatusLine line = list->lines().row(chosen);
        // Another patient by the start of the last name.
        names.removeAll(line.patientName);
        if (!names.isEmpty()) {
            // The last name is the text before the first comma, as in "DELA CRUZ, JUAN".
            const QString last = names[0].section(QLatin1Char(','), 0, 0);
            list->txtSearch->setText(last);
            pressKeyOn(list->txtSearch, Qt::Key_Return);
            ASSERT_GT(list->lines().size(), 0);
            EXPECT_TRUE(list->lines().row(0).patientName.startsWith(last));
            // An empty search restores the full list, so the index chosen earlier points at the
            // same line.
            list->txtSearch->clear();
            pressKeyOn(list->txtSearch, Qt::Key_Return);
        }
        list->choose(chosen);   // the same reading again: the same order
        QString patient;
        ui.onModal(QStringLiteral("frmReturn"), [&](QDialog* d) {
            auto* r = static_cast<frmReturn*>(d);
            patient = r->PatientID;
            // An empty pick closes the issued-items list. pickedFrom then holds the rows that list
            // offered, each starting with the item and '@'.
            pickIssued(QString());
            r->cmdEntry->click();
        });
        ui.clear();
        list->btnPostReturn->click();
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastText().toStdString();
        EXPECT_EQ(patient, line.idNum.trimmed());
        bool listed = false;
        // The chosen line's item must be among the rows the list offered.
        for (const QString& row : pickedFrom)
            listed = listed || row.startsWith(line.itemID + QLatin1Char('@'));
        EXPECT_TRUE(listed) << pickedFrom.join(", ").toStdString();
    }
}

// A new user's walk on the demo hospital with the demo user's own log-in
// and access code: the main window's command, the menu, a patient listed at
// opening, an issued medicine and a quantity, "&Send" signed with the
// access code in the signing window, the request pending in "&Pending
// Requests" and revoked there; then the same menu's "Request Entry" opens
// the entry.
TEST_P(ReturnListsRoad, ANewUserOnTheDemoHospital) {
    // The old main window is dropped before the demo load and rebuilt after the user logs in, so
    // it loads with that user.
    main.reset();
    db::DemoOptions o;
    o.patients = 40;
    db::Demo::load(db(), o);
    // Creates user 1001 with a password and an access code. The signing window below is filled
    // with these same values.
    suite::setUser(db(), QStringLiteral("1001"), QStringLiteral("DEMO"), QStringLiteral("USER"), QString(),
                   QStringLiteral("demo-password-1"), QStringLiteral("ZQ"));
    AdminSettings::setAccessCode(db(), QStringLiteral("1001"), QStringLiteral("demo-code-12"));
    auto user = std::make_shared<Halvex_User::clsCurrentUser>();
    ASSERT_EQ(user->logIn(QStringLiteral("1001"), QStringLiteral("demo-password-1")), QString());
    modGlobals.gobjCurrentUser = user;
    modGlobals.gstrEmployeeCode = QStringLiteral("1001");
    main = std::make_unique<frmMainMenu>();
    main->load();
    for (QTimer* t : {main->Timer1, main->Timer2, main->Timer7, main->Timer8, main->tmrLight, main->tmrMerlin, main->tmrNotice})
        t->stop();

    supplies::StatusLine line;
    QString pendingText;
    // The first button opens the return list. After the whole return road comes back, the second
    // button opens the entry form, the last one in modalForms.
    ui.onModal(QStringLiteral("frmPharmacyRequest"), [](QDialog* d) {
        auto* menu = static_cast<frmPharmacyRequest*>(d);
        menu->cmdRequest[1]->click();
        menu->cmdRequest[0]->click();
    });
    // A pending request of an issued medicine that nothing was given back of yet.
    const auto untouched = [this](const supplies::StatusLine& l) {
        return db().query(QStringLiteral("SELECT 1 FROM INVENTORY.tbPharmaCommunication WHERE IDNum = ? AND ItemID = ?"),
                          {l.idNum.trimmed(), l.itemID})
            .isEmpty();
    };
    ui.onModal(QStringLiteral("frmPHPostReturn"), [&](QDialog* d) {
        auto* list = static_cast<supplies::ReturnRequestListWidget*>(d);
        // The loop stops at the first match, because line.idNum is no longer empty.
        for (int i = 0; i < list->lines().size() && line.idNum.isEmpty(); ++i)
            if (supplies::statusPicture(list->lines().row(i).recordStatus) == QLatin1String("pending") &&
                drug->QuantityIssued(list->lines().row(i).idNum, list->lines().row(i).itemID) > 0 &&
                untouched(list->lines().row(i))) {
                line = list->lines().row(i);
                list->choose(i);
            }
        ASSERT_FALSE(line.idNum.isEmpty());
        list->btnPostReturn->click();
    });
    ui.onModal(QStringLiteral("frmReturn"), [&](QDialog* d) {
        auto* r = static_cast<frmReturn*>(d);
        pickIssued(line.itemID);
        r->cmdEntry->click();
        r->txtEntry->setText(QStringLiteral("1"));
        pressKeyOn(r->txtEntry, Qt::Key_Return);
        // The signing window is filled with the user's id and access code, and OK is clicked. The
        // hook stays set, so the revoke's signing is answered the same way.
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* v) {
            auto* sign = static_cast<frmTransaction_UserValidation*>(v);
            sign->txtUserID->setText(QStringLiteral("1001"));
            sign->txtAccessCode->setText(QStringLiteral("demo-code-12"));
            sign->cmdOK->click();
        });
        r->cmdPrintSave->click();
        // Read after the send: the form reloads with the same number, as the send test in the form
        // tests shows.
        const QString memo = r->lblPatInfo[5]->text().trimmed();
        // Listed pending under the credit memo, then revoked, signed again.
        ui.onModal(QStringLiteral("frmPendingReturnedItems"), [&, memo](QDialog* p) {
            auto* pending = static_cast<frmPendingReturnedItems*>(p);
            auto* g = pending->grdPending;
            int row = -1;
            for (int i = 1; i < g->Rows(); ++i) {
                for (int col = 0; col < g->Cols(); ++col)
                    pendingText += g->TextMatrix(i, col).trimmed() + QLatin1Char('|');
                if (g->TextMatrix(i, 8) == memo)
                    row = i;
            }
            ASSERT_GT(row, 0) << pendingText.toStdString();
            pendingText += g->TextMatrix(row, 7);
            g->setCurrentCell(row, 2);
            pending->cmdRevoke->click();
            pendingText += QLatin1Char('>') + g->TextMatrix(row, 7);
        });
        r->cmdRevoke->click();
    });
    ui.clear();
    main->cmdMainMenu[0]->click();
    main->fltSubMenu[4]->click();
    // The only message on the whole road is the revoke's success notice.
    EXPECT_EQ(ui.texts().size(), 1) << ui.texts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(ui.lastText().startsWith("You have successfully revoked ")) << ui.lastText().toStdString();
    EXPECT_EQ(ui.modalForms(), (QStringList{"frmPharmacyRequest", "frmPHPostReturn", "frmReturn", "frmIssuedMedicines",
                                            "frmTransaction_UserValidation", "frmPendingReturnedItems",
                                            "frmTransaction_UserValidation", "frmPHEntry"}));
    const db::Recordset sent = db().query(QStringLiteral("SELECT UserID, RecordStatus FROM INVENTORY.tbPharmaCommunication "
                                                         "WHERE IDNum = ? AND ItemID = ?"),
                                          {line.idNum.trimmed(), line.itemID});
    ASSERT_EQ(sent.recordCount(), 1);
    EXPECT_EQ(sent.text(0, "UserID"), "1001");
    // UserID 1001 comes from the signing, and "R" is the state after the revoke.
    EXPECT_EQ(sent.text(0, "RecordStatus"), "R");
    EXPECT_TRUE(pendingText.contains(line.itemID)) << pendingText.toStdString();
    // Column 7 must read PENDING before the revoke and REVOKED after it.
    EXPECT_TRUE(pendingText.endsWith("PENDING>REVOKED")) << pendingText.toStdString();
}

ORVAN_BOTH_BACKENDS(ReturnListsRoad);

} // namespace
} // namespace orvan::test

// The two request entry windows under the offscreen platform, on a real
// database: the patient pickers, typing through the floating editor, the
// save with what it stores, its refusals and faults, and the one window of
// each kind.
#include "GridFit.h"
#include "MasterNames.h"
#include "Pasting.h"
#include "WindowFit.h"
#include "core/frmTrails.h"
#include "core/modGlobals.h"
#include "patients/PatientListsFixture.h"
#include "patients/clsOutpatientSearch.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/database/Connection.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/BoxColumns.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/PickedNameBox.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmPHEntry.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QStyle>
#include <QTreeWidget>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace orvan::test {
namespace {

namespace rcol = supplies::rcol;
using supplies::RequestEntryWidget;

class RequestEntryForm : public PatientListsTest {
public:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gobjListDrugs = std::make_shared<orvan::suite::DrugPickList>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjCodeSearch->SearchMode = true;
        auto dept = std::make_shared<Hollan::clsRadioSearch>();
        dept->InitConnection = &db();
        modGlobals.gobjDeptSearch = dept;
        addPerson("H1", "DELA CRUZ", "JUAN", "P");
        addPerson("H2", "REYES", "ANA", "CRUZ");
        addPerson("H3", "LIM", "CARLO");
        addAdmission({"240001", "H1", false, false, QVariant(), 0, "ICU-1", "D007"});
        addAdmission({"240002", "H3", false, false, 2, 1});   // cash basis
        addAdmission({"240003", "H3", false, false, 0, 0});   // closed
        addAdmission({"240004", "H3", false, false, 1, 0});   // the section may charge it
        addVisit("V1B", "H2", "ACC1");
        addVisit("V2B", "H2", "ACC1");
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, AskCashbasis) VALUES ('V2B', NULL)"));
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET DoctorID = 'D009' WHERE IdNum = 'V1B'"));
    }
    void open(RequestEntryWidget& f) {
        f.load();
        f.show();
        f.activateWindow();
        QApplication::processEvents();
    }
    // Chooses the patient type (1 out-patient, 2 confined) and types the text.
    void pick(RequestEntryWidget& f, int type, const QString& text) {
        if (type)
            f.optType[size_t(type)]->setChecked(true);
        f.txtPname->setText(text);
        press(f.txtPname, Qt::Key_Return, QStringLiteral("\r"));
    }
    // Types into the editor on its cell and presses Enter.
    void typeEnter(RequestEntryWidget& f, const QString& text) {
        f.txtEntry->setText(QString());
        f.editor().editing().edit(QString());
        typeKeys(f.txtEntry, text);
        press(f.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
    }
    QString header(RequestEntryWidget& f) {
        return f.txtHospNum->text() + "|" + f.txtIdNum->text() + "|" + f.txtPname->text() + "|" + f.txtRoomNo->text();
    }
};

TEST_P(RequestEntryForm, PickersAsATable) {
    struct Case {
        const char* name;
        int type;
        QString text;
        QStringList said;   // "caption|text"
        bool accepted;
        QString header;
        QString doctor;
    };
    const QList<Case> cases = {
        {"no type chosen", 0, "240001", {"Message|Please select Patient Classification."}, false, "||240001|", {}},
        {"out-patient accepted", 1, "V1B", {}, true, "H2|V1B|REYES , ANA CRUZ|OPD", "D009"},
        {"out-patient, Null cash-basis flag", 1, "V2B",
         {"Message|Cannot post charges because the patient's account has been made under cash basis. "}, false,
         "H2|V2B|REYES , ANA CRUZ|OPD", {}},
        {"confined accepted", 2, "240001", {}, true, "H1|240001|DELA CRUZ, JUAN P|", "D007"},
        {"confined under cash basis", 2, "240002", {"Message|Patient's account has been placed under cash basis."}, false,
         "H3|240002|LIM, CARLO |", {}},
        {"confined closed", 2, "240003", {"Message|Patient's account has already been closed."}, false, "H3|240003|LIM, CARLO |", {}},
        // okeyvek 1 lets the section charge the account: no red tag refuses it.
        {"confined charge account", 2, "240004", {}, true, "H3|240004|LIM, CARLO |", "D001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = new frmPHEntry;
        open(*f);
        ui.clear();
        pick(*f, c.type, c.text);
        QStringList said;
        for (const auto& m : ui.messages())
            said << m.caption + "|" + m.text;
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(f->fmeItemList->isEnabled(), c.accepted);
        EXPECT_EQ(f->cmdMedOption[0]->isEnabled(), c.accepted);
        const QString h = header(*f);
        // The room of a confined patient is its room's class, as the search gives it.
        EXPECT_EQ(h.section('|', 0, 2), c.header.section('|', 0, 2));
        EXPECT_EQ(f->entry().patient().has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(f->entry().patient()->doctorID, c.doctor);
        }
        f->close();
        delete f;
    }
}

// A patient whose names fill what the masters keep (60 + 60 + 60 wide
// letters, joined 183 characters, 184 with an out-patient's " , "), picked in
// either window as a clerk picks one: the name box shows the whole name at the
// window's own size, which lies whole in the work area of a 1024 x 768 screen
// less its task bar; the save's audit line names the patient whole, and the
// User Audit Trails show that line whole.
TEST_P(RequestEntryForm, APatientOfTheMastersWidestNamesIsNamedWhole) {
    using namespace masterNames;
    addPerson("H9", kLast, kFirst, kMiddle);
    addAdmission({"240009", "H9", false, false, QVariant(), 0, "ICU-1", "D007"});
    addVisit("V9B", "H9", "ACC9");
    const QString confined = kLast + QStringLiteral(", ") + kFirst + QLatin1Char(' ') + kMiddle;
    const QString outPatient = kLast + QStringLiteral(" , ") + kFirst + QLatin1Char(' ') + kMiddle;
    ASSERT_EQ(confined.size(), 183);
    ASSERT_EQ(outPatient.size(), 184);
    const struct {
        const char* seen;
        std::function<RequestEntryWidget*()> make;
        int type;
        const char* typed;
        QString name;
        const char* code;
        const char* then;   // the frequency, or the quantity
        const char* prefix;
    } cases[] = {
        {"Pharmacy Request Entry, confined", [] { return new frmPHEntry; }, 2, "240009", confined, "1001", "TID", "Request Medicine : "},
        {"Pharmacy Request Entry, out-patient", [] { return new frmPHEntry; }, 1, "V9B", outPatient, "1001", "TID", "Request Medicine : "},
        {"CSR Request Entry, confined", [] { return new frmCSEntry; }, 2, "240009", confined, "2001", "3", "Request Supply : "},
        {"CSR Request Entry, out-patient", [] { return new frmCSEntry; }, 1, "V9B", outPatient, "2001", "3", "Request Supply : "},
    };
    QStringList faults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
        std::unique_ptr<RequestEntryWidget> f(c.make());
        const QSize designed = f->size();
        open(*f);
        ui.clear();
        pick(*f, c.type, QLatin1String(c.typed));
        ASSERT_TRUE(f->entry().patient()) << ui.texts().join(QLatin1Char('\n')).toStdString();
        QApplication::processEvents();
        EXPECT_EQ(f->txtPname->text(), c.name);
        EXPECT_TRUE(f->txtPname->isReadOnly()) << "the picked name is not typed over";
        EXPECT_EQ(f->size(), designed);
        for (const QString& fault : windowFaults(*f))
            faults << QLatin1String(c.seen) + QStringLiteral(": ") + fault;
        const int titleBar = f->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, f.get());
        EXPECT_LE(f->width(), 1024);
        EXPECT_LE(f->height() + titleBar, 768 - 40);

        // Saved, the audit line names the patient as the box does.
        typeEnter(*f, QLatin1String(c.code));
        typeEnter(*f, QLatin1String(c.then));
        ASSERT_TRUE(f->entry().hasCompleteRow());
        f->cmdMedOption[0]->click();
        const db::Recordset audit = db().query(QStringLiteral("SELECT EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs"));
        ASSERT_EQ(audit.recordCount(), 1);
        const QString remark = QLatin1String(c.prefix) + c.name + QStringLiteral("( ") + QLatin1String(c.code) + QStringLiteral(" ); ");
        EXPECT_EQ(audit.text(0, "Remarks"), remark);
        frmTrails trails;
        trails.load();
        trails.show();
        trails.dptStart->setDate(QDate::currentDate());
        trails.dptEnd->setDate(QDate::currentDate());
        trails.txtUserID->setText(audit.text(0, "EmployeeID"));
        trails.cmdPrint->click();
        QApplication::processEvents();
        ASSERT_EQ(trails.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(trails.ListView1->topLevelItem(0)->text(1), remark);
        expectGridFits(*trails.ListView1);
        trails.close();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A key pressed in the name box over a picked patient of the masters' widest
// names, as a clerk presses it: a letter, Backspace, a cut of the selected
// name (which takes it to the clipboard), a paste and an input method's text
// each begin a new search in the emptied box, held to its 30 characters; a
// cut with nothing selected, and a paste or an input method's text past those
// 30 characters (the paste refused with its sentence), leave the picked name
// shown whole, as it was.
TEST_P(RequestEntryForm, AKeyOverAPickedNameBeginsASearchOrLeavesTheName) {
    using namespace masterNames;
    addPerson("H9", kLast, kFirst, kMiddle);
    addAdmission({"240009", "H9", false, false, QVariant(), 0, "ICU-1", "D007"});
    const QString confined = joined();
    const QString over30(31, QLatin1Char('Y'));
    const QString kept = QStringLiteral("KEPT");
    // Ctrl and a letter as the keyboard sends them: the shortcut's check, then the key.
    auto ctrl = [](QWidget* b, int key) {
        for (const QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, key, Qt::ControlModifier, QString(QChar(key - Qt::Key_A + 1)));
            QApplication::sendEvent(b, &e);
        }
    };
    auto commit = [](QWidget* b, const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(b, &e);
    };
    const struct {
        const char* key;
        QString clipboard;   // before the key
        std::function<void(ui::PickedNameBox*)> press;
        QString after;       // the box's text
        bool searching;      // the box takes typing again
        QStringList said;
        QString clipboardAfter;
    } cases[] = {
        {"a letter", kept, [](ui::PickedNameBox* b) { typeKeys(b, QStringLiteral("D")); }, "D", true, {}, kept},
        {"Backspace", kept, [](ui::PickedNameBox* b) { press(b, Qt::Key_Backspace); }, "", true, {}, kept},
        {"Ctrl+X with the name selected", kept,
         [&](ui::PickedNameBox* b) {
             b->selectAll();
             ctrl(b, Qt::Key_X);
         },
         "", true, {}, confined},
        {"Ctrl+V of a short text", "REYES", [](ui::PickedNameBox* b) { pasteByKeys(b); }, "REYES", true, {}, "REYES"},
        {"an input method's text", kept, [&](ui::PickedNameBox* b) { commit(b, QStringLiteral("ÑO")); }, "ÑO", true, {}, kept},
        {"Ctrl+X with nothing selected", kept, [&](ui::PickedNameBox* b) { ctrl(b, Qt::Key_X); }, confined, false, {}, kept},
        {"Ctrl+V of a text past 30 characters", over30, [](ui::PickedNameBox* b) { pasteByKeys(b); }, confined, false,
         {ui::longPasteText(30)}, over30},
        {"an input method's text past 30 characters", kept, [&](ui::PickedNameBox* b) { commit(b, over30); }, confined,
         false, {}, kept},
    };
    std::unique_ptr<frmPHEntry> f(new frmPHEntry);
    open(*f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        pick(*f, 2, QStringLiteral("240009"));
        ASSERT_EQ(f->txtPname->text(), confined);
        f->txtPname->setFocus();
        QApplication::clipboard()->setText(c.clipboard);
        ui.clear();
        c.press(f->txtPname);
        EXPECT_EQ(f->txtPname->text(), c.after);
        EXPECT_EQ(f->txtPname->isReadOnly(), !c.searching);
        EXPECT_EQ(ui.texts(), c.said);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter);
        if (c.searching) {
            typeKeys(f->txtPname, QString(40, QLatin1Char('X')));
            EXPECT_EQ(f->txtPname->text(), (c.after + QString(40, QLatin1Char('X'))).left(30));
        }
    }
    // A paste past the search's length into the emptied box is refused whole.
    f->txtPname->setText(QString());
    QApplication::clipboard()->setText(over30);
    ui.clear();
    f->txtPname->paste();
    EXPECT_EQ(f->txtPname->text(), "");
    EXPECT_EQ(ui.texts(), QStringList{ui::longPasteText(30)});
    // The search begun over the name picks again.
    pick(*f, 2, QStringLiteral("240001"));
    ASSERT_EQ(f->txtPname->text(), "DELA CRUZ, JUAN P");
    press(f->txtPname, Qt::Key_Backspace);
    typeKeys(f->txtPname, QStringLiteral("240009"));
    press(f->txtPname, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f->txtPname->text(), confined);
    EXPECT_EQ(f->entry().patient()->idNum, "240009");
}

// A search begun over the picked name and left unfinished (a key pressed in
// the box by mistake, Backspace, a new name typed without Enter) leaves the
// patient picked, so Save stores the rows for that patient: its audit line
// names that patient whole, not the half-typed search or an empty box.
TEST_P(RequestEntryForm, ASearchLeftUnfinishedLeavesTheAuditNamingThePatientSaved) {
    using namespace masterNames;
    addPerson("H9", kLast, kFirst, kMiddle);
    addAdmission({"240009", "H9", false, false, QVariant(), 0, "ICU-1", "D007"});
    const QString confined = kLast + QStringLiteral(", ") + kFirst + QLatin1Char(' ') + kMiddle;
    const struct {
        const char* seen;
        std::function<RequestEntryWidget*()> make;
        const char* code;
        const char* then;
        const char* prefix;
        std::function<void(ui::PickedNameBox*)> over;
    } cases[] = {
        {"Pharmacy Request Entry, a search typed", [] { return new frmPHEntry; }, "1001", "TID", "Request Medicine : ",
         [](ui::PickedNameBox* b) { typeKeys(b, QStringLiteral("REY")); }},
        {"CSR Request Entry, Backspace", [] { return new frmCSEntry; }, "2001", "3", "Request Supply : ",
         [](ui::PickedNameBox* b) { press(b, Qt::Key_Backspace); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
        std::unique_ptr<RequestEntryWidget> f(c.make());
        open(*f);
        pick(*f, 2, QStringLiteral("240009"));
        ASSERT_TRUE(f->entry().patient());
        typeEnter(*f, QLatin1String(c.code));
        typeEnter(*f, QLatin1String(c.then));
        ASSERT_TRUE(f->entry().hasCompleteRow());
        f->txtPname->setFocus();
        c.over(f->txtPname);
        ASSERT_NE(f->txtPname->text(), confined);
        f->cmdMedOption[0]->click();
        const db::Recordset audit = db().query(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogs"));
        ASSERT_EQ(audit.recordCount(), 1);
        EXPECT_EQ(audit.text(0, "Remarks"),
                  QLatin1String(c.prefix) + confined + QStringLiteral("( ") + QLatin1String(c.code) + QStringLiteral(" ); "));
    }
}

// A closed visit: typed exactly, the window's own "Closed Bill" refusal;
// picked from the list at an affiliated site, the class lets the affiliated
// visit through to that refusal and refuses any other closed one itself.
TEST_P(RequestEntryForm, ClosedVisits) {
    modGlobals.gblnIsTolvane = true;
    addPerson("H5", "TOLENTINO", "ROSA");
    addPerson("H6", "GARCIA", "PEDRO");
    addVisit("V3B", "H5", "ACC1");
    addVisit("V4B", "H6", "ACC1");
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET BillingDate = ? WHERE IdNum IN ('V3B', 'V4B')"),
                 {QDateTime::currentDateTime()});
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET Tolvane = 1 WHERE IdNum = 'V3B'"));
    const QString closedBill = QStringLiteral("Closed Bill|Cannot post charges because the patient's account has already "
                                              "been closed. \nPlease contact BILLING DEPARTMENT for further instructions.");
    struct Case {
        const char* name;
        QString typed;
        QString picked;   // the visit chosen in the picker; empty: no picker
        QString said;
    };
    const Case cases[] = {
        {"closed visit typed exactly", "V4B", {}, closedBill},
        {"affiliated closed visit from the list", "TOLENTINO", "V3B", closedBill},
        {"other closed visit from the list", "GARCIA", "V4B", "Message|" + clsOutpatientSearch::closedAccountMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool pickerShown = false;
        ui.onModal(QStringLiteral("frmRegisteredOPD"), [&](QDialog* d) {
            pickerShown = true;
            auto* picker = static_cast<frmRegisteredOPD*>(d);
            for (int r = 1; r < picker->grdTable->Rows(); ++r)
                if (picker->grdTable->TextMatrix(r, 1) == c.picked)
                    picker->grdTable->setCurrentCell(r, 1);
            picker->cmdSelect->click();
        });
        auto* f = new frmPHEntry;
        open(*f);
        ui.clear();
        pick(*f, 1, c.typed);
        EXPECT_EQ(pickerShown, !c.picked.isEmpty());
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].caption + "|" + ui.messages()[0].text, c.said);
        EXPECT_FALSE(f->fmeItemList->isEnabled());
        EXPECT_FALSE(f->cmdMedOption[0]->isEnabled());
        EXPECT_FALSE(f->entry().patient());
        f->close();
        delete f;
    }
}

// A refusal after an accepted pick disables the list and the save, keeps
// the rows; switching the option alone changes nothing.
TEST_P(RequestEntryForm, RefusalAfterAPickAndTheOptionSwitched) {
    auto* f = new frmPHEntry;
    open(*f);
    pick(*f, 2, "240001");
    ASSERT_TRUE(f->entry().patient());
    f->entry().model().update(0, [](supplies::RequestRow& r) { r.code = "1001"; });
    f->optType[1]->setChecked(true);
    EXPECT_FALSE(f->entry().patient()->outPatient);
    EXPECT_EQ(f->txtIdNum->text(), "240001");
    pick(*f, 2, "240003");   // a closed account
    EXPECT_FALSE(f->fmeItemList->isEnabled());
    EXPECT_FALSE(f->cmdMedOption[0]->isEnabled());
    EXPECT_EQ(f->txtIdNum->text(), "240003");
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Code), "1001");
    EXPECT_FALSE(f->entry().patient());
    delete f;
}

TEST_P(RequestEntryForm, TypingThroughTheEditor) {
    auto* f = new frmPHEntry;
    open(*f);
    pick(*f, 2, "240001");
    auto* g = f->mshflexEntry;
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), rcol::Code);
    EXPECT_EQ(QApplication::focusWidget(), f->txtEntry);   // keys go to the editor that shows
    typeEnter(*f, "1001");
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Description), "VENTOLIN NEBULE 2.5MG");
    EXPECT_EQ(g->Col(), rcol::Freq);
    typeKeys(f->txtEntry, "b");
    EXPECT_EQ(f->txtEntry->text(), "B");   // upper-cased
    EXPECT_EQ(f->lblMessage->text(), "Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
    typeKeys(f->txtEntry, "ID");
    press(f->txtEntry, Qt::Key_Return, "\r");
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Freq), "BID");
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Quantity), "2");
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Amount), "25");
    EXPECT_EQ(g->Rows(), 3);   // complete: a row " 2" appended
    EXPECT_EQ(g->TextMatrix(2, 0), " 2");
    EXPECT_EQ(g->Col(), rcol::Quantity);
    EXPECT_EQ(f->txtEntry->selectedText(), "2");   // the prefilled quantity, to be typed over
    typeKeys(f->txtEntry, "a3");   // digits only here, replacing the cell's text
    EXPECT_EQ(f->txtEntry->text(), "3");
    press(f->txtEntry, Qt::Key_End);
    EXPECT_EQ(g->Col(), rcol::Remarks);
    press(f->txtEntry, Qt::Key_Home);
    EXPECT_EQ(g->Col(), rcol::Quantity);
    // Typing is written when its cell is left, through Enter's checks.
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Quantity), "3");
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Amount), "37.5");
    press(f->txtEntry, Qt::Key_Down);
    EXPECT_EQ(g->Row(), 2);
    press(f->txtEntry, Qt::Key_Up);
    EXPECT_EQ(g->Row(), 1);
    // F3 inside the window: the current row goes without a question and
    // nothing else opens.
    ui.clear();
    g->setCurrentCell(1, rcol::Quantity);
    press(f->txtEntry, Qt::Key_F3);   // the first row is emptied, the others stay
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Code), "");
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), 2);
    press(f->txtEntry, Qt::Key_F3);   // any other row is removed
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_TRUE(ui.modelessForms().isEmpty());
    delete f;
}

TEST_P(RequestEntryForm, SaveStoresEachCompleteRow) {
    const QString remark = QStringLiteral("O'NEIL'); DROP TABLE x;-- \\%_");
    auto* f = new frmPHEntry;
    open(*f);
    pick(*f, 2, "240001");
    typeEnter(*f, "1001");
    typeEnter(*f, "TID");
    f->entry().model().update(1, [&](supplies::RequestRow& r) {
        r.code = "1004";
        r.description = "IT'S \"EPO\"";
        r.freq = "OD";
        r.quantity = "1";
        r.amount = Money::fromDouble(1450);
        r.remarks = remark;
        r.genericFlag = "0 ";
    });
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogs (DeptID, EmployeeID, Remarks) VALUES ('X','X','X')"));
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
    const QString before = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum")).text(0, "Requestnum");
    ui.clear();
    f->cmdMedOption[0]->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(frmPHEntry::hasDefault());
    const db::Recordset rs = db().query(QStringLiteral(
        "SELECT HospNum, IdNum, PatientType, ItemID, Amount, Quantity, Frequency, RevenueID, DoctorID, Remarks, Description, "
        "RequestingDept, GenericFlag, RequestNum, RecordStatus, Location, RequestDate FROM STATION.tbNurseLogBook "
        "WHERE RevenueID = 'PH' ORDER BY RequestNum"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(0, "ItemID"), "1001");
    EXPECT_EQ(rs.number(0, "Quantity"), 3);
    EXPECT_EQ(rs.number(0, "Amount"), 37.5);
    EXPECT_EQ(rs.text(0, "Frequency"), "TID");
    EXPECT_EQ(rs.text(0, "PatientType"), "I");
    EXPECT_EQ(rs.text(0, "DoctorID"), "D007");
    EXPECT_EQ(rs.text(0, "RequestingDept"), "ZQ");
    EXPECT_EQ(rs.text(0, "GenericFlag"), "0");
    EXPECT_EQ(rs.text(0, "RecordStatus"), "");
    EXPECT_EQ(rs.text(0, "Location"), "");
    EXPECT_TRUE(rs.dateTime(0, "RequestDate").isValid());
    EXPECT_EQ(rs.text(1, "Remarks"), remark);
    EXPECT_EQ(rs.text(1, "Description"), "IT'S \"EPO\"");
    // Each row under its own number of the section's one counter.
    const qint64 first = before.toLongLong() + 1;
    EXPECT_EQ(rs.text(0, "RequestNum").toLongLong(), first);
    EXPECT_EQ(rs.text(1, "RequestNum").toLongLong(), first + 1);
    EXPECT_EQ(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum")).text(0, "Requestnum").toLongLong(),
              first + 2);
    const db::Recordset audit = db().query(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogs ORDER BY Remarks"));
    ASSERT_EQ(audit.recordCount(), 2);
    EXPECT_EQ(audit.text(0, "Remarks"), "Request Medicine : DELA CRUZ, JUAN P( 1001 ); ");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Activity FROM BUILD_FILE.tbBuildLogUserUpdate")).toString(),
              "SAVE PHARMACY REQUEST 240001");
    EXPECT_EQ(trail(), "Open Pharmacy Request Entry Form; Click Save; Exit Pharmacy Request Entry Form; ");
    delete f;
    // The same medicine again today is already requested.
    auto* again = new frmPHEntry;
    open(*again);
    EXPECT_EQ(again->entry().TextMatrix(1, rcol::Code), "");
    pick(*again, 2, "240001");
    ui.clear();
    typeEnter(*again, "1001");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastText().startsWith("Item is already requested. Time: "));
    delete again;
}

// Each window: a save with no complete row, then a fault at each statement
// of a two-row save (counter draws, appends, audits and, for the pharmacy,
// the user-update line) leaves nothing written and the window open with its
// rows; the first save that goes through closes the window.
TEST_P(RequestEntryForm, NothingToSaveAndFaults) {
    struct Case {
        const char* name;
        std::function<RequestEntryWidget*()> make;
        int type;
        QString patient;
        QStringList codes;
        QString freq;
        // Said by the save that went through: for the pharmacy the fault
        // then lands on the "Click Save; " line written after the commit.
        QString confirmation;
    };
    const Case cases[] = {
        {"pharmacy", [] { return new frmPHEntry; }, 2, "240001", {"1001", "1003"}, "OD",
         "The action trail could not be written: Injected fault"},
        {"supplies", [] { return new frmCSEntry; }, 1, "V1B", {"2001", "2002"}, {}, "Data Successfully Saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
        RequestEntryWidget* f = c.make();
        open(*f);
        pick(*f, c.type, c.patient);
        ASSERT_TRUE(f->entry().patient());
        ui.clear();
        f->cmdMedOption[0]->click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "There is nothing to save.");
        EXPECT_EQ(ui.messages()[0].caption, "Message");
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
        EXPECT_TRUE(f->isVisible());
        f->entry().model().setRows(
            {{" 1", c.codes[0], "A", c.freq, "1", {}, "0", Money::fromDouble(12.5), Money::fromDouble(12.5)},
             {" 2", c.codes[1], "B", c.freq, "1", {}, "0", Money::fromDouble(85), Money::fromDouble(85)}});
        int faults = 0;
        for (int k = 1; k <= 12 && f->isVisible(); ++k) {
            SCOPED_TRACE(k);
            ui.clear();
            db().failNthStatement(k);
            f->cmdMedOption[0]->click();
            db().failNthStatement(0);
            if (!f->isVisible())
                break;   // past the save's last statement: it went through and closed
            ++faults;
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_TRUE(ui.lastText().startsWith("Error While Saving Pharmacy Requests  "));
            EXPECT_EQ(f->entry().RowCount(), 3);
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook")).toInt(), 0);
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs")).toInt(), 0);
        }
        EXPECT_FALSE(f->isVisible());
        EXPECT_GE(faults, 6);   // two draws, two appends, two audits at least
        EXPECT_EQ(ui.lastText(), c.confirmation);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook")).toInt(), 2);
        delete f;
    }
}

// Each window: opened modeless it is the one instance; F3 inside it deletes
// the current row and opens nothing; the supplies menu's call shows that
// same window modally, usable, with its patient, and returns at its close.
template <class W>
void oneWindow(RequestEntryForm& t, ScriptedUi& ui, int type, const QString& patient, const QStringList& codes) {
    W& first = W::Default();
    first.showModeless();
    QApplication::processEvents();
    t.pick(first, type, patient);
    ASSERT_TRUE(first.entry().patient());
    EXPECT_EQ(&W::Default(), &first);
    first.entry().model().setRows({{" 1", codes[0], "A", {}, "1", {}, "0", Money::fromDouble(12.5), Money::fromDouble(12.5)},
                                   {" 2", codes[1], "B", {}, "1", {}, "0", Money::fromDouble(85), Money::fromDouble(85)}});
    first.mshflexEntry->setCurrentCell(2, rcol::Code);
    ui.clear();
    press(first.txtEntry, Qt::Key_F3);
    // The second row is gone (a complete first row may take a new empty one).
    EXPECT_EQ(first.entry().TextMatrix(1, rcol::Code), codes[0]);
    for (int r = 2; r < first.entry().RowCount(); ++r)
        EXPECT_EQ(first.entry().TextMatrix(r, rcol::Code), "");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_TRUE(ui.modelessForms().isEmpty());
    EXPECT_EQ(&W::Default(), &first);
    bool typed = false;
    ui.onModal(first.objectName(), [&](QDialog* d) {
        auto* f = static_cast<W*>(d);
        EXPECT_EQ(f, &first);
        EXPECT_EQ(f->txtIdNum->text(), patient);
        EXPECT_EQ(f->entry().TextMatrix(1, rcol::Code), codes[0]);
        f->txtEntry->setText(QString());
        f->editor().editing().edit(QString());
        typeKeys(f->txtEntry, "10");
        typed = f->txtEntry->text() == "10";
        f->cmdMedOption[1]->click();
    });
    W::showModalFromMenu();
    EXPECT_TRUE(typed);
    QApplication::processEvents();
    EXPECT_FALSE(W::hasDefault());
}

TEST_P(RequestEntryForm, OneWindowOfEachKind) {
    {
        SCOPED_TRACE("pharmacy");
        oneWindow<frmPHEntry>(*this, ui, 2, "240001", {"1001", "1003"});
    }
    {
        SCOPED_TRACE("supplies");
        oneWindow<frmCSEntry>(*this, ui, 2, "240001", {"2001", "2002"});
    }
}

// The supplies window's close box acts as "&Cancel"; its save confirms.
TEST_P(RequestEntryForm, SuppliesWindowSavesAndConfirms) {
    auto* f = new frmCSEntry;
    open(*f);
    EXPECT_EQ(f->windowTitle(), "CSS Request Entry");
    pick(*f, 1, "V1B");
    ASSERT_TRUE(f->entry().patient());
    typeEnter(*f, "2001");
    EXPECT_EQ(f->mshflexEntry->Col(), rcol::Quantity);
    typeEnter(*f, "3");
    EXPECT_EQ(f->entry().TextMatrix(1, rcol::Amount), "36");
    ui.clear();
    f->cmdMedOption[0]->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Data Successfully Saved.");
    EXPECT_EQ(ui.messages()[0].caption, "Message");
    const db::Recordset rs = db().query(QStringLiteral(
        "SELECT PatientType, Frequency, Amount, RevenueID, Location FROM STATION.tbNurseLogBook WHERE RevenueID = 'CS'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, "PatientType"), "O");
    EXPECT_EQ(rs.text(0, "Frequency"), "");
    EXPECT_EQ(rs.number(0, "Amount"), 36);
    EXPECT_EQ(trail(), "");
    delete f;
    auto* g = new frmCSEntry;
    open(*g);
    g->close();   // the close box
    EXPECT_FALSE(g->isVisible());
    delete g;
}

ORVAN_BOTH_BACKENDS(RequestEntryForm);

} // namespace
} // namespace orvan::test

// The result entry list and the result inquiry, under the offscreen platform
// on both backends, with the placeholder result forms they open.
#include "shell/MainMenuFixture.h"
#include "FailureLog.h"
#include "platform/widgets/FlexGrid.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "results/frmResultVer2.h"
#include "results/frmResultVer3.h"
#include "requests/RequestCalls.h"
#include "WindowKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace orvan::test {
namespace {

// Seeds four patients and seven requests that the result entry list and the inquiry are searched
// over.
class ResultListsTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // Seeds nothing when the base setup skipped the test or failed, so no insert runs without
        // a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        modGlobals.gstrClientName = QStringLiteral("NOWHERE");
        person("PATIENT_DATA.tbMaster", "H1", "SANTOS", "ANA", "M");
        // An apostrophe in O'BRIEN and a percent sign in 100% check that search text is matched as
        // typed. W1 is a cash patient, in a table of its own.
        person("PATIENT_DATA.tbMaster", "H2", "O'BRIEN", "MARY", "F");
        person("PATIENT_DATA.tbMaster", "H3", "100%", "PURE", "F");
        person("PATIENT_DATA.tbCashPatient", "W1", "DELA CRUZ", "JUAN", "M");
        // Gives H1 admission A1 in room 301, the room its admitted requests show.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('A1', 'H1', ?, '301')"),
                     {QDateTime(QDate(1990, 1, 1), QTime(0, 0))});
        // 501 is the plain match for H1. 502 differs only in department EQ, 505 and 506 only in
        // status W and R, 503 is H2's visit and 504 is the cash patient's.
        request("501", "H1", "A1", "ZQ", "X", "C1ZQ");
        request("502", "H1", "A1", "EQ", "X", "C1ZQ");
        request("503", "H2", "V2B", "ZQ", "X", "C2ZQ");
        request("504", "W1", "W1", "ZQ", "X", "OR1");
        request("505", "H1", "A1", "ZQ", "W", "C3ZQ");
        request("506", "H1", "A1", "ZQ", "R", "C4ZQ");
        request("507", "H3", "A3", "ZQ", "X", "C5ZQ");
    }
    // Every person gets middle name X and the same birth date, so the list shows names such as
    // "DELA CRUZ, JUAN X".
    void person(const char* table, const char* hosp, const char* last, const char* first, const char* sex) {
        const bool master = QLatin1String(table) == QLatin1String("PATIENT_DATA.tbMaster");
        db().execute(QStringLiteral("INSERT INTO %1 (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                    "VALUES (?, ?, ?, 'X', ?, ?)").arg(QLatin1String(table)),
                     {QString::fromUtf8(hosp), QString::fromUtf8(last), QString::fromUtf8(first), QString::fromLatin1(sex),
                      QDateTime(QDate(1960, 5, 1), QTime(0, 0))});
        Q_UNUSED(master);
    }
    // Every request is an ABG item of form type A and patient type I, made on 2026-12-01 at 08:00.
    // The department goes to RevenueID and the charge slip to RefNum.
    void request(const char* num, const char* hosp, const char* id, const char* dept, const char* status, const char* ref) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, RefNum, "
                                    "Formtype, PatientType, TransDate, RequestStatus) VALUES (?, ?, ?, 'ABG', ?, ?, 'A', 'I', ?, ?)"),
                     {QLatin1String(num), QLatin1String(hosp), QLatin1String(id), QLatin1String(dept), QLatin1String(ref),
                      QDateTime(QDate(2026, 12, 1), QTime(8, 0)), QLatin1String(status)});
    }
    // Reads column c from row 1 down, leaving out the heading row 0.
    static QStringList column(orvan::ui::FlexGrid* g, int c) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
        return out;
    }
    // Sets the mode's edit text and the search text, then clicks the toolbar search button, the
    // same route a user takes.
    void search(frmResultEntry& f, const QString& mode, const QString& text) {
        f.cboSearchBy->setEditText(mode);
        f.txtTextSearch->setText(text);
        f.tlbbtnSearch->click();
    }
};

TEST_P(ResultListsTest, EachModeListsItsRequests) {
    struct Case {
        bool cancel;
        const char* mode;
        QString text;
        QStringList requests;
    };
    // SAN finds 501 alone in result mode and adds 502 in cancel mode. Text is matched with or
    // without a space after the comma, and " A1 " finds 501 despite its spaces. The empty search
    // lists four requests in this order. 505 and 506 are never listed.
    const Case cases[] = {
        {false, "Last Name", QStringLiteral("SAN"), {"501"}},
        {true, "Last Name", QStringLiteral("SAN"), {"501", "502"}},
        {false, "Last Name", QStringLiteral("O'BR"), {"503"}},
        {false, "Last Name", QStringLiteral("DELA CRUZ, JU"), {"504"}},
        {false, "Last Name", QStringLiteral("SANTOS,AN"), {"501"}},
        {true, "Last Name", QStringLiteral("SANTOS,AN"), {"501", "502"}},
        {false, "Last Name", QStringLiteral("100%"), {"507"}},
        {false, "Last Name", QString(), {"507", "504", "503", "501"}},
        {false, "Admission No.", QStringLiteral(" A1 "), {"501"}},
        {true, "Admission No.", QStringLiteral("A1"), {"501", "502"}},
        {false, "Hospital No.", QStringLiteral("H2"), {"503"}},
        {true, "Hospital No.", QStringLiteral("W1"), {"504"}},
        {true, "Charge Slip", QStringLiteral("OR1"), {"504"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 [%3]").arg(c.cancel).arg(QLatin1String(c.mode), c.text).toStdString());
        // Cancel mode is a global that the list reads when it searches, so it is set before each
        // case's form is built.
        modGlobals.gblnCancelMode = c.cancel;
        frmResultEntry f;
        f.load();
        search(f, QLatin1String(c.mode), c.text);
        EXPECT_TRUE(ui.messages().isEmpty());
        // Column 5 holds the request numbers.
        EXPECT_EQ(column(f.mfgrdPatient, 5), c.requests);
        // The headings read alike on both backends, whichever way the list was searched.
        QStringList headings;
        for (int col = 0; col < f.mfgrdPatient->Cols(); ++col)
            headings << f.mfgrdPatient->TextMatrix(0, col);
        EXPECT_EQ(headings.join(QLatin1Char('|')),
                  QStringLiteral("Patient Name|Exam|Trans. Date|Charge Slip|Room|Request No.|Patient Type|Hospital No.|"
                                 "Admission No."));
        ui.clear();
    }
    // A found row carries the hospital number and the visit in columns 7 and 8.
    modGlobals.gblnCancelMode = false;
    frmResultEntry f;
    f.load();
    search(f, QStringLiteral("Last Name"), QStringLiteral("DELA"));
    // For the cash patient, the hospital number and the visit are both W1.
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 7), QStringLiteral("W1"));
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 8), QStringLiteral("W1"));
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 0), QStringLiteral("DELA CRUZ, JUAN X"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("List of Patients "));
}

// A request the program saves shows the room it was asked from, as the
// site's own rows do: the admission's, "OPD" for a visit or a cash patient.
TEST_P(ResultListsTest, ASavedRequestShowsItsRoom) {
    struct Saved {
        const char* num;
        const char* hospNum;
        const char* idNum;
        const char* patientType;
        const char* room;
    };
    // Saved through RequestCalls: 601 is an admission and shows room 301, while 602 is a visit and
    // 603 a cash patient, both shown as OPD.
    const Saved saved[] = {{"601", "H1", "A1", "I", "301"}, {"602", "H2", "V2B", "O", "OPD"}, {"603", "W1", "W1", "O", "OPD"}};
    requests::RequestCalls calls(db());
    for (const Saved& s : saved) {
        requests::RequestLine l;
        l.hospNum = QString::fromLatin1(s.hospNum);
        l.idNum = QString::fromLatin1(s.idNum);
        l.requestNum = QString::fromLatin1(s.num);
        l.itemId = QStringLiteral("ABG");
        l.amount = Money::fromInt(1200);
        l.patientType = QString::fromLatin1(s.patientType);
        l.refNum = QStringLiteral("C9ZQ");
        l.userId = QStringLiteral("0001");
        l.nurseRequestNum = l.requestNum;
        l.itemFlag = QStringLiteral("0");
        l.revenueId = QStringLiteral("ZQ");
        calls.addRequest(l);
    }
    for (const Saved& s : saved) {
        SCOPED_TRACE(s.num);
        frmResultEntry f;
        f.load();
        search(f, QStringLiteral("Hospital No."), QString::fromLatin1(s.hospNum));
        // column() leaves out the heading row, so the index is shifted by one. A missing request
        // gives -1 + 1 = 0, which the assertion catches.
        const int row = int(column(f.mfgrdPatient, 5).indexOf(QString::fromLatin1(s.num))) + 1;
        ASSERT_GT(row, 0);
        // Column 4 holds the room.
        EXPECT_EQ(f.mfgrdPatient->TextMatrix(row, 4), QString::fromLatin1(s.room));
    }
}

TEST_P(ResultListsTest, NothingFoundKeepsTheListAndNoStatementForAnUnknownMode) {
    frmResultEntry f;
    f.load();
    search(f, QStringLiteral("Last Name"), QStringLiteral("SAN"));
    ASSERT_EQ(column(f.mfgrdPatient, 5), QStringList{QStringLiteral("501")});
    // When ZZZ finds no one, the list says one message, empties the search box and keeps the
    // earlier rows.
    search(f, QStringLiteral("Last Name"), QStringLiteral("ZZZ"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("No Patient Found."));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    EXPECT_EQ(f.txtTextSearch->text(), QString());
    EXPECT_EQ(column(f.mfgrdPatient, 5), QStringList{QStringLiteral("501")});
    // "Charge Slip" in result mode and a mode of no item: nothing sent, nothing said.
    ui.clear();
    // The statement count is the same before and after both searches, so neither mode sent
    // anything to the database.
    const int before = db().statementCount();
    search(f, QStringLiteral("Charge Slip"), QStringLiteral("OR1"));
    search(f, QStringLiteral("Whatever"), QStringLiteral("SAN"));
    EXPECT_EQ(db().statementCount(), before);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(column(f.mfgrdPatient, 5), QStringList{QStringLiteral("501")});
}

TEST_P(ResultListsTest, TypingEnterAndProcess) {
    frmResultEntry f;
    f.showModal();   // writes the opening and closing notes
    f.show();
    f.txtTextSearch->setFocus();
    // Each key press carries a lower-case letter, and the box shows them in upper case.
    for (const char* ch : {"s", "a", "n"}) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(ch));
        QApplication::sendEvent(f.txtTextSearch, &e);
    }
    EXPECT_EQ(f.txtTextSearch->text(), QStringLiteral("SAN"));
    // Return in the search box runs the search.
    press(f.txtTextSearch, Qt::Key_Return);
    ASSERT_EQ(column(f.mfgrdPatient, 5), QStringList{QStringLiteral("501")});

    frmResultVer3::Default().setShowRecord(true);   // a previous opening's value is overwritten
    // Return on the grid, a double-click and Process each open the result form modally for the
    // selected row, which makes three frmResultVer3 entries.
    press(f.mfgrdPatient, Qt::Key_Return);
    emit f.mfgrdPatient->cellDoubleClicked(1, 0);
    f.cmdProcess->click();
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmResultEntry"), QStringLiteral("frmResultVer3"),
                                            QStringLiteral("frmResultVer3"), QStringLiteral("frmResultVer3")}));
    const auto& given = frmResultVer3::Default().given();
    EXPECT_EQ(given.hospNum, QStringLiteral("H1"));
    EXPECT_EQ(given.idNum, QStringLiteral("A1"));
    EXPECT_EQ(given.requestNum, QStringLiteral("501"));
    // The showRecord set before opening does not survive: the list passes false, and
    // printOnlyVisible false, for a result entry.
    EXPECT_FALSE(given.showRecord);
    EXPECT_FALSE(given.printOnlyVisible);
    // The list is not searched again after Process.
    EXPECT_EQ(column(f.mfgrdPatient, 5), QStringList{QStringLiteral("501")});
    f.cmdRefresh->click();
    f.cmdClose->click();
    // The two opening lines come from showModal and show, and each of the three openings adds its
    // own pair of lines.
    EXPECT_EQ(trail(), QStringLiteral("Open Process Entry (List of Patient) Form; Exit Process Entry (List of Patient) Form; "
                                      "Open Process Entry (List of Patient) Form; Open Result Entry Form; Click Process; "
                                      "Open Result Entry Form; Click Process; Open Result Entry Form; Click Process; "
                                      "Click Refresh; Click Close; Exit Process Entry (List of Patient) Form; "));
    // Process on an empty list does nothing.
    frmResultEntry empty;
    empty.load();
    ui.clear();
    // Process with no rows opens no form.
    empty.cmdProcess->click();
    EXPECT_TRUE(ui.modalForms().isEmpty());
}

TEST_P(ResultListsTest, InquiryFindsThePatientAndOpensTheStoredResult) {
    // A logbook row for 505 gives H1 a result that the inquiry can find.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, RT) VALUES ('505', 'H1', 'A1', '0001')"));
    frmResultInquiry f;
    f.load();
    f.cboSearchBy->setEditText(QStringLiteral("Last Name"));
    f.txtTextSearch->setText(QStringLiteral("SANTOS, A"));
    f.tlbbtnSearch->click();
    // One patient row under the heading row. The headings are padded with spaces to their column
    // widths.
    ASSERT_EQ(f.mfgrdPatient->Rows(), 2);
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 0), QStringLiteral("H1"));
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(0, 0) + QLatin1Char('|') + f.mfgrdPatient->TextMatrix(0, 1),
              QStringLiteral("Hosp. No.        |Patient Name                                            "));
    // When NOBODY finds no one, the list says so, keeps the earlier row and disables Process.
    f.txtTextSearch->setText(QStringLiteral("NOBODY"));
    f.tlbbtnSearch->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("No patient data."));
    EXPECT_EQ(f.mfgrdPatient->Rows(), 2);
    EXPECT_FALSE(f.cmdProcess->isEnabled());

    // One result: a grid of two rows; Select Exam hands its number to View.
    bool seen = false;
    // While the exams window is open, openWindow() returns it. Repaint() redraws it, and View on
    // row 1 passes request 505 to the result form.
    ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
        auto* w = static_cast<frmResultInq*>(d);
        seen = true;
        EXPECT_EQ(frmResultInq::openWindow(), w);
        EXPECT_EQ(w->txtLname->text(), QStringLiteral("SANTOS"));
        EXPECT_EQ(w->txtSex->text(), QStringLiteral("M"));
        ASSERT_EQ(w->ssdbgrdExams->Rows(), 2);
        EXPECT_EQ(w->ssdbgrdExams->TextMatrix(1, 1), QStringLiteral("505"));
        EXPECT_EQ(w->ssdbgrdExams->TextMatrix(1, 4), QStringLiteral("0001"));
        const int before = w->repaints();
        frmResultInq::Repaint();
        EXPECT_GT(w->repaints(), before);
        w->ssdbgrdExams->setCurrentCell(1, 3);
        w->cmdProcess->click();
        EXPECT_EQ(w->Requestnum, QStringLiteral("505"));
    });
    f.mfgrdPatient->setCurrentCell(1, 1);
    f.cmdProcess->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui.modalForms().mid(0), (QStringList{QStringLiteral("frmResultInq"), QStringLiteral("frmResultVer3")}));
    const auto& given = frmResultVer3::Default().given();
    EXPECT_EQ(given.requestNum, QStringLiteral("505"));
    // From the inquiry, the result form opens to show the stored record, with printOnlyVisible
    // set.
    EXPECT_TRUE(given.showRecord);
    EXPECT_TRUE(given.printOnlyVisible);
    // Closed: the repaint runs nothing and opens nothing.
    EXPECT_EQ(frmResultInq::openWindow(), nullptr);
    const int before = db().statementCount();
    frmResultInq::Repaint();
    EXPECT_EQ(db().statementCount(), before);

    // A patient whose only result was cancelled: "No results found."
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '505'"));
    ui.clear();
    f.cmdProcess->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("No results found.")});
    EXPECT_TRUE(ui.modalForms().isEmpty());
}

// Every read of the result lists that fails is said through the one failure
// helper ("The data could not be read: " and the reason) and logged with its
// statement.
TEST_P(ResultListsTest, EveryFailedReadIsSaidAndLogged) {
    // The logbook row lets the inquiry's Process and the exams window reach a result.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, RT) VALUES ('505', 'H1', 'A1', '0001')"));
    frmResultEntry entry;
    entry.load();
    frmResultInquiry inquiry;
    inquiry.load();
    // The exams window is set up directly with H1 and the non-cash flag, without going through the
    // inquiry.
    frmResultInq exams;
    exams.PatHospNum = QStringLiteral("H1");
    exams.CashPatient = QStringLiteral("N");
    struct Case {
        const char* name;
        std::function<void()> before;   // runs unhurt
        std::function<void()> act;      // its first statement fails
    };
    const Case cases[] = {
        {"the result list's search", [] {}, [&] { search(entry, QStringLiteral("Last Name"), QStringLiteral("SAN")); }},
        {"the result list's Process", [&] { search(entry, QStringLiteral("Last Name"), QStringLiteral("SAN")); },
         [&] { entry.cmdProcess->click(); }},
        {"the inquiry's search",
         [&] {
             inquiry.cboSearchBy->setEditText(QStringLiteral("Last Name"));
             inquiry.txtTextSearch->setText(QStringLiteral("SANTOS"));
         },
         [&] { inquiry.tlbbtnSearch->click(); }},
        {"the inquiry's Process",
         [&] {
             inquiry.tlbbtnSearch->click();
             inquiry.mfgrdPatient->setCurrentCell(1, 1);
         },
         [&] { inquiry.cmdProcess->click(); }},
        {"the exams' opening", [] {}, [&] { exams.show(); }},
        {"the exams' View",
         [&] {
             // The previous case left the window showing after its failed opening, so it is closed
             // and shown again to reload its grid before View is faulted.
             exams.close();
             exams.show();
             exams.ssdbgrdExams->setCurrentCell(1, 3);
         },
         [&] { exams.cmdProcess->click(); }},
    };
    // before runs with no fault. Then failNthStatement(1) makes act's first statement fail, and
    // failNthStatement(0) turns the fault off again. Each failure must give one message with
    // caption Message, one log line that starts with the reason and then " [ " before the
    // statement, and no opened form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        ui.clear();
        LoggedFailures logged;
        db().failNthStatement(1);
        c.act();
        db().failNthStatement(0);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastText(), QStringLiteral("The data could not be read: Injected fault"));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        EXPECT_EQ(logged.lines().size(), 1);
        EXPECT_TRUE(logged.lines().value(0).startsWith(QStringLiteral("The data could not be read: Injected fault [ ")))
            << logged.lines().value(0).toStdString();
        EXPECT_TRUE(ui.modalForms().isEmpty());
    }
    // The exams window is still showing from the last case.
    exams.close();
}

// The result list closes on Esc from any of its controls, as on "E&xit";
// the inquiry's search box takes the focus each time its window is
// activated again.
TEST_P(ResultListsTest, TheListClosesOnEscAndTheSearchTakesTheFocusAgain) {
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, RT) VALUES ('505', 'H1', 'A1', '0001')"));
    frmResultInquiry f;
    f.show();
    f.cboSearchBy->setEditText(QStringLiteral("Last Name"));
    f.txtTextSearch->setText(QStringLiteral("SANTOS, A"));
    f.tlbbtnSearch->click();
    ASSERT_EQ(f.mfgrdPatient->Rows(), 2);
    f.mfgrdPatient->setFocus();
    // After the window is deactivated and activated again, the focus returns to the search box
    // even though the grid last had it.
    QEvent off(QEvent::WindowDeactivate);
    QApplication::sendEvent(&f, &off);
    QEvent on(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &on);
    EXPECT_EQ(f.focusWidget(), f.txtTextSearch);

    // Esc on the exams grid and the Exit button each close the window, and openWindow() is null
    // again afterwards.
    for (const bool exitButton : {false, true}) {
        bool closed = false;
        ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
            auto* w = static_cast<frmResultInq*>(d);
            w->ssdbgrdExams->setFocus();
            if (exitButton) w->cmdExit->click();
            else pressKeyOn(w->ssdbgrdExams, Qt::Key_Escape);
            closed = !w->isVisible();
        });
        f.mfgrdPatient->setCurrentCell(1, 1);
        f.cmdProcess->click();
        EXPECT_TRUE(closed) << exitButton;
        EXPECT_EQ(frmResultInq::openWindow(), nullptr);
    }
    f.close();
}

TEST_P(ResultListsTest, ACashPatientsListHasNoAgeAndSex) {
    // A second request for the cash patient W1, with status W, so the cash search has a result to
    // show.
    request("508", "W1", "W1", "ZQ", "W", "OR2");
    frmResultInquiry f;
    f.load();
    f.cboSearchBy->setEditText(QStringLiteral("Hosp. No."));
    f.txtTextSearch->setText(QStringLiteral("W1"));
    // SearchCash sets the cash flag, and the exams window then gets CashPatient Y and empty age
    // and sex boxes.
    f.SearchCash();
    ASSERT_TRUE(f.cashFlag());
    ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
        auto* w = static_cast<frmResultInq*>(d);
        EXPECT_EQ(w->CashPatient, QStringLiteral("Y"));
        EXPECT_EQ(w->txtLname->text(), QStringLiteral("DELA CRUZ"));
        EXPECT_EQ(w->txtAge->text(), QString());
        EXPECT_EQ(w->txtSex->text(), QString());
    });
    f.mfgrdPatient->setCurrentCell(1, 0);
    f.Process();
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmResultInq")});
    // A regular search clears the flag.
    f.cboSearchBy->setEditText(QStringLiteral("Last Name"));
    f.txtTextSearch->setText(QStringLiteral("SAN"));
    // A regular Search clears the cash flag again.
    f.Search();
    EXPECT_FALSE(f.cashFlag());
}

// From the main menu: Result Entry finds a patient and Process opens the
// request's form; Result Inquiry finds the patient and View opens the stored
// result.
TEST_P(ResultListsTest, FromTheMainMenu) {
    grant(QStringLiteral("0001"), QStringLiteral("|6|7"));
    frmMainMenu& m = loadMain();
    // ui.clear() keeps the checks below from counting the splash.
    ui.clear();   // the splash
    ui.onModal(QStringLiteral("frmResultEntry"), [&](QDialog* d) {
        auto* f = static_cast<frmResultEntry*>(d);
        search(*f, QStringLiteral("Last Name"), QStringLiteral("O'BRIEN"));
        f->cmdProcess->click();
    });
    // Main menu button 1 and then its first sub-item open the result entry list, whose handler
    // searches O'BRIEN and processes request 503.
    m.cmdMainMenu[1]->click();
    m.fltSubMenu[0]->click();
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmResultEntry"), QStringLiteral("frmResultVer3")}));
    EXPECT_EQ(frmResultVer3::Default().given().requestNum, QStringLiteral("503"));
    EXPECT_EQ(frmResultVer3::Default().given().hospNum, QStringLiteral("H2"));
    EXPECT_EQ(frmResultVer3::Default().given().idNum, QStringLiteral("V2B"));
    EXPECT_FALSE(frmResultVer3::Default().given().showRecord);

    // This logbook row has no RT, and the stored result still opens.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum) VALUES ('505', 'H1', 'A1')"));
    ui.clear();
    ui.onModal(QStringLiteral("frmResultInquiry"), [&](QDialog* d) {
        auto* f = static_cast<frmResultInquiry*>(d);
        f->txtTextSearch->setText(QStringLiteral("SANTOS"));
        f->tlbbtnSearch->click();
        f->mfgrdPatient->setCurrentCell(1, 0);
        f->cmdProcess->click();
    });
    // A double-click on the exams grid opens the result form, just as View does.
    ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
        auto* w = static_cast<frmResultInq*>(d);
        w->ssdbgrdExams->setCurrentCell(1, 1);
        emit w->ssdbgrdExams->cellDoubleClicked(1, 1);
    });
    m.cmdMainMenu[1]->click();
    m.fltSubMenu[1]->click();
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmResultInquiry"), QStringLiteral("frmResultInq"),
                                            QStringLiteral("frmResultVer3")}));
    EXPECT_EQ(frmResultVer3::Default().given().requestNum, QStringLiteral("505"));
    EXPECT_TRUE(frmResultVer3::Default().given().showRecord);
}

ORVAN_BOTH_BACKENDS(ResultListsTest);

} // namespace
} // namespace orvan::test

// The two return request lists under the offscreen platform, against a real
// database: the lines and their pictures, the search, Post Return in its
// three ways and what it hands the return form, the reload after it, the
// refusals and the failures, and the action trail.
#include "ReturnFixture.h"
#include "WindowKeys.h"
#include "supplies/frmCSRPostReturn.h"
#include "supplies/frmPHPostReturn.h"
#include "supplies/frmReturn.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace orvan::test {
namespace {

using supplies::ReturnRequestListWidget;

// One entry per list window: which widget make builds, the RevenueID its requests carry in the log
// book, the expected caption, heading, size, last two column headers and the action-trail texts
// written on opening and on exit.
struct Kind {
    bool csr;
    const char* log;      // the log book's request kind
    // The request kind of the other list; fill logs request 19 with it so each test can check that
    // a list leaves the other kind's requests out.
    const char* other;
    const char* caption;
    const char* title;
    // Both are compared only after ui::tw converts them, against the shown window's size.
    int width, height;    // twips
    const char* room;
    const char* doctor;
    const char* openTrail;
    const char* exitTrail;
};
// The pharmacy list comes first and the CSR list second. The pharmacy caption and title end in a
// blank, and the comparisons are exact.
const Kind kKinds[] = {
    {false, "PH", "CS", "Pharmacy Post Return ", "Pharmacy Request ", 9030, 5835, "Room", "Doctor Name",
     "Open Pharmacy Request Form; ", "Exit Pharmacy Request; "},
    {true, "CS", "PH", "CSR Post Return", "CSR Request Status", 9075, 5970, "RoomID", "DoctorName",
     "Open Pharmacy Request Status Form; ", "Exit Pharmacy Request Status Form; "},
};

class ReturnLists : public ReturnFixture {
protected:
    // After the base fixture, this adds patient H2 with admission A3 in room 301. It also gives
    // H1/A1 sex M and age 45, and H2/A3 sex F and age 60, so the Age and Sex columns and the
    // return form's boxes have values to check. It returns early when skipped or failed, so no
    // statement reaches an unusable database.
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPerson(QStringLiteral("H2"), QStringLiteral("O'BRIEN"), QStringLiteral("SEAN"));
        Admission third{QStringLiteral("A3"), QStringLiteral("H2")};
        third.room = QStringLiteral("301");
        addAdmission(third);
        db().execute("UPDATE PATIENT_DATA.tbMaster SET Sex = 'M' WHERE HospNum = 'H1'");
        db().execute("UPDATE PATIENT_DATA.tbMaster SET Sex = 'F' WHERE HospNum = 'H2'");
        db().execute("UPDATE PATIENT_DATA.tbPatient SET Age = '45' WHERE IdNum = 'A1'");
        db().execute("UPDATE PATIENT_DATA.tbPatient SET Age = '60' WHERE IdNum = 'A3'");
    }
    static std::unique_ptr<ReturnRequestListWidget> make(const Kind& k) {
        if (k.csr)
            return std::make_unique<frmCSRPostReturn>();
        return std::make_unique<frmPHPostReturn>();
    }
    // Processes pending events before returning, so whatever the window does on being shown has
    // already run when a test reads its lines.
    std::unique_ptr<ReturnRequestListWidget> open(const Kind& k) {
        auto f = make(k);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // A request of the kind in the log book, asked by doctor D001 unless
    // another code (or none) is given.
    void logBook(const QString& kind, const QString& idNum, const QString& hosp, const QString& num, const QVariant& status,
                 const QVariant& quantity = 2.0, const QVariant& amount = 25.0, int daysAgo = 0,
                 const QVariant& doctor = QStringLiteral("D001")) {
        // Every row shares requesting department ZQ, item PH0001 and patient type I. RequestDate
        // is the current time minus daysAgo days. The status goes in as given, so an empty text, a
        // null and codes such as "1", "X", "R", "C" and "Z" each reach the list.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, "
                                    "ItemID, Description, Quantity, Amount, RequestDate, RequestNum, RecordStatus, DoctorID) "
                                    "VALUES (?, ?, 'I', ?, 'ZQ', 'PH0001', 'VENTOLIN', ?, ?, ?, ?, ?, ?)"),
                     {hosp, idNum, kind, quantity, amount, QDateTime::currentDateTime().addDays(-daysAgo), num, status, doctor});
    }
    // Pending, paid and revoked requests of both admissions, another value,
    // a null and an empty quantity, one processed days ago (found only by a
    // search) and one of the other kind.
    void fill(const Kind& k) {
        // Pictures the tests expect: 11 and 17 pending, 13 and 14 paid, 15 and 16 revoked. Request
        // 18 is three days old with status "1", so it shows only after a search. Request 19 is of
        // the other kind and never shows.
        const QString kind = QString::fromLatin1(k.log);
        logBook(kind, "A1", "H1", "11", QString(), QVariant(), QVariant());
        logBook(kind, "A1", "H1", "12", db::nullText(), QString());
        logBook(kind, "A1", "H1", "13", "1");
        logBook(kind, "A1", "H1", "14", "X");
        logBook(kind, "A3", "H2", "15", "R");
        logBook(kind, "A3", "H2", "16", "C");
        logBook(kind, "A3", "H2", "17", "Z");
        logBook(kind, "A3", "H2", "18", "1", 1.0, 5.0, 3);
        logBook(QString::fromLatin1(k.other), "A1", "H1", "19", QString());
    }
    // Scans the lines in order and returns -1 when no line has that request number.
    static int lineOf(ReturnRequestListWidget& f, const QString& requestNum) {
        for (int i = 0; i < f.lines().size(); ++i)
            if (f.lines().row(i).requestNum == requestNum)
                return i;
        return -1;
    }
    // Sorted, so comparisons do not depend on the order the list loads its lines in.
    static QStringList requestNums(ReturnRequestListWidget& f) {
        QStringList out;
        for (int i = 0; i < f.lines().size(); ++i)
            out << f.lines().row(i).requestNum;
        out.sort();
        return out;
    }
    // Sets the text, then presses Return in the box, because the search runs on Return. Setting
    // the text alone is left unconfirmed, as the Post Return test relies on.
    static void search(ReturnRequestListWidget& f, const QString& text) {
        f.txtSearch->setText(text);
        pressKey(f.txtSearch, Qt::Key_Return);
    }
    // Return in the list is one of the three ways to start Post Return.
    static void enterInList(ReturnRequestListWidget& f) { pressKey(f.lvwListAssessment, Qt::Key_Return); }
};

// Each pass empties the log book and resets the login Remarks to 'LogIn:', so the second kind
// starts from the same data and the trail checked at the end holds only this window's entries.
TEST_P(ReturnLists, EachListShowsItsRequests) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.caption);
        db().execute("DELETE FROM STATION.tbNurseLogBook");
        db().execute("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'");
        fill(k);
        auto f = open(k);
        EXPECT_EQ(f->windowTitle(), k.caption);
        EXPECT_EQ(f->Label2->text(), k.title);
        EXPECT_EQ(f->size(), QSize(ui::tw(k.width), ui::tw(k.height)));
        EXPECT_EQ(f->btnPostReturn->text(), " &Post Returned Medicines");
        EXPECT_EQ(f->btnClose->text(), " &Close");
        EXPECT_EQ(f->cmbSearch->currentText(), "Last Name");
        EXPECT_EQ(f->cmbSearch->itemText(0), "Adm #");
        QStringList heads;
        for (int c = 0; c < f->lines().columnCount(); ++c)
            heads << f->lines().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(heads, (QStringList{"Name", "RequestDate", "Code", "ItemName", "ItemDesc", "Quantity", "Amount", "Remarks",
                                      "RequestNum", "RefNum", "RecordStatus", "IdNum", "HospNum", "Age", "Sex", k.room, k.doctor}));
        // RefNum and RecordStatus are loaded but hidden.
        EXPECT_TRUE(f->lvwListAssessment->isColumnHidden(9));
        EXPECT_TRUE(f->lvwListAssessment->isColumnHidden(10));
        EXPECT_EQ(f->lvwListAssessment->columnWidth(0), ui::tw(3600));
        EXPECT_EQ(f->lvwListAssessment->columnWidth(16), ui::tw(2400));

        // The opening's empty text: the pending requests and those of the day.
        EXPECT_EQ(requestNums(*f), (QStringList{"11", "12", "13", "14", "15", "16", "17"}));
        // Keys follow line position, K1 upward, rather than request numbers. The check after the
        // search shows they start again from K1 on each load.
        QStringList keys;
        for (int i = 0; i < f->lines().size(); ++i)
            keys << f->lines().row(i).key;
        EXPECT_EQ(keys, (QStringList{"K1", "K2", "K3", "K4", "K5", "K6", "K7"}));
        const std::pair<const char*, const char*> pictures[] = {{"11", "pending"}, {"13", "paid"}, {"14", "paid"},
                                                                {"15", "revoke"}, {"16", "revoke"}, {"17", "pending"}};
        for (const auto& [num, picture] : pictures) {
            const QVariant shown = f->lines().data(f->lines().index(lineOf(*f, num), 0), Qt::DecorationRole);
            EXPECT_EQ(shown.value<QPixmap>().cacheKey(), f->ImageList1.value(picture).cacheKey()) << num;
        }
        // Request 11's null quantity shows as "1" and its null amount as blank. Request 12's empty
        // quantity also shows as "1", while request 13's stored 2.0 shows as "2".
        const supplies::StatusLine& first = f->lines().row(lineOf(*f, "11"));
        EXPECT_EQ(first.quantity, "1");
        EXPECT_EQ(first.amount, "");
        EXPECT_EQ(f->lines().row(lineOf(*f, "12")).quantity, "1");
        EXPECT_EQ(f->lines().row(lineOf(*f, "13")).quantity, "2");
        EXPECT_EQ(first.patientName, "DELA CRUZ, JUAN");
        QStringList patient;
        // Cells 11 to 16 are the IdNum, HospNum, Age, Sex, room and doctor columns. The name reads
        // "LAST, FIRST".
        for (int c = 11; c <= 16; ++c)
            patient << first.cell(c);
        EXPECT_EQ(patient, (QStringList{"A1", "H1", "45", "M", "ICU-1", "SANTOS, RAMON"}));

        // The typed text goes trimmed: with its blanks it would overflow the
        // procedure's parameter.
        search(*f, QString(40, ' ') + "o'bri" + QString(40, ' '));
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastText().toStdString();
        // The default Last Name search finds the apostrophe name from lower-case text. It also
        // brings in request 18, which the opening list left out.
        EXPECT_EQ(requestNums(*f), (QStringList{"15", "16", "17", "18"}));
        EXPECT_EQ(f->lines().row(0).key, "K1");
        EXPECT_TRUE(f->btnPostReturn->isEnabled());
        // Nothing found turns the button off for the window's life.
        search(*f, "NOBODY");
        EXPECT_EQ(f->lines().size(), 0);
        EXPECT_FALSE(f->btnPostReturn->isEnabled());
        search(*f, "A1");
        EXPECT_EQ(requestNums(*f), (QStringList{"11", "12", "13", "14"}));
        // A later search that finds lines leaves the button off.
        EXPECT_FALSE(f->btnPostReturn->isEnabled());

        f->btnClose->click();
        EXPECT_FALSE(f->isVisible());
        // The button adds "Click Close; " between the opening and exit entries.
        EXPECT_EQ(trail(), QString::fromLatin1(k.openTrail) + "Click Close; " + k.exitTrail);
        // The close box writes the unload's text alone.
        db().execute("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'");
        auto g = open(k);
        EXPECT_TRUE(closeBox(g.get()));
        EXPECT_EQ(trail(), QString::fromLatin1(k.openTrail) + k.exitTrail);
    }
}

// A pending, a paid and a revoked line alike open the return entry for
// their patient, by the button, a click on the list or Enter in it; the
// list is read again for the text in the box when it closes.
TEST_P(ReturnLists, PostReturnOpensReturnEntryForTheLinesPatient) {
    // Stock is issued to both admissions first. The credit memo number is read once, and every
    // case expects that same number in box 5.
    issue("A1", "S1", "PH0001", 5, 38.50);
    issue("A3", "S2", "CS0001", 4, 120.00, "21");
    const QString memo = drug->ChargeSlip.CurrentCreditMemo();
    enum class Way { Button, Click, Enter };
    // The boxes are the return form's ten labels in order: hospital number, an empty box, name,
    // doctor, room, credit memo, an empty box, age, sex and admission. All the filled ones end in
    // a blank, and box 9 is the admission the form receives as PatientID.
    struct Case { const char* num; Way way; QStringList boxes; };
    const Case cases[] = {
        {"11", Way::Button, {"H1 ", "", "DELA CRUZ, JUAN ", "SANTOS, RAMON ", "ICU-1 ", memo + ' ', "", "45 ", "M ", "A1 "}},
        {"13", Way::Click, {"H1 ", "", "DELA CRUZ, JUAN ", "SANTOS, RAMON ", "ICU-1 ", memo + ' ', "", "45 ", "M ", "A1 "}},
        {"15", Way::Enter, {"H2 ", "", "O'BRIEN, SEAN ", "SANTOS, RAMON ", "301 ", memo + ' ', "", "60 ", "F ", "A3 "}},
        // A request with no doctor, and one of a code not on file: no doctor named.
        {"31", Way::Button, {"H2 ", "", "O'BRIEN, SEAN ", " ", "301 ", memo + ' ', "", "60 ", "F ", "A3 "}},
        {"32", Way::Button, {"H2 ", "", "O'BRIEN, SEAN ", " ", "301 ", memo + ' ', "", "60 ", "F ", "A3 "}},
    };
    for (const Kind& k : kKinds) {
        db().execute("DELETE FROM STATION.tbNurseLogBook");
        fill(k);
        // Request 31 has a null doctor and request 32 a doctor code not on file; both expect a
        // doctor box of a single blank.
        logBook(QString::fromLatin1(k.log), "A3", "H2", "31", QString(), 2.0, 25.0, 0, db::nullText());
        logBook(QString::fromLatin1(k.log), "A3", "H2", "32", QString(), 2.0, 25.0, 0, QStringLiteral("D999"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.caption) + c.num);
            auto f = open(k);
            // The line is chosen before each way is used, so Enter in the list and the button act
            // on that choice.
            f->choose(lineOf(*f, c.num));
            // Typed but never confirmed: the reload reads it.
            f->txtSearch->setText("  " + f->lines().row(lineOf(*f, c.num)).idNum + " ");
            QStringList got;
            ui.clear();
            ui.onModal(QStringLiteral("frmReturn"), [&](QDialog* d) {
                auto* r = static_cast<frmReturn*>(d);
                EXPECT_EQ(r->PatientID, c.boxes[9].trimmed());
                EXPECT_EQ(r->ReturnOrAdjustment, 1);
                EXPECT_EQ(r->isCSRMode, k.csr);
                EXPECT_EQ(r->windowTitle(), k.csr ? "Post Returned Supplies" : "Post Returned Medicines");
                for (const auto* box : r->lblPatInfo)
                    got << box->text();
                // A request logged while the form is open is seen after it closes only if the list
                // really reads the database again.
                logBook(QString::fromLatin1(k.log), r->PatientID, "H1", "90", QString());
            });
            if (c.way == Way::Button)
                f->btnPostReturn->click();
            else if (c.way == Way::Click)
                emit f->lvwListAssessment->clicked(f->lines().index(lineOf(*f, c.num), 0));
            else
                enterInList(*f);
            // Exactly one modal window opens, and it is the return form.
            EXPECT_EQ(ui.modalForms(), QStringList{"frmReturn"});
            EXPECT_EQ(got, c.boxes);
            EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastText().toStdString();
            // Read again for the admission typed in the box: the new request too.
            EXPECT_TRUE(requestNums(*f).contains("90"));
            for (int i = 0; i < f->lines().size(); ++i)
                EXPECT_EQ(f->lines().row(i).idNum, c.boxes[9].trimmed());
            // Removes request 90 so the next case starts from the same rows.
            db().execute("DELETE FROM STATION.tbNurseLogBook WHERE RequestNum = '90'");
        }
    }
}

TEST_P(ReturnLists, NoSelectionAndTheButtonOffAfterAnEmptySearch) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.caption);
        db().execute("DELETE FROM STATION.tbNurseLogBook");
        fill(k);
        auto f = open(k);
        ui.clear();
        // With no line chosen, the click gives one exclamation message instead of the form.
        f->btnPostReturn->click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Please select a patient from the list.");
        EXPECT_EQ(ui.messages()[0].caption, "No Selection");
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
        search(*f, "NOBODY");
        ui.clear();
        enterInList(*f);   // an empty list refuses alike
        EXPECT_EQ(ui.texts(), QStringList{"Please select a patient from the list."});
        search(*f, "A3");
        // A search that finds lines after the empty one still leaves the button off, which the
        // rest of this pass relies on.
        ASSERT_FALSE(f->btnPostReturn->isEnabled());
        f->choose(0);
        ui.clear();
        bool opened = false;
        ui.onModal(QStringLiteral("frmReturn"), [&](QDialog* d) { opened = static_cast<frmReturn*>(d)->PatientID == "A3"; });
        f->btnPostReturn->click();
        // The disabled button opens nothing. Enter in the list still posts the chosen A3 line.
        EXPECT_TRUE(ui.modalForms().isEmpty());
        enterInList(*f);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

// A failing load or Post Return: the numbered message, and the list as it was.
TEST_P(ReturnLists, FailuresShowTheNumberedMessageAndKeepTheList) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.caption);
        db().execute("DELETE FROM STATION.tbNurseLogBook");
        fill(k);
        auto f = open(k);
        const QStringList before = requestNums(*f);
        ui.clear();
        // The fault is set only around the search and turned off with 0 straight after, so the
        // checks that follow run against a working database.
        db().failNthStatement(1);
        search(*f, "A3");
        db().failNthStatement(0);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Error: Injected fault (Number: 0)");
        EXPECT_EQ(ui.messages()[0].caption, "Error");
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(requestNums(*f), before);
        // No wait cursor is left set after the failure.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // Post Return fails at the credit memo: no return form, no reload.
        logBook(QString::fromLatin1(k.log), "A1", "H1", "91", QString());
        f->choose(0);
        ui.clear();
        db().failNthStatement(1);
        f->btnPostReturn->click();
        db().failNthStatement(0);
        EXPECT_EQ(ui.texts(), QStringList{"Error: Injected fault (Number: 0)"});
        EXPECT_TRUE(ui.modalForms().isEmpty());
        EXPECT_EQ(requestNums(*f), before);
    }
}

// The TEST_P cases of ReturnLists run under this macro.
ORVAN_BOTH_BACKENDS(ReturnLists);

} // namespace
} // namespace orvan::test

// The kidney-patient search: the listing's procedure and the search window.
#include "DischargeFixture.h"
#include "GridFit.h"
#include "HostileText.h"
#include "patients/KidneyPatientSearch.h"
#include "patients/frmSearchPatient.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/FlexGrid.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace orvan;
using orvan::patients::KidneyPatientSearch;

namespace {

// Fixture that seeds the database with three patients registered for the kidney listing and one
// who is not, with their admissions and out-patient visits. It also sets up a patient search
// object bound to the same database and stores it in modGlobals.gobjPatientSearch.
class KidneySearchTest : public test::DischargeTest {
protected:
    // The base SetUp runs first. The early return keeps a skipped or already failed run from
    // touching a database that may not be there.
    void SetUp() override {
        DischargeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // All three connections of the search object point at the test database, so anything
        // reaching for gobjPatientSearch sees the seeded rows.
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        search->PatientMaster.setConnection(&db());
        search->PatientClass.clsOutPatient.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        // Rooms KD-1 (class B) and KD-ICU (class I) supply the room classes that
        // ClickConfirmsTheRowAndSetsTheRoomClass expects after a click.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID) VALUES ('KD-1', 'B')"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID) VALUES ('KD-ICU', 'I')"));

        // Three registered kidney patients and one who is not registered.
        addKidneyPatient(QStringLiteral("00200001"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
        addKidneyPatient(QStringLiteral("00200002"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
        addKidneyPatient(QStringLiteral("00200003"), QStringLiteral("O'BRIEN"), QStringLiteral("MAE"));
        // SMALL gets a person record but no tbKidneyPatient row. His admission 240104 and visit
        // 500003B exist but must never be listed.
        addPerson(QStringLiteral("00200004"), QStringLiteral("SMALL"), QStringLiteral("BEN"));
        addAdmission(QStringLiteral("240101"), QStringLiteral("00200001"), QStringLiteral("KD-1"), kAdmitted);
        // SMITH is admitted nine hours later than the others. He still lists after SANTOS, which
        // shows the admission listing is ordered by name, not date.
        addAdmission(QStringLiteral("240102"), QStringLiteral("00200002"), QStringLiteral("KD-ICU"),
                     kAdmitted.addSecs(9 * 3600));
        addAdmission(QStringLiteral("240103"), QStringLiteral("00200003"), QStringLiteral("KD-1"), kAdmitted);
        addAdmission(QStringLiteral("240104"), QStringLiteral("00200004"), QStringLiteral("KD-1"), kAdmitted);
        // Only 240103 gets a billing date. It is the only in-patient row with text in grid column
        // 5, and the "billed" double-click case.
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IdNum = '240103'"),
                     {kCleared});
        // SANTOS has one billed visit (500001B) and one open visit (500002B). The out-patient
        // listing returns them newest first: 500002B, then 500001B.
        addVisit(QStringLiteral("500001B"), QStringLiteral("00200001"), kOrdered, kCleared);   // billed
        addVisit(QStringLiteral("500002B"), QStringLiteral("00200001"), kNoticed, {});
        addVisit(QStringLiteral("500003B"), QStringLiteral("00200004"), kNoticed, {});
    }

    // Registers a patient for the kidney listing: a person row plus a tbKidneyPatient row enrolled
    // at kAdmitted.
    void addKidneyPatient(const QString& hosp, const QString& last, const QString& first) {
        addPerson(hosp, last, first);
        db().execute(QStringLiteral("INSERT INTO HEMODIALYSIS.tbKidneyPatient (HospNum, EnrolledDate) VALUES (?, ?)"),
                     {hosp, kAdmitted});
    }
    // An invalid billed time is stored as db::nullDateTime(), so an open visit has a NULL
    // BillingDate rather than some default date.
    void addVisit(const QString& idNum, const QString& hosp, const QDateTime& came, const QDateTime& billed) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, BillingDate) "
                                    "VALUES (?, ?, ?, ?)"),
                     {idNum, hosp, came, billed.isValid() ? QVariant(billed) : db::nullDateTime()});
    }

    // Runs the listing query directly, with no window. It returns the admission or visit numbers
    // in the order the query gives them, so order is part of every comparison.
    QStringList found(const QString& kind, const QString& last, const QString& hosp, const QString& adm) {
        QStringList out;
        for (const auto& r : KidneyPatientSearch(db()).find(kind, last, hosp, adm))
            out << r.admissionNumber;
        return out;
    }
    // Row 0 is the header row, so collection starts at 1. The result holds only data rows.
    static QStringList column(const ui::FlexGrid* g, int col) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, col);
        return out;
    }
    // Sends the key press synchronously. The text argument carries the character a line edit
    // inserts; special keys such as Backspace need none.
    static void key(QWidget* w, int k, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    }
    // Delivers a FocusIn event straight to the widget without moving real focus. This is enough to
    // fire the box's enter handling.
    static void focusIn(QWidget* w) {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }

    // Shared with modGlobals, which keeps the search object alive for the whole test.
    std::shared_ptr<Dravik::clsPatientSearch> search;
};

// --- the listing's procedure ------------------------------------------------------

TEST_P(KidneySearchTest, EachBoxNarrowsTheListing) {
    // Each case fills some of the three boxes for kind A (admissions) or O (visits) and lists the
    // numbers expected, in order.
    struct Case {
        const char* name;
        QString kind, last, hosp, adm;
        QStringList ids;
    };
    // In these cases "%" and "S_ITH" find nothing, so the boxes are matched as literal prefixes
    // and SQL wildcards get no special meaning.
    const QString A = QStringLiteral("A"), O = QStringLiteral("O");
    const Case cases[] = {
        {"all admissions, by name", A, {}, {}, {}, {"240103", "240101", "240102"}},
        {"all visits, newest first", O, {}, {}, {}, {"500002B", "500001B"}},
        {"last-name prefix, any case", A, QStringLiteral("s"), {}, {}, {"240101", "240102"}},
        {"longer prefix", A, QStringLiteral("SM"), {}, {}, {"240102"}},
        {"apostrophe", A, QStringLiteral("o'b"), {}, {}, {"240103"}},
        {"blanks around the text", A, QStringLiteral("  santos "), {}, {}, {"240101"}},
        {"wildcards match themselves", A, QStringLiteral("%"), {}, {}, {}},
        {"underscore matches itself", A, QStringLiteral("S_ITH"), {}, {}, {}},
        {"hospital-number prefix", A, {}, QStringLiteral("0020000"), {}, {"240103", "240101", "240102"}},
        {"hospital number", O, {}, QStringLiteral("00200001"), {}, {"500002B", "500001B"}},
        {"admission number", A, {}, {}, QStringLiteral("240102"), {"240102"}},
        {"visit number, lower case", O, {}, {}, QStringLiteral("500001b"), {"500001B"}},
        {"not registered for the kidney listing", A, QStringLiteral("SMALL"), {}, {}, {}},
        {"boxes together", A, QStringLiteral("S"), QStringLiteral("00200002"), {}, {"240102"}},
    };
    // SCOPED_TRACE puts the case name into any failure message from inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(c.kind, c.last, c.hosp, c.adm), c.ids);
    }
}

// Checks typed fields on the rows, then the text the grid's row model makes from them.
TEST_P(KidneySearchTest, RowsCarryTypedValuesAndTheColumnsTheGridTexts) {
    const auto rows = KidneyPatientSearch(db()).find(QStringLiteral("O"), QStringLiteral("SANTOS"), {}, {});
    // Two rows because SANTOS has two listed visits. Newest first puts open 500002B at index 0 and
    // billed 500001B at index 1.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].hospitalNumber, QStringLiteral("00200001"));
    EXPECT_EQ(rows[1].patientName, QStringLiteral("SANTOS, ANA"));
    EXPECT_EQ(rows[1].admissionDate, QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9)));
    EXPECT_FALSE(rows[0].billingDate.isValid());
    // The model's columns render dates as MM/dd/yyyy hh:mm:ss AM/PM. An invalid billing date, as
    // on row 0, renders as an empty string.
    grid::RowModel<patients::KidneyPatientRow> m(patients::kidneySearchColumns());
    m.setRows({rows.begin(), rows.end()});
    EXPECT_EQ(m.text(1, 4), QStringLiteral("03/07/2024 01:05:09 PM"));
    EXPECT_EQ(m.text(1, 5), QStringLiteral("03/07/2024 03:30:00 PM"));
    EXPECT_EQ(m.text(0, 5), QString());
    // Setting marked through update makes the model show ">" in column 0.
    m.update(0, [](patients::KidneyPatientRow& r) { r.marked = true; });
    EXPECT_EQ(m.text(0, 0), QStringLiteral(">"));
}

// Each text finds exactly the listed admissions whose name or number starts
// with it (blanks around it dropped, letters in any case), and nothing else.
TEST_P(KidneySearchTest, HostileTextIsSearchedAsText) {
    // The expected matches for each box: last names, hospital numbers, then admission numbers of
    // the three listed patients.
    const QStringList keys[3] = {{"SANTOS", "SMITH", "O'BRIEN"},
                                 {"00200001", "00200002", "00200003"},
                                 {"240101", "240102", "240103"}};
    for (const QString& text : test::hostileTexts()) {
        SCOPED_TRACE(text.toStdString());
        for (int box = 0; box < 3; ++box) {
            QString b[3];
            b[box] = text;
            // Expected counts follow the listing's rule of trimming and upper-casing before prefix
            // matching. For example, " s" becomes "S" and matches SANTOS and SMITH in box 0, so
            // the count is 2.
            const QString prefix = text.trimmed().toUpper();
            int expected = 0;
            for (const QString& k : keys[box])
                expected += k.startsWith(prefix) ? 1 : 0;
            // Only the box under test holds the text; the other two stay empty, so the count
            // reflects that box alone.
            EXPECT_EQ(found(QStringLiteral("A"), b[0], b[1], b[2]).size(), expected) << "box " << box;
        }
    }
}

// --- the window -----------------------------------------------------------------

TEST_P(KidneySearchTest, ShowingSearchesOnceWithEmptyBoxes) {
    // Showing the window runs exactly one statement: the initial search with all boxes empty.
    frmSearchPatient f;
    f.resize(1300, 700);
    const int before = db().statementCount();
    f.show();
    EXPECT_EQ(db().statementCount() - before, 1);
    const ui::FlexGrid* g = f.MSHFlexList;
    // Six columns: marker, hospital number, admission number, name, admission date and billing
    // date. Headers are padded with blanks exactly as listed.
    EXPECT_EQ(g->Cols(), 6);
    QStringList heads;
    for (int c = 0; c < 6; ++c)
        heads << g->TextMatrix(0, c);
    EXPECT_EQ(heads, QStringList({"  ", "Hospital #", "ADM. Num.", " Patient Name                    ",
                                  "Admission Date     ", "Billing Date"}));
    // Rows are ordered by name, matching the procedure's "all admissions, by name" case.
    EXPECT_EQ(column(g, 2), QStringList({"240103", "240101", "240102"}));
    EXPECT_EQ(column(g, 3), QStringList({"O'BRIEN, MAE", "SANTOS, ANA", "SMITH, JOHN"}));
    EXPECT_EQ(column(g, 5), QStringList({"03/07/2024 03:30:00 PM", "", ""}));
    orvan::test::expectGridFits(*g);
    EXPECT_TRUE(g->isEnabled());
    // After the first search the grid is enabled and its current row is the first data row.
    EXPECT_EQ(g->Row(), 1);
    // The columns follow the grid's width; a resize lays them out again
    // without searching.
    const int key = frmSearchPatient::keyColumnTwips(g->width() * 15);
    EXPECT_EQ(g->ColWidth(0), ui::tw(300) * 15);
    EXPECT_EQ(g->ColWidth(1), ui::tw(key) * 15);
    EXPECT_EQ(g->ColWidth(3), ui::tw(4 * key) * 15);
    EXPECT_EQ(g->ColWidth(5), ui::tw(key + 1200) * 15);
    // A resize must lay the columns out again without another query, so the statement count stays
    // the same.
    const int afterShow = db().statementCount();
    f.resize(900, 600);
    EXPECT_EQ(db().statementCount(), afterShow);
    EXPECT_EQ(g->ColWidth(1), ui::tw(frmSearchPatient::keyColumnTwips(g->width() * 15)) * 15);
    // The grid sits 100 twips to the right of the patient-type frame, even after the resize.
    EXPECT_EQ(g->x(), ui::tw(f.fraPatientType->width() * 15 + 100));
    f.close();
}

// The cases rise 500 key twips per 6500 grid twips. 11050 gives 1200, and narrower grids, down to
// 0, stay at that 1200 floor.
TEST_P(KidneySearchTest, KeyColumnWidthFollowsTheGrid) {
    struct Case { int grid; int key; };
    const Case cases[] = {{13000, 1350}, {19500, 1850}, {11050, 1200}, {6500, 1200}, {0, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        EXPECT_EQ(frmSearchPatient::keyColumnTwips(c.grid), c.key);
    }
}

// Each key typed into the name box runs one search with the new text, so results track the box
// character by character.
TEST_P(KidneySearchTest, EachTypedChangeSearchesWithTheChangeApplied) {
    frmSearchPatient f;
    f.show();
    QLineEdit* name = f.txtSearch[0];
    name->setFocus();
    struct Step { QString letter; QStringList ids; };
    const Step steps[] = {{QStringLiteral("S"), {"240101", "240102"}},
                          {QStringLiteral("M"), {"240102"}},
                          {QStringLiteral("I"), {"240102"}},
                          {QStringLiteral("X"), {""}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.letter.toStdString());
        const int before = db().statementCount();
        // The key event carries the letter as text so the line edit inserts it.
        key(name, s.letter[0].unicode(), s.letter);
        EXPECT_EQ(db().statementCount() - before, 1) << "one search per change";
        EXPECT_EQ(column(f.MSHFlexList, 2), s.ids);
    }
    // Nothing found: one empty row, and the grid is off until the next search.
    EXPECT_EQ(f.MSHFlexList->Rows(), 2);
    EXPECT_FALSE(f.MSHFlexList->isEnabled());
    // Backspace removes the X. The search for "SMI" finds 240102 again and re-enables the grid.
    key(name, Qt::Key_Backspace);
    EXPECT_TRUE(f.MSHFlexList->isEnabled());
    EXPECT_EQ(column(f.MSHFlexList, 2), QStringList({"240102"}));
    f.close();
}

// Entering the name box empties all three boxes, itself included. Entering the hospital or
// admission box empties only the other two.
TEST_P(KidneySearchTest, EnteringABoxEmptiesTheOthers) {
    struct Case {
        int entered;
        QStringList after;
    };
    const Case cases[] = {
        {0, {"", "", ""}},
        {1, {"", "HOSP", ""}},
        {2, {"", "", "ADM"}},
    };
    frmSearchPatient f;
    f.show();
    // All three boxes are refilled before each case, so every case starts from the same state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        f.txtSearch[0]->setText(QStringLiteral("NAME"));
        f.txtSearch[1]->setText(QStringLiteral("HOSP"));
        f.txtSearch[2]->setText(QStringLiteral("ADM"));
        focusIn(f.txtSearch[c.entered]);
        EXPECT_EQ(QStringList({f.txtSearch[0]->text(), f.txtSearch[1]->text(), f.txtSearch[2]->text()}), c.after);
    }
    f.close();
}

// Clicking a patient-type option searches again at once with the current box contents. Here the
// hospital number 00200001 gives SANTOS's visits, then his admission.
TEST_P(KidneySearchTest, PatientTypeAndSearchButtonSearchAtOnce) {
    frmSearchPatient f;
    f.show();
    f.txtSearch[1]->setText(QStringLiteral("00200001"));
    f.optPatientType[1]->click();
    EXPECT_EQ(column(f.MSHFlexList, 2), QStringList({"500002B", "500001B"}));
    f.optPatientType[0]->click();
    EXPECT_EQ(column(f.MSHFlexList, 2), QStringList({"240101"}));
    // A new admission is added behind the window's back. Only the Search button's new query can
    // bring it into the grid.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID) "
                                "VALUES ('240201', '00200001', ?, 'KD-1')"),
                 {kNoticed});
    f.cmdSearch->click();
    EXPECT_EQ(column(f.MSHFlexList, 2), QStringList({"240201", "240101"}));
    f.close();
}

// A picked row confirms the patient and the visit and leaves its room class:
// the admission's room's class for an in-patient, "A" for an out-patient.
TEST_P(KidneySearchTest, ClickConfirmsTheRowAndSetsTheRoomClass) {
    struct Case {
        const char* name;
        int type;
        QString idNum;
        bool doubleClick;
        QString roomClass;
        QStringList messages;
    };
    // The message uses a CR-LF line break, and the comparison is exact.
    const QString closedBill = QStringLiteral(
        "Cannot post charges because the patient's account has already been closed. \r\n"
        "Please contact BILLING DEPARTMENT for further instructions.");
    const Case cases[] = {
        {"in-patient, ward class", 0, QStringLiteral("240101"), false, QStringLiteral("B"), {}},
        {"in-patient, ICU class", 0, QStringLiteral("240102"), false, QStringLiteral("I"), {}},
        {"in-patient billed, double-click: the bill is not looked at", 0, QStringLiteral("240103"), true,
         QStringLiteral("B"), {}},
        {"out-patient", 1, QStringLiteral("500002B"), false, QStringLiteral("A"), {}},
        {"out-patient open, double-click acts like a click", 1, QStringLiteral("500002B"), true, QStringLiteral("A"),
         {}},
        {"out-patient billed, double-click refused", 1, QStringLiteral("500001B"), true, QStringLiteral("unchanged"),
         {closedBill}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ui.clear() drops messages recorded by earlier cases, and the "unchanged" sentinel shows
        // whether the click wrote a room class. The last case expects both to be left alone.
        ui.clear();
        modGlobals.gstrRoomClassID = QStringLiteral("unchanged");
        frmSearchPatient f;
        f.show();
        f.optPatientType[c.type]->click();
        // indexOf gives -1 when the number is not listed. Adding 1 makes that 0, which ASSERT_GT
        // stops before a click on row 0.
        const int row = int(column(f.MSHFlexList, 2).indexOf(c.idNum)) + 1;
        ASSERT_GT(row, 0);
        // A double-click calls the slot directly with the row; a single click emits cellClicked on
        // column 2.
        if (c.doubleClick)
            f.MSHFlexList_DblClick(row);
        else
            emit f.MSHFlexList->cellClicked(row, 2);
        EXPECT_EQ(modGlobals.gstrRoomClassID, c.roomClass);
        EXPECT_EQ(ui.texts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Closed Bill"));
            EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
        }
        f.close();
    }
}

// Before any click, the link frame and the procedure labels are disabled. A click enables them and
// moves the ">" marker to the clicked row only.
TEST_P(KidneySearchTest, RowMarkerAndLinksFollowTheClicks) {
    frmSearchPatient f;
    f.show();
    EXPECT_FALSE(f.fraLinks->isEnabled());
    EXPECT_FALSE(f.lblProcedures[0]->isEnabled());
    emit f.MSHFlexList->cellClicked(1, 1);
    emit f.MSHFlexList->cellClicked(3, 1);
    EXPECT_EQ(column(f.MSHFlexList, 0), QStringList({"", "", ">"}));
    EXPECT_TRUE(f.fraLinks->isEnabled());
    for (QLabel* l : f.lblProcedures)
        EXPECT_TRUE(l->isEnabled());

    // The links answer the mouse only.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.Label7[1], &enter);
    QStringList colours;
    for (QLabel* l : f.Label7)
        colours << l->palette().color(QPalette::WindowText).name();
    EXPECT_EQ(colours, QStringList({"#0000ff", "#ff0000", "#0000ff"}));
    EXPECT_TRUE(f.imgPointer->isVisibleTo(&f));
    EXPECT_EQ(f.imgPointer->pos(), QPoint(ui::tw(2340), ui::tw(780)));
    // A mouse move over the link frame itself resets the colour and hides the pointer again.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.fraLinks, &move);
    EXPECT_EQ(f.Label7[1]->palette().color(QPalette::WindowText).name(), QStringLiteral("#0000ff"));
    EXPECT_FALSE(f.imgPointer->isVisibleTo(&f));
    // Entering procedure label 2 underlines only that label.
    QApplication::sendEvent(f.lblProcedures[2], &enter);
    EXPECT_EQ(QList<bool>({f.lblProcedures[0]->font().underline(), f.lblProcedures[1]->font().underline(),
                           f.lblProcedures[2]->font().underline()}),
              QList<bool>({false, false, true}));
    // Hovering alone must raise no message.
    EXPECT_TRUE(ui.messages().isEmpty());
    f.close();
}

// The Clinical Procedures frame shows each of its three links once, inside
// the Search Category frame, whether the window opens at its designed size
// (where a desktop does not maximise it), maximised, or filling the work area
// of a 1024 x 768 screen less a task bar and its title bar.
TEST_P(KidneySearchTest, TheClinicalProceduresShowEachLinkOnceInsideTheirFrame) {
    frmSearchPatient f;
    // The designed size is read before show, because showing the window changes its size (the
    // first check is labelled maximised).
    const QSize designed = f.size();
    f.show();
    // Lets pending layout run before the visible labels are collected.
    QApplication::processEvents();
    QStringList shown;
    // Collects visible labels with text under fraClinical. Sorting removes order from the
    // comparison, and the exact three-item list proves each link appears once.
    for (const QLabel* l : f.fraClinical->findChildren<QLabel*>())
        if (l->isVisibleTo(&f) && !l->text().isEmpty())
            shown << l->text();
    shown.sort();
    EXPECT_EQ(shown, QStringList({"Clinical Summary", "Send Requests / Post charges", "View Clinical Results"}));
    EXPECT_EQ(orvan::test::windowFaults(f), QStringList{}) << "maximised";
    // 1024 × 768 less 40 for a task bar and 24 for a title bar. The window is checked at this size
    // and at its designed size, both after leaving the maximised state.
    for (const QSize size : {designed, QSize(1024, 768 - 40 - 24)}) {
        f.showNormal();
        f.resize(size);
        QApplication::processEvents();
        // Stops early if the requested size was not applied, since the following check would then
        // measure a different size.
        ASSERT_EQ(f.size(), size);
        EXPECT_EQ(orvan::test::windowFaults(f), QStringList{}) << size.width() << "x" << size.height();
    }
    f.close();
}

// Runs once for admissions (type 0) and once for visits (type 1).
TEST_P(KidneySearchTest, UnconfirmedRowSaysNoRecordsFound) {
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        ui.clear();
        modGlobals.gstrRoomClassID = QStringLiteral("kept");
        frmSearchPatient f;
        f.show();
        f.optPatientType[type]->click();
        // The visit went away after it was listed.
        db().execute(type == 0 ? QStringLiteral("DELETE FROM PATIENT_DATA.tbPatient WHERE IdNum = ?")
                               : QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
                     {f.MSHFlexList->TextMatrix(1, 2)});
        emit f.MSHFlexList->cellClicked(1, 1);
        // The message has an empty caption, and the room class keeps its "kept" sentinel.
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("No Records Found!")});
        EXPECT_EQ(ui.messages()[0].caption, QString());
        EXPECT_EQ(modGlobals.gstrRoomClassID, QStringLiteral("kept"));
        f.close();
    }
}

TEST_P(KidneySearchTest, HeaderPictureAlternatesStartingWithTheSecond) {
    frmSearchPatient f;
    f.show();
    // The header animation ticks every 500 ms and starts when the window is shown.
    EXPECT_EQ(f.tmrAnimate->interval(), 500);
    EXPECT_TRUE(f.tmrAnimate->isActive());
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        // Emits the timer's timeout directly, three times, instead of waiting for real ticks.
        QMetaObject::invokeMethod(f.tmrAnimate, "timeout", Qt::DirectConnection);
        const QImage now = f.imgHeader->pixmap().toImage();
        // Any image other than ImageList1[1] counts as "first". The sequence shows the first tick
        // switches to the second picture, then alternates.
        shown << (now == f.ImageList1[1].toImage() ? QStringLiteral("second") : QStringLiteral("first"));
    }
    EXPECT_EQ(shown, QStringList({"second", "first", "second"}));
    f.close();
}

// Instantiates the parameterised suite, without which no TEST_P above runs.
ORVAN_BOTH_BACKENDS(KidneySearchTest);

} // namespace

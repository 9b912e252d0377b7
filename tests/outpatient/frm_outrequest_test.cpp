// The out-patient request form under the offscreen platform: the header of
// each kind of patient, the nurse-request and receipt prefills, the
// precautions button and closing.
#include "WindowKeys.h"
#include "core/Vb.h"
#include "outpatient/frmOutRequest.h"
#include "core/modCDF.h"
#include "requests/frmCdfViewing.h"
#include "requests/ChargeGridWidget.h"
#include "requests/frmRequest.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PickList.h"
#include "OutRequestFixture.h"
#include "platform/database/Schema.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

namespace col = requests::col;

// The stock departments come from the database at each opening, whatever
// was opened before, with their legend beside the grid.
TEST_P(OutRequestFormTest, TheStockDepartmentsAreReadAtTheOpening) {
    // Both globals are preset to values the load must replace, one cleared and one holding "OLD",
    // so the expectations show the load reads them fresh instead of keeping what an earlier
    // opening left.
    modGlobals.gstrPHRevenueID.clear();
    modGlobals.gstrCSRRevenueID = QStringLiteral("OLD");
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.CashBasis = false;
    // load() runs the opening directly, with no window shown, which is enough for the globals and
    // the legend labels.
    f.load();
    EXPECT_EQ(modGlobals.gstrPHRevenueID, "PH");
    EXPECT_EQ(modGlobals.gstrCSRRevenueID, "CS");
    EXPECT_EQ(f.lblPH->text(), "PH - Orvan Meds");
    EXPECT_EQ(f.lblCS->text(), "CS - Orvan Supplies");
}

// The form opens with the Dept. cell highlighted and the focus on the grid:
// the first key typed, before any click, opens the cell's editor.
TEST_P(OutRequestFormTest, TheFirstKeyTypedReachesTheHighlightedCell) {
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.CashBasis = false;
    f.load();
    // Showing and activating the window and then draining events lets the platform place the focus
    // before the test asks which widget holds it.
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus, f.grdInput);
    // The keys go to whatever holds focus, not to the grid by name, so this proves they reach the
    // grid with no click first and land in the newly opened editor.
    typeAtFocus(QStringLiteral("ZQ"));
    auto* box = qobject_cast<QLineEdit*>(f.grdInput->activeEditor());
    ASSERT_TRUE(box) << "the editor opened";
    EXPECT_EQ(box->text(), "ZQ");
    // Row 1 is the first data row, row 0 being the heading.
    EXPECT_EQ(f.grdInput->CurrentRow(), 1);
    EXPECT_EQ(f.grdInput->CurrentCol(), col::Dept);
    f.hide();
}

// Four openings (a registered visit and a cash patient, each found and not found) are checked
// against one table of expected header boxes, grid row count and save state.
TEST_P(OutRequestFormTest, EachKindOfPatientGetsItsHeader) {
    struct Case {
        const char* name;
        const char* id;
        bool cash;
        const char* hosp;
        const char* last;
        const char* admDate;   // "today" for the workstation's date
        const char* doctorId;
        const char* company;
    };
    // An empty string means the box is expected empty; in the two not-found cases every expected
    // field is empty.
    const Case cases[] = {
        {"a registered visit", "77001B", false, "H300", "REYES", "visit", "D001", "MEDICARD"},
        {"a cash patient", "W12", true, "W12", "SISON", "today", "", ""},
        {"a visit not found", "NOPE1B", false, "", "", "", "", ""},
        {"a cash patient not found", "NOPE", true, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is cleared for each case so a message from one opening is not charged to
        // the next.
        ui.clear();
        frmOutRequest f;
        f.IdNumber = QString::fromLatin1(c.id);
        f.CashBasis = c.cash;
        f.load();
        EXPECT_EQ(f.windowTitle(), "OutPatient Request Entry");
        EXPECT_EQ(f.size(), QSize(1000, 630));
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join('|').toStdString();
        EXPECT_EQ(f.txtHospNum->text(), c.hosp);
        EXPECT_EQ(f.txtLname->text(), c.last);
        // The room reads "OPD" and the id box echoes the id only when a patient was found, tested
        // through the first character of the expected hospital number.
        EXPECT_EQ(f.txtRoom->text(), *c.hosp ? "OPD" : "");
        EXPECT_EQ(f.txtIdNum->text(), *c.hosp ? c.id : "");
        // The visit's admission date is matched with startsWith, so a time written after the date
        // does not fail it; the cash case compares with today's date formatted the same way.
        if (QByteArray(c.admDate) == "today")
            EXPECT_EQ(f.txtAdmDate->text(), Vb::DateText(QDate::currentDate()));
        else if (*c.admDate)
            EXPECT_TRUE(f.txtAdmDate->text().startsWith(Vb::DateText(QDate(2026, 12, 13)))) << f.txtAdmDate->text().toStdString();
        else
            EXPECT_EQ(f.txtAdmDate->text(), "");
        EXPECT_EQ(f.txtDoctorID->text(), c.doctorId);
        EXPECT_EQ(f.mstrDoctorID, c.doctorId);
        EXPECT_EQ(f.txtCompany->text(), c.company);
        EXPECT_EQ(f.mstrIsHmo, *c.company ? "Y" : "");
        // A visit shows the heading plus one empty entry row (2 rows); a cash opening shows only
        // the heading (1 row).
        EXPECT_EQ(f.grid().RowCount(), c.cash ? 1 : 2) << "a cash opening keeps no entry row, also with nothing paid";
        // With no nurse request the list of request numbers still holds six entries.
        EXPECT_EQ(f.mstrNurseRequestNum.size(), 6);
        EXPECT_EQ(f.txtGross->text(), c.cash ? "0.00" : "0.00");
        // The save starts enabled only for a cash patient who was found.
        EXPECT_EQ(f.cmdSave->isEnabled(), c.cash && *c.hosp) << "a receipt enables the save at once, but never for no patient";
        EXPECT_FALSE(f.mblnChanged());
        EXPECT_EQ(f.lblHoliday->text(), "");
        // Only the registered visit has the further demographic fields; the age is checked only
        // for being non-empty, since it depends on today's date.
        if (QByteArray(c.id) == "77001B") {
            EXPECT_EQ(f.txtSex->text(), "F");
            EXPECT_EQ(f.txtBloodType->text(), "O+");
            EXPECT_EQ(f.txtFname->text(), "ANA");
            EXPECT_FALSE(f.txtAge->text().isEmpty());
        }
    }
}

// A second doctor, D002, is seeded for the nurse requests, and the form opens in
// nurse-communication mode so the requests prefill the grid.
TEST_P(OutRequestFormTest, ANurseRequestFillsTheGridAndClosingWritesTheExit) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                "VALUES ('D002', 'SANTIAGO', 'LUZ', '', 'A')"));
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1200, QStringLiteral("ROUTINE"), QStringLiteral("ABG"));
    nurseRequest(QStringLiteral("NR2"), QStringLiteral("NEB"), 2, 350, QStringLiteral("STAT"), QStringLiteral("NEB"));
    // The trail is read before opening, so only the entries this form adds are compared, by
    // cutting the earlier text off with mid().
    const QString before = trail();
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.NurseCommnunication = true;
    f.load();
    // Four rows: the heading, NR1, NR2 and the trailing entry row.
    ASSERT_EQ(f.grid().RowCount(), 4) << "two request rows and the entry row";
    // The request numbers are indexed like the grid rows, so entry 0 stays empty for the heading.
    EXPECT_EQ(f.mstrNurseRequestNum, (QStringList{"", "NR1", "NR2"}));
    EXPECT_EQ(f.grid().row(2).nurse, (requests::NurseOrigin{"77001B", "NR2", "ZQ", "NEB"}));
    EXPECT_EQ(f.grid().row(1).type, "ROUTINE") << "the request's type, not the ward's order code";
    EXPECT_EQ(f.grid().row(2).type, "STAT");
    // Row 2's amount is quantity times price, 2 × 350 = 700.00; with row 1's 1 × 1200 the gross is
    // 1,900.00.
    EXPECT_EQ(f.grid().row(2).amount->toPlain(2), "700.00");
    EXPECT_EQ(f.grid().row(2).fixRate, "Y");
    EXPECT_EQ(f.txtGross->text(), "1,900.00");
    EXPECT_EQ(f.txtDoctorID->text(), "D002") << "the request's doctor in the boxes";
    EXPECT_EQ(f.txtDoctor->text(), "SANTIAGO, LUZ");
    // The boxes show the request's doctor D002 while mstrDoctorID keeps the visit's D001, so the
    // two can differ after a prefill.
    EXPECT_EQ(f.mstrDoctorID, "D001") << "the visit's doctor is kept";
    EXPECT_EQ(f.grid().CurrentRow(), 1);
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdSavePrint->isEnabled());
    // The prefill counts as a change, which is why closing writes the exit entry below.
    EXPECT_TRUE(f.mblnChanged());
    f.cmdClose_Click();
    // Closing a changed form adds three entries: the opening, the click and the exit.
    EXPECT_EQ(trail().mid(before.size()), "Open Out-Patient Request Entry Form; Click Exit; Exit Out-Patient Request Entry Form; ");

    // An unchanged form writes no exit entry.
    const QString again = trail();
    // g is loaded without nurse-communication mode, so no prefill runs and the form stays
    // unchanged.
    frmOutRequest g;
    g.IdNumber = QStringLiteral("77001B");
    g.load();
    g.cmdClose_Click();
    EXPECT_EQ(trail().mid(again.size()), "Open Out-Patient Request Entry Form; Click Exit; ");
}

TEST_P(OutRequestFormTest, AReceiptOfThreeItemsHasNoEntryRow) {
    // Four paid items share receipt OR-77: three in department ZQ and one in PH.
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, ORNumber, Status) VALUES "
                                "('A1', 'W12', 'ABG', 'ZQ', 1, 800, 'OR-77', 'P'), ('A1', 'W12', 'NEB', 'ZQ', 1, 350, 'OR-77', 'P'), "
                                "('A1', 'W12', 'CPT', 'ZQ', 1, 100.5, 'OR-77', 'P'), ('A1', 'W12', 'PH1', 'PH', 1, 38, 'OR-77', 'P')"));
    frmOutRequest f;
    f.IdNumber = QStringLiteral("W12");
    f.CashBasis = true;
    f.CashOrNum = QStringLiteral("OR-77");
    f.load();
    // Only the three ZQ items become rows; the PH item of 38 is left out of the grid.
    ASSERT_EQ(f.grid().RowCount(), 4) << "the heading and the three paid items, no entry row";
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(f.grid().row(r).dept, "ZQ");
        // Receipt rows carry no price, only the amount paid.
        EXPECT_FALSE(f.grid().row(r).price.has_value());
    }
    // The amount and gross sum the three ZQ rows, 800 + 350 + 100.50 = 1,250.50, without the PH
    // item's 38.
    EXPECT_EQ(f.txtAmount->text(), "1,250.50");
    EXPECT_EQ(f.txtGross->text(), "1,250.50");
    EXPECT_EQ(f.txtOrNo->text(), "OR-77");
    EXPECT_TRUE(f.txtOrNo->isEnabled());
    EXPECT_TRUE(f.txtAmount->isEnabled());
}

// A receipt's row paid at 800 (its exam now rates 1,200) keeps what was
// paid whatever key reaches it: a key on each of its cells, then the save.
TEST_P(OutRequestFormTest, APaidRowKeepsWhatWasPaidWhateverKey) {
    // A single paid ABG row at 800 on receipt OR-77.
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, ORNumber, Status) VALUES "
                                "('A1', 'W12', 'ABG', 'ZQ', 1, 800, 'OR-77', 'P')"));
    struct Key {
        const char* name;
        int code;
        const char* text;
    };
    // Each key carries the text a real press would, so an editor reading the text sees "\r", "\t"
    // or "3"; F2 and Down have none.
    const Key keys[] = {{"Enter", Qt::Key_Return, "\r"}, {"Tab", Qt::Key_Tab, "\t"}, {"F2", Qt::Key_F2, ""},
                        {"a digit", Qt::Key_3, "3"}, {"Down", Qt::Key_Down, ""}};
    // Six columns times five keys give thirty cases, each on a fresh form so no edit carries over.
    for (const int column : {col::Dept, col::Code, col::Type, col::Price, col::Quantity, col::Amount}) {
        for (const Key& k : keys) {
            SCOPED_TRACE(QStringLiteral("%1 on column %2").arg(QString::fromLatin1(k.name)).arg(column).toStdString());
            frmOutRequest f;
            f.IdNumber = QStringLiteral("W12");
            f.CashBasis = true;
            f.CashOrNum = QStringLiteral("OR-77");
            f.load();
            f.show();
            requests::ChargeGridWidget* grid = f.grdInput;
            // Two rows: the heading and the one paid item, with no entry row.
            ASSERT_EQ(f.grid().RowCount(), 2);
            grid->setCurrentCell(1, column);
            // The key goes where the user's would, then Enter ends what it began.
            for (const auto& [code, text] : {std::pair<int, QString>{k.code, QString::fromLatin1(k.text)},
                                            std::pair<int, QString>{Qt::Key_Return, QStringLiteral("\r")}}) {
                QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier, text);
                // The event goes to the open editor if there is one and otherwise to the grid, so
                // the Return that follows closes any editor the first key opened.
                QApplication::sendEvent(grid->activeEditor() ? grid->activeEditor() : static_cast<QWidget*>(grid), &e);
            }
            const requests::ChargeRow& row = f.grid().row(1);
            // Code, quantity and amount are joined into one string so a single comparison reports
            // all three; a missing amount falls back to a default Money and fails the match.
            EXPECT_EQ(row.code + QLatin1Char(' ') + row.quantity + QLatin1Char(' ') + row.amount.value_or(Money()).toPlain(2),
                      "ABG 1 800.00");
            EXPECT_EQ(f.txtGross->text(), "800.00");
        }
    }
}

TEST_P(OutRequestFormTest, APrecautionsNoteShowsTheBlinkingButton) {
    // One history row gives visit 77001B a precautions note.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutpatientHistory (IDNum, Precautions) VALUES ('77001B', 'LATEX ALLERGY')"));
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.load();
    EXPECT_TRUE(f.cmdPrecaution->isVisibleTo(&f));
    // Timer3 drives the blinking; three ticks run by hand let the test check the button face
    // without waiting on a real interval.
    EXPECT_TRUE(f.Timer3.isActive());
    for (int i = 0; i < 3; ++i)
        f.Timer3_Timer();
    // After three ticks the face is yellow.
    EXPECT_EQ(f.precautionFace(), QColor(255, 255, 0));

    frmOutRequest cash;
    cash.IdNumber = QStringLiteral("W12");
    cash.CashBasis = true;
    cash.load();
    // The cash patient has no history row, so the button stays hidden and the timer never starts.
    EXPECT_FALSE(cash.cmdPrecaution->isVisibleTo(&cash));
    EXPECT_FALSE(cash.Timer3.isActive());
}

TEST_P(OutRequestFormTest, TheHolidayRateStartsTheGreeting) {
    // The holiday flag, check date and greeting are set in the globals before the load, so the
    // form takes them as they stand.
    modGlobals.gblnIsHolidayToday = true;
    modGlobals.gdtHolidayCheckedOn = db().serverNow().date();   // checked today already
    modGlobals.gstrHolidayGreeting = QStringLiteral("HI");
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1000, QStringLiteral("ROUTINE"));
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.NurseCommnunication = true;
    f.load();
    // The prefill on a holiday starts Timer2.
    EXPECT_TRUE(f.Timer2.isActive());
    EXPECT_EQ(f.lblHoliday->text(), "") << "the first tick empties the caption";
    // Two more ticks run by hand bring the greeting back into the caption.
    f.Timer2_Timer();
    f.Timer2_Timer();
    EXPECT_EQ(f.lblHoliday->text(), "HI");
}

// An exam typed on a holiday is raised on its row by the holiday rate (its
// base price kept), the cursor left in Type and the greeting started; on a
// working day the plain rate stands and the caption is emptied.
TEST_P(OutRequestFormTest, ATypedExamOnAHolidayIsRaisedOnItsRow) {
    modGlobals.gdtHolidayCheckedOn = db().serverNow().date();   // checked today already
    modGlobals.gstrHolidayGreeting = QStringLiteral("HI");
    // A rate of 25 raises 1200 by a quarter, 1200 × 1.25 = 1500.00, on a holiday; a working day
    // keeps 1200.00.
    modGlobals.gdblHolidayRate = Money::fromInt(25);
    struct Case {
        const char* name;
        bool holiday;
        const char* price;
        const char* total;
        int col;
    };
    for (const Case& c : {Case{"a holiday", true, "1500.00", "1,500.00", col::Type},
                          Case{"a working day", false, "1200.00", "1,200.00", col::Code}}) {
        SCOPED_TRACE(c.name);
        modGlobals.gblnIsHolidayToday = c.holiday;
        frmOutRequest f;
        f.IdNumber = QStringLiteral("77001B");
        f.load();
        // The caption is filled with a stale text first, so the working-day case shows that the
        // lookup empties it.
        f.lblHoliday->setText(QStringLiteral("stale"));
        // The Dept. cell is set to ZQ so the item-code lookup has a department to search.
        f.grid().updateRow(1, [](requests::ChargeRow& r) { r.dept = QStringLiteral("ZQ"); });
        f.grid().setCurrentCell(1, col::Code);
        // The item lookup is called directly on the grid's lookup set, not through typed keys.
        f.grid().lookupsSet()->LookupItemCode(f.grid(), QStringLiteral("ABG"));
        const requests::ChargeRow& r = f.grid().row(1);
        ASSERT_TRUE(r.price && r.amount && r.basePrice);
        EXPECT_EQ(r.price->toPlain(2), c.price);
        EXPECT_EQ(r.amount->toPlain(2), c.price);
        EXPECT_EQ(r.basePrice->toPlain(2), "1200.00");
        EXPECT_EQ(f.txtGross->text(), c.total);
        // On a holiday the cursor moves on to Type; on a working day it stays in Code.
        EXPECT_EQ(f.grid().CurrentCol(), c.col);
        EXPECT_EQ(f.Timer2.isActive(), c.holiday);
        if (!c.holiday) {
            EXPECT_EQ(f.lblHoliday->text(), "");
        }
        f.close();
    }
}

// The Stat and Holiday boxes and the tick that settles them write the total
// as they write the rows: plain, two decimals ("2600.00").
TEST_P(OutRequestFormTest, TheStatAndHolidayBoxesShowThePlainTotal) {
    modGlobals.gblnIsMarkup = true;
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 2000, QStringLiteral("ROUTINE"));
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.NurseCommnunication = true;
    f.load();
    ASSERT_EQ(f.txtGross->text(), "2,000.00");
    // With the mark-up flag on, ticking Stat turns the 2,000.00 gross into 2600.00, written plain
    // with no grouping comma.
    f.chkStat->setChecked(true);
    EXPECT_EQ(f.txtGross->text(), "2600.00");
    // Timer1 recomputes; with only Stat ticked it leaves 2600.00.
    f.Timer1_Timer();
    EXPECT_EQ(f.txtGross->text(), "2600.00");
    // Ticking Holiday changes nothing until the next Timer1 tick, which brings the total to
    // 3000.00.
    f.chkHoliday->setChecked(true);
    EXPECT_EQ(f.txtGross->text(), "2600.00");
    f.Timer1_Timer();
    EXPECT_EQ(f.txtGross->text(), "3000.00");
    // Clearing both boxes restores the base total 2000.00, still in plain form.
    f.chkStat->setChecked(false);
    f.chkHoliday->setChecked(false);
    EXPECT_EQ(f.txtGross->text(), "2000.00");
    // A marker text in the box shows that Timer1 writes nothing when neither box is ticked.
    f.txtGross->setText(QStringLiteral("untouched"));
    f.Timer1_Timer();
    EXPECT_EQ(f.txtGross->text(), "untouched") << "neither box ticked: the tick does nothing";
}

TEST_P(OutRequestFormTest, TheMarkupPickRaisesTheExamRowsAndClearingRestoresThem) {
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1000, QStringLiteral("ROUTINE"));
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.NurseCommnunication = true;
    f.load();
    ASSERT_EQ(f.txtGross->text(), "1,000.00");
    // setChecked does not run the click handler, so chkStatFee_Click is called after it to open
    // the mark-up panel.
    f.chkStatFee->setChecked(true);
    f.chkStatFee_Click();
    EXPECT_TRUE(f.pctMarkup->isVisibleTo(&f));
    ASSERT_GE(f.grdMarkup->Rows(), 2) << "the site's mark-up list";
    // Columns 2 and 3 of heading row 0 are compared as one joined string.
    EXPECT_EQ(f.grdMarkup->TextMatrix(0, 2) + "|" + f.grdMarkup->TextMatrix(0, 3), "MarkupPercent|Description")
        << "the headings read alike on both backends";
    int pick = 1;   // a row with a percent above 0
    // The loop stops at the first row whose percent reads above zero and never goes past the
    // list's last row.
    while (pick < f.grdMarkup->Rows() - 1 && Vb::Val(f.grdMarkup->TextMatrix(pick, 2)) <= 0)
        ++pick;
    // Picking the row applies its percent to the exam rows and hides the panel.
    f.grdMarkup_Click(pick);
    EXPECT_NE(f.txtGross->text(), "1,000.00");
    EXPECT_FALSE(f.pctMarkup->isVisibleTo(&f));
    f.chkStatFee->setChecked(false);
    f.chkStatFee_Click();
    // Unticking and running the handler again restores the unmarked gross of 1,000.00.
    EXPECT_EQ(f.txtGross->text(), "1,000.00");
}

// At site "KWE" another doctor's order ("00") is left to Recognize: the
// visit's prefill skips it there and takes it anywhere else.
TEST_P(OutRequestFormTest, AnotherDoctorsOrderIsPrefilledExceptAtKwe) {
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1200, QStringLiteral("ROUTINE"));
    // NR2's sixth argument, "00", marks it as another doctor's order.
    nurseRequest(QStringLiteral("NR2"), QStringLiteral("NEB"), 1, 350, QStringLiteral("ROUTINE"), QStringLiteral("00"));
    for (const char* site : {"KWE", "JEB"}) {
        SCOPED_TRACE(site);
        // The site name in the hospital info table is changed on each pass, and a fresh form reads
        // it at load.
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {QString::fromLatin1(site)});
        frmOutRequest f;
        f.IdNumber = QStringLiteral("77001B");
        f.NurseCommnunication = true;
        f.load();
        // At KWE only NR1 is listed; elsewhere both requests are.
        const QStringList expected = QByteArray(site) == "KWE" ? QStringList{"", "NR1"} : QStringList{"", "NR1", "NR2"};
        EXPECT_EQ(f.mstrNurseRequestNum, expected);
    }
}

// The doctor pick as this form wires it: a code with Enter, the name
// search, and a cancelled search's message.
TEST_P(OutRequestFormTest, TheDoctorPickFillsBothBoxes) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                "VALUES ('D002', 'SANTIAGO', 'LUZ', 'M', 'A')"));
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.load();
    f.txtDoctorID->setText(QStringLiteral("D002"));
    f.txtDoctorID_Enter();
    // The code fills the name box as the prefix "DR." followed by the first name and the last
    // name.
    EXPECT_EQ(f.txtDoctor->text(), "DR. LUZ SANTIAGO");
    EXPECT_EQ(f.txtDoctorID->text(), "D002");
    EXPECT_EQ(f.mstrDoctorID, "D001") << "the visit's doctor is kept for the save";
    // A code of "0" enables the name box so a name can be searched.
    f.txtDoctorID->setText(QStringLiteral("0"));
    f.txtDoctorID_Enter();
    EXPECT_TRUE(f.txtDoctor->isEnabled()) << "\"0\" lets the name be typed";
    // Two doctors by that name: the list is closed without a choice.
    ui.clear();
    // The modal handler does nothing, so the list closes with no choice and the form shows its
    // message.
    ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog*) {});
    f.txtDoctor->setText(QStringLiteral("SANT"));
    f.cmdDoctor_Click();
    EXPECT_EQ(ui.texts(), QStringList{"You must fill in the Requesting Doctor First!"});
    // The caption is taken from the last recorded message.
    EXPECT_EQ(ui.messages().back().caption, "DoctorId");
}

// A doctor picked through "..." puts the focus in the grid; the out-patient
// form then sends one Tab (the cursor moves on a column), the in-patient
// form none.
TEST_P(OutRequestFormTest, TheDoctorButtonSendsItsTabOnTheOutPatientFormOnly) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                "VALUES ('D002', 'SANTIAGO', 'LUZ', 'M', 'A')"));
    // In-patient admission 240001 is seeded so frmRequest has a patient to load.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, AdmDate) VALUES ('240001', 'H300', '301', ?)"),
                 {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
    // The lambda takes the shared base class so the same steps run on both forms, and it returns
    // the grid column where the cursor ends.
    auto pick = [&](frmRequestBase& f) {
        f.show();
        QApplication::processEvents();
        f.grid().setCurrentCell(1, col::Dept);
        // The handler chooses the D002 row when the list has one and otherwise presses Cancel.
        ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == QLatin1String("D002"))
{ list->choose(i); return; }
            list->cmdCancel->click();
        });
        f.txtDoctor->setText(QStringLiteral("SANTIAGO"));
        f.cmdDoctor_Click();
        EXPECT_EQ(f.txtDoctor->text(), "DR. LUZMSANTIAGO");
        EXPECT_EQ(f.txtDoctorID->text(), "D002");
        EXPECT_EQ(f.focusWidget(), f.grdInput);
        return f.grid().CurrentCol();
    };
    frmOutRequest out;
    out.IdNumber = QStringLiteral("77001B");
    // On the out-patient form the cursor starts in Dept. and the Tab moves it to Code.
    EXPECT_EQ(pick(out), col::Code);
    out.close();
    frmRequest in;
    in.PatientType = QStringLiteral("I");
    in.PatIdNum = QStringLiteral("240001");
    // On the in-patient form no Tab is sent, so the cursor stays in Dept.
    EXPECT_EQ(pick(in), col::Dept);
    in.close();
}

// A doctor picked while a charged row's Dept. cell is open in its editor:
// the focus leaving the grid ends the edit, and an edit that left the
// department as it was leaves the row as it stood, its exam named, on both
// request forms, whether the doctor comes through the code box or through
// "..." and its list.  A department typed anew still names the row after it.
TEST_P(OutRequestFormTest, ADoctorPickedFromAnOpenDeptCellKeepsTheRowsExamName) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                "VALUES ('D002', 'SANTIAGO', 'LUZ', 'M', 'A'), ('D003', 'SANTOS', 'PIA', 'L', 'A')"));
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, AdmDate) VALUES ('240001', 'H300', '301', ?)"),
                 {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
    // One handler, set once for every pass, picks D002 from any search list.
    ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog* d) {
        auto* list = static_cast<suite::PickList*>(d);
        for (int i = 0; i < list->rows().size(); ++i)
            if (list->rows()[i].code == QLatin1String("D002")) {
                list->choose(i);
                return;
            }
        list->cmdCancel->click();
    });
    enum class Way { CodeBox, Button };
    // The row's description after the doctor's pick, the Dept. editor open
    // with `typed` (nothing: opened by F2 and left as it was).
    auto pickWithDeptOpen = [&](frmRequestBase& f, Way way, const char* typed) {
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        // The exam row gets its description by hand so the test can tell whether the edit rewrote
        // it.
        requests::ChargeRow exam = chargeRow("ZQ", "ABG", "1200.00");
        exam.description = QStringLiteral("ARTERIAL BLOOD GAS");
        // setRows replaces the grid's contents with the exam row and an empty entry row.
        f.grid().model().setRows({exam, requests::ChargeRow()});
        f.grid().setCurrentCell(1, col::Dept);
        f.grdInput->setFocus();
        QApplication::processEvents();
        // Typed text opens the editor holding it; with nothing typed, F2 opens it unchanged.
        if (*typed)
            typeAtFocus(QString::fromLatin1(typed));
        else
            pressKeyOn(f.grdInput, Qt::Key_F2);
        EXPECT_TRUE(f.grdInput->isEditing()) << "the Dept. cell's editor is open";
        if (way == Way::CodeBox) {
            // A real press and release on the code box moves the focus out of the grid, and that
            // ends the open edit.
            mouseOnWindow(f.txtDoctorID, f.txtDoctorID->rect().center(), QEvent::MouseButtonPress);
            mouseOnWindow(f.txtDoctorID, f.txtDoctorID->rect().center(), QEvent::MouseButtonRelease);
            f.txtDoctorID->setText(QStringLiteral("D002"));
            pressKeyOn(f.txtDoctorID, Qt::Key_Return);
        } else {
            f.txtDoctor->setEnabled(true);
            f.txtDoctor->setText(QStringLiteral("SANT"));
            // The name box is enabled so the search text can be set, and the button gets real
            // mouse events so the focus leaves the grid as a click's would.
            mouseOnWindow(f.cmdDoctor, f.cmdDoctor->rect().center(), QEvent::MouseButtonPress);
            mouseOnWindow(f.cmdDoctor, f.cmdDoctor->rect().center(), QEvent::MouseButtonRelease);
        }
        QApplication::processEvents();
        // Once the pick completes, the Dept. editor must be closed.
        EXPECT_FALSE(f.grdInput->isEditing());
        EXPECT_EQ(f.txtDoctorID->text(), "D002") << "the doctor was picked";
        const QString description = f.grid().row(1).description;
        f.close();
        return description;
    };
    for (const Way way : {Way::CodeBox, Way::Button}) {
        SCOPED_TRACE(way == Way::CodeBox ? "code box" : "\"...\"");
        // Three ways of opening the editor: none (F2), the same department ZQ, and a different
        // one, PH.
        for (const char* typed : {"", "ZQ", "PH"}) {
            SCOPED_TRACE(*typed ? typed : "F2");
            // Only PH renames the row, to PHARMACY; F2 and ZQ keep the exam's own description.
            const QString expected = QByteArray(typed) == "PH" ? QStringLiteral("PHARMACY") : QStringLiteral("ARTERIAL BLOOD GAS");
            frmOutRequest out;
            out.IdNumber = QStringLiteral("77001B");
            out.load();
            EXPECT_EQ(pickWithDeptOpen(out, way, typed), expected) << "out-patient form";
            frmRequest in;
            in.PatientType = QStringLiteral("I");
            in.PatIdNum = QStringLiteral("240001");
            in.load();
            EXPECT_EQ(pickWithDeptOpen(in, way, typed), expected) << "in-patient form";
        }
    }
}

// The fund view shows this form's patient even when the in-patient form,
// opened beside it, computed another patient's figures since the load.
TEST_P(OutRequestFormTest, TheFundViewShowsThisPatientBesideTheInPatientForm) {
    // A second patient, H100, on admission 240001, gets a 5000 ledger debit against the 700 of
    // this form's visit.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('H100', 'DELA CRUZ', 'JUAN')"));
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, AdmDate) VALUES ('240001', 'H100', '301', ?)"),
                 {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
    db().execute(QStringLiteral("INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, RefNum, "
                                "Debit, Credit, ItemID) VALUES ('77001B', 'H300', 'O', ?, 'ZQ', 'C1ZQ', 700, 0, 'ABG'), "
                                "('240001', 'H100', 'I', ?, 'ZQ', 'C2ZQ', 5000, 0, 'ABG')"),
                 {QDateTime::currentDateTime(), QDateTime::currentDateTime()});
    frmOutRequest f;
    f.IdNumber = QStringLiteral("77001B");
    f.load();
    frmRequest in;
    in.PatientType = QStringLiteral("I");
    in.PatIdNum = QStringLiteral("240001");
    in.load();
    // Loading the in-patient form last leaves modCDF::LastCdf holding its 5000.
    ASSERT_EQ(modCDF::LastCdf.HospBill, Money::fromInt(5000)) << "the in-patient form's figures were computed last";
    Money shown;
    // The handler records the HospBill the fund view received in place of showing the dialog.
    ui.onModal(QStringLiteral("frmCdfViewing"), [&shown](QDialog* d) { shown = static_cast<frmCdfViewing*>(d)->HospBill; });
    f.cmdCDF_Click();
    // 700 shows the form computed its own patient's figures and did not reuse the last ones.
    EXPECT_EQ(shown, Money::fromInt(700));
}

// The demo hospital as this form meets it: a visit whose patient has a fund
// shows the fund button (one without, none), and a walk-in's paid receipt
// fills the grid with its section items.
TEST_P(OutRequestFormTest, TheDemoHasVisitsWithFundsAndWalkInsWithReceipts) {
    // The demo load fills sixty patients.
    db::DemoOptions o;
    o.patients = 60;
    db::Demo::load(db(), o);
    // %1 is filled with nothing or with NOT, so one query finds the first open visit with or
    // without a fund transaction.
    const QString visits = QStringLiteral(
        "SELECT v.IdNum, v.HospNum FROM PATIENT_DATA.tbOutPatient v WHERE v.DcrDate IS NULL AND v.BillingDate IS NULL "
        "AND %1 EXISTS (SELECT 1 FROM BILLING.tbDunelCDFTransaction f WHERE f.HospNum = v.HospNum) ORDER BY v.IdNum LIMIT 1");
    for (const bool funded : {true, false}) {
        SCOPED_TRACE(funded ? "a visit with a fund" : "a visit without");
        const db::Recordset visit = db().query(visits.arg(funded ? QString() : QStringLiteral("NOT")));
        ASSERT_EQ(visit.recordCount(), 1);
        frmOutRequest f;
        f.IdNumber = visit.text(0, QStringLiteral("IdNum"));
        f.load();
        EXPECT_EQ(f.txtHospNum->text(), visit.text(0, QStringLiteral("HospNum")));
        // cmdCDF is hidden exactly when the patient has no fund.
        EXPECT_EQ(f.cmdCDF->isHidden(), !funded);
    }
    // The query picks the first paid, unused ZQ receipt of a walk-in, counting its items and
    // summing their amounts.
    const db::Recordset receipt = db().query(QStringLiteral(
        "SELECT a.HospNum, a.ORNumber, COUNT(*) AS Items, SUM(a.Amount) AS Total FROM BILLING.tbCashAssessment a "
        "JOIN PATIENT_DATA.tbCashPatient w ON w.HospNum = a.HospNum "
        "WHERE a.RevenueID = 'ZQ' AND a.Status = 'P' AND a.OrvanUsed IS NULL AND COALESCE(a.ORNumber, '') <> '' "
        "GROUP BY a.HospNum, a.ORNumber ORDER BY a.ORNumber LIMIT 1"));
    ASSERT_EQ(receipt.recordCount(), 1) << "a walk-in with a paid receipt";
    frmOutRequest g;
    g.IdNumber = receipt.text(0, QStringLiteral("HospNum"));
    g.CashBasis = true;
    g.CashOrNum = receipt.text(0, QStringLiteral("ORNumber"));
    g.load();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(u'|').toStdString();
    EXPECT_FALSE(g.txtLname->text().isEmpty());
    // The rows are the heading plus one per receipt item.
    EXPECT_EQ(g.grid().RowCount(), 1 + receipt.integer(0, QStringLiteral("Items"))) << "the receipt's items, no entry row";
    // The gross equals the receipt's sum, formatted with grouping and two decimals.
    EXPECT_EQ(g.txtGross->text(), Money::fromVariant(receipt.value(0, QStringLiteral("Total"))).toGrouped(2));
    EXPECT_TRUE(g.cmdSave->isEnabled());
}

TEST_P(OutRequestFormTest, ASecondOpeningOnlyBringsTheOpenWindowForward) {
    // Default() returns the class's shared instance; showModeless loads and shows it, which is how
    // the hospital number gets filled.
    frmOutRequest& f = frmOutRequest::Default();
    f.IdNumber = QStringLiteral("77001B");
    f.showModeless();
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(frmOutRequest::opensShared());
    EXPECT_EQ(f.txtHospNum->text(), "H300");
    f.cmdClose_Click();
    // Delivering the deferred-delete events destroys the closed instance now, so hasDefault can be
    // checked inside the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmOutRequest::hasDefault());
    EXPECT_FALSE(frmOutRequest::opensShared());
}

// The macro runs every test of this fixture on both database backends.
ORVAN_BOTH_BACKENDS(OutRequestFormTest);

} // namespace
} // namespace orvan::test

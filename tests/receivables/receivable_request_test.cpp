// The late-charge form's opening: the patient header by type, the age, the
// doctor and room class the later steps read, the grid set-up with its
// switches, the trail, and Close.
#include "ReceivablesFixture.h"
#include "platform/suite/PatientRecords.h"
#include "requests/ChargeGridWidget.h"
#include "platform/widgets/PickedNameBox.h"
#include "receivables/frmReceivableRequest.h"
#include "requests/ChargePatientHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace orvan::test {
namespace {

// What one showing displayed, read while it was open.
struct Shown {
    QStringList boxes;   // the header boxes in kBoxes order
    QString doctorCode, roomClass;
    bool tolvane = false, stat = false, holiday = false, statFee = false;
    QString cs, ph, holidayLine, gross, caption;
    int row = -1, col = -1, rows = 0, cols = 0;
    bool emptyRow = false;   // the grid holds one charge row, empty
    QPoint pos;
};

class ReceivableRequest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        person(QStringLiteral("H2"), QStringLiteral("LIM"), QStringLiteral("BEN"), QVariant(), QStringLiteral("AB+"));
        admission({QStringLiteral("240001"), QStringLiteral("H1")});
        admission({QStringLiteral("240002"), QStringLiteral("H2"), 1, QDateTime(QDate(2024, 3, 9), QTime(10, 0)),
                   QStringLiteral("C102"), QStringLiteral("ICU9"), QStringLiteral("D102")});
        admission({QStringLiteral("240003"), QStringLiteral("H1"), 1, QDateTime(QDate(2024, 3, 9), QTime(10, 0)),
                   QStringLiteral("C103")});
        visit({QStringLiteral("500001B"), QStringLiteral("H2"), 1, QDateTime(QDate(2024, 3, 9), QTime(10, 0)),
               QString(), QString(), QStringLiteral("D102")});
        visit({QStringLiteral("500002B"), QStringLiteral("H9"), 1, QDateTime(QDate(2024, 3, 9), QTime(10, 0)),
               QStringLiteral("C001"), QString(), QStringLiteral("D101")});
        ui.onModal(QStringLiteral("frmReceivableRequest"), [this](QDialog* d) { last = read(*static_cast<frmReceivableRequest*>(d)); });
    }
    void TearDown() override {
        delete &frmReceivableRequest::Default();
        ReceivablesTest::TearDown();
    }

    static Shown read(frmReceivableRequest& f) {
        Shown s;
        for (QLineEdit* b : {f.txtLname, f.txtFname, f.txtMname, f.txtBdate, f.txtAge, f.txtSex, f.txtBloodType, f.txtWeight,
                             f.txtHeight, f.txtRoom, f.txtAdmDate, f.txtIdNum, f.txtHospNum})
            s.boxes << b->text();
        s.boxes << f.txtCompany->text() << f.txtDoctorID->text() << f.txtDoctor->text();
        s.doctorCode = f.DoctorCode;
        s.roomClass = f.PatientRoomClass;
        s.tolvane = f.lblTolvane->isVisibleTo(&f);
        s.stat = f.chkStat->isVisibleTo(&f);
        s.holiday = f.chkHoliday->isVisibleTo(&f);
        s.statFee = f.chkStatFee->isVisibleTo(&f);
        s.cs = f.lblCS->text();
        s.ph = f.lblPH->text();
        s.holidayLine = f.lblHoliday->text();
        s.gross = f.txtGross->text();
        s.caption = f.windowTitle();
        s.row = f.grdInput->CurrentRow();
        s.col = f.grdInput->CurrentCol();
        s.rows = f.grdInput->RowCount();
        s.cols = f.grdInput->ColCount();
        s.emptyRow = f.grid().model().size() == 1 && f.grid().row(1).code.isEmpty() && !f.grid().row(1).amount;
        s.pos = f.pos();
        return s;
    }
    Shown open(const QString& number, const QString& type) {
        last = Shown{};
        frmReceivableRequest& f = frmReceivableRequest::Default();
        f.setIdNumber(number);
        f.setPType(type);
        f.showModal();
        return last;
    }
    static QString ageToday(const QDate& birth) { return suite::ageInYears(birth, QDate::currentDate()); }

    Shown last;
};

// The header boxes for an admission and a visit, in the order
// last, first, middle, birth date, age, sex, blood type, weight, height,
// room, admission date, admission no., hospital no., company, doctor code,
// doctor name.
TEST_P(ReceivableRequest, HeaderByType) {
    struct Case { const char* number; const char* type; QStringList boxes; const char* roomClass; };
    const QString age = ageToday(QDate(1980, 5, 17));
    const Case cases[] = {
        {"240001", "I",
         {"CRUZ", "ANA", "SANTOS", "05/17/1980", age, "F", "", "61", "158", "401", "03/01/2024 08:30:00 AM", "240001", "H1",
          "H1 - SELF-PAY", "D101", "REYES, ANA CRUZ"},
         "B"},
        // A company spelt "Personal" is not the personal account; no birth
        // date counts as today's.
        {"240002", "I",
         {"LIM", "BEN", "SANTOS", "", "0", "F", "", "61", "158", "ICU9", "03/01/2024 08:30:00 AM", "240002", "H2",
          "C102 - Personal", "D102", "LIM, PAOLO"},
         "D"},
        {"240003", "I",
         {"CRUZ", "ANA", "SANTOS", "05/17/1980", age, "F", "", "61", "158", "401", "03/01/2024 08:30:00 AM", "240003", "H1",
          "C103 - SELF-PAY", "D101", "REYES, ANA CRUZ"},
         "B"},
        {"500001B", "O",
         {"LIM", "BEN", "SANTOS", "", "", "F", "AB+", "", "", "OPD", "03/07/2024 01:05:09 PM", "500001B", "H2",
          "PERSONAL", "D102", "LIM, PAOLO"},
         ""},
        // A visit whose person the master does not hold: numbers, doctor,
        // company and room kept, the person's boxes empty.
        {"500002B", "O",
         {"", "", "", "", "", "", "", "", "", "OPD", "03/07/2024 01:05:09 PM", "500002B", "H9", "GOODHEALTH HMO", "D101",
          "REYES, ANA CRUZ"},
         ""},
        {"999999", "I", {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}, ""},
        {"999999B", "O", {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const Shown s = open(QString::fromLatin1(c.number), QString::fromLatin1(c.type));
        EXPECT_EQ(s.boxes, c.boxes);
        EXPECT_EQ(s.doctorCode, s.boxes[14]);
        EXPECT_EQ(s.roomClass, QString::fromLatin1(c.roomClass));
        EXPECT_EQ(s.caption, QStringLiteral("Receivable Entry"));
        EXPECT_EQ(s.holidayLine, QString());
        EXPECT_EQ(s.gross, QStringLiteral("0.00"));
        EXPECT_EQ(s.pos, QPoint(0, 0));
        EXPECT_EQ(s.rows, 2);
        EXPECT_EQ(s.cols, 15);
        EXPECT_TRUE(s.emptyRow);
        EXPECT_EQ(s.row, 1);
        EXPECT_EQ(s.col, 1);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(trail(), QStringLiteral("Open Request Entry Form; ").repeated(7));
}

// A patient whose header stays empty, or an out-patient, never keeps the
// doctor and room class of the patient shown before.
TEST_P(ReceivableRequest, EarlierPatientsValuesAreCleared) {
    open(QStringLiteral("240002"), QStringLiteral("I"));
    frmReceivableRequest& f = frmReceivableRequest::Default();
    ASSERT_EQ(f.DoctorCode, QStringLiteral("D102"));
    ASSERT_EQ(f.PatientRoomClass, QStringLiteral("D"));
    Shown s = open(QStringLiteral("888888"), QStringLiteral("I"));
    EXPECT_EQ(s.boxes.join(QString()), QString());
    EXPECT_EQ(s.doctorCode, QString());
    EXPECT_EQ(s.roomClass, QString());
    EXPECT_EQ(f.DoctorCode, QString());

    open(QStringLiteral("240002"), QStringLiteral("I"));
    s = open(QStringLiteral("500002B"), QStringLiteral("O"));
    EXPECT_EQ(s.roomClass, QString());
    EXPECT_EQ(s.doctorCode, QStringLiteral("D101"));
}

// The affiliated-institution label needs the switch and the form's own
// admission type for the number shown; the stock legend follows the
// section's stock departments; the mark-up boxes follow their switches.
TEST_P(ReceivableRequest, GridSetUpFollowsTheSwitches) {
    admissionType(QStringLiteral("240001"), QStringLiteral("TV"));
    admissionType(QStringLiteral("240002"), QStringLiteral("TN"));
    admissionType(QStringLiteral("999999"), QStringLiteral("TV"));
    struct Case {
        const char* name; const char* number; bool tolvaneSwitch; bool markup; bool allowMarkup; const char* inactive;
        bool tolvane; const char* cs; const char* ph;
    };
    const Case cases[] = {
        {"switch off", "240001", false, false, false, "", false, "CS - Orvan Supplies", "PH - Orvan Meds"},
        {"TV admission", "240001", true, true, true, "", true, "CS - Orvan Supplies", "PH - Orvan Meds"},
        {"the in-patient form's code", "240002", true, false, false, "", false, "CS - Orvan Supplies", "PH - Orvan Meds"},
        {"header left empty", "999999", true, false, false, "", false, "CS - Orvan Supplies", "PH - Orvan Meds"},
        {"no supplies department", "240001", false, false, false, "CS", false, "", ""},
        {"no medicines department", "240001", false, false, false, "PH", false, "CS - Orvan Supplies", " - Orvan Meds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modGlobals.gblnIsTolvane = c.tolvaneSwitch;
        modGlobals.gblnIsMarkup = c.markup;
        modGlobals.gblnIsAllowMarkup = c.allowMarkup;
        db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET ZQActive = CASE WHEN RevenueID = ? THEN 'N' "
                                    "ELSE 'Y' END WHERE RevenueID IN ('CS', 'PH')"),
                     {QString::fromLatin1(c.inactive)});
        const Shown s = open(QString::fromLatin1(c.number), QStringLiteral("I"));
        EXPECT_EQ(s.tolvane, c.tolvane);
        EXPECT_EQ(s.stat, c.markup);
        EXPECT_EQ(s.holiday, c.markup);
        EXPECT_EQ(s.statFee, c.allowMarkup);
        EXPECT_EQ(s.cs, QString::fromLatin1(c.cs));
        EXPECT_EQ(s.ph, QString::fromLatin1(c.ph));
    }
}

// The grid is the request forms' charge grid: its captions and widths, the
// Type list, the locked columns, and the cursor on the empty row's Dept.
TEST_P(ReceivableRequest, GridIsTheChargeGrid) {
    ui.onModal(QStringLiteral("frmReceivableRequest"), [](QDialog* d) {
        auto& f = *static_cast<frmReceivableRequest*>(d);
        QStringList headings;
        QList<int> widths;
        for (int c = 0; c < 15; ++c) {
            headings << f.grdInput->rowModel()->column(c).heading;
            widths << f.grdInput->rowModel()->column(c).width;
        }
        EXPECT_EQ(headings, (QStringList{"", "Dept.", "Code", "Examimantion Description", "Type", "Price", "Quantity",
                                         "Amount", "ReaderID", "Reader's Name", "Fee", "WithItems", "LocationID", "",
                                         "InventoryCode"}));
        EXPECT_EQ(widths, (QList<int>{100, 1000, 1000, 4000, 1500, 1000, 1000, 1000, 10, 10, 10, 10, 10, 10, 10}));
        QList<int> locked;
        for (int c = 1; c < 15; ++c)
            if (f.grdInput->isColumnLocked(c))
                locked << c;
        EXPECT_EQ(locked, (QList<int>{3, 5, 7, 8, 9, 10, 11, 12, 13, 14}));
        EXPECT_EQ(f.grdInput->editorKind(4), 2);
        EXPECT_EQ(f.grdInput->editorItems(4), (QStringList{"ROUTINE", "STAT"}));
        EXPECT_EQ(f.grdInput->editorKind(1), 3);
        EXPECT_EQ(f.grdInput->editorKind(2), 3);
    });
    open(QStringLiteral("240001"), QStringLiteral("I"));
}

// The form opens with the focus on the grid's first Dept. cell: the first
// key typed, before any click, opens its editor there.
TEST_P(ReceivableRequest, TheFirstKeyTypedReachesTheFirstDeptCell) {
    QString seen;
    ui.onModal(QStringLiteral("frmReceivableRequest"), [&seen](QDialog* d) {
        auto& f = *static_cast<frmReceivableRequest*>(d);
        if (!f.isVisible())
            f.show();
        f.activateWindow();
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        seen = focus ? focus->objectName() : QStringLiteral("(none)");
        // Each key where the focus is then (the first opens the editor).
        for (const QChar ch : QStringLiteral("ZQ"))
            type(QApplication::focusWidget() ? QApplication::focusWidget() : &f, QString(ch));
        QWidget* editor = f.grdInput->activeEditor();
        auto* box = qobject_cast<QLineEdit*>(editor);
        seen += QStringLiteral(" %1,%2 '%3'")
                    .arg(f.grdInput->CurrentRow())
                    .arg(f.grdInput->CurrentCol())
                    .arg(box ? box->text() : QStringLiteral("(no editor)"));
        f.hide();
    });
    open(QStringLiteral("240001"), QStringLiteral("I"));
    EXPECT_EQ(seen, QStringLiteral("grdInput 1,1 'ZQ'"));
}

// The check boxes have no work: ticking them changes nothing on the form.
TEST_P(ReceivableRequest, CheckBoxesChangeNothing) {
    modGlobals.gblnIsMarkup = true;
    modGlobals.gblnIsAllowMarkup = true;
    ui.onModal(QStringLiteral("frmReceivableRequest"), [this](QDialog* d) {
        auto& f = *static_cast<frmReceivableRequest*>(d);
        const Shown before = read(f);
        const int statements = db().statementCount();
        for (QCheckBox* c : {f.chkStat, f.chkHoliday, f.chkStatFee})
            c->click();
        const Shown after = read(f);
        EXPECT_EQ(after.boxes, before.boxes);
        EXPECT_EQ(after.gross, before.gross);
        EXPECT_EQ(f.grdInput->CellText(1, 7), QString());
        EXPECT_EQ(db().statementCount(), statements);
        EXPECT_FALSE(f.pctMarkup->isVisibleTo(&f));
        EXPECT_FALSE(f.Timer2->isActive());
        EXPECT_EQ(f.Timer2->interval(), 250);
    });
    open(QStringLiteral("240001"), QStringLiteral("I"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Close notes "Click Exit; " under the log-in user, closes the form and
// writes nothing else.
TEST_P(ReceivableRequest, CloseWritesOnlyTheTrail) {
    const int requests = db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster")).toInt();
    bool closed = false;
    ui.onModal(QStringLiteral("frmReceivableRequest"), [&closed](QDialog* d) {
        auto& f = *static_cast<frmReceivableRequest*>(d);
        f.cmdClose->click();
        closed = !f.isVisible();
    });
    open(QStringLiteral("240001"), QStringLiteral("I"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(trail(), QStringLiteral("Open Request Entry Form; Click Exit; "));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster")).toInt(), requests);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogin")).toInt(), 1);
}

// The age the database computes: an empty birth date is today's, a text
// that is no date is "0" without a statement.
TEST_P(ReceivableRequest, ComputeAge) {
    const QDateTime now(QDate(2024, 3, 7), QTime(13, 0));
    EXPECT_EQ(requests::ComputeAge(db(), QStringLiteral("03/08/1990"), now), QStringLiteral("33"));
    EXPECT_EQ(requests::ComputeAge(db(), QStringLiteral("03/07/1990"), now), QStringLiteral("34"));
    EXPECT_EQ(requests::ComputeAge(db(), QString(), now), QStringLiteral("0"));
    const int statements = db().statementCount();
    EXPECT_EQ(requests::ComputeAge(db(), QStringLiteral("not a date"), now), QStringLiteral("0"));
    EXPECT_EQ(db().statementCount(), statements);
}

// A failing statement at opening is shown, and the form does not open (it
// would price for a patient it could not read); the next opening shows the
// patient.
TEST_P(ReceivableRequest, FailureAtOpeningIsShown) {
    db().failNthStatement(1);
    Shown s = open(QStringLiteral("240001"), QStringLiteral("I"));
    db().failNthStatement(0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Injected fault\r\n\r\nPlease notify the IT department."));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
    EXPECT_TRUE(s.boxes.isEmpty()) << "no window shown";
    EXPECT_FALSE(frmReceivableRequest::Default().isVisible());
    ui.clear();
    s = open(QStringLiteral("240001"), QStringLiteral("I"));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(s.row, 1);
    ASSERT_FALSE(s.boxes.isEmpty());
    EXPECT_EQ(s.boxes[0], QStringLiteral("CRUZ"));
}

ORVAN_BOTH_BACKENDS(ReceivableRequest);

} // namespace
} // namespace orvan::test

// The out-patient request form as each of its three callers opens it: the
// main window's "Charge Entry" (modal, after the visit is picked), the
// in-patient list's walk-in path (modal; the list closes after it) and the
// nurse inbox's Process (modeless).
#include "MainMenuFixture.h"
#include "core/Vb.h"
#include "outpatient/frmCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "patients/frmListPatient.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/FlexGrid.h"
#include "WindowKeys.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvan::test {
namespace {

// Fixture for the three callers of the out-patient request form. It seeds one visit (V9B), one
// walk-in (W12) and a nurse request, on top of the main-menu fixture's database.
class OutRequestCallersTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The search objects go into modGlobals bound to the test database, so the forms opened by
        // each caller query the rows seeded below.
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        search->PatientMaster.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        // The dates come from the server clock, so the visit's admission date matches visitDay,
        // which is also taken from serverNow.
        const QDateTime yesterday = db().serverNow().addDays(-1);
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('H9', 'CRUZ', 'ANA')"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DoctorID) "
                                    "VALUES ('V9B', 'H9', ?, 'D001')"),
                     {yesterday});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Age, Sex, "
                                    "DateRegistered) VALUES ('W12', 'SISON', 'LEA', 'DY', '34', 'F', ?)"),
                     {yesterday});
        // The walk-in's paid receipt: two of the section's items.
        for (const auto& [item, amount] : {std::pair{"ABG", 1000.5}, std::pair{"NEB", 250.0}})
            db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, "
                                        "Quantity, Amount, TransDate, ORNumber, Status) VALUES "
                                        "('A1', 'W12', 'SISON, LEA', ?, 'ZQ', 1, ?, ?, 'OR-77', 'P')"),
                         {QString::fromLatin1(item), amount, yesterday});
        // A ward nurse's request for the visit, ordered by another doctor.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "Description, OrderCode, RequestNum, RefNum, RequestDate, RequestingNurse, Remarks, Quantity) "
                                    "VALUES ('V9B', 'H9', 'O', 'ZQ', 'ABG', 'ARTERIAL BLOOD GAS', 'ABG', '9001', '9001', ?, "
                                    "'RN CORA', 'FOR CLEARANCE', 1)"),
                     {yesterday});
        // This log-book row carries DoctorID D002 and amount 1200. The inbox case expects to see
        // both, while the visit itself keeps D001.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, Amount, "
                                    "Quantity, DoctorID, RequestNum) VALUES ('V9B', 'H9', 'O', 'ZQ', 'ABG', 1200, 1, 'D002', '9001')"));
    }
    std::shared_ptr<Dravik::clsPatientSearch> search;
};

// What the opened window shows, read while it is up.
struct Seen {
    bool modal = false;
    QStringList header;   // id, hospital number, last name, room, admission date
    // doctorBox is what the text box shows. doctorKept is the form's mstrDoctorID, which can
    // differ from the box; the loop checks the two separately.
    QString doctorBox, doctorKept, gross, amount;
    QStringList codes;    // the grid's rows below the heading
    bool saveOn = false;
};

Seen seenOn(frmOutRequest& f, bool modal) {
    Seen s;
    s.modal = modal;
    // The admission date is cut to its first ten characters, so only the date part is compared
    // with Vb::DateText.
    s.header = {f.txtIdNum->text(), f.txtHospNum->text(), f.txtLname->text(), f.txtRoom->text(), f.txtAdmDate->text().left(10)};
    s.doctorBox = f.txtDoctorID->text();
    s.doctorKept = f.mstrDoctorID;
    s.gross = f.txtGross->text();
    s.amount = f.txtAmount->text();
    // Row 0 is the heading, so rows are read from 1; trailing blank rows are kept as empty codes.
    for (int r = 1; r < f.grid().RowCount(); ++r)
        s.codes << f.grid().row(r).code.trimmed();
    s.saveOn = f.cmdSave->isEnabled();
    return s;
}

TEST_P(OutRequestCallersTest, EachCallerOpensTheFormWithItsPatient) {
    grant(QStringLiteral("0001"), QStringLiteral("|2"));
    const QString visitDay = Vb::DateText(db().serverNow().addDays(-1).date());
    const QString today = Vb::DateText(QDate::currentDate());
    struct Case {
        const char* name;
        std::function<void(Seen&)> open;
        QStringList header;
        const char* doctorBox;
        QStringList codes;
        const char* gross;
        const char* amount;
        bool modal, saveOn;
    };
    // The handler has to be registered before the opening call: a modal form can only be read from
    // inside the handler while it runs.
    const auto captureModal = [this](Seen& s) {
        ui.onModal(QStringLiteral("frmOutRequest"), [&s](QDialog* d) { s = seenOn(*static_cast<frmOutRequest*>(d), true); });
    };
    const Case cases[] = {
        {"Charge Entry", [this, captureModal](Seen& s) {
             captureModal(s);
             frmMainMenu& m = loadMain();
             // The modal handler registered just above fires inside this click.
             m.fltSubMenu[1]->click();
         },
         {"V9B", "H9", "CRUZ", "OPD", visitDay}, "D001", {""}, "0.00", "", true, false},
        {"the list's walk-in", [captureModal](Seen& s) {
             captureModal(s);
             frmListPatient list;
             list.CashOrNum = QStringLiteral("OR-77");
             // 125050 cents is 1,250.50, the same as the two receipt items (1000.50 + 250.00)
             // seeded for OR-77. The expected gross and amount are 1,250.50.
             list.CashPrice = Money::fromCents(125050);
             list.show();
             list.cboPatientType->setCurrentIndex(1);
             list.txtTextSearch->setText(QStringLiteral("SISON"));
             pressKeyOn(list.txtTextSearch, Qt::Key_Return);
             // ASSERT here returns only from this lambda. The checks after c.open still run
             // against whatever s holds by then.
             ASSERT_EQ(list.mfgrdPatient->TextMatrix(1, 0), QStringLiteral("W12"));
             list.cmdProcess->click();
             EXPECT_FALSE(list.isVisible()) << "the list closes after the form";
         },
         {"W12", "W12", "SISON", "OPD", today}, "", {"ABG", "NEB"}, "1,250.50", "1,250.50", true, true},
        {"the inbox's Process", [](Seen& s) {
             // The inbox is modeless, so no modal handler is involved. The form is read through
             // Default() after events are processed.
             frmCommunication::Default().showModeless();
             QApplication::processEvents();
             frmCommunication& inbox = frmCommunication::Default();
             // Selects the first data row, the nurse request seeded for V9B, before Process is
             // clicked.
             inbox.mfgrdPatient->setCurrentCell(1, 3);
             inbox.cmdChoose->click();
             QApplication::processEvents();
             ASSERT_TRUE(frmOutRequest::hasDefault());
             frmOutRequest& f = frmOutRequest::Default();
             // Modality is read from the form itself; this case expects it to be false.
             s = seenOn(f, f.isModal());
             EXPECT_TRUE(f.isVisible());
             // Closing the form keeps it from lingering into the next case.
             f.close();
         },
         {"V9B", "H9", "CRUZ", "OPD", visitDay}, "D002", {"ABG", ""}, "1,200.00", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded messages, so a message left over from an earlier case cannot fail
        // this one.
        ui.clear();
        Seen s;
        c.open(s);
        QApplication::processEvents();
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(s.modal, c.modal);
        EXPECT_EQ(s.header, c.header);
        EXPECT_EQ(s.doctorBox, QString::fromLatin1(c.doctorBox));
        // Only the V9B cases expect the visit's doctor D001. The walk-in has no visit, so it
        // expects an empty string.
        EXPECT_EQ(s.doctorKept, c.header[0] == QLatin1String("V9B") ? QStringLiteral("D001") : QString())
            << "the visit's doctor is kept whatever the boxes show";
        EXPECT_EQ(s.codes, c.codes);
        EXPECT_EQ(s.gross, QString::fromLatin1(c.gross));
        EXPECT_EQ(s.amount, QString::fromLatin1(c.amount));
        EXPECT_EQ(s.saveOn, c.saveOn);
    }
}

// TEST_P needs an instantiation, and this macro supplies it for the fixture.
ORVAN_BOTH_BACKENDS(OutRequestCallersTest);

} // namespace
} // namespace orvan::test

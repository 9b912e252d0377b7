// The billed-patient search and the account gate: the list, the type and
// table rules, the gate's answers, and the late-charge form opened for the
// selected patient.
#include "HostileText.h"
#include "WindowKeys.h"
#include "ReceivablesFixture.h"
#include "platform/widgets/FlexGrid.h"
#include "receivables/BilledPatientSearch.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/frmReceivableRequest.h"
#include "receivables/frmReceivableSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace orvan::test {
namespace {

namespace rcv = orvan::receivables;

const QString kClosed = QStringLiteral(
    "Patient`s account has already been closed.\r\n"
    "If you have charges to make, pls. notify the Credit/Collections for further instructions.");

class BilledSearch : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every time the late-charge form opens, what it was given.
        ui.onModal(QStringLiteral("frmReceivableRequest"), [this](QDialog* d) {
            auto* f = static_cast<frmReceivableRequest*>(d);
            opened << f->idNumber() + QLatin1Char('/') + f->pType();
            headers << f->txtLname->text();
        });
    }
    // A row of the list as the procedure could return it.
    static rcv::BilledPatientRow listed(const QString& number) {
        return {{QStringLiteral("H1"), number, QStringLiteral("CRUZ")}};
    }
    QStringList listedNumbers(frmReceivableSearch& f) {
        QStringList out;
        for (int r = 1; r < f.grdTable->Rows(); ++r)
            out << f.grdTable->TextMatrix(r, 2);
        return out;
    }
    QStringList opened, headers;
};

// The type follows the last letter; the table follows the numeric test.
TEST(BilledSearchRules, TypeAndTableAreTwoTests) {
    struct Case { const char* number; const char* type; rcv::AccountTable table; };
    const Case cases[] = {
        {"123456", "I", rcv::AccountTable::Admissions},
        {"123456B", "O", rcv::AccountTable::Visits},
        {"123456b", "I", rcv::AccountTable::Visits},
        {"A12345", "I", rcv::AccountTable::Visits},
        {"", "I", rcv::AccountTable::Visits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(rcv::patientTypeOf(QString::fromLatin1(c.number)), QString::fromLatin1(c.type));
        EXPECT_EQ(rcv::accountTableOf(QString::fromLatin1(c.number)), c.table);
    }
}

// Selecting a listed number: the gate reads the table the numeric test
// chooses, and only an account that takes late charges opens the form with
// the trimmed number and its type.
TEST_P(BilledSearch, SelectRunsTheGateOnTheRightTable) {
    person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
    admission({QStringLiteral("123456"), QStringLiteral("H1")});
    admission({QStringLiteral("123457"), QStringLiteral("H1"), QVariant()});
    admission({QStringLiteral("123458"), QStringLiteral("H1"), 0});
    visit({QStringLiteral("123456B"), QStringLiteral("H1")});
    visit({QStringLiteral("123456b"), QStringLiteral("H1")});
    visit({QStringLiteral("A12345"), QStringLiteral("H1")});
    visit({QStringLiteral("777B"), QStringLiteral("H1"), 0});
    // A number that only the admissions hold, ending in a lower-case b, is
    // looked up as a visit: no row.
    admission({QStringLiteral("555b"), QStringLiteral("H1")});

    struct Case { const char* listed; const char* opens; const char* message; const char* caption; };
    const Case cases[] = {
        {"123456", "123456/I", "", ""},
        {"  123456  ", "123456/I", "", ""},
        {"123457", "123457/I", "", ""},                      // LateCharges null
        {"123458", "", "closed", "Message"},                 // LateCharges False
        {"123456B", "123456B/O", "", ""},
        {" 123456B ", "123456B/O", "", ""},
        {"123456b", "123456b/I", "", ""},                    // a visit, but type "I"
        {"A12345", "A12345/I", "", ""},
        {"777B", "", "closed", "Message"},
        {"555b", "", "Patient number not found.", "Notification"},
        {"999999", "", "Patient number not found.", "Notification"},
    };
    frmReceivableSearch f;
    f.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        ui.clear();
        opened.clear();
        f.ShowPatientRows({listed(QString::fromLatin1(c.listed))});
        ASSERT_TRUE(f.cmdSelect->isEnabled());
        f.grdTable->setRow(1);
        f.cmdSelect->click();
        EXPECT_EQ(opened.join(QLatin1Char(',')), QString::fromLatin1(c.opens));
        if (!*c.message) {
            EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1);
        const QString expected = QString::fromLatin1(c.message) == QLatin1String("closed") ? kClosed
                                                                                            : QString::fromLatin1(c.message);
        EXPECT_EQ(ui.messages()[0].text, expected);
        EXPECT_EQ(ui.messages()[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
        EXPECT_TRUE(ui.modalForms().isEmpty());
    }
}

// The list after a search: exactly 20 columns with the headings and widths
// of the layout, the discharge date and 9 to 19 hidden, fields past column
// 19 not shown; a search without rows leaves one empty row and Select (and
// the double-click) unavailable.
TEST_P(BilledSearch, ListLayoutAndEmptyResult) {
    frmReceivableSearch f;
    f.load();
    EXPECT_FALSE(f.cmdSelect->isEnabled());
    rcv::BilledPatientRow wide;
    for (int i = 1; i <= 25; ++i)
        wide.fields << QStringLiteral("F%1").arg(i);
    f.ShowPatientRows({wide});
    ASSERT_EQ(f.grdTable->Cols(), 20);
    const QStringList headings = {"", "Hosp. #", "Adm. #", "Last Name", "First Name", "Middle Name", "Room #",
                                  "Adm. Date", "Dcr. Date", "", "", "", "", "", "", "", "", "", "", ""};
    const int widths[] = {200, 1200, 1400, 2000, 2000, 1300, 1500, 2400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < 20; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(f.grdTable->TextMatrix(0, c), headings[c]);
        EXPECT_EQ(f.grdTable->ColWidth(c), ui::tw(widths[c]) * 15);
        EXPECT_EQ(f.grdTable->isColumnHidden(c), c >= 8);
    }
    EXPECT_EQ(f.grdTable->TextMatrix(1, 1), QStringLiteral("F1"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, 19), QStringLiteral("F19"));
    EXPECT_TRUE(f.cmdSelect->isEnabled());

    f.txtSearch->setText(QStringLiteral("NOBODY"));
    f.SearchPatientList();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(f.grdTable->Rows(), 2);
    EXPECT_EQ(f.grdTable->Cols(), 20);
    EXPECT_EQ(f.grdTable->TextMatrix(1, 1), QString());
    EXPECT_FALSE(f.cmdSelect->isEnabled());
    emit f.grdTable->doubleClicked(f.grdTable->model()->index(1, 2));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.modalForms().isEmpty());
}

// What the stand-in procedure lists: billed patients only, by number or by
// the beginning of the last name (case and blanks around it ignored, an
// apostrophe, '%' and '_' matched as themselves), with nothing typed the
// bills of the server's today.
TEST_P(BilledSearch, WhoIsListed) {
    const QDateTime today(db().serverNow().date(), QTime(0, 5));
    person(QStringLiteral("H1"), QStringLiteral("O'BRIEN"), QStringLiteral("ANA"));
    person(QStringLiteral("H2"), QStringLiteral("OBRA"), QStringLiteral("BEN"));
    person(QStringLiteral("H3"), QStringLiteral("San_tos"), QStringLiteral("CARL"));
    person(QStringLiteral("H4"), QStringLiteral("SANXTOS"), QStringLiteral("DINA"));
    person(QStringLiteral("H5"), QStringLiteral("100%"), QStringLiteral("EVA"));
    person(QStringLiteral("H6"), QStringLiteral("100X"), QStringLiteral("FAY"));
    admission({QStringLiteral("240001"), QStringLiteral("H1")});
    admission({QStringLiteral("240002"), QStringLiteral("H2")});
    admission({QStringLiteral("240003"), QStringLiteral("H3"), 1, today});
    admission({QStringLiteral("240004"), QStringLiteral("H4")});
    admission({QStringLiteral("240005"), QStringLiteral("H1"), 1, QVariant()});   // not billed
    visit({QStringLiteral("500001B"), QStringLiteral("H1"), 1, today});
    visit({QStringLiteral("500002B"), QStringLiteral("H5")});
    visit({QStringLiteral("500003B"), QStringLiteral("H6")});

    struct Case { const char* typed; const char* numbers; };
    const Case cases[] = {
        {"O'BRIEN", "240001,500001B"},
        {"o'b", "240001,500001B"},
        {"  OB  ", "240002"},
        {"SAN_", "240003"},
        {"100%", "500002B"},
        {"240004", "240004"},
        {"H2", "240002"},
        {"240005", ""},
        {"", "240003,500001B"},
        {"x' OR '1'='1", ""},
    };
    frmReceivableSearch f;
    f.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f.txtSearch->setText(QString::fromLatin1(c.typed));
        f.SearchPatientList();
        const QStringList numbers = listedNumbers(f);
        EXPECT_EQ(numbers.join(QLatin1Char(',')).remove(QRegularExpression(QStringLiteral(",+$"))),
                  QString::fromLatin1(c.numbers));
        EXPECT_EQ(f.cmdSelect->isEnabled(), *c.numbers != 0);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(trail(), QString());   // the search writes no trail
}

// Every hostile text is searched as a name or a number and lists nobody.
TEST_P(BilledSearch, HostileTextsListNobody) {
    person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
    admission({QStringLiteral("240001"), QStringLiteral("H1")});
    frmReceivableSearch f;
    f.load();
    for (const QString& t : hostileTexts()) {
        if (t.trimmed().isEmpty() || QStringLiteral("CRUZ").startsWith(t.trimmed().toUpper()))
            continue;
        SCOPED_TRACE(t.toStdString());
        f.txtSearch->setText(t);
        f.SearchPatientList();
        EXPECT_EQ(f.grdTable->TextMatrix(1, 2), QString());
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

// A failing search shows the error's description and leaves the list as it
// was; a failing gate opens nothing.
TEST_P(BilledSearch, FailuresAreShownAndChangeNothing) {
    person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
    admission({QStringLiteral("240001"), QStringLiteral("H1")});
    frmReceivableSearch f;
    f.load();
    f.txtSearch->setText(QStringLiteral("CRUZ"));
    f.SearchPatientList();
    ASSERT_EQ(f.grdTable->TextMatrix(1, 2), QStringLiteral("240001"));

    db().failNthStatement(1);
    f.txtSearch->setText(QStringLiteral("NOBODY"));
    f.SearchPatientList();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Injected fault\r\n\r\nPlease notify the IT department."));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(f.grdTable->TextMatrix(1, 2), QStringLiteral("240001"));
    EXPECT_TRUE(f.cmdSelect->isEnabled());

    ui.clear();
    db().failNthStatement(1);
    f.grdTable->setRow(1);
    f.cmdSelect->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
    EXPECT_TRUE(opened.isEmpty());
}

// Opened as the main menu opens it: no titles but the heading's four
// spaces, no check box, an empty box, the drop-down on "Last Name".  Letters
// typed become capitals, Enter searches, Down puts the list on row 1.
TEST_P(BilledSearch, OpeningAndKeys) {
    person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
    admission({QStringLiteral("240001"), QStringLiteral("H1")});
    frmReceivableSearch f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QString());
    EXPECT_EQ(f.lblLabel[0]->text(), QStringLiteral("    "));
    EXPECT_FALSE(f.chkCurrent->isVisibleTo(&f));
    EXPECT_EQ(f.cmbSearch->count(), 2);
    EXPECT_EQ(f.cmbSearch->currentText(), QStringLiteral("Last Name"));
    EXPECT_EQ(f.cmbSearch->itemText(1), QStringLiteral("Admission #"));
    EXPECT_EQ(f.txtSearch->text(), QString());
    EXPECT_EQ(f.focusWidget(), f.txtSearch);

    type(f.txtSearch, QStringLiteral("cruz"));
    EXPECT_EQ(f.txtSearch->text(), QStringLiteral("CRUZ"));
    press(f.txtSearch, Qt::Key_Return);
    EXPECT_EQ(f.grdTable->TextMatrix(1, 2), QStringLiteral("240001"));
    EXPECT_TRUE(f.cmdSelect->isEnabled());
    press(f.txtSearch, Qt::Key_Down);
    EXPECT_EQ(f.grdTable->Row(), 1);
    EXPECT_EQ(f.focusWidget(), f.grdTable);
    f.close();
}

// A search that found rows leaves the list on row 1, so Select opens that
// patient at once (and the older receivable form reads it as the current
// one); Esc anywhere, like "&Close", closes the search.
TEST_P(BilledSearch, SelectAtOnceAndEscCloses) {
    person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
    admission({QStringLiteral("240001"), QStringLiteral("H1")});
    for (const char* where : {"search box", "list", "close button"}) {
        SCOPED_TRACE(where);
        opened.clear();
        frmReceivableSearch f;
        f.show();
        type(f.txtSearch, QStringLiteral("CRUZ"));
        press(f.txtSearch, Qt::Key_Return);
        EXPECT_EQ(f.grdTable->Row(), 1);
        EXPECT_EQ(rcv::currentBilledPatient().idNumber, QStringLiteral("240001"));
        f.cmdSelect->click();
        EXPECT_EQ(opened, QStringList{"240001/I"});
        QWidget* target = where == std::string("list") ? static_cast<QWidget*>(f.grdTable)
                          : where == std::string("close button") ? static_cast<QWidget*>(f.cmdClose)
                                                                  : static_cast<QWidget*>(f.txtSearch);
        pressKeyOn(target, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(rcv::currentBilledPatient().idNumber, QString());
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A caller's captions and first text are applied at load.
TEST_P(BilledSearch, CallerCaptions) {
    frmReceivableSearch f;
    f.ListCaption = QStringLiteral("Billed Patients");
    f.CurrentCaption = QStringLiteral("This Month Only");
    f.PatientRecord = QStringLiteral("CRUZ");
    f.load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Billed Patients"));
    EXPECT_EQ(f.lblLabel[0]->text(), QStringLiteral("Billed Patients    "));
    EXPECT_TRUE(f.chkCurrent->isVisibleTo(&f));
    EXPECT_TRUE(f.chkCurrent->isChecked());
    EXPECT_EQ(f.chkCurrent->text(), QStringLiteral("This Month Only"));
    EXPECT_EQ(f.txtSearch->text(), QStringLiteral("CRUZ"));
}

// The form is opened with the number and type set, each time afresh, and
// the list is as it was when it closes; double-click does what Select does.
TEST_P(BilledSearch, TheFormOpensAfreshAndTheListStays) {
    person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
    person(QStringLiteral("H2"), QStringLiteral("CRUZADO"), QStringLiteral("BEN"));
    admission({QStringLiteral("240001"), QStringLiteral("H1")});
    visit({QStringLiteral("500001B"), QStringLiteral("H2")});
    frmReceivableSearch f;
    f.load();
    f.txtSearch->setText(QStringLiteral("CRUZ"));
    f.SearchPatientList();
    ASSERT_EQ(listedNumbers(f), (QStringList{"240001", "500001B"}));
    const int statements = db().statementCount();

    f.grdTable->setRow(1);
    f.cmdSelect->click();
    f.cmdSelect->click();
    f.grdTable->setRow(2);
    emit f.grdTable->doubleClicked(f.grdTable->model()->index(2, 3));
    EXPECT_EQ(opened, (QStringList{"240001/I", "240001/I", "500001B/O"}));
    EXPECT_EQ(headers, (QStringList{"CRUZ", "CRUZ", "CRUZADO"}));
    EXPECT_EQ(ui.modalForms(), (QStringList{"frmReceivableRequest", "frmReceivableRequest", "frmReceivableRequest"}));
    EXPECT_EQ(listedNumbers(f), (QStringList{"240001", "500001B"}));
    EXPECT_EQ(f.txtSearch->text(), QStringLiteral("CRUZ"));
    EXPECT_EQ(f.grdTable->Row(), 2);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_GT(db().statementCount(), statements);
    // Only the form's own opening notes reach the trail.
    EXPECT_EQ(trail(), QStringLiteral("Open Request Entry Form; Open Request Entry Form; Open Request Entry Form; "));
}

ORVAN_BOTH_BACKENDS(BilledSearch);

} // namespace
} // namespace orvan::test

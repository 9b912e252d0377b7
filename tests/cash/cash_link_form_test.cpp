// The cash link's three windows under the offscreen platform, from the
// in-patient list's "C&ash Link" to the saved requests.
#include "CashLinkFixture.h"
#include "GridFit.h"
#include "MasterNames.h"
#include "SaveFaults.h"
#include "WindowFit.h"
#include "cash/frmAddWalkIn.h"
#include "cash/frmCashPatient.h"
#include "cash/frmListCashComm.h"
#include "cash/frmOutPatient.h"
#include "patients/frmListPatient.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/PickedNameBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

class CashLinkForm : public CashLinkTest {
protected:
    void SetUp() override {
        CashLinkTest::SetUp();
        // Both remembered states are cleared after the base setup, because later checks read them
        // back (the kept receipt after Choose, the kept cash flag after the searches) and a value
        // left over from an earlier test would pass or fail them wrongly.
        frmCashPatient::kept() = {};
        frmOutPatient::kept() = {};
    }
    // The entry's header and grid as one text, to compare whole.
    static QString shown(frmOutPatient& e) {
        // The fourteen header boxes come first in a fixed order, then the sex, then the checked
        // civil statuses, then one comma-joined group of columns 1 to 7 per grid row, all joined
        // by '|'. Tests compare the whole entry as one string this way.
        QStringList out{e.txtHospNo->text(), e.txtOPDNo->text(), e.txtRoomNo->text(), e.txtSname->text(), e.txtFname->text(),
                        e.txtMname->text(), e.txtBirth->text(), e.txtAge->text(), e.txtHouse->text(), e.txtBarangay->text(),
                        e.txtTown->text(), e.txtDoctorID->text(), e.txtDoctor->text(), e.txtORNo->text()};
        // Only the first sex button is read, so an entry with neither button checked also reports
        // Female.
        out << (e.optSex[0]->isChecked() ? "Male" : "Female");
        // Every checked civil-status button of the six adds its text, so none checked adds nothing
        // and the string loses a field.
        for (int i = 0; i < 6; ++i)
            if (e.optCivil[size_t(i)]->isChecked())
                out << e.optCivil[size_t(i)]->text();
        // Row 0 and column 0 are skipped. An entry with one blank grid row still adds ",,,,,,",
        // which is seven empty cells.
        for (int r = 1; r < e.grdTable->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 7; ++c)
                cells << e.grdTable->TextMatrix(r, c);
            out << cells.join(',');
        }
        return out.join('|');
    }
    // A listing opened as the list's Choose opens it.
    std::unique_ptr<frmCashPatient> listing(const QString& patientName, const QString& receipt) {
        // The patient name is set before load() and the receipt after it, so the receipt box holds
        // the value passed in whatever load() fills. The caller owns the returned window.
        auto l = std::make_unique<frmCashPatient>();
        l->PatientName = patientName;
        l->load();
        l->txtAssessNum->setText(receipt);
        l->show();
        return l;
    }
    // Fourteen empty boxes joined by '|' make thirteen separators, and the separator before "Male"
    // makes fourteen. Then come the default sex and civil status, and one row of seven empty cells
    // (six commas).
    static constexpr const char* kEmpty = "||||||||||||||Male|Single|,,,,,,";
};

TEST_P(CashLinkForm, TheButtonListsTheOpenItemsOrSaysThereAreNone) {
    frmListPatient patients;
    patients.show();
    EXPECT_TRUE(patients.cmdCashLink->isVisibleTo(&patients));
    EXPECT_TRUE(patients.cmdCashLink->isEnabled());
    EXPECT_FALSE(patients.cmdInPatientCash->isVisibleTo(&patients));
    // Only an item without a receipt is stored here, so the button finds nothing to list.
    item("", "DELA PAZ, JUAN REYES", "ABG");    // not paid yet
    patients.cmdCashLink->click();
    // Exactly one message is expected, and no list window may open after it.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "No data found.");
    EXPECT_EQ(ui.messages()[0].caption, "Message");
    EXPECT_TRUE(ui.modalForms().isEmpty());

    // Recorded messages and modal windows are dropped so the second click is judged alone.
    ui.clear();
    walkInPaid();
    item("OR700", "DELA PAZ, JUAN REYES", "D001", "MD", 1, "500.00");
    item("OR701", "DELA PAZ, JUAN REYES", "NEB", "ZQ", 1, "350.00", "R");
    // The handler runs while the list is modal and ends by clicking Cancel, which closes the list
    // so click() returns.
    ui.onModal("frmListCashComm", [&](QDialog* d) {
        auto* list = static_cast<frmListCashComm*>(d);
        EXPECT_EQ(list->windowTitle(), "List of Cash Patients");
        EXPECT_EQ(list->grdPatient->Cols(), 8);
        // The columns widen to what they hold, a grown one taking the room
        // others spare before the list scrolls sideways.
        expectGridFits(*list->grdPatient);
        EXPECT_EQ(fit::spareFaults(*list->grdPatient), QStringList{});
        QStringList rows;
        // Each row is reduced to its receipt and code columns. The doctor's item and the OR701
        // item stay out, which leaves two rows.
        for (int r = 1; r < list->grdPatient->Rows(); ++r)
            rows << list->grdPatient->TextMatrix(r, 1) + " " + list->grdPatient->TextMatrix(r, 3);
        EXPECT_EQ(rows, (QStringList{"OR700 ABG", "OR700 NEB"}));
        // Enter in the name box reloads the whole list, whatever is typed.
        type(list->txtTextSearch, "zz");
        EXPECT_EQ(list->txtTextSearch->text(), "ZZ");
        press(list->txtTextSearch, Qt::Key_Return);
        // The typed text does not narrow the search: both rows are listed again.
        EXPECT_EQ(list->rows().size(), 2);
        list->cmdCancel->click();
    });
    patients.cmdCashLink->click();
    EXPECT_EQ(ui.modalForms(), QStringList{"frmListCashComm"});
    EXPECT_TRUE(ui.messages().isEmpty());
    // Opening and cancelling the list adds nothing to the trail beyond the patient list's own
    // opening.
    EXPECT_EQ(trail(), "Open List of Patient Form; ") << "closing the list writes nothing";
    patients.close();
}

// The cashier matches the O.R. number on the receipt: every cell of the list
// shows whole at the widest values it holds, the columns passing the list's
// width scrolled to sideways.
TEST_P(CashLinkForm, TheListShowsItsLongestValuesWhole) {
    // This row carries the widest values the test uses: a ten-character receipt, a long name, a
    // quantity of 12, an amount of 123456.00 and a ten-digit last field.
    item("OR89123456", "VERGARA, CORAZON DELA CRUZ-MAGSAYSAY", "ABGSPIRO1", "ZQ", 12, "123456.00", "P", "0012345678");
    item("OR90123457", "DELA PAZ, JUAN REYES", "NEBULIZATION", "ZQ", 1, "350.00");
    frmListCashComm list;
    list.show();
    // The count includes the header row: one header plus the two items gives 3.
    ASSERT_EQ(list.grdPatient->Rows(), 3);
    expectGridFits(*list.grdPatient);
    list.close();
}

// The listing's heading names the patient whole, however long the name the
// assessment keeps: the masters' last, first and middle names of 60
// characters each, joined (183), in wide letters, of short words and of one
// unbroken word each (a part wider than a line breaks where the line ends):
// it runs over the lines it needs, nothing under it, every line inside it.
TEST_P(CashLinkForm, TheListingNamesALongNameWhole) {
    using namespace orvan::test::masterNames;
    const QString wide = QStringLiteral("WMWMW MWMWM WMWMW MWMWM WMWMW MWMWM WMWMW MWMWM WMWMW MWMWMW");
    // The two 60-character halves below depend on this length to reach the 183 asserted later.
    ASSERT_EQ(wide.size(), 60);
    // The first name is built as 60 + 2 (", ") + 60 + 1 (" ") + 60 = 183 characters. The first
    // part, "MONTENEGRO-...CASTELLANOS WMWMWMWMWMW", is itself 60 characters.
    for (const QString& name : {QStringLiteral("MONTENEGRO-VILLANUEVA DE LOS REYES Y CASTELLANOS WMWMWMWMWMW, ") + wide +
                                    QLatin1Char(' ') + wide,
                                wordsJoined()}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(name.size(), 183);
        // Every assessment is deleted on each pass, so row 1 of the list is always the name under
        // test.
        db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
        item("OR1", name, "ABG");
        frmListCashComm list;
        list.show();
        QStringList faults;
        QString shown;
        ui.onModal("frmCashPatient", [&](QDialog* d) {
            auto* l = static_cast<frmCashPatient*>(d);
            l->show();
            // Pending events are processed so the heading has laid itself out before its text and
            // its faults are read.
            QApplication::processEvents();
            shown = l->lblPatientName->toPlainText();
            // The heading's own faults (the search box under it holds the
            // last name as its own box does).
            faults = windowFaults(*l).filter(
                QRegularExpression(QStringLiteral("^(lblPatientName|picHeader|lblSearchFrom|cboSearchBy)")));
        });
        list.grdPatient->setCurrentCell(1, 2);
        list.cmdChoose->click();
        // The heading must hold the name unchanged, with no characters cut or replaced.
        EXPECT_EQ(shown, name);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        list.close();
    }
}

// Display opens the entry over a walk-in whose names fill what the master
// keeps: each name box shows its name whole, as the assessment did.
TEST_P(CashLinkForm, TheEntryShowsALongWalkInNameWhole) {
    const QString last = QStringLiteral("MONTENEGRO-VILLANUEVA DE LOS REYES Y CASTELLANOS");
    // (59: the window check reads a read-only box filled to its limit as cut.)
    const QString first = QStringLiteral("MARIA CONCEPCION ESPERANZA DE LA SANTISIMA TRINIDAD GUADALU");
    const QString middle = QStringLiteral("BUENAVENTURA-DELGADO Y SANTISTEBAN DE LA CRUZ-VILLAVICENCIO");
    // The fixture's walk-in W7 is given the long names through bound parameters, so the quote-free
    // values reach the table as they are.
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbCashPatient SET LastName = ?, FirstName = ?, MiddleName = ? "
                                "WHERE HospNum = 'W7'"),
                 {last, first, middle});
    // The names are joined as "last, first middle", the shape in which the listing receives a
    // patient name.
    const QString name = last + ", " + first + " " + middle;
    item("OR700", name, "ABG");
    QStringList names, faults;
    ui.onModal("frmOutPatient", [&](QDialog* d) {
        auto* e = static_cast<frmOutPatient*>(d);
        e->show();
        QApplication::processEvents();
        names = {e->txtSname->text(), e->txtFname->text(), e->txtMname->text()};
        faults = windowFaults(*e);
    });
    auto l = listing(name, "OR700");
    // The long last name must still find the one walk-in before Display can fill the entry.
    ASSERT_EQ(l->rows().size(), 1);
    l->cmdDisplay->click();
    EXPECT_EQ(names, (QStringList{last, first, middle}));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// An in-patient's attending doctor of the masters' widest names shows whole
// on the entry; the requests keep his code.
TEST_P(CashLinkForm, TheEntryShowsTheAttendingDoctorWhole) {
    using namespace masterNames;
    // A doctor with the masters' widest names is added and made the attending doctor of in-patient
    // 240001, so the entry must show this doctor.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('W009', ?, ?, ?)"),
                 {kWordLast, kWordFirst, kWordMiddle});
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr1 = 'W009' WHERE IdNum = '240001'"));
    item("OR9", "SISON, ANA LIM", "NEB", "ZQ", 1, "350.00", "P", "00100001");
    QString doctor;
    QStringList faults;
    ui.onModal("frmOutPatient", [&](QDialog* d) {
        auto* e = static_cast<frmOutPatient*>(d);
        e->show();
        QApplication::processEvents();
        doctor = e->txtDoctor->text();
        faults = windowFaults(*e);
        e->cmdSave->click();
    });
    auto in = listing("SISON, ANA LIM", "OR9");
    // The search is switched to in-patients, and Return in the name box opens the entry for that
    // id. The handler above saves from it.
    in->cboSearchBy->setCurrentText("In-Patient");
    in->txtName->setText("240001");
    press(in->txtName, Qt::Key_Return);
    // The doctor box shows "last, first" only; the middle name is not part of it.
    EXPECT_EQ(doctor, kWordLast + ", " + kWordFirst);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_EQ(ui.lastText(), "Requests has been saved.");
    // The saved request stores the doctor's code, not the name shown.
    EXPECT_EQ(db().scalar("SELECT DoctorID FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = 'OR9'").toString(), "W009");
}

// Three names test the last-name rule: the text before a comma, else the first word ("SISON ANA"
// gives "SISON").
TEST_P(CashLinkForm, ChooseOpensTheListingByTheLastName) {
    item("OR1", "DELA PAZ, JUAN REYES", "ABG");
    item("OR2", "SISON ANA", "NEB");
    item("OR3", "O'BRIEN, PAT", "NEB");
    frmListCashComm list;
    list.show();
    QStringList seen;
    ui.onModal("frmCashPatient", [&](QDialog* d) {
        auto* l = static_cast<frmCashPatient*>(d);
        seen << QStringList{l->windowTitle(), l->lblPatientName->toPlainText(), l->txtName->text(), l->txtAssessNum->text(),
                            l->txtItemID->text(), l->cboSearchBy->currentText(), QString::number(l->rows().size())}
                    .join('|');
    });
    // Each pass picks the next row and clicks Choose, so the handler records one listing per item
    // in row order.
    for (int r = 1; r <= 3; ++r) {
        list.grdPatient->setCurrentCell(r, 2);
        list.cmdChoose->click();
    }
    // Only the first last name finds a walk-in (1 row); the other two find none (0). Each listing
    // also carries its receipt and code, and starts on Walk In.
    EXPECT_EQ(seen, (QStringList{"Cash Patient Listing|DELA PAZ, JUAN REYES|DELA PAZ|OR1|ABG|Walk In|1",
                                 "Cash Patient Listing|SISON ANA|SISON|OR2|NEB|Walk In|0",
                                 "Cash Patient Listing|O'BRIEN, PAT|O'BRIEN|OR3|NEB|Walk In|0"}));
    EXPECT_EQ(frmCashPatient::kept().assessNum, "OR3") << "the boxes keep the last item";
    list.close();

    // An empty list: Choose and the double-click do nothing.
    db().execute("DELETE FROM BILLING.tbCashAssessment");
    frmListCashComm none;
    none.show();
    none.cmdChoose->click();
    // The three listings opened above are still the only modal windows: Choose on an empty list
    // opens nothing.
    EXPECT_EQ(ui.modalForms().size(), 3);
    none.close();
}

TEST_P(CashLinkForm, WalkInDisplayFillsTheEntryWhichSavesTheRequests) {
    walkInPaid();
    frmListCashComm list;
    // Handlers are registered before anything opens. showModal() below then drives the whole
    // chain: list, listing, Display, entry, Save.
    ui.onModal("frmListCashComm", [&](QDialog*) {
        list.grdPatient->setCurrentCell(1, 1);
        list.cmdChoose->click();
    });
    ui.onModal("frmCashPatient", [&](QDialog* d) {
        auto* l = static_cast<frmCashPatient*>(d);
        EXPECT_TRUE(l->cmdAddNew->isEnabled());
        EXPECT_EQ(l->rows().size(), 1);
        l->cmdDisplay->click();
    });
    ui.onModal("frmOutPatient", [&](QDialog* d) {
        auto* e = static_cast<frmOutPatient*>(d);
        // The shared exam loader no longer exists once the entry opens.
        EXPECT_FALSE(modGlobals.gclsLoadExam.exists()) << "released when the listing closed";
        EXPECT_EQ(e->windowTitle(), "Out-Patient Request Entry");
        // The grid shows the paid lines, with a price of 350.00 times a quantity of 2 giving
        // 700.00 for NEB. The header comes from the walk-in and the receipt.
        EXPECT_EQ(shown(*e), "W7|W7|OPD|DELA PAZ|JUAN|REYES|04/09/1985|40|12 RIZAL AVE.|BRGY. 3|PORT ALDEN, EAST RIDGE|||OR700|"
                             "Male|Married|ZQ,ABG,ARTERIAL BLOOD GAS,1200.00,1,1200.00,A|ZQ,NEB,NEBULIZATION,350.00,2,700.00,A");
        // The entry is opened in cash mode, not nursing mode, and printing stays off.
        EXPECT_FALSE(e->NursingRequest);
        EXPECT_TRUE(e->CashRequest);
        EXPECT_FALSE(e->cmdPrint->isEnabled());
        e->cmdSave->click();
    });
    // Showing the list modally fires the handlers in the order the windows open.
    list.showModal();
    EXPECT_EQ(ui.texts(), QStringList{"Requests has been saved."});
    EXPECT_EQ(ui.modalForms(), (QStringList{"frmListCashComm", "frmCashPatient", "frmOutPatient"}));
    EXPECT_EQ(trail(), "Open Cash Patient Listing Form; Click Display and Exit Cash Patient Listing Form; "
                       "Exit Cash Patient Listing Form; Open Out-Patient Request Entry Form; Click Save; "
                       "Exit Out-Patient Request Entry Form; ");
    // Both requests are written as out-patient requests under the receipt.
    EXPECT_EQ(count("CLINICAL_AREA.tbOrvanMaster", "RefNum = 'OR700' AND PatientType = 'O'"), 2);
    // The requests wait for their results; the items leave the list.
    EXPECT_EQ(count("CLINICAL_AREA.tbOrvanMaster", "RequestStatus = 'X' AND Formtype IN ('A', 'B')"), 2);
    // The results-entry procedure finds the two requests by the patient's last name.
    EXPECT_EQ(db().callProcedure("CLINICAL_AREA.sp_orvanGetResultsEntry", {"DELA PAZ"}).recordCount(), 2);
    // The list keeps its rows until Search is clicked. Only then do the linked items drop out.
    EXPECT_EQ(list.rows().size(), 2) << "the list is not searched again";
    list.cmdSearch->click();
    EXPECT_EQ(list.rows().size(), 0);
    EXPECT_TRUE(db().callProcedure("CLINICAL_AREA.sp_orvangetcashexam", {"OR700"}).isEmpty());
}

TEST_P(CashLinkForm, InAndOutPatientsThroughTheDepartmentSearch) {
    // This item is paid for in-patient 00100001 and carries the receipt OR9.
    item("OR9", "SISON, ANA LIM", "NEB", "ZQ", 1, "350.00", "P", "00100001");
    QStringList filled;
    ui.onModal("frmOutPatient", [&](QDialog* d) { filled << shown(*static_cast<frmOutPatient*>(d)); });

    auto in = listing("SISON, ANA LIM", "OR9");
    // Add New is disabled for the In-Patient and Out-Patient kinds.
    in->cboSearchBy->setCurrentText("In-Patient");
    EXPECT_FALSE(in->cmdAddNew->isEnabled());
    in->txtName->setText("240001");
    press(in->txtName, Qt::Key_Return);
    // Return with a found id hides the listing once the entry has opened.
    EXPECT_FALSE(in->isVisible());

    // The out-patient listing has no receipt, so its entry gets no paid lines: one blank grid row
    // and an empty receipt box.
    auto out = listing("LACSON, PEDRO", "");
    out->cboSearchBy->setCurrentText("Out-Patient");
    EXPECT_FALSE(out->cmdAddNew->isEnabled());
    out->txtName->setText("500001B");
    out->cmdSearch->click();
    // The in-patient entry takes its room, doctor and receipt line from the stored data. The
    // out-patient entry shows the OPD marker in place of a room, has no doctor, and shows the
    // blank row.
    EXPECT_EQ(filled, (QStringList{
                          "00100001|240001|301|SISON|ANA|LIM|01/02/1970|56|5 MABINI ST.|SAN ROQUE|PORT ALDEN, EAST RIDGE|D001|"
                          "SANTOS, RAMON|OR9|Female|Widow/er|ZQ,NEB,NEBULIZATION,350.00,1,350.00,A",
                          "00100002|500001B|OPD|LACSON|PEDRO|CRUZ|06/30/1990|36|7 LUNA ST.|POBLACION|WEST HAVEN, NORTH BAY|||"
                          "|Male|Single|,,,,,,"}));
    // The last entry opened through a listing is kept in cash mode.
    EXPECT_TRUE(frmOutPatient::kept().CashRequest);
}

TEST_P(CashLinkForm, DisplayAfterTheKindChangedOpensAnEmptyEntry) {
    walkInPaid();
    QStringList filled;
    ui.onModal("frmOutPatient", [&](QDialog* d) { filled << shown(*static_cast<frmOutPatient*>(d)); });
    auto first = listing("DELA PAZ, JUAN", "OR700");
    // The first Display opens the walk-in's filled entry.
    first->cmdDisplay->click();
    auto second = listing("DELA PAZ, JUAN", "OR700");
    ASSERT_EQ(second->rows().size(), 1);
    // Changing the kind to Out-Patient before Display makes the entry open empty, matching kEmpty.
    second->cboSearchBy->setCurrentText("Out-Patient");
    second->cmdDisplay->click();
    ASSERT_EQ(filled.size(), 2);
    EXPECT_TRUE(filled[0].startsWith("W7|W7|OPD|DELA PAZ"));
    EXPECT_EQ(filled[1], kEmpty);

    // Nobody found: Display asks for a name.
    auto nobody = listing("NOBODY", "OR700");
    // When the name matches no one, Display refuses with a message and the listing stays open.
    nobody->cmdDisplay->click();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().back().text, "Select a name first!");
    EXPECT_EQ(ui.messages().back().caption, "Outpatient Listing");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(nobody->isVisible());
    nobody->close();
}

TEST_P(CashLinkForm, AddWalkInListsTheNewPatientAtOnce) {
    auto l = listing("DELA PAZ, JUAN", "");
    l->txtName->setText("DELA");
    // Add New is disabled while the kind is In-Patient and enabled again for Walk In.
    l->cboSearchBy->setCurrentText("In-Patient");
    EXPECT_FALSE(l->cmdAddNew->isEnabled());
    l->cboSearchBy->setCurrentText("Walk In");
    ASSERT_TRUE(l->cmdAddNew->isEnabled());
    // The added walk-in's last name starts with the "DELA" search text, so it belongs in the
    // refreshed list.
    ui.onModal("frmAddWalkIn", [&](QDialog* d) {
        auto* w = static_cast<frmAddWalkIn*>(d);
        w->txtLastName->setText("DELA ROSA");
        w->txtFirstName->setText("LUZ");
        w->cmdSave->click();
    });
    l->cmdAddNew->click();
    // The new walk-in appears as the second row without another search.
    EXPECT_EQ(l->rows().size(), 2);
    EXPECT_EQ(l->rows().row(1).lastName, "DELA ROSA");
    l->cmdClose->click();
    // The trail must end with the listing's exit written twice.
    EXPECT_TRUE(trail().endsWith("Exit Cash Patient Listing Form; Exit Cash Patient Listing Form; "));
}

// The box takes no key it would throw away: it is read-only.
TEST_P(CashLinkForm, TheEntryBoxShowsACellAndNeverWritesIt) {
    frmOutPatient e;
    // One line with a quantity of 2 and an amount of 700.00 gives a cell that can hold the edit
    // box.
    e.setExamRows({{"ZQ", "NEB", "NEBULIZATION", "350.00", "2", "700.00", "A"}});
    e.show();
    e.grdTable->setFocus();
    // Column 5 is the quantity. The box opens over it with the whole text selected.
    e.grdTable->setCurrentCell(1, 5);
    ASSERT_TRUE(e.txtEntry->isVisible());
    EXPECT_EQ(e.txtEntry->text(), "2");
    EXPECT_EQ(e.txtEntry->selectedText(), "2");
    EXPECT_TRUE(e.txtEntry->isReadOnly());
    // The typed "9" and Return change neither the box nor the cell.
    type(e.txtEntry, "9");
    press(e.txtEntry, Qt::Key_Return);
    EXPECT_EQ(e.txtEntry->text(), "2") << "the box shows what is saved";
    // Over column 6 the box is hidden.
    e.grdTable->setCurrentCell(1, 6);   // a locked column
    EXPECT_FALSE(e.txtEntry->isVisible());
    EXPECT_EQ(e.grdTable->TextMatrix(1, 5), "2");
    // Over column 2 the box shows again, now with that cell's text.
    e.grdTable->setCurrentCell(1, 2);
    EXPECT_TRUE(e.txtEntry->isVisible());
    EXPECT_EQ(e.txtEntry->text(), "NEB");
    e.close();
}

TEST_P(CashLinkForm, SaveRefusalsAndFailuresKeepTheWindowOpen) {
    walkInPaid();
    // The second paid line has no quantity and no amount, which is what the quantity check refuses
    // outside a receipt save.
    const std::vector<cash::CashExamLine> paid = {{"ZQ", "ABG", "ARTERIAL BLOOD GAS", "1200.00", "1", "1200.00", "A"},
                                                  {"ZQ", "NEB", "NEBULIZATION", "350.00", "", "", "A"}};
    struct Case {
        const char* name;
        QString receipt;
        std::function<void()> before;
        QString text, caption;
        ui::Icon icon;
        // A value of 0 means no statement is made to fail.
        int failAt = 0;
    };
    const Case cases[] = {
        {"no quantity", "or700", {}, "Please indicate the quantity for the exam 'NEBULIZATION'.", "Outpatient Charges",
         ui::Icon::Information},
        {"linked meanwhile", "OR700", [&] { db().execute("UPDATE BILLING.tbCashAssessment SET OrvanUsed = 'LINKED' WHERE ItemID = 'NEB'"); },
         "This paid item was already linked. Nothing was saved.", "Outpatient Charges", ui::Icon::Exclamation},
        {"a failing statement", "OR700", [&] { db().execute("UPDATE BILLING.tbCashAssessment SET OrvanUsed = NULL"); },
         "The charges were not saved: ", "", ui::Icon::Critical, 4},
    };
    for (const Case& c : cases) {
        ui.clear();
        frmOutPatient e;
        e.setExamRows(paid);
        e.txtORNo->setText(c.receipt);
        e.show();
        if (c.before)
            c.before();
        // The rows are read after the case's own change, so only the save itself must leave them
        // untouched.
        const QStringList before = everyRow(db());
        if (c.failAt)
            db().failNthStatement(c.failAt);
        e.cmdSave->click();
        ASSERT_EQ(ui.messages().size(), 1) << c.name;
        EXPECT_TRUE(ui.messages()[0].text.startsWith(c.text)) << c.name << ": " << ui.messages()[0].text.toStdString();
        // The caption is compared only when the case gives one.
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(ui.messages()[0].caption, c.caption) << c.name;
        }
        EXPECT_EQ(ui.messages()[0].icon, c.icon) << c.name;
        EXPECT_TRUE(e.isVisible()) << c.name;
        EXPECT_EQ(everyRow(db()), before) << c.name;
        if (QString(c.name) == "no quantity") {
            // The refusal moves to the offending cell: grid row 2 (row 0 is the header) and the
            // quantity column 5, with the edit box shown.
            EXPECT_EQ(e.grdTable->Row(), 2);
            EXPECT_EQ(e.grdTable->Col(), 5);
            EXPECT_TRUE(e.txtEntry->isVisibleTo(&e));
        }
        e.close();
    }
    // An empty form.
    ui.clear();
    frmOutPatient empty;
    empty.show();
    // An entry with no lines is refused before any check of quantities.
    empty.cmdSave->click();
    EXPECT_EQ(ui.texts(), QStringList{"There are no entries to be saved."});
    EXPECT_TRUE(empty.isVisible());
    empty.cmdClose->click();
    // Close ends the entry and writes both the click and the exit to the trail.
    EXPECT_TRUE(trail().endsWith("Click Close; Exit Out-Patient Request Entry Form; "));
}

// The TEST_P cases above run only once they are instantiated, and this macro is applied to the
// fixture for that.
ORVAN_BOTH_BACKENDS(CashLinkForm);

} // namespace
} // namespace orvan::test

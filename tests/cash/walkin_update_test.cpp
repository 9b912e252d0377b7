// The older walk-in update: its procedures, its save and its window.
#include "SaveFaults.h"
#include "WalkInFixture.h"
#include "cash/WalkInUpdate.h"
#include "cash/frmWalkInUpdate.h"
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/widgets/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

// Seeds two walk-ins. W5 is complete, with an apostrophe in its name and an empty civil status
// code. W6 has mostly NULLs and civil status '2'.
class WalkInUpdate : public WalkInTest {
protected:
    void SetUp() override {
        WalkInTest::SetUp();
        // No seeding when the base set-up skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The doubled quote stores D'ANGELO. The birth date is bound as 1996-05-01 at midnight.
        db().execute("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex, "
                     "CivilStatusID, Address1, Address2, Address3, ZipCode) VALUES "
                     "('W5', 'D''ANGELO', 'RITA', 'CRUZ', ?, '30', 'F', '', '9 LUNA ST.', 'BRGY. 2', 'PORT ALDEN', 'EAST RIDGE'), "
                     "('W6', 'DAVID', NULL, NULL, NULL, NULL, 'M', '2', NULL, NULL, NULL, NULL)",
                     {QDateTime(QDate(1996, 5, 1), QTime(0, 0))});
    }
    // Joins the eleven columns with '|' in the order of the SELECT. A NULL birth date gives an
    // empty field, so section(3, 3) is the birth date and section(9) is the town and province.
    // Only row 0 is read, so the number must exist.
    QString stored(const QString& hosp) {
        const db::Recordset rs = db().query("SELECT LastName, FirstName, MiddleName, BirthDate, Age, Sex, CivilStatusID, Address1, "
                                            "Address2, Address3, ZipCode FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?",
                                            {hosp});
        QStringList out;
        for (const QString& f : rs.fieldNames())
            out << (f.compare("BirthDate", Qt::CaseInsensitive) == 0 && !rs.isNull(f) ? rs.dateTime(0, f).date().toString("MM/dd/yyyy") : rs.text(0, f));
        return out.join('|');
    }
    // Counts the update log lines whose Activity equals the given text exactly.
    int logs(const QString& remarks) {
        return db().scalar("SELECT COUNT(*) FROM BUILD_FILE.tbBuildLogUserUpdate WHERE Activity = ?", {remarks}).toInt();
    }
};

TEST_P(WalkInUpdate, SearchAndLoadWithEmptyCodesAndNulls) {
    // Mode "0" searches by last name: "D'A" finds only D'ANGELO, and "D" finds both walk-ins.
    const auto found = cash::listWalkIns(db(), "0", "D'A");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].hospNum + "|" + found[0].firstName, "W5|RITA");
    EXPECT_EQ(cash::listWalkIns(db(), "0", "DA").size(), 1u);
    EXPECT_EQ(cash::listWalkIns(db(), "0", "D").size(), 2u);
    // Mode "1" searches by hospital number.
    EXPECT_EQ(cash::listWalkIns(db(), "1", "W6").at(0).lastName, "DAVID");
    // "%" is taken as a literal character, not as a wildcard that matches everyone.
    EXPECT_TRUE(cash::listWalkIns(db(), "0", "%").empty());

    const auto rita = cash::loadWalkIn(db(), "W5");
    ASSERT_TRUE(rita);
    EXPECT_EQ(rita->civilStatus, 1) << "an empty code loads as SINGLE";
    // Sex "F" loads as 1.
    EXPECT_EQ(rita->sex, 1);
    EXPECT_EQ(rita->birthDate, QDate(1996, 5, 1));
    const auto david = cash::loadWalkIn(db(), "W6");
    ASSERT_TRUE(david);
    // NULL columns load as empty strings and as an invalid date, not as errors.
    EXPECT_EQ(QStringList({david->firstName, david->middleName, david->age, david->house, david->town, david->addressCode}).join(""), "");
    EXPECT_FALSE(david->birthDate.isValid());
    EXPECT_EQ(david->civilStatus, 2);
    // An unknown number yields an empty result, not an exception.
    EXPECT_FALSE(cash::loadWalkIn(db(), "W99"));
}

TEST_P(WalkInUpdate, SavesTheElevenValuesWithItsLogLine) {
    // The number carries spaces, yet the update reaches W5 and logs "W5", so the number is
    // trimmed.
    cash::WalkInChange w{" W5 ", "D'ANGELO", "RITA", "SANTOS", QDate(1995, 2, 3), "31", "F", 3, "1 MABINI", "BRGY. 7", "3009"};
    // Eleven values: the birth date goes at index 4 as a date-time, and the civil status 3 goes as
    // the text "3" at index 7.
    const QVariantList v = cash::updateWalkInValues(w);
    ASSERT_EQ(v.size(), 11);
    EXPECT_EQ(v[4].toDateTime().date(), QDate(1995, 2, 3));
    EXPECT_EQ(v[7].toString(), "3");
    cash::updateWalkIn(db(), w, "E7", "ZQ");
    const QString town = db().scalar("SELECT Town || '|' || Province FROM BUILD_FILE.tbCoAddress WHERE AddressCode = '3009'").toString();
    // Address3 and ZipCode take the town and the province of code 3009 from the master.
    EXPECT_EQ(stored("W5"), "D'ANGELO|RITA|SANTOS|02/03/1995|31|F|3|1 MABINI|BRGY. 7|" + town);
    EXPECT_EQ(logs("UPDATE WALK-IN FILE W5"), 1);

    // The code itself is kept in the AddressCode column.
    EXPECT_EQ(db().scalar("SELECT AddressCode FROM PATIENT_DATA.tbCashPatient WHERE HospNum = 'W5'").toString(), "3009");

    // A code the address master lacks: town, province and code stay.
    w.addressCode = "EAST RIDGE";
    // An invalid birth date is stored as NULL, which shows as an empty field in stored().
    w.birthDate = QDate();
    cash::updateWalkIn(db(), w, "E7", "ZQ");
    EXPECT_EQ(stored("W5"), "D'ANGELO|RITA|SANTOS||31|F|3|1 MABINI|BRGY. 7|" + town);
    // An unknown code leaves the earlier town, province and code in place.
    EXPECT_EQ(db().scalar("SELECT AddressCode FROM PATIENT_DATA.tbCashPatient WHERE HospNum = 'W5'").toString(), "3009");
}

// A walk-in registered with an address code keeps the code in its own
// column: the update form loads the code into its code box (not the
// province), Enter there finds that address again, and the searches still
// read the town and province.
TEST_P(WalkInUpdate, TheAddressCodeIsStoredAndShownAgain) {
    // Registers W7 through the add procedure directly, with its thirteen values in the order that
    // addCashPatientValues builds them.
    db().callProcedure("CLINICAL_AREA.sp_Orvanaddcashpatient",
                       {"0", "W7", "LUNA", "ELSA", "", "3 RIZAL", "BRGY. 1", "3009", "F", QDateTime(QDate(1990, 1, 2), QTime()),
                        "1", "36", "E7"});
    const db::Recordset place = db().query("SELECT Town, Province FROM BUILD_FILE.tbCoAddress WHERE AddressCode = '3009'");
    ASSERT_FALSE(place.isEmpty());
    const QString town = place.text(0, "Town"), province = place.text(0, "Province");
    // Fields 9 onward of stored() are the town and the province.
    EXPECT_EQ(stored("W7").section('|', 9), town + "|" + province);
    const auto loaded = cash::loadWalkIn(db(), "W7");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->addressCode, "3009");
    EXPECT_EQ(loaded->town, town);

    frmWalkInUpdate f;
    ui.onModal("frmWalkInUpdate", [&](QDialog*) {
        type(f.txtSearch, "luna");
        press(f.txtSearch, Qt::Key_Return);
        ASSERT_EQ(f.rows().size(), 1);
        f.cmdEdit->click();
        // Edit fills the code box with the stored code. The town box shows the town alone.
        EXPECT_EQ(f.txtAddressCode->text(), "3009");
        EXPECT_EQ(f.txtTown->text(), town);
        press(f.txtAddressCode, Qt::Key_Return);
        EXPECT_EQ(f.txtAddressCode->text(), "3009");
        // Enter in the code box looks the code up again and shows "town, province".
        EXPECT_EQ(f.txtTown->text(), town + ", " + province);
        f.cmdClose->click();
    });
    f.showModal();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join('|').toStdString();
}

// The demo's walk-ins carry the address code of their town, so the update
// opens each with its code box filled.
TEST_P(WalkInUpdate, TheDemoWalkInsOpenWithTheirAddressCode) {
    db::DemoOptions o;
    o.patients = 20;
    db::Demo::load(db(), o);
    const db::Recordset walkIns = db().query(
        "SELECT w.HospNum, w.LastName, a.AddressCode FROM PATIENT_DATA.tbCashPatient w "
        "LEFT JOIN BUILD_FILE.tbCoAddress a ON a.Town = w.Address3 AND a.Province = w.ZipCode ORDER BY w.HospNum");
    ASSERT_GT(walkIns.recordCount(), 0);
    QMap<QString, int> lastNames;
    for (int i = 0; i < walkIns.recordCount(); ++i) {
        SCOPED_TRACE(walkIns.text(i, "HospNum").toStdString());
        ++lastNames[walkIns.text(i, "LastName")];
        const auto loaded = cash::loadWalkIn(db(), walkIns.text(i, "HospNum"));
        ASSERT_TRUE(loaded);
        // Every demo walk-in is expected to carry code 4000.
        EXPECT_EQ(loaded->addressCode, "4000");
        EXPECT_EQ(loaded->addressCode, walkIns.text(i, "AddressCode"));   // the code of the town it shows
    }
    // Picks a last name that exactly one walk-in holds, so the search lists one row. QMap::key
    // gives an empty string when no count is 1, which the next assert catches.
    const QString alone = lastNames.key(1);
    ASSERT_FALSE(alone.isEmpty());
    frmWalkInUpdate f;
    ui.onModal("frmWalkInUpdate", [&](QDialog*) {
        type(f.txtSearch, alone);
        press(f.txtSearch, Qt::Key_Return);
        ASSERT_EQ(f.rows().size(), 1);
        f.cmdEdit->click();
        EXPECT_EQ(f.txtAddressCode->text(), "4000");
        f.cmdClose->click();
    });
    f.showModal();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join('|').toStdString();
}

TEST_P(WalkInUpdate, AFaultAtTheLogLineUndoesTheUpdate) {
    const cash::WalkInChange w{"W6", "DAVID", "JOSE", "", QDate(), "", "M", 1, "", "", ""};
    // The update of W6 runs under failEachStatement, which returns a statement count, and at least
    // two statements are expected.
    const int statements = failEachStatement(db(), [&] { cash::updateWalkIn(db(), w, "E7", "ZQ"); });
    EXPECT_GE(statements, 2);
    // A change for W404, which nobody holds, must throw.
    EXPECT_THROW(cash::updateWalkIn(db(), cash::WalkInChange{"W404"}, "E7", "ZQ"), db::DbError);
}

TEST(WalkInAge, ThisYearMinusTheBirthYear) {
    const QDate today = QDate::currentDate();
    // Only the years are subtracted. Born on the last 31 December gives 1, though a full year has
    // not passed.
    EXPECT_EQ(cash::walkInAge(QDate(today.year() - 1, 12, 31), today), 1);
    EXPECT_EQ(cash::walkInAge(QDate(today.year() - 30, 1, 1), today), 30);
}

// A birth date that is no date, or one after today, is refused in the box and
// nothing is written.
TEST_P(WalkInUpdate, ABirthDateThatCannotBeIsRefusedInTheBox) {
    // Each bad case from the fixture gives its name, the digits to type into the box and the
    // expected message.
    for (const auto& c : badBirthDates()) {
        SCOPED_TRACE(c.name);
        ui.clear();
        frmWalkInUpdate f;
        ui.onModal("frmWalkInUpdate", [&](QDialog*) {
            f.txtSearch->setText("D'A");
            press(f.txtSearch, Qt::Key_Return);
            f.cmdEdit->click();
            ASSERT_EQ(f.txtHospNum->text(), "W5");
            typeDate(f.dtpBirthDate, c.digits);
            // Clears the messages so that only the refusal from Save is seen.
            ui.clear();
            f.cmdSave->click();
            EXPECT_EQ(ui.texts(), QStringList{c.message});
            // Focus goes back to the date box to be corrected.
            EXPECT_EQ(QApplication::focusWidget(), f.dtpBirthDate);
            EXPECT_EQ(f.txtHospNum->text(), "W5") << "the entry stays to be mended";
            f.cmdClose->click();
        });
        f.showModal();
        // The stored date stays 05/01/1996, so the refused save wrote nothing.
        EXPECT_EQ(stored("W5").section('|', 3, 3), "05/01/1996") << "the stored birth date is kept";
    }
}

TEST_P(WalkInUpdate, TheWindowSearchesEditsAndSaves) {
    frmWalkInUpdate f;
    ui.onModal("frmWalkInUpdate", [&](QDialog*) {
        EXPECT_EQ(f.windowTitle(), "Update Walk-In File");
        // The search-by box is fixed on Last Name.
        EXPECT_FALSE(f.cboSearchBy->isEnabled());
        EXPECT_EQ(f.cboSearchBy->currentText(), "Last Name");
        EXPECT_TRUE(f.birthDateEmpty());
        EXPECT_FALSE(f.cmdEdit->isEnabled());
        f.cmdSave->click();   // nothing loaded: nothing happens
        EXPECT_TRUE(ui.messages().isEmpty());

        type(f.txtSearch, "d'a");
        // The search box turns typed letters into capitals.
        EXPECT_EQ(f.txtSearch->text(), "D'A");
        press(f.txtSearch, Qt::Key_Return);
        ASSERT_EQ(f.rows().size(), 1);
        // Row 0 of the grid is its header, and column 1 is the hospital number.
        EXPECT_EQ(f.grdList->TextMatrix(0, 1), "Hospital #");
        f.cmdEdit->click();
        // Edit moves to the second tab with W5 loaded.
        EXPECT_EQ(f.tabWalkIn->currentIndex(), 1);
        EXPECT_EQ(f.txtHospNum->text(), "W5");
        // W5's empty civil status code shows as SINGLE.
        EXPECT_EQ(f.cboCivilStatus->currentText(), "SINGLE");
        EXPECT_EQ(f.cboSex->currentText(), "FEMALE");
        EXPECT_EQ(f.txtTown->text(), "PORT ALDEN");

        f.setBirthDate(QDate(QDate::currentDate().year() - 1, 12, 31));
        // Leaving the date box recomputes the age and announces it.
        f.birthDateLeft();
        EXPECT_EQ(ui.lastText(), "The patient's age will be updated to 1.");
        EXPECT_EQ(f.txtAge->text(), "1");
        f.txtAddressCode->setText("3009");
        press(f.txtAddressCode, Qt::Key_Return);
        EXPECT_FALSE(f.txtTown->text().isEmpty());
        // A good save returns to the list tab, clears the entry and runs the search again.
        f.cmdSave->click();
        EXPECT_EQ(ui.lastText(), "Patient's information has been updated.");
        EXPECT_EQ(f.tabWalkIn->currentIndex(), 0);
        EXPECT_TRUE(f.txtHospNum->text().isEmpty());
        EXPECT_EQ(f.rows().size(), 1) << "searched again";
        f.cmdClose->click();
    });
    f.showModal();
    // Fields 4 to 6 of stored() are age, sex and civil status: 1, F and code 1 for SINGLE.
    EXPECT_EQ(stored("W5").section('|', 4, 6), "1|F|1");
    EXPECT_EQ(trail(), "Open Update WalkIn File Form; Click Edit; Click Save; Click Exit; Exit Update WalkIn File Form; ");

    // A failing save leaves the walk-in on the edit tab.
    ui.clear();
    frmWalkInUpdate g;
    g.show();
    g.txtSearch->setText("DAVID");
    g.Search();
    g.cmdEdit->click();
    // The first statement of the save fails, and the walk-in stays on the edit tab.
    db().failNthStatement(1);
    g.cmdSave->click();
    EXPECT_EQ(ui.lastText(), "Data Not Successfully Saved!");
    EXPECT_EQ(g.tabWalkIn->currentIndex(), 1);
    EXPECT_EQ(g.txtHospNum->text(), "W6");
    g.close();
}

// Runs every WalkInUpdate test against both database backends.
ORVAN_BOTH_BACKENDS(WalkInUpdate);

} // namespace
} // namespace orvan::test

// The older pharmacy patient list: which search each text sends, the list
// it fills, and Process on a row.
#include "WindowKeys.h"
#include "core/modGlobals.h"
#include "patients/PatientListsFixture.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "supplies/PharmacyPatientList.h"
#include "supplies/frmListPharmacy.h"
#include "supplies/frmSendPharmacy.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QAbstractItemView>
#include <QPushButton>

namespace orvan::test {
namespace {

using supplies::PharmacyPatientList;

TEST(PharmacyPatientSearch, CallsAsATable) {
    struct Case { QString by, text, proc; QStringList values; };
    const QList<Case> cases = {
        {"Last Name", "", "sp_orvanget_patient", {"I"}},
        {"Admission No.", "", "sp_orvanget_patient", {"I"}},
        {"Hospital No.", "", "sp_orvanget_patient", {"I"}},
        {"Last Name", "REYES", "sp_orvanget_patientbylastname", {"I", "REYES"}},
        {"Last Name", "REYES, ANA", "sp_orvanget_patientbyfirstname", {"I", "REYES", " ANA"}},
        {"Last Name", ",ANA", "sp_orvanget_patientbyfirstname", {"I", "", "ANA"}},
        {"Last Name", "REYES,", "sp_orvanget_patientbyfirstname", {"I", "REYES", ""}},
        {"Last Name", "REYES,ANA,B", "sp_orvanget_patientbyfirstname", {"I", "REYES", "ANA,B"}},
        {"Admission No.", "24,0001", "sp_orvanget_patientbyidnum", {"I", "24,0001"}},
        {"Hospital No.", "H,1", "sp_orvanget_patientbyhospnum", {"I", "H,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.by + "|" + c.text).toStdString());
        const auto call = PharmacyPatientList::searchCall("I", c.by, c.text);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->procedure, "CLINICAL_AREA." + c.proc);
        QStringList values;
        for (const QVariant& v : call->values)
            values << v.toString();
        EXPECT_EQ(values, c.values);
    }
    EXPECT_FALSE(PharmacyPatientList::searchCall("I", "Room", "X"));
    EXPECT_EQ(PharmacyPatientList::processRefusal("01/02/2026", "Not Okey"),
              "Patient`s account has already been closed.\nIf you have charges to make, pls. notify the billing for further instructions.");
    EXPECT_EQ(PharmacyPatientList::processRefusal("", " Not Okey "),
              "Patient`s account has been placed under cash basis.\nPls. refer to Credit and Collection Dept. for further instructions.");
    EXPECT_EQ(PharmacyPatientList::processRefusal("", "Okey"), std::nullopt);
}

class ListPharmacyForm : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPerson("H1", "O'BRIEN", "SEAN");
        addPerson("H2", "REYES", "ANA");
        addPerson("H3", "REYES", "BEN");
        addAdmission({"240001", "H1", false, false, 2, 0});
        addAdmission({"240002", "H2", true, false, 2, 1});   // billed and under cash basis
        addAdmission({"240003", "H3", false, false, 2, 1});  // under cash basis
    }
    void type(frmListPharmacy& f, const QString& text) {
        f.txtTextSearch->clear();
        for (const QChar ch : text) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(f.txtTextSearch, &k);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(f.txtTextSearch, &enter);
    }
    int rowOf(frmListPharmacy& f, const QString& idNum) {
        for (int r = 1; r < f.mfgrdPatient->Rows(); ++r)
            if (f.mfgrdPatient->TextMatrix(r, 1) == idNum)
                return r;
        return -1;
    }
};

TEST_P(ListPharmacyForm, SearchAndProcess) {
    frmListPharmacy f;
    f.load();
    EXPECT_EQ(f.windowTitle(), "List of Patients");
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(0, 0), "Hosp. No.   ");
    EXPECT_FALSE(f.cmdProcess->isEnabled());
    type(f, "o'bri");   // lower case arrives in capitals, the apostrophe bound
    EXPECT_EQ(f.txtTextSearch->text(), "O'BRI");
    ASSERT_EQ(f.mfgrdPatient->Rows(), 2);
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 1), "240001");
    EXPECT_TRUE(f.cmdProcess->isEnabled());
    ui.clear();
    type(f, "NOBODY");
    EXPECT_EQ(ui.lastText(), "No Existing Patient Found.");
    EXPECT_EQ(f.mfgrdPatient->Rows(), 2);   // the old rows stay
    EXPECT_EQ(f.txtTextSearch->text(), "");
    type(f, "REYES");
    ASSERT_EQ(f.mfgrdPatient->Rows(), 3);
    ui.clear();
    f.mfgrdPatient->setCurrentCell(rowOf(f, "240002"), 0);
    f.Process();
    EXPECT_TRUE(ui.lastText().startsWith("Patient`s account has already been closed.\n"));
    f.mfgrdPatient->setCurrentCell(rowOf(f, "240003"), 0);
    f.Process();
    EXPECT_TRUE(ui.lastText().startsWith("Patient`s account has been placed under cash basis.\n"));
    // A good row opens the send form for the admission, and the list closes.
    type(f, "O'BRIEN");
    QString opened;
    ui.onModal(QStringLiteral("frmSendPharmacy"), [&](QDialog* d) {
        auto* s = static_cast<frmSendPharmacy*>(d);
        opened = s->PatientType + "|" + s->PatIdNum;
        s->cmdClose->click();
    });
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
    f.mfgrdPatient->setCurrentCell(1, 0);
    f.cmdProcess->click();
    EXPECT_EQ(opened, "I|240001");
    EXPECT_EQ(trail(), "Open Send Request to Pharmacy Form; Click Exit; Exit Send Request to Pharmacy Form; "
                       "Exit List of Patient(in Pharmacy) Form; Click Process; ");
}

// A click that opens the search-by box's drop-down and shuts it without a
// choice (Esc, or a click beside it) sends the focus back to the search text
// too.  (The patient-type box is locked: no click reaches it.)
TEST_P(ListPharmacyForm, ADropDownShutWithoutAChoiceLeavesNoFocusInTheBox) {
    frmListPharmacy f;
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    QComboBox* box = f.cboSearchBy;
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "click beside");
        const QPointF arrow(box->width() - 6, box->height() / 2);
        // As the window system delivers a click.  The press gives the box
        // the focus on the desktop; the offscreen platform gives it at the
        // release, which the open drop-down takes: given here as the press.
        const QPoint at = box->mapTo(&f, arrow.toPoint());
        box->setFocus(Qt::MouseFocusReason);
        mouseOnWindow(&f, at, QEvent::MouseButtonPress);
        mouseOnWindow(&f, at, QEvent::MouseButtonRelease);
        QApplication::processEvents();
        ASSERT_TRUE(box->view()->isVisible()) << "the drop-down opened";
        ASSERT_TRUE(f.focusWidget() == box || box->isAncestorOf(f.focusWidget())) << "the click gave the box the focus";
        if (escape) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box->view(), &esc);
        } else {
            // The drop-down holds the mouse: a press beside it shuts it.
            mouseOnWindow(&f, QPoint(f.width() - 5, f.height() - 5), QEvent::MouseButtonPress);
            mouseOnWindow(&f, QPoint(f.width() - 5, f.height() - 5), QEvent::MouseButtonRelease);
        }
        QApplication::processEvents();
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(box->currentIndex(), 0) << "no choice was made";
        EXPECT_EQ(QApplication::focusWidget(), f.txtTextSearch);
    }
}

// The search text takes the focus on activation, after a choice in either
// box and after the patient-type box is left; entering a cell of the list
// makes column 0 current with the whole row selected.
TEST_P(ListPharmacyForm, FocusReturnsToTheSearchTextAndRowsAreWhole) {
    frmListPharmacy f;
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(f.focusWidget(), f.txtTextSearch);
    for (QComboBox* box : {f.cboPatientType, f.cboSearchBy}) {
        SCOPED_TRACE(box->objectName().toStdString());
        f.mfgrdPatient->setFocus();
        emit box->activated(0);
        EXPECT_EQ(f.focusWidget(), f.txtTextSearch);
    }
    f.cboPatientType->setEnabled(true);   // as if the user reached it
    f.cboPatientType->setFocus();
    f.mfgrdPatient->setFocus();
    EXPECT_EQ(f.focusWidget(), f.txtTextSearch);
    f.cboPatientType->setEnabled(false);

    type(f, "REYES");
    f.mfgrdPatient->setCurrentCell(2, 3);
    EXPECT_EQ(f.mfgrdPatient->Row(), 2);
    EXPECT_EQ(f.mfgrdPatient->Col(), 0);
    EXPECT_TRUE(f.mfgrdPatient->selectionModel()->isRowSelected(2, {}));
    f.close();
}

ORVAN_BOTH_BACKENDS(ListPharmacyForm);

} // namespace
} // namespace orvan::test

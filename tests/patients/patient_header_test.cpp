// The patient header that re-printing, the patient ledger and the aerosol log
// share: each form's own controls, its keys, and the fields each form has.
#include "PatientFormsFixture.h"
#include "patients/PatientHeaderWidget.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientLedger.h"
#include "patients/frmRePrinting.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace orvan::test {
namespace {

// Checks that the re-printing form, the patient ledger and the aerosol log each hold one
// PatientHeader bound to that form's own type combo and number box, and walks all three through
// the same steps in one loop: load, Enter on the type, upper-cased typing, showAdmission and
// clearFields. Admission A1 is validated once through the fixture's search, and its Admission
// record then feeds every form. The forms differ in which controls an admission fills, and only
// re-printing disables its type combo after Enter.
class PatientHeaderTest : public PatientFormsTest {};

// Reads the "text" property so labels and line edits are compared the same way.
QString shownText(QWidget* w) {
    return w->property("text").toString();
}

TEST_P(PatientHeaderTest, EachFormKeepsItsControlsAndShowsTheFieldsItHas) {
    person(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    admission(QStringLiteral("A1"), QStringLiteral("H1"));
    // Must succeed before the loop: showAdmission reads search->Admission.
    ASSERT_TRUE(search->ValidateAdmission(QStringLiteral("A1")));
    frmRePrinting reprint;
    frmPatientLedger ledger;
    frmNebulization neb;
    struct Case {
        const char* name;
        ui::Form* form;
        QComboBox* type;
        QLineEdit* box;
        // True when Enter on the type disables the combo, so the check expects isEnabled to be its
        // negation.
        bool typeHolds;
        // What an admission shows, by control; every other field stays empty.
        std::vector<std::pair<const char*, const char*>> shown;
        // Controls that showAdmission must leave empty; a form's controls are found by object name
        // because each form names them differently.
        std::vector<const char*> untouched;
    };
    const Case cases[] = {
        {"re-printing", &reprint, reprint.cboPatientType, reprint.txtRequestEntry[0], true,
         {{"txtRequestEntry_0", "A1"}, {"lblRequestEntry_0", "H1"}, {"lblRequestEntry_4", "301"},
          {"lblRequestEntry_5", "SANTOS, ANA"}, {"lblRequestEntry_6", "H1 - PERSONAL"}},
         {"lblRequestEntry_1", "lblRequestEntry_2", "lblRequestEntry_3"}},
        {"patient ledger", &ledger, ledger.cboPatientType, ledger.txtRequestEntry, false,
         {{"txtRequestEntry", "A1"}, {"lblRequestEntry_0", "H1"}},
         {"lblRequestEntry_1", "lblRequestEntry_2", "lblRequestEntry_3", "lblRequestEntry_4"}},
        {"aerosol log", &neb, neb.cboPatientType, neb.txtRequestEntry, false,
         {{"txtRequestEntry", "A1"}, {"txtHospNum", "H1"}},
         {"txtLName", "txtFName", "txtMName"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* header = c.form->findChild<patients::PatientHeader*>();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->patientType(), c.type);
        EXPECT_EQ(header->entry(), c.box);
        EXPECT_EQ(c.type->count(), 2);
        // The combo holds two types but selects none until the form is shown.
        EXPECT_EQ(c.type->currentIndex(), -1) << "no type before the form loads";

        // Showing and processing events runs the form's load, which selects "Inpatient".
        c.form->show();
        QApplication::processEvents();
        EXPECT_EQ(c.type->currentText(), QStringLiteral("Inpatient"));
        // Focus goes to the form first, so a focus landing on the box can only come from Enter.
        c.form->setFocus();
        key(c.type, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.box) << "Enter on the type opens the number box";
        EXPECT_EQ(c.type->isEnabled(), !c.typeHolds);
        typeText(c.box, QStringLiteral("a"));
        EXPECT_EQ(c.box->text(), QStringLiteral("A")) << "typed in upper case";

        header->showAdmission(search->Admission);
        for (const auto& [name, text] : c.shown)
            EXPECT_EQ(shownText(c.form->findChild<QWidget*>(QLatin1String(name))), QLatin1String(text)) << name;
        for (const char* name : c.untouched)
            EXPECT_EQ(shownText(c.form->findChild<QWidget*>(QLatin1String(name))), QString()) << name;
        // clearFields must empty every control the admission filled.
        header->clearFields();
        for (const auto& [name, text] : c.shown)
            EXPECT_EQ(shownText(c.form->findChild<QWidget*>(QLatin1String(name))), QString()) << name;
        c.form->close();
    }
}

ORVAN_BOTH_BACKENDS(PatientHeaderTest);

} // namespace
} // namespace orvan::test

// The built lists over the demonstration hospital, shown: no list shows a raw
// date-time ("2026-12-14T10:00:00"), and no column cuts its texts.
#include "GridFit.h"
#include "MainMenuFixture.h"
#include "core/frmOrvanUserLogs.h"
#include "core/frmProgSettings.h"
#include "core/frmTrails.h"
#include "core/frmUserLogs.h"
#include "core/frmUserRights.h"
#include "patients/modMain_Patients.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmListPatient.h"
#include "patients/frmPatientList.h"
#include "patients/frmSearchPatient.h"
#include "platform/database/Schema.h"

#include <QComboBox>
#include "platform/widgets/DateBox.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace orvan::test {
namespace {

class ListsFit : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // When the base fixture skips the test or has already failed fatally, the demo is not
        // loaded, so the skip or the failure is what gets reported.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Sixty demo patients, dated from the server's own clock. The date-bound lists below, such
        // as the trail search starting forty days back, then fall inside the demo's range.
        db::DemoOptions o;
        o.patients = 60;
        o.now = db().serverNow();
        db::Demo::load(db(), o);
    }
    // Checks a list and notes which form it belongs to.
    void check(const char* form, const QAbstractItemView& list, int minRows = 2) {
        // The trace names the form, so a failure inside expectGridFits says which list it came
        // from.
        SCOPED_TRACE(form);
        // minRows defaults to 2. Forms whose demo content is thinner pass 1, and the trail list
        // passes 0, so for it only the column fit is checked.
        EXPECT_GE(list.model()->rowCount(), minRows) << "the demo fills the list";
        expectGridFits(list);
    }
};

TEST_P(ListsFit, TheDemoListsShowDatesAsDatesAndUseTheirWidth) {
    {
        frmListPatient f;
        // Index 0 is searched as the in-patients list and index 1 as the walk-ins. Search is
        // called again after the switch, because changing the combo alone is not relied on to
        // refill the grid.
        f.cboPatientType->setCurrentIndex(0);
        f.show();
        f.Search();
        check("frmListPatient in-patients", *f.mfgrdPatient);
        f.cboPatientType->setCurrentIndex(1);
        f.Search();
        check("frmListPatient walk-ins", *f.mfgrdPatient);
        f.close();
    }
    {
        frmDischargeNotice f;
        f.show();
        check("frmDischargeNotice", *f.lvwRequest, 1);
        f.close();
    }
    {
        frmSearchPatient f;
        f.show();
        check("frmSearchPatient", *f.MSHFlexList);
        f.close();
    }
    {
        frmPatientList f;
        f.ListCaption = QStringLiteral("Regular Patients");
        f.PatientRecord = QStringLiteral("S");
        // Caption, record filter and query are public members set before show, so the form has
        // them when it fills grdTable.
        f.PatientQuery = QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '#1','#2','#3'");
        f.show();
        check("frmPatientList", *f.grdTable);
        f.close();
    }
    {
        frmDisplayOutPatient w;
        // The header names four columns, and the third string gives four widths to match them.
        modMain::ShowOutPatientSearch(w, 4, 2, 0, 1, QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
                                      QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"),
                                      QStringLiteral("3500,1000,1000,1000"), QStringLiteral("600,,,"),
                                      QStringLiteral("Registered OPD List"));
        w.Mode = 1;
        w.show();
        // The search text "S" is what fills grdDispWindow, so it is set after the window is shown.
        w.setSearchText(QStringLiteral("S"));
        check("frmDisplayOutPatient", *w.grdDispWindow);
        w.close();
    }
    {
        frmUserRights f;
        f.show();
        // An empty employee ID plus Return is what loads grdUsers; a real key event is sent so the
        // field's own key handling runs.
        f.txtEmployeeID->setText(QString());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f.txtEmployeeID, &enter);
        check("frmUserRights", *f.grdUsers, 1);
    }
    {
        frmProgSettings f;
        f.load();
        check("frmProgSettings", *f.grdAccess);
    }
    {
        frmOrvanUserLogs f;
        f.showModal();
        check("frmOrvanUserLogs", *f.gridLog, 1);
        f.close();
    }
    {
        frmUserLogs f;
        // showModal blocks until the dialog closes, so the check is registered beforehand and runs
        // while frmUserLogs is still open.
        ui.onModal(QStringLiteral("frmUserLogs"), [&](QDialog*) { check("frmUserLogs", *f.gridLog, 1); });
        f.showModal();
    }
    {
        frmTrails f;
        f.load();
        // The start date is forty days before the server's today. With user 0001, cmdPrint then
        // fills ListView1.
        f.dptStart->setDate(db().serverNow().date().addDays(-40));
        f.txtUserID->setText(QStringLiteral("0001"));
        f.cmdPrint->click();
        check("frmTrails", *f.ListView1, 0);
    }
}

// The parameterised cases above run once for each database backend the macro sets up.
ORVAN_BOTH_BACKENDS(ListsFit);

} // namespace
} // namespace orvan::test

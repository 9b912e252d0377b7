#pragma once
// The single-request result forms' tests: the section's user "0001" logged in
// with an open action-trail row, the code and patient searches on the test's
// connection, a patient with an admission, a visit and a walk-in, two doctors
// and the hospital's name and address.
#include "ResultStoreFixture.h"
#include "QtPrinters.h"
#include "SaveFaults.h"
#include "core/frmReportViewer.h"
#include "core/modGlobals.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportViewer.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/PickList.h"
#include "platform/widgets/FlexGrid.h"
#include "results/frmResultEntry.h"
#include "../platform/reports/ReportProbes.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <ostream>
#include <type_traits>

namespace orvan::test {

// Opens the form as a result list does (patient H1 in admission A1 unless
// given), hands it to `act` while it is shown, and returns it.
template <class F>
F& showResultForm(ScriptedUi& ui, F& f, const QString& num, bool stored,
                  const std::type_identity_t<std::function<void(F&)>>& act, const QString& hospNum = QStringLiteral("H1"),
                  const QString& idNum = QStringLiteral("A1")) {
    ui.onModal(f.objectName(), [&f, act](QDialog*) { act(f); });
    f.setPatHospNum(hospNum);
    f.setPatIdNum(idNum);
    f.setPatRequestNum(num);
    f.setShowRecord(stored);
    f.showModal();
    return f;
}

class ResultFormTest : public ResultStoreTest {
protected:
    void SetUp() override {
        ResultStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrCompany = QStringLiteral("ST. ALDEN MEDICAL CENTER");
        modGlobals.gstrAddress1 = QStringLiteral("1 Test Street, Test City");
        modGlobals.gstrClientName = QStringLiteral("ZOKEL");
        setSite(QStringLiteral("ZOKEL"));
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, Remarks) "
                                    "VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
        Halvex_User::clsCurrentUser::adoptConnection(&db());
        auto user = std::make_shared<Halvex_User::clsCurrentUser>();
        ASSERT_EQ(user->logIn(QStringLiteral("0001"), QStringLiteral("zq-test-password")), QString());
        modGlobals.gobjCurrentUser = user;
        auto codes = std::make_shared<Fennix::clsCodeSearch>();
        codes->Connection = &db();
        codes->SearchMode = true;   // as start-up sets it
        codes->OtherSectionID = QStringLiteral("ZQ");
        modGlobals.gobjCodeSearch = codes;
        auto patients = std::make_shared<Dravik::clsPatientSearch>();
        patients->Admission.setConnection(&db());
        patients->PatientMaster.setConnection(&db());
        patients->PatientClass.clsOutPatient.setConnection(&db());
        modGlobals.gobjPatientSearch = patients;

        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                    "VALUES ('D01', 'REYES', 'JOSE', 'M', 'A'), ('R07', 'LIM', 'GRACE', 'T', 'A')"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                    "VALUES ('H1', 'DELA PAZ', 'ROSA', 'LIM', 'F', ?)"),
                     {QDateTime(QDate(1970, 4, 2), QTime(0, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('A1', 'H1', ?, '301')"),
                     {QDateTime(QDate(2026, 11, 30), QTime(14, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) VALUES ('O1', 'H1', ?)"),
                     {QDateTime(QDate(2026, 12, 1), QTime(7, 45))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Age, Sex) "
                                    "VALUES ('W1', 'CRUZ', 'PEDRO', 'S', '41', 'M')"));
        reports::CallLog::clear();
    }
    void TearDown() override {
        resetGlobals();
        Halvex_User::clsCurrentUser::releaseConnection();
        ResultStoreTest::TearDown();
    }

    // A charged request of patient H1 in admission A1 for the blood-gas exam.
    Request abg(const QString& num, const QString& nurseRequestNum = QString()) {
        Request r;
        r.requestNum = num;
        r.itemId = QStringLiteral("ABG");
        r.nurseRequestNum = nurseRequestNum;
        addRequest(r);
        if (!nurseRequestNum.isEmpty()) addStationRows(r.idNum, r.itemId, nurseRequestNum);
        return r;
    }

    // The site as the program knows it: the hospital row and the client name
    // read at start-up.
    void useSite(const QString& site) {
        setSite(site);
        modGlobals.gstrClientName = site;
    }

    // The result entry list as the section uses it: searched by the last name
    // DELA PAZ, the first patient's row current.
    static void findInEntryList(frmResultEntry& list) {
        list.load();
        list.cboSearchBy->setEditText(QStringLiteral("Last Name"));
        list.txtTextSearch->setText(QStringLiteral("DELA PAZ"));
        list.tlbbtnSearch->click();
        ASSERT_GE(list.mfgrdPatient->Rows(), 2);
        list.mfgrdPatient->setCurrentCell(1, 1);
    }

    QString trail() {
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
            .toString()
            .mid(6);
    }
    QVariant column(const QString& table, const QString& col, const QString& requestNum) {
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE RequestNum = ?").arg(col, table), {requestNum});
    }

    // Answers the report viewer by writing what it shows to a PDF.
    QString capturePdf(const QString& name) {
        const QString path = m_dir.filePath(name);
        ui.onModal(QStringLiteral("frmReportViewer"), [path](QDialog* d) {
            auto* v = static_cast<frmReportViewer*>(d);
            ASSERT_TRUE(v->CRViewer1->reportSource());
            reports::exportPdf(*v->CRViewer1->reportSource(), path);
        });
        return path;
    }
    // Picks this doctor in the code search's list.
    void pickDoctorInList(const QString& code) {
        ui.onModal(QStringLiteral("frmCodeSearchList"), [code](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == code) list->choose(i);
        });
    }

    static void type(QWidget* w, const QString& text) {
        w->setFocus();
        for (const QChar ch : text) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &e);
        }
    }
    static void press(QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    QTemporaryDir m_dir;
};

} // namespace orvan::test

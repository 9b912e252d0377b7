// The standard blood-gas result form under the offscreen platform on both
// backends: its load from each patient source, its saves and marks, the
// refusals before a save, the keys and the closing, and the official result.
#include "shell/MainMenuFixture.h"
#include "../platform/reports/ReportProbes.h"
#include "core/Vb.h"
#include "core/modMain_Reports.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/CallLog.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "results/BloodGasResult.h"
#include "results/ResultOpenerWidget.h"
#include "results/ResultStore.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"
#include "results/frmResult.h"
#include "results/frmResultVer2.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_OSVEN_1.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmVBG_ZUL.h"
#include <QMouseEvent>
#include <QTabWidget>
#include "ScriptedUi.h"
#include "support/ZonesApart.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace orvan::test {
namespace {

using results::BloodGasValues;

// A form fixture over the main-menu fixture, at site TOV. SetUp seeds patient H1 (SANTOS, ANA
// CRUZ) with admission A1, outpatient visit V1B and walk-in W1, the doctors D01 and D02, and exam
// ABG01. The helpers seed requests, open a form through the scripted UI, and read back request and
// station statuses, audit rows and row counts.
class BloodGasFormTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // When the base SetUp skipped the test or failed, nothing is seeded.
        if (IsSkipped() || HasFatalFailure()) return;
        ui.watch(&db());
        setSite(QStringLiteral("TOV"));
        // The patient and code searches get the test's connection, so names such as "REYES, JOSE
        // M" for D01 come from the rows seeded below.
        auto ps = std::make_shared<Dravik::clsPatientSearch>();
        ps->PatientMaster.setConnection(&db());
        ps->Admission.setConnection(&db());
        modGlobals.gobjPatientSearch = ps;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        // The company and address come back as the second and third report values in the
        // print-only checks.
        modGlobals.gstrCompany = QStringLiteral("ST. LUKE'S TEST HOSPITAL");
        modGlobals.gstrAddress1 = QStringLiteral("1 TEST ROAD");
        // The birth date is shown as "05/01/1960".
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                    "VALUES ('H1', 'SANTOS', 'ANA', 'CRUZ', 'F', ?)"),
                     {QDateTime(QDate(1960, 5, 1), QTime(0, 0))});
        // Admission A1's room and time are what the form shows for H1/A1: "301A" and "11/30/2026
        // 09:15:00 AM".
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('A1', 'H1', ?, '301A')"),
                     {QDateTime(QDate(2026, 11, 30), QTime(9, 15))});
        // Outpatient visit V1B and walk-in W1 are the other patient sources. Both show the room
        // "OPD".
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) VALUES ('V1B', 'H1', ?)"),
                     {QDateTime(QDate(2026, 12, 1), QTime(7, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Age, Sex) "
                                    "VALUES ('W1', 'DELA CRUZ', 'JUAN', 'P', '40', 'M')"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                                    "('D01', 'REYES', 'JOSE', 'M'), ('D02', 'LIM', 'ROSA', 'T')"));
        // Gives ABG01 its exam name, shown as "ARTERIAL BLOOD GAS", in the section's revenue ZQ.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID) "
                                    "VALUES ('ABG01', 'ARTERIAL BLOOD GAS', 'ZQ')"));
        // Report opens are counted per test from this point.
        reports::CallLog::clear();
    }
    void TearDown() override {
        // The fixture owns the last form opened by open(). If none was opened the pointer is null
        // and the delete does nothing.
        delete form;
        MainMenuTest::TearDown();
    }

    // Unlike ResultStoreTest's setSite, this one also sets the client-name global, so the
    // program's idea of the site and the hospital row agree.
    void setSite(const QString& site) {
        modGlobals.gstrClientName = site;
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {site});
    }
    // Every request is for ABG01 in revenue ZQ, with form type "A", patient type "I", doctor D01
    // and the transaction time the form shows as "12/01/2026 08:30:00 AM". The status defaults to
    // "X".
    void addRequest(const QString& num, const QString& hosp = QStringLiteral("H1"), const QString& id = QStringLiteral("A1"),
                    const QString& nurseNum = QString(), const QString& status = QStringLiteral("X")) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, RefNum, "
                                    "NurseRequestNum, Formtype, PatientType, DoctorID, TransDate, RequestStatus) "
                                    "VALUES (?, ?, ?, 'ABG01', 'ZQ', 'C8801ZQ', ?, 'A', 'I', 'D01', ?, ?)"),
                     {num, hosp, id, nurseNum, QDateTime(QDate(2026, 12, 1), QTime(8, 30)), status});
        // Only a request with a nurse number gets station rows: one in each file, at "X", under
        // that nurse number and the given patient.
        if (!nurseNum.isEmpty()) {
            for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
                db().execute(QStringLiteral("INSERT INTO %1 (IdNum, HospNum, PatientType, RevenueID, ItemID, RequestNum, RecordStatus) "
                                            "VALUES (?, ?, 'I', 'ZQ', 'ABG01', ?, 'X')").arg(QLatin1String(t)),
                             {id, hosp, nurseNum});
        }
    }
    QString status(const QString& num) {
        return db().scalar(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?"), {num}).toString();
    }
    // Returns one value per file, the communication file first and then the log book.
    QStringList stationStatuses(const QString& nurseNum) {
        QStringList out;
        for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
            out << db().scalar(QStringLiteral("SELECT RecordStatus FROM %1 WHERE RequestNum = ?").arg(QLatin1String(t)), {nurseNum})
                       .toString();
        return out;
    }
    QStringList audits() {
        // Returns the audit rows oldest first, each as "EmployeeID Remarks".
        const db::Recordset rs = db().query(QStringLiteral("SELECT EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs ORDER BY TransDate"));
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, QStringLiteral("EmployeeID")) + QLatin1Char(' ') + rs.text(i, QStringLiteral("Remarks"));
        return out;
    }
    int rows(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(); }

    // Opens a fresh form for the request and hands it to `act` while it is shown.
    // `folm`: the FOLM form, which is the standard form's code in its own window.
    void open(const QString& num, bool showRecord, const std::function<void(frmResultVer3&)>& act,
              const QString& hosp = QStringLiteral("H1"), const QString& id = QStringLiteral("A1"), bool folm = false) {
        // Each call replaces the form, so nothing from an earlier opening carries over. The FOLM
        // form is handled through its standard-form pointer.
        delete form;
        form = folm ? new frmResult_FOLM : new frmResultVer3;
        // The scripted UI runs `act` when a dialog with this object name is shown, so checks and
        // clicks happen while showModal waits.
        ui.onModal(form->objectName(), [&](QDialog* d) { act(*static_cast<frmResultVer3*>(d)); });
        form->setPatHospNum(hosp);
        form->setPatIdNum(id);
        form->setPatRequestNum(num);
        form->setShowRecord(showRecord);
        form->showModal();
    }
    // Fills what a save needs: the 18 values "v0" to "v17", boxes 0 and 13 ticked, a case number
    // and doctor D02. The doctor button puts "LIM, ROSA T" in the box. At TOV the ticks are stored
    // as a flag string with "1" in fields 0 and 13.
    static void type(frmResultVer3& f) {
        for (int i = 0; i < 18; ++i) f.txtEntry[i]->setText(QStringLiteral("v%1").arg(i));
        f.chkABG[0]->setChecked(true);
        f.chkABG[13]->setChecked(true);
        f.txtCaseNum->setText(QStringLiteral("CASE-9"));
        f.txtOrvanologist->setText(QStringLiteral("D02"));
        f.cmdOrvanologist->click();
    }

    ScriptedUi ui;
    frmResultVer3* form = nullptr;
};

TEST_P(BloodGasFormTest, ANewResultLoadsSavesAndMarksThenOpensAsStored) {
    // The nurse number N700 gives the request station rows, so the save's marks on both station
    // files can be checked.
    addRequest(QStringLiteral("700"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N700"));
    bool closed = false;
    open(QStringLiteral("700"), false, [&](frmResultVer3& f) {
        EXPECT_EQ(f.txtLname->text(), QStringLiteral("SANTOS"));
        EXPECT_EQ(f.txtBdate->text(), QStringLiteral("05/01/1960"));
        EXPECT_EQ(f.txtRoom->text(), QStringLiteral("301A"));
        EXPECT_EQ(f.txtAdmDate->text(), QStringLiteral("11/30/2026 09:15:00 AM"));
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("700"));
        EXPECT_EQ(f.txtTransDate->text(), QStringLiteral("12/01/2026 08:30:00 AM"));
        EXPECT_EQ(f.txtExamName->text(), QStringLiteral("ARTERIAL BLOOD GAS"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("REYES, JOSE M"));
        EXPECT_FALSE(f.txtResultDate->text().isEmpty());
        EXPECT_EQ(f.txtUserName->text(), QStringLiteral("DELA PAZ, MARIA SANTOS"));
        EXPECT_TRUE(f.txtEntry[16]->isVisibleTo(&f));
        type(f);
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, ROSA T"));
        // A short, unpadded date with a 12-hour time is accepted. It is stored as 2024-03-05 14:05
        // in both log books.
        f.txtResultDate->setText(QStringLiteral("3/5/2024 2:05 PM"));
        f.cmdSave->click();
        // This is read inside the handler, because the form is gone once showModal returns.
        closed = !f.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    // A first save marks the request and both of its station rows "W".
    EXPECT_EQ(status(QStringLiteral("700")), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N700")), (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
    const QDateTime typed(QDate(2024, 3, 5), QTime(14, 5));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ResultDate FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = '700'")).toDateTime(), typed);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ResultDate FROM STATION.tbNurseLogBook WHERE RequestNum = 'N700'")).toDateTime(), typed);
    // At TOV the ticks are stored as one "|"-ended field per box, with "1" in fields 0 and 13, as
    // type() set them.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Interpret FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '700'")).toString(),
              QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|"));
    EXPECT_EQ(audits(), QStringList{QStringLiteral("0001 Save Result for Patient: SANTOS,ANA ( 700); ")});
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Open Result Entry Form; Click Save; "))) << trail().toStdString();

    // Opened again as a stored result: everything back; a re-save goes in
    // mode "1" and marks nothing.
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X'"));
    ui.clear();
    open(QStringLiteral("700"), true, [&](frmResultVer3& f) {
        EXPECT_EQ(f.txtResultDate->text(), QStringLiteral("03/05/2024 02:05:00 PM"));
        for (int i = 0; i < 18; ++i) EXPECT_EQ(f.txtEntry[i]->text(), QStringLiteral("v%1").arg(i));
        for (int i = 0; i < 18; ++i) EXPECT_EQ(f.chkABG[i]->isChecked(), i == 0 || i == 13) << i;
        EXPECT_EQ(f.txtCaseNum->text(), QStringLiteral("CASE-9"));
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, ROSA T"));
        // Entry 10 lands in Result11, because at TOV the values are stored in Result1 to Result18.
        f.txtEntry[10]->setText(QStringLiteral("7.41"));
        f.cmdSave->click();
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Result11 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '700'")).toString(),
              QStringLiteral("7.41"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N700")), (QStringList{QStringLiteral("W"), QStringLiteral("X")}));
}

// The server's clock reading the hour the workstation's clocks skip (the
// server in UTC, the workstation in New York on its spring-forward morning):
// a new result shows that reading as its Result Date and saves it as it
// reads; a typed time is measured against the reading, not against the
// moment a zone would make of it.
TEST_P(BloodGasFormTest, AResultDatedInTheHourTheWorkstationSkipsSavesAsItReads) {
    // The server runs in UTC and reads 2027-03-14 02:30, while the workstation is in New York.
    // That morning New York clocks go from 02:00 straight to 03:00, so 02:30 is a reading that no
    // local moment has.
    ZonesApart apart(db(), {"America/New_York", "UTC", "2027-03-14 02:30:00"});
    struct Case {
        const char* num;
        QString typed;  // empty: the Result Date as the form shows it
        QString message;
        QString stored;
    };
    // 731 saves the reading shown. 732 and 733 are earlier than 02:30 and save as typed. 734's
    // 03:10 compares later than the 02:30 reading and is refused.
    const Case cases[] = {
        {"731", QString(), QStringLiteral("Data Successfully Saved!"), QStringLiteral("2027-03-14 02:30:00")},
        {"732", QStringLiteral("03/14/2027 01:50 AM"), QStringLiteral("Data Successfully Saved!"), QStringLiteral("2027-03-14 01:50:00")},
        {"733", QStringLiteral("03/14/2027 02:10 AM"), QStringLiteral("Data Successfully Saved!"), QStringLiteral("2027-03-14 02:10:00")},
        {"734", QStringLiteral("03/14/2027 03:10 AM"),
         QStringLiteral("The result date is later than the present time. Please check your entry."), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        addRequest(QLatin1String(c.num));
        ui.clear();
        open(QLatin1String(c.num), false, [&](frmResultVer3& f) {
            EXPECT_EQ(f.txtResultDate->text(), QStringLiteral("03/14/2027 02:30:00 AM"));
            type(f);
            if (!c.typed.isEmpty()) f.txtResultDate->setText(c.typed);
            f.cmdSave->click();
            // A refused save leaves the form open; closing it lets showModal return for the next
            // case.
            if (f.isVisible()) f.close();
        });
        EXPECT_EQ(ui.texts(), QStringList{c.message});
        if (c.stored.isEmpty())
            EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 3);
        else
            EXPECT_EQ(apart.storedText(QStringLiteral("ResultDate"), QStringLiteral("CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"),
                                       {QLatin1String(c.num)}),
                      c.stored);
    }
}

// The patient header from each of its sources.
TEST_P(BloodGasFormTest, ThePatientFromEachSource) {
    struct Case {
        const char *hosp, *id;
        QString last, room, admDate;
    };
    // A1 is the admission, with its room and time. V1B is the outpatient visit, with room "OPD"
    // and the visit's time. W1 is the walk-in, with room "OPD" and today's date. H9/A9 matches
    // nothing and gives empty fields.
    const Case cases[] = {
        {"H1", "A1", QStringLiteral("SANTOS"), QStringLiteral("301A"), QStringLiteral("11/30/2026 09:15:00 AM")},
        {"H1", "V1B", QStringLiteral("SANTOS"), QStringLiteral("OPD"), QStringLiteral("12/01/2026 07:00:00 AM")},
        {"W1", "W1", QStringLiteral("DELA CRUZ"), QStringLiteral("OPD"), Vb::DateText(QDate::currentDate())},
        {"H9", "A9", QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        // readResultPatient is given the patient search's master and admission files and today's
        // date, which a walk-in shows as its admission date.
        const results::ResultPatient p =
            results::readResultPatient(db(), modGlobals.gobjPatientSearch->PatientMaster, modGlobals.gobjPatientSearch->Admission,
                                       QLatin1String(c.hosp), QLatin1String(c.id), QDate::currentDate());
        EXPECT_EQ(p.lastName, c.last) << c.hosp << c.id;
        EXPECT_EQ(p.room, c.room) << c.hosp << c.id;
        EXPECT_EQ(p.admissionDate, c.admDate) << c.hosp << c.id;
    }
}

// Each site's entry shape stored through the store and read back its way.
TEST_P(BloodGasFormTest, EachSiteStoresAndReadsItsShape) {
    for (const QString& site : {QStringLiteral("TOV"), QStringLiteral("ROKA"), QStringLiteral("KAZ")}) {
        setSite(site);
        // Each site has its own request number ("71TOV", "71ROKA", "71KAZ"), so each save writes
        // its own rows.
        const QString num = QStringLiteral("71") + site;
        addRequest(num);
        BloodGasValues v;
        for (int i = 0; i < 18; ++i) v.values[i] = QStringLiteral("s%1").arg(i);
        // Boxes 3 and 17 are ticked, to see that the last box survives each shape.
        v.flags[3] = v.flags[17] = true;
        v.caseNum = QStringLiteral("C1");
        v.orvanologist = QStringLiteral("D02");
        v.rt = QStringLiteral("0001");
        results::FullSave s;
        s.header = {QStringLiteral("H1"), QStringLiteral("A1"), num, QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                    QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("I"), v.rt, QStringLiteral("D01"), QString()};
        // bloodGasEntryCall builds the entry row in the site's shape, and readBloodGasEntry reads
        // it back the same site's way.
        s.entry = results::bloodGasEntryCall(site, num, v);
        s.showRecord = true;
        results::ResultStore store(db());
        store.save(s);
        const BloodGasValues back = results::readBloodGasEntry(*store.entry(num), site);
        // KAZ keeps 16 values, so entries 16 and 17 come back empty there. Every other value and
        // all ticks come back as saved.
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(back.values[i], site == QLatin1String("KAZ") && i >= 16 ? QString() : v.values[i]) << site.toStdString() << i;
        EXPECT_EQ(back.flags, v.flags) << site.toStdString();
        EXPECT_EQ(back.caseNum, QStringLiteral("C1"));
        EXPECT_EQ(back.orvanologist, QStringLiteral("D02"));
    }
    // KAZ's layout has no alveolar rows and uses its own labels, such as "Comment" for value 9 and
    // "Compensated" for box 7.
    const results::BloodGasLayout kaz = results::bloodGasLayout(QStringLiteral("KAZ"));
    EXPECT_FALSE(kaz.alveolarRows);
    EXPECT_EQ(kaz.valueLabels[9], QStringLiteral("Comment"));
    EXPECT_EQ(kaz.flagLabels[7], QStringLiteral("Compensated"));
    EXPECT_EQ(results::bloodGasLayout(QStringLiteral("ROKA")).flagLabels[16], QStringLiteral("Inadequate"));
}

// What stops a save before anything is written, and what a failed or
// refused save leaves: the window open with what was typed.
TEST_P(BloodGasFormTest, RefusalsKeepTheWindowOpenAndWriteNothing) {
    addRequest(QStringLiteral("720"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N720"));
  // The standard form at TOV, then the FOLM form at its site.
  for (const bool folm : {false, true}) {
    SCOPED_TRACE(folm ? "FOLM" : "standard");
    // The standard form is opened at TOV and the FOLM form at FOLM, each against request 720.
    setSite(folm ? QStringLiteral("FOLM") : QStringLiteral("TOV"));
    struct Case {
        const char* name;
        std::function<void(frmResultVer3&)> prepare;
        QString message;
    };
    // Each case spoils one thing after type() has filled the form. The five are: an impossible
    // date, a year before 1900, a date after now, the request set to "R", and a signature dialog
    // closed with no signer.
    const Case cases[] = {
        {"bad date", [](frmResultVer3& f) { f.txtResultDate->setText(QStringLiteral("13/45/2024")); },
         QStringLiteral("Result Date is not a valid date.")},
        {"year before 1900", [](frmResultVer3& f) { f.txtResultDate->setText(QStringLiteral("11/01/1012 10:00 AM")); },
         QStringLiteral("Result Date is not a valid date.")},
        {"date after the present time", [](frmResultVer3& f) { f.txtResultDate->setText(QStringLiteral("12/14/2099")); },
         QStringLiteral("The result date is later than the present time. Please check your entry.")},
        {"revoked", [this](frmResultVer3&) {
             // The status changes after the form has loaded, so the refusal comes from a check
             // made at save time.
             db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = '720'"));
         }, QStringLiteral("This request was cancelled; the result was not saved.")},
        {"refused signature", [this](frmResultVer3&) {
             modGlobals.gblnIsAllowValidate = true;
             // The validation dialog returns with no one signed, and the save stops without
             // showing a message.
             ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {});
         }, QString()},
    };
    for (const Case& c : cases) {
        // The save button and the save-and-print button must refuse alike.
        for (const bool print : {false, true}) {
            ui.clear();
            bool open_ = false;
            open(QStringLiteral("720"), false, [&](frmResultVer3& f) {
                EXPECT_EQ(f.objectName(), folm ? QStringLiteral("frmResult_FOLM") : QStringLiteral("frmResultVer3"));
                type(f);
                c.prepare(f);
                (print ? f.cmdPrint : f.cmdSave)->click();
                open_ = f.isVisible();
                // What was typed is still in the form after the refusal.
                EXPECT_EQ(f.txtEntry[5]->text(), QStringLiteral("v5"));
                EXPECT_FALSE(f.saved());
            }, QStringLiteral("H1"), QStringLiteral("A1"), folm);
            EXPECT_TRUE(open_) << c.name;
            EXPECT_EQ(ui.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
            EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanLogBook"), 0) << c.name;
            EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0) << c.name;
            // No report opened, so a refused print never reaches printing.
            EXPECT_TRUE(reports::CallLog::opens().isEmpty()) << c.name;
        }
        // Each case's changes are undone before the next case runs.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '720'"));
        modGlobals.gblnIsAllowValidate = false;
    }
    // No refusal marked the station rows.
    EXPECT_EQ(stationStatuses(QStringLiteral("N720")), (QStringList{QStringLiteral("X"), QStringLiteral("X")}));
    // No request loaded.
    ui.clear();
    // Request 799 was never added, so nothing loads, and both save and print-only refuse with the
    // same message.
    open(QStringLiteral("799"), false, [&](frmResultVer3& f) {
        f.txtOrvanologist->setText(QStringLiteral("X"));
        f.cmdSave->click();
        f.cmdPrintOnly->click();
    }, QStringLiteral("H1"), QStringLiteral("A1"), folm);
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("No request is loaded."), QStringLiteral("No request is loaded.")}));
  }
}

// A fault at each statement of a save: nothing stored, the message shown,
// the window open with its values.
TEST_P(BloodGasFormTest, AFaultAtAnyStatementOfASaveLeavesNothing) {
    addRequest(QStringLiteral("730"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N730"));
    // Fails statement 1, then 2, then 3, and so on, until a save gets through.
    for (int n = 1;; ++n) {
        ui.clear();
        bool saved = false, visible = false;
        open(QStringLiteral("730"), false, [&](frmResultVer3& f) {
            type(f);
            // The fault is armed just before the click, so only the save's statements count.
            // Setting it to 0 disarms it before the checks below run.
            db().failNthStatement(n);
            f.cmdSave->click();
            db().failNthStatement(0);
            saved = f.saved();
            visible = f.isVisible();
        });
        if (saved) {
            // Success at n means the save issued fewer than n statements, while the failure at n −
            // 1 shows it issued at least n − 1. So n above 4 requires at least four statements.
            EXPECT_GT(n, 4);
            break;
        }
        ASSERT_LT(n, 30);
        EXPECT_TRUE(visible) << n;
        ASSERT_EQ(ui.messages().size(), 1) << n;
        // There is a single message, beginning "The result was not saved: ".
        EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The result was not saved: "))) << ui.lastText().toStdString();
        // A failed statement at any point leaves no log-book, entry or audit row and no status
        // mark.
        EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanLogBook"), 0) << n;
        EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0) << n;
        EXPECT_EQ(rows("CLINICAL_AREA.tbVEK_UserLogs"), 0) << n;
        EXPECT_EQ(status(QStringLiteral("730")), QStringLiteral("X")) << n;
        EXPECT_EQ(stationStatuses(QStringLiteral("N730")), (QStringList{QStringLiteral("X"), QStringLiteral("X")})) << n;
    }
}

// "  Print Only" marks a new request and prints; on a stored result it
// only prints.  The official result then holds the patient and the request.
TEST_P(BloodGasFormTest, PrintOnlyMarksANewRequestAndPrints) {
    addRequest(QStringLiteral("740"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N740"));
    bool closed = false;
    open(QStringLiteral("740"), false, [&](frmResultVer3& f) {
        // Print-only is clicked without filling anything in.
        f.cmdPrintOnly->click();
        closed = !f.isVisible();
    });
    EXPECT_TRUE(closed);
    // A new request is marked "W" in all three places, but no entry row is stored.
    EXPECT_EQ(status(QStringLiteral("740")), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N740")), (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
    EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0);
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    const reports::OpenCall& call = reports::CallLog::opens().first();
    EXPECT_TRUE(call.file.endsWith(QStringLiteral("ABGResult.RPT"), Qt::CaseInsensitive)) << call.file.toStdString();
    // The request number comes first, then the company, address, section and title.
    EXPECT_EQ(call.values, (QVariantList{QStringLiteral("740"), QStringLiteral("ST. LUKE'S TEST HOSPITAL"), QStringLiteral("1 TEST ROAD"),
                                         QStringLiteral("RESPIRATORY CARE SECTION"), QStringLiteral("Arterial Blood Gas Result")}));
    EXPECT_EQ(audits(), QStringList{QStringLiteral("0001 Print Result for Patient: SANTOS,ANA ( 740); ")});
    // The audit row says "Print", and the trail records the print-only click as "Click Save and
    // Print".
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Open Result Entry Form; Click Save and Print; ")));

    // On a stored result it only prints: no marks, nothing stored.
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = 'N740'"));
    // A header row alone makes the result count as stored; the entry table stays empty.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, ItemID, ResultDate) "
                                "VALUES ('740', 'H1', 'A1', 'ABG01', ?)"),
                 {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
    reports::CallLog::clear();
    open(QStringLiteral("740"), true, [&](frmResultVer3& f) {
        f.cmdPrintOnly->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(reports::CallLog::opens().size(), 1);
    // The log-book row, reset to "X" above, is not marked again.
    EXPECT_EQ(stationStatuses(QStringLiteral("N740")), (QStringList{QStringLiteral("W"), QStringLiteral("X")}));
    EXPECT_EQ(rows("CLINICAL_AREA.tbOrvanResult"), 0);
}

// A stored result dated later than now (a clock set back, a result typed
// ahead), opened as the result inquiry opens it: "  Print Only" prints it as
// stored and writes nothing; a save of it is still refused.
TEST_P(BloodGasFormTest, AStoredResultDatedLaterThanNowPrintsFromTheInquiry) {
    // The day after the server's date, at 09:00, so the result date is later than now at any time
    // of day.
    const QDateTime later(db().serverNow().date().addDays(1), QTime(9, 0));
    struct Case {
        const char* site;
        const char* form;
        const char* num;
    };
    // JEB opens the standard form and FOLM its own form; each has its own request.
    for (const Case& c : {Case{"JEB", "frmResultVer3", "745"}, Case{"FOLM", "frmResult_FOLM", "746"}}) {
        SCOPED_TRACE(c.site);
        setSite(QLatin1String(c.site));
        const QString num = QLatin1String(c.num);
        // The request is already marked "W", as one with a stored result is, and its station rows
        // are at "X".
        addRequest(num, QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N") + num, QStringLiteral("W"));
        results::FullSave s;
        s.header = {QStringLiteral("H1"), QStringLiteral("A1"), num, QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                    later, QStringLiteral("I"), QStringLiteral("0001"), QStringLiteral("D01"), QStringLiteral("STORED")};
        BloodGasValues v;
        v.orvanologist = QStringLiteral("D02");
        s.entry = results::bloodGasEntryCall(QLatin1String(c.site), num, v);
        s.showRecord = true;
        // The stored header carries the later result date.
        results::ResultStore(db()).save(s);
        const QString trailBefore = trail();
        const int auditsBefore = int(audits().size());
        ui.clear();
        reports::CallLog::clear();
        bool shown = false, closed = false;
        // viewStoredResult shows the site's form, and this handler answers it by object name.
        ui.onModal(QLatin1String(c.form), [&](QDialog* d) {
            auto& f = *static_cast<frmResultVer3*>(d);
            shown = f.cmdPrintOnly->isVisibleTo(&f);
            EXPECT_EQ(f.txtResultDate->text(), results::shownDate(later));
            f.cmdPrintOnly->click();
            closed = !f.isVisible();
        });
        results::viewStoredResult(db(), QLatin1String(c.site), num, results::screenDispatchCalls());
        EXPECT_TRUE(shown);
        EXPECT_TRUE(closed);
        EXPECT_EQ(ui.texts(), QStringList());
        ASSERT_EQ(reports::CallLog::opens().size(), 1);
        EXPECT_TRUE(reports::CallLog::opens().first().values.contains(QVariant(num)));
        // Printing left the stored, later date unchanged.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT ResultDate FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"), {num})
                      .toDateTime(),
                  later);
        // Nothing marked the station rows.
        EXPECT_EQ(stationStatuses(QStringLiteral("N") + num), (QStringList{QStringLiteral("X"), QStringLiteral("X")}));
        // The print adds one audit row, and the trail ends with the print-only click.
        EXPECT_EQ(audits().size(), auditsBefore + 1);
        EXPECT_TRUE(trail().mid(trailBefore.size()).endsWith(QStringLiteral("Click Save and Print; ")));

        // A save of it is refused as before.
        ui.clear();
        ui.onModal(QLatin1String(c.form), [&](QDialog* d) {
            auto& f = *static_cast<frmResultVer3*>(d);
            f.cmdSave->click();
            EXPECT_TRUE(f.isVisible());
            f.close();
        });
        results::viewStoredResult(db(), QLatin1String(c.site), num, results::screenDispatchCalls());
        // The first message is the later-than-now refusal.
        EXPECT_EQ(ui.texts().value(0), QStringLiteral("The result date is later than the present time. Please check your entry."));
    }
}

// PYRT's own form keeps its interpretation in the header alone; the
// standard form that opens after it on the stored result shows it, and a
// save there keeps it in both rows.
TEST_P(BloodGasFormTest, TheStandardFormAfterPyrtShowsTheInterpretationPyrtStored) {
    setSite(QStringLiteral("PYRT"));
    addRequest(QStringLiteral("755"));
    results::FullSave s;
    s.header = {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("755"), QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("I"), QStringLiteral("0001"), QStringLiteral("D01"),
                QStringLiteral("PYRT TEXT")};
    // An entry row in the older bare shape, holding only the request number and one value and no
    // interpretation of its own.
    s.entry = results::entryCallOf(db::EntryShape::OlderBare,
                                   {{QStringLiteral("RequestNum"), QStringLiteral("755")}, {QStringLiteral("Result1"), QStringLiteral("7.41")}});
    s.showRecord = true;
    results::ResultStore(db()).save(s);
    open(QStringLiteral("755"), true, [&](frmResultVer3& f) {
        // The form shows the header's interpretation.
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("PYRT TEXT"));
        type(f);
        f.cmdSave->click();
    });
    // After the save, both the header and the entry row hold "PYRT TEXT".
    for (const char* t : {"tbOrvanLogBook", "tbOrvanResult"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Interpretation FROM CLINICAL_AREA.%1 WHERE RequestNum = '755'").arg(QLatin1String(t)))
                      .toString(),
                  QStringLiteral("PYRT TEXT"))
            << t;
}

// A click or Tab into a result form's result-date box selects its text, so
// that a date typed there replaces the one shown instead of running into it.
TEST_P(BloodGasFormTest, AClickOrTabIntoTheResultDateSelectsItsText) {
    addRequest(QStringLiteral("790"));
    // The standard form, the FOLM form and each site form: thirteen in all.
    const std::function<results::ResultForm*()> forms[] = {
        [] { return new frmResultVer3; },     [] { return new frmResult_FOLM; },  [] { return new frmResult; },
        [] { return new frmResultVer2; },     [] { return new frmResultVer1; },   [] { return new frmResult_PYRT; },
        [] { return new frmResult_KWE; },     [] { return new frmResult_JEB; },   [] { return new frmABGResult; },
        [] { return new frmABGResult_ZUL; },  [] { return new frmVBG_ZUL; },      [] { return new frmResult_OSVEN; },
        [] { return new frmResult_OSVEN_1; },
    };
    const QString shown = QStringLiteral("12/15/2026 05:10:00 PM");
    const QString typed = QStringLiteral("12/14/2026 09:00 AM");
    for (const auto& make : forms) {
        std::unique_ptr<results::ResultForm> f(make());
        SCOPED_TRACE(f->objectName().toStdString());
        bool seen = false;
        ui.onModal(f->objectName(), [&](QDialog* d) {
            seen = true;
            // Focus events reach only a widget in the active window, so the dialog is activated
            // and its events processed before focus is moved.
            d->activateWindow();
            QApplication::processEvents();
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtResultDate"));
            ASSERT_NE(box, nullptr);
            for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
                SCOPED_TRACE(reason == Qt::TabFocusReason ? "Tab" : "click");
                // The shown date has its caret at the start, so any selection can only come from
                // entering the box.
                box->setText(shown);
                box->setCursorPosition(0);
                // Focus leaves the box first, so each reason produces a fresh entry into it.
                box->clearFocus();
                QApplication::processEvents();
                box->setFocus(reason);
                if (reason == Qt::MouseFocusReason) {
                    // The click places the caret where it lands.
                    const QPointF at(4, box->height() / 2.0);
                    // A press and release 4 pixels in, so that a click would land the caret inside
                    // the text.
                    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(box, &press);
                    QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(box, &release);
                }
                QApplication::processEvents();
                EXPECT_EQ(box->selectedText(), shown);
                for (const QChar c : typed) {
                    // The key code is the upper-case character, which matches Qt's key values for
                    // letters and digits; the text carries the character as typed.
                    QKeyEvent k(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
                    QApplication::sendEvent(box, &k);
                }
                // Typing over the selection replaces the shown date with exactly the typed one.
                EXPECT_EQ(box->text(), typed);
            }
            // Closing lets showModal return for the next form.
            d->close();
        });
        f->setPatHospNum(QStringLiteral("H1"));
        f->setPatIdNum(QStringLiteral("A1"));
        f->setPatRequestNum(QStringLiteral("790"));
        f->setShowRecord(false);
        f->showModal();
        EXPECT_TRUE(seen);
    }
}

// The form has no interpretation of its own: a save whose hidden box is
// empty keeps what a site form stored, in the header and in the entry row.
TEST_P(BloodGasFormTest, AStoredInterpretationIsKeptByASaveWithAnEmptyBox) {
    addRequest(QStringLiteral("750"));
    results::FullSave s;
    s.header = {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("750"), QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("I"), QStringLiteral("0001"), QStringLiteral("D01"),
                QStringLiteral("HEADER TEXT")};
    BloodGasValues v;
    // The entry row's interpretation differs from the header's, so the check shows that each is
    // kept separately.
    v.interpretation = QStringLiteral("ENTRY TEXT");
    s.entry = results::bloodGasEntryCall(QStringLiteral("TOV"), QStringLiteral("750"), v);
    s.showRecord = true;
    results::ResultStore(db()).save(s);
    // The second opening at a two-form site: a new result over a stored one.
    open(QStringLiteral("750"), false, [&](frmResultVer3& f) {
        // Opened as new, the form's hidden interpretation box starts empty.
        EXPECT_TRUE(f.txtResult->toPlainText().isEmpty());
        type(f);
        f.cmdSave->click();
    });
    // The header and the entry row each keep their own stored text, while the values are written
    // as typed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Interpretation FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = '750'")).toString(),
              QStringLiteral("HEADER TEXT"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Interpretation FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '750'")).toString(),
              QStringLiteral("ENTRY TEXT"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Result1 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '750'")).toString(),
              QStringLiteral("v0"));
}

// Keys and closing: an apostrophe becomes a backtick; a stored result with
// an interpretation asks the exit question; a new one cancelled writes only
// "Click Cancel; ".
TEST_P(BloodGasFormTest, KeysAndClosing) {
    addRequest(QStringLiteral("760"));
    const QString before = trail();
    open(QStringLiteral("760"), false, [&](frmResultVer3& f) {
        f.txtEntry[3]->setFocus();
        for (const QString& ch : {QStringLiteral("O"), QStringLiteral("'"), QStringLiteral("N")}) {
            // The key code is the same for every press, so the text alone decides what is typed.
            QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, ch);
            QApplication::sendEvent(f.txtEntry[3], &e);
        }
        EXPECT_EQ(f.txtEntry[3]->text(), QStringLiteral("O`N"));
        f.cmdCancel->click();
        EXPECT_FALSE(f.isVisible());
    });
    // A cancelled new result adds only these two steps to the trail.
    EXPECT_EQ(trail().mid(before.size()), QStringLiteral("Open Result Entry Form; Click Cancel; "));
    EXPECT_TRUE(ui.texts().isEmpty());

    results::FullSave s;
    // Doctor D99 is not among the seeded doctors, so the stored request's doctor name stays empty.
    // The stored interpretation "OLD" makes the opened form count as changed.
    s.header = {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("760"), QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("I"), QStringLiteral("0001"), QStringLiteral("D99"), QStringLiteral("OLD")};
    BloodGasValues v;
    v.interpretation = QStringLiteral("OLD");
    s.entry = results::bloodGasEntryCall(QStringLiteral("TOV"), QStringLiteral("760"), v);
    s.showRecord = true;
    results::ResultStore(db()).save(s);
    // The answers are queued in order. No to the first exit question keeps the form open; Yes to
    // the second closes it.
    ui.answer(ui::Answer::No);
    ui.answer(ui::Answer::Yes);
    open(QStringLiteral("760"), true, [&](frmResultVer3& f) {
        EXPECT_TRUE(f.changed());
        // A doctor the code search no longer finds: the name stays empty.
        EXPECT_TRUE(f.txtDoctor->text().isEmpty());
        f.cmdCancel->click();
        EXPECT_TRUE(f.isVisible());
        f.cmdCancel->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Are you sure you want to exit without saving?"),
                                       QStringLiteral("Are you sure you want to exit without saving?")}));
}

// The official result as printed (its PDF text): at a flag-string site, at
// KAZ, and for a request that "  Print Only" marked without a stored result.
TEST_P(BloodGasFormTest, TheOfficialResultPrintsThePatientTheValuesAndTheTicks) {
    QTemporaryDir out;
    // Runs of whitespace become one space, so line breaks in the PDF text do not split phrases.
    const auto squeeze = [](QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); };
    struct Case {
        const char* site;
        bool stored;
    };
    // The request numbers are "78TOV1", "78KAZ1" and "78TOV0". The last has no stored result, as
    // after print-only.
    for (const Case c : {Case{"TOV", true}, Case{"KAZ", true}, Case{"TOV", false}}) {
        setSite(QLatin1String(c.site));
        const QString num = QStringLiteral("78%1%2").arg(QLatin1String(c.site)).arg(c.stored ? 1 : 0);
        addRequest(num);
        if (c.stored) {
            BloodGasValues v;
            for (int i = 0; i < 18; ++i) v.values[i] = QStringLiteral("v%1").arg(i);
            // With boxes 0 and 13 ticked, the result shows "Normal Acid - Base Balance" and
            // "Inadequate", and never "Alkalosis".
            v.flags[0] = v.flags[13] = true;
            v.orvanologist = QStringLiteral("D02");
            v.rt = QStringLiteral("0001");
            results::FullSave s;
            s.header = {QStringLiteral("H1"), QStringLiteral("A1"), num, QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                        QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("I"), v.rt, QStringLiteral("D01"), QString()};
            s.entry = results::bloodGasEntryCall(QLatin1String(c.site), num, v);
            s.showRecord = true;
            results::ResultStore(db()).save(s);
        }
        // The report gets the request number first, then the company, address, section and title,
        // as the form's print-only passes them.
        modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\ABGResult.RPT")), QStringLiteral("CLINICAL_AREA"),
                            {num, modGlobals.gstrCompany, modGlobals.gstrAddress1, QStringLiteral("RESPIRATORY CARE SECTION"),
                             QStringLiteral("Arterial Blood Gas Result")});
        const QString pdf = out.filePath(num + QStringLiteral(".pdf"));
        reports::exportPdf(*modGlobals.gobjReport, pdf);
        const QString text = squeeze(pdfText(pdf, false));
        const std::string where = num.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("SANTOS, ANA CRUZ"))) << where << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Trans. No.: ") + num)) << where;
        EXPECT_TRUE(text.contains(QStringLiteral("ARTERIAL BLOOD GAS"))) << where;
        EXPECT_TRUE(text.contains(QStringLiteral("pH 7.35-7.45")) || text.contains(QStringLiteral("pH"))) << where;
        EXPECT_EQ(text.contains(QStringLiteral("v10")), c.stored) << where;
        EXPECT_EQ(text.contains(QStringLiteral("Normal Acid - Base Balance")), c.stored) << where;
        EXPECT_EQ(text.contains(QStringLiteral("Inadequate")), c.stored) << where;
        EXPECT_FALSE(text.contains(QStringLiteral("Alkalosis"))) << where;
        // Value 16 prints only for a stored result at a site that keeps it; KAZ stores 16 values.
        EXPECT_EQ(text.contains(QStringLiteral("v16")), c.stored && QLatin1String(c.site) != QLatin1String("KAZ")) << where;
        // The orvanologist's name prints only when an entry row names D02.
        EXPECT_EQ(text.contains(QStringLiteral("LIM, ROSA T")), c.stored) << where;
        EXPECT_FALSE(text.contains(QLatin1Char('{'))) << where;
    }
}

// A long interpretation prints whole on the official result: it wraps over
// as many lines as it needs and the lines below it follow.
TEST_P(BloodGasFormTest, ALongInterpretationPrintsWhole) {
    QTemporaryDir out;
    // All whitespace is removed, so the wrapped lines compare as one run.
    const auto squeeze = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s+"))); };
    setSite(QStringLiteral("TOV"));
    const QString num = QStringLiteral("79TOV1");
    addRequest(num);
    BloodGasValues v;
    v.orvanologist = QStringLiteral("D02");
    v.rt = QStringLiteral("0001");
    results::FullSave s;
    s.header = {QStringLiteral("H1"), QStringLiteral("A1"), num, QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("I"), v.rt, QStringLiteral("D01"), QString()};
    s.entry = results::bloodGasEntryCall(QStringLiteral("TOV"), num, v);
    s.showRecord = true;
    results::ResultStore(db()).save(s);
    QString interpretation;
    // Builds at least 2,000 characters of numbered findings, followed by a line break and a final
    // marker.
    for (int i = 0; interpretation.size() < 2000; ++i)
        interpretation += QStringLiteral("Finding%1 compensated respiratory acidosis with adequate oxygenation. ").arg(i);
    interpretation += QStringLiteral("\nLASTWORD");
    // The text is written straight into the entry row's interpretation, which the report prints.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Interpretation = ? WHERE RequestNum = ?"),
                 {interpretation, num});
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\ABGResult.RPT")), QStringLiteral("CLINICAL_AREA"),
                        {num, modGlobals.gstrCompany, modGlobals.gstrAddress1, QStringLiteral("RESPIRATORY CARE SECTION"),
                         QStringLiteral("Arterial Blood Gas Result")});
    const QString pdf = out.filePath(num + QStringLiteral(".pdf"));
    reports::exportPdf(*modGlobals.gobjReport, pdf);
    const QString text = squeeze(pdfText(pdf, false));
    EXPECT_TRUE(text.contains(squeeze(QStringLiteral("Interpretation: ") + interpretation))) << text.toStdString();
    // The marker comes before the orvanologist line, so the lines below the interpretation follow
    // its last line.
    EXPECT_LT(text.indexOf(QStringLiteral("LASTWORD")), text.indexOf(QStringLiteral("Orvanologist:")));
}

// The FOLM form: its own shape (values in Result0 to Result17, the boxes as
// "0"/"1" in Result18 to Result35), backticks only in the entry row's
// interpretation and case number, a stored result read only at FOLM, the
// close box's exit question, form type "B", and its own official result.
TEST_P(BloodGasFormTest, TheFolmFormSavesItsShapeAndPrintsItsOwnResult) {
    setSite(QStringLiteral("FOLM"));
    addRequest(QStringLiteral("900"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N900"));
    // Creates a local FOLM form for each opening, shown as open() shows one but typed as the FOLM
    // form.
    const auto openFolm = [&](const QString& num, bool showRecord, const std::function<void(frmResult_FOLM&)>& act) {
        frmResult_FOLM f;
        ui.onModal(QStringLiteral("frmResult_FOLM"), [&](QDialog* d) { act(*static_cast<frmResult_FOLM*>(d)); });
        f.setPatHospNum(QStringLiteral("H1"));
        f.setPatIdNum(QStringLiteral("A1"));
        f.setPatRequestNum(num);
        f.setShowRecord(showRecord);
        f.showModal();
    };
    openFolm(QStringLiteral("900"), false, [&](frmResult_FOLM& f) {
        // FOLM opens on its second tab, with its own labels, such as "ctCO2" for entry 16.
        EXPECT_EQ(f.sstbResultEntry->currentIndex(), 1);
        EXPECT_EQ(f.lblEntry[16]->text(), QStringLiteral("ctCO2"));
        for (int i = 0; i < 18; ++i) f.txtEntry[i]->setText(QStringLiteral("f%1").arg(i));
        // No key filter on this form: an apostrophe stays.
        f.txtEntry[2]->setFocus();
        // Unlike in the standard form, the apostrophe reaches the box.
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::NoModifier, QStringLiteral("'"));
        QApplication::sendEvent(f.txtEntry[2], &k);
        EXPECT_EQ(f.txtEntry[2]->text(), QStringLiteral("f2'"));
        // Apostrophes in the case number and the interpretation become backticks in the entry row
        // only; the log book keeps "IT'S OK".
        f.txtCaseNum->setText(QStringLiteral("A'B"));
        f.txtResult->setPlainText(QStringLiteral("IT'S OK"));
        EXPECT_TRUE(f.changed());
        f.txtOrvanologist->setText(QStringLiteral("D02"));
        f.cmdOrvanologist->click();
        f.cmdSave->click();
        EXPECT_FALSE(f.isVisible());
    });
    const db::Recordset row = db().query(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '900'"));
    ASSERT_EQ(row.recordCount(), 1);
    // The values go in Result0 to Result17. No box was ticked, so Result18 to Result35 all hold
    // "0".
    EXPECT_EQ(row.text(0, QStringLiteral("Result0")), QStringLiteral("f0"));
    EXPECT_EQ(row.text(0, QStringLiteral("Result2")), QStringLiteral("f2'"));
    EXPECT_EQ(row.text(0, QStringLiteral("Result17")), QStringLiteral("f17"));
    for (int i = 18; i < 36; ++i) EXPECT_EQ(row.text(0, QStringLiteral("Result%1").arg(i)), QStringLiteral("0")) << i;
    EXPECT_EQ(row.text(0, QStringLiteral("CaseNum")), QStringLiteral("A`B"));
    EXPECT_EQ(row.text(0, QStringLiteral("Interpretation")), QStringLiteral("IT`S OK"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Interpretation FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = '900'")).toString(),
              QStringLiteral("IT'S OK"));
    EXPECT_EQ(status(QStringLiteral("900")), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N900")), (QStringList{QStringLiteral("W"), QStringLiteral("W")}));

    // Stored: "1" ticks, "0" and Null do not; the close box asks the exit question.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result18 = '1', Result19 = NULL, Result5 = NULL WHERE RequestNum = '900'"));
    ui.clear();
    // These answer the two closings below: No keeps the form open, and Yes closes it.
    ui.answer(ui::Answer::No);
    ui.answer(ui::Answer::Yes);
    openFolm(QStringLiteral("900"), true, [&](frmResult_FOLM& f) {
        // "1" in Result18 ticks box 0, Null in Result19 leaves box 1 clear, and Null in Result5
        // leaves entry 5 empty.
        EXPECT_EQ(f.txtEntry[0]->text(), QStringLiteral("f0"));
        EXPECT_TRUE(f.txtEntry[5]->text().isEmpty());
        EXPECT_TRUE(f.chkABG[0]->isChecked());
        EXPECT_FALSE(f.chkABG[1]->isChecked());
        EXPECT_FALSE(f.chkABG[2]->isChecked());
        EXPECT_EQ(f.txtCaseNum->text(), QStringLiteral("A`B"));
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, ROSA T"));
        f.close();
        EXPECT_TRUE(f.isVisible());
        f.close();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Are you sure you want to exit without saving?"),
                                       QStringLiteral("Are you sure you want to exit without saving?")}));
    // At another site only the interpretation is read.
    setSite(QStringLiteral("TOV"));
    ui.answer(ui::Answer::Yes);
    openFolm(QStringLiteral("900"), true, [&](frmResult_FOLM& f) {
        // Away from FOLM only the interpretation is loaded, as stored, with its backtick.
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("IT`S OK"));
        EXPECT_TRUE(f.txtEntry[0]->text().isEmpty());
        EXPECT_FALSE(f.chkABG[0]->isChecked());
    });
    setSite(QStringLiteral("FOLM"));

    // Form type "B" without a stored result: the request row is loaded, the
    // save stores it under its number and marks nothing.
    addRequest(QStringLiteral("901"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N901"));
    // The form is opened as stored, though no entry row exists yet. The request row still loads,
    // the save writes an entry row, and the status stays "X".
    openFolm(QStringLiteral("901"), true, [&](frmResult_FOLM& f) {
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("901"));
        f.txtOrvanologist->setText(QStringLiteral("D02"));
        f.cmdOrvanologist->click();
        f.cmdSave->click();
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '901'")).toInt(), 1);
    EXPECT_EQ(status(QStringLiteral("901")), QStringLiteral("X"));

    // "  Print Only" on a new result: marked, then the site's own template
    // with the request number third.
    addRequest(QStringLiteral("902"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N902"));
    reports::CallLog::clear();
    // Print-only on a new request marks it and opens the FOLM template, with the request number
    // third.
    openFolm(QStringLiteral("902"), false, [&](frmResult_FOLM& f) { f.cmdPrintOnly->click(); });
    EXPECT_EQ(status(QStringLiteral("902")), QStringLiteral("W"));
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    const reports::OpenCall& call = reports::CallLog::opens().first();
    EXPECT_TRUE(call.file.endsWith(QStringLiteral("Reports_FOLM/ABGResult.RPT"), Qt::CaseInsensitive)) << call.file.toStdString();
    EXPECT_EQ(call.values, (QVariantList{QStringLiteral("ST. LUKE'S TEST HOSPITAL"), QStringLiteral("1 TEST ROAD"), QStringLiteral("902"),
                                         QStringLiteral("RESPIRATORY CARE SECTION"), QStringLiteral("Arterial Blood Gas Result")}));
    // "  Print Only" on the stored result: the site's template again, nothing
    // marked, the stored values as they were.
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = 'N900'"));
    // The log-book row was reset to "X" just before, so any mark would show.
    reports::CallLog::clear();
    bool closedAfterPrint = false;
    openFolm(QStringLiteral("900"), true, [&](frmResult_FOLM& f) {
        f.cmdPrintOnly->click();
        closedAfterPrint = !f.isVisible();
    });
    EXPECT_TRUE(closedAfterPrint);
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    EXPECT_TRUE(reports::CallLog::opens().first().file.endsWith(QStringLiteral("Reports_FOLM/ABGResult.RPT"), Qt::CaseInsensitive));
    EXPECT_EQ(reports::CallLog::opens().first().values.value(2).toString(), QStringLiteral("900"));
    // Only the communication file holds the first save's "W".
    EXPECT_EQ(stationStatuses(QStringLiteral("N900")), (QStringList{QStringLiteral("W"), QStringLiteral("X")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Result0 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '900'")).toString(),
              QStringLiteral("f0"));
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Open Result Entry Form; Click Save and Print; "))) << trail().toStdString();
    QTemporaryDir out;
    const auto squeeze = [](QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); };
    // Request 900 has stored values and ticks. Request 902 was only marked, so its report shows
    // the labels but none of the values, ticks or interpretation.
    for (const QString& num : {QStringLiteral("900"), QStringLiteral("902")}) {
        modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports_FOLM\\ABGResult.RPT")), QStringLiteral("CLINICAL_AREA"),
                            {modGlobals.gstrCompany, modGlobals.gstrAddress1, num, QStringLiteral("RESPIRATORY CARE SECTION"),
                             QStringLiteral("Arterial Blood Gas Result")});
        const QString pdf = out.filePath(num + QStringLiteral(".pdf"));
        reports::exportPdf(*modGlobals.gobjReport, pdf);
        const QString text = squeeze(pdfText(pdf, false));
        EXPECT_TRUE(text.contains(QStringLiteral("SANTOS, ANA CRUZ"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ctCO2 "))) << "the site's labels";
        EXPECT_EQ(text.contains(QStringLiteral("f17")), num == QLatin1String("900"));
        EXPECT_EQ(text.contains(QStringLiteral("Normal Acid - Base Balance")), num == QLatin1String("900"));
        EXPECT_EQ(text.contains(QStringLiteral("IT`S OK")), num == QLatin1String("900"));
    }
}

// A key typed into a read-only box changes nothing, and every save, mark and
// print keys on the request the form loaded, whatever a box shows.
TEST_P(BloodGasFormTest, EverySaveKeysOnTheLoadedRequest) {
    addRequest(QStringLiteral("940"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N940"));
    addRequest(QStringLiteral("941"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N941"));
    // Sends a single apostrophe key press to a box.
    const auto apostrophe = [](QWidget* box) {
        box->setFocus();
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::NoModifier, QStringLiteral("'"));
        QApplication::sendEvent(box, &k);
    };
    open(QStringLiteral("940"), false, [&](frmResultVer3& f) {
        type(f);
        // The read-only boxes ignore the key.
        apostrophe(f.txtRequestNum);
        apostrophe(f.txtExamName);
        EXPECT_EQ(f.txtRequestNum->text(), QStringLiteral("940"));
        EXPECT_EQ(f.txtExamName->text(), QStringLiteral("ARTERIAL BLOOD GAS"));
        apostrophe(f.txtEntry[0]);
        EXPECT_EQ(f.txtEntry[0]->text(), QStringLiteral("v0`"));
        // The shown request number is changed, yet the save below writes and marks 940.
        f.txtRequestNum->setText(QStringLiteral("940`"));
        f.cmdSave->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA.tbOrvanLogBook")).toString(), QStringLiteral("940"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA.tbOrvanResult")).toString(), QStringLiteral("940"));
    EXPECT_EQ(status(QStringLiteral("940")), QStringLiteral("W"));
    EXPECT_EQ(audits(), QStringList{QStringLiteral("0001 Save Result for Patient: SANTOS,ANA ( 940); ")});
    // "  Print Only" marks and prints the loaded request too.
    open(QStringLiteral("941"), false, [&](frmResultVer3& f) {
        // Print-only likewise marks 941 and passes it as the report's first value.
        f.txtRequestNum->setText(QStringLiteral("941`"));
        f.cmdPrintOnly->click();
    });
    EXPECT_EQ(status(QStringLiteral("941")), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N941")), (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    EXPECT_EQ(reports::CallLog::opens().first().values.value(0).toString(), QStringLiteral("941"));
}

// The standard form at each entry shape: the values and ticks in their
// columns, and a pasted apostrophe in the case number and the interpretation
// stored as a backtick in the entry row (the header keeps the interpretation
// as typed).
TEST_P(BloodGasFormTest, TheFormSavesEachSitesShapeWithBackticks) {
    for (const QString& site : {QStringLiteral("TOV"), QStringLiteral("ROKA"), QStringLiteral("KAZ")}) {
        SCOPED_TRACE(site.toStdString());
        setSite(site);
        // The request numbers are "95TOV", "95ROKA" and "95KAZ".
        const QString num = QStringLiteral("95") + site;
        addRequest(num);
        open(num, false, [&](frmResultVer3& f) {
            type(f);
            f.txtCaseNum->setText(QStringLiteral("O'NEIL"));
            f.txtResult->setPlainText(QStringLiteral("IT'S OK"));
            f.cmdSave->click();
            EXPECT_FALSE(f.isVisible());
        });
        const db::Recordset row = db().query(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {num});
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_EQ(row.text(0, QStringLiteral("CaseNum")), QStringLiteral("O`NEIL"));
        EXPECT_EQ(row.text(0, QStringLiteral("Interpretation")), QStringLiteral("IT`S OK"));
        EXPECT_EQ(row.text(0, QStringLiteral("orvanologist")), QStringLiteral("D02"));
        EXPECT_EQ(row.text(0, QStringLiteral("RT")), QStringLiteral("0001"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Interpretation FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"), {num})
                      .toString(),
                  QStringLiteral("IT'S OK"));
        // TOV stores its values in Result1 to Result18 and its ticks as a flag string. The other
        // sites start at Result0, with KAZ keeping only 16 values, and use a yes/no column per
        // box. Here ticks 0 and 13 set isNormalAcid and isInAdequate.
        if (site == QLatin1String("TOV")) {
            for (int i = 0; i < 18; ++i) EXPECT_EQ(row.text(0, QStringLiteral("Result%1").arg(i + 1)), QStringLiteral("v%1").arg(i));
            EXPECT_EQ(row.text(0, QStringLiteral("Interpret")), QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|"));
        } else {
            const int stored = site == QLatin1String("KAZ") ? 16 : 18;
            for (int i = 0; i < 18; ++i)
                EXPECT_EQ(row.text(0, QStringLiteral("Result%1").arg(i)), i < stored ? QStringLiteral("v%1").arg(i) : QString()) << i;
            EXPECT_TRUE(row.flag(0, QStringLiteral("isNormalAcid")));
            EXPECT_TRUE(row.flag(0, QStringLiteral("isInAdequate")));
            EXPECT_FALSE(row.flag(0, QStringLiteral("isFullCompensate")));
            EXPECT_FALSE(row.flag(0, QStringLiteral("isVerySevere")));
        }
        // Opened again, the form shows what it stored.
        open(num, true, [&](frmResultVer3& f) {
            // The reopened form reads back the values and ticks that the site stored.
            EXPECT_EQ(f.txtEntry[15]->text(), QStringLiteral("v15"));
            EXPECT_TRUE(f.chkABG[13]->isChecked());
            EXPECT_FALSE(f.chkABG[12]->isChecked());
            EXPECT_EQ(f.txtCaseNum->text(), QStringLiteral("O`NEIL"));
        });
    }
}

// The doctor box upper-cases what is typed; the standard form turns an
// apostrophe into a backtick there as everywhere, FOLM's keeps it.
TEST_P(BloodGasFormTest, OnlyTheStandardFormTurnsTheDoctorsApostrophe) {
    addRequest(QStringLiteral("960"));
    for (const bool folm : {false, true}) {
        SCOPED_TRACE(folm ? "FOLM" : "standard");
        // Captured inside the handler, before the form closes.
        QString typed;
        open(QStringLiteral("960"), false, [&](frmResultVer3& f) {
            f.txtDoctor->clear();
            f.txtDoctor->setFocus();
            // Keys with code 0 carry only their text, as a typed character does.
            for (const QChar ch : QStringLiteral("d'angelo")) {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(f.txtDoctor, &k);
            }
            typed = f.txtDoctor->text();
        }, QStringLiteral("H1"), QStringLiteral("A1"), folm);
        // Both forms upper-case the name; only the standard form turns the apostrophe into a
        // backtick.
        EXPECT_EQ(typed, folm ? QStringLiteral("D'ANGELO") : QStringLiteral("D`ANGELO"));
    }
}

// A name typed into the doctor box and left there (a search that found no
// one) is replaced, not added to, when the box is entered again, by Tab or
// by a click; a doctor picked is replaced by the first key typed over it.
TEST_P(BloodGasFormTest, TheDoctorBoxIsReplacedNotAddedTo) {
    addRequest(QStringLiteral("965"));
    open(QStringLiteral("965"), false, [&](frmResultVer3& f) {
        const auto typeKey = [&](const QString& ch) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, ch);
            QApplication::sendEvent(f.txtDoctor, &k);
        };
        // The box starts by showing the request's picked doctor.
        ASSERT_TRUE(f.txtDoctor->showsPicked());
        f.txtDoctor->setFocus(Qt::TabFocusReason);
        // The first key over a picked doctor replaces it.
        typeKey(QStringLiteral("z"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("Z"));
        // A second key adds to the typed name, which is left in the box as focus moves on.
        typeKey(QStringLiteral("z"));
        f.txtCaseNum->setFocus(Qt::TabFocusReason);
        f.txtDoctor->setFocus(Qt::TabFocusReason);
        // Entering again by Tab and typing replaces the leftover name.
        typeKey(QStringLiteral("r"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("R")) << "entered by Tab";
        f.txtCaseNum->setFocus(Qt::TabFocusReason);
        f.txtDoctor->setFocus(Qt::MouseFocusReason);
        // The press goes to the viewport, where the box takes its mouse events.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), f.txtDoctor->viewport()->mapToGlobal(QPointF(4, 4)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.txtDoctor->viewport(), &press);
        // Entered by a click, the whole name is selected, so the next key replaces it.
        EXPECT_EQ(f.txtDoctor->textCursor().selectedText(), QStringLiteral("R")) << "entered by a click";
        typeKey(QStringLiteral("l"));
        EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("L"));
    });
}

// With validation on, the signer is the RT of the header, the entry row and
// the log book, and of the save's audit row; the button's own audit row is
// the logged-in user's.
TEST_P(BloodGasFormTest, TheSignerIsStoredEverywhereTheSaveWrites) {
    addRequest(QStringLiteral("970"), QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("N970"));
    modGlobals.gblnIsAllowValidate = true;
    // The validation dialog names 0002 as the signer.
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {
        modGlobals.gstrValidatedBy = QStringLiteral("0002");
        modGlobals.gstrValidatedByName = QStringLiteral("SIGNER");
    });
    open(QStringLiteral("970"), false, [&](frmResultVer3& f) {
        type(f);
        // The print button saves and prints in one click.
        f.cmdPrint->click();
        EXPECT_FALSE(f.isVisible());
    });
    modGlobals.gblnIsAllowValidate = false;
    const QString num = QStringLiteral("970");
    // The signer 0002 is stored as RT in both result tables and as ResultBy in the station log
    // book.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RT FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"), {num}).toString(),
              QStringLiteral("0002"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RT FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {num}).toString(),
              QStringLiteral("0002"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ResultBy FROM STATION.tbNurseLogBook WHERE RequestNum = 'N970'")).toString(),
              QStringLiteral("0002"));
    // There are two audit rows: the save's under the signer, and the button's "Save / Print" under
    // the logged-in user 0001.
    EXPECT_EQ(audits(), (QStringList{QStringLiteral("0002 Save Result for Patient: SANTOS,ANA ( 970); "),
                                     QStringLiteral("0001 Save / Print Result for Patient: SANTOS,ANA ( 970); ")}));
    EXPECT_EQ(reports::CallLog::opens().size(), 1);
}

// Runs each test above once per database backend.
ORVAN_BOTH_BACKENDS(BloodGasFormTest);

} // namespace
} // namespace orvan::test

// Saving late charges: the request forms' save run with the late charge's
// table, for an in-patient and an out-patient, from the late-charge form.
#include "LateChargeFixture.h"
#include "receivables/LateChargeLookups.h"
#include "requests/RequestSave.h"
#include "platform/widgets/RowModel.h"
#include "support/MasterNames.h"
#include "support/ZonesApart.h"

namespace orvan::test {
namespace {

using requests::ChargeRow;

// What each department writes, for an in-patient and an out-patient: the
// request flag and charge class, the form type an exam hands on, the
// requesting doctor's name, the whole quantity, the out-patient exam's own
// holiday price, the stock movement, the audit rows and the user log.
TEST_P(LateChargeSave, WhatEachDepartmentWrites) {
    struct Case {
        const char* id;
        const char* type;
        QStringList rows;   // ABG, D001, NEB, PH0001, VENT, CS0006
        int audits;
    };
    const Case cases[] = {
        {"240001", "I",
         {"0|D|A|DR. ANA O'NEIL|1|0.00|I|D101", "1|P|A|DR. ANA O'NEIL|1|0.00|I|D101", "0|D|B|DR. ANA O'NEIL|1|0.00|I|D101",
          "1|P|B|DR. ANA O'NEIL|2|0.00|I|D101", "1|P|B|DR. ANA O'NEIL|1|0.00|I|D101", "1|P|B|DR. ANA O'NEIL|1|0.00|I|D101"},
         0},
        {"500001B", "O",
         {"0|D|A|DR. ANA O'NEIL|1|1500.00|O|D101", "1|P|A|DR. ANA O'NEIL|1|0.00|O|D101", "0|D|B|DR. ANA O'NEIL|1|420.00|O|D101",
          "1|P|B|DR. ANA O'NEIL|2|0.00|O|D101", "1|P|B|DR. ANA O'NEIL|1|0.00|O|D101", "|D|B|DR. ANA O'NEIL|1|0.00|O|D101"},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ChargeRow exam = charge("ZQ", "ABG", "1500.00");
        exam.surchargedPrice = Money::fromInt(1500);
        // Both exams raised on a holiday, each with its own raised price.
        ChargeRow neb = charge("ZQ", "NEB", "420.00");
        neb.surchargedPrice = Money::fromInt(420);
        ChargeRow med = charge("PH", "PH0001", "77.00", "2.5");
        med.inventoryCode = QStringLiteral("PH");
        med.locationId = QStringLiteral("20");
        const int stockBefore = count(QStringLiteral("INVENTORY.tbInvStockCard"), QStringLiteral("ItemID = 'PH0001'"));
        const QString auditRows = QStringLiteral("Remarks LIKE 'Save Charges for Patient: %'");
        const int auditsBefore = count(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs"), auditRows);
        QString slip;
        bool closed = false;
        open(QString::fromLatin1(c.id), QString::fromLatin1(c.type),
             {exam, charge("MD", "D001", "500.00"), neb, med, charge("EQ", "VENT", "900.00"),
              charge("RU", "CS0006", "150.00")},
             [&](frmReceivableRequest& f) {
                 f.txtDoctor->setText(QStringLiteral("DR. ANA O'NEIL"));
                 f.cmdSave->setEnabled(true);
                 f.cmdSave->click();
                 slip = f.ChargeSlipNo;
                 closed = !f.isVisible();
             });
        ASSERT_FALSE(slip.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(closed);
        EXPECT_EQ(ui.lastText(), QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + slip);
        EXPECT_EQ(ui.messages().back().icon, ui::Icon::None);
        EXPECT_EQ(ui.messages().back().caption, "Message");
        QStringList rows;
        for (const char* item : {"ABG", "D001", "NEB", "PH0001", "VENT", "CS0006"})
            rows << saved(slip, QString::fromLatin1(item));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("ReferenceNum = ?"), {slip}), 2);
        EXPECT_EQ(count(QStringLiteral("INVENTORY.tbInvStockCard"), QStringLiteral("ItemID = 'PH0001'")), stockBefore + 1);
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs"), auditRows) - auditsBefore, c.audits);
        EXPECT_EQ(count(QStringLiteral("BUILD_FILE.tbBuildLogUserUpdate"), QStringLiteral("Activity = ?"),
                        {QStringLiteral("IPD SAVE REQUEST ") + QString::fromLatin1(c.id)}),
                  1);
        ui.clear();
    }
    EXPECT_EQ(trail(), QStringLiteral("Open Request Entry Form; Click Save; ").repeated(2));
}

// A patient whose attending doctor has the masters' widest names: the late
// charge reads the doctor with the patient and shows his joined name whole,
// and the save keeps what the request's and the bill line's 100-character
// columns hold of it, for an admission and a visit.
TEST_P(LateChargeSave, ADoctorOfTheWidestNamesSavesWhatItsColumnsKeep) {
    using namespace masterNames;
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES ('W009', ?, ?, ?)"),
                 {kLast, kFirst, kMiddle});
    Stay stay{QStringLiteral("240009"), QStringLiteral("H1")};
    stay.doctor = QStringLiteral("W009");
    admission(stay);
    stay.id = QStringLiteral("500009B");
    visit(stay);
    for (const char* type : {"I", "O"}) {
        SCOPED_TRACE(type);
        QString shown, slip;
        open(QString::fromLatin1(*type == 'I' ? "240009" : "500009B"), QString::fromLatin1(type),
             {charge("ZQ", "ABG", "1500.00")}, [&](frmReceivableRequest& f) {
                 shown = f.txtDoctor->text();
                 f.cmdSave->setEnabled(true);
                 f.cmdSave->click();
                 slip = f.ChargeSlipNo;
             });
        EXPECT_EQ(shown, joined());
        EXPECT_EQ(ui.lastText(), QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + slip);
        ASSERT_FALSE(slip.isEmpty());
        EXPECT_EQ(saved(slip, QStringLiteral("ABG")).section(QLatin1Char('|'), 3, 3), joined().left(100));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT DoctorName FROM BILLING.tbBillPatientLedger WHERE RefNum = ?"), {slip})
                      .toString(),
                  joined().left(100));
        ui.clear();
    }
}

// Whatever the workstation's and the server's time zones, a late charge
// stores the server's clock as the server reads it on the request, its bill
// line and the ward log book, and Result Entry lists it so.
TEST_P(LateChargeSave, ASaveStoresTheServersClockWhateverTheTwoZones) {
    for (const ZonePair& zones : zonePairs()) {
        SCOPED_TRACE(zones.workstation);
        ZonesApart apart(db(), zones);
        QString slip;
        const QString before = apart.serverClock();
        open(QStringLiteral("240001"), QStringLiteral("I"), {charge("ZQ", "ABG", "1500.00")}, [&](frmReceivableRequest& f) {
            f.txtDoctor->setText(QStringLiteral("DR. ANA O'NEIL"));
            f.cmdSave->setEnabled(true);
            f.cmdSave->click();
            slip = f.ChargeSlipNo;
        });
        const QString after = apart.serverClock();
        ASSERT_EQ(ui.lastText(), QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + slip);
        const QString stored = apart.storedText(QStringLiteral("TransDate"), QStringLiteral("CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ?"), {slip});
        EXPECT_LE(before, stored);
        EXPECT_LE(stored, after);
        EXPECT_EQ(apart.storedText(QStringLiteral("TransDate"), QStringLiteral("BILLING.tbBillPatientLedger WHERE RefNum = ?"), {slip}), stored);
        EXPECT_EQ(apart.storedText(QStringLiteral("ProcessDate"), QStringLiteral("STATION.tbNurseLogBook WHERE ReferenceNum = ?"), {slip}), stored);

        const db::Recordset listed = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvangetpatientbyidnum"), {QStringLiteral("240001")});
        QString shown;
        for (int i = 0; i < listed.recordCount(); ++i)
            if (listed.text(i, QStringLiteral("Charge Slip")) == slip)
                shown = grid::formatValue(grid::Format::Auto, listed.value(i, QStringLiteral("Trans. Date")));
        EXPECT_EQ(shown, QLocale::c().toString(db::wallClockOf(stored), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        EXPECT_FALSE(shown.isEmpty());
        ui.clear();
    }
}

// A save of four rows for an admission asks the server for its clock once
// (SQLite's clock is the workstation's: no statement) and reads the
// admission's room and the bill lines' hospital number once; every row and
// bill line carries that one moment.
TEST_P(LateChargeSave, FourRowsReadTheClockAndTheRoomOnce) {
    requests::RequestSaveInput in;
    in.kind = receivables::lateChargeSave();
    in.patientType = QStringLiteral("I");
    in.idNum = QStringLiteral("240001");
    in.hospNum = QStringLiteral("H1");
    in.room = QStringLiteral("301");
    in.doctorCode = in.doctorId = QStringLiteral("D101");
    in.doctorName = QStringLiteral("DR. ANA O'NEIL");
    in.employee = QStringLiteral("0001");
    in.sectionID = QStringLiteral("ZQ");
    ChargeRow med = charge("PH", "PH0001", "77.00");
    med.inventoryCode = QStringLiteral("PH");
    med.locationId = QStringLiteral("20");
    in.rows = {charge("ZQ", "ABG", "1500.00"), charge("MD", "D001", "500.00"), med, charge("EQ", "VENT", "900.00")};
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        QStringList sent;
        db().setStatementHook([&sent](const QString& sql) { sent << sql; });
        const QString slip = requests::RequestSave(db()).save(in).chargeSlip;
        db().setStatementHook({});
        EXPECT_EQ(sent.filter(QStringLiteral("LOCALTIMESTAMP")).size(), isPostgres() ? 1 : 0) << sent.join(u'\n').toStdString();
        EXPECT_EQ(sent.filter(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient")).size(), 1);
        EXPECT_EQ(sent.filter(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient")).size(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillPatientLedger WHERE RefNum = ? AND HospNum = ?"),
                              {slip, QStringLiteral("H1")}).toInt(), 4) << "every bill line names the patient";
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ?"), {slip}), 4);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ?"),
                              {slip}).toInt(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM BILLING.tbBillPatientLedger WHERE RefNum = ?"),
                              {slip}).toInt(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT RoomID) FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ?"),
                              {slip}).toInt(), 1);
    }
}

// Refusals: the doctor, a zero amount, an empty grid, no validated user; a
// fault anywhere in the save: nothing written, the form open, the total free.
TEST_P(LateChargeSave, RefusalsAndFaultsWriteNothing) {
    auto written = [this] {
        return QList<int>{count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster")), count(QStringLiteral("BILLING.tbBillPatientLedger")),
                          count(QStringLiteral("STATION.tbNurseLogBook")), slipCounter()};
    };
    const QList<int> before = written();
    struct Case {
        const char* name;
        std::vector<ChargeRow> rows;
        const char* doctorId;
        const char* doctor;
        const char* text;
    };
    const Case cases[] = {
        {"no doctor", {charge("ZQ", "ABG", "1200.00")}, "", "", "Incomplete Data. Enter requesting doctor."},
        {"an amount of abc", {charge("ZQ", "ABG", "abc")}, "D001", "", "You cannot post zero amount. Please check your entry."},
        {"an empty amount", {charge("ZQ", "ABG", "")}, "", "DR. X", "You cannot post zero amount. Please check your entry."},
        {"an empty grid", {}, "D001", "", "There is nothing to save."},
        {"a doctor's fee without its amount", {charge("ZQ", "ABG", "1200.00"), charge("MD", "D001", "")}, "D001", "",
         "You cannot post zero amount. Please check your entry."},
        {"a fee typed below zero", {charge("MD", "D001", "-500.00")}, "D001", "",
         "You cannot post zero amount. Please check your entry."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        bool open_ = false;
        open(QStringLiteral("240001"), QStringLiteral("I"), c.rows, [&](frmReceivableRequest& f) {
            f.txtDoctorID->setText(QString::fromLatin1(c.doctorId));
            f.txtDoctor->setText(QString::fromLatin1(c.doctor));
            f.cmdSave_Click();
            open_ = f.isVisible();
            f.cmdClose->click();
        });
        EXPECT_TRUE(open_);
        EXPECT_EQ(ui.lastText(), QString::fromLatin1(c.text));
        EXPECT_EQ(written(), before);
    }
    // A fault at every statement of a four-row save, for each patient type.
    for (const char* type : {"I", "O"}) {
        SCOPED_TRACE(type);
        const QList<int> start = written();
        ChargeRow med = charge("PH", "PH0001", "77.00");
        med.inventoryCode = QStringLiteral("PH");
        med.locationId = QStringLiteral("20");
        int faults = 0;
        open(QString::fromLatin1(*type == 'I' ? "240001" : "500001B"), QString::fromLatin1(type),
             {charge("ZQ", "ABG", "1200.00"), charge("MD", "D001", "500.00"), med, charge("EQ", "VENT", "900.00")},
             [&](frmReceivableRequest& f) {
                 for (int n = 1; n < 100; ++n) {
                     SCOPED_TRACE(n);
                     ui.clear();
                     db().failNthStatement(n);
                     f.SaveRequest();
                     db().failNthStatement(0);
                     EXPECT_FALSE(f.TotalOnHold);
                     if (f.RequestSaved)
                         break;   // the save ran fewer statements than n
                     ++faults;
                     EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The charges were not saved: ")))
                         << ui.lastText().toStdString();
                     EXPECT_EQ(written(), start);
                 }
                 f.cmdClose->click();
             });
        EXPECT_GT(faults, 10);
    }
}

// With validation on, rows the save refuses are refused before the user is
// asked for an access code: an empty grid says so and opens no validation.
TEST_P(LateChargeSave, RowRefusalsComeBeforeTheAccessCode) {
    modGlobals.gblnIsAllowValidate = true;
    struct Case { const char* name; std::vector<ChargeRow> rows; const char* text; };
    const Case cases[] = {
        {"an empty grid", {}, "There is nothing to save."},
        {"an empty amount", {charge("ZQ", "ABG", "")}, "You cannot post zero amount. Please check your entry."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        open(QStringLiteral("240001"), QStringLiteral("I"), c.rows, [&](frmReceivableRequest& f) {
            f.txtDoctorID->setText(QStringLiteral("D001"));
            f.cmdSave_Click();
            f.cmdClose->click();
        });
        EXPECT_EQ(ui.lastText(), QString::fromLatin1(c.text));
        EXPECT_FALSE(ui.modalForms().contains(QStringLiteral("frmTransaction_UserValidation")));
    }
}

// The employee: no validated user writes nothing and keeps the form open
// for both buttons; a validated user is the employee of every row, the
// trail keeps the log-in user.  Quantities save as the amount was computed.
TEST_P(LateChargeSave, EmployeeAndQuantities) {
    modGlobals.gblnIsAllowValidate = true;
    QString validated;
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [&validated](QDialog*) {
        modGlobals.gstrValidatedBy = validated;
    });
    const int before = count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"));
    for (const bool print : {false, true}) {
        bool open_ = false;
        open(QStringLiteral("240001"), QStringLiteral("I"), {charge("ZQ", "ABG", "1200.00")}, [&](frmReceivableRequest& f) {
            print ? f.cmdSavePrint_Click() : f.cmdSave_Click();
            open_ = f.isVisible();
            f.cmdClose->click();
        });
        EXPECT_TRUE(open_);
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster")), before);
    }
    validated = QStringLiteral("0002");
    QString slip;
    open(QStringLiteral("500001B"), QStringLiteral("O"),
         {charge("ZQ", "ABG", "1200.00", "0"), charge("ZQ", "NEB", "350.00", "-2"), charge("EQ", "VENT", "1800.00", "2.5"),
          charge("MD", "D001", "500.00", "")},
         [&](frmReceivableRequest& f) {
             f.cmdSave_Click();
             slip = f.ChargeSlipNo;
         });
    ASSERT_FALSE(slip.isEmpty());
    const db::Recordset rs = db().query(QStringLiteral("SELECT m.ItemID, m.Quantity, m.UserID, b.UserID AS BillUser, b.Quantity AS BillQty "
                                                       "FROM CLINICAL_AREA.tbOrvanMaster m JOIN BILLING.tbBillPatientLedger b "
                                                       "ON b.RefNum = m.RefNum AND b.ItemID = m.ItemID WHERE m.RefNum = ? "
                                                       "ORDER BY m.RequestNum"),
                                        {slip});
    QStringList got;
    for (int r = 0; r < rs.recordCount(); ++r)
        got << rs.text(r, QStringLiteral("ItemID")) + QLatin1Char(' ') + QString::number(rs.number(r, QStringLiteral("Quantity"))) +
                   QLatin1Char('/') + QString::number(rs.number(r, QStringLiteral("BillQty"))) + QLatin1Char(' ') +
                   rs.text(r, QStringLiteral("UserID")) + QLatin1Char('/') + rs.text(r, QStringLiteral("BillUser"));
    EXPECT_EQ(got, (QStringList{"ABG 1/1 0002/0002", "NEB 1/1 0002/0002", "VENT 2/2 0002/0002", "D001 1/1 0002/0002"}));
    EXPECT_EQ(trail(), QStringLiteral("Open Request Entry Form; Click Save; Click Exit; Open Request Entry Form; "
                                      "Click Save and Print; Click Exit; Open Request Entry Form; Click Save; "));
}

// Print: the slip of the save from this workstation's print rows, the
// viewer, the form closed.  A print that fails after the commit: the
// warning, the rows saved once, the form closed all the same, the trail and
// the main window's poll.
TEST_P(LateChargeSave, PrintAfterTheSave) {
    int polls = 0;
    QObject context;   // ends the connection with the test
    QObject::connect(&ui::formEvents(), &ui::FormEvents::requestPollWanted, &context, [&polls] { ++polls; });
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing print" : "print");
        ui.clear();
        if (failing)
            db().execute(QStringLiteral("DROP TABLE CLINICAL_AREA.tbOrvanChargeSlip"));
        QString slip;
        bool closed = false;
        int printRows = -1;
        open(QStringLiteral("500001B"), QStringLiteral("O"), {charge("ZQ", "ABG", "1200.00"), charge("MD", "D001", "500.00")},
             [&](frmReceivableRequest& f) {
                 f.cmdSavePrint_Click();
                 slip = f.ChargeSlipNo;
                 closed = !f.isVisible();
                 if (!failing)
                     printRows = count(QStringLiteral("CLINICAL_AREA.tbOrvanChargeSlip"));
             });
        ASSERT_FALSE(slip.isEmpty());
        EXPECT_TRUE(closed);
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ?"), {slip}), 2);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + slip);
        if (failing) {
            ASSERT_EQ(ui.messages().size(), 2);
            EXPECT_TRUE(ui.lastText().endsWith(QStringLiteral("\r\n\r\nPlease notify the IT department.")));
            EXPECT_EQ(ui.messages().back().caption, "Warning");
            EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
        } else {
            EXPECT_EQ(printRows, 2);
            EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs"), QStringLiteral("Remarks = ?"),
                            {QStringLiteral("Save / Print Charges for Patient: CRUZ,ANA ( ") + slip + QStringLiteral(" -  ) ")}),
                      1);
        }
    }
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(trail(), QStringLiteral("Open Request Entry Form; Click Save and Print; ").repeated(2));
}

// The road: the billed-patient search, Select, the form's header, an exam,
// a doctor's fee and a medicine, Save; the bill holds the three charges under
// one slip and the search is still there, its list unchanged.
TEST_P(LateChargeSave, FromTheSearchToTheBill) {
    modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
    modGlobals.gobjCodeSearch->Connection = &db();
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = '401' WHERE IdNum = '240001'"));
    for (const char* id : {"240001", "500001B"}) {
        SCOPED_TRACE(id);
        QString slip, header;
        ui.onModal(QStringLiteral("frmReceivableRequest"), [&](QDialog* d) {
            auto& f = *static_cast<frmReceivableRequest*>(d);
            header = f.txtIdNum->text() + QLatin1Char('|') + f.txtLname->text() + QLatin1Char('|') + f.txtDoctorID->text();
            requests::ChargeGrid& g = f.grid();
            g.updateRow(1, [](ChargeRow& r) { r.dept = QStringLiteral("ZQ"); });
            g.setCurrentCell(1, requests::col::Code);
            f.lookups().LookupItemCode(g, QStringLiteral("ABG"));
            g.updateRow(2, [](ChargeRow& r) { r.dept = QStringLiteral("MD"); });
            g.setCurrentCell(2, requests::col::Code);
            f.lookups().ValidateDoctorCode(g, QStringLiteral("D001"));
            g.updateRow(2, [](ChargeRow& r) { r.amount = Money::fromInt(500); });
            ChargeRow med = charge("PH", "PH0001", "38.50");
            med.inventoryCode = QStringLiteral("PH");
            med.locationId = QStringLiteral("20");
            g.updateRow(3, [&](ChargeRow& r) { r = med; });
            f.cmdSave_Click();
            slip = f.ChargeSlipNo;
        });
        frmReceivableSearch search;
        search.load();
        search.txtSearch->setText(QStringLiteral("CRUZ"));
        search.SearchPatientList();
        const int listed = search.grdTable->Rows();
        int row = 0;
        for (int r = 1; r < listed; ++r)
            if (search.grdTable->TextMatrix(r, 2).trimmed() == QLatin1String(id))
                row = r;
        ASSERT_GT(row, 0);
        search.SelectPatient(row);
        EXPECT_EQ(header.section(QLatin1Char('|'), 0, 1), QString::fromLatin1(id) + QStringLiteral("|CRUZ"));
        ASSERT_FALSE(slip.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        const Money billed = Money::fromVariant(db().scalar(
            QStringLiteral("SELECT SUM(Debit) FROM BILLING.tbBillPatientLedger WHERE RefNum = ? AND IdNum = ?"), {slip,
                                                                                                            QString::fromLatin1(id)}));
        const QString exam = *id == '2' ? QStringLiteral("1320.00") : QStringLiteral("1200.00");
        EXPECT_EQ(billed.toPlain(2), (*Money::parse(exam) + Money::fromInt(500) + *Money::parse(QStringLiteral("38.50"))).toPlain(2));
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ?"), {slip}), 3);
        EXPECT_EQ(search.grdTable->Rows(), listed) << "the list stays as it was";
        EXPECT_TRUE(search.cmdSelect->isEnabled());
        ui.clear();
    }
}

ORVAN_BOTH_BACKENDS(LateChargeSave);

} // namespace
} // namespace orvan::test

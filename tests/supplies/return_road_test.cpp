// The return side end to end on the demo hospital, as a ward user goes:
// a return sent from the return entry, listed by "&Pending Requests" and
// revoked there, then "&List of Posted Medicines" (and supplies) of demo
// admissions with posted returns, and their credit memos printed again.
#include "ReturnFixture.h"
#include "WindowKeys.h"
#include "core/frmReportViewer.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/database/Schema.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportProbes.h"
#include "platform/reports/ReportViewer.h"
#include "platform/widgets/FlexGrid.h"
#include "supplies/frmListPosted.h"
#include "supplies/frmPendingReturnedItems.h"
#include "supplies/frmReturn.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace orvan::test {
namespace {

void typeInto(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent down(QEvent::KeyPress, ch.isLetter() ? int(ch.toUpper().unicode()) : int(ch.unicode()), Qt::NoModifier,
                       QString(ch));
        QApplication::sendEvent(w, &down);
    }
}

class ReturnRoadTest : public ReturnFixture {
protected:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::DemoOptions o;
        o.patients = 40;
        o.now = db().serverNow();
        db::Demo::load(db(), o);
        modGlobals.gstrCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        modGlobals.gstrAddress1 = QStringLiteral("1 Test Street, Test City");
        // The returns demo's admissions, in its order.
        const auto rs = db().query("SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL AND BillingDate IS NULL "
                                   "ORDER BY IdNum LIMIT 3");
        ASSERT_EQ(rs.recordCount(), 3);
        for (int i = 0; i < 3; ++i)
            admissions << rs.text(i, "IdNum");
    }

    // The return entry as the return lists open it: the members, then the
    // header boxes from the admission.
    std::unique_ptr<frmReturn> open(const QString& idNum, bool csr) {
        auto f = std::make_unique<frmReturn>();
        f->PatientID = idNum;
        f->ReturnOrAdjustment = 1;
        f->isCSRMode = csr;
        Pelvar::Patient p;
        p.ShareConnection(&db());
        EXPECT_TRUE(p.LoadInfo(idNum));
        const QString boxes[] = {p.HospitalNumber, p.StationID, p.PatientName, p.Doctor, p.RoomNumber,
                                 drug->ChargeSlip.CurrentCreditMemo(), QString(), p.Age, p.Sex, p.AdmissionNumber};
        for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9})
            f->setPatInfo(i, boxes[i] + ' ');
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }
    void validateAs(const QString& user) {
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [user](QDialog* d) {
            EXPECT_EQ(static_cast<frmTransaction_UserValidation*>(d)->PostOrCancel, 1);
            modGlobals.gstrValidatedBy = user;
        });
    }
    // The posted list of the admission: its kinds, and the credit memo's
    // slip printed again from its return row.
    QString reprint(frmReturn& f, const QString& memo, QStringList& kinds) {
        const QString path = m_dir.filePath(memo + ".pdf");
        ui.onModal(QStringLiteral("frmListPosted"), [&](QDialog* d) {
            auto* list = static_cast<frmListPosted*>(d);
            int row = -1;
            for (int r = 1; r < list->flexMSHList->Rows(); ++r) {
                kinds << list->flexMSHList->TextMatrix(r, 5);
                if (list->flexMSHList->TextMatrix(r, 1) == memo)
                    row = r;
            }
            ASSERT_GT(row, 0) << "the memo's return row";
            list->flexMSHList->setCurrentCell(row, 2);
            list->flexMSHList_Click();
            ASSERT_TRUE(list->cmdPrint->isEnabled());
            ui.onModal(QStringLiteral("frmReportViewer"), [path](QDialog* v) {
                reports::exportPdf(*static_cast<frmReportViewer*>(v)->CRViewer1->reportSource(), path);
            });
            list->cmdPrint->click();
        });
        f.cmdPosted->click();
        return pdfText(path, false).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    }

    QStringList admissions;
    QTemporaryDir m_dir;
};

TEST_P(ReturnRoadTest, SendListRevokeThenReprintPostedCreditMemos) {
    // A return sent from the return entry.
    auto f = open(admissions[0], false);
    const QString number = f->lblPatInfo[5]->text().trimmed();
    pickIssued(QStringLiteral("PH001"), QStringLiteral("DM000101"));
    f->cmdEntry->click();
    f->txtEntry->setText(QStringLiteral("2"));
    pressKeyOn(f->txtEntry, Qt::Key_Return);
    f->flexMSEntry->setCurrentCell(1, 7);
    typeInto(f->txtEntry, QStringLiteral("expired"));
    pressKeyOn(f->txtEntry, Qt::Key_Return);
    validateAs(QStringLiteral("1002"));
    ui.clear();
    f->cmdPrintSave->click();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join('|').toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM INVENTORY.tbPharmaCommunication WHERE CreditMemo = ? AND IDNum = ?",
                          {number, admissions[0]}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Remarks FROM BILLING.tbBillAdjustInfo WHERE Refnum = ?", {number}).toString(), "EXPIRED");

    // "&Pending Requests" lists it as pending; revoked by a validated user.
    QString status, after;
    ui.onModal(QStringLiteral("frmPendingReturnedItems"), [&](QDialog* d) {
        auto* list = static_cast<frmPendingReturnedItems*>(d);
        int row = -1;
        for (int r = 1; r < list->grdPending->Rows(); ++r)
            if (list->grdPending->TextMatrix(r, 8) == number)
                row = r;
        ASSERT_GT(row, 0);
        status = list->grdPending->TextMatrix(row, 7);
        validateAs(QStringLiteral("1003"));
        list->grdPending->setCurrentCell(row, 2);
        list->cmdRevoke->click();
        after = list->grdPending->TextMatrix(row, 7);
    });
    f->cmdRevoke->click();
    EXPECT_EQ(status, "PENDING");
    EXPECT_EQ(ui.lastText(), "You have successfully revoked SALBRID 2.5MG/2.5ML NEBULE.");
    EXPECT_EQ(after, "REVOKED");

    // The posted medicines of the second demo admission: its issues and its
    // posted return, whose credit memo prints again.
    auto medicines = open(admissions[1], false);
    QStringList kinds;
    QString text = reprint(*medicines, QStringLiteral("CM900002"), kinds);
    EXPECT_GE(kinds.count("ISSUED"), 2);
    EXPECT_EQ(kinds.count("Returned"), 1);
    for (const char* s : {"TEST GENERAL HOSPITAL", "CREDIT MEMO", "CM900002", "ACETYLCYSTEINE 100MG/ML AMPULE (MUCOLYX)",
                          "290.50", "Remarks: UNOPENED, PATIENT TRANSFERRED", "Dispensed by: BAUTISTA, CORAZON"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();

    // The posted supplies of the first: two items under one credit memo.
    auto supplies = open(admissions[0], true);
    kinds.clear();
    text = reprint(*supplies, QStringLiteral("CM900004"), kinds);
    EXPECT_TRUE(kinds.contains("Returned"));
    for (const char* s : {"OXYGEN MASK SIMPLE FACE MASK, ADULT (OXYGEN MASK)", "NEBULIZER KIT ADULT, WITH MASK (NEBULIZER KIT)",
                          "250.00", "Remarks: MASK SIZE CHANGED", "Dispensed by: DIZON, RAMON"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
    EXPECT_FALSE(ui.texts().contains("Patient number not found."));
}

ORVAN_BOTH_BACKENDS(ReturnRoadTest);

} // namespace
} // namespace orvan::test

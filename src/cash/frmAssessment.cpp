#include "cash/frmAssessment.h"
#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "patients/frmCashWalkIn.h"
#include "platform/widgets/FormStandIn.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
frmAssessment* g_current = nullptr;
}

frmAssessment::frmAssessment(QWidget* parent) : orvan::ui::Form(parent) {
    g_current = this;
    setObjectName(QStringLiteral("frmAssessment"));
    cmdClose = orvan::shell::layoutStandIn(this, QStringLiteral("Assessment Entry"), 10500, 5200,
                                           QStringLiteral("Assessment of a patient who pays cash."));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    const char* types[] = {"&Out - Patient", "&Walk - In", "&In - Patient"};
    for (int i = 0; i < 3; ++i) {
        optType[i] = new QRadioButton(QString::fromLatin1(types[i]), this);
        optType[i]->setObjectName(QStringLiteral("optType"));
        optType[i]->setProperty("index", i);
        place(optType[i], 240 + i * 1800, 1200, 1700, 300);
    }
    optType[0]->setChecked(true);
    struct Box { QLineEdit** e; const char* name; int left; int top; int width; };
    const Box boxes[] = {
        {&txtSname, "txtSname", 240, 1680, 2400},   {&txtFname, "txtFname", 2760, 1680, 2400},
        {&txtMname, "txtMname", 5280, 1680, 2400},  {&txtHospNum, "txtHospNum", 240, 2160, 1800},
        {&txtIDNum, "txtIDNum", 2160, 2160, 1800},  {&txtRoomClassID, "txtRoomClassID", 4080, 2160, 900},
        {&txtRoomID, "txtRoomID", 5100, 2160, 1200}, {&txtDoctorID, "txtDoctorID", 240, 2640, 1200},
        {&txtDoctor, "txtDoctor", 1560, 2640, 4200},
    };
    for (const Box& b : boxes) {
        *b.e = new QLineEdit(this);
        (*b.e)->setObjectName(QString::fromLatin1(b.name));
        place(*b.e, b.left, b.top, b.width, 315);
    }
    txtSname->installEventFilter(this);
    cboPriority = new QComboBox(this);
    cboPriority->setObjectName(QStringLiteral("cboPriority"));
    place(cboPriority, 7800, 1680, 1500, 315);
    lblHoliday = new QLabel(this);
    lblHoliday->setObjectName(QStringLiteral("lblHoliday"));
    place(lblHoliday, 6000, 2640, 3000, 315);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    place(cmdSave, 6120, 4480, 1320, 420);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    place(cmdPrint, 7560, 4480, 1320, 420);
}

frmAssessment::~frmAssessment() {
    if (g_current == this) g_current = nullptr;
}

frmAssessment* frmAssessment::current() { return g_current; }

void frmAssessment::formLoad() {
    lblHoliday->clear();
    cboPriority->clear();
    cboPriority->addItems({QStringLiteral("ROUTINE"), QStringLiteral("STAT")});
    cboPriority->setCurrentIndex(0);
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
}

void frmAssessment::formUnload() {
    if (g_current == this) g_current = nullptr;
}

bool frmAssessment::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSname && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            txtSname_Enter();
            return true;
        }
    }
    return orvan::ui::Form::eventFilter(watched, event);
}

// An in-patient who pays cash is picked from the cash-patient list, which
// writes the patient into this window's boxes.
void frmAssessment::txtSname_Enter() {
    if (optType[1]->isChecked()) {
        // A walk-in is found by the cash-patient search, whose picker may
        // register a new one; a walk-in's identification number is "CASH".
        clsCashPatientSearch search;
        if (!search.ValidatePatient(txtSname->text(), true))
            return;
        txtSname->setText(search.LastName());
        txtFname->setText(search.FirstName());
        txtMname->setText(search.MiddleName());
        txtHospNum->setText(search.HospitalNumber());
        txtIDNum->setText(QStringLiteral("CASH"));
        cmdSave->setEnabled(true);
        cmdPrint->setEnabled(true);
        return;
    }
    if (!optType[2]->isChecked()) return;
    modGlobals.gstrCashPatientName = txtSname->text();
    frmCashWalkIn list(this);
    list.showModal();
    // The pick's room finds the patient's station (the pricing reads it).
}

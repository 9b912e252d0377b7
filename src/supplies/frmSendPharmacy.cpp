/*
 * Collects one patient's medicines in an editable grid and sends them to the pharmacy. The load
 * fills the header boxes, either from the admission (in-patients) or from a stored-procedure
 * search (other patients), then resets the grid to one empty row. Enter on the Code column, or the
 * grid's look-up key, runs a drug look-up through SendLookups with the suite's pickers; Enter on
 * Dosage runs a dosage look-up. Any model reset or cell change outside m_filling marks the form
 * unsaved, so closing then asks first; Save checks the rows for a refusal, sends them and closes
 * the form.
 */
#include "supplies/frmSendPharmacy.h"
#include "ui_frmSendPharmacy.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/EditGrid.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using orvan::supplies::SendRow;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

orvan::db::Connection& cn() {
    return modGlobals.connection();
}

// Column 0 is a row-number column whose cells always read as blank text; the other five columns
// bind to SendRow's string members. Initialize_TableInput later sets the widths again, giving Code
// 1200 instead of the 1000 used here.
std::vector<orvan::grid::Field<SendRow>> sendFields() {
    using orvan::grid::Column;
    auto text = [](const char* name, const char* heading, int width, QString SendRow::*m) {
        return orvan::grid::textField<SendRow>(Column(QString::fromLatin1(name), QString::fromLatin1(heading), width), m);
    };
    return {orvan::grid::field<SendRow>(Column(QStringLiteral("No"), QString(), 400),
                                        std::function<QVariant(const SendRow&)>([](const SendRow&) { return QVariant(QString()); })),
            text("Code", "Exam Code", 1000, &SendRow::code),
            text("Description", "Examimantion Description", 3000, &SendRow::description),
            text("Dosage", "Dosage", 1500, &SendRow::dosage),
            text("Quantity", "Quantity", 1000, &SendRow::quantity),
            text("Remark", "Remark", 2000, &SendRow::remark)};
}

} // namespace

frmSendPharmacy::frmSendPharmacy(QWidget* parent)
    : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmSendPharmacy>()), m_rows(sendFields()) {
    m_ui->setupUi(this);
    // A tool window (not in the task bar); the offscreen platform used by the
    // tests cannot raise one, so it shows there as a dialog.
    const Qt::WindowType kind = QGuiApplication::platformName() == QLatin1String("offscreen") ? Qt::Dialog : Qt::Tool;
    setWindowFlags(kind | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    txtLname = m_ui->txtLname; txtFname = m_ui->txtFname; txtMname = m_ui->txtMname; txtBdate = m_ui->txtBdate;
    txtAge = m_ui->txtAge; txtSex = m_ui->txtSex; txtHeight = m_ui->txtHeight; txtWeight = m_ui->txtWeight;
    txtHospNum = m_ui->txtHospNum; txtIdNum = m_ui->txtIdNum; txtAdmDate = m_ui->txtAdmDate; txtRoom = m_ui->txtRoom;
    txtOrNo = m_ui->txtOrNo; txtAmount = m_ui->txtAmount; txtDoctor = m_ui->txtDoctor;
    cmdDoctor = m_ui->cmdDoctor; cmdSave = m_ui->cmdSave; cmdClose = m_ui->cmdClose; grdInput = m_ui->grdInput;
    // The grid edits m_rows in place, so row index 0 of the model is grid row 1, under the fixed
    // header row.
    grdInput->setRowModel(&m_rows);
    connect(cmdDoctor, &QPushButton::clicked, this, &frmSendPharmacy::cmdDoctor_Click);
    // Save reads the rows: an edit still open in the grid stands first,
    // whether Save is clicked or reached by its key.
    setOpenEditEnd([this] { return grdInput->endOpenEdit(); }, [this] { grdInput->editAgain(); });
    connectRowCommand(cmdSave, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Click Exit; "));
        unload();
    });
    // The look-up key (F1, set in Initialize_TableInput) looks up with empty text. Save is enabled
    // whenever an IdNum is shown, whether or not the look-up succeeded.
    connect(grdInput, &orvan::ui::EditGrid::LookupEvent, this, [this] {
        orvan::ui::guarded([this] { LookupDrug(QString()); });
        if (!txtIdNum->text().isEmpty())
            cmdSave->setEnabled(true);
    });
    // grdInput_KeyEvent takes the key by value, so the key the grid passes by reference is never
    // changed here.
    connect(grdInput, &orvan::ui::EditGrid::KeyEvent, this, [this](int& key) { grdInput_KeyEvent(key); });
    // After a failed look-up, the next cell move sends the cursor back to Code (column 1) and
    // clears the flag, so the item is typed again.
    connect(grdInput, &orvan::ui::EditGrid::CellMoved, this, [this] {
        if (m_lookupFailed) {
            m_lookupFailed = false;
            grdInput->setCurrentCol(1);
        }
    });
    // The m_filling guard keeps Initialize_TableInput's own reset to one empty row from counting
    // as an unsaved edit.
    connect(&m_rows, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_filling)
            m_unsaved = true;
    });
    connect(&m_rows, &QAbstractItemModel::dataChanged, this, [this] {
        if (!m_filling)
            m_unsaved = true;
    });
    // Key presses in the doctor box are routed to eventFilter, which turns each printable key into
    // a doctor search.
    txtDoctor->installEventFilter(this);
    setCloseButton(cmdClose);
    setOpensWhole();
}

frmSendPharmacy::~frmSendPharmacy() = default;

void frmSendPharmacy::formLoad() {
    m_lookupFailed = false;
    move(0, 0);
    // The opening trail and the grid set-up run only when readForOpening returns true.
    if (!readForOpening([this] { loadHeader(); }))
        return;
    orvan::core::trail(QStringLiteral("Open Send Request to Pharmacy Form; "));
    Initialize_TableInput();
}

void frmSendPharmacy::loadHeader() {
    // "I" reads the open admission; "O" uses the out-patient procedure; any other type uses the
    // cash-patient procedure. If the admission cannot be opened, every box stays as it was.
    if (PatientType == QLatin1String("I")) {
        auto search = modGlobals.gobjPatientSearch;
        if (!search || !search->Admission.OpenAdmission(PatIdNum))
            return;
        const auto& a = search->Admission;
        txtLname->setText(a.Patient.LastName);
        txtFname->setText(a.Patient.FirstName);
        txtMname->setText(a.Patient.MiddleName);
        txtAge->setText(a.Age);
        txtBdate->setText(a.Patient.BirthDate.isValid() ? Vb::DateText(a.Patient.BirthDate) : QString());
        txtSex->setText(a.Patient.Sex);
        txtHospNum->setText(a.HospitalNumber);
        txtIdNum->setText(PatIdNum);
        txtAdmDate->setText(a.AdmissionDate.isValid() ? Vb::DateText(a.AdmissionDate.date()) : QString());
        txtRoom->setText(a.Room.text());
        // The doctor code is taken even when the doctor's name is empty, so a send can carry a
        // code that no name shows.
        m_doctorCode = a.AttendingDoctor1.code;
        if (!a.AttendingDoctor1.CompleteName.isEmpty())
            txtDoctor->showPicked(a.AttendingDoctor1.CompleteName);
        txtWeight->setText(a.History.Weight);
        txtHeight->setText(a.History.Height);
        return;
    }
    const bool outPatient = PatientType == QLatin1String("O");
    const orvan::db::Recordset rs = cn().callProcedure(
        outPatient ? QStringLiteral("CLINICAL_AREA.sp_orvansearchoutpatient") : QStringLiteral("CLINICAL_AREA.sp_orvansearchcashpatient"),
        {PatIdNum});
    // When the search finds nothing, the header stays blank but the form still opens.
    if (rs.isEmpty())
        return;
    txtIdNum->setText(PatIdNum);
    txtHospNum->setText(rs.text(0, QStringLiteral("HospNum")));
    txtRoom->setText(QStringLiteral("OPD"));
    if (outPatient) {
        txtAdmDate->setText(rs.text(0, QStringLiteral("AdmDate")));
        m_doctorCode = rs.text(0, QStringLiteral("doctorid1"));
        auto search = modGlobals.gobjPatientSearch;
        // Names come from the patient master, keyed by the hospital number just shown. If that
        // load fails, the name boxes stay blank.
        if (search && search->PatientMaster.LoadPatient(txtHospNum->text())) {
            const auto& m = search->PatientMaster;
            txtLname->setText(m.LastName);
            txtFname->setText(m.FirstName);
            txtMname->setText(m.MiddleName);
            txtAge->setText(m.Age);
            txtSex->setText(m.Sex);
            txtBdate->setText(m.BirthDate.isValid() ? Vb::DateText(m.BirthDate) : QString());
        }
        return;
    }
    txtLname->setText(rs.text(0, QStringLiteral("LastName")));
    txtFname->setText(rs.text(0, QStringLiteral("FirstName")));
    txtMname->setText(rs.text(0, QStringLiteral("MiddleName")));
    txtAge->setText(rs.text(0, QStringLiteral("Age")));
    txtSex->setText(rs.text(0, QStringLiteral("Sex")));
    // The birth date as the other patients' is shown, not as the driver gives the stored date.
    const QDateTime birth = rs.dateTime(0, QStringLiteral("BirthDate"));
    txtBdate->setText(birth.isValid() ? Vb::DateText(birth.date()) : QString());
    // Cash patients have no admission date, so today's date is shown instead.
    txtAdmDate->setText(Vb::DateText(QDate::currentDate()));
}

// Column 0 and row 0 are fixed, so editing starts at (1,1). Column 4 (Quantity) is numeric, and
// column 2 (Description) is locked against typing.
void frmSendPharmacy::Initialize_TableInput() {
    grdInput->setLookupKey(Qt::Key_F1);
    grdInput->setFixedCols(1);
    m_filling = true;
    m_rows.setRows({SendRow{}});
    m_filling = false;
    grdInput->setFixedRows(1);
    grdInput->SetColumnWidths({400, 1200, 3000, 1500, 1000, 2000});
    grdInput->SetCellEditor(1, 1, orvan::ui::EditGrid::TextEditor);
    grdInput->SetColumnFormat(4, orvan::ui::EditGrid::NumberFormat);
    grdInput->LockColumn(2);
    grdInput->setCurrentCell(1, 1);
}

namespace {

// The suite's drug pick list and code search, as the look-ups ask them.
class SuitePickers : public orvan::supplies::SendPickers {
public:
    // The list is shown for the pharmacy location; what it returns is passed straight back to
    // SendLookups.
    QString showDrugList(const QString& text) override {
        return list().ShowList(text, false, orvan::supplies::kPharmacyLocation);
    }
    // Turns generic listing on, then reports the flag as the list holds it.
    bool listsByGeneric() override {
        orvan::suite::DrugPickList& l = list();
        l.setGeneric(true);
        return l.generic;
    }
    // SearchListing takes its text by non-const reference, hence the copy. The result is nullopt
    // when nothing is chosen; a missing code search throws instead.
    std::optional<orvan::supplies::DosageItem> searchDosage(const QString& text) override {
        Fennix::clsCodeSearch* search = modGlobals.gobjCodeSearch.get();
        if (!search)
            throw orvan::db::DbError(QStringLiteral("The code search is not connected."));
        QString t = text;
        if (!search->SearchListing(t, Fennix::clsCodeSearch::Dosages))
            return std::nullopt;
        return orvan::supplies::DosageItem{search->DosageRecord.ResultCode, search->DosageRecord.Dosage,
                                           search->DosageRecord.Frequency};
    }

private:
    // Throws DbError when no list is connected; every caller runs under guarded.
    static orvan::suite::DrugPickList& list() {
        orvan::suite::DrugPickList* l = modGlobals.gobjListDrugs.get();
        if (!l)
            throw orvan::db::DbError(QStringLiteral("The drug pick list is not connected."));
        return *l;
    }
};

} // namespace

// The model row is the grid row minus one, because of the fixed header row. On success the cursor
// moves to column 2; on failure m_lookupFailed makes the next cell move return to Code.
void frmSendPharmacy::LookupDrug(const QString& text) {
    SuitePickers pickers;
    if (!orvan::supplies::SendLookups(cn(), pickers).drug(m_rows, grdInput->CurrentRow() - 1, text)) {
        m_lookupFailed = true;
        return;
    }
    m_lookupFailed = false;
    grdInput->setCurrentCol(2);
}

void frmSendPharmacy::grdInput_KeyEvent(int key) {
    // 13 is the carriage-return code: only Enter starts a look-up here.
    if (key != 13)
        return;
    const int col = grdInput->CurrentCol();
    if (col == 1) {
        orvan::ui::guarded([this] { LookupDrug(grdInput->CellText(grdInput->CurrentRow(), 1)); });
        if (!txtIdNum->text().isEmpty())
            cmdSave->setEnabled(true);
    } else if (col == 3) {
        // Enter on column 3 looks up the dosage typed there. Its result is not checked, and the
        // cursor stays where it is.
        orvan::ui::guarded([this] {
            SuitePickers pickers;
            const int row = grdInput->CurrentRow();
            orvan::supplies::SendLookups(cn(), pickers).dosage(m_rows, row - 1, grdInput->CellText(row, 3));
        });
    }
}

// Throws when the code search is not connected. It returns false when nothing is chosen, leaving
// both the box and m_doctorCode unchanged. On success it shows "Last,First Middle" and marks the
// form unsaved.
bool frmSendPharmacy::searchDoctor(const QString& text) {
    Fennix::clsCodeSearch* search = modGlobals.gobjCodeSearch.get();
    if (!search)
        throw orvan::db::DbError(QStringLiteral("The code search is not connected."));
    QString t = text;
    if (!search->SearchListing(t, Fennix::clsCodeSearch::Doctors))
        return false;
    const auto& d = search->DoctorRecord;
    txtDoctor->showPicked(d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    m_doctorCode = d.ResultCode;
    m_unsaved = true;
    return true;
}

void frmSendPharmacy::cmdDoctor_Click() {
    orvan::ui::guarded([this] { searchDoctor(txtDoctor->text()); });
}

void frmSendPharmacy::cmdSave_Click() {
    orvan::core::trail(QStringLiteral("Click Save; "));
    std::vector<SendRow> rows = m_rows.rows();
    // The refusal is checked before anything is written, so a refused set leaves the form open
    // with its rows as they were.
    if (const auto refusal = orvan::supplies::PharmacySend::refusal(rows)) {
        orvan::ui::msg(*refusal, Buttons::Ok, Icon::None, QStringLiteral("Message"));
        return;
    }
    // The employee code is read before the wait cursor goes up, so the cursor is restored on both
    // the failure and success paths.
    const QString employee = modGlobals.employeeCode();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        orvan::supplies::PharmacySend::send(cn(), {txtHospNum->text(), txtIdNum->text(), PatientType, m_doctorCode}, rows, employee);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        // On failure the form stays open and m_unsaved is left as it was, so closing still asks.
        orvan::ui::showFixedFailure(QStringLiteral("Data Not Successfully Saved."), e, Icon::None, QStringLiteral("Warning"));
        return;
    }
    QApplication::restoreOverrideCursor();
    orvan::ui::msg(QStringLiteral("Data Successfully Saved!"), Buttons::Ok, Icon::None, QStringLiteral("Message"));
    m_unsaved = false;
    unload();
}

// Closing asks only after an edit or a doctor pick since the load or the last successful save.
bool frmSendPharmacy::formQueryUnload() {
    if (!m_unsaved)
        return true;
    return orvan::ui::msg(QStringLiteral("Are you sure you want to exit?"), Buttons::YesNo, Icon::Question,
                          QStringLiteral("Message")) == orvan::ui::Answer::Yes;
}

void frmSendPharmacy::formActivate() {
    if (grdInput->isVisible())
        grdInput->setFocus();
}

void frmSendPharmacy::formUnload() { orvan::core::trail(QStringLiteral("Exit Send Request to Pharmacy Form; ")); }

bool frmSendPharmacy::eventFilter(QObject* watched, QEvent* event) {
    // m_passingKey lets the upper-cased copy sent below reach the box without starting another
    // search.
    if (watched == txtDoctor && event->type() == QEvent::KeyPress && !m_passingKey) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            // The search takes the box's text as it was before this key.
            const QString before = txtDoctor->text();
            orvan::ui::guarded([&] { searchDoctor(before); });
            // If the search changed the box (a doctor was shown), the key is consumed.
            if (txtDoctor->text() == before) {
                // The key then goes into the box in capitals, as the box
                // takes a key: after a doctor shown it begins a new name.
                QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper(), k->isAutoRepeat(),
                                ushort(k->count()));
                m_passingKey = true;
                QApplication::sendEvent(txtDoctor, &upper);
                m_passingKey = false;
            }
            // Either way the original key is swallowed; only the upper-cased copy, if any, reaches
            // the box.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

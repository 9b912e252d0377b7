/*
 * Lists patients found by a typed search and opens frmSendPharmacy for the chosen in-patient. The
 * constructor wires the buttons, the grid signals and the event filters. formLoad sets the grid
 * headings and locks the patient type. Search asks PharmacyPatientList to build a call from the
 * two boxes and the text, runs it on the global connection and fills the grid. Process checks the
 * current row, opens its admission through the global patient search and shows frmSendPharmacy
 * modally, closing the list once that window has opened. The event filter keeps the focus on the
 * search text and turns Enter, Down and lower-case keys into search actions.
 */
#include "supplies/frmListPharmacy.h"
#include "ui_frmListPharmacy.h"

#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "supplies/PharmacyPatientList.h"
#include "supplies/frmSendPharmacy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using orvan::supplies::PharmacyPatientList;
using orvan::ui::Buttons;
using orvan::ui::Icon;

frmListPharmacy::frmListPharmacy(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmListPharmacy>()) {
    m_ui->setupUi(this);
    // A tool window (not in the task bar); the offscreen platform used by the
    // tests cannot raise one, so it shows there as a dialog.
    const Qt::WindowType kind = QGuiApplication::platformName() == QLatin1String("offscreen") ? Qt::Dialog : Qt::Tool;
    setWindowFlags(kind | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The generated widgets are copied into public members so that the rest of the form can reach
    // them by name; they stay children of this form.
    cboPatientType = m_ui->cboPatientType;
    cboSearchBy = m_ui->cboSearchBy;
    txtTextSearch = m_ui->txtTextSearch;
    tlbbtnSearch = m_ui->tlbbtnSearch;
    mfgrdPatient = m_ui->mfgrdPatient;
    cmdProcess = m_ui->cmdProcess;
    cmdClose = m_ui->cmdClose;
    connect(tlbbtnSearch, &QToolButton::clicked, this, &frmListPharmacy::Search);
    connect(cmdProcess, &QPushButton::clicked, this, &frmListPharmacy::Process);
    // A double-click runs the same Process as the button, and Process reads the grid's current row
    // rather than the clicked cell.
    connect(mfgrdPatient, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { Process(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Click Close; "));
        unload();
    });
    // A choice in either box, or leaving the patient type, sends the user
    // back to the search text.
    connect(cboPatientType, &QComboBox::activated, this, [this] { focusSearchText(); });
    connect(cboSearchBy, &QComboBox::activated, this, [this] { focusSearchText(); });
    // Entering a cell selects its whole row from column 0.
    connect(mfgrdPatient, &orvan::ui::FlexGrid::EnterCell, this, [this](int row, int col) {
        // Clicking row 5, column 3 moves the current cell to (5, 0); a cell already in column 0 is
        // left as it is.
        if (col != 0)
            mfgrdPatient->setCurrentCell(row, 0);
    });
    // The filters on the text box and the grid catch Enter, Down and typed letters; the one on the
    // patient type box catches its FocusOut.
    txtTextSearch->installEventFilter(this);
    mfgrdPatient->installEventFilter(this);
    cboPatientType->installEventFilter(this);
    // A drop-down shut without a choice sends the user back too: the focus
    // is never left in a box that was only clicked.
    for (QComboBox* box : {cboPatientType, cboSearchBy})
        box->view()->installEventFilter(this);
}

// Nothing is focused while the text box is not shown.
void frmListPharmacy::focusSearchText() {
    if (txtTextSearch->isVisible())
        txtTextSearch->setFocus();
}

// Each activation of the form puts the cursor back in the search text.
void frmListPharmacy::formActivate() { focusSearchText(); }

frmListPharmacy::~frmListPharmacy() = default;

void frmListPharmacy::formLoad() {
    move(0, 0);
    // Process opens a window only when the type letter of this box is "I", so index 0 must be the
    // in-patient entry.
    cboPatientType->setCurrentIndex(0);
    cboPatientType->setEnabled(false);   // locked on "In-Patient"
    cboSearchBy->setCurrentIndex(0);
    // The split keeps each heading's trailing spaces and gives five headings; until a search fills
    // it, the grid holds only this heading row.
    const QStringList heads = QStringLiteral("Hosp. No.   |Adm. No.  |Patient Name                                    |"
                                             "Billed Date       |Heart Status                ")
                                  .split(QLatin1Char('|'));
    mfgrdPatient->setFixedCols(0);
    mfgrdPatient->setCols(int(heads.size()));
    mfgrdPatient->setRows(1);
    for (int c = 0; c < heads.size(); ++c)
        mfgrdPatient->setTextMatrix(0, c, heads[c]);
    orvan::core::trail(QStringLiteral("Open List of Patient(in Pharmacy) Form; "));
}

void frmListPharmacy::formUnload() { orvan::core::trail(QStringLiteral("Exit List of Patient(in Pharmacy) Form; ")); }

void frmListPharmacy::Search() {
    // An empty result from searchCall ends the search without a message and leaves the grid as it
    // was.
    const auto call = PharmacyPatientList::searchCall(PharmacyPatientList::typeLetter(cboPatientType->currentText()),
                                                      cboSearchBy->currentText(), txtTextSearch->text());
    if (!call)
        return;
    orvan::db::Recordset rs;
    // A failed query is reported and returns before the grid or the Process button is touched.
    try {
        rs = PharmacyPatientList::search(modGlobals.connection(), *call);
    } catch (const std::exception& e) {
        orvan::ui::msg(orvan::ui::failureReason(e) + QStringLiteral("\n\nPlease notify the IT department."), Buttons::Ok,
                       Icon::Critical, QStringLiteral("Warning"));
        return;
    }
    // With no records, the grid keeps its previous rows, and only the search text is cleared for
    // another try.
    if (rs.isEmpty()) {
        orvan::ui::msg(PharmacyPatientList::notFoundText(), Buttons::Ok, Icon::None, QStringLiteral("Message"));
        txtTextSearch->clear();
        txtTextSearch->setFocus();
        return;
    }
    cmdProcess->setEnabled(true);
    // Each record is copied field by field in recordset order, and rs.fieldNames() become the
    // headings, so the query's columns replace the five headings set in formLoad.
    std::vector<QVariantList> records;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QVariantList r;
        for (int c = 0; c < rs.fieldCount(); ++c)
            r << rs.value(i, rs.fieldName(c));
        records.push_back(r);
    }
    mfgrdPatient->setRecords(rs.fieldNames(), std::move(records), 0);
    // At most the first seven columns get a width; a query with fewer columns sets only as many
    // widths as it has.
    const int widths[] = {1200, 1200, 3000, 2000, 0, 1300, 2000};
    for (int c = 0; c < 7 && c < mfgrdPatient->Cols(); ++c)
        mfgrdPatient->setColWidth(c, widths[c]);
    // Row 1 is the first record below the heading row, so Enter in the grid can process it at
    // once.
    mfgrdPatient->setCurrentCell(1, 0);
}

void frmListPharmacy::Process() {
    // Row 0 is the heading row. Any row outside 1 to Rows()-1 ends Process with no effect, not
    // even a trail entry.
    const int row = mfgrdPatient->Row();
    if (row < 1 || row >= mfgrdPatient->Rows())
        return;
    bool unloadList = false;
    // Only the in-patient type opens anything; any other type goes straight to the trail, and the
    // list stays open.
    if (PharmacyPatientList::typeLetter(cboPatientType->currentText()) == QLatin1String("I")) {
        // processRefusal judges the row by columns 3 and 5. Any text it returns is shown, and the
        // list stays open.
        if (const auto refusal = PharmacyPatientList::processRefusal(mfgrdPatient->TextMatrix(row, 3), mfgrdPatient->TextMatrix(row, 5))) {
            orvan::ui::msg(*refusal, Buttons::Ok, Icon::None, QStringLiteral("Message"));
            return;
        }
        // Column 1 holds the admission number and is trimmed before it is used as the key.
        const QString idNum = mfgrdPatient->TextMatrix(row, 1).trimmed();
        auto search = modGlobals.gobjPatientSearch;
        // A missing global patient search, or an admission it cannot open, gives the not-found
        // message instead of a window.
        if (search && search->Admission.OpenAdmission(idNum)) {
            auto* send = new frmSendPharmacy(this);
            send->setAttribute(Qt::WA_DeleteOnClose);
            send->PatIdNum = idNum;
            send->PatientType = QStringLiteral("I");
            // A window that could not read its patient did not open: the
            // list stays for another try.
            unloadList = send->showModal() != orvan::ui::Form::NotOpened;
        } else {
            orvan::ui::msg(PharmacyPatientList::notFoundText(), Buttons::Ok, Icon::None, QStringLiteral("Message"));
        }
    }
    // The list closes only after the send window has returned from its modal show.
    if (unloadList)
        unload();
    // Every path past the row check reaches this line except a refusal.
    orvan::core::trail(QStringLiteral("Click Process; "));
}

bool frmListPharmacy::eventFilter(QObject* watched, QEvent* event) {
    // The check waits for a zero-delay timer. If the focus then sits on the box or inside it, the
    // drop-down closed without a move elsewhere, so the focus goes to the search text. A click
    // that took the focus to another widget leaves it there.
    if (event->type() == QEvent::Hide)
        for (QComboBox* box : {cboPatientType, cboSearchBy})
            if (watched == box->view())
                // Once the drop-down has handed the focus back to its box.
                QTimer::singleShot(0, this, [this, box] {
                    QWidget* focus = QApplication::focusWidget();
                    if (focus && (focus == box || box->isAncestorOf(focus)))
                        focusSearchText();
                });
    if (watched == cboPatientType && event->type() == QEvent::FocusOut) {
        // Its own drop-down and another window taking the focus are no leaving.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // Tabbing away, or any other reason, lands on the search text, whichever widget Tab would
        // have chosen.
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
            focusSearchText();
    }
    // A handled key returns true to consume it; any other key goes on to Form's filter.
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == txtTextSearch) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                Search();
                return true;
            }
            if (k->key() == Qt::Key_Down) {
                mfgrdPatient->setFocus();
                return true;
            }
            const QString t = k->text();
            // A single lower-case character is inserted in upper case at the cursor: typing "a"
            // inserts "A". Pasted text is not changed.
            if (t.size() == 1 && t.at(0).isLower()) {
                txtTextSearch->insert(t.toUpper());
                return true;
            }
        } else if (watched == mfgrdPatient && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Process();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

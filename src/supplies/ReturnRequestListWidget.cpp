/*
 * Runs one return request list window. bindControls wires the layout's widgets by object name,
 * formLoad fills the list with an empty search, and Enter in the search box reloads it with the
 * trimmed text. Post Return comes from the button, a click on the list or Enter in the list; it
 * builds a ReturnOpening from the chosen line, shows frmReturn modally and then reloads with the
 * current search. Everything that differs between the two kinds comes from m_kind, and the view
 * shows the rows held in m_lines.
 */
#include "supplies/ReturnRequestListWidget.h"

#include "supplies/StatusLinesWidget.h"
#include "supplies/frmReturn.h"

#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace orvan::supplies {

namespace {

db::Connection& cn() {
    return modGlobals.connection();
}

// The number the return form shows for the credit memo: the drug
// component's current one and a blank, or nothing without the component.
QString creditMemo() {
    return modGlobals.gobjDrug ? modGlobals.gobjDrug->ChargeSlip.CurrentCreditMemo() + QLatin1Char(' ') : QString();
}

} // namespace

// The status pictures are copied and "lt" is dropped, so this list offers only the paid, pending
// and revoke pictures; the column headers come from the kind.
ReturnRequestListWidget::ReturnRequestListWidget(const ReturnListKind& kind, QWidget* parent)
    : orvan::ui::Form(parent), ImageList1(statusImages()), m_kind(kind),
      m_lines(returnListFields(kind.roomHeader, kind.doctorHeader)) {
    ImageList1.remove(QStringLiteral("lt"));
}

ReturnRequestListWidget::~ReturnRequestListWidget() = default;

// Must run after setupUi has created the children, because each findChild looks one up by object
// name and the lines below use the results directly.
void ReturnRequestListWidget::bindControls() {
    setObjectName(m_kind.name);
    Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
    cmbSearch = findChild<QComboBox*>(QStringLiteral("cmbSearch"));
    txtSearch = findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    lvwListAssessment = findChild<QTableView*>(QStringLiteral("lvwListAssessment"));
    btnPostReturn = findChild<QPushButton*>(QStringLiteral("btnPostReturn"));
    btnClose = findChild<QPushButton*>(QStringLiteral("btnClose"));
    setWindowTitle(m_kind.caption);
    Label2->setText(m_kind.title);
    bindStatusLines(lvwListAssessment, m_lines, ImageList1);
    QPalette band = Label2->palette();
    band.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    band.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(band);
    // The filter catches Enter in these two widgets before they handle it; see eventFilter.
    txtSearch->installEventFilter(this);
    lvwListAssessment->installEventFilter(this);
    connect(btnPostReturn, &QPushButton::clicked, this, &ReturnRequestListWidget::PostReturn);
    // A single click on any cell posts at once, the same as pressing the button.
    connect(lvwListAssessment, &QTableView::clicked, this, &ReturnRequestListWidget::PostReturn);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Click Close; "));
        unload();
    });
}

void ReturnRequestListWidget::formLoad() {
    // Only the supplies kind centres the window. The offset is the screen's centre minus the
    // window's own centre: a 1920x1040 available area and an 800x600 window put the top-left at
    // (959-399, 519-299) = (560, 220).
    if (m_kind.centred)
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    // Preset, never read: the procedure takes the text alone.
    cmbSearch->setCurrentIndex(1);
    LoadRequests(QString());
    // A name typed at once is the search's.
    txtSearch->setFocus();
    orvan::core::trail(m_kind.openTrail);
}

// Whichever way the window closes.
void ReturnRequestListWidget::formUnload() { orvan::core::trail(m_kind.unloadTrail); }

int ReturnRequestListWidget::chosen() const { return chosenLine(lvwListAssessment); }

void ReturnRequestListWidget::choose(int line) { chooseLine(lvwListAssessment, line); }

void ReturnRequestListWidget::LoadRequests(const QString& search) {
    // The cursor is restored on both paths: in the catch before the failure dialog, so the dialog
    // shows the normal cursor, and after a successful load.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::vector<StatusLine> lines = m_kind.load(cn(), search);
        // Once a search finds nothing the button stays off for the window's
        // life; the list's click and Enter still post.
        if (lines.empty())
            btnPostReturn->setEnabled(false);
        // An empty result still replaces the rows, so a search with no match clears the list.
        m_lines.setRows(std::move(lines));
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        orvan::ui::showNumberedFailure(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void ReturnRequestListWidget::PostReturn() {
    // The guard covers both an empty list and a list with nothing selected; chosen() gives -1 when
    // the current row is not selected.
    const int line = chosen();
    if (m_lines.size() == 0 || line < 0) {
        orvan::ui::msg(QStringLiteral("Please select a patient from the list."), orvan::ui::Buttons::Ok,
                       orvan::ui::Icon::Exclamation, QStringLiteral("No Selection"));
        return;
    }
    // The line is copied before the modal form runs, since the reload afterwards replaces the rows
    // in m_lines.
    const StatusLine chosenLine = m_lines.row(line);
    try {
        const ReturnOpening opening = returnOpening(chosenLine, creditMemo());
        // The entry is parented to this window and owned by the unique_ptr, which deletes it when
        // the try block ends after the modal show returns.
        auto entry = std::make_unique<frmReturn>(this);
        // Set before the first header box loads the form, which reads them.
        entry->PatientID = opening.patientId;
        entry->ReturnOrAdjustment = 1;
        entry->isCSRMode = m_kind.csrMode;
        for (const auto& [box, text] : opening.boxes)
            entry->setPatInfo(box, text);
        entry->showModal();
    } catch (const std::exception& e) {
        orvan::ui::showNumberedFailure(e);
        return;
    }
    // Reached only when the form closed without throwing; a failure returns before this reload.
    LoadRequests(txtSearch->text().trimmed());
}

bool ReturnRequestListWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad's Enter count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtSearch) {
                LoadRequests(txtSearch->text().trimmed());
                return true;
            }
            if (watched == lvwListAssessment) {
                PostReturn();
                return true;
            }
        }
    }
    // Any other key or watched object goes on to the base form's filter.
    return Form::eventFilter(watched, event);
}

} // namespace orvan::supplies

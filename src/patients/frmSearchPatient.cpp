/*
 * Runs a full-screen search over admitted patients or out-patient visits. The constructor wires
 * the controls, the row model and the header animation timer. SearchPatients queries with the
 * chosen patient kind and the three boxes, then fills the grid, and a first search runs on the
 * first activation with empty boxes. Clicking a row marks it, enables the procedure links and
 * confirms the patient, storing the room class in the globals; double-clicking does the same
 * unless an out-patient's bill is closed. An event filter clears the boxes when one gains focus
 * and drives the hover effects, while layout is recomputed in twips on every resize.
 */
#include "frmSearchPatient.h"

#include <algorithm>
#include "platform/widgets/Failure.h"

#include "core/modGlobals.h"
#include "patients/KidneyPatientSearch.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "ui_frmSearchPatient.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTimer>

using orvan::ui::Form;
using orvan::ui::tw;

namespace {

// Twips of the design.
constexpr int kLeftEdge = 20;
constexpr int kPanelWidth = 3600;
// The header and patient-type panels are each this tall, so the search panel starts at twice this
// height.
constexpr int kHeaderHeight = 1000;
constexpr int kPointerLeft = 2340;
// The pointer's top for each Label7 link, indexed like the links themselves.
constexpr int kPointerTops[3] = {240, 780, 1320};

const QColor kLinkBlue(0, 0, 255);
const QColor kLinkRed(255, 0, 0);

// The grid draws no focus rectangle around the current cell.
class NoFocusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Clearing the focus state before painting keeps the selection drawn while suppressing the
    // focus frame around the cell.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(p, o, index);
    }
};

// The header's two animation pictures: a magnifying glass that tilts.
QPixmap searchPicture(int frame) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(16, 16);
    // Frame 0 tilts the glass one way and any other frame the opposite way; alternating the two
    // makes it rock.
    p.rotate(frame == 0 ? -15 : 15);
    p.setPen(QPen(QColor(40, 40, 120), 3));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QPointF(-3, -3), 8, 8);
    p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(11, 11));
    return pm;
}

QPixmap pointerPicture() {
    QPixmap pm(24, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kLinkRed);
    // Seven points form a shaft from x=2 to x=14 and a head ending at the tip (22, 8), giving an
    // arrow that points right.
    const QPointF arrow[] = {{2, 5}, {14, 5}, {14, 1}, {22, 8}, {14, 15}, {14, 11}, {2, 11}};
    p.drawPolygon(arrow, 7);
    return pm;
}

// WindowText is the role a label draws its text with, so this recolours only that label.
void setTextColour(QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}

} // namespace

frmSearchPatient::frmSearchPatient(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmSearchPatient>()) {
    m_ui->setupUi(this);
    setWindowState(Qt::WindowMaximized);
    fraHeader = m_ui->fraHeader;
    imgHeader = m_ui->imgHeader;
    lblHeader = m_ui->lblHeader;
    fraPatientType = m_ui->fraPatientType;
    // Each list index matches the "_N" suffix of the designed control.
    optPatientType = {m_ui->optPatientType_0, m_ui->optPatientType_1};
    fraSearch = m_ui->fraSearch;
    lblSearch = {m_ui->lblSearch_0, m_ui->lblSearch_1, m_ui->lblSearch_2};
    txtSearch = {m_ui->txtSearch_0, m_ui->txtSearch_1, m_ui->txtSearch_2};
    cmdSearch = m_ui->cmdSearch;
    fraClinical = m_ui->fraClinical;
    fraLinks = m_ui->fraLinks;
    Label7 = {m_ui->Label7_0, m_ui->Label7_1, m_ui->Label7_2};
    imgPointer = m_ui->imgPointer;
    lblProcedures = {m_ui->lblProcedures_0, m_ui->lblProcedures_1, m_ui->lblProcedures_2};
    MSHFlexList = m_ui->MSHFlexList;

    // i is captured by value, so each button reports its own index.
    for (int i = 0; i < 2; ++i)
        connect(optPatientType[i], &QRadioButton::clicked, this, [this, i] { optPatientType_Click(i); });
    // textEdited fires only on user edits, not on clear(), so the boxes emptied on focus do not
    // start a search.
    for (QLineEdit* t : txtSearch) {
        t->installEventFilter(this);
        // The search follows the boxes' text: each typed change searches
        // with the change already in the box.
        connect(t, &QLineEdit::textEdited, this, [this] { SearchPatients(); });
    }
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    // Hovering the frame around the links (not a link itself) resets their colours and hides the
    // pointer.
    fraLinks->installEventFilter(this);
    // Every link and procedure label starts blue and is watched for hover.
    for (QLabel* l : Label7 + lblProcedures) {
        l->installEventFilter(this);
        setTextColour(l, kLinkBlue);
    }
    imgPointer->setPixmap(pointerPicture());

    MSHFlexList->setItemDelegate(new NoFocusDelegate(MSHFlexList));
    // The marker column is narrower than a header section's default minimum.
    MSHFlexList->horizontalHeader()->setMinimumSectionSize(1);
    m_rows.setFields(orvan::patients::kidneySearchColumns());
    MSHFlexList->setRowModel(&m_rows);
    // The fixed column 0 is the narrow marker column.
    MSHFlexList->setFixedCols(1);
    connect(MSHFlexList, &orvan::ui::FlexGrid::cellClicked, this, [this](int row, int) { MSHFlexList_Click(row); });
    connect(MSHFlexList, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int row, int) { MSHFlexList_DblClick(row); });

    // Picture 0 and picture 1 are the two frames that animate() alternates between.
    ImageList1 << searchPicture(0) << searchPicture(1);
    tmrAnimate = new QTimer(this);
    tmrAnimate->setObjectName(QStringLiteral("tmrAnimate"));
    // The header picture changes every 500 ms.
    tmrAnimate->setInterval(500);
    connect(tmrAnimate, &QTimer::timeout, this, [this] { animate(); });

    // A first layout for the initial size; it is redone on every resize and on the first
    // activation.
    layoutPanels();
}

frmSearchPatient::~frmSearchPatient() = default;

const QString& frmSearchPatient::gridFormat() {
    static const QString f = QStringLiteral(
        "  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     |<Billing Date");
    return f;
}

// Never narrower than its headings ("ADM. Num.", "Hospital #") need.
int frmSearchPatient::keyColumnTwips(int gridTwips) { return std::max(qRound(gridTwips / 13.0 + 350), 1200); }

// The procedure links stay disabled until a grid row is clicked. The frame is reset so the first
// tick shows picture 1.
void frmSearchPatient::formLoad() {
    for (QLabel* l : lblProcedures)
        l->setEnabled(false);
    m_frame = 0;
    imgHeader->setPixmap(ImageList1.value(0));
    tmrAnimate->start();
}

// Later activations keep the list and the boxes exactly as the user left them.
void frmSearchPatient::formActivate() {
    // The list is filled once when the window first shows, with empty boxes.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Laid out again because the maximised size is final only once the window shows.
    layoutPanels();
    SearchPatients();
}

void frmSearchPatient::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    layoutPanels();
}

void frmSearchPatient::layoutPanels() {
    // Pixels are converted to twips at 15 twips per pixel, the unit the design constants use.
    const int innerW = width() * 15;
    const int innerH = height() * 15;
    place(fraHeader, kLeftEdge, 0, kPanelWidth, kHeaderHeight);
    place(fraPatientType, kLeftEdge, kHeaderHeight, kPanelWidth, kHeaderHeight);
    const int searchTop = 2 * kHeaderHeight;
    // Clamped at 0 so that a very short window never gets a negative height.
    place(fraSearch, kLeftEdge, searchTop, kPanelWidth, std::max(innerH - searchTop, 0));
    // The grid begins 100 twips to the right of the left-hand panels and fills the rest of the
    // window.
    const int gridLeft = kPanelWidth + 100;
    place(MSHFlexList, gridLeft, 0, std::max(innerW - gridLeft, 0), innerH);
    layoutColumns();
}

void frmSearchPatient::layoutColumns() {
    // Example: a grid 800 px wide is 12000 twips, so 12000/13 + 350 gives 1273. The widths are
    // then 300, 1273, 1273, 5092, 2473 and 2473. At 400 px the formula gives 812, so the 1200
    // minimum applies.
    const int key = keyColumnTwips(MSHFlexList->width() * 15);
    MSHFlexList->setColWidth(0, 300);
    MSHFlexList->setColWidth(1, key);
    MSHFlexList->setColWidth(2, key);
    MSHFlexList->setColWidth(3, 4 * key);
    MSHFlexList->setColWidth(4, key + 1200);
    MSHFlexList->setColWidth(5, key + 1200);
}

void frmSearchPatient::SearchPatients() {
    auto* g = MSHFlexList;
    g->setEnabled(true);
    g->setUpdatesEnabled(false);
    // One blank line until the search finds rows.
    m_rows.setRows({orvan::patients::KidneyPatientRow{}});
    layoutColumns();
    // The rows were replaced, so no row counts as marked any more.
    m_markedRow = -1;

    // "O" is used when the out-patient option is checked and "A" otherwise.
    const QString kind = optPatientType[1]->isChecked() ? QStringLiteral("O") : QStringLiteral("A");
    QVector<orvan::patients::KidneyPatientRow> rows;
    QString failure;
    // A failure is only recorded here; the message is shown after the grid has been restored and
    // redrawn.
    try {
        rows = orvan::patients::KidneyPatientSearch(*modGlobals.gcnClinical)
                   .find(kind, txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text());
    } catch (const std::exception& e) {
        failure = orvan::ui::failureReason(e);
    }
    // An empty result leaves the blank row with the grid disabled, so a disabled grid gets no
    // clicks and nothing can be confirmed.
    if (rows.isEmpty())
        g->setEnabled(false);
    else
        m_rows.setRows({rows.begin(), rows.end()});
    // Row 1 is the first data row under the heading.
    g->setRow(1);
    g->setUpdatesEnabled(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    QPalette pal = g->palette();
    // The inactive highlight takes the normal background and text colours, so the selection
    // disappears while the grid lacks focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Inactive, QPalette::Base));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Inactive, QPalette::Text));
    g->setPalette(pal);
    if (!failure.isEmpty())
        orvan::ui::msg(QStringLiteral("The patient search failed: ") + failure, orvan::ui::Buttons::Ok,
                       orvan::ui::Icon::Critical);
}

void frmSearchPatient::cmdSearch_Click() { SearchPatients(); }

void frmSearchPatient::optPatientType_Click(int) { SearchPatients(); }

// Example: focusing box 1 clears boxes 0 and 2 and keeps its own text, while focusing box 0 clears
// all three.
void frmSearchPatient::txtSearch_GotFocus(int index) {
    // Entering a box starts a new criterion: the other boxes are emptied, and
    // the last-name box empties itself too.
    for (int i = 0; i < 3; ++i)
        if (i != index || index == 0)
            txtSearch[i]->clear();
}

// Clicks on the heading row are ignored. Any data row enables the procedure labels and the link
// frame before the patient is confirmed.
void frmSearchPatient::MSHFlexList_Click(int row) {
    if (row < MSHFlexList->FixedRows())
        return;
    for (QLabel* l : lblProcedures)
        l->setEnabled(true);
    fraLinks->setEnabled(true);
    confirmRow(row);
}

// A double-click on an out-patient row that has a billing date is refused with a message.
// In-patient rows, and rows without a billing date, are confirmed as on a single click.
void frmSearchPatient::MSHFlexList_DblClick(int row) {
    if (row < MSHFlexList->FixedRows())
        return;
    const int d = MSHFlexList->dataRow(row);
    if (optPatientType[1]->isChecked() && d >= 0 && m_rows.row(d).billingDate.isValid()) {
        orvan::ui::msg(QStringLiteral("Cannot post charges because the patient's account has already been closed. ") +
                           QStringLiteral("\r\n") +
                           QStringLiteral("Please contact BILLING DEPARTMENT for further instructions."),
                       orvan::ui::Buttons::Ok, orvan::ui::Icon::Exclamation, QStringLiteral("Closed Bill"));
        return;
    }
    confirmRow(row);
}

// Marks the clicked row and asks whether the patient and visit exist. Only a confirmed visit
// writes its room class into modGlobals.gstrRoomClassID.
void frmSearchPatient::confirmRow(int row) {
    const int d = MSHFlexList->dataRow(row);
    if (d < 0)
        return;
    // The two keys are read from the clicked row before the marks change.
    const QString hospNum = m_rows.row(d).hospitalNumber;
    const QString idNum = m_rows.row(d).admissionNumber;
    // The mark moves from the previously marked row to this one, so at most this form marks a
    // single row.
    m_rows.update(MSHFlexList->dataRow(m_markedRow), [](auto& r) { r.marked = false; });
    m_rows.update(d, [](auto& r) { r.marked = true; });
    m_markedRow = row;

    // Option 0 checked means the in-patient check; otherwise the out-patient check is used.
    const bool inPatient = optPatientType[0]->isChecked();
    QString roomClass;
    bool found = false;
    try {
        found = orvan::patients::KidneyPatientSearch::confirm(inPatient, hospNum, idNum, &roomClass);
    } catch (const std::exception& e) {
        orvan::ui::msg(QStringLiteral("The patient could not be confirmed: ") + orvan::ui::failureReason(e),
                       orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
        return;
    }
    // When the visit is not found, the previous room class in the globals stays as it was.
    if (found)
        modGlobals.gstrRoomClassID = roomClass;
    else
        orvan::ui::msg(QStringLiteral("No Records Found!"));
}

// The filter never consumes an event. Focus entering a box clears the others, and hovering a link
// or procedure label highlights it, while hovering the link frame itself resets the links.
bool frmSearchPatient::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::FocusIn) {
        for (int i = 0; i < txtSearch.size(); ++i)
            if (watched == txtSearch[i])
                txtSearch_GotFocus(i);
    } else if (t == QEvent::Enter || t == QEvent::MouseMove) {
        for (int i = 0; i < Label7.size(); ++i)
            if (watched == Label7[i]) {
                hoverLink(i);
                return Form::eventFilter(watched, e);
            }
        for (int i = 0; i < lblProcedures.size(); ++i)
            if (watched == lblProcedures[i]) {
                hoverProcedure(i);
                return Form::eventFilter(watched, e);
            }
        if (watched == fraLinks)
            hoverLinkFrame();
    }
    return Form::eventFilter(watched, e);
}

void frmSearchPatient::hoverLink(int index) {
    for (int i = 0; i < Label7.size(); ++i)
        setTextColour(Label7[i], i == index ? kLinkRed : kLinkBlue);
    // The pointer moves beside the hovered link; for example, link 1 puts its top at 780 twips.
    place(imgPointer, kPointerLeft, kPointerTops[index], 400, 300);
    imgPointer->show();
}

void frmSearchPatient::hoverLinkFrame() {
    for (QLabel* l : Label7)
        setTextColour(l, kLinkBlue);
    imgPointer->hide();
}

void frmSearchPatient::hoverProcedure(int index) {
    // Only the hovered procedure is underlined; the underline stays until another procedure is
    // hovered.
    for (int i = 0; i < lblProcedures.size(); ++i) {
        QFont f = lblProcedures[i]->font();
        f.setUnderline(i == index);
        lblProcedures[i]->setFont(f);
    }
}

void frmSearchPatient::animate() {
    // Alternates between the second and the first picture, second first.
    m_frame = m_frame == 1 ? 0 : 1;
    imgHeader->setPixmap(ImageList1.value(m_frame));
}

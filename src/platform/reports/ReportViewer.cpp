/*
 * Shows a report one page at a time as an image painted at the current zoom inside a scroll area,
 * with page buttons, a zoom box and a group tree. viewReport renders the report, fills the tree
 * from its groups and paints the first page. The buttons, the tree and resizing all go through
 * showPage or renderPage, and those always read the report's cached layout. pageCount stays zero
 * until the report has rendered, which keeps the buttons disabled before then.
 */
#include "platform/reports/ReportViewer.h"
#include "platform/reports/Export.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvan::reports {

namespace {
struct ZoomChoice { const char* text; int zoom; };
// 1 and 2 are codes for the two fitting modes rather than percents; the stored number is the item
// data that setZoom receives.
const ZoomChoice kZooms[] = {{"Page Width", 1}, {"Whole Page", 2}, {"50%", 50},  {"75%", 75},
                             {"100%", 100},     {"150%", 150},     {"200%", 200}};
} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    // Each button is added to the toolbar in the order it is created, so the order of these calls
    // sets the order on screen.
    auto button = [&](QStyle::StandardPixmap icon, const QString& tip, const QString& name) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setObjectName(name);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    m_first = button(QStyle::SP_MediaSkipBackward, tr("First Page"), QStringLiteral("cmdFirstPage"));
    m_prev = button(QStyle::SP_MediaSeekBackward, tr("Previous Page"), QStringLiteral("cmdPreviousPage"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    m_next = button(QStyle::SP_MediaSeekForward, tr("Next Page"), QStringLiteral("cmdNextPage"));
    m_last = button(QStyle::SP_MediaSkipForward, tr("Last Page"), QStringLiteral("cmdLastPage"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (const auto& z : kZooms) m_zoomBox->addItem(QString::fromLatin1(z.text), z.zoom);
    bar->addSpacing(12);
    bar->addWidget(m_zoomBox);
    bar->addStretch(1);
    outer->addLayout(bar);

    m_split = new QSplitter(Qt::Horizontal, this);
    m_tree = new QTreeWidget(m_split);
    m_tree->setObjectName(QStringLiteral("tvwGroupTree"));
    m_tree->setHeaderHidden(true);
    m_scroll = new QScrollArea(m_split);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QLabel;
    m_canvas->setObjectName(QStringLiteral("picPage"));
    m_scroll->setWidget(m_canvas);
    m_split->addWidget(m_tree);
    m_split->addWidget(m_scroll);
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    m_split->setSizes({200, 800});
    outer->addWidget(m_split, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    // showPage clamps, so Previous on the first page or Next on the last one does nothing.
    connect(m_prev, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toInt()); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // Each tree item keeps its page in UserRole and its height on the page, in page units, in
        // UserRole + 1; the height is scaled by the zoom so the scroll lands on the group.
        showPage(item->data(0, Qt::UserRole).toInt());
        const double y = item->data(0, Qt::UserRole + 1).toDouble();
        m_scroll->verticalScrollBar()->setValue(int(y * zoomFactor()));
    });
    updateControls();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report) {
    m_report = std::move(report);
    // Nothing renders here; the new report shows only after viewReport.
    m_viewing = false;
    m_page = 0;
    m_image = QImage();
    m_canvas->clear();
    m_tree->clear();
    updateControls();
}

void ReportViewer::setZoom(int zoom) {
    // Percents are clamped to 10..400, so 5 becomes 10 and 500 becomes 400, while 1 and 2 pass
    // through unchanged. A value with no matching entry leaves the combo box showing its previous
    // choice.
    m_zoom = zoom == 1 || zoom == 2 ? zoom : std::clamp(zoom, 10, 400);
    for (int i = 0; i < m_zoomBox->count(); ++i)
        if (m_zoomBox->itemData(i).toInt() == m_zoom) m_zoomBox->setCurrentIndex(i);
    if (m_viewing) renderPage();
}

void ReportViewer::setDisplayGroupTree(bool on) {
    m_displayTree = on;
    m_tree->setVisible(on);
}

void ReportViewer::setEnableGroupTree(bool on) {
    m_enableTree = on;
    m_tree->setEnabled(on);
}

void ReportViewer::viewReport() {
    if (!m_report) return;
    // Runs the queries and layout when they are not cached; a failure throws before the viewer
    // changes any state.
    m_report->render();
    m_viewing = true;
    m_page = 0;
    fillTree();
    renderPage();
}

void ReportViewer::printReport() {
    if (!m_report) return;
    reports::printReport(*m_report, true, this);
}

int ReportViewer::pageCount() const {
    // isRendered is checked first so that counting pages never starts the queries; after that,
    // render() returns the cached layout.
    return m_report && m_report->isRendered() ? int(m_report->render().pages.size()) : 0;
}

void ReportViewer::showPage(int page) {
    if (!m_viewing) return;
    // With 5 pages, 7 becomes 4 and -1 becomes 0.
    const int p = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // Repainting is skipped only when the page is unchanged and an image already exists; the first
    // show still paints.
    if (p == m_page && !m_image.isNull()) return;
    m_page = p;
    renderPage();
    emit pageChanged(m_page);
}

double ReportViewer::zoomFactor() const {
    if (!m_report || !m_report->isRendered()) return 1;
    const QSizeF page = m_report->render().pageSize;
    const QSize view = m_scroll->viewport()->size();
    // The viewport keeps a 16-pixel margin and is treated as at least 100 pixels, so a tiny view
    // never gives a factor of zero or less.
    const double w = std::max(100, view.width() - 16);
    const double h = std::max(100, view.height() - 16);
    if (m_zoom == 1) return w / page.width();
    if (m_zoom == 2) return std::min(w / page.width(), h / page.height());
    // Page units are taken as 1/72 inch: at 100% on a 96-dpi screen the factor is 96 / 72, about
    // 1.33.
    return m_zoom / 100.0 * logicalDpiX() / 72.0;
}

void ReportViewer::renderPage() {
    if (!m_viewing || !m_report) return;
    const RenderedReport& doc = m_report->render();
    // A report with no pages leaves the last image in place and the controls unchanged.
    if (doc.pages.isEmpty()) return;
    const double f = zoomFactor();
    // Adding 0.5 before truncating rounds the image size to the nearest pixel.
    const QSize size(int(doc.pageSize.width() * f + 0.5), int(doc.pageSize.height() * f + 0.5));
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.setDotsPerMeterX(2835);
    m_image.setDotsPerMeterY(2835);
    m_image.fill(Qt::white);
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, doc.pages[m_page], f);
    p.end();
    m_canvas->setPixmap(QPixmap::fromImage(m_image));
    m_canvas->resize(size);
    updateControls();
}

void ReportViewer::fillTree() {
    m_tree->clear();
    if (!m_report) return;
    QVector<QTreeWidgetItem*> parents;
    for (const auto& g : m_report->render().groups) {
        QTreeWidgetItem* item = nullptr;
        // A group whose parent level has not been seen yet becomes a top-level item. For the
        // levels 0, 2, the level-2 group goes to the top because the parent list holds only one
        // entry.
        if (g.level == 0 || parents.size() < g.level) item = new QTreeWidgetItem(m_tree);
        else item = new QTreeWidgetItem(parents[g.level - 1]);
        item->setText(0, g.label);
        item->setData(0, Qt::UserRole, g.page);
        item->setData(0, Qt::UserRole + 1, g.y);
        // Shrinking the parent list to this level drops deeper parents, so a later group attaches
        // only under its current ancestors.
        parents.resize(g.level + 1);
        parents[g.level] = item;
    }
}

void ReportViewer::updateControls() {
    const int n = pageCount();
    m_pageLabel->setText(n > 0 ? tr("Page %1 of %2").arg(m_page + 1).arg(n) : QString());
    // All four buttons are off until there are pages; first and previous are then on away from the
    // first page, next and last away from the last.
    m_first->setEnabled(n > 0 && m_page > 0);
    m_prev->setEnabled(n > 0 && m_page > 0);
    m_next->setEnabled(n > 0 && m_page < n - 1);
    m_last->setEnabled(n > 0 && m_page < n - 1);
}

void ReportViewer::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Only the two fitting modes depend on the viewport size; fixed percents keep their image when
    // the widget resizes.
    if (m_viewing && (m_zoom == 1 || m_zoom == 2)) renderPage();
}

} // namespace orvan::reports

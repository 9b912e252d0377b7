#pragma once
// The report viewer control: one page at a time at a zoom, page buttons, a
// zoom box and an optional group tree that jumps to where a group starts.
#include <QImage>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvan::reports {

class Report;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    const std::shared_ptr<Report>& reportSource() const { return m_report; }

    // 1: the page's width fills the view; 2: the whole page; else a percent.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }

    void setDisplayGroupTree(bool on);
    bool displayGroupTree() const { return m_displayTree; }
    void setEnableGroupTree(bool on);
    bool enableGroupTree() const { return m_enableTree; }

    // Runs the report (when it has not run) and shows its first page.
    // Throws ReportError or db::DbError when a query fails.
    void viewReport();
    // The print command: the print dialog, or a PDF where no printer is.
    void printReport();

    int pageCount() const;
    int currentPage() const { return m_page; }     // zero-based
    void showPage(int page);
    QTreeWidget* groupTree() const { return m_tree; }
    const QImage& pageImage() const { return m_image; }

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void renderPage();
    double zoomFactor() const;
    void fillTree();
    void updateControls();

    std::shared_ptr<Report> m_report;
    int m_zoom = 1;
    int m_page = 0;
    bool m_displayTree = true;
    bool m_enableTree = true;
    bool m_viewing = false;
    QImage m_image;

    QToolButton *m_first, *m_prev, *m_next, *m_last;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    QSplitter* m_split;
    QTreeWidget* m_tree;
    QScrollArea* m_scroll;
    QLabel* m_canvas;
};

} // namespace orvan::reports

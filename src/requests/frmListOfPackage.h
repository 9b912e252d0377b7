#pragma once
#include "platform/widgets/Form.h"
#include "platform/widgets/ValueBox.h"

#include <QString>
#include <memory>

class QAction;
class QGroupBox;
class QToolBar;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmListOfPackage; }

// "Package Charges": the package requests other departments sent the
// section, their details, and the package charge slip, whose printing
// stamps the request (so the main window's package button stops flashing).
class frmListOfPackage : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListOfPackage(QWidget* parent = nullptr);
    ~frmListOfPackage() override;

    QToolBar* Toolbar1 = nullptr;
    QGroupBox* fraList = nullptr;
    orvan::ui::FlexGrid* grdRequest = nullptr;
    QGroupBox* fraDetails = nullptr;
    // The chosen request's details, each shown whole (a patient's name, an
    // exam's, wrap over the lines they take).
    orvan::ui::ValueBox* lblDetails[7] = {};

    // A toolbar button by its key ("REFRESH", "PRINT", "EXIT").
    void Toolbar1_ButtonClick(const QString& key);
    QAction* button(const QString& key) const;

protected:
    void formLoad() override;

private:
    void loadList(bool setWidths);
    void resetDetails();
    void showDetails(int row);
    void printPackage();
    QString cell(int row, int col) const;
    std::unique_ptr<Ui::frmListOfPackage> m_ui;
};

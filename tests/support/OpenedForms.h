#pragma once
// The program's registered windows as their openers give them to the user:
// the patient list and the code search with the listing each runs, and a
// window shown at the size its design gives it.
#include "patients/frmPatientList.h"
#include "patients/frmSearch.h"
#include "platform/widgets/FormRegistry.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <memory>

namespace orvan::test {

// The window registered as `name`, given what its opener gives it.
inline std::unique_ptr<QWidget> openedForm(const QString& name) {
    std::unique_ptr<QWidget> w(ui::createForm(name));
    if (auto* list = qobject_cast<frmPatientList*>(w.get())) {
        list->ListCaption = QStringLiteral("Regular Patients");
        list->PatientRecord = QStringLiteral("S");
        list->PatientQuery = QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '#1','#2','#3'");
    }
    if (auto* search = qobject_cast<frmSearch*>(w.get())) {
        search->SearchCaption = QStringLiteral("Revenue Codes");
        search->Query = QStringLiteral("SELECT EmployeeID, EmployeeID FROM CLINICAL_AREA.tbVEK_UserLogin "
                                       "WHERE EmployeeID LIKE ? || '%'");
    }
    return w;
}

// Shows `w` at its designed size (a maximized window keeps the screen's).
inline void showAtDesignedSize(QWidget& w) {
    const QSize designed = w.size();
    w.show();
    if (!w.isMaximized() && w.size() != designed)
        w.resize(designed);
    QApplication::processEvents();
}

} // namespace orvan::test

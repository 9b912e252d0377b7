/*
 * Specialises the shared patient picker for registered out-patient visits. The constructor
 * retitles it, listing() hands the base the statement that spOutpatient builds with all three
 * values bound, currentFlag() turns the "current" box into the procedure's flag, and
 * formatPatientGrid() relabels the headings after the base has formatted the grid. formLoad()
 * gives the picker PatientRecord before running the first search.
 */
#include "frmRegisteredOPD.h"

#include "platform/widgets/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>

using orvan::patients::Statement;

frmRegisteredOPD::frmRegisteredOPD(QWidget* parent) : PatientPicker(parent) {
    setObjectName(QStringLiteral("frmRegisteredOPD"));
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    lblTitle->setText(QStringLiteral("Registered Outpatients    "));
}

frmRegisteredOPD::~frmRegisteredOPD() = default;

Statement frmRegisteredOPD::spOutpatient(const QString& strCurrent, const QString& strType,
                                         const QString& strCriteria) {
    return {QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD ?, ?, ?"), {strCurrent, strType, strCriteria}};
}

Statement frmRegisteredOPD::listing(const QString& current, const QString& type, const QString& criteria) const {
    return spOutpatient(current, type, criteria);
}

QString frmRegisteredOPD::currentFlag() const {
    // A checked box gives "0", which asks the procedure for current registrations only; an
    // unchecked box gives "1".
    return chkCurrent->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

void frmRegisteredOPD::formatPatientGrid() {
    // The base formats the grid first, so the headings written below replace its own.
    PatientPicker::formatPatientGrid();
    // Entry 0 is never read because the loop starts at column 1, so column 0 keeps the heading the
    // base gave it.
    static const char* const heads[] = {"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"};
    for (int c = 1; c < 6; ++c)
        grdTable->setTextMatrix(0, c, QLatin1String(heads[c]));
}

void frmRegisteredOPD::formLoad() {
    // The initial search text is handed over before the first search runs, so that search lists
    // what the caller typed.
    prepare(PatientRecord);
    SearchPatientList();
}

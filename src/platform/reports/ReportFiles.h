#pragma once
// Where report templates are: the folder named by ORVAN_REPORTS_DIR, else
// Reports/ beside the program.  Callers name files as the forms always have
// ("\Reports\OrvanMonthly.RPT"); the case of the letters does not matter.
#include <QString>

namespace orvan::reports {

QString reportsFolder();

// The full path of a template in the reports folder for a relative name such
// as "\Reports\ChargeSlipNew.rpt", "Reports/X.rpt" or "X.rpt".  A full path is
// returned as it is.
QString reportPath(const QString& name);

// The existing file a path names, matched whatever its case: the path itself,
// the same name in the path's folder, or the same name in the reports folder.
// Empty when there is none.
QString findReportFile(const QString& path);

} // namespace orvan::reports

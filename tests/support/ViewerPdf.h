#pragma once
// The next report viewer answered by writing the report it shows to a PDF
// at `path`, for the test to read back.
#include "ScriptedUi.h"
#include "core/frmReportViewer.h"
#include "platform/reports/Export.h"

#include <gtest/gtest.h>

namespace orvan::test {

inline void viewerToPdf(ScriptedUi& ui, const QString& path) {
    ui.onModal(QStringLiteral("frmReportViewer"), [path](QDialog* d) {
        auto* v = static_cast<frmReportViewer*>(d);
        ASSERT_TRUE(v->CRViewer1->reportSource());
        reports::exportPdf(*v->CRViewer1->reportSource(), path);
    });
}

} // namespace orvan::test

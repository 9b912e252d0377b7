// Where every control of each form sits, as the form builds it: its object
// name, position and size.  Moving a layout (into a Designer file, say) must
// leave each one where it is.
#include "FormLayout.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/frmDeletePassword.h"
#include "core/frmExport.h"
#include "core/frmOrvanUserLogs.h"
#include "core/frmPassCode.h"
#include "core/frmPassEntry.h"
#include "core/frmProgSettings.h"
#include "core/frmReportViewer.h"
#include "core/frmTrails.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/frmUserLogs.h"
#include "core/frmUserRights.h"
#include "core/frmViewReport.h"

using orvan::test::expectLayout;

TEST(FormLayout, frmDailyReport) {
    expectLayout<frmDailyReport>({548, 280}, {
        {"Label1", 16, 8, 408, 24},
        {"lblStart", 16, 44, 80, 20},
        {"dtpReportDate", 96, 42, 120, 22},
        {"lblEnd", 224, 44, 73, 20},
        {"dtpEndDate", 300, 42, 120, 22},
        {"chkOption", 16, 76, 200, 20},
        {"fraProcedure", 16, 100, 408, 48},
        {"cboProcedure", 8, 16, 392, 22},
        {"txtCode", -199, -199, 80, 22},
        {"cmdOptions_0", 16, 164, 100, 32},
        {"cmdOptions_1", 120, 164, 100, 32},
        {"cmdOptions_2", 224, 164, 100, 32},
        {"cmdOptions_3", 328, 164, 100, 32},
        {"cmdOptions_4", 432, 164, 100, 32},
    });
}

TEST(FormLayout, frmDateEntry) {
    expectLayout<frmDateEntry>({280, 170}, {
        {"lblBanner", 8, 6, 264, 28},
        {"lblStart", 16, 48, 80, 20},
        {"dtStart", 100, 46, 160, 24},
        {"lblEnd", 16, 80, 80, 20},
        {"dtEnd", 100, 78, 160, 24},
        {"cmdDate_0", 152, 116, 54, 36},
        {"cmdDate_1", 212, 116, 54, 36},
    });
}

// Each label sits 2 below its text box (16 against 14, 47 against 45). cmdEnter's right edge, 184
// + 80 = 264, lines up with the text boxes' 87 + 177 = 264, so any move must keep both alignments.
TEST(FormLayout, frmDeletePassword) {
    expectLayout<frmDeletePassword>({280, 120}, {
        {"lblUserID", 16, 16, 67, 20},
        {"lblPassword", 16, 47, 67, 20},
        {"txtUserID", 87, 14, 177, 22},
        {"txtPassword", 87, 45, 177, 22},
        {"cmdEnter", 184, 78, 80, 28},
    });
}

// cmdCancel's right edge, 184 + 76 = 260, matches the date pickers' 100 + 160 = 260. The 8-wide
// gap between cmdOK (ending at 176) and cmdCancel is pinned with it.
TEST(FormLayout, frmExport) {
    expectLayout<frmExport>({280, 170}, {
        {"lblBanner", 8, 6, 264, 28},
        {"lblStart", 16, 48, 80, 20},
        {"dtStart", 100, 46, 160, 24},
        {"lblEnd", 16, 80, 80, 20},
        {"dtEnd", 100, 78, 160, 24},
        {"cmdOK", 100, 120, 76, 28},
        {"cmdCancel", 184, 120, 76, 28},
    });
}

// gridLog runs from x 8 to 1000 and from y 68 to 548, leaving 16 at the right and 12 at the bottom
// of the 1016 by 560 pair. cmdDate and cmdNo are 27 high against the text boxes' 22 and start 2
// above them (32 against 34).
TEST(FormLayout, frmOrvanUserLogs) {
    expectLayout<frmOrvanUserLogs>({1016, 560}, {
        {"lblDates", 8, 12, 127, 20},
        {"lblFrom", 8, 36, 40, 20},
        {"txtStartDate", 52, 34, 110, 22},
        {"lblTo", 168, 36, 27, 20},
        {"txtEndDate", 198, 34, 110, 22},
        {"lblSearch", 322, 12, 120, 20},
        {"lblUser", 322, 36, 60, 20},
        {"txtSearch", 383, 34, 160, 22},
        {"cmdDate", 551, 32, 87, 27},
        {"cmdNo", 643, 32, 80, 27},
        {"gridLog", 8, 68, 992, 480},
    });
}

// frmPassCode lists no button, only the heading and two label and text box pairs. Each text box
// ends at 93 + 171 = 264, the same as the heading's 16 + 248.
TEST(FormLayout, frmPassCode) {
    expectLayout<frmPassCode>({280, 127}, {
        {"lblHeading", 16, 10, 248, 24},
        {"lblUserID", 16, 47, 73, 20},
        {"txtUserID", 93, 45, 171, 22},
        {"lblAccesscode", 16, 80, 73, 20},
        {"txtAccesscode", 93, 78, 171, 22},
    });
}

// cmdCancel ends at 175 + 76 = 251, the same right edge as txtPassword's 16 + 235, within the 267
// width.
TEST(FormLayout, frmPassEntry) {
    expectLayout<frmPassEntry>({267, 100}, {
        {"txtPassword", 16, 16, 235, 22},
        {"cmdOk", 88, 52, 76, 28},
        {"cmdCancel", 175, 52, 76, 28},
    });
}

// The buttons step 88 from cmdAdd to cmdSave, then 96 to cmdClose, whose right edge 424 + 80 = 504
// matches lblHeading's 16 + 488. The five rows after fmeProperties use offsets from 12 to 476
// across and 14 to 92 down, which fit inside that frame's 488 by 104.
TEST(FormLayout, frmProgSettings) {
    expectLayout<frmProgSettings>({520, 480}, {
        {"lblHeading", 16, 8, 488, 28},
        {"txtSearchText", 16, 44, 444, 22},
        {"cmdSearch", 468, 44, 36, 22},
        {"grdAccess", 16, 72, 488, 232},
        {"fmeProperties", 16, 312, 488, 104},
        {"lblCode", 12, 16, 80, 20},
        {"txtCode", 96, 14, 100, 22},
        {"lblDescription", 12, 44, 80, 20},
        {"txtDescription", 96, 42, 380, 22},
        {"chkStatus", 96, 72, 100, 20},
        {"cmdAdd", 152, 430, 80, 32},
        {"cmdEdit", 240, 430, 80, 32},
        {"cmdSave", 328, 430, 80, 32},
        {"cmdClose", 424, 430, 80, 32},
    });
}

// Most rows here share the same 0, 0, 100, 30. Only scrPage, picPage, tvwGroupTree, pctMore and
// the two Excel entries carry other values, and those must stay as listed too.
TEST(FormLayout, frmReportViewer) {
    expectLayout<frmReportViewer>({800, 567}, {
        {"CRViewer1", 0, 0, 100, 30},
        {"cmdFirstPage", 0, 0, 100, 30},
        {"cmdPreviousPage", 0, 0, 100, 30},
        {"lblPage", 0, 0, 100, 30},
        {"cmdNextPage", 0, 0, 100, 30},
        {"cmdLastPage", 0, 0, 100, 30},
        {"cboZoom", 0, 0, 100, 30},
        {"scrPage", 52, 0, 48, 30},
        {"picPage", 46, 0, 6, 14},
        {"tvwGroupTree", 0, 0, 48, 30},
        {"cmdPrint", 0, 0, 100, 30},
        {"cmdMore", 0, 0, 100, 30},
        {"pctMore", 0, 0, 325, 59},
        {"imgExcel", 10, 10, 37, 10},
        {"lblExcel", 53, 10, 37, 10},
    });
}

// ListView1 fills fraDetails with an 8 margin: 8 + 888 + 8 = 904 across and 20 + 476 + 8 = 504
// down. lblDates, at y 0, spans 220 to 500 above the two date pickers at y 14.
TEST(FormLayout, frmTrails) {
    expectLayout<frmTrails>({920, 560}, {
        {"lblUserID", 16, 16, 67, 20},
        {"txtUserID", 84, 14, 120, 22},
        {"lblDates", 220, 0, 280, 16},
        {"dptStart", 220, 14, 120, 22},
        {"dptEnd", 360, 14, 120, 22},
        {"cmdPrint", 496, 10, 120, 28},
        {"fraDetails", 8, 48, 904, 504},
        {"ListView1", 8, 20, 888, 476},
    });
}

// The text boxes and cmdOK all end at 304, matching the heading's 16 + 288. The input rows step 30
// down, from txtUserID at 58 to txtAccessCode at 88.
TEST(FormLayout, frmTransaction_UserValidation) {
    expectLayout<frmTransaction_UserValidation>({320, 160}, {
        {"lblHeading", 16, 8, 288, 24},
        {"lblPrompt", 16, 33, 288, 19},
        {"lblUserID", 16, 60, 100, 20},
        {"txtUserID", 120, 58, 184, 22},
        {"lblAccessCode", 16, 90, 100, 20},
        {"txtAccessCode", 120, 88, 184, 22},
        {"cmdOK", 224, 120, 80, 28},
    });
}

// frPrint shares fraDetails' left edge 652 and width 356, and its y range 280 to 448 lies inside
// fraDetails' 92 to 516, so the two overlap. The three bottom buttons start at 652, 775 and 897,
// and the last ends at 1007, within the 1016 width.
TEST(FormLayout, frmUserLogs) {
    expectLayout<frmUserLogs>({1016, 600}, {
        {"lblSearch", 8, 12, 120, 20},
        {"lblUser", 8, 36, 60, 20},
        {"txtSearch", 72, 34, 160, 22},
        {"cmdSearch", 240, 32, 87, 27},
        {"cmdNo", 332, 32, 73, 27},
        {"lblDates", 432, 12, 127, 20},
        {"lblFrom", 432, 36, 40, 20},
        {"txtStartDate", 476, 34, 93, 22},
        {"lblTo", 576, 36, 27, 20},
        {"txtEndDate", 605, 34, 93, 22},
        {"cmdDate", 708, 32, 100, 27},
        {"lblHint", 8, 68, 600, 20},
        {"gridLog", 8, 92, 632, 496},
        {"fraDetails", 652, 92, 356, 424},
        {"lblUserID", 12, 18, 87, 20},
        {"txtUserID", 100, 16, 240, 22},
        {"lblName", 12, 46, 87, 20},
        {"txtName", 100, 44, 240, 34},
        {"lblLogin", 12, 86, 87, 20},
        {"txtLogin", 100, 84, 240, 22},
        {"lblLogout", 12, 114, 87, 20},
        {"txtLogout", 100, 112, 240, 22},
        {"lblActivities", 12, 140, 87, 20},
        {"txtActivities", 12, 162, 328, 250},
        {"cmdClear", 652, 528, 110, 32},
        {"cmdPrint", 775, 528, 110, 32},
        {"cmdClose", 897, 528, 110, 32},
        {"frPrint", 652, 280, 356, 168},
        {"optAll", 16, 24, 267, 20},
        {"optUser", 16, 52, 267, 20},
        {"optSelect", 16, 80, 267, 20},
        {"cmdPrint1", 100, 120, 100, 32},
        {"cmdCancel", 216, 120, 100, 32},
    });
}

// The rows after each frame carry offsets that fit inside it; for example, grdUsers' 8 + 472 + 8 =
// 488 matches fmeUsers' width. cmdClose ends at 424 + 80 = 504, lblHeading's right edge.
TEST(FormLayout, frmUserRights) {
    expectLayout<frmUserRights>({520, 520}, {
        {"lblHeading", 16, 8, 488, 28},
        {"fmeSearch", 16, 40, 488, 72},
        {"txtEmployeeID", 12, 28, 100, 22},
        {"cmdSearch", 113, 28, 28, 22},
        {"txtEmployee", 148, 22, 328, 34},
        {"fmeRights", 16, 120, 488, 336},
        {"lstRights", 12, 24, 464, 276},
        {"chkSelectAll", 12, 308, 133, 20},
        {"fmeUsers", 16, 112, 488, 240},
        {"grdUsers", 8, 8, 472, 224},
        {"cmdSave", 328, 468, 80, 32},
        {"cmdClose", 424, 468, 80, 32},
    });
}

// These ten rows are the first ten of frmReportViewer, value for value. frmViewReport has none of
// that form's print, more or Excel controls.
TEST(FormLayout, frmViewReport) {
    expectLayout<frmViewReport>({800, 567}, {
        {"CRViewer1", 0, 0, 100, 30},
        {"cmdFirstPage", 0, 0, 100, 30},
        {"cmdPreviousPage", 0, 0, 100, 30},
        {"lblPage", 0, 0, 100, 30},
        {"cmdNextPage", 0, 0, 100, 30},
        {"cmdLastPage", 0, 0, 100, 30},
        {"cboZoom", 0, 0, 100, 30},
        {"scrPage", 52, 0, 48, 30},
        {"picPage", 46, 0, 6, 14},
        {"tvwGroupTree", 0, 0, 48, 30},
    });
}

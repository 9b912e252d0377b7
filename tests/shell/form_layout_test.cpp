// Where every control of each form sits, as the form builds it: its object
// name, position and size.  Moving a layout (into a Designer file, say) must
// leave each one where it is.
#include "FormLayout.h"
#include "shell/frmMainMenu.h"
#include "shell/frmStandBy.h"
#include "shell/frmStatForm.h"
#include "shell/frmshow.h"

using orvan::test::expectLayout;

// Each row gives a control's object name, then the x, y, width and height the form gives it, and
// the pair before the rows is the form's own size. The rows at 0,0 and 100x30 match Qt's default
// geometry for a child widget, so a layout that starts placing those controls fails here.
TEST(FormLayout, frmMainMenu) {
    // The status panels sit 6 px apart: panel 1 spans 2 to 32, panel 2 spans 38 to 68, panel 3
    // spans 74 to 84, and panel 4 starts at 90.
    expectLayout<frmMainMenu>({803, 579}, {
        {"menuBar", 0, 0, 100, 30},
        {"canvas", 0, 0, 100, 30},
        {"picMainMenu", 0, 0, 153, 553},
        {"cmdMainMenu", 0, 0, 150, 25},
        {"fltSubMenu", 48, 24, 49, 49},
        {"lblSubMenus", 0, 80, 145, 13},
        {"picLogo", 152, 62, 641, 493},
        {"Label4", 16, 16, 280, 33},
        {"lblChargeslip", 304, 16, 160, 33},
        {"cmdCommunication", 680, 4, 49, 45},
        {"cmdPending", 400, 8, 49, 45},
        {"cmdPackage", 160, 8, 111, 50},
        {"btnTransaction", 296, 8, 67, 35},
        {"Label1", 560, 16, -1, -1},   // sized by their captions
        {"Label2", 280, 40, -1, -1},
        {"labelnext", 776, 8, 240, 33},
        {"StatusBar1", 0, 0, 100, 30},
        {"StatusPanel1", 2, 4, 30, 22},
        {"StatusPanel2", 38, 4, 30, 22},
        {"StatusPanel3", 74, 4, 10, 22},
        {"StatusPanel4", 90, 4, 10, 22},
        {"mnuFile", 0, 0, 100, 30},
        {"mnuReportMonthly", 0, 0, 100, 30},
        {"mnuProcedure", 0, 0, 100, 30},
        {"mnuMedsSupplies", 0, 0, 100, 30},
        {"mnuMonthIncome", 0, 0, 100, 30},
        {"mnuCensus", 0, 0, 100, 30},
        {"mnuSummary", 0, 0, 100, 30},
        {"mnuAuditReport", 0, 0, 100, 30},
        {"mnuReport", 0, 0, 100, 30},
        {"mnuStat", 0, 0, 100, 30},
        {"mnuOthers", 0, 0, 100, 30},
    });
}

TEST(FormLayout, frmStandBy) {
    // The two header labels split the 340-px width as 165 + 175, and Line1 spans all 340. cmdOK
    // starts at 105 and, at 127 wide, ends at 232, which leaves 108 px to its right.
    expectLayout<frmStandBy>({340, 166}, {
        {"Label1", 0, 0, 165, 22},
        {"Label2", 165, 0, 175, 22},
        {"Line1", 0, 24, 340, 2},
        {"fraDetail", 24, 36, 292, 84},
        {"Label3", 24, 20, 244, 44},
        {"cmdOK", 105, 132, 127, 28},
    });
}

TEST(FormLayout, frmStatForm) {
    // pctEntry starts where the 32-px Shape2 band ends, and its 130 px reach the form's 162-px
    // bottom.
    expectLayout<frmStatForm>({375, 162}, {
        {"Shape2", 0, 0, 375, 32},
        {"Label1", 8, 4, 333, 24},
        {"pctEntry", 0, 32, 375, 130},
        {"Image1", 8, 8, 27, 27},
        {"lblRemarks", 40, 12, 80, 17},
        {"txtRemarks", 40, 32, 320, 60},
        {"cmdSave", 280, 96, 80, 25},
    });
}

TEST(FormLayout, frmshow) {
    // The one picture fills the whole 457 x 207 form.
    expectLayout<frmshow>({457, 207}, {
        {"picture", 0, 0, 457, 207},
    });
}

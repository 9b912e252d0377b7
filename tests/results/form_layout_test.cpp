// Where every control of each form sits: its object name, position and size.
#include "FormLayout.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_OSVEN_1.h"
#include "results/sites/frmVBG_ZUL.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"
#include "results/frmCancelResult.h"
#include "results/frmListInterpretations.h"
#include "results/frmResult.h"
#include "results/frmResultPeak.h"
#include "results/frmResultVer2.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"

using orvan::test::expectLayout;

// Each test gives the form's width and height first, then one entry per control: its object name,
// x, y, width and height.
TEST(FormLayout, frmResultEntry) {
    // The labels share exact rectangles with the header images (lblSearchBy and imgHeader_0 are
    // both 8, 4, 160, 17), so each label sits over its header strip. The three buttons are 88 wide
    // on a 96 step (496, 592, 688), so cmdClose ends at 776, 12 short of the 788 width.
    expectLayout<frmResultEntry>({788, 472}, {
        {"imgBackground", 0, 0, 788, 472},
        {"imgHeader_0", 8, 4, 160, 17},
        {"imgHeader_1", 176, 4, 240, 17},
        {"lblSearchBy", 8, 4, 160, 17},
        {"lblTextSearch", 176, 4, 240, 17},
        {"cboSearchBy", 8, 24, 160, 21},
        {"txtTextSearch", 176, 24, 240, 21},
        {"tlbbtnSearch", 420, 22, 60, 25},
        {"mfgrdPatient", 0, 56, 785, 361},
        {"Label2", 8, 428, 400, 17},
        {"cmdRefresh", 496, 422, 88, 28},
        {"cmdProcess", 592, 422, 88, 28},
        {"cmdClose", 688, 422, 88, 28},
    });
}

// Controls listed after a frame carry numbers that only fit as offsets inside that frame.
// lblLname's y of 20 would lie above fraPatient, which starts at y 40, if it were measured from
// the form's top.
TEST(FormLayout, frmResultInq) {
    // Each label takes the 84 pixels before its box (8 to 92), and the name boxes run 724 wide to
    // 816, inside the frame's 824. cmdExit ends at 739 + 93 = 832, the same right edge as
    // fraPatient (8 + 824).
    expectLayout<frmResultInq>({840, 524}, {
        {"fraPatient", 8, 40, 824, 124},
        {"lblLname", 8, 20, 84, 17},
        {"txtLname", 92, 20, 724, 21},
        {"lblFname", 8, 44, 84, 17},
        {"txtFname", 92, 44, 724, 21},
        {"lblMname", 8, 68, 84, 17},
        {"txtMname", 92, 68, 724, 21},
        {"lblHospNum", 8, 92, 84, 17},
        {"txtHospNum", 92, 92, 156, 21},
        {"lblAge", 256, 92, 84, 17},
        {"txtAge", 340, 92, 60, 21},
        {"lblSex", 504, 92, 84, 17},
        {"txtSex", 588, 92, 60, 21},
        {"tlbView", 8, 4, 60, 28},
        {"tlbNextPatient", 72, 4, 60, 28},
        {"ssdbgrdExams", 8, 172, 824, 280},
        {"lblHint1", 8, 456, 400, 17},
        {"lblHint2", 8, 472, 400, 17},
        {"cmdProcess", 640, 464, 93, 28},
        {"cmdExit", 739, 464, 93, 28},
    });
}

TEST(FormLayout, frmResultInquiry) {
    // The buttons are 80 wide on an 88 step from 208, so cmdClose ends at 464. The grid spans 8 to
    // 472, leaving an 8-pixel margin on both sides of the 480 width. lblTextSearch is 200 wide
    // over a 240-wide search box.
    expectLayout<frmResultInquiry>({480, 472}, {
        {"lblSearchBy", 8, 4, 133, 17},
        {"lblTextSearch", 149, 4, 200, 17},
        {"cboSearchBy", 8, 24, 133, 21},
        {"txtTextSearch", 149, 24, 240, 21},
        {"tlbbtnSearch", 396, 22, 60, 25},
        {"mfgrdPatient", 8, 56, 464, 361},
        {"Label2", 8, 424, 340, 17},
        {"cmdCashPatient", 208, 440, 80, 25},
        {"cmdProcess", 296, 440, 80, 25},
        {"cmdClose", 384, 440, 80, 25},
    });
}

// Inside fraValues the entries form two columns of 24-pixel rows starting at y 28: txtEntry_0 to
// txtEntry_6 at x 112, and txtEntry_7 to txtEntry_13 at x 418. So txtEntry_6 lands at 28 + 6 x 24
// = 172, and txtEntry_13 lands at the same 172.
TEST(FormLayout, frmResultVer1) {
    // Labels sit 2 pixels below their boxes (lblValue_0 at 30, txtEntry_0 at 28), which centres a
    // 17-high label on a 21-high box. Unit labels follow the same rows; lblUnit_12 is row 5 of
    // column two, at 30 + 5 x 24 = 150. txtEntry_14 spans under both columns, from 132 to 608. The
    // buttons are 120 wide on a 128 step, so cmdPrint at 264 is two steps from
    // cmdListInterpretations at 8.
    expectLayout<frmResultVer1>({844, 690}, {
        {"fraPatient", 8, 4, 828, 138},
        {"txtLname", 100, 18, 720, 21},
        {"txtBdate", 446, 108, 90, 21},
        {"fraHospital", 8, 144, 640, 66},
        {"txtAdmDate", 260, 36, 170, 21},
        {"fraRequest", 8, 212, 828, 130},
        {"txtRequestNum", 100, 12, 120, 21},
        {"txtResultDate", 100, 60, 170, 21},
        {"txtDoctor", 356, 10, 434, 34},
        {"cmdOrvanologist", 794, 46, 26, 21},
        {"sstbResultEntry", 8, 346, 640, 300},
        {"fraAnalyzer", 8, 4, 616, 40},
        {"Option1_1", 12, 18, 80, 21},
        {"Option1_0", 100, 18, 80, 21},
        {"fraValues", 8, 48, 616, 220},
        {"lblValue_0", 8, 30, 100, 17},
        {"txtEntry_0", 112, 28, 110, 21},
        {"lblUnit_1", 228, 54, 80, 17},
        {"txtEntry_6", 112, 172, 110, 21},
        {"txtEntry_7", 418, 28, 110, 21},
        {"lblUnit_12", 534, 150, 80, 17},
        {"txtEntry_13", 418, 172, 110, 21},
        {"lblValue_14", 8, 198, 120, 17},
        {"txtEntry_14", 132, 196, 476, 21},
        {"txtResult", 8, 8, 616, 254},
        {"cmdListInterpretations", 8, 650, 120, 30},
        {"cmdPrint", 264, 650, 120, 30},
        {"cmdSave", 392, 650, 120, 30},
        {"cmdCancel", 520, 650, 120, 30},
    });
}

// The two-stage forms of site ZUL: the same blocks, the exam's name right of
// the tab pages below the sampling frame; the venous values frame is taller,
// with the tall base-excess box, and what follows it sits lower.
TEST(FormLayout, frmABGResult_ZUL) {
    // The frames tile the 1000-pixel width. fraRequest ends at 8 + 664 = 672, fraSampling starts 8
    // later at 680 and ends at 992, matching fraPatient's right edge (8 + 984). lblExamName starts
    // 8 below fraSampling's bottom (102 + 88 = 190, so 198), and txtExamName starts one pixel
    // under the label (198 + 17 + 1 = 216). cmdPrint's right edge, 548 + 100 = 648, lines up with
    // fraValues (8 + 640).
    expectLayout<frmABGResult_ZUL>({1000, 652}, {
        {"fraPatient", 8, 4, 984, 96},
        {"txtPatName", 8, 29, 730, 62},
        {"txtIdNum", 862, 30, 114, 21},
        {"txtSex", 922, 68, 54, 21},
        {"fraRequest", 8, 102, 664, 88},
        {"txtOrvanologist", 354, 48, 276, 34},
        {"fraSampling", 680, 102, 312, 88},
        {"txtEntry_7", 8, 66, 296, 21},
        {"lblExamName", 680, 198, 312, 17},
        {"txtExamName", 680, 216, 312, 118},
        {"sstbResultEntry", 8, 192, 664, 420},
        {"fraValues", 8, 4, 640, 178},
        {"txtEntry_4", 170, 126, 120, 21},
        {"txtEntry_8", 8, 206, 640, 21},
        {"txtEntry_15", 488, 262, 150, 21},
        {"cmdPrint", 548, 356, 100, 30},
        {"fraOxygenation", 8, 200, 640, 68},
        {"chkABG_18", 450, 38, 100, 21},
        {"txtResult", 8, 292, 640, 58},
        {"cmdSave2", 440, 356, 100, 30},
        {"txtUserName", 8, 615, 300, 34},
        {"txtEntry_16", 1020, 24, 60, 21},
    });
}

// Against frmABGResult_ZUL, fraValues grows from 178 to 250, and txtEntry_8 moves by the same 72
// (206 to 278). The tab grows 50 (420 to 470), which moves cmdPrint from 356 to 406. The form
// grows 51 (652 to 703), which takes txtUserName from 615 to 666.
TEST(FormLayout, frmVBG_ZUL) {
    // lblEntry_4 and txtEntry_4 are both 90 high here instead of 21. txtEntry_5 at 222 starts 6
    // below that box's bottom (126 + 90 = 216). lblExamName and txtExamName keep the same
    // rectangles as in the arterial form.
    expectLayout<frmVBG_ZUL>({1000, 703}, {
        {"sstbResultEntry", 8, 192, 664, 470},
        {"lblExamName", 680, 198, 312, 17},
        {"txtExamName", 680, 216, 312, 118},
        {"fraValues", 8, 4, 640, 250},
        {"lblEntry_4", 8, 126, 150, 90},
        {"txtEntry_4", 170, 126, 120, 90},
        {"lblAge_3", 300, 196, 140, 17},
        {"lblCritical_1", 432, 56, 206, 17},
        {"txtEntry_5", 170, 222, 120, 21},
        {"txtEntry_8", 8, 278, 640, 21},
        {"cmdPrint", 548, 406, 100, 30},
        {"fraOxygenation", 8, 212, 640, 68},
        {"txtResult", 8, 304, 640, 96},
        {"txtUserName", 8, 666, 300, 34},
    });
}

// Site OSVEN's grid forms, from their twips: the blocks, the grid in its
// frame, the buttons down the right side.
TEST(FormLayout, frmResult_OSVEN) {
    // The four side buttons are 121 by 49 on a 56 step (354, 410, 466, 522), all at x 660, right
    // of the tab, which ends at 4 + 609 = 613. The frames start at x 0, and the request frame
    // spans the full 844. txtCaseNum's bottom, 99 + 21 = 120, stays inside that frame's 123
    // height.
    expectLayout<frmResult_OSVEN>({846, 704}, {
        {"fraPatient", 0, 0, 844, 117},
        {"fraHospital", 0, 120, 253, 97},
        {"fraRequest", 0, 220, 844, 123},
        {"txtCaseNum", 320, 99, 120, 21},
        {"sstbResultEntry", 4, 350, 609, 317},
        {"grdResult", 54, 16, 481, 265},
        {"txtResult", 8, 18, 581, 258},
        {"cmdPrint", 660, 354, 121, 49},
        {"cmdSave", 660, 410, 121, 49},
        {"cmdCancel", 660, 466, 121, 49},
        {"cmdPrintOnly", 660, 522, 121, 49},
        {"txtUserName", 48, 669, 285, 34},
    });
}

TEST(FormLayout, frmResult_OSVEN_1) {
    // The tab, its grid and cmdPrintOnly carry the same rectangles as in frmResult_OSVEN, on a
    // form of the same 846 by 704 size, so a shared change to them shows up in both tests.
    expectLayout<frmResult_OSVEN_1>({846, 704}, {
        {"sstbResultEntry", 4, 350, 609, 317},
        {"grdResult", 54, 16, 481, 265},
        {"cmdPrintOnly", 660, 522, 121, 49},
    });
}

// The site versions keep TOV's grid; KWE's wider header frames hold the collection time.
TEST(FormLayout, frmResult_PYRT) {
    // The checked rectangles equal frmResultVer1's for fraRequest, fraAnalyzer, txtEntry_14 and
    // cmdPrint. lblValue_3 and lblUnit_3 sit on row 3 of that value grid, at 30 + 3 x 24 = 102.
    expectLayout<frmResult_PYRT>({844, 690}, {
        {"fraRequest", 8, 212, 828, 130},
        {"fraAnalyzer", 8, 4, 616, 40},
        {"lblValue_3", 8, 102, 100, 17},
        {"lblUnit_3", 228, 102, 80, 17},
        {"txtEntry_14", 132, 196, 476, 21},
        {"cmdPrint", 264, 650, 120, 30},
    });
}

TEST(FormLayout, frmResult_KWE) {
    // Every frame is 904 wide, 16 less than the 920 form, against 828 on the 844-wide forms.
    // txtOrvanologist narrows to 270 (ending at 626) so lblTimeCollect fits at 664 in the request
    // frame. lblRangeHead_0 and lblRangeHead_1 sit at the two unit-column x values, 228 and 534,
    // above row 0. txtEntry_10 is row 3 of column two, at 28 + 3 x 24 = 100. txtEntry_14 starts 8
    // further right than in frmResultVer1 but keeps its right edge at 608.
    expectLayout<frmResult_KWE>({920, 690}, {
        {"fraPatient", 8, 4, 904, 138},
        {"fraHospital", 8, 144, 904, 66},
        {"fraRequest", 8, 212, 904, 130},
        {"txtOrvanologist", 356, 46, 270, 34},
        {"lblTimeCollect", 664, 12, 232, 17},
        {"txtTimeCollect", 664, 30, 156, 23},
        {"lblRangeHead_0", 228, 8, 80, 17},
        {"lblRangeHead_1", 534, 8, 80, 17},
        {"txtEntry_10", 418, 100, 110, 21},
        {"txtEntry_14", 140, 196, 468, 21},
        {"cmdCancel", 520, 650, 120, 30},
    });
}

TEST(FormLayout, frmResult_JEB) {
    // lblUnit_6 is the last row of the first column, at 30 + 6 x 24 = 174. txtEntry_13 and cmdSave
    // match frmResultVer1.
    expectLayout<frmResult_JEB>({844, 690}, {
        {"fraValues", 8, 48, 616, 220},
        {"lblUnit_6", 228, 174, 80, 17},
        {"txtEntry_13", 418, 172, 110, 21},
        {"cmdSave", 392, 650, 120, 30},
    });
}

TEST(FormLayout, frmABGResult) {
    // The header frames and the tab keep frmResultVer1's rectangles. Inside the tab, the time
    // boxes are 23 high against 21 for the other boxes. txtUserName shares the button row at y 650
    // and ends at 36 + 220 = 256, 8 short of cmdPrint at 264. The third button here is cmdClose,
    // in the place that cmdCancel takes in the other forms (520).
    expectLayout<frmABGResult>({844, 690}, {
        {"fraRequest", 8, 212, 828, 130},
        {"txtResultDate", 100, 60, 170, 21},
        {"sstbResultEntry", 8, 346, 640, 300},
        {"txtSample", 110, 12, 170, 21},
        {"txtResult19", 110, 124, 170, 21},
        {"txtTimeAnalysis", 412, 12, 160, 23},
        {"txtTimeDrawn", 412, 40, 160, 23},
        {"txtResult_0", 412, 72, 100, 21},
        {"lblUnit_7", 518, 204, 60, 17},
        {"txtInterpretation", 8, 8, 616, 232},
        {"txtUserName", 36, 650, 220, 34},
        {"cmdPrint", 264, 650, 120, 30},
        {"cmdSave", 392, 650, 120, 30},
        {"cmdClose", 520, 650, 120, 30},
    });
}

// 8520 x 6885 twips.
TEST(FormLayout, frmResult_TARIV) {
    // The frames stack 2 to 4 pixels apart: fraHospital at 118 sits under fraPatient's 4 + 112 =
    // 116, fraRequest at 232 under 118 + 112 = 230, and fraValues at 376 under 232 + 140 = 372.
    // The three buttons are 104 by 64 on a 72 step (380, 452, 524) at x 568, right of fraValues'
    // edge at 8 + 440 = 448. txtUserName matches fraValues' 440 width and ends at 634, inside the
    // 637 height.
    expectLayout<frmResult_TARIV>({844, 637}, {
        {"fraPatient", 8, 4, 828, 112},
        {"fraHospital", 8, 118, 380, 112},
        {"fraRequest", 8, 232, 828, 140},
        {"txtResultDate", 468, 12, 160, 21},
        {"cmdOrvanologist", 794, 60, 26, 21},
        {"fraValues", 8, 376, 440, 220},
        {"lblResultsHead", 8, 6, 306, 17},
        {"txtResult_0", 150, 28, 130, 21},
        {"lblRange_7", 300, 198, 120, 17},
        {"cmdSave", 568, 380, 104, 64},
        {"cmdPrint", 568, 452, 104, 64},
        {"cmdClose", 568, 524, 104, 64},
        {"txtUserName", 8, 600, 440, 34},
    });
}

TEST(FormLayout, frmCancelResult) {
    // Labels are 20 high and their boxes 22, with each box one pixel higher (lblHospnum at 88,
    // txtHospnum at 87). Each row starts below the tallest box of the row before: txtPatientName
    // is 56 high and ends at 173, so the exam row starts at 182. btnSave ends at 696 + 120 = 816,
    // the right edge shared by fraTrans, lblDetail and txtReason (8 + 808).
    expectLayout<frmCancelResult>({824, 350}, {
        {"fraTrans", 8, 4, 808, 48},
        {"lblTransNum", 8, 16, 130, 20},
        {"txtTransNum", 140, 15, 180, 22},
        {"cmdRetrieve", 330, 13, 104, 26},
        {"lblDetail", 8, 58, 808, 22},
        {"lblHospnum", 8, 88, 80, 20},
        {"txtHospnum", 92, 87, 130, 22},
        {"lblRefNum", 232, 88, 84, 20},
        {"txtRefNum", 318, 87, 134, 22},
        {"lblPatientName", 8, 118, 80, 20},
        {"txtPatientName", 92, 117, 724, 56},
        {"lblExamName", 8, 182, 80, 20},
        {"txtExamName", 92, 181, 724, 38},
        {"lblReason", 8, 228, 200, 20},
        {"txtReason", 8, 250, 808, 22},
        {"btnSave", 696, 308, 120, 30},
    });
}

TEST(FormLayout, frmListInterpretations) {
    // cmdCancel ends at 384 + 88 = 472, the grid's right edge (8 + 464), and cmdOk ends 8 to its
    // left, at 288 + 88 = 376. The hint label takes the grid's full width.
    expectLayout<frmListInterpretations>({480, 330}, {
        {"mshflxgrdInterpretation", 8, 8, 464, 250},
        {"lblHint", 8, 266, 464, 17},
        {"cmdOk", 288, 292, 88, 28},
        {"cmdCancel", 384, 292, 88, 28},
    });
}

TEST(FormLayout, frmResult) {
    // In the name rows of fraPatient, labels sit left of their boxes and 2 pixels lower (lblLname
    // 20, txtLname 18). In the date row and in fraHospital, labels sit 18 above their boxes (90
    // and 108; 18 and 36). cmdDoctor and cmdOrvanologist start 4 past the end of their text boxes
    // (356 + 434 = 790). ScrollLeftButton and ScrollRightButton are both pinned at 0, 0 with a
    // size of 100 by 30. The bottom buttons step 128 from 8.
    expectLayout<frmResult>({844, 666}, {
        {"fraPatient", 8, 4, 828, 138},
        {"lblLname", 8, 20, 88, 17},
        {"txtLname", 100, 18, 720, 21},
        {"lblFname", 8, 44, 88, 17},
        {"txtFname", 100, 42, 720, 21},
        {"lblMname", 8, 68, 88, 17},
        {"txtMname", 100, 66, 720, 21},
        {"lblBdate", 446, 90, 90, 17},
        {"txtBdate", 446, 108, 90, 21},
        {"lblAge", 542, 90, 40, 17},
        {"txtAge", 542, 108, 40, 21},
        {"lblSex", 588, 90, 40, 17},
        {"txtSex", 588, 108, 40, 21},
        {"fraHospital", 8, 144, 640, 66},
        {"lblHospNum", 8, 18, 120, 17},
        {"txtHospNum", 8, 36, 120, 21},
        {"lblIdNum", 134, 18, 120, 17},
        {"txtIdNum", 134, 36, 120, 21},
        {"lblAdmDate", 260, 18, 170, 17},
        {"txtAdmDate", 260, 36, 170, 21},
        {"lblRoom", 436, 18, 80, 17},
        {"txtRoom", 436, 36, 80, 21},
        {"fraRequest", 8, 212, 828, 130},
        {"lblRequestNum", 8, 14, 90, 17},
        {"txtRequestNum", 100, 12, 120, 21},
        {"lblTransDate", 8, 38, 90, 17},
        {"txtTransDate", 100, 36, 170, 21},
        {"lblResultDate", 8, 62, 90, 17},
        {"txtResultDate", 100, 60, 170, 21},
        {"lblExamName", 8, 88, 90, 17},
        {"txtExamName", 100, 86, 720, 38},
        {"lblDoctor", 276, 13, 78, 17},
        {"txtDoctor", 356, 10, 434, 34},
        {"cmdDoctor", 794, 10, 26, 21},
        {"lblOrvanologist", 276, 49, 78, 17},
        {"txtOrvanologist", 356, 46, 434, 34},
        {"cmdOrvanologist", 794, 46, 26, 21},
        {"sstbResultEntry", 8, 346, 640, 276},
        {"ScrollLeftButton", 0, 0, 100, 30},
        {"ScrollRightButton", 0, 0, 100, 30},
        {"cmdListInterpretations", 8, 626, 120, 30},
        {"cmdPrint", 136, 626, 120, 30},
        {"cmdSave", 264, 626, 120, 30},
        {"cmdCancel", 392, 626, 120, 30},
    });
}

TEST(FormLayout, frmResultPeak) {
    // The header frames match frmResult, except that txtResultDate is 176 wide. lblDoctor and
    // lblOrvanologist start at 278 with a width of 77, still ending at 355, just before their
    // boxes at 356. fraValues sits at the tab's 346 and is 104 high. The trial boxes are 26 apart
    // (20, 46, 72), and the buttons sit at 456, 6 below the frame's bottom at 450, on a form 496
    // high.
    expectLayout<frmResultPeak>({844, 496}, {
        {"fraPatient", 8, 4, 828, 138},
        {"lblLname", 8, 20, 88, 17},
        {"txtLname", 100, 18, 720, 21},
        {"lblFname", 8, 44, 88, 17},
        {"txtFname", 100, 42, 720, 21},
        {"lblMname", 8, 68, 88, 17},
        {"txtMname", 100, 66, 720, 21},
        {"lblBdate", 446, 90, 90, 17},
        {"txtBdate", 446, 108, 90, 21},
        {"lblAge", 542, 90, 40, 17},
        {"txtAge", 542, 108, 40, 21},
        {"lblSex", 588, 90, 40, 17},
        {"txtSex", 588, 108, 40, 21},
        {"fraHospital", 8, 144, 640, 66},
        {"lblHospNum", 8, 18, 120, 17},
        {"txtHospNum", 8, 36, 120, 21},
        {"lblIdNum", 134, 18, 120, 17},
        {"txtIdNum", 134, 36, 120, 21},
        {"lblAdmDate", 260, 18, 170, 17},
        {"txtAdmDate", 260, 36, 170, 21},
        {"lblRoom", 436, 18, 80, 17},
        {"txtRoom", 436, 36, 80, 21},
        {"fraRequest", 8, 212, 828, 130},
        {"lblRequestNum", 8, 14, 90, 17},
        {"txtRequestNum", 100, 12, 120, 21},
        {"lblTransDate", 8, 38, 90, 17},
        {"txtTransDate", 100, 36, 170, 21},
        {"lblResultDate", 8, 62, 90, 17},
        {"txtResultDate", 100, 60, 176, 21},
        {"lblExamName", 8, 88, 90, 17},
        {"txtExamName", 100, 86, 720, 38},
        {"lblDoctor", 278, 13, 77, 17},
        {"txtDoctor", 356, 10, 434, 34},
        {"cmdDoctor", 794, 10, 26, 21},
        {"lblOrvanologist", 278, 49, 77, 17},
        {"txtOrvanologist", 356, 46, 434, 34},
        {"cmdOrvanologist", 794, 46, 26, 21},
        {"fraValues", 8, 346, 640, 104},
        {"lblHeight", 8, 22, 60, 17},
        {"txtHeight", 70, 20, 120, 21},
        {"lblTrials", 220, 22, 60, 17},
        {"txtTrials_0", 280, 20, 120, 21},
        {"txtTrials_1", 280, 46, 120, 21},
        {"txtTrials_2", 280, 72, 120, 21},
        {"cmdPrint", 8, 456, 120, 30},
        {"cmdSave", 136, 456, 120, 30},
        {"cmdCancel", 264, 456, 120, 30},
    });
}

TEST(FormLayout, frmResultVer2) {
    // Compared with frmResult, fraRequest is 25 taller (155 against 130) and holds the diagnosis
    // row at 128. The tab (346 to 371), the button row (626 to 651) and the form height (666 to
    // 691) each move by the same 25.
    expectLayout<frmResultVer2>({844, 691}, {
        {"fraPatient", 8, 4, 828, 138},
        {"lblLname", 8, 20, 88, 17},
        {"txtLname", 100, 18, 720, 21},
        {"lblFname", 8, 44, 88, 17},
        {"txtFname", 100, 42, 720, 21},
        {"lblMname", 8, 68, 88, 17},
        {"txtMname", 100, 66, 720, 21},
        {"lblBdate", 446, 90, 90, 17},
        {"txtBdate", 446, 108, 90, 21},
        {"lblAge", 542, 90, 40, 17},
        {"txtAge", 542, 108, 40, 21},
        {"lblSex", 588, 90, 40, 17},
        {"txtSex", 588, 108, 40, 21},
        {"fraHospital", 8, 144, 640, 66},
        {"lblHospNum", 8, 18, 120, 17},
        {"txtHospNum", 8, 36, 120, 21},
        {"lblIdNum", 134, 18, 120, 17},
        {"txtIdNum", 134, 36, 120, 21},
        {"lblAdmDate", 260, 18, 170, 17},
        {"txtAdmDate", 260, 36, 170, 21},
        {"lblRoom", 436, 18, 80, 17},
        {"txtRoom", 436, 36, 80, 21},
        {"fraRequest", 8, 212, 828, 155},
        {"lblRequestNum", 8, 14, 90, 17},
        {"txtRequestNum", 100, 12, 120, 21},
        {"lblTransDate", 8, 38, 90, 17},
        {"txtTransDate", 100, 36, 170, 21},
        {"lblResultDate", 8, 62, 90, 17},
        {"txtResultDate", 100, 60, 170, 21},
        {"lblExamName", 8, 88, 90, 17},
        {"txtExamName", 100, 86, 720, 38},
        {"lblDoctor", 276, 13, 78, 17},
        {"txtDoctor", 356, 10, 434, 34},
        {"cmdDoctor", 794, 10, 26, 21},
        {"lblOrvanologist", 276, 49, 78, 17},
        {"txtOrvanologist", 356, 46, 434, 34},
        {"cmdOrvanologist", 794, 46, 26, 21},
        {"lblDiagnosis", 8, 130, 90, 17},
        {"txtDiagnosis", 100, 128, 530, 21},
        {"sstbResultEntry", 8, 371, 640, 276},
        {"ScrollLeftButton", 0, 0, 100, 30},
        {"ScrollRightButton", 0, 0, 100, 30},
        {"cmdListInterpretations", 8, 651, 120, 30},
        {"cmdPrint", 136, 651, 120, 30},
        {"cmdSave", 264, 651, 120, 30},
        {"cmdCancel", 392, 651, 120, 30},
    });
}

TEST(FormLayout, frmResultVer3) {
    // Each row here puts label and box on the same y, with labels 20 high. The request frame packs
    // the request number and the trans and result dates into one row at 12, and doctor,
    // orvanologist and case number into one row at 36. The four buttons sit at x 660, right of the
    // tab's edge at 8 + 640 = 648; they are 34 high on a 40 step from 354. The tab runs from 330
    // to 660, and txtUserName sits below it at 664.
    expectLayout<frmResultVer3>({844, 702}, {
        {"fraPatient", 8, 4, 828, 124},
        {"lblLname", 8, 20, 84, 20},
        {"txtLname", 92, 20, 728, 21},
        {"lblFname", 8, 44, 84, 20},
        {"txtFname", 92, 44, 728, 21},
        {"lblMname", 8, 68, 84, 20},
        {"txtMname", 92, 68, 728, 21},
        {"lblBdate", 8, 92, 84, 20},
        {"txtBdate", 92, 92, 78, 21},
        {"lblAge", 184, 92, 40, 20},
        {"txtAge", 224, 92, 78, 21},
        {"lblSex", 314, 92, 40, 20},
        {"txtSex", 354, 92, 78, 21},
        {"fraHospital", 8, 130, 828, 76},
        {"lblHospNum", 8, 20, 96, 20},
        {"txtHospNum", 104, 20, 110, 21},
        {"lblIdNum", 8, 44, 96, 20},
        {"txtIdNum", 104, 44, 110, 21},
        {"lblAdmDate", 374, 20, 96, 20},
        {"txtAdmDate", 470, 20, 170, 21},
        {"lblRoom", 220, 20, 60, 20},
        {"txtRoom", 280, 20, 80, 21},
        {"fraRequest", 8, 208, 828, 116},
        {"lblRequestNum", 8, 12, 76, 20},
        {"txtRequestNum", 84, 12, 110, 21},
        {"lblTransDate", 200, 12, 76, 20},
        {"txtTransDate", 276, 12, 170, 21},
        {"lblResultDate", 452, 12, 76, 20},
        {"txtResultDate", 528, 12, 170, 21},
        {"lblExamName", 8, 72, 76, 20},
        {"txtExamName", 84, 72, 736, 38},
        {"lblDoctor", 8, 36, 76, 20},
        {"txtDoctor", 84, 36, 220, 34},
        {"cmdDoctor", 306, 36, 26, 21},
        {"lblOrvanologist", 340, 36, 76, 20},
        {"txtOrvanologist", 416, 36, 220, 34},
        {"cmdOrvanologist", 638, 36, 26, 21},
        {"lblCaseNum", 670, 36, 56, 20},
        {"txtCaseNum", 726, 36, 94, 21},
        {"sstbResultEntry", 8, 330, 640, 330},
        {"ScrollLeftButton", 0, 0, 100, 30},
        {"ScrollRightButton", 0, 0, 100, 30},
        {"txtUserName", 8, 664, 300, 34},
        {"txtResult", 320, 666, 100, 21},
        {"cmdPrint", 660, 354, 116, 34},
        {"cmdSave", 660, 394, 116, 34},
        {"cmdCancel", 660, 434, 116, 34},
        {"cmdPrintOnly", 660, 474, 116, 34},
    });
}

TEST(FormLayout, frmResult_FOLM) {
    // Compared with frmResultVer3, fraRequest is 27 taller (143 against 116) and holds the
    // case-number and diagnosis row at 116. The tab moves from 330 to 357 and the button column
    // from 354 to 381, both by 27, so the buttons stay 24 below the tab's top. The result-date
    // pair shifts to 448 and 522.
    expectLayout<frmResult_FOLM>({844, 704}, {
        {"fraPatient", 8, 4, 828, 124},
        {"lblLname", 8, 20, 84, 20},
        {"txtLname", 92, 20, 728, 21},
        {"lblFname", 8, 44, 84, 20},
        {"txtFname", 92, 44, 728, 21},
        {"lblMname", 8, 68, 84, 20},
        {"txtMname", 92, 68, 728, 21},
        {"lblBdate", 8, 92, 84, 20},
        {"txtBdate", 92, 92, 78, 21},
        {"lblAge", 184, 92, 40, 20},
        {"txtAge", 224, 92, 78, 21},
        {"lblSex", 314, 92, 40, 20},
        {"txtSex", 354, 92, 78, 21},
        {"fraHospital", 8, 130, 828, 76},
        {"lblHospNum", 8, 20, 96, 20},
        {"txtHospNum", 104, 20, 110, 21},
        {"lblIdNum", 8, 44, 96, 20},
        {"txtIdNum", 104, 44, 110, 21},
        {"lblAdmDate", 374, 20, 96, 20},
        {"txtAdmDate", 470, 20, 170, 21},
        {"lblRoom", 220, 20, 60, 20},
        {"txtRoom", 280, 20, 80, 21},
        {"fraRequest", 8, 208, 828, 143},
        {"lblRequestNum", 8, 12, 76, 20},
        {"txtRequestNum", 84, 12, 110, 21},
        {"lblTransDate", 200, 12, 76, 20},
        {"txtTransDate", 276, 12, 170, 21},
        {"lblResultDate", 448, 12, 74, 20},
        {"txtResultDate", 522, 12, 170, 21},
        {"lblDoctor", 8, 36, 76, 20},
        {"txtDoctor", 84, 36, 260, 34},
        {"cmdDoctor", 346, 36, 26, 21},
        {"lblExamName", 8, 72, 76, 20},
        {"txtExamName", 84, 72, 736, 38},
        {"lblOrvanologist", 380, 36, 76, 20},
        {"txtOrvanologist", 456, 36, 260, 34},
        {"cmdOrvanologist", 718, 36, 26, 21},
        {"lblCaseNum", 8, 116, 76, 20},
        {"txtCaseNum", 84, 116, 150, 21},
        {"lblDiagnosis", 380, 116, 76, 20},
        {"txtDiagnosis", 456, 116, 364, 21},
        {"sstbResultEntry", 8, 357, 640, 310},
        {"ScrollLeftButton", 0, 0, 100, 30},
        {"ScrollRightButton", 0, 0, 100, 30},
        {"txtUserName", 8, 669, 300, 34},
        {"cmdPrint", 660, 381, 116, 34},
        {"cmdSave", 660, 421, 116, 34},
        {"cmdCancel", 660, 461, 116, 34},
        {"cmdPrintOnly", 660, 501, 116, 34},
    });
}

// Where every control of the cash forms sits, as the form builds it: its
// object name, position and size.  Moving a layout must leave each one where
// it is.
#include "FormLayout.h"
#include "cash/frmListAssessment.h"
#include "cash/frmListCashComm.h"
#include "cash/frmCashPatient.h"
#include "cash/frmOutPatient.h"
#include "cash/frmAssess.h"
#include "cash/frmPatients.h"
#include "cash/frmWalkInUpdate.h"
#include "cash/frmAddWalkIn.h"
#include "cash/frmAssessment.h"

using orvan::test::expectLayout;

// Each entry reads as object name, x, y, width and height. The form is 780 wide, and the grid's 8
// + 764 = 772 leaves an 8-pixel margin on both sides.
TEST(FormLayout, frmListAssessment) {
    // The three bottom buttons sit on one row at y 412 with 8-pixel gaps: cmdPrint ends at 158,
    // cmdRevoke runs from 166 to 326, and cmdCancel starts at 334.
    expectLayout<frmListAssessment>({780, 460}, {
        {"Label1", 8, 12, 110, 20},
        {"txtAssesNo", 120, 10, 220, 22},
        {"cmdSearch", 344, 9, 30, 24},
        {"Label2", 392, 12, 70, 20},
        {"dtSDate", 464, 10, 110, 22},
        {"Label3", 586, 12, 64, 20},
        {"dtEDate", 652, 10, 110, 22},
        {"mfgrdPatient", 8, 42, 764, 360},
        {"cmdPrint", 8, 412, 150, 36},
        {"cmdRevoke", 166, 412, 160, 36},
        {"cmdCancel", 334, 412, 140, 36},
    });
}

// lblBanner spans the full 760-pixel width at the top, and the 40-pixel banner pushes the search
// row down to y 50.
TEST(FormLayout, frmListCashComm) {
    // cmdCancel ends at 626 + 126 = 752, which leaves the same 8-pixel right margin as the grid's
    // 8 + 744.
    expectLayout<frmListCashComm>({760, 440}, {
        {"lblBanner", 0, 0, 760, 40},
        {"lblName", 8, 52, 110, 20},
        {"txtTextSearch", 120, 50, 300, 22},
        {"cmdSearch", 424, 49, 30, 24},
        {"grdPatient", 8, 80, 744, 300},
        {"lblHint", 8, 392, 320, 20},
        {"cmdChoose", 492, 390, 126, 30},
        {"cmdCancel", 626, 390, 126, 30},
    });
}

// The header picture is 48 square, and the patient-name label starts at 56, just past it.
TEST(FormLayout, frmCashPatient) {
    // The four boxes from txtAssessNum onward start at x 800, past the form's 760-pixel width, so
    // they sit outside the visible area and must stay there when a layout moves.
    expectLayout<frmCashPatient>({760, 518}, {
        {"picHeader", 0, 0, 48, 48},
        {"lblPatientName", 56, 4, 696, 124},
        {"lblSearchFrom", 8, 138, 80, 20},
        {"cboSearchBy", 90, 136, 130, 22},
        {"txtName", 228, 136, 300, 22},
        {"cmdSearch", 532, 134, 28, 26},
        {"grdOutPatient", 8, 166, 744, 300},
        {"cmdAddNew", 8, 474, 190, 34},
        {"cmdDisplay", 530, 474, 106, 34},
        {"cmdClose", 644, 474, 106, 34},
        {"txtAssessNum", 800, 500, 100, 22},
        {"txtItemID", 908, 500, 100, 22},
        {"txtDescription", 1016, 500, 150, 22},
        {"txtAmount", 1174, 500, 100, 22},
    });
}

// The frames stack down the 1000-wide form with 4-pixel gaps: fraName ends at 112, fraHospital
// runs 116 to 166, the Sex, Birth and Civil frames 170 to 246, fraAddress 250 to 398 and fraExam
// 402 to 638. The buttons follow at 646.
TEST(FormLayout, frmOutPatient) {
    // Entries listed after a frame carry small coordinates that fit that frame, not the form. For
    // example, lblHospNo's y of 22 lies within fraHospital's 50-pixel height.
    expectLayout<frmOutPatient>({1000, 688}, {
        {"fraName", 8, 8, 984, 104},
        {"lblLast", 8, 22, 84, 20},
        {"txtSname", 96, 20, 880, 22},
        {"lblFirst", 8, 48, 84, 20},
        {"txtFname", 96, 46, 880, 22},
        {"lblMiddle", 8, 74, 84, 20},
        {"txtMname", 96, 72, 880, 22},
        {"fraHospital", 8, 116, 984, 50},
        {"lblHospNo", 8, 22, 86, 20},
        {"txtHospNo", 96, 20, 120, 22},
        {"lblRoomNo", 230, 22, 64, 20},
        {"txtRoomNo", 296, 20, 120, 22},
        {"lblOPDNo", 430, 22, 60, 20},
        {"txtOPDNo", 492, 20, 124, 22},
        {"fraSex", 8, 170, 120, 76},
        {"optSex_0", 8, 22, 100, 20},
        {"optSex_1", 8, 46, 100, 20},
        {"fraBirth", 136, 170, 172, 76},
        {"lblBirth", 8, 20, 64, 20},
        {"txtBirth", 76, 18, 88, 22},
        {"lblAge", 8, 46, 64, 20},
        {"txtAge", 76, 44, 88, 22},
        {"fraCivil", 316, 170, 676, 76},
        {"optCivil_0", 8, 22, 96, 20},
        {"optCivil_1", 108, 22, 96, 20},
        {"optCivil_2", 208, 22, 96, 20},
        {"optCivil_3", 8, 46, 96, 20},
        {"optCivil_4", 108, 46, 96, 20},
        {"optCivil_5", 208, 46, 96, 20},
        {"fraAddress", 8, 250, 984, 148},
        {"lblHouse", 8, 22, 110, 20},
        {"txtHouse", 120, 20, 856, 38},
        {"lblBarangay", 8, 64, 110, 20},
        {"txtBarangay", 120, 62, 856, 38},
        {"lblTown", 8, 106, 110, 20},
        {"txtTown", 120, 104, 856, 38},
        {"fraExam", 8, 402, 984, 236},
        {"lblDoctor", 6, 22, 104, 20},
        {"txtDoctorID", 110, 20, 88, 22},
        {"txtDoctor", 202, 20, 746, 50},
        {"cmdDoctor", 952, 19, 28, 24},
        {"lblORNo", 6, 50, 104, 20},
        {"txtORNo", 110, 48, 88, 22},
        {"grdTable", 8, 76, 968, 152},
        {"cmdSave", 660, 646, 100, 34},
        {"cmdPrint", 768, 646, 112, 34},
        {"cmdClose", 888, 646, 100, 34},
    });
}

// The grid matches fraName's x of 8 and width of 584, so both end 8 pixels short of the 600-pixel
// width.
TEST(FormLayout, frmAssess) {
    // txtGross ends at 470 + 122 = 592, in line with the grid's right edge.
    expectLayout<frmAssess>({600, 390}, {
        {"fraName", 8, 8, 584, 62},
        {"lblName", 10, 22, 40, 20},
        {"txtSname", 54, 18, 522, 36},
        {"grdTable", 8, 78, 584, 230},
        {"lblTotal", 380, 316, 90, 20},
        {"txtGross", 470, 314, 122, 22},
        {"cmdSave", 280, 348, 96, 30},
        {"cmdPrint", 384, 348, 100, 30},
        {"cmdClose", 492, 348, 100, 30},
    });
}

// The label column sits at x 10 and the box column at x 112, on 28-pixel steps from y 22 down to y
// 342.
TEST(FormLayout, frmPatients) {
    // txtTown drops below its label at the full 472 width, while cmdTown sits on the label's row
    // at x 112, where the other rows place their box. The three buttons step by 104, and cmdExit
    // ends at 492.
    expectLayout<frmPatients>({500, 432}, {
        {"fraPatient", 8, 8, 484, 376},
        {"lblLastName", 10, 24, 100, 20},
        {"txtLastName", 112, 22, 280, 22},
        {"lblFirstName", 10, 52, 100, 20},
        {"txtFirstName", 112, 50, 280, 22},
        {"lblMiddleName", 10, 80, 100, 20},
        {"txtMiddleName", 112, 78, 280, 22},
        {"lblBirthDate", 10, 108, 100, 20},
        {"mskBirthDate", 112, 106, 110, 22},
        {"lblAge", 10, 136, 100, 20},
        {"txtAge", 112, 134, 110, 22},
        {"lblHouse", 10, 164, 100, 20},
        {"txtHouse", 112, 162, 280, 22},
        {"lblBarangay", 10, 192, 100, 20},
        {"txtBarangay", 112, 190, 280, 22},
        {"lblTown", 10, 220, 100, 20},
        {"txtTown", 10, 244, 472, 64},
        {"cmdTown", 112, 217, 26, 24},
        {"lblCivilStatus", 10, 316, 100, 20},
        {"txtCivilStatus", 112, 314, 250, 22},
        {"cmdCivilStatus", 366, 313, 26, 24},
        {"lblSex", 10, 344, 100, 20},
        {"cboSex", 112, 342, 110, 22},
        {"cmdSave", 188, 394, 96, 30},
        {"cmdIgnore", 292, 394, 96, 30},
        {"cmdExit", 396, 394, 96, 30},
    });
}

// Two runs of entries each restart near y 8: lblSearchBy through cmdEdit, then lblHospNum through
// cmdSave. Both sit inside tabWalkIn's 628 by 438 area.
TEST(FormLayout, frmWalkInUpdate) {
    // cmdClose sits at y 482, below the tab, whose bottom is 36 + 438 = 474. Its right edge is 532
    // + 100 = 632.
    expectLayout<frmWalkInUpdate>({640, 518}, {
        {"lblTitle", 8, 4, 620, 28},
        {"tabWalkIn", 4, 36, 628, 438},
        {"lblSearchBy", 8, 10, 70, 20},
        {"cboSearchBy", 80, 8, 120, 22},
        {"txtSearch", 208, 8, 300, 22},
        {"lblList", 8, 38, 120, 18},
        {"grdList", 8, 58, 604, 250},
        {"cmdEdit", 512, 314, 100, 28},
        {"lblHospNum", 8, 10, 70, 20},
        {"txtHospNum", 80, 8, 140, 22},
        {"fraName", 8, 36, 604, 56},
        {"txtLastName", 8, 22, 190, 22},
        {"txtFirstName", 206, 22, 190, 22},
        {"txtMiddleName", 404, 22, 190, 22},
        {"fraPersonal", 8, 96, 604, 80},
        {"lblBirth", 8, 22, 70, 20},
        {"dtpBirthDate", 80, 20, 120, 22},
        {"lblAge", 214, 22, 40, 20},
        {"txtAge", 256, 20, 60, 22},
        {"lblSex", 8, 50, 70, 20},
        {"cboSex", 80, 48, 120, 22},
        {"lblCivil", 214, 50, 80, 20},
        {"cboCivilStatus", 296, 48, 140, 22},
        {"fraAddress", 8, 180, 604, 180},
        {"lblHouse", 8, 22, 110, 20},
        {"txtHouse", 120, 20, 474, 22},
        {"lblBarangay", 8, 50, 110, 20},
        {"txtBarangay", 120, 48, 474, 22},
        {"lblTown", 8, 78, 110, 20},
        {"txtAddressCode", 120, 76, 80, 22},
        {"cmdAddress", 204, 75, 26, 24},
        {"txtTown", 120, 104, 474, 68},
        {"cmdSave", 512, 368, 100, 28},
        {"cmdClose", 532, 482, 100, 28},
    });
}

// Sizes here are odd-numbered, such as the 493 by 412 form and 17-pixel labels, so each must be
// kept exactly rather than rounded.
TEST(FormLayout, frmAddWalkIn) {
    // optCivil runs in two columns at x 8 and x 80, each three rows on 16-pixel steps from y 16.
    expectLayout<frmAddWalkIn>({493, 412}, {
        {"lblTitle", 8, 4, 473, 30},
        {"fraName", 8, 40, 476, 70},
        {"lblLastName", 8, 17, 147, 17},
        {"txtLastName", 8, 36, 148, 21},
        {"lblFirstName", 164, 17, 147, 17},
        {"txtFirstName", 164, 36, 148, 21},
        {"lblMiddleName", 320, 17, 147, 17},
        {"txtMiddleName", 320, 36, 148, 21},
        {"fraSex", 8, 116, 131, 68},
        {"optSex_0", 16, 20, 113, 20},
        {"optSex_1", 16, 43, 113, 20},
        {"fraBirth", 145, 116, 171, 68},
        {"lblBdate", 5, 17, 60, 17},
        {"mskBdate", 68, 15, 100, 21},
        {"lblAge", 5, 43, 60, 17},
        {"txtAge", 68, 40, 97, 21},
        {"fraCivil", 321, 116, 163, 68},
        {"optCivil_0", 8, 16, 70, 16},
        {"optCivil_1", 8, 32, 70, 16},
        {"optCivil_2", 8, 48, 70, 16},
        {"optCivil_3", 80, 16, 82, 16},
        {"optCivil_4", 80, 32, 82, 16},
        {"optCivil_5", 80, 48, 82, 16},
        {"fraAddress", 8, 190, 476, 163},
        {"lblHouse", 8, 20, 100, 17},
        {"txtHouse", 112, 17, 356, 21},
        {"lblBarangay", 8, 44, 100, 17},
        {"txtBarangay", 112, 41, 356, 21},
        {"lblTown", 8, 68, 100, 17},
        {"txtZipCode", 112, 65, 60, 21},
        {"cmdTown", 173, 65, 28, 21},
        {"txtTown", 8, 92, 462, 64},
        {"cmdSave", 123, 360, 113, 40},
        {"cmdIgnore", 242, 360, 113, 40},
        {"cmdExit", 360, 360, 124, 40},
    });
}

// The form is the widest assessment layout at 870 by 638. Label1_1 spans the full width as a
// 32-pixel band.
TEST(FormLayout, frmAssessment) {
    // txtEntry and cboEntry share the same 100 by 30 rectangle at the origin. ToolbarButton1 and
    // grdMarkup fit inside pctMarkup's 260 by 180 area: grdMarkup ends at 4 + 252 = 256 and 26 +
    // 150 = 176.
    expectLayout<frmAssessment>({870, 638}, {
        {"Label1_1", 0, 0, 870, 32},
        {"fraType", 8, 40, 854, 48},
        {"optType", 10, 18, 170, 22},
        {"fraName", 8, 94, 854, 104},
        {"lblSname", 8, 20, 100, 17},
        {"txtSname", 112, 18, 734, 22},
        {"lblFname", 8, 46, 100, 17},
        {"txtFname", 112, 44, 734, 22},
        {"lblMname", 8, 72, 100, 17},
        {"txtMname", 112, 70, 734, 22},
        {"txtHospNum", 8, 70, 110, 22},
        {"txtIDNum", 126, 70, 110, 22},
        {"txtRoomClassID", 244, 70, 110, 22},
        {"txtRoomID", 362, 70, 110, 22},
        {"fraExams", 8, 204, 854, 386},
        {"lblDoctor", 8, 20, 130, 20},
        {"txtDoctorID", 140, 18, 80, 22},
        {"cmdDoctor", 224, 17, 30, 24},
        {"txtDoctor", 258, 18, 588, 76},
        {"grdTable", 8, 102, 838, 210},
        {"txtEntry", 0, 0, 100, 30},
        {"cboEntry", 0, 0, 100, 30},
        {"chkStat", 8, 320, 80, 22},
        {"chkHoliday", 92, 320, 220, 22},
        {"chkStatFee", 316, 320, 110, 22},
        {"lblHoliday", 8, 346, 838, 34},
        {"lblGross", 610, 322, 96, 20},
        {"txtGross", 710, 320, 136, 22},
        {"pctMarkup", 360, 308, 260, 180},
        {"ToolbarButton1", 232, 2, 24, 22},
        {"grdMarkup", 4, 26, 252, 150},
        {"Label2", 8, 604, 300, 20},
        {"cmdPrint", 562, 598, 92, 30},
        {"cmdSave", 662, 598, 92, 30},
        {"cmdClose", 762, 598, 92, 30},
    });
}

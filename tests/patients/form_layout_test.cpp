// Where every control of each form sits, as the form builds it: its object
// name, position and size.  Moving a layout (into a Designer file, say) must
// leave each one where it is.
#include "FormLayout.h"
#include "cash/frmCashWalkIn.h"
#include "patients/frmClearPatient.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmLedger.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientLedger.h"
#include "patients/frmPatientList.h"
#include "patients/frmRePrinting.h"
#include "patients/frmRegisteredOPD.h"
#include "patients/frmSearch.h"
#include "patients/frmSearchPatient.h"

using orvan::test::expectLayout;

// Each entry is an object name with x, y, width and height, checked on a form of the given size;
// the heading spans the full 592 width.
TEST(FormLayout, frmCashWalkIn) {
    expectLayout<frmCashWalkIn>({592, 376}, {
        {"lblHeading", 0, 0, 592, 32},
        {"txtCash", 8, 40, 280, 21},
        {"cmdSearch", 292, 38, 28, 25},
        {"MSHflexCash", 8, 72, 576, 256},
        {"cmdRegister", 8, 336, 87, 28},
        {"cmdOK", 400, 336, 87, 28},
        {"cmdCancel", 496, 336, 87, 28},
    });
}

// The controls after each frame have offsets that fit inside it: txtSname ends at 120 + 720 = 840
// within fraName's 848 width. lblDoctor and txtDoctor do not fit in fraHospital's 420 by 180 area;
// their numbers sit below both frames, which end at y 326.
TEST(FormLayout, frmClearPatient) {
    expectLayout<frmClearPatient>({864, 682}, {
        {"lblHeading", 8, 8, 848, 28},
        {"fraName", 8, 40, 848, 100},
        {"lblSname", 8, 22, 108, 17},
        {"txtSname", 120, 20, 720, 21},
        {"lblFname", 8, 48, 108, 17},
        {"txtFname", 120, 46, 720, 21},
        {"lblMname", 8, 74, 108, 17},
        {"txtMname", 120, 72, 720, 21},
        {"fraHospital", 436, 146, 420, 180},
        {"lblHospNo", 8, 22, 108, 17},
        {"txtHospNo", 120, 20, 292, 21},
        {"lblAdmNo", 8, 48, 108, 17},
        {"txtAdmNo", 120, 46, 292, 21},
        {"lblAdmDate", 8, 74, 108, 17},
        {"txtAdmDate", 120, 72, 292, 21},
        {"lblRoomNo", 8, 100, 108, 17},
        {"txtRoomNo", 120, 98, 292, 21},
        {"lblDoctor", 16, 336, 108, 17},
        {"txtDoctor", 128, 334, 728, 66},
        {"fraNotice", 8, 146, 420, 180},
        {"lblNoticeDate", 8, 22, 108, 17},
        {"txtNoticeDate", 120, 20, 292, 21},
        {"lblOrderDate", 8, 48, 108, 17},
        {"txtOrderDate", 120, 46, 292, 21},
        {"lblDischargeNurse", 8, 74, 108, 17},
        {"txtDischargeNurse", 120, 72, 292, 34},
        {"lblRemarks", 8, 114, 108, 17},
        {"txtRemarks", 120, 112, 292, 60},
        {"fraClearing", 436, 408, 420, 200},
        {"lblClearedBy", 8, 22, 108, 17},
        {"txtClearedBy", 120, 20, 292, 34},
        {"lblClearDate", 8, 62, 108, 17},
        {"txtClearDate", 120, 60, 292, 21},
        {"lblClearRemarks", 8, 88, 108, 17},
        {"txtClearRemarks", 120, 86, 292, 100},
        {"cmdSave", 664, 638, 92, 28},
        {"cmdIgnore", 764, 638, 92, 28},
    });
}

// picClear and picOpen are expected at the origin with a 100 by 30 size, the same geometry as
// frmRePrinting's lblRequestEntry_1 to _3.
TEST(FormLayout, frmDischargeNotice) {
    expectLayout<frmDischargeNotice>({712, 424}, {
        {"lblHeading", 8, 8, 696, 28},
        {"lvwRequest", 8, 40, 696, 304},
        {"lblLegend", 8, 356, 56, 20},
        {"picCheck", 68, 356, 20, 20},
        {"lblCleared", 92, 356, 80, 20},
        {"picUncheck", 176, 356, 20, 20},
        {"lblNotCleared", 200, 356, 100, 20},
        {"picClear", 0, 0, 100, 30},
        {"picOpen", 0, 0, 100, 30},
        {"cmdSelect", 512, 352, 92, 28},
        {"cmdClose", 612, 352, 92, 28},
    });
}

// lblSTitle sits one pixel right of and below lblTitle, with the same size. grdDispWindow's
// offsets fit inside fraPatients: 6 + 583 = 589 of its 595 width.
TEST(FormLayout, frmDisplayOutPatient) {
    expectLayout<frmDisplayOutPatient>({613, 427}, {
        {"lblSTitle", 9, 5, 593, 28},
        {"lblTitle", 8, 4, 593, 28},
        {"txtSearchStr", 8, 40, 487, 22},
        {"cmdSearch", 503, 39, 100, 25},
        {"fraPatients", 8, 70, 595, 313},
        {"grdDispWindow", 6, 16, 583, 291},
        {"chkAutoSearch", 8, 392, 100, 20},
        {"lblHelpTip", 117, 392, 487, 20},
    });
}

// cmbPatientCode is listed without a caption of its own; cmdView and cmdClose share the row at y
// 200.
TEST(FormLayout, frmLedger) {
    expectLayout<frmLedger>({864, 260}, {
        {"cmbPatientCode", 120, 13, 133, 21},
        {"lblIDNum", 16, 44, 100, 19},
        {"txtIDNum", 120, 41, 320, 21},
        {"lblHospNum", 16, 72, 100, 19},
        {"txtHospNum", 120, 69, 320, 21},
        {"lblLastName", 16, 100, 100, 19},
        {"txtLastName", 120, 97, 724, 21},
        {"lblFirstName", 16, 128, 100, 19},
        {"txtFirstName", 120, 125, 724, 21},
        {"lblMiddleName", 16, 156, 100, 19},
        {"txtMiddleName", 120, 153, 724, 21},
        {"cmdView", 644, 200, 93, 30},
        {"cmdClose", 751, 200, 93, 30},
    });
}

// The grid covers most of the 660 by 400 form, with the hint on the same band as the two buttons.
TEST(FormLayout, frmListCashInPatient) {
    expectLayout<frmListCashInPatient>({660, 400}, {
        {"mfgrdPatient", 8, 8, 644, 328},
        {"lblHint", 8, 352, 320, 16},
        {"cmdChoose", 464, 344, 87, 28},
        {"cmdCancel", 560, 344, 87, 28},
    });
}

// Members of control arrays such as lblCashPatient appear under index-suffixed names, _0 and _1.
TEST(FormLayout, frmListPatient) {
    expectLayout<frmListPatient>({764, 456}, {
        {"lblPatientType", 8, 8, 120, 16},
        {"cboPatientType", 8, 24, 120, 21},
        {"lblSearchBy", 136, 8, 120, 16},
        {"cboSearchBy", 136, 24, 120, 21},
        {"lblTextSearch", 264, 8, 240, 16},
        {"txtTextSearch", 264, 24, 240, 21},
        {"tlbbtnSearch", 512, 20, 32, 28},
        {"lblCashPatient_0", 552, 12, 200, 16},
        {"lblCashPatient_1", 552, 30, 200, 16},
        {"mfgrdPatient", 8, 56, 748, 320},
        {"lblLegend", 8, 384, 60, 16},
        {"shpCashBasis", 8, 402, 24, 16},
        {"lblCashBasis", 36, 402, 80, 16},
        {"lblHint", 8, 424, 360, 16},
        {"cmdCashLink", 200, 388, 87, 28},
        {"cmdInPatientCash", 292, 388, 100, 28},
        {"cmdAddCashPatient", 400, 388, 120, 28},
        {"cmdProcess", 568, 388, 87, 28},
        {"cmdClose", 664, 388, 87, 28},
    });
}

// The entries from dtpOrderDate on fit inside pctEntry's 560 by 280 area; txtRemarks, for example,
// reaches 168 + 87 = 255 of 280. That is the panel the form keys test shows before pressing Esc.
TEST(FormLayout, frmNebulization) {
    expectLayout<frmNebulization>({840, 612}, {
        {"cboPatientType", 100, 13, 120, 21},
        {"txtRequestEntry", 100, 40, 120, 21},
        {"txtHospNum", 308, 40, 107, 21},
        {"txtLName", 100, 67, 724, 21},
        {"txtFName", 100, 93, 724, 21},
        {"txtMName", 100, 119, 724, 21},
        {"txtOrvanTherapist1", 228, 148, 259, 21},
        {"txtOrvanTherapist2", 228, 173, 259, 21},
        {"txtOrvanTherapist3", 228, 199, 259, 21},
        {"grdNeb", 16, 231, 807, 320},
        {"cmdAdd", 333, 564, 87, 30},
        {"cmdEdit", 427, 564, 87, 30},
        {"cmdSave", 520, 564, 87, 30},
        {"cmdPrint", 613, 564, 87, 30},
        {"cmdExit", 707, 564, 87, 30},
        {"lblPatientType", 16, 16, 80, 19},
        {"lblAdmission", 16, 43, 80, 19},
        {"lblHospNum", 240, 43, 67, 19},
        {"lblLName", 16, 69, 80, 19},
        {"lblFName", 16, 95, 80, 19},
        {"lblMName", 16, 121, 80, 19},
        {"lblTherapist1", 16, 151, 210, 19},
        {"lblTherapist2", 16, 176, 210, 19},
        {"lblTherapist3", 16, 201, 210, 19},
        {"pctEntry", 140, 252, 560, 280},
        {"dtpOrderDate", 107, 17, 200, 21},
        {"dtpDateGiven", 107, 44, 120, 21},
        {"dtpTimeGiven", 315, 44, 120, 21},
        {"txtMedicine", 107, 72, 433, 87},
        {"txtRemarks", 107, 168, 433, 87},
        {"Image3", 536, 4, 20, 20},
        {"lblOrderDate", 16, 20, 87, 19},
        {"lblDateGiven", 16, 47, 87, 19},
        {"lblTimeGiven", 240, 47, 73, 19},
        {"lblMedicine", 16, 75, 87, 19},
        {"lblRemarks", 16, 171, 87, 19},
    });
}

// Each value label sits 2 pixels above its caption's row, for example lblRequestEntry_0 at y 67
// beside lblHospital at 69. lblDoctor's row at y 181 has no value label listed.
TEST(FormLayout, frmPatientLedger) {
    expectLayout<frmPatientLedger>({520, 220}, {
        {"cboPatientType", 104, 13, 147, 21},
        {"txtRequestEntry", 104, 40, 147, 21},
        {"lblPatientType", 16, 16, 87, 19},
        {"lblAdmission", 16, 43, 87, 19},
        {"lblRequestEntry_0", 104, 67, 147, 21},
        {"lblHospital", 16, 69, 87, 19},
        {"lblRequestEntry_1", 347, 67, 153, 21},
        {"lblStation", 16, 97, 87, 19},
        {"lblRequestEntry_2", 104, 95, 396, 21},
        {"lblName", 16, 125, 87, 19},
        {"lblRequestEntry_3", 104, 123, 152, 21},
        {"lblRoom", 16, 153, 87, 19},
        {"lblRequestEntry_4", 104, 151, 396, 21},
        {"lblDoctor", 16, 181, 87, 19},
    });
}

// Same geometry as frmRegisteredOPD below, plus cmdAddWalkIn at the bottom left. The offsets of
// grdTable and chkCurrent fit inside fraPatientList's 602 by 300 area.
TEST(FormLayout, frmPatientList) {
    expectLayout<frmPatientList>({620, 440}, {
        {"lblTitle", 0, 0, 620, 40},
        {"lblSearch", 8, 52, 47, 20},
        {"cmbSearch", 56, 49, 120, 21},
        {"txtSearch", 180, 49, 430, 21},
        {"fraPatientList", 8, 79, 602, 300},
        {"grdTable", 6, 16, 590, 256},
        {"chkCurrent", 6, 276, 200, 20},
        {"cmdSelect", 420, 391, 90, 30},
        {"cmdClose", 520, 391, 90, 30},
        {"cmdAddWalkIn", 8, 391, 147, 30},
    });
}

// The other tests reach these controls as txtRequestEntry[0] and lblRequestEntry[0], [4], [5] and
// [6]; here they are listed under suffixed names. _1 to _3 are expected at the origin with a 100
// by 30 size.
TEST(FormLayout, frmRePrinting) {
    expectLayout<frmRePrinting>({844, 547}, {
        {"cboPatientType", 104, 13, 133, 21},
        {"lblPatientType", 16, 16, 87, 19},
        {"txtRequestEntry_0", 104, 41, 133, 21},
        {"lblAdmission", 16, 44, 87, 19},
        {"cmdBrowse", 240, 41, 27, 21},
        {"lblRequestEntry_0", 368, 41, 120, 21},
        {"lblRequestEntry_1", 0, 0, 100, 30},
        {"lblRequestEntry_2", 0, 0, 100, 30},
        {"lblRequestEntry_3", 0, 0, 100, 30},
        {"lblRequestEntry_4", 548, 41, 193, 21},
        {"lblRequestEntry_5", 104, 69, 724, 56},
        {"lblRequestEntry_6", 104, 133, 724, 52},
        {"lblHospital", 287, 44, 80, 19},
        {"lblRoom", 500, 44, 47, 19},
        {"lblName", 16, 72, 87, 19},
        {"lblCompany", 16, 136, 87, 19},
        {"grdInput", 16, 195, 812, 287},
        {"cmdRePrint", 636, 495, 92, 30},
        {"cmdCancel", 733, 495, 92, 30},
    });
}

// Matches frmPatientList control for control, but without cmdAddWalkIn.
TEST(FormLayout, frmRegisteredOPD) {
    expectLayout<frmRegisteredOPD>({620, 440}, {
        {"lblTitle", 0, 0, 620, 40},
        {"lblSearch", 8, 52, 47, 20},
        {"cmbSearch", 56, 49, 120, 21},
        {"txtSearch", 180, 49, 430, 21},
        {"fraPatientList", 8, 79, 602, 300},
        {"grdTable", 6, 16, 590, 256},
        {"chkCurrent", 6, 276, 200, 20},
        {"cmdSelect", 420, 391, 90, 30},
        {"cmdClose", 520, 391, 90, 30},
    });
}

// Follows the frmDisplayOutPatient pattern: lblSTitle offset one pixel from lblTitle, the grid
// inside fraList, and the auto-search box and help tip on the bottom row.
TEST(FormLayout, frmSearch) {
    expectLayout<frmSearch>({440, 400}, {
        {"lblSTitle", 9, 6, 420, 27},
        {"lblTitle", 8, 5, 420, 27},
        {"lblHospital", 8, 33, 420, 36},
        {"txtSearchStr", 8, 71, 420, 21},
        {"fraList", 8, 98, 420, 260},
        {"grdDispWindow", 6, 16, 408, 236},
        {"cmdSelect", 240, 365, 87, 27},
        {"cmdCancel", 337, 365, 87, 27},
        {"chkAutoSearch", 8, 366, 93, 20},
        {"lblHelpTip", 107, 366, 107, 20},
    });
}

// MSHFlexList fills everything right of the 240-wide side frames: 247 + 653 = 900, at the full 533
// height. fraLinks' offsets fit within fraClinical's 224 by 136 area, and fraClinical fits within
// fraSearch.
TEST(FormLayout, frmSearchPatient) {
    expectLayout<frmSearchPatient>({900, 533}, {
        {"fraHeader", 1, 0, 240, 67},
        {"imgHeader", 8, 16, 40, 40},
        {"lblHeader", 56, 20, 173, 32},
        {"fraPatientType", 1, 67, 240, 67},
        {"optPatientType_0", 16, 24, 104, 20},
        {"optPatientType_1", 128, 24, 104, 20},
        {"fraSearch", 1, 133, 240, 400},
        {"lblSearch_0", 16, 20, 200, 17},
        {"txtSearch_0", 16, 37, 208, 21},
        {"lblSearch_1", 16, 68, 200, 17},
        {"txtSearch_1", 16, 85, 208, 21},
        {"lblSearch_2", 16, 116, 200, 17},
        {"txtSearch_2", 16, 133, 208, 21},
        {"cmdSearch", 136, 164, 88, 25},
        {"fraClinical", 8, 200, 224, 136},
        {"fraLinks", 4, 16, 216, 113},
        {"Label7_0", 8, 16, 147, 33},
        {"Label7_1", 8, 52, 147, 33},
        {"Label7_2", 8, 88, 147, 25},
        {"imgPointer", 156, 16, 27, 20},
        {"lblProcedures_0", 12, 136, 200, 20},
        {"lblProcedures_1", 12, 164, 200, 20},
        {"lblProcedures_2", 12, 192, 200, 20},
        {"MSHFlexList", 247, 0, 653, 533},
    });
}

// Where every control of the supplies forms sits, as the form builds it: its
// object name, position and size (today's places are the expectations).  The
// two request entry forms read the database as they are built.
#include "FormLayout.h"
#include "patients/PatientListsFixture.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmCSRPostReturn.h"
#include "supplies/frmCSRStatus.h"
#include "supplies/frmListPharmacy.h"
#include "supplies/frmListPosted.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPHPostReturn.h"
#include "supplies/frmPHStatus.h"
#include "supplies/frmPendingReturnedItems.h"
#include "supplies/frmPharmacyRequest.h"
#include "supplies/frmReturn.h"
#include "supplies/frmSendPharmacy.h"

using orvan::test::expectLayout;

// Each row names a control by object name and gives x, y, width and height; the pair before the
// rows is the form's own width and height.
TEST(FormLayout, frmCSRPostReturn) {
    // The rows after fraSearch carry small y values (lblSearch at 7), which fit inside the frame's
    // 34-pixel height, not below Label2's 32. The form keeps an 8-pixel margin: 8 + 589 = 597
    // leaves 8 of its 605 width, and btnClose's bottom at 362 + 28 = 390 leaves 8 of 398.
    expectLayout<frmCSRPostReturn>({605, 398}, {
        {"Label2", 0, 0, 605, 32},
        {"fraSearch", 8, 38, 589, 34},
        {"lblSearch", 8, 7, 50, 20},
        {"cmbSearch", 60, 5, 110, 24},
        {"txtSearch", 178, 5, 220, 24},
        {"lvwListAssessment", 8, 78, 589, 254},
        {"lblHint", 8, 336, 589, 20},
        {"btnPostReturn", 279, 362, 190, 28},
        {"btnClose", 477, 362, 120, 28},
    });
}

TEST(FormLayout, frmCSRStatus) {
    // The three buttons step by 128, a 120 width plus an 8 gap (341, 469, 597). The last ends at
    // 717, level with the list's right edge at 8 + 717 = 725.
    expectLayout<frmCSRStatus>({733, 434}, {
        {"lblTitle", 0, 0, 733, 32},
        {"lblSearch", 8, 42, 50, 20},
        {"cmbSearch", 60, 40, 110, 24},
        {"txtSearch", 178, 40, 220, 24},
        {"lvwListAssessment", 8, 72, 717, 294},
        {"lblHint", 8, 372, 717, 20},
        {"btnPrint", 341, 398, 120, 28},
        {"btnCancel", 469, 398, 120, 28},
        {"btnClose", 597, 398, 120, 28},
    });
}

TEST(FormLayout, frmListPharmacy) {
    // cmdProcess and cmdClose are 92 wide with an 8 gap, so cmdClose ends at 692, the grid's right
    // edge (8 + 684). lblHint shares rows with the buttons but ends at 468, short of cmdProcess at
    // 500.
    expectLayout<frmListPharmacy>({700, 420}, {
        {"lblPatientType", 8, 10, 90, 20},
        {"cboPatientType", 100, 8, 130, 24},
        {"lblSearchBy", 240, 10, 70, 20},
        {"cboSearchBy", 312, 8, 130, 24},
        {"lblTextSearch", 8, 40, 90, 20},
        {"txtTextSearch", 100, 38, 342, 24},
        {"tlbbtnSearch", 448, 37, 28, 26},
        {"mfgrdPatient", 8, 70, 684, 290},
        {"lblHint", 8, 368, 460, 20},
        {"cmdProcess", 500, 380, 92, 30},
        {"cmdClose", 600, 380, 92, 30},
    });
}

TEST(FormLayout, frmListPosted) {
    // Each caption is set so its middle meets its value's. A one-line value at y 20 with height 21
    // has its middle near 30.5, against the caption's 23 + 8.5. A two-line value at 44 with height
    // 34 has its middle at 61, against 53 + 8.5. txtFind and cmdFind share y 132 with the top of
    // fraList and end at 784, inside it. cmdClose ends at 792, the right edge of fraPatient.
    expectLayout<frmListPosted>({800, 548}, {
        {"fraPatient", 8, 4, 784, 124},
        {"lblAdmissionCaption", 8, 23, 96, 17},
        {"lblAdmission", 108, 20, 110, 21},
        {"lblHospitalCaption", 222, 23, 84, 17},
        {"lblHospital", 310, 20, 110, 21},
        {"lblAgeCaption", 424, 23, 40, 17},
        {"lblAge", 468, 20, 60, 21},
        {"lblSexCaption", 532, 23, 40, 17},
        {"lblSex", 576, 20, 60, 21},
        {"lblNameCaption", 8, 53, 96, 17},
        {"lblName", 108, 44, 306, 34},
        {"lblRoomCaption", 424, 53, 64, 17},
        {"lblRoom", 492, 44, 280, 34},
        {"lblDoctorCaption", 8, 91, 96, 17},
        {"lblDoctor", 108, 82, 306, 34},
        {"lblStationCaption", 424, 91, 64, 17},
        {"lblStation", 492, 82, 280, 34},
        {"txtFind", 600, 132, 100, 21},
        {"cmdFind", 704, 132, 80, 21},
        {"fraList", 8, 132, 784, 300},
        {"flexMSHList", 8, 20, 768, 272},
        {"lblTotalPostedCaption", 8, 444, 90, 17},
        {"lblTotalPosted", 100, 441, 134, 21},
        {"lblTotalReturnCaption", 242, 444, 90, 17},
        {"lblTotalReturn", 334, 441, 134, 21},
        {"lblAdjustedCaption", 8, 470, 90, 17},
        {"lblAdjusted", 100, 467, 134, 21},
        {"lblTotalCaption", 242, 470, 90, 17},
        {"lblTotal", 334, 467, 134, 21},
        {"lblDiscountCaption", 476, 444, 90, 17},
        {"lblDiscount", 568, 441, 134, 21},
        {"cmdPrint", 8, 502, 120, 34},
        {"cdmPrintPosted", 134, 502, 110, 34},
        {"cmdDrugProfile", 250, 502, 140, 34},
        {"cmdClose", 692, 502, 100, 34},
    });
}

TEST(FormLayout, frmPHPostReturn) {
    // This is frmCSRPostReturn 3 pixels narrower and 9 shorter. The list loses the 9 (254 to 245),
    // so lblHint and the buttons rise by 9 (336 to 327, 362 to 353), and every right-aligned x
    // drops by 3.
    expectLayout<frmPHPostReturn>({602, 389}, {
        {"Label2", 0, 0, 602, 32},
        {"fraSearch", 8, 38, 586, 34},
        {"lblSearch", 8, 7, 50, 20},
        {"cmbSearch", 60, 5, 110, 24},
        {"txtSearch", 178, 5, 220, 24},
        {"lvwListAssessment", 8, 78, 586, 245},
        {"lblHint", 8, 327, 586, 20},
        {"btnPostReturn", 276, 353, 190, 28},
        {"btnClose", 474, 353, 120, 28},
    });
}

TEST(FormLayout, frmPHStatus) {
    // Row for row the same places and sizes as frmCSRStatus, with the same 733 by 434 form.
    expectLayout<frmPHStatus>({733, 434}, {
        {"lblTitle", 0, 0, 733, 32},
        {"lblSearch", 8, 42, 50, 20},
        {"cmbSearch", 60, 40, 110, 24},
        {"txtSearch", 178, 40, 220, 24},
        {"lvwListAssessment", 8, 72, 717, 294},
        {"lblHint", 8, 372, 717, 20},
        {"btnPrint", 341, 398, 120, 28},
        {"btnCancel", 469, 398, 120, 28},
        {"btnClose", 597, 398, 120, 28},
    });
}

TEST(FormLayout, frmPendingReturnedItems) {
    // cmdRevoke and cmdRefresh sit 6 apart at the left (8 to 108, then 114). cmdClose alone ends
    // at 752, fraList's right edge (8 + 744).
    expectLayout<frmPendingReturnedItems>({760, 452}, {
        {"fraPatient", 8, 4, 744, 124},
        {"lblIdNumCaption", 8, 23, 96, 17},
        {"lblIdNum", 108, 20, 110, 21},
        {"lblHospNoCaption", 222, 23, 84, 17},
        {"lblHospNo", 310, 20, 110, 21},
        {"lblRoomCaption", 424, 23, 64, 17},
        {"lblRoom", 492, 20, 100, 21},
        {"lblSexCaption", 596, 23, 40, 17},
        {"lblSex", 640, 20, 60, 21},
        {"lblStationCaption", 8, 53, 96, 17},
        {"lblStation", 108, 50, 110, 21},
        {"lblPNameCaption", 222, 53, 84, 17},
        {"lblPName", 310, 44, 280, 34},
        {"lblAgeCaption", 596, 53, 40, 17},
        {"lblAge", 640, 50, 60, 21},
        {"lblDoctorCaption", 8, 91, 96, 17},
        {"lblDoctor", 108, 82, 306, 34},
        {"fraList", 8, 132, 744, 264},
        {"grdPending", 8, 20, 728, 236},
        {"cmdRevoke", 8, 406, 100, 34},
        {"cmdRefresh", 114, 406, 100, 34},
        {"cmdClose", 652, 406, 100, 34},
    });
}

TEST(FormLayout, frmPharmacyRequest) {
    // The request buttons step by 36, a 32 height plus 4 (38, 74, 110). The last ends at 142, 4
    // above the form's 146.
    expectLayout<frmPharmacyRequest>({184, 146}, {
        {"lblPharmacy", 0, 0, 184, 30},
        {"cmdRequest_0", 6, 38, 172, 32},
        {"cmdRequest_1", 6, 74, 172, 32},
        {"cmdRequest_2", 6, 110, 172, 32},
    });
}

TEST(FormLayout, frmReturn) {
    // mshflexReturnDrugs lies wholly left of the form, its 400 width ending at x -300. txtEntry,
    // cmdEntry and UpDown are expected at 0, 0, each 20 high. cmdSave and cmdClearRow are expected
    // at the same x and y, 104 and 450.
    expectLayout<frmReturn>({712, 504}, {
        {"fraPatient", 8, 4, 696, 130},
        {"lblCaption_0", 8, 23, 104, 17},
        {"lblPatInfo_0", 116, 20, 110, 21},
        {"lblCaption_9", 236, 23, 104, 17},
        {"lblPatInfo_9", 344, 20, 110, 21},
        {"lblCaption_1", 464, 23, 90, 17},
        {"lblPatInfo_1", 558, 20, 120, 21},
        {"lblCaption_2", 8, 57, 104, 17},
        {"lblPatInfo_2", 116, 48, 338, 34},
        {"lblCaption_7", 464, 57, 30, 17},
        {"lblPatInfo_7", 496, 54, 44, 21},
        {"lblCaption_8", 548, 57, 28, 17},
        {"lblPatInfo_8", 580, 54, 56, 21},
        {"lblCaption_3", 8, 97, 104, 17},
        {"lblPatInfo_3", 116, 88, 338, 34},
        {"lblCaption_4", 464, 97, 90, 17},
        {"lblPatInfo_4", 558, 94, 120, 21},
        {"fraItems", 8, 138, 696, 300},
        {"flexMSEntry", 9, 18, 677, 240},
        {"txtEntry", 0, 0, 80, 20},
        {"cmdEntry", 0, 0, 24, 20},
        // The up-down's arrows share its height, whatever the row gives it
        // (the form's return entry test sees them whole on the row).
        {"UpDown", 0, 0, 17, 20},
        {"lblCaption_5", 9, 268, 80, 17},
        {"lblPatInfo_5", 93, 265, 120, 21},
        {"lblCaption_6", 442, 268, 90, 17},
        {"lblPatInfo_6", 536, 265, 150, 21},
        {"mshflexReturnDrugs", -700, 500, 400, 60},
        {"cmdPrintSave", 8, 450, 90, 34},
        {"cmdSave", 104, 450, 90, 34},
        {"cmdClearRow", 104, 450, 100, 34},
        {"cmdPosted", 240, 450, 180, 34},
        {"cmdRevoke", 426, 450, 150, 34},
        {"cmdClose", 614, 450, 90, 34},
    });
}

TEST(FormLayout, frmSendPharmacy) {
    // txtDoctor is 92 high, from 76 to 168, inside fraHospital's 174. cmdDoctor sits 4 to its
    // right (694 to 698) and ends at 728, the frame's inner margin. fraExams ends at 406 + 220 =
    // 626, 8 short of the form's 634.
    expectLayout<frmSendPharmacy>({752, 634}, {
        {"lblHeading", 0, 0, 752, 30},
        {"fraPatient", 8, 34, 736, 190},
        {"lblLname", 8, 18, 150, 17},
        {"txtLname", 8, 36, 720, 22},
        {"lblFname", 8, 60, 150, 17},
        {"txtFname", 8, 78, 720, 22},
        {"lblMname", 8, 102, 150, 17},
        {"txtMname", 8, 120, 720, 22},
        {"lblBdate", 8, 144, 90, 17},
        {"txtBdate", 8, 160, 90, 22},
        {"lblAge", 106, 144, 50, 17},
        {"txtAge", 106, 160, 50, 22},
        {"lblSex", 164, 144, 40, 17},
        {"txtSex", 164, 160, 40, 22},
        {"lblHeight", 212, 144, 70, 17},
        {"txtHeight", 212, 160, 70, 22},
        {"lblWeight", 290, 144, 70, 17},
        {"txtWeight", 290, 160, 70, 22},
        {"fraHospital", 8, 228, 736, 174},
        {"lblHospNum", 8, 18, 110, 17},
        {"txtHospNum", 8, 36, 110, 22},
        {"lblIdNum", 126, 18, 110, 17},
        {"txtIdNum", 126, 36, 110, 22},
        {"lblAdmDate", 244, 18, 150, 17},
        {"txtAdmDate", 244, 36, 150, 22},
        {"lblRoom", 402, 18, 90, 17},
        {"txtRoom", 402, 36, 90, 22},
        {"lblOrNo", 8, 60, 90, 17},
        {"txtOrNo", 8, 76, 90, 22},
        {"lblAmount", 106, 60, 90, 17},
        {"txtAmount", 106, 76, 104, 22},
        {"lblDoctor", 218, 60, 200, 17},
        {"txtDoctor", 218, 76, 476, 92},
        {"cmdDoctor", 698, 75, 30, 24},
        {"fraExams", 8, 406, 736, 220},
        {"grdInput", 8, 20, 720, 150},
        {"cmdSave", 532, 180, 92, 30},
        {"cmdClose", 632, 180, 92, 30},
    });
}

namespace orvan::test {
namespace {

// Unlike the plain TEST cases above, these layouts are checked with the patient-list fixture's
// database in place.
class FormLayoutWithDatabase : public PatientListsTest {};

TEST_P(FormLayoutWithDatabase, frmCSEntry) {
    // fraType ends at 158 and fraInfo starts at 166, so the frames share the 8 gap. The three
    // option buttons step by 96 and end at 640 + 88 = 728, fraInfo's right edge (166 + 562). The
    // grid is 28 shorter than fmeItemList (185 against 157), leaving room for its 20 top offset
    // and an 8 bottom margin.
    expectLayout<frmCSEntry>({736, 459}, {
        {"fraType", 8, 8, 150, 76},
        {"optType_1", 10, 22, 134, 22},
        {"optType_2", 10, 48, 134, 22},
        {"fraInfo", 166, 8, 562, 182},
        {"lblPname", 8, 18, 546, 17},
        {"txtPname", 8, 36, 546, 90},
        {"lblHospNum", 8, 132, 84, 17},
        {"txtHospNum", 8, 152, 84, 22},
        {"lblIdNum", 98, 132, 88, 17},
        {"txtIdNum", 98, 152, 88, 22},
        {"lblAgeSex", 192, 132, 60, 17},
        {"txtAgeSex", 192, 152, 60, 22},
        {"lblRoomNo", 258, 132, 64, 17},
        {"txtRoomNo", 258, 152, 64, 22},
        {"fmeItemList", 8, 196, 720, 185},
        {"mshflexEntry", 8, 20, 704, 157},
        {"txtEntry", 0, 0, 100, 30},
        {"cboEdit", 0, 0, 100, 30},
        {"lblMessage", 8, 383, 720, 20},
        {"cmdMedOption_0", 448, 411, 88, 28},
        {"cmdMedOption_1", 544, 411, 88, 28},
        {"cmdMedOption_2", 640, 411, 88, 28},
    });
}

TEST_P(FormLayoutWithDatabase, frmPHEntry) {
    // Same as frmCSEntry except that fmeItemList and the grid are 57 taller (242 and 214).
    // Everything below them moves down by the same 57: lblMessage from 383 to 440, the buttons
    // from 411 to 468 and the form from 459 to 516.
    expectLayout<frmPHEntry>({736, 516}, {
        {"fraType", 8, 8, 150, 76},
        {"optType_1", 10, 22, 134, 22},
        {"optType_2", 10, 48, 134, 22},
        {"fraInfo", 166, 8, 562, 182},
        {"lblPname", 8, 18, 546, 17},
        {"txtPname", 8, 36, 546, 90},
        {"lblHospNum", 8, 132, 84, 17},
        {"txtHospNum", 8, 152, 84, 22},
        {"lblIdNum", 98, 132, 88, 17},
        {"txtIdNum", 98, 152, 88, 22},
        {"lblAgeSex", 192, 132, 60, 17},
        {"txtAgeSex", 192, 152, 60, 22},
        {"lblRoomNo", 258, 132, 64, 17},
        {"txtRoomNo", 258, 152, 64, 22},
        {"fmeItemList", 8, 196, 720, 242},
        {"mshflexEntry", 8, 20, 704, 214},
        {"txtEntry", 0, 0, 100, 30},
        {"cboEdit", 0, 0, 100, 30},
        {"lblMessage", 8, 440, 720, 20},
        {"cmdMedOption_0", 448, 468, 88, 28},
        {"cmdMedOption_1", 544, 468, 88, 28},
        {"cmdMedOption_2", 640, 468, 88, 28},
    });
}

// gtest runs a fixture's TEST_P cases only through an instantiation, and this line supplies it for
// FormLayoutWithDatabase.
ORVAN_BOTH_BACKENDS(FormLayoutWithDatabase);

} // namespace
} // namespace orvan::test

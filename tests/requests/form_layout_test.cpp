// Where every control of each form sits: its object name, position and size.
#include "FormLayout.h"
#include "requests/frmCdfViewing.h"
#include "requests/frmChargeSlipSearch.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/frmListOfPackage.h"
#include "requests/frmPrecautions.h"
#include "requests/frmRequest.h"

using orvan::test::expectLayout;

// Pins the geometry of six request-area forms. Each test passes expectLayout the form type, a
// width-height pair and a list of entries, each giving an object name, x, y, width and height for
// one checked control. Every test stands alone, so a moved or renamed control fails only its own
// form's test. Entries listed after a frame or panel, such as grdRequest after fraList, have
// coordinates that fit inside that container's size.
TEST(FormLayout, frmCdfViewing) {
    // Rows step down 28 pixels from 42. Each label sits at x 8 and is 160 wide; its box sits at x
    // 176, is 160 wide and ends at 336, which is 8 short of the form's 344 width.
    expectLayout<frmCdfViewing>({344, 260}, {
        {"lblHeading", 8, 8, 328, 24},
        {"lblHospBill", 8, 42, 160, 17},
        {"txtHospBill", 176, 40, 160, 21},
        {"lblTotalCDF", 8, 70, 160, 17},
        {"txtTotalCDF", 176, 68, 160, 21},
        {"lblPaidCDF", 8, 98, 160, 17},
        {"txtPaidCDF", 176, 96, 160, 21},
        {"lblCDFBalance", 8, 126, 160, 17},
        {"txtCDFBalance", 176, 124, 160, 21},
        {"lblNetHospBill", 8, 154, 160, 17},
        {"txtNetHospBill", 176, 152, 160, 21},
        {"cmdClose", 248, 220, 88, 28},
    });
}

TEST(FormLayout, frmChargeSlipSearch) {
    // grdList spans 8 to 752, leaving an 8-pixel margin against the 760-wide form. Label2 sits at
    // 408, below the grid's bottom edge of 60 + 340 = 400.
    expectLayout<frmChargeSlipSearch>({760, 440}, {
        {"Label1", 8, 8, 200, 17},
        {"txtTextSearch", 8, 28, 300, 23},
        {"grdList", 8, 60, 744, 340},
        {"Label2", 8, 408, 400, 17},
    });
}

TEST(FormLayout, frmChargeslipsetting) {
    // txtChargeslip runs from 16 to 296, the same 16-pixel margin on each side of the 312 width.
    // Label2 spans 112 to 200, centred on 156, which is half of 312.
    expectLayout<frmChargeslipsetting>({312, 164}, {
        {"Label1", 16, 16, 100, 17},
        {"txtChargeslip", 16, 36, 280, 25},
        {"Label3", 16, 68, 280, 32},
        {"Label2", 112, 116, 88, 25},
    });
}

TEST(FormLayout, frmListOfPackage) {
    // Toolbar1 spans the full 840 width. The seven caption-detail pairs fill two columns: indices
    // 0-3 at x 8/112 and indices 4-6 at x 416/520, with rows 40 apart. grdRequest's 808 × 276 at
    // 8, 20 fits within fraList's 824 × 304.
    expectLayout<frmListOfPackage>({840, 560}, {
        {"Toolbar1", 0, 0, 840, 32},
        {"fraList", 8, 40, 824, 304},
        {"grdRequest", 8, 20, 808, 276},
        {"fraDetails", 8, 352, 824, 196},
        {"lblCaption_0", 8, 20, 100, 17},
        {"lblDetails_0", 112, 20, 296, 36},
        {"lblCaption_1", 8, 60, 100, 17},
        {"lblDetails_1", 112, 60, 296, 36},
        {"lblCaption_2", 8, 100, 100, 17},
        {"lblDetails_2", 112, 100, 296, 36},
        {"lblCaption_3", 8, 140, 100, 17},
        {"lblDetails_3", 112, 140, 296, 36},
        {"lblCaption_4", 416, 20, 100, 17},
        {"lblDetails_4", 520, 20, 296, 36},
        {"lblCaption_5", 416, 60, 100, 17},
        {"lblDetails_5", 520, 60, 296, 36},
        {"lblCaption_6", 416, 100, 100, 17},
        {"lblDetails_6", 520, 100, 296, 36},
    });
}

TEST(FormLayout, frmPrecautions) {
    // cmdBtn_0 ends at 424, 8 short of the 432 width, and cmdBtn_1 sits 96 to its left. Label1 and
    // txtPrecautions share the 416 width between 8-pixel margins.
    expectLayout<frmPrecautions>({432, 304}, {
        {"Label1", 8, 8, 416, 32},
        {"Label2", 8, 44, 200, 17},
        {"txtPrecautions", 8, 64, 416, 192},
        {"cmdBtn_0", 336, 264, 88, 28},
        {"cmdBtn_1", 240, 264, 88, 28},
    });
}

// Three frames, fraHospital, fraPatient and fraExams, stack down the form, and the controls listed
// after each have coordinates that fit inside it. grdMarkup's 4, 4, 212 × 128 fits inside
// pctMarkup's 220 × 160.
TEST(FormLayout, frmRequest) {
    // grdInputHost and grdInput share one rectangle, 8, 20, 976 × 240. cmdSavePrint, cmdSave and
    // cmdClose sit 104 apart, and the last ends at 992, 8 short of the 1000 width.
    expectLayout<frmRequest>({1000, 688}, {
        {"fraHospital", 8, 4, 984, 160},
        {"lblHospNum", 8, 20, 96, 17},
        {"txtHospNum", 104, 18, 160, 20},
        {"lblIdNum", 8, 44, 96, 17},
        {"txtIdNum", 104, 42, 160, 20},
        {"lblAdmDate", 8, 68, 96, 17},
        {"txtAdmDate", 104, 66, 160, 20},
        {"lblRoom", 8, 92, 96, 17},
        {"txtRoom", 104, 90, 160, 20},
        {"lblDoctorID", 274, 20, 60, 17},
        {"txtDoctorID", 348, 18, 67, 20},
        {"cmdDoctor", 416, 18, 24, 20},
        {"txtDoctor", 444, 18, 532, 90},
        {"lblCompany", 8, 118, 96, 17},
        {"txtCompany", 104, 116, 872, 38},
        {"lblOrNum_0", 274, 44, 60, 17},
        {"txtOrNo", 336, 42, 104, 20},
        {"lblAmount_0", 274, 68, 60, 17},
        {"txtAmount", 336, 66, 104, 20},
        {"fraPatient", 8, 168, 984, 144},
        {"lblLname", 8, 20, 87, 17},
        {"txtLname", 96, 18, 880, 20},
        {"lblFname", 8, 44, 87, 17},
        {"txtFname", 96, 42, 880, 20},
        {"lblMname", 8, 68, 87, 17},
        {"txtMname", 96, 66, 880, 20},
        {"lblBdate", 8, 92, 87, 17},
        {"txtBdate", 96, 90, 96, 20},
        {"lblAge", 208, 92, 67, 17},
        {"txtAge", 280, 90, 96, 20},
        {"lblSex", 392, 92, 67, 17},
        {"txtSex", 464, 90, 96, 20},
        {"lblHeight", 8, 116, 87, 17},
        {"txtHeight", 96, 114, 96, 20},
        {"lblWeight", 208, 116, 67, 17},
        {"txtWeight", 280, 114, 96, 20},
        {"lblBloodType", 392, 116, 67, 17},
        {"txtBloodType", 464, 114, 96, 20},
        {"fraExams", 4, 316, 992, 292},
        {"grdInputHost", 8, 20, 976, 240},
        {"chkStat", 8, 264, 80, 20},
        {"chkHoliday", 92, 264, 200, 20},
        {"chkStatFee", 296, 264, 104, 20},
        {"pctMarkup", 296, 100, 220, 160},
        {"grdMarkup", 4, 4, 212, 128},
        {"ToolbarButton1", 192, 136, 24, 20},
        {"cmdPrecaution", 408, 262, 100, 24},
        {"cmdCDF", 512, 262, 136, 24},
        {"lblTolvane", 884, 264, 100, 17},
        {"lblHelp", 884, 0, 100, 17},
        {"grdInput", 8, 20, 976, 240},
        {"lblTotal", 728, 616, 96, 17},
        {"txtGross", 824, 614, 168, 20},
        {"lblHoliday", 8, 614, 712, 34},
        {"lblPH", 8, 650, 290, 17},
        {"lblCS", 306, 650, 290, 17},
        {"Label5", 8, 668, 440, 17},
        {"cmdSavePrint", 688, 648, 96, 28},
        {"cmdSave", 792, 648, 96, 28},
        {"cmdClose", 896, 648, 96, 28},
    });
}

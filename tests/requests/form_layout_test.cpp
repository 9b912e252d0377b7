// Where every control of each form sits: its object name, position and size.
#include "FormLayout.h"
#include "requests/frmCdfViewing.h"
#include "requests/frmChargeSlipSearch.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/frmListOfPackage.h"
#include "requests/frmPrecautions.h"

using orvan::test::expectLayout;

TEST(FormLayout, frmCdfViewing) {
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
    expectLayout<frmChargeSlipSearch>({760, 440}, {
        {"Label1", 8, 8, 200, 17},
        {"txtTextSearch", 8, 28, 300, 23},
        {"grdList", 8, 60, 744, 340},
        {"Label2", 8, 408, 400, 17},
    });
}

TEST(FormLayout, frmChargeslipsetting) {
    expectLayout<frmChargeslipsetting>({312, 164}, {
        {"Label1", 16, 16, 100, 17},
        {"txtChargeslip", 16, 36, 280, 25},
        {"Label3", 16, 68, 280, 32},
        {"Label2", 112, 116, 88, 25},
    });
}

TEST(FormLayout, frmListOfPackage) {
    expectLayout<frmListOfPackage>({840, 560}, {
        {"Toolbar1", 0, 0, 840, 32},
        {"fraList", 8, 40, 824, 304},
        {"grdRequest", 8, 20, 808, 276},
        {"fraDetails", 8, 352, 824, 196},
        {"lblCaption_0", 8, 20, 100, 17},
        {"lblDetails_0", 112, 20, 296, 17},
        {"lblCaption_1", 8, 60, 100, 17},
        {"lblDetails_1", 112, 60, 296, 17},
        {"lblCaption_2", 8, 100, 100, 17},
        {"lblDetails_2", 112, 100, 296, 17},
        {"lblCaption_3", 8, 140, 100, 17},
        {"lblDetails_3", 112, 140, 296, 17},
        {"lblCaption_4", 416, 20, 100, 17},
        {"lblDetails_4", 520, 20, 296, 17},
        {"lblCaption_5", 416, 60, 100, 17},
        {"lblDetails_5", 520, 60, 296, 17},
        {"lblCaption_6", 416, 100, 100, 17},
        {"lblDetails_6", 520, 100, 296, 17},
    });
}

TEST(FormLayout, frmPrecautions) {
    expectLayout<frmPrecautions>({432, 304}, {
        {"Label1", 8, 8, 416, 32},
        {"Label2", 8, 44, 200, 17},
        {"txtPrecautions", 8, 64, 416, 192},
        {"cmdBtn_0", 336, 264, 88, 28},
        {"cmdBtn_1", 240, 264, 88, 28},
    });
}

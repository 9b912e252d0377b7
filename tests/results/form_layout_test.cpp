// Where every control of each form sits: its object name, position and size.
#include "FormLayout.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"

using orvan::test::expectLayout;

TEST(FormLayout, frmResultEntry) {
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

TEST(FormLayout, frmResultInq) {
    expectLayout<frmResultInq>({840, 480}, {
        {"fraPatient", 8, 40, 824, 80},
        {"lblLname", 8, 20, 80, 17},
        {"txtLname", 88, 20, 160, 21},
        {"lblFname", 256, 20, 80, 17},
        {"txtFname", 336, 20, 160, 21},
        {"lblMname", 504, 20, 80, 17},
        {"txtMname", 584, 20, 160, 21},
        {"lblHospNum", 8, 48, 80, 17},
        {"txtHospNum", 88, 48, 160, 21},
        {"lblAge", 256, 48, 80, 17},
        {"txtAge", 336, 48, 60, 21},
        {"lblSex", 504, 48, 80, 17},
        {"txtSex", 584, 48, 60, 21},
        {"tlbView", 8, 4, 60, 28},
        {"tlbNextPatient", 72, 4, 60, 28},
        {"ssdbgrdExams", 8, 128, 824, 280},
        {"lblHint1", 8, 412, 400, 17},
        {"lblHint2", 8, 428, 400, 17},
        {"cmdProcess", 640, 420, 93, 28},
        {"cmdExit", 739, 420, 93, 28},
    });
}

TEST(FormLayout, frmResultInquiry) {
    expectLayout<frmResultInquiry>({480, 472}, {
        {"lblSearchBy", 8, 4, 133, 17},
        {"lblTextSearch", 149, 4, 200, 17},
        {"cboSearchBy", 8, 24, 133, 21},
        {"txtTextSearch", 149, 24, 240, 21},
        {"tlbbtnSearch", 396, 22, 60, 25},
        {"mfgrdPatient", 8, 56, 464, 361},
        {"Label2", 8, 424, 280, 17},
        {"cmdCashPatient", 208, 440, 80, 25},
        {"cmdProcess", 296, 440, 80, 25},
        {"cmdClose", 384, 440, 80, 25},
    });
}

TEST(FormLayout, frmResultVer1) {
    expectLayout<frmResultVer1>({656, 578}, {
        {"fraPatient", 8, 4, 640, 66},
        {"txtLname", 8, 36, 150, 21},
        {"txtBdate", 446, 36, 90, 21},
        {"fraHospital", 8, 72, 640, 66},
        {"txtAdmDate", 260, 36, 170, 21},
        {"fraRequest", 8, 140, 640, 90},
        {"txtRequestNum", 100, 12, 120, 21},
        {"txtResultDate", 100, 60, 170, 21},
        {"txtDoctor", 420, 36, 180, 21},
        {"cmdOrvanologist", 604, 60, 26, 21},
        {"sstbResultEntry", 8, 234, 640, 300},
        {"fraAnalyzer", 8, 4, 616, 44},
        {"Option1_1", 12, 18, 80, 21},
        {"Option1_0", 100, 18, 80, 21},
        {"fraValues", 8, 52, 616, 214},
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
        {"cmdListInterpretations", 8, 538, 120, 30},
        {"cmdPrint", 264, 538, 120, 30},
        {"cmdSave", 392, 538, 120, 30},
        {"cmdCancel", 520, 538, 120, 30},
    });
}

// The site versions keep TOV's grid; KWE's wider header frames hold the collection time.
TEST(FormLayout, frmResult_PYRT) {
    expectLayout<frmResult_PYRT>({656, 578}, {
        {"fraRequest", 8, 140, 640, 90},
        {"fraAnalyzer", 8, 4, 616, 44},
        {"lblValue_3", 8, 102, 100, 17},
        {"lblUnit_3", 228, 102, 80, 17},
        {"txtEntry_14", 132, 196, 476, 21},
        {"cmdPrint", 264, 538, 120, 30},
    });
}

TEST(FormLayout, frmResult_KWE) {
    expectLayout<frmResult_KWE>({920, 578}, {
        {"fraPatient", 8, 4, 904, 66},
        {"fraHospital", 8, 72, 904, 66},
        {"fraRequest", 8, 140, 904, 90},
        {"txtOrvanologist", 420, 60, 180, 21},
        {"lblTimeCollect", 632, 62, 116, 17},
        {"txtTimeCollect", 750, 58, 150, 23},
        {"lblRangeHead_0", 228, 8, 80, 17},
        {"lblRangeHead_1", 534, 8, 80, 17},
        {"txtEntry_10", 418, 100, 110, 21},
        {"txtEntry_14", 140, 196, 468, 21},
        {"cmdCancel", 520, 538, 120, 30},
    });
}

TEST(FormLayout, frmResult_JEB) {
    expectLayout<frmResult_JEB>({656, 578}, {
        {"fraValues", 8, 52, 616, 214},
        {"lblUnit_6", 228, 174, 80, 17},
        {"txtEntry_13", 418, 172, 110, 21},
        {"cmdSave", 392, 538, 120, 30},
    });
}

TEST(FormLayout, frmABGResult) {
    expectLayout<frmABGResult>({656, 578}, {
        {"fraRequest", 8, 140, 640, 90},
        {"txtResultDate", 100, 60, 170, 21},
        {"sstbResultEntry", 8, 234, 640, 300},
        {"txtSample", 110, 12, 170, 21},
        {"txtResult19", 110, 124, 170, 21},
        {"txtTimeAnalysis", 412, 12, 160, 23},
        {"txtTimeDrawn", 412, 40, 160, 23},
        {"txtResult_0", 412, 72, 100, 21},
        {"lblUnit_7", 518, 204, 60, 17},
        {"txtInterpretation", 8, 8, 616, 232},
        {"txtUserName", 36, 544, 220, 21},
        {"cmdPrint", 264, 538, 120, 30},
        {"cmdSave", 392, 538, 120, 30},
        {"cmdClose", 520, 538, 120, 30},
    });
}

// 8520 x 6885 twips.
TEST(FormLayout, frmResult_TARIV) {
    expectLayout<frmResult_TARIV>({568, 459}, {
        {"fraPatient", 8, 4, 296, 112},
        {"fraHospital", 308, 4, 252, 112},
        {"fraRequest", 8, 118, 552, 90},
        {"txtResultDate", 356, 12, 160, 21},
        {"cmdOrvanologist", 518, 60, 26, 21},
        {"fraValues", 8, 212, 440, 220},
        {"lblResultsHead", 8, 6, 300, 17},
        {"txtResult_0", 150, 28, 130, 21},
        {"lblRange_7", 300, 198, 120, 17},
        {"cmdSave", 456, 216, 104, 64},
        {"cmdPrint", 456, 288, 104, 64},
        {"cmdClose", 456, 360, 104, 64},
        {"txtUserName", 8, 436, 440, 21},
    });
}

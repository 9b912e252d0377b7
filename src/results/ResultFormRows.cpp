/*
 * Holds the one table of per-form differences, one row for each of the fifteen result forms, and
 * finds a row by the form's object name. A row sets only the fields where its form differs; every
 * other field keeps the default given in the struct. The rows are constant data with static
 * storage, so the pointers handed out stay valid for the whole run. The begin and end calls expose
 * the whole table for checks that run over every form.
 */
#include "results/ResultFormRows.h"

#include <iterator>

namespace orvan::results {

namespace {

// Texts that several rows share: the save's audit prefix, the viewer caption of the official
// result, and the refusal of an empty Orvanologist box.
constexpr const char* kSaveResult = "Save Result for Patient: ";
constexpr const char* kOfficial = "Arterial Blood Gas Official Result";
constexpr const char* kRequestingDoctor = "Please enter requesting doctor";

// Designated initializers must follow the struct's declaration order, so a field added to a row
// goes in its declared place. A field that a row leaves out keeps its default. For example,
// frmResultVer2 asks no signer, uses ExitRule::Ask, lets Enter act as Tab in every box (-1) and
// writes no audit row. The two ZUL rows name no report, so their report stays null.
constexpr ResultFormRow kRows[] = {
    // The standard form and FOLM's (which keeps a typed apostrophe and
    // keeps no stored interpretation of another form).
    {.form = "frmResultVer3", .asksSigner = true, .readsRequestWithoutHeader = true, .keepStoredInterpretation = true,
     .saveAudit = kSaveResult, .buttonAudit = true, .failedSaveTrail = FailedSaveTrail::AfterChecks,
     .report = "\\Reports\\ABGResult.RPT", .reportCaption = kOfficial, .repaintsList = true},
    {.form = "frmResult_FOLM", .asksSigner = true, .backtickKeys = false, .readsRequestWithoutHeader = true,
     .saveAudit = kSaveResult, .buttonAudit = true, .failedSaveTrail = FailedSaveTrail::AfterChecks,
     .report = "\\Reports_FOLM\\ABGResult.RPT", .reportCaption = kOfficial, .repaintsList = true},
    // ZOKEL's, the generic and the peak-flow form ask no signer whatever the switch.
    {.form = "frmResultVer2", .report = "\\Reports_ZOKEL\\Orvan_PrintResult.rpt",
     .reportCaption = "Arterial Blood Gas Result", .repaintsList = true},
    {.form = "frmResult", .report = "\\Reports\\orvanresultABG.RPT", .reportCaption = kOfficial, .closeAfterPrint = false},
    {.form = "frmResultPeak", .exit = ExitRule::Silent, .report = "\\Reports\\PrintResultPeak.RPT",
     .reportCaption = "Peak Expiratory Flow Rate (PEFR) Result"},
    // The older form of TOV and its versions at PYRT, KWE and JEB (which keep
    // a stored Orvanologist code as stored).
    {.form = "frmResultVer1", .exit = ExitRule::EntryOnly, .enterBoxes = 15, .report = "\\Reports\\Orvan_PrintResult.rpt",
     .reportCaption = kOfficial, .closeAfterPrint = false, .takesFoundOrvanologist = true, .interpretationInValues = true,
     .saveGuard = kRequestingDoctor,
     .printGuard = kRequestingDoctor},
    {.form = "frmResult_PYRT", .exit = ExitRule::EntryOnly, .enterBoxes = 15,
     .report = "\\Reports_PYRT\\Orvan_PrintResult.rpt", .reportCaption = kOfficial, .saveGuard = kRequestingDoctor,
     .printGuard = kRequestingDoctor},
    {.form = "frmResult_KWE", .exit = ExitRule::EntryOnly, .enterBoxes = 15, .report = "\\Reports_KWE\\Orvan_PrintResult.rpt",
     .reportCaption = "ABG ANALYSIS RESULT", .closeAfterPrint = false, .collectionTime = true,
     .saveGuard = "Please enter orvanologist", .printGuard = "Please enter Orvanologist"},
    {.form = "frmResult_JEB", .exit = ExitRule::EntryOnly, .enterBoxes = 15, .report = "\\Reports\\Orvan_PrintResult_JEB.rpt",
     .reportCaption = "ABG Analysis", .saveGuard = kRequestingDoctor, .printGuard = kRequestingDoctor},
    // The sample-data form (RELVON, RELKAS) and TARIV's.
    {.form = "frmABGResult", .exit = ExitRule::Silent, .asksSigner = true, .looksUpRtName = false,
     .failedSaveTrail = FailedSaveTrail::Always,
     .report = "\\Reports\\OrvanResult_ABG.rpt", .reportCaption = "ABG Analysis"},
    {.form = "frmResult_TARIV", .exit = ExitRule::Silent, .asksSigner = true, .storedOrRequest = true,
     .saveAudit = kSaveResult, .buttonAudit = true, .failedSaveTrail = FailedSaveTrail::AfterChecks,
     .report = "\\Reports_TARIV\\ABGResult.RPT", .reportCaption = kOfficial},
    // ZUL's two-stage forms: their reports are the variant's two sheets.
    {.form = "frmABGResult_ZUL", .exit = ExitRule::Silent, .asksSigner = true, .headerTakesInterpretation = false,
     .saveAudit = kSaveResult, .buttonAudit = true, .failedSaveTrail = FailedSaveTrail::AfterChecks,
     .reportCaption = kOfficial},
    {.form = "frmVBG_ZUL", .exit = ExitRule::Silent, .asksSigner = true, .headerTakesInterpretation = false,
     .saveAudit = kSaveResult, .buttonAudit = true, .failedSaveTrail = FailedSaveTrail::AfterChecks,
     .reportCaption = kOfficial},
    // OSVEN's grid forms.
    {.form = "frmResult_OSVEN", .asksSigner = true, .readsRequestWithoutHeader = true, .saveAudit = kSaveResult,
     .buttonAudit = true, .failedSaveTrail = FailedSaveTrail::AfterChecks, .report = "\\Reports_OSVEN\\ABGResult.RPT",
     .reportCaption = kOfficial, .repaintsList = true},
    {.form = "frmResult_OSVEN_1", .asksSigner = true, .readsRequestWithoutHeader = true, .saveAudit = kSaveResult,
     .buttonAudit = true, .failedSaveTrail = FailedSaveTrail::AfterChecks, .report = "\\Reports_OSVEN\\ABGResult.RPT",
     .reportCaption = kOfficial, .repaintsList = true},
};

} // namespace

// Compares names exactly and case-sensitively, scanning in table order. All fifteen names differ,
// so the first match is the only one. An unknown or empty name returns nullptr, and callers must
// check for it.
const ResultFormRow* resultFormRow(const QString& form) {
    for (const ResultFormRow& r : kRows)
        if (form == QLatin1String(r.form)) return &r;
    return nullptr;
}

// Plain pointers into the array, so a caller can walk every row with an ordinary begin-to-end
// loop.
const ResultFormRow* resultFormRowsBegin() { return std::begin(kRows); }
const ResultFormRow* resultFormRowsEnd() { return std::end(kRows); }

} // namespace orvan::results

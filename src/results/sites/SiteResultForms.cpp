/*
 * Holds the two constant tables that tell the site result forms apart, and looks a row up by form
 * name. Each lookup walks its table in order and returns the address of the first row whose name
 * equals the given one exactly, case included, or nullptr when none does. The rows live in static
 * storage, so a returned pointer stays valid for the whole run. The four older forms have a row in
 * both tables: kForms gives what they share with every site form, and kOlderForms gives how they
 * differ among themselves.
 */
#include "results/sites/SiteResultForms.h"

#include <iterator>

namespace orvan::results::sites {

namespace {
using C = CloseButton;
using U = Unload;
using N = NameBoxes;

// form, close, Orvanologist pick, Enter boxes, changed flag, unload, RT name,
// mark only, names, date boxes, Interpretations button, signer
constexpr SiteResultForm kForms[] = {
    {"frmResultVer1", C::CancelWithEntry, true, 15, true, U::EntryOnly, false, false, N::Three, true, true, false},
    {"frmResult_PYRT", C::CancelWithEntry, true, 15, true, U::EntryOnly, false, false, N::Three, true, true, false},
    {"frmResult_KWE", C::CancelWithEntry, true, 15, true, U::EntryOnly, false, false, N::Three, true, true, false},
    {"frmResult_JEB", C::CancelWithEntry, true, 15, true, U::EntryOnly, false, false, N::Three, true, true, false},
    {"frmABGResult", C::CloseOnly, false, 0, false, U::Nothing, false, false, N::Three, true, false, true},
    {"frmResult_TARIV", C::CancelWithEntry, true, 0, false, U::Nothing, true, false, N::Three, true, false, true},
    {"frmABGResult_ZUL", C::None, true, 18, false, U::Nothing, true, false, N::One, false, false, true},
    {"frmVBG_ZUL", C::None, true, 18, false, U::Nothing, true, false, N::One, false, false, true},
    {"frmResult_OSVEN", C::CancelWithEntry, true, 0, true, U::AskThenEntry, true, true, N::Three, true, false, true},
    {"frmResult_OSVEN_1", C::CancelWithEntry, true, 0, true, U::AskThenEntry, true, true, N::Three, true, false, true},
};

constexpr const char* kRequestingDoctor = "Please enter requesting doctor";
constexpr const char* kOfficial = "Arterial Blood Gas Official Result";

// form, interpretation in the value call, collection time, Save's and Print's
// refusal, report, caption, closed after Print
constexpr OlderResultForm kOlderForms[] = {
    {"frmResultVer1", true, false, kRequestingDoctor, kRequestingDoctor, "\\Reports\\Orvan_PrintResult.rpt", kOfficial, false},
    {"frmResult_PYRT", false, false, kRequestingDoctor, kRequestingDoctor, "\\Reports_PYRT\\Orvan_PrintResult.rpt", kOfficial,
     true},
    {"frmResult_KWE", false, true, "Please enter orvanologist", "Please enter Orvanologist",
     "\\Reports_KWE\\Orvan_PrintResult.rpt", "ABG ANALYSIS RESULT", false},
    {"frmResult_JEB", false, false, kRequestingDoctor, kRequestingDoctor, "\\Reports\\Orvan_PrintResult_JEB.rpt",
     "ABG Analysis", true},
};
} // namespace

// Searches only the four older forms: "frmResult_KWE" gives its row, while "frmABGResult" gives
// nullptr here although siteResultForm finds it.
const OlderResultForm* olderResultForm(const QString& form) {
    for (const OlderResultForm& f : kOlderForms)
        if (form == QLatin1String(f.form)) return &f;
    return nullptr;
}

// Searches all ten rows; a name that differs only in case, such as "frmresult_kwe", finds nothing.
const SiteResultForm* siteResultForm(const QString& form) {
    for (const SiteResultForm& f : kForms)
        if (form == QLatin1String(f.form)) return &f;
    return nullptr;
}

} // namespace orvan::results::sites

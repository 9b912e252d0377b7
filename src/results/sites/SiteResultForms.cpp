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
    {"frmResult_JEB", C::CancelWithEntry, false, 15, true, U::EntryOnly, false, false, N::Three, true, true, false},
    {"frmABGResult", C::CloseOnly, false, 0, false, U::Nothing, false, false, N::Three, true, false, true},
    {"frmResult_TARIV", C::Inert, true, 0, false, U::Nothing, true, false, N::Three, true, false, true},
    {"frmABGResult_ZUL", C::None, true, 18, false, U::Nothing, true, false, N::One, false, false, true},
    {"frmVBG_ZUL", C::None, true, 18, false, U::Nothing, true, false, N::One, false, false, true},
    {"frmResult_OSVEN", C::CancelWithEntry, true, 0, true, U::AskThenEntry, true, true, N::Three, true, false, true},
    {"frmResult_OSVEN_1", C::CancelWithEntry, true, 0, true, U::AskThenEntry, true, true, N::Three, true, false, true},
};
} // namespace

const SiteResultForm* siteResultForm(const QString& form) {
    for (const SiteResultForm& f : kForms)
        if (form == QLatin1String(f.form)) return &f;
    return nullptr;
}

} // namespace orvan::results::sites

#pragma once
// What the ten site result forms share is one implementation; how each one
// differs from the others is this table, so a form reads its row instead of
// carrying a copy of the rule.
#include <QString>

namespace orvan::results::sites {

// The close button: writes "Click Cancel; " and closes; closes only; has no
// click handling; or the form has no button and the close box closes it.
enum class CloseButton { CancelWithEntry, CloseOnly, Inert, None };
// Closing with the interpretation changed: the exit entry without a question
// (older forms), the question then the entry (grid forms), or nothing.
enum class Unload { EntryOnly, AskThenEntry, Nothing };
// The header's name: three boxes, or one joined box.
enum class NameBoxes { Three, One };

struct SiteResultForm {
    const char* form;
    CloseButton close;
    bool orvanologistPick;
    int enterBoxes;          // value boxes where Enter moves on as Tab does (0: none)
    bool changedFlag;        // the interpretation box sets the changed flag
    Unload unload;
    bool rtName;             // the RT box names the logged-in user, or the stored result's RT
    bool markResulted;       // the print-only button marks the request without saving values
    NameBoxes names;
    bool dateBoxes;          // txtBdate and txtAdmDate
    bool interpretationsButton;   // the hidden "Interpretations" button
    bool asksSigner;         // may open the validation dialog when the site asks for it
};

// The row of a form by its name; nullptr for a form that is not a site form.
const SiteResultForm* siteResultForm(const QString& form);

// How the older result-entry form of site TOV and its versions of sites
// PYRT, KWE and JEB differ: one form, four rows.
struct OlderResultForm {
    const char* form;
    bool interpretationInValues;   // the value call carries the interpretation after the request number
    bool collectionTime;           // the picker txtTimeCollect, sent last in the value call
    const char* saveGuard;         // the refusal of an empty Orvanologist box, by Save
    const char* printGuard;        // and by Print
    const char* reportFile;        // as the callers name it
    const char* reportCaption;
    bool closeAfterPrint;          // the form closes once the viewer closes
};

const OlderResultForm* olderResultForm(const QString& form);

} // namespace orvan::results::sites

#pragma once
// Every result form stands on one base (ResultEntryForm); what a form does
// differently from the others is its row of this one table, read by the base
// (and by the family a form belongs to), never a copy of the rule in the form.
// No widgets: the rows are plain data, found by the form's object name.
#include <QString>

namespace orvan::results {

// Closing with an unsaved interpretation: ask and write the exit entry, write
// the entry without asking, or nothing.
enum class ExitRule { Ask, EntryOnly, Silent };
// When a Save or Save/Print that did not save still writes the button's
// trail entry: never, once the checks before the signer passed, or always.
enum class FailedSaveTrail { Never, AfterChecks, Always };

struct ResultFormRow {
    const char* form = nullptr;
    // Closing.
    ExitRule exit = ExitRule::Ask;
    // The signer: the validation dialog while the site validates
    // (gblnIsAllowValidate); false keeps the logged-in user whatever the switch.
    bool asksSigner = false;
    // Keys: an apostrophe typed into any of the form's boxes becomes a
    // backtick (false: every box keeps what is typed).
    bool backtickKeys = true;
    // Value boxes where Enter moves on as Tab does (-1: all the form names).
    int enterBoxes = -1;
    // The RT box takes the RT's name from the users' table (false: the form
    // fills the box itself, with no look-up).
    bool looksUpRtName = true;
    // Load and save.
    // The callers always say ShowRecord: the load takes the request row where
    // no result is stored, and every save marks the request.
    bool storedOrRequest = false;
    // A stored result without a header (a request marked without a save)
    // takes its request frame from the request row; the save still marks nothing.
    bool readsRequestWithoutHeader = false;
    // The header call carries the interpretation (false: the stored one stays).
    bool headerTakesInterpretation = true;
    // An empty interpretation keeps the one stored (the form shows none of its own).
    bool keepStoredInterpretation = false;
    // The audit row the save writes inside its transaction (prefix; null: none).
    const char* saveAudit = nullptr;
    // Save/Print and Print Only write their own audit row under the logged-in user.
    bool buttonAudit = false;
    FailedSaveTrail failedSaveTrail = FailedSaveTrail::Never;
    // Printing: the official result and the viewer's caption.
    const char* report = nullptr;
    const char* reportCaption = nullptr;
    // The form closes once the viewer closes.
    bool closeAfterPrint = true;
    // An open list of results repaints after a Save/Print.
    bool repaintsList = false;
    // A stored Orvanologist code that the code search finds becomes the code
    // it found (false: the stored code stays, the search only names it).
    bool takesFoundOrvanologist = false;
    // The older form's versions (TOV, PYRT, KWE, JEB).
    bool interpretationInValues = false;   // the value call carries the interpretation after the request number
    bool collectionTime = false;           // the picker txtTimeCollect, sent last in the value call
    const char* saveGuard = nullptr;       // the refusal of an empty Orvanologist box, by Save
    const char* printGuard = nullptr;      // and by Print
};

// The row of a form by its object name; nullptr for a name without one.
const ResultFormRow* resultFormRow(const QString& form);
// Every row, for the checks over all forms.
const ResultFormRow* resultFormRowsBegin();
const ResultFormRow* resultFormRowsEnd();

} // namespace orvan::results

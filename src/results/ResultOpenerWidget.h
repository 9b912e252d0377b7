#pragma once
// The dispatch's openings, messages and trail entries on the screen: each
// form opened by its name through the result-form protocol.
#include "ResultDispatch.h"

namespace orvan::results {

// Opens the named form (its one instance) through the protocol and returns
// when it has closed: whether it opened.  A name without a form opens
// nothing.
bool openResultForm(const FormOpening& o);

// The dispatch's calls as the program makes them: the forms above, the
// messages through the UI service, the trail of the logged-in user, the
// proceed password through frmDeletePassword.
DispatchCalls screenDispatchCalls();

} // namespace orvan::results

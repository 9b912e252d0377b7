// A patients form that includes a form of the cash folder, above its own:
// the layer check refuses it.  The lower folder's header is allowed.
#include "cash/frmAddWalkIn.h"
#include "core/modGlobals.h"

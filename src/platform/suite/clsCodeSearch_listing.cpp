// The code-search component's pick lists.
#include "platform/suite/Fennix.h"

#include "core/modGlobals.h"
#include "patients/frmSearch.h"
#include "platform/database/Connection.h"

namespace Fennix {

namespace {
constexpr int kAddressList = 0;
}

bool clsCodeSearch::SearchListing(const QString& text, int listType) {
    Cancelled = false;
    if (listType != kAddressList)
        return false;
    orvan::db::Connection& c = Connection ? *Connection : *modGlobals.gcnClinical;
    auto take = [&](const QString& code) {
        const orvan::db::Recordset rs = c.callProcedure(QStringLiteral("BUILD_FILE.spGlobal_LoadAddress"), {code});
        if (rs.isEmpty())
            return false;
        AddressRecord = {rs.text(0, QStringLiteral("Town")), rs.text(0, QStringLiteral("Province")),
                         rs.text(0, QStringLiteral("AddressCode"))};
        return true;
    };
    const QString typed = text.trimmed();
    if (!typed.isEmpty() && take(typed))
        return true;
    if (c.callProcedure(QStringLiteral("BUILD_FILE.spGlobal_SearchAddress"), {typed}).isEmpty())
        return false;
    frmSearch pick;
    pick.SearchCaption = QStringLiteral("Towns");
    pick.Query = QStringLiteral("BUILD_FILE.spGlobal_SearchAddress ?");
    pick.Criteria = typed;
    pick.showModal();
    if (!pick.Valid()) {
        Cancelled = true;
        return false;
    }
    return take(pick.ResultCode());
}

} // namespace Fennix

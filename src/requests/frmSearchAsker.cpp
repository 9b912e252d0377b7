/*
 * Asks the user for a code through a modal frmSearch picker, and reports a code that was not found
 * in an OK-only warning box.
 */
#include "requests/frmSearchAsker.h"

#include "patients/frmSearch.h"
#include "platform/widgets/UiService.h"

namespace orvan::requests {

std::optional<QString> SearchAsker::pickCode(const QString& caption, const QString& criteria, const QString& query) {
    frmSearch pick;
    pick.SearchCaption = caption;
    pick.Criteria = criteria;
    pick.Query = query;
    ui::ui().showModal(&pick);
    // A picker closed without a valid choice gives no code.
    if (!pick.Valid())
        return std::nullopt;
    return pick.ResultCode();
}

void SearchAsker::notFound(const QString& text) {
    ui::msg(text, ui::Buttons::Ok, ui::Icon::Exclamation, ui::appTitle());
}

} // namespace orvan::requests

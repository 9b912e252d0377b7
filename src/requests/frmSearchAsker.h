#pragma once
// The program's way for a look-up to ask the user: the code picker frmSearch
// and a message box, both through the UI service.
#include "requests/CodeAsker.h"

namespace orvan::requests {

class SearchAsker : public CodeAsker {
public:
    std::optional<QString> pickCode(const QString& caption, const QString& criteria, const QString& query) override;
    void notFound(const QString& text) override;
};

} // namespace orvan::requests

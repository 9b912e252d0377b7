#pragma once
// How a look-up of the rules library asks the user, without a widget in
// sight: the forms library supplies the real one (the code picker and a
// message box), tests supply their own.
#include <QString>
#include <optional>

namespace orvan::requests {

class CodeAsker {
public:
    virtual ~CodeAsker() = default;

    // Shows the code picker titled `caption` over the listing `query` (a
    // statement with `?` where the search text goes), first searched for
    // `criteria`.  The chosen code, or nothing when the user cancelled.
    virtual std::optional<QString> pickCode(const QString& caption, const QString& criteria, const QString& query) = 0;

    // Tells the user a code matches nothing (exclamation icon, the program's
    // title as caption).
    virtual void notFound(const QString& text) = 0;

    // The asker the program installed at start-up; look-ups that are given
    // none use it.  Throws std::logic_error when none was installed.
    static CodeAsker& installed();
    static void install(CodeAsker* asker);   // the caller keeps ownership; nullptr removes it
};

} // namespace orvan::requests

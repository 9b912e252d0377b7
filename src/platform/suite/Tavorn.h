#pragma once
// The suite's drug component (items, stock, credit memos, postings).
#include <QString>

namespace orvan::db { class Connection; }

namespace Tavorn {

class clsDrug {
public:
    clsDrug();
    virtual ~clsDrug();

    // Takes the program's shared connection (the main window's load); False
    // when there is none to take.
    virtual bool InitConnect(orvan::db::Connection* c);
    orvan::db::Connection* connection() const { return m_cn; }

    // --- stock card ------------------------------------------------------------
    // Posts one movement to the item's stock card, dated by the text of the
    // fourth value, and for an issue ("O") moves the stock on hand with it.
    // The values are the call's positional arguments, 22 (an issue or its
    // reversal) or 28 (a return); an invalid QVariant is an argument left out.
    // Throws DbError for any other count, a date that is no date, or a
    // failed statement (in the caller's transaction).
    void AppendStockCard(const QVariantList& args);

    // --- items, credit memos and postings -------------------------------------

private:
    orvan::db::Connection* m_cn = nullptr;
};

} // namespace Tavorn

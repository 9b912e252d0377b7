#pragma once
// The suite's code-search component (doctors, other revenue, exams, towns).
#include <QString>

namespace orvan::db { class Connection; }

namespace Fennix {

class clsCodeSearch {
public:
    clsCodeSearch();
    virtual ~clsCodeSearch();

    // --- set up at start-up ------------------------------------------------
    QString MTS_Server;
    void Initialize_Classes();
    QString CompanyName;
    bool SearchMode = false;
    orvan::db::Connection* Connection = nullptr;   // the program's shared connection

    // --- code look-ups ---------------------------------------------------------
    // (defined in clsCodeSearch_listing.cpp)
    // List type 0, the address list: a text that is a town's code takes that
    // town at once; otherwise the list opens on the towns whose name begins
    // with the text (every town for an empty text).  True when a town was
    // taken: AddressRecord holds it.  False leaves AddressRecord as it was,
    // with Cancelled True when the user closed the list and False when there
    // was nothing to list (or the list type is not known).
    bool SearchListing(const QString& text, int listType);
    struct Address {
        QString Town, Province, ResultCode;
    };
    Address AddressRecord;
    bool Cancelled = false;
};

} // namespace Fennix

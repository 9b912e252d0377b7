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
};

} // namespace Fennix

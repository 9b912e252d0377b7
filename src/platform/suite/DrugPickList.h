#pragma once
// What the two drug pick-list components have in common: the main window
// holds one or the other (by brand name, or by generic name).
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::suite {

class DrugPickList {
public:
    virtual ~DrugPickList() = default;

    // Takes the program's shared connection; False when there is none.
    virtual bool InitConnection(orvan::db::Connection* c);
    orvan::db::Connection* connection() const { return m_cn; }

    bool DrugsORCSR = true;    // start-up sets it False once the issued-medicines component is connected
    QString ListTitle;
    bool generic = false;

    // --- the pick list -------------------------------------------------------------

protected:
    orvan::db::Connection* m_cn = nullptr;
};

} // namespace orvan::suite

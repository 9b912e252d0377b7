#pragma once
// What the two drug pick-list components have in common: the main window
// holds one or the other (by brand name, or by generic name).
#include "platform/suite/PickRow.h"

#include <QString>
#include <QtGlobal>
#include <QVector>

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
    // Writing the switch: only the list by generic name keeps it on, so
    // reading `generic` back tells which list the site uses.
    virtual void setGeneric(bool on) { Q_UNUSED(on); }

    // --- the pick list -------------------------------------------------------------
    // Shows the items of the stock location whose name (by brand, or by
    // generic name for the generic list) or code begins with the text, and
    // returns the chosen item's code; an empty text when the user closed the
    // list without a choice.  `activeOnly` leaves inactive items out.
    QString ShowList(const QString& text, bool activeOnly, const QString& location);
    // What the list shows for a text (tests and the list itself).
    QVector<PickRow> listing(const QString& text, bool activeOnly, const QString& location);

protected:
    orvan::db::Connection* m_cn = nullptr;
};

} // namespace orvan::suite

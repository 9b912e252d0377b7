#pragma once
// The suite's second patient component, on a connection of its own.
#include <QString>
#include <memory>

namespace orvan::db { class Connection; }

namespace Pelvar {

class Patient {
public:
    Patient();
    virtual ~Patient();

    // Opens the component's own connection; False when it cannot.
    virtual bool InitConnect(const QString& connectionString);
    orvan::db::Connection* connection() const { return m_cn.get(); }

    // --- admission information ---------------------------------------------------

private:
    std::unique_ptr<orvan::db::Connection> m_cn;
};

} // namespace Pelvar

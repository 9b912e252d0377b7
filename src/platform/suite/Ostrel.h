#pragma once
// The suite's issued-medicines component, on a connection of its own.
#include <QString>
#include <memory>

namespace orvan::db { class Connection; }

namespace Ostrel {

class clsIssuedMedicines {
public:
    clsIssuedMedicines();
    virtual ~clsIssuedMedicines();

    // Opens the component's own connection; False when it cannot.
    virtual bool InitConnection(const QString& connectionString);
    orvan::db::Connection* connection() const { return m_cn.get(); }

    // --- issued items ------------------------------------------------------------

private:
    std::unique_ptr<orvan::db::Connection> m_cn;
};

} // namespace Ostrel

#pragma once
// The test user "0001" logged in through the current-user component on the
// test's connection and made modGlobals' current user. Returns logIn's
// refusal, empty when in, for the fixture to assert; the fixture's TearDown
// calls clsCurrentUser::releaseConnection.
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"

#include <memory>

namespace orvan::test {

inline QString logInTestUser(db::Connection& c) {
    Halvex_User::clsCurrentUser::adoptConnection(&c);
    auto user = std::make_shared<Halvex_User::clsCurrentUser>();
    const QString refused = user->logIn(QStringLiteral("0001"), QStringLiteral("zq-test-password"));
    if (refused.isEmpty())
        modGlobals.gobjCurrentUser = user;
    return refused;
}

} // namespace orvan::test

#pragma once
#include "Connection.h"
#include <functional>

namespace orvan::db {

// The base rows every test database starts with (the site records, a user of
// department "ZQ", the switches): small and fixed.  Areas register theirs;
// tests add the few rows that show their behaviour.
struct FixtureArea {
    QString name;
    int order = 100;
    std::function<void(Connection&)> load;
};
class Fixture {
public:
    static bool add(FixtureArea area);
    static void load(Connection& c);
};

} // namespace orvan::db

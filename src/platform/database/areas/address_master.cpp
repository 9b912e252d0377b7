// The suite's address master: the towns with their provinces that the
// code-search component lists (its address list, type 0) and that the
// walk-in registration stores by address code.  An address code
// stands for one town of one province.
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"

#include <iterator>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("address_master"), 15, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoAddress (
  AddressCode VARCHAR(20) NOT NULL PRIMARY KEY,
  Town VARCHAR(60) NOT NULL,
  Province VARCHAR(60) NOT NULL
);
CREATE INDEX IF NOT EXISTS ixCoAddressTown ON BUILD_FILE.tbCoAddress (Town PATTERN_OPS, Province);
)"), {}});

struct Place {
    const char* code;
    const char* town;
    const char* province;
};

// The demo hospital's catchment, the towns its patient master uses.
const Place kPlaces[] = {
    {"3000", "MALOLOS", "NORTH VALE"},     {"3006", "BALIWAG", "NORTH VALE"},
    {"3009", "SAN ISIDRO", "NORTH VALE"},  {"4000", "PORT ALDEN", "EAST RIDGE"},
    {"4026", "SANTA ROSA", "LAGUNA BAY"},  {"4027", "CALAMBA", "LAGUNA BAY"},
    {"4030", "SAN PABLO", "LAGUNA BAY"},   {"4100", "SAN ISIDRO", "EAST RIDGE"},
};

void loadPlaces(Connection& c, const Place* first, const Place* last) {
    c.execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoAddress"));
    for (const Place* p = first; p != last; ++p)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoAddress (AddressCode, Town, Province) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(p->code), QString::fromLatin1(p->town), QString::fromLatin1(p->province)});
}

// Tests start with three towns, two of them under one name.
const Place kFixturePlaces[] = {{"3000", "MALOLOS", "NORTH VALE"}, {"3009", "SAN ISIDRO", "NORTH VALE"},
                                {"4100", "SAN ISIDRO", "EAST RIDGE"}};

const bool fixture = Fixture::add({QStringLiteral("address_master"), 15, [](Connection& c) {
    loadPlaces(c, std::begin(kFixturePlaces), std::end(kFixturePlaces));
}});

const bool demo = Demo::add({QStringLiteral("address_master"), 15, [](Connection& c, const DemoOptions&) {
    loadPlaces(c, std::begin(kPlaces), std::end(kPlaces));
}});

} // namespace
} // namespace orvan::db

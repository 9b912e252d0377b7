// The section's canned result interpretations, which the interpretation
// picker lists and copies into a result form, and the walk-in look-up the
// result forms read a patient's header from when the patient master does not
// know the hospital number.
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <iterator>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("result_interpretations"), 62, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanInterpretation (
  InterpretationID VARCHAR(20) NOT NULL PRIMARY KEY,
  Interpretation TEXT
);
)"), {}});

// Column 0 is the key the search takes; the text beside it is only shown.
// The names head the picker's columns: quoted, so that they read alike on
// every backend.
Recordset listInterpretations(Connection& c, const QVariantList&) {
    return c.query(QStringLiteral("SELECT InterpretationID AS \"Code\", Interpretation AS \"Interpretation\" "
                                  "FROM CLINICAL_AREA.tbOrvanInterpretation ORDER BY InterpretationID"));
}

Recordset searchInterpretation(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT InterpretationID, Interpretation FROM CLINICAL_AREA.tbOrvanInterpretation "
                                  "WHERE InterpretationID = ?"),
                   {a.value(0).toString()});
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvanlistinterpretation"), {}, listInterpretations});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvansearchinterpretation"), {{QStringLiteral("@Key")}},
                            searchInterpretation});
    // sp_orvansearchcashpatient is areas/result_lists.cpp's.
    return true;
}();

struct Canned {
    const char* code;
    const char* text;
};

const Canned kInterpretations[] = {
    {"ABG-01", "NORMAL ARTERIAL BLOOD GAS"},
    {"ABG-02", "UNCOMPENSATED RESPIRATORY ACIDOSIS WITH ADEQUATE OXYGENATION"},
    {"ABG-03", "PARTIALLY COMPENSATED RESPIRATORY ACIDOSIS WITH MILD HYPOXEMIA"},
    {"ABG-04", "FULLY COMPENSATED METABOLIC ACIDOSIS"},
    {"ABG-05", "UNCOMPENSATED RESPIRATORY ALKALOSIS WITH OVERCORRECTED HYPOXEMIA"},
    {"ABG-06", "COMBINED RESPIRATORY AND METABOLIC ACIDOSIS WITH MODERATE HYPOXEMIA"},
    {"ABG-07", "PARTIALLY COMPENSATED METABOLIC ALKALOSIS"},
    {"ABG-08", "UNCOMPENSATED METABOLIC ACIDOSIS WITH SEVERE HYPOXEMIA"},
};

void loadCanned(Connection& c) {
    for (const Canned& k : kInterpretations)
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanInterpretation (InterpretationID, Interpretation) "
                                 "VALUES (?, ?)"),
                  {QString::fromLatin1(k.code), QString::fromLatin1(k.text)});
}

const bool demo = Demo::add({QStringLiteral("result_interpretations"), 86, [](Connection& c, const DemoOptions&) {
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanInterpretation"));
    loadCanned(c);
}});

} // namespace
} // namespace orvan::db

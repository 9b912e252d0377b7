// The inventory database's items, stock on hand, stock card and credit-memo
// print lines.  The pharmacy's and central supply's programs keep the item
// master and the stock; this program reads stock on hand, posts stock-card
// movements through the drug component and prepares credit-memo slips.
#include "platform/Money.h"
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <limits>

namespace orvan::db {
namespace {

// Creates the item, stock and stock-card tables that other areas build on: the returns area's
// script, registered with 41, indexes tbInvStockCard, and its second step adds the SessionKey
// column to tbInvCMPrint that eraseCM and appendCM bind, so both tables must already exist when
// those statements run.
const bool schema = Schema::add({QStringLiteral("inventory_stock"), 40, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvClassification (
  ClassificationCode VARCHAR(10) NOT NULL PRIMARY KEY,
  Classification VARCHAR(60)
);
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvMaster (
  ItemID VARCHAR(20) NOT NULL PRIMARY KEY,
  ItemName VARCHAR(100),
  Description VARCHAR(100),
  GenericName VARCHAR(100),
  ClassificationCode VARCHAR(10),
  Status INTEGER,
  PNF VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ixInvMasterName ON INVENTORY.tbInvMaster (ItemName PATTERN_OPS);
CREATE INDEX IF NOT EXISTS ixInvMasterGeneric ON INVENTORY.tbInvMaster (GenericName PATTERN_OPS);
CREATE INDEX IF NOT EXISTS ixInvMasterClass ON INVENTORY.tbInvMaster (ClassificationCode);
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvent (
  ItemID VARCHAR(20) NOT NULL,
  LocationID VARCHAR(10) NOT NULL,
  OnHand DOUBLE PRECISION,
  SellingPriceIn TYPE_MONEY,
  SellingPriceOut TYPE_MONEY,
  ReorderLevel DOUBLE PRECISION,
  PRIMARY KEY (ItemID, LocationID)
);
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvStockCard (
  StockCardID KEY_AUTOID,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20),
  ItemID VARCHAR(20) NOT NULL,
  TransDate TIMESTAMP NOT NULL,
  RefNum VARCHAR(20),
  Quantity DOUBLE PRECISION,
  QtyIssued DOUBLE PRECISION,
  Amount TYPE_MONEY,
  UserID VARCHAR(20),
  Frequency VARCHAR(10),
  Reference VARCHAR(60),
  LocationID VARCHAR(10),
  Remarks VARCHAR(250),
  RoomID VARCHAR(20),
  ReturnFlag INTEGER,
  RevenueID VARCHAR(10),
  StockCardRevenueID VARCHAR(10),
  SourceRef VARCHAR(20),
  TransCode VARCHAR(5),
  TransType VARCHAR(5),
  ReturnStatus INTEGER,
  CreditMemoNum VARCHAR(20),
  PrintStatus INTEGER,
  EncodedBy VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixStockCardCreditMemo ON INVENTORY.tbInvStockCard (CreditMemoNum);
CREATE INDEX IF NOT EXISTS ixStockCardPatient ON INVENTORY.tbInvStockCard (IdNum, ItemID, RevenueID);
CREATE INDEX IF NOT EXISTS ixStockCardItem ON INVENTORY.tbInvStockCard (ItemID, LocationID, TransDate);
CREATE INDEX IF NOT EXISTS ixStockCardRefNum ON INVENTORY.tbInvStockCard (RefNum);
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvCMPrint (
  CMLineID KEY_AUTOID,
  UserID VARCHAR(10) NOT NULL,
  RefNum VARCHAR(10) NOT NULL,
  Description VARCHAR(90),
  Quantity DOUBLE PRECISION,
  Amount NUMERIC(19,4),
  ChargeSlip VARCHAR(10),
  QtyIssued INTEGER,
  IdNum VARCHAR(10),
  TransDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixCMPrintMemo ON INVENTORY.tbInvCMPrint (IdNum, RefNum, UserID);
)"), {}});

// A command with typed parameters: each value is converted to its declared
// type, and a text longer than its declared width is refused (never cut), so
// the caller's save fails and rolls back instead of storing a shortened value.
QVariantList typedArgs(const Procedure& p, const QVariantList& args) {
    // Only extra arguments are refused here; fewer pass, because the loop still walks every
    // declared parameter and reads each one through arg.
    if (args.size() > p.params.size())
        throw DbError(QStringLiteral("%1 has too many arguments specified (%2 given, %3 declared).")
                          .arg(p.name).arg(args.size()).arg(p.params.size()));
    // Holds one value per declared parameter, in declaration order, so the handlers can read a[0],
    // a[1] and so on by position.
    QVariantList out;
    for (int i = 0; i < p.params.size(); ++i) {
        const ProcParam& d = p.params[i];
        const QVariant v = arg(args, i);
        // A null keeps its null but takes the type of its parameter: a text null for text, a
        // number null for every other type, Int included.
        if (v.isNull()) {
            out << (d.type == QMetaType::QString ? nullText() : nullNumber());
            continue;
        }
        bool ok = true;
        switch (d.type) {
        // The declared width goes to textArg, which, as the comment above says, refuses a longer
        // text rather than cutting it.
        case QMetaType::QString:
            out << textArg(args, i, p.name, d.width);
            break;
        case QMetaType::Double:
            out << v.toDouble(&ok);
            break;
        // Read as 64-bit and range-checked, so a value such as 3000000000 fails instead of
        // wrapping; the truncated int appended on failure is discarded by the throw below.
        case QMetaType::Int: {
            const qlonglong n = v.toLongLong(&ok);
            ok = ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
            out << int(n);
            break;
        }
        // Passes the value through unconverted; the two commands registered in this file declare
        // only text, double and int, so neither reaches this branch.
        default:
            out << v;
        }
        // Set false by a failed conversion, for example the text "abc" given for a double, or an
        // out-of-range int.
        if (!ok)
            throw DbError(QStringLiteral("%1: error converting parameter %2 to its declared type.").arg(p.name, d.name));
    }
    return out;
}

// The registration and each handler look the declaration up by these same names, so a handler
// always checks against its own parameter list.
const QString kErase = QStringLiteral("INVENTORY.Pharma_EraseCM");
const QString kAppend = QStringLiteral("INVENTORY.Pharma_AppendCM");

// Removes this workstation's credit-memo print lines of one user, admission
// and memo: the lines another workstation is printing stay.
Recordset eraseCM(Connection& c, const QVariantList& args) {
    // After conversion, a[0] is the user (@strID), a[1] the admission and a[2] the memo number;
    // the session key comes from the connection, not from the caller.
    const QVariantList a = typedArgs(*ProcedureRegistry::find(kErase), args);
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvCMPrint WHERE SessionKey = ? AND UserID = ? AND IdNum = ? "
                             "AND RefNum = ?"),
              {c.sessionKey(), a[0], a[1], a[2]});
    // Returns an empty recordset: the command only deletes.
    return {};
}

// Adds one credit-memo print line of this workstation.  The amount goes in
// as the exact decimal it was given, not through a double.
Recordset appendCM(Connection& c, const QVariantList& args) {
    const QVariantList a = typedArgs(*ProcedureRegistry::find(kAppend), args);
    // a[4] (@monQuantity) fills the Amount column. typedArgs has already checked that it converts,
    // but a non-null value is read again from the raw argument as Money, so a text such as "12.35"
    // is stored exactly rather than as the nearest double.
    const QVariant amount = a[4].isNull() ? a[4] : Money::fromVariant(arg(args, 4)).toVariant();
    // Positions follow the declaration: a[3] quantity, a[5] charge slip, a[6] quantity issued and
    // a[7] admission; TransDate is the server's time, and SessionKey ties the line to this
    // workstation for eraseCM.
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCMPrint (UserID, RefNum, Description, Quantity, Amount, "
                             "ChargeSlip, QtyIssued, IdNum, TransDate, SessionKey) VALUES (?,?,?,?,?,?,?,?,?,?)"),
              {a[0], a[1], a[2], a[3], amount, a[5], a[6], a[7], c.serverNow(), c.sessionKey()});
    return {};
}

// Runs once, during static initialisation, and its result is kept only so that it runs.
const bool procs = [] {
    ProcedureRegistry::add({kErase,
                            {{QStringLiteral("@strID"), QMetaType::QString, 10},
                             {QStringLiteral("@strIdNum"), QMetaType::QString, 10},
                             {QStringLiteral("@strRefNum"), QMetaType::QString, 10}},
                            eraseCM});
    // Declares eight parameters whose order is the order of a[0] to a[7] in appendCM; changing the
    // order here changes which column each value lands in.
    ProcedureRegistry::add({kAppend,
                            {{QStringLiteral("@strUserID"), QMetaType::QString, 10},
                             {QStringLiteral("@strRefNum"), QMetaType::QString, 10},
                             {QStringLiteral("@strDescription"), QMetaType::QString, 90},
                             {QStringLiteral("@intQuantity"), QMetaType::Double, 0},
                             {QStringLiteral("@monQuantity"), QMetaType::Double, 0},
                             {QStringLiteral("@strChargeSlip"), QMetaType::QString, 10},
                             {QStringLiteral("@intQtyIssued"), QMetaType::Int, 0},
                             {QStringLiteral("@strIdNum"), QMetaType::QString, 10}},
                            appendCM});
    return true;
}();

// --- rows ---------------------------------------------------------------------

struct Item {
    // The tests' fixture inserts items under this code.
    const char* id;       // the tests' code
    // The returns area's demo issues and returns items by these codes (PH001, CS004 and so on), so
    // they must stay as they are.
    const char* demoId;   // the demo's: five characters, all the request entries' Code box keeps
    const char* name;
    const char* description;
    const char* generic;
    const char* cls;
    const char* location;
    // Stored as both the inside and the outside selling price.
    double price;
    // Stored as "Y" or "N" in the PNF column.
    bool pnf;
};

// Respiratory medicines (location "20", the pharmacy) and supplies ("21",
// central supply).
const Item kItems[] = {
    {"PH0001", "PH001", "SALBRID", "2.5MG/2.5ML NEBULE", "SALBUTAMOL", "BRD", "20", 38.50, true},
    {"PH0002", "PH002", "IPRALIN", "500MCG/2ML NEBULE", "IPRATROPIUM BROMIDE", "BRD", "20", 96.00, true},
    {"PH0003", "PH003", "BUDESAN", "500MCG/2ML RESPULE", "BUDESONIDE", "STR", "20", 210.75, true},
    {"PH0004", "PH004", "IPRASAL", "UNIT DOSE VIAL", "IPRATROPIUM + SALBUTAMOL", "BRD", "20", 88.00, false},
    {"PH0005", "PH005", "PNSS", "0.9% SODIUM CHLORIDE 500ML", "SODIUM CHLORIDE", "IVF", "20", 75.00, true},
    {"PH0006", "PH006", "MUCOLYX", "100MG/ML AMPULE", "ACETYLCYSTEINE", "MUC", "20", 145.25, false},
    {"PH0007", "PH007", "HEPARIN", "5000 IU/ML VIAL", "HEPARIN SODIUM", "ACG", "20", 320.00, true},
    {"PH0008", "PH008", "EPOETIN", "4000 IU PREFILLED SYRINGE", "EPOETIN ALFA", "HDM", "20", 1850.00, false},
    {"CS0001", "CS001", "NEBULIZER KIT", "ADULT, WITH MASK", "NEBULIZER KIT", "RSP", "21", 120.00, false},
    {"CS0002", "CS002", "NASAL CANNULA", "ADULT", "NASAL CANNULA", "RSP", "21", 45.00, false},
    {"CS0003", "CS003", "OXYGEN MASK", "SIMPLE FACE MASK, ADULT", "OXYGEN MASK", "RSP", "21", 65.00, false},
    {"CS0004", "CS004", "SUCTION CATHETER", "FR 14", "SUCTION CATHETER", "RSP", "21", 28.00, false},
    {"CS0005", "CS005", "ET TUBE", "7.5 CUFFED", "ENDOTRACHEAL TUBE", "RSP", "21", 185.00, false},
    {"CS0006", "CS006", "ABG SYRINGE", "HEPARINIZED 3ML", "ARTERIAL BLOOD GAS SYRINGE", "RSP", "21", 150.00, false},
    {"CS0007", "CS007", "VENTURI MASK", "ADJUSTABLE 24-50%", "VENTURI MASK", "RSP", "21", 210.00, false},
    {"CS0008", "CS008", "DIALYZER", "HIGH FLUX 1.6 M2", "DIALYZER", "HDS", "21", 1450.00, false},
};

// Every cls value in kItems is one of these codes.
const char* const kClasses[][2] = {{"BRD", "BRONCHODILATORS"}, {"STR", "STEROIDS (INHALED)"},
                                   {"IVF", "INTRAVENOUS FLUIDS"}, {"MUC", "MUCOLYTICS"},
                                   {"ACG", "ANTICOAGULANTS"}, {"HDM", "HEMODIALYSIS MEDICINES"},
                                   {"RSP", "RESPIRATORY SUPPLIES"}, {"HDS", "HEMODIALYSIS SUPPLIES"}};

// A plain INSERT into a table keyed by ClassificationCode, so a second call on the same table
// fails on a duplicate key; the demo empties the table before it calls this.
void insertClasses(Connection& c) {
    for (const auto& cl : kClasses)
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvClassification (ClassificationCode, Classification) VALUES (?,?)"),
                  {QString::fromUtf8(cl[0]), QString::fromUtf8(cl[1])});
}

// The caller chooses the code, so the same item can be written under its test code or its demo
// code; each call adds one master row (Status 0) and one stock row at the item's location.
void insertItem(Connection& c, const Item& it, const char* id, double onHand) {
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, Description, GenericName, "
                             "ClassificationCode, Status, PNF) VALUES (?,?,?,?,?,?,?)"),
              {QString::fromUtf8(id), QString::fromUtf8(it.name), QString::fromUtf8(it.description),
               QString::fromUtf8(it.generic), QString::fromUtf8(it.cls), 0,
               it.pnf ? QStringLiteral("Y") : QStringLiteral("N")});
    // Both selling prices take the item's price; the reorder level is fixed at 20.
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, "
                             "SellingPriceOut, ReorderLevel) VALUES (?,?,?,?,?,?)"),
              {QString::fromUtf8(id), QString::fromUtf8(it.location), onHand, it.price, it.price, 20.0});
}

// Two medicines (PH0001, PH0002) and two supplies (CS0001, CS0002), 100 of
// each in stock.
const bool fixture = Fixture::add({QStringLiteral("inventory_stock"), 40, [](Connection& c) {
    // The numbers are positions in kItems, so reordering that array changes which items the tests
    // get.
    insertClasses(c);
    for (int i : {0, 1, 8, 9})
        insertItem(c, kItems[i], kItems[i].id, 100.0);
}});

// Empties all five tables, print lines and stock card included, then fills the classes and every
// item again, so any stock-card rows are inserted after this step.
const bool demo = Demo::add({QStringLiteral("inventory_stock"), 15, [](Connection& c, const DemoOptions& o) {
    for (const char* t : {"tbInvCMPrint", "tbInvStockCard", "tbInvent", "tbInvMaster", "tbInvClassification"})
        c.execute(QStringLiteral("DELETE FROM INVENTORY.") + QString::fromLatin1(t));
    // Offsetting the demo seed gives the same stock on hand for the same seed on every run.
    QRandomGenerator r(o.seed + 107);
    // bounded(400) yields 0 to 399, so each item's stock on hand is between 40 and 439.
    insertClasses(c);
    // Every item in stock, so each can be requested.
    for (const Item& it : kItems)
        insertItem(c, it, it.demoId, double(40 + r.bounded(400)));
}});

} // namespace
} // namespace orvan::db

#pragma once
// Texts as wide as the columns they come from.  Every box of a window that
// shows a value to be read (a line box or text box the user cannot type in,
// a picked-name box, a framed value label, a plain label the program writes
// a text into) is known here: by the column or
// columns it shows, whose widths are read from the database the suite made
// (or, for a box the user types in, from the program's own table of box
// widths), so a column made wider is checked at the new width without a word
// here; or by its bound, the widest text of a number, a date, a code of a
// known width or a caption the program writes; or it is in the one list of
// boxes the check leaves out, with the reason.  A value box known in none of
// these ways is a fault of its own (unknownBoxes), so no window's box is
// skipped unseen.
//
// A column's widest value is drawn in wide letters ("W" and "M") in two
// shapes: words of nine letters, the way a name or an exam is written, and
// unbroken words, each column of the text (each name of a joined name) one
// word as long as its column, so that a box that breaks a line only between
// words is seen to cut it.  Each word ends in a mark of its own ("9"), so a
// cut end shows.
#include "platform/database/Connection.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextEdit>

#include "platform/widgets/BoxColumns.h"
#include "platform/widgets/PickedNameBox.h"
#include <QWidget>
#include <optional>
#include <utility>

namespace orvan::test::columnValues {

// A stored text: the columns of one table shown in turn, each after the text
// the window puts before it ("Last, First Middle"; "(code) name").
struct Column {
    QString table;   // DATABASE.table
    QList<std::pair<QString, QString>> parts;   // (text before, column)
    QString after = {};   // the text after the last column
};

inline Column one(const QString& table, const QString& column) { return {table, {{QString(), column}}}; }
// A person's three names joined "Last, First Middle", as the suite's name
// function joins them.
inline Column joinedName(const QString& table) {
    return {table, {{QString(), QStringLiteral("LastName")}, {QStringLiteral(", "), QStringLiteral("FirstName")},
                    {QStringLiteral(" "), QStringLiteral("MiddleName")}}};
}
inline Column joined(const QString& table, const QString& first, const QString& separator, const QString& second) {
    return {table, {{QString(), first}, {separator, second}}};
}

// The width a text column holds, as the database the suite made declares it.
inline int columnWidth(db::Connection& c, const QString& table, const QString& column) {
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    const QString schema = table.left(dot), name = table.mid(dot + 1);
    if (c.backend() == db::Backend::Postgres)
        return c.scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE "
                                       "table_schema = LOWER(?) AND table_name = LOWER(?) AND column_name = LOWER(?)"),
                        {schema, name, column})
            .toInt();
    const QString type = c.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?, ?) WHERE LOWER(name) = LOWER(?)"),
                                  {name, schema, column})
                             .toString();
    const qsizetype open = type.indexOf(QLatin1Char('('));
    return open < 0 ? 0 : type.mid(open + 1, type.indexOf(QLatin1Char(')')) - open - 1).toInt();
}

// The widths of a text's columns, in turn.
inline QList<int> widths(db::Connection& c, const Column& col) {
    QList<int> out;
    for (const auto& part : col.parts)
        out << columnWidth(c, col.table, part.second);
    return out;
}

inline int width(db::Connection& c, const Column& col) {
    int n = int(col.after.size());
    const QList<int> w = widths(c, col);
    for (qsizetype i = 0; i < col.parts.size(); ++i)
        n += int(col.parts.at(i).first.size()) + w.at(i);
    return n;
}

enum class Shape { Words, LongWord };

// `n` wide letters in the shape asked for, ending in "9": words of nine
// letters, or one unbroken word.
inline QString wide(int n, Shape shape) {
    if (n <= 0)
        return {};
    const int word = shape == Shape::Words ? 9 : n;
    QString out;
    while (out.size() < n) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        for (int i = 0; i < word && out.size() < n; ++i)
            out += (i % 2) ? QLatin1Char('M') : QLatin1Char('W');
    }
    out[out.size() - 1] = QLatin1Char('9');
    // A blank never ends the text: the mark stands in the last place.
    return out;
}

// A stored text at its columns' widths (`widths`, in turn): words over the
// whole width, or each column one unbroken word between the window's texts.
inline QString wideText(const Column& col, const QList<int>& widths, Shape shape) {
    int total = int(col.after.size());
    for (qsizetype i = 0; i < col.parts.size(); ++i)
        total += int(col.parts.at(i).first.size()) + widths.at(i);
    if (shape == Shape::Words || widths.isEmpty())
        return wide(total, shape);
    QString out;
    for (qsizetype i = 0; i < col.parts.size(); ++i)
        out += col.parts.at(i).first + wide(widths.at(i), Shape::LongWord);
    return out + col.after;
}

// The widest texts of values that are no stored text: a date, a date and
// time as the program writes them (the check draws every digit at the
// font's widest), the suite's patient numbers (ten characters, a visit's
// ending in its letter), the program's request numbers, and amounts at the
// limits the program keeps: a row's at the entry limit, a total's at a
// hundred such rows.
inline const QString kDate = QStringLiteral("12/28/2026");
inline const QString kDateTime = QStringLiteral("12/28/2026 11:57:00 PM");
inline const QString kHospitalNumber = QStringLiteral("2400012345");
inline const QString kPatientNumber = QStringLiteral("500001234B");
inline const QString kRequestNumber = QStringLiteral("9001234567");
inline const QString kAmount = QStringLiteral("999,999,999.99");
inline const QString kTotal = QStringLiteral("99,999,999,999.99");
// A room as a ward names it, its station and number; an official receipt's
// number and a charge slip's number at the ten characters of the suite's
// numbers, a slip number as the counter writes it, its letter before and its
// department after.
inline const QString kRoom = QStringLiteral("ICU-1234");
inline const QString kReceipt = QStringLiteral("OR12345678");
inline const QString kSlip = QStringLiteral("C1234567ZQ");
// An age in years, a sex ("M" or "F"), the widest of the eight blood groups,
// a height or weight as a measure of three digits and two decimals.
inline const QString kAge = QStringLiteral("100");
inline const QString kSex = QStringLiteral("M");
inline const QString kBloodType = QStringLiteral("AB+");
inline const QString kMeasure = QStringLiteral("188.50");

// How the check knows a value box.
struct Known {
    std::optional<Column> column;   // the stored text it shows
    int held = 0;                   // or the width the program's table of boxes holds it to
    QString bound;                  // or the widest text of its bound
    bool caption = false;           // or it is a caption the window writes, checked as it stands
    QString leftOut;                // or why the check leaves it out
};

// A control that shows a value to be read, not typed over: a line box or text
// box the user cannot type in (read-only, or disabled until the window
// enables it), a picked-name box, or a label with a panel frame (a caption
// label, whose text the design gives, has none).  A spin box's or a choice's
// own line is theirs.
inline bool isValueBox(const QWidget& w) {
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    if (w.objectName().isEmpty() || w.objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (qobject_cast<const ui::PickedNameBox*>(&w))
        return true;
    if (const auto* e = qobject_cast<const QLineEdit*>(&w))
        return e->isReadOnly() || !e->isEnabled();
    if (const auto* t = qobject_cast<const QTextEdit*>(&w))
        return t->isReadOnly() || !t->isEnabled();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(&w))
        return t->isReadOnly() || !t->isEnabled();
    if (const auto* l = qobject_cast<const QLabel*>(&w))
        return l->frameShape() != QFrame::NoFrame;
    return false;
}

// A label of the design without a panel frame or a picture: a caption, or a
// line the program writes a text into.
inline bool isPlainLabel(const QWidget& w) {
    const auto* l = qobject_cast<const QLabel*>(&w);
    if (!l || l->frameShape() != QFrame::NoFrame || !l->pixmap().isNull())
        return false;
    if (w.objectName().isEmpty() || w.objectName().startsWith(QLatin1String("qt_")))
        return false;
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    return true;
}

// The texts of a window's plain labels as the window is made, before it
// opens: the design's captions, and those its making writes.
using LabelTexts = QHash<QString, QString>;
inline LabelTexts labelTexts(const QWidget& window) {
    LabelTexts out;
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (isPlainLabel(*l))
            out.insert(l->objectName(), l->text());
    return out;
}

// A plain label the program writes a text into: once the window is opened
// and filled it shows a text other than the one it had as the window was
// made (a label made after the window, any text).
inline bool isWrittenLabel(const QWidget& w, const LabelTexts& asMade) {
    if (!isPlainLabel(w))
        return false;
    const QString text = static_cast<const QLabel&>(w).text();
    const auto made = asMade.constFind(w.objectName());
    return made == asMade.cend() ? !text.isEmpty() : *made != text;
}

namespace detail {

inline QString key(const QString& window, const QWidget& w) { return window + QLatin1Char('/') + w.objectName(); }

// A table's entry for a window's control: by the control's place, else by
// the field a shared patient header gives it, else by its name.
template <class T>
std::optional<T> lookUp(const QHash<QString, T>& byPlace, const QHash<QString, T>& byName, const QString& window,
                        const QWidget& w) {
    if (const auto own = byPlace.constFind(key(window, w)); own != byPlace.cend())
        return *own;
    const QString field = w.property("patientField").toString().toLower();
    if (!field.isEmpty() && byName.contains(field))
        return byName.value(field);
    const QString name = w.objectName().toLower();
    if (byName.contains(name))
        return byName.value(name);
    return std::nullopt;
}

inline void insertAll(QHash<QString, QString>& m, std::initializer_list<const char*> keys, const QString& value) {
    for (const char* k : keys)
        m.insert(QLatin1String(k), value);
}

// The stored texts, by a window's control where it shows a column of its own,
// else by the control's name or the field a shared patient header gives it.
inline std::optional<Column> columnOf(const QString& window, const QWidget& w) {
    static const QHash<QString, Column> byPlace = [] {
        const QString walkIn = QStringLiteral("PATIENT_DATA.tbCashPatient");
        const QString user = QStringLiteral("PASSWORD.tbPasswordMaster");
        const QString notice = QStringLiteral("STATION.tbNurseDischargeNotice");
        const QString master = QStringLiteral("PATIENT_DATA.tbMaster");
        const QString doctor = QStringLiteral("BUILD_FILE.tbCoDoctor");
        const QString logBook = QStringLiteral("STATION.tbNurseLogBook");
        QHash<QString, Column> m{
            {QStringLiteral("frmOutPatient/txtHouse"), one(walkIn, QStringLiteral("Address1"))},
            {QStringLiteral("frmOutPatient/txtBarangay"), one(walkIn, QStringLiteral("Address2"))},
            // A visit's company: its name alone.
            {QStringLiteral("frmOutRequest/txtCompany"), one(QStringLiteral("BUILD_FILE.tbCoCompany"), QStringLiteral("Company"))},
            // The clearing user: the code stored, or "(code) name" of the
            // user who clears.
            {QStringLiteral("frmClearPatient/txtClearedBy"),
             {user,
              {{QStringLiteral("("), QStringLiteral("EmployeeID")}, {QStringLiteral(") "), QStringLiteral("Lastname")},
               {QStringLiteral(", "), QStringLiteral("FirstName")}, {QStringLiteral(" "), QStringLiteral("Middlename")}}}},
            {QStringLiteral("frmClearPatient/txtDischargeNurse"), one(notice, QStringLiteral("DischargeNurse"))},
            {QStringLiteral("frmClearPatient/txtRemarks"), one(notice, QStringLiteral("Remarks"))},
            {QStringLiteral("frmUserLogs/txtUserID"), one(user, QStringLiteral("EmployeeID"))},
            {QStringLiteral("frmUserLogs/txtName"), joinedName(user)},
            {QStringLiteral("frmUserRights/txtEmployee"), joinedName(user)},
            // The main window's status bar: the logged-in user after "USER: ".
            {QStringLiteral("frmMainMenu/StatusPanel1"), {user, {{QStringLiteral("USER: "), QStringLiteral("Lastname")},
                                                                 {QStringLiteral(", "), QStringLiteral("FirstName")},
                                                                 {QStringLiteral(" "), QStringLiteral("Middlename")}}}},
            {QStringLiteral("frmUserLogs/txtActivities"), one(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogin"), QStringLiteral("Remarks"))},
            {QStringLiteral("frmPrecautions/txtPrecautions"), one(QStringLiteral("PATIENT_DATA.tbPatientHistory"), QStringLiteral("Precautions"))},
            {QStringLiteral("frmResult/txtResult"), one(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), QStringLiteral("Interpretation"))},
            {QStringLiteral("frmCashPatient/lblPatientName"), joinedName(master)},
            // The posted items' patient, each text after a blank: the
            // doctor "DR. First Last", the room and station each with its
            // description.
            {QStringLiteral("frmListPosted/lblName"), {master, {{QStringLiteral(" "), QStringLiteral("LastName")},
                                                                {QStringLiteral(", "), QStringLiteral("FirstName")},
                                                                {QStringLiteral(" "), QStringLiteral("MiddleName")}}}},
            {QStringLiteral("frmListPosted/lblDoctor"), {doctor, {{QStringLiteral(" DR. "), QStringLiteral("FirstName")},
                                                                  {QStringLiteral(" "), QStringLiteral("LastName")}}}},
            {QStringLiteral("frmListPosted/lblRoom"), {QStringLiteral("BUILD_FILE.tbCoRoom"),
                                                       {{QStringLiteral(" "), QStringLiteral("RoomID")},
                                                        {QStringLiteral(" - "), QStringLiteral("Description")}}}},
            {QStringLiteral("frmListPosted/lblStation"), {QStringLiteral("BUILD_FILE.tbCoStation"),
                                                          {{QStringLiteral(" "), QStringLiteral("StationID")},
                                                           {QStringLiteral(" - "), QStringLiteral("Station")}}}},
            // Post Returned Medicines' patient and doctor as the return list
            // joins them, each before a blank, and the pending returns' copy.
            {QStringLiteral("frmReturn/lblPatInfo_2"), {master, joinedName(master).parts, QStringLiteral(" ")}},
            {QStringLiteral("frmReturn/lblPatInfo_3"), {doctor, joinedName(doctor).parts, QStringLiteral(" ")}},
            {QStringLiteral("frmPendingReturnedItems/lblPName"), {master, joinedName(master).parts, QStringLiteral(" ")}},
            {QStringLiteral("frmPendingReturnedItems/lblDoctor"), {doctor, joinedName(doctor).parts, QStringLiteral(" ")}},
            // The revenue codes' hospital: its name.
            {QStringLiteral("frmSearch/lblHospital"), one(QStringLiteral("PATIENT_DATA.tbHospitalInfo"), QStringLiteral("Company"))},
            // Package charges' details of the chosen request, each between
            // "<" and ">": the patient's joined name, the exam, the package.
            {QStringLiteral("frmListOfPackage/lblDetails_2"), {master, {{QStringLiteral("<"), QStringLiteral("LastName")},
                                                                         {QStringLiteral(", "), QStringLiteral("FirstName")},
                                                                         {QStringLiteral(" "), QStringLiteral("MiddleName")}},
                                                                QStringLiteral(">")}},
            {QStringLiteral("frmListOfPackage/lblDetails_3"), {logBook, {{QStringLiteral("<"), QStringLiteral("Description")}}, QStringLiteral(">")}},
            {QStringLiteral("frmListOfPackage/lblDetails_4"), {logBook, {{QStringLiteral("<"), QStringLiteral("Packageid")}}, QStringLiteral(">")}},
        };
        // The charge forms' holiday greeting, and their legends of the
        // medicines' and supplies' revenue codes.
        const QString revenue = QStringLiteral("BUILD_FILE.tbCoRevenueCode");
        for (const char* form : {"frmRequest", "frmOutRequest", "frmReceivableRequest", "frmAssessment"})
            m.insert(QLatin1String(form) + QStringLiteral("/lblHoliday"),
                     one(QStringLiteral("BUILD_FILE.tbCoHoliday"), QStringLiteral("HolidayGreeting")));
        for (const char* form : {"frmRequest", "frmOutRequest", "frmReceivableRequest"}) {
            m.insert(QLatin1String(form) + QStringLiteral("/lblPH"),
                     {revenue, {{QString(), QStringLiteral("RevenueID")}}, QStringLiteral(" - Orvan Meds")});
            m.insert(QLatin1String(form) + QStringLiteral("/lblCS"),
                     {revenue, {{QString(), QStringLiteral("RevenueID")}}, QStringLiteral(" - Orvan Supplies")});
        }
        return m;
    }();
    static const QHash<QString, Column> byName = [] {
        const QString master = QStringLiteral("PATIENT_DATA.tbMaster");
        const QString exam = QStringLiteral("BUILD_FILE.tbCoVekExam");
        QHash<QString, Column> m;
        for (const char* n : {"txtlname", "txtsname", "txtlastname", "lastname"})
            m.insert(QLatin1String(n), one(master, QStringLiteral("LastName")));
        for (const char* n : {"txtfname", "txtfirstname", "firstname"})
            m.insert(QLatin1String(n), one(master, QStringLiteral("FirstName")));
        for (const char* n : {"txtmname", "txtmiddlename", "middlename"})
            m.insert(QLatin1String(n), one(master, QStringLiteral("MiddleName")));
        for (const char* n : {"txtpatname", "txtpatientname", "txtpname", "name"})
            m.insert(QLatin1String(n), joinedName(master));
        for (const char* n : {"txthouse"})
            m.insert(QLatin1String(n), one(master, QStringLiteral("HouseStreet")));
        for (const char* n : {"txtbarangay"})
            m.insert(QLatin1String(n), one(master, QStringLiteral("Barangay")));
        for (const char* n : {"txttown"})
            m.insert(QLatin1String(n), joined(master, QStringLiteral("Town"), QStringLiteral(", "), QStringLiteral("Province")));
        // A patient's company: its account number, " - " and its name.
        for (const char* n : {"txtcompany", "company"})
            m.insert(QLatin1String(n), joined(QStringLiteral("BUILD_FILE.tbCoCompany"), QStringLiteral("AccountNum"),
                                              QStringLiteral(" - "), QStringLiteral("Company")));
        for (const char* n : {"txtexamname", "txtexam", "txtdesc"})
            m.insert(QLatin1String(n), one(exam, QStringLiteral("VekExam")));
        for (const char* n : {"txtdoctor", "txtdoctorname", "txtorvanologist"})
            m.insert(QLatin1String(n), joinedName(QStringLiteral("BUILD_FILE.tbCoDoctor")));
        // The technician's name: the user master's three names.
        m.insert(QStringLiteral("txtusername"), joinedName(QStringLiteral("PASSWORD.tbPasswordMaster")));
        return m;
    }();
    return lookUp(byPlace, byName, window, w);
}

// The bounds, by a window's control or by the control's name (or its
// patient header's field).
inline QString boundOf(const QString& window, const QWidget& w) {
    static const QHash<QString, QString> byPlace = [] {
        QHash<QString, QString> m;
        // The rights settings' item: a number of one or two digits, or "(NEW)".
        m.insert(QStringLiteral("frmProgSettings/txtCode"), QStringLiteral("(NEW)"));
        // The main window's server: a host's name at its longest, 253
        // characters, after "SERVER: ".
        m.insert(QStringLiteral("frmMainMenu/StatusPanel2"), QStringLiteral("SERVER: ") + wide(253, Shape::LongWord));
        // Send Request to Pharmacy's admission date: an admission's date, or a
        // visit's moment as the visit's row gives it.
        m.insert(QStringLiteral("frmSendPharmacy/txtAdmDate"), QStringLiteral("2026-12-28T11:57:00"));
        // The request entries' room: a room class of two characters, or "OPD".
        for (const char* form : {"frmPHEntry", "frmCSEntry"})
            m.insert(QLatin1String(form) + QStringLiteral("/txtRoomNo"), QStringLiteral("OPD"));
        // The posted items' patient, each text after a blank.
        const QString posted = QStringLiteral("frmListPosted/");
        for (const auto& [box, bound] : {std::pair{"lblAdmission", kPatientNumber}, std::pair{"txtFind", kPatientNumber},
                                         std::pair{"lblHospital", kHospitalNumber},
                                         std::pair{"lblAge", kAge}, std::pair{"lblSex", kSex}})
            m.insert(posted + QLatin1String(box), QLatin1Char(' ') + bound);
        for (const char* box : {"lblTotalPosted", "lblTotalReturn", "lblAdjusted", "lblTotal", "lblDiscount"})
            m.insert(posted + QLatin1String(box), kTotal);
        // Post Returned Medicines' patient, each text before a blank, and the
        // pending returns' copy of it.
        const QString returns = QStringLiteral("frmReturn/lblPatInfo_");
        for (const auto& [box, bound] : {std::pair{0, kHospitalNumber}, std::pair{4, kRoom}, std::pair{5, QStringLiteral("CM12345678")},
                                         std::pair{7, kAge}, std::pair{8, kSex}, std::pair{9, kPatientNumber}})
            m.insert(returns + QString::number(box), bound + QLatin1Char(' '));
        m.insert(returns + QStringLiteral("6"), kTotal + QLatin1Char(' '));
        const QString pending = QStringLiteral("frmPendingReturnedItems/");
        for (const auto& [box, bound] : {std::pair{"lblIdNum", kPatientNumber}, std::pair{"lblHospNo", kHospitalNumber},
                                         std::pair{"lblRoom", kRoom}, std::pair{"lblAge", kAge}, std::pair{"lblSex", kSex}})
            m.insert(pending + QLatin1String(box), bound + QLatin1Char(' '));
        // Package charges' details of the chosen request, each between "<"
        // and ">": the hospital number, the admission, the request's date,
        // its charge slip.
        const QString package = QStringLiteral("frmListOfPackage/lblDetails_");
        for (const auto& [box, bound] : {std::pair{0, kHospitalNumber}, std::pair{1, kPatientNumber}, std::pair{5, kDateTime},
                                         std::pair{6, kSlip}})
            m.insert(package + QString::number(box), QLatin1Char('<') + bound + QLatin1Char('>'));
        return m;
    }();
    static const QHash<QString, QString> byName = [] {
        QHash<QString, QString> m;
        const auto add = [&m](std::initializer_list<const char*> names, const QString& bound) { insertAll(m, names, bound); };
        add({"txtbdate", "txtbirth"}, kDate);
        add({"txtadmdate", "txttransdate", "txtnoticedate", "txtorderdate", "txtcleardate", "txtlogin", "txtlogout",
             "admissiondate", "dischargedate"},
            kDateTime);
        add({"txthospnum", "txthospno", "hospitalnumber"}, kHospitalNumber);
        add({"txtidnum", "txtadmno", "txtopdno"}, kPatientNumber);
        add({"txtrequestnum"}, kRequestNumber);
        add({"txtroom", "txtroomno", "room"}, kRoom);
        add({"txtage"}, kAge);
        add({"txtsex"}, kSex);
        add({"txtbloodtype"}, kBloodType);
        add({"txtheight", "txtweight"}, kMeasure);
        add({"txtorno", "txtornumber"}, kReceipt);
        add({"txtcslip", "txtrefnum"}, kSlip);
        // A price, a receipt's amount: a row's; a gross, a bill, a balance: a total's.
        add({"txtamount", "txtprice"}, kAmount);
        add({"txtgross", "txthospbill", "txttotalcdf", "txtpaidcdf", "txtcdfbalance", "txtnethospbill"}, kTotal);
        return m;
    }();
    return lookUp(byPlace, byName, window, w).value_or(QString());
}

// A caption the window writes itself, checked as it stands: a blood gas
// form's normal ranges (empty where a value has none), and the labels whose
// texts the program composes of its own captions, each with what it shows.
inline bool isCaption(const QString& window, const QWidget& w) {
    if (w.objectName().startsWith(QLatin1String("txtNormal_")))
        return true;
    static const QHash<QString, QString> written = [] {
        QHash<QString, QString> m;
        const auto add = [&m](std::initializer_list<const char*> labels, const QString& what) { insertAll(m, labels, what); };
        add({"frmSearch/lblTitle", "frmSearch/lblSTitle", "frmPatientList/lblTitle", "frmRegisteredOPD/lblTitle",
             "frmReceivableSearch/lblLabel_0", "frmDisplayOutPatient/lblTitle", "frmDisplayOutPatient/lblSTitle"},
            QStringLiteral("a list's caption, one its opener gives, with blanks after it"));
        add({"frmDisplayOutPatient/lblHelpTip"}, QStringLiteral("the help its opener gives"));
        add({"frmPHEntry/lblMessage", "frmCSEntry/lblMessage"}, QStringLiteral("the prompt of the column being typed"));
        add({"frmPharmacyRequest/lblPharmacy"}, QStringLiteral("\"Pharmacy Menu\" or \"Supplies Menu\""));
        add({"frmPHPostReturn/Label2", "frmCSRPostReturn/Label2"}, QStringLiteral("the returns list's title"));
        add({"frmMainMenu/lblSubMenus"}, QStringLiteral("a menu command's caption"));
        add({"frmMainMenu/labelnext"}, QStringLiteral("\"Today is Holiday\" typed out a letter at a time"));
        add({"frmMainMenu/StatusPanel3", "frmMainMenu/StatusPanel4"},
            QStringLiteral("the date and the time, in a panel kept as wide as the widest time"));
        return m;
    }();
    if (written.contains(detail::key(window, w)))
        return true;
    // A result form's captions of its values as the site names them: the
    // value, its normal range, its critical values, its rows of ages.
    static const QStringList sites = {QStringLiteral("frmResultVer3"), QStringLiteral("frmResult_FOLM"),
                                      QStringLiteral("frmABGResult_ZUL"), QStringLiteral("frmVBG_ZUL")};
    if (sites.contains(window))
        for (const char* prefix : {"lblEntry_", "lblNormal_", "lblCritical_", "lblAge_", "lblAgeRange_"})
            if (w.objectName().startsWith(QLatin1String(prefix)))
                return true;
    return false;
}

// The one list of value boxes the check leaves out, each with its reason.
inline QString leftOutOf(const QString& window, const QWidget& w) {
    static const QHash<QString, QString> leftOut = [] {
        QHash<QString, QString> m;
        const auto add = [&m](std::initializer_list<const char*> boxes, const QString& why) { insertAll(m, boxes, why); };
        add({"frmCommunication/shpPrinted", "frmTransaction/shpCash", "frmTransaction/shpOut"},
            QStringLiteral("a colour key: a framed swatch with no text"));
        add({"frmStandBy/Label1", "frmStandBy/Label2"}, QStringLiteral("the lock screen's coloured bands, with no text"));
        add({"frmStandBy/Label3"}, QStringLiteral("the design's caption \"STAND BY\""));
        add({"frmAssessment/txtEntry", "frmPHEntry/txtEntry", "frmCSEntry/txtEntry", "frmOutPatient/txtEntry"},
            QStringLiteral("a grid's cell editor: the grid checks measure its column"));
        add({"frmPatientLedger/lblRequestEntry_1", "frmPatientLedger/lblRequestEntry_4", "frmRePrinting/lblRequestEntry_1",
             "frmRePrinting/lblRequestEntry_2", "frmRePrinting/lblRequestEntry_3", "frmPHEntry/txtAgeSex",
             "frmCSEntry/txtAgeSex", "frmReturn/lblPatInfo_1", "frmPendingReturnedItems/lblStation"},
            QStringLiteral("never written: the design's box stays empty"));
        add({"frmABGResult_ZUL/txtCaseNum", "frmVBG_ZUL/txtCaseNum"}, QStringLiteral("hidden, never shown"));
        add({"frmCancelResult/txtReason"}, QStringLiteral("the reason typed once a result is found, locked before"));
        add({"frmProgSettings/txtDescription"},
            QStringLiteral("typed after Add or Edit; while locked it shows the row picked in the list above it, whole there"));
        return m;
    }();
    return leftOut.value(key(window, w));
}

} // namespace detail

// How the check knows the value box `w` of `window` (nothing known: none).
inline Known knownOf(const QString& window, const QWidget& w) {
    Known k;
    k.leftOut = detail::leftOutOf(window, w);
    if (!k.leftOut.isEmpty())
        return k;
    k.column = detail::columnOf(window, w);
    if (!k.column)
        k.held = ui::boxColumnWidth(window, w.objectName());
    if (!k.column && !k.held)
        k.bound = detail::boundOf(window, w);
    if (!k.column && !k.held && k.bound.isEmpty())
        k.caption = detail::isCaption(window, w);
    return k;
}

inline bool isKnown(const Known& k) {
    return k.column || k.held > 0 || !k.bound.isEmpty() || k.caption || !k.leftOut.isEmpty();
}

// The value boxes of `window`, and the plain labels it writes (`asMade`:
// its labels' texts as it was made), that the check does not know, one
// fault each, naming the window and the box.
inline QStringList unknownBoxes(const QString& window, const QWidget& w, const LabelTexts& asMade) {
    QStringList out;
    for (const QWidget* c : w.findChildren<QWidget*>())
        if ((isValueBox(*c) || isWrittenLabel(*c, asMade)) && !isKnown(knownOf(window, *c)))
            out << QStringLiteral("%1: %2 shows a value the window check does not know (no column, bound or reason)")
                       .arg(window, c->objectName());
    return out;
}

// The column a control of the design shows (none: none known).
inline std::optional<Column> columnOf(const QString& window, const QWidget& w) { return detail::columnOf(window, w); }

inline QString textOf(const QWidget& w) {
    if (const auto* t = qobject_cast<const QTextEdit*>(&w))
        return t->toPlainText();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(&w))
        return t->toPlainText();
    return w.property("text").toString();
}

// The text as the window gives it: a picked-name box shows it as picked.
inline void setTextOf(QWidget& w, const QString& text) {
    if (auto* p = qobject_cast<ui::PickedNameBox*>(&w))
        p->showPicked(text);
    else if (auto* t = qobject_cast<QTextEdit*>(&w))
        t->setPlainText(text);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(&w))
        t->setPlainText(text);
    else
        w.setProperty("text", text);
}

} // namespace orvan::test::columnValues

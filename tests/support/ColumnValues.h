#pragma once
// Texts as wide as the columns they come from.  Each control of the design
// that shows a stored text to be read (a label, a box the user cannot type
// in, a read-only text view) is named by the column it shows, and its width
// is read from the database the suite made, so a column made wider (or a
// window showing one) is checked at the new width without a word here.  The
// codes (hospital, admission and room numbers) are digits: the filled
// windows' check draws them at their widest digits.
//
// A column's widest value is drawn in wide letters ("W" and "M") in two
// shapes: words of nine letters, the way a name or an exam is written, and
// one word as long as a line will take (a single long word, up to twenty
// letters within a longer text, the column's whole width within a short one).
// Each ends in a mark of its own ("9"), so a cut end shows.
#include "platform/database/Connection.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTextEdit>

#include "platform/widgets/PickedNameBox.h"
#include <QWidget>
#include <optional>

namespace orvan::test::columnValues {

// A stored text: one column, or a person's three names joined
// "Last, First Middle" as the suite's name function joins them.
struct Column {
    QString table;   // DATABASE.table
    QString column;
    bool joinedName = false;   // the table's LastName, FirstName and MiddleName
    QString joinedWith = {};   // a second column shown after the first and the separator
    QString separator = QStringLiteral(", ");
};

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

inline int width(db::Connection& c, const Column& col) {
    if (!col.joinedWith.isEmpty())
        return columnWidth(c, col.table, col.column) + int(col.separator.size()) + columnWidth(c, col.table, col.joinedWith);
    if (!col.joinedName)
        return columnWidth(c, col.table, col.column);
    return columnWidth(c, col.table, QStringLiteral("LastName")) + 2 + columnWidth(c, col.table, QStringLiteral("FirstName")) +
           1 + columnWidth(c, col.table, QStringLiteral("MiddleName"));
}

enum class Shape { Words, LongWord };

// `n` wide letters in the shape asked for, ending in "9".
inline QString wide(int n, Shape shape) {
    if (n <= 0)
        return {};
    const int word = shape == Shape::Words ? 9 : n <= 60 ? n : 20;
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

// The column a control of the design shows, by its window and name where a
// window shows a wider column of its own (a walk-in's street and barangay),
// else by its name (or the field a shared patient header gives it).
inline std::optional<Column> columnOf(const QString& window, const QWidget& w) {
    static const QHash<QString, Column> byPlace = [] {
        const QString walkIn = QStringLiteral("PATIENT_DATA.tbCashPatient");
        return QHash<QString, Column>{
            {QStringLiteral("frmOutPatient/txtHouse"), {walkIn, QStringLiteral("Address1")}},
            {QStringLiteral("frmOutPatient/txtBarangay"), {walkIn, QStringLiteral("Address2")}},
        };
    }();
    static const QHash<QString, Column> byName = [] {
        const QString master = QStringLiteral("PATIENT_DATA.tbMaster");
        const QString exam = QStringLiteral("BUILD_FILE.tbCoVekExam");
        QHash<QString, Column> m;
        for (const char* n : {"txtlname", "txtsname", "txtlastname", "lastname"})
            m.insert(QLatin1String(n), {master, QStringLiteral("LastName")});
        for (const char* n : {"txtfname", "txtfirstname", "firstname"})
            m.insert(QLatin1String(n), {master, QStringLiteral("FirstName")});
        for (const char* n : {"txtmname", "txtmiddlename", "middlename"})
            m.insert(QLatin1String(n), {master, QStringLiteral("MiddleName")});
        for (const char* n : {"txtpatname", "txtpatientname", "txtpname", "name"})
            m.insert(QLatin1String(n), {master, {}, true});
        for (const char* n : {"txthouse"})
            m.insert(QLatin1String(n), {master, QStringLiteral("HouseStreet")});
        for (const char* n : {"txtbarangay"})
            m.insert(QLatin1String(n), {master, QStringLiteral("Barangay")});
        for (const char* n : {"txttown"})
            m.insert(QLatin1String(n), {master, QStringLiteral("Town"), false, QStringLiteral("Province")});
        for (const char* n : {"txtcompany"})
            m.insert(QLatin1String(n), {QStringLiteral("BUILD_FILE.tbCoCompany"), QStringLiteral("Company")});
        // A patient header's company: its account number, "-" and its name.
        m.insert(QStringLiteral("company"), {QStringLiteral("BUILD_FILE.tbCoCompany"), QStringLiteral("AccountNum"), false,
                                             QStringLiteral("Company"), QStringLiteral("-")});
        for (const char* n : {"txtexamname", "txtexam", "txtdesc"})
            m.insert(QLatin1String(n), {exam, QStringLiteral("VekExam")});
        for (const char* n : {"txtdoctor", "txtdoctorname", "txtorvanologist"})
            m.insert(QLatin1String(n), {QStringLiteral("BUILD_FILE.tbCoDoctor"), {}, true});
        return m;
    }();
    if (const auto own = byPlace.constFind(window + QLatin1Char('/') + w.objectName()); own != byPlace.cend())
        return *own;
    const QString field = w.property("patientField").toString().toLower();
    if (!field.isEmpty() && byName.contains(field))
        return byName.value(field);
    const QString name = w.objectName().toLower();
    if (byName.contains(name))
        return byName.value(name);
    return std::nullopt;
}

// A control that shows a stored value to be read, not typed over.
inline bool readOnlyShown(const QWidget& w) {
    if (qobject_cast<const QLabel*>(&w))
        return true;
    if (const auto* e = qobject_cast<const QLineEdit*>(&w))
        return e->isReadOnly() || !e->isEnabled();
    const auto* t = qobject_cast<const QTextEdit*>(&w);
    return t && (t->isReadOnly() || !t->isEnabled());
}

inline QString textOf(const QWidget& w) {
    if (const auto* t = qobject_cast<const QTextEdit*>(&w))
        return t->toPlainText();
    return w.property("text").toString();
}

// The text as the window gives it: a picked-name box shows it as picked.
inline void setTextOf(QWidget& w, const QString& text) {
    if (auto* p = qobject_cast<ui::PickedNameBox*>(&w))
        p->showPicked(text);
    else if (auto* t = qobject_cast<QTextEdit*>(&w))
        t->setPlainText(text);
    else
        w.setProperty("text", text);
}

} // namespace orvan::test::columnValues

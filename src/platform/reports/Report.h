#pragma once
// An opened report: a template with its tables logged on, its parameter
// fields bound, and (once run) the rows its queries returned and the pages
// they make.  The program holds the one report in use in
// modGlobals.gobjReport; the viewer, the printer and the exports all read it.
#include "platform/database/Recordset.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Template.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::reports {

struct ParameterField {
    QString name;
    ParamType type = ParamType::Text;
    bool defaultToday = false;
    bool defaultUser = false;
    QVariant value;                 // the current value, converted to the type
    bool hasCurrentValue = false;

    // Throws ReportError when a date or number field cannot take the value.
    void setCurrentValue(const QVariant& v);
    void clearCurrentValue() { value = QVariant(); hasCurrentValue = false; }
};

struct ReportTable {
    QString alias;
    QString location;               // as the template gives it, or relocated
    QString logOnDatabase;          // the database the table was logged on with

    // The name a query reads: DATABASE.table (a location's owner part is
    // dropped; a location without a database resolves in the log-on one).
    QString sqlName() const;
};

// What the queries returned.
struct ReportData {
    db::Recordset rows;                       // the detail query
    QHash<QString, db::Recordset> named;      // lower-case query name -> result
};

class Report {
public:
    Report(Template t, QString filePath);

    // Opens the template file (found whatever the case of its name, see
    // ReportFiles.h).  Throws ReportError when it is missing or unreadable.
    static std::shared_ptr<Report> open(const QString& path);

    const Template& tmpl() const { return m_template; }
    const QString& filePath() const { return m_filePath; }
    QString title() const { return m_template.title; }

    // The text properties the program sets on every report it opens.
    void setHospitalName(const QString& s) { m_hospitalName = s; invalidate(); }
    void setHospitalAddress(const QString& s) { m_hospitalAddress = s; invalidate(); }
    // The logged-in user's name, which a text parameter declared "=user"
    // takes when the caller gives it no value.
    void setUserName(const QString& s) { m_userName = s; invalidate(); }
    const QString& hospitalName() const { return m_hospitalName; }
    const QString& hospitalAddress() const { return m_hospitalAddress; }

    // The flag the direct-print path turns off: the engine never prompts for
    // parameter values, so it is recorded and nothing more.
    bool enableParameterPrompting = true;

    // Tables and log-on.
    QVector<ReportTable>& tables() { return m_tables; }
    const QVector<ReportTable>& tables() const { return m_tables; }
    ReportTable* table(const QString& alias);
    void logOnTable(int index, db::Connection* connection, const QString& database);
    // Everything from the location's first point on stays; the database goes
    // in front.  A location without a point is kept as it is.
    void relocateTable(int index, const QString& database);
    static QString relocated(const QString& location, const QString& database);
    db::Connection* connection() const { return m_connection; }
    // The connection the queries run on (also set by logOnTable).
    void setConnection(db::Connection* c) { m_connection = c; invalidate(); }

    // Parameter fields: the template's list for the values bound by position,
    // else its longest list.
    QVector<ParameterField>& parameterFields() { return m_fields; }
    const QVector<ParameterField>& parameterFields() const { return m_fields; }
    ParameterField* parameterByName(const QString& name);   // case-insensitive; null when absent
    // By position: field i takes value i; fewer values leave the rest without
    // a value, extra values are not used.
    void bindPositional(const QVariantList& values);
    // The value a text or query sees for a parameter (null when unset).
    QVariant parameterValue(const QString& name, bool* found = nullptr) const;

    // Runs the queries on the log-on connection (once; again after a change).
    // Throws ReportError, or db::DbError from the database.
    const ReportData& data();
    // Lays the report out in pages (runs the queries first when needed).
    const RenderedReport& render();
    bool isRendered() const { return m_rendered.has_value(); }
    void invalidate() { m_data.reset(); m_rendered.reset(); }

    // The statement and bound values a query runs as (for tests and errors).
    struct Statement { QString sql; QVariantList params; };
    Statement prepare(const QueryDef& q) const;

private:
    Template m_template;
    QString m_filePath;
    QString m_hospitalName, m_hospitalAddress, m_userName;
    QVector<ReportTable> m_tables;
    QVector<ParameterField> m_fields;
    db::Connection* m_connection = nullptr;
    std::optional<ReportData> m_data;
    std::optional<RenderedReport> m_rendered;
};

} // namespace orvan::reports

/*
 * Holds the helpers shared by the rights, signing and log-viewer forms, built on the program-wide
 * modGlobals state. connection prefers the current user's connection over gcnClinical. sign runs
 * an access-code check supplied by the caller while the window shows as busy, then records or
 * clears the signer in gstrValidatedBy and gstrValidatedByName. bindGrid hands the grid typed
 * records rather than text, and maskWith changes a line edit's password character through a proxy
 * style.
 */
#include "RightsForms.h"
#include "core/ActionTrail.h"
#include "platform/widgets/Failure.h"

#include "AccessCodes.h"
#include "Vb.h"
#include "modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/BusyWindow.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace orvan::core::rightsforms {

// The current user's connection comes first, then gcnClinical; DbError is thrown when neither
// exists.
orvan::db::Connection& connection()
{
    orvan::db::Connection* c = nullptr;
    if (modGlobals.gobjCurrentUser)
        c = modGlobals.gobjCurrentUser->SQLConnection();
    if (!c)
        c = modGlobals.gcnClinical;
    if (!c)
        throw orvan::db::DbError(QStringLiteral("Not connected to the database."));
    return *c;
}

QString currentEmployeeCode()
{
    // modGlobals.employeeCode uses the current user's code and falls back to gstrEmployeeCode.
    return modGlobals.employeeCode();
}

void trail(const QString& note)
{
    orvan::core::trail(note);
}

void failure(const QString& what, const std::exception& e)
{
    orvan::ui::showFailure(what + QStringLiteral(": "), e);
}

QString cellText(const QVariant& v)
{
    // Null and invalid values both give empty text; dates and date-times use the Vb formatters.
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return Vb::DateTimeText(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return Vb::DateText(v.toDate());
    return v.toString();
}

void bindGrid(orvan::ui::FlexGrid* grid, const orvan::db::Recordset& rs, int firstColumn)
{
    // Only the column count is set here; the rows come from setRecords, which receives the field
    // names, the values and the firstColumn offset.
    grid->setCols(firstColumn + rs.fieldCount());
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    // The grid's rows are the records, values typed: dates show as dates.
    std::vector<QVariantList> records;
    // The reserve sizes the vector once for every record.
    records.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList row = rs.row(r);
        // Each null, whatever its type, becomes an empty QVariant, so nulls reach the grid in a
        // single form.
        for (QVariant& v : row)
            if (v.isNull())
                v = QVariant();
        records.push_back(std::move(row));
    }
    grid->setRecords(names, std::move(records), firstColumn);
}

namespace {
// Replaces only the password-character hint with its stored character; every other hint goes to
// the base proxy style.
class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(QChar ch) : m_ch(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_ch.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
private:
    QChar m_ch;
};
} // namespace

void maskWith(QLineEdit* box, QChar ch)
{
    box->setEchoMode(QLineEdit::Password);
    auto* style = new MaskStyle(ch);
    // QWidget::setStyle does not take ownership, so the box as parent frees the style.
    style->setParent(box);
    box->setStyle(style);
}


bool sign(QWidget* window, const QString& userId, const std::function<std::optional<QString>()>& check,
          const QString& refusal)
{
    std::optional<QString> name;
    try {
        // The BusyWindow lives only inside the try block, so it is destroyed before any message
        // box appears, whether check returns or throws.
        orvan::ui::BusyWindow busy(window);
        name = check();
    } catch (const AccessCodes::KeyMissing&) {
        modGlobals.gstrValidatedBy.clear();
        modGlobals.gstrValidatedByName.clear();
        orvan::ui::msg(AccessCodes::keyMissingText(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
        return false;
    } catch (const std::exception& e) {
        modGlobals.gstrValidatedBy.clear();
        modGlobals.gstrValidatedByName.clear();
        failure(QStringLiteral("The access code could not be checked"), e);
        return false;
    }
    // An empty result is a refused code: the name is cleared, the caller's refusal text is shown,
    // and then the ID is cleared.
    if (!name) {
        modGlobals.gstrValidatedByName.clear();
        orvan::ui::msg(refusal, orvan::ui::Buttons::Ok, orvan::ui::Icon::Information, QStringLiteral("Message"));
        modGlobals.gstrValidatedBy.clear();
        return false;
    }
    // The signer fields are set only after a successful check.
    modGlobals.gstrValidatedByName = *name;
    modGlobals.gstrValidatedBy = userId;
    return true;
}

} // namespace orvan::core::rightsforms

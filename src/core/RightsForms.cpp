/*
 * Holds the helpers shared by the rights, signing and log-viewer forms, all working through the
 * program-wide modGlobals state. connection and currentEmployeeCode prefer the current-user object
 * and fall back to the globals. sign runs an access-code check supplied by the caller and writes
 * the signer into gstrValidatedBy and gstrValidatedByName, clearing both whenever signing fails.
 * bindGrid and cellText turn a recordset into grid text, and maskWith changes a line edit's
 * password character through a proxy style.
 */
#include "RightsForms.h"
#include "core/ActionTrail.h"
#include "platform/widgets/Failure.h"

#include "AccessCodes.h"
#include "Vb.h"
#include "modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace orvan::core::rightsforms {

// The current user's connection comes first; gcnClinical is used when there is no current user or
// it has no connection, and DbError is thrown when both are null.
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
    // Without a current user, the stored gstrEmployeeCode is returned.
    return modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->EmployeeCode() : modGlobals.gstrEmployeeCode;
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
    // Null and invalid values both become empty text; dates and date-times go through the Vb
    // formatters, and any other value goes through QVariant::toString.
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
    // One extra row holds the field names. For example, 3 records of 2 fields with firstColumn 1
    // give 4 rows and 3 columns, the fields in columns 1 and 2 and column 0 empty in every row.
    grid->setRows(1 + rs.recordCount());
    grid->setCols(firstColumn + rs.fieldCount());
    for (int c = 0; c < firstColumn; ++c)
        grid->setTextMatrix(0, c, QString());
    for (int f = 0; f < rs.fieldCount(); ++f)
        grid->setTextMatrix(0, firstColumn + f, rs.fieldName(f));
    for (int r = 0; r < rs.recordCount(); ++r) {
        for (int c = 0; c < firstColumn; ++c)
            grid->setTextMatrix(r + 1, c, QString());
        for (int f = 0; f < rs.fieldCount(); ++f)
            grid->setTextMatrix(r + 1, firstColumn + f, cellText(rs.at(r, f)));
    }
}

namespace {
// Answers only the password-character hint with its stored character and hands every other hint to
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
    // QWidget::setStyle does not take ownership, so parenting the style to the box frees it
    // together with the box.
    style->setParent(box);
    box->setStyle(style);
}


bool sign(const QString& userId, const std::function<std::optional<QString>()>& check, const QString& refusal)
{
    std::optional<QString> name;
    try {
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
    // An empty result means the code was checked and refused, which is told with the caller's
    // refusal text.
    if (!name) {
        modGlobals.gstrValidatedByName.clear();
        orvan::ui::msg(refusal, orvan::ui::Buttons::Ok, orvan::ui::Icon::Information, QStringLiteral("Message"));
        modGlobals.gstrValidatedBy.clear();
        return false;
    }
    // The signer fields are written only here, after a successful check.
    modGlobals.gstrValidatedByName = *name;
    modGlobals.gstrValidatedBy = userId;
    return true;
}

} // namespace orvan::core::rightsforms

/*
 * PatientHeader looks up the form's controls once in setUp by their "patientField" property and
 * keeps them in m_fields, keyed by Field; startOver and the key filter depend on that lookup.
 * Enter is caught on the type combo and on the number box: on the type it opens the number box,
 * and in the box it emits entered. setField and clearFields check each control's class, so line
 * edits, labels and ValueBoxes are all written the same way.
 */
#include "PatientHeaderWidget.h"

#include "UpperKeys.h"
#include "platform/suite/PatientRecords.h"
#include "platform/widgets/ValueBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace orvan::patients {

namespace {

// Built on the first call; the keys are the property values a form's controls carry, and any value
// missing here is ignored by setUp.
const QHash<QString, PatientHeader::Field>& fieldNames() {
    using F = PatientHeader::Field;
    static const QHash<QString, F> names = {
        {QStringLiteral("entry"), F::Entry},
        {QStringLiteral("hospitalNumber"), F::HospitalNumber},
        {QStringLiteral("room"), F::Room},
        {QStringLiteral("name"), F::Name},
        {QStringLiteral("company"), F::Company},
        {QStringLiteral("lastName"), F::LastName},
        {QStringLiteral("firstName"), F::FirstName},
        {QStringLiteral("middleName"), F::MiddleName},
        {QStringLiteral("admissionDate"), F::AdmissionDate},
        {QStringLiteral("dischargeDate"), F::DischargeDate},
    };
    return names;
}

} // namespace

PatientHeader::PatientHeader(QWidget* parent) : QWidget(parent) {}

void PatientHeader::setUp(bool typeHolds) {
    m_typeHolds = typeHolds;
    // findChildren walks every descendant; if two controls carry the same field, QHash::insert
    // keeps the last one found.
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString role = w->property("patientField").toString();
        if (role == QLatin1String("patientType"))
            m_type = qobject_cast<QComboBox*>(w);
        else if (fieldNames().contains(role))
            m_fields.insert(fieldNames().value(role), w);
    }
    // The "entry" control must be a QLineEdit; anything else leaves m_entry null and trips the
    // assertion.
    m_entry = qobject_cast<QLineEdit*>(m_fields.value(Field::Entry));
    Q_ASSERT(m_type && m_entry);
    m_type->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    // Index -1 leaves no type chosen until the user picks one or startOver selects "Inpatient".
    m_type->setCurrentIndex(-1);
    // activated fires only on a user's choice, not on setCurrentIndex, which is why startOver
    // calls enableEntry itself.
    connect(m_type, &QComboBox::activated, this, [this] { enableEntry(); });
    m_type->installEventFilter(this);
    m_entry->installEventFilter(this);
    UpperKeys::install(m_entry);
}

// With no type chosen (index -1), this reads as not in-patient.
bool PatientHeader::inPatient() const { return m_type->currentIndex() == 0; }

void PatientHeader::startOver() {
    // m_loading stops enableEntry from moving the focus while the form loads.
    m_loading = true;
    m_type->setCurrentIndex(0);
    enableEntry();
    // Set after enableEntry, so during loading the type stays choosable even when typeHolds is
    // set.
    m_type->setEnabled(true);
    m_loading = false;
}

void PatientHeader::enableEntry() {
    // With typeHolds, choosing a type disables the combo for the rest of the form's life.
    m_type->setEnabled(!m_typeHolds);
    m_entry->setEnabled(true);
    if (!m_loading)
        m_entry->setFocus();
}

void PatientHeader::setField(Field f, const QString& text) {
    // A field the form lacks gives nullptr, which no cast matches, so nothing is written.
    QWidget* w = m_fields.value(f);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* value = qobject_cast<orvan::ui::ValueBox*>(w))
        value->setText(text);
}

void PatientHeader::showAdmission(const orvan::suite::AdmissionObject& a) {
    setField(Field::Entry, a.IdNumber);
    setField(Field::HospitalNumber, a.HospitalNumber);
    setField(Field::Room, a.Room.text());
    setField(Field::Name, a.Patient.LastName + QStringLiteral(", ") + a.Patient.FirstName);
    // An account with no company shows, for example, "number - SELF-PAY".
    setField(Field::Company, a.Account.AccountNumber + QStringLiteral(" - ") +
                                 (a.Account.Company.isEmpty() ? QStringLiteral("SELF-PAY") : a.Account.Company));
}

void PatientHeader::clearFields() {
    for (QWidget* w : std::as_const(m_fields)) {
        if (auto* box = qobject_cast<QLineEdit*>(w))
            box->clear();
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->clear();
        else if (auto* value = qobject_cast<orvan::ui::ValueBox*>(w))
            value->clear();
    }
}

// Return and Enter are consumed on both watched controls; every other key goes on to QWidget's
// filter.
bool PatientHeader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_type)
                enableEntry();
            else if (watched == m_entry)
                emit entered();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvan::patients

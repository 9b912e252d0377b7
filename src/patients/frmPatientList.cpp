/*
 * A patient picker whose listing statement is built from a caller-supplied template, with an
 * optional button to register a cash patient. g_current holds the picker loaded most recently.
 * Unload clears it only if it still points to this picker, and QPointer also nulls it when the
 * widget is deleted. formLoad applies the captions and the check box, shows the walk-in button
 * only when EnableAddPatient is set, and lists at once.
 */
#include "frmPatientList.h"

#include "core/modGlobals.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

using orvan::patients::Statement;

namespace {
QPointer<frmPatientList> g_current;
}

frmPatientList::frmPatientList(QWidget* parent) : PatientPicker(parent) {
    setObjectName(QStringLiteral("frmPatientList"));
    // Created in code rather than by the base form's layout, hidden until formLoad decides.
    cmdAddWalkIn = new QPushButton(QStringLiteral("&Add Cash Patient"), this);
    cmdAddWalkIn->setObjectName(QStringLiteral("cmdAddWalkIn"));
    cmdAddWalkIn->setAutoDefault(false);
    cmdAddWalkIn->hide();
    Form::place(cmdAddWalkIn, 120, 5860, 2200, 450);
    connect(cmdAddWalkIn, &QPushButton::clicked, this, [this] { addCashPatient(); });
}

frmPatientList::~frmPatientList() = default;

frmPatientList* frmPatientList::current() { return g_current.data(); }

// Each marker becomes "?" and its value is appended to params in template order. For example, "X
// '#1','#2',#3" with "1", "N" and "ab" gives "X ?,?,?" with params "1", "N", "ab". The quoted
// alternative matches first at a quote, so the quotes go with the marker. A repeated marker adds
// its value again, and a template with no markers keeps its text with no params.
Statement frmPatientList::spPatientList(const QString& strCurrent, const QString& strType,
                                        const QString& strCriteria) const {
    // Each marker becomes a placeholder, its value bound in the order the
    // markers stand in the template.
    static const QRegularExpression marker(QStringLiteral("'#([123])'|#([123])"));
    Statement st;
    QString text;
    int last = 0;
    auto it = marker.globalMatch(PatientQuery);
    while (it.hasNext()) {
        const auto m = it.next();
        text += PatientQuery.mid(last, m.capturedStart() - last);
        text += QLatin1Char('?');
        const QString n = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        // Marker 1 binds the current flag, 2 the type, and 3 the criteria.
        st.params << (n == QLatin1String("1") ? strCurrent : n == QLatin1String("2") ? strType : strCriteria);
        last = m.capturedEnd();
    }
    text += PatientQuery.mid(last);
    st.text = text;
    return st;
}

Statement frmPatientList::listing(const QString& current, const QString& type, const QString& criteria) const {
    return spPatientList(current, type, criteria);
}

QString frmPatientList::currentFlag() const {
    // The current flag is bound as the text "1" or "0".
    return chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void frmPatientList::formLoad() {
    g_current = this;
    prepare(PatientRecord);
    setWindowTitle(ListCaption);
    lblTitle->setText(ListCaption + QStringLiteral("    "));
    if (CurrentCaption.isEmpty()) {
        chkCurrent->hide();
    } else {
        chkCurrent->setText(CurrentCaption);
        chkCurrent->show();
    }
    cmdAddWalkIn->setVisible(EnableAddPatient);
    SearchPatientList();
}

void frmPatientList::formActivate() {
    if (txtSearch->isVisibleTo(this))
        txtSearch->setFocus();
}

void frmPatientList::formUnload() {
    if (g_current == this)
        g_current = nullptr;
}

void frmPatientList::addCashPatient() {
    // The connection is string-based, so a walk-in window without a registered(QString) signal is
    // only reported at run time.
    orvan::ui::openFormModal(QStringLiteral("frmAddWalkIn"), {}, [this](QWidget& walkIn) {
        // A registration hands its last name back to the picker that opened it.
        connect(&walkIn, SIGNAL(registered(QString)), txtSearch, SLOT(setText(QString)));
    });
    // List again so that the new patient shows at once.
    if (modGlobals.gWalkInWindow.NewEntry)
        SearchPatientList();
}

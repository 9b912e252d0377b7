#include "results/frmResultInq.h"

#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "results/ResultOpenerWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace {
QPointer<frmResultInq> g_open;

QString cellText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return v.toString();
}
} // namespace

frmResultInq* frmResultInq::openWindow() { return g_open.data(); }

void frmResultInq::Repaint() {
    if (frmResultInq* w = g_open.data(); w && w->isVisible()) w->repaint();
}

frmResultInq::frmResultInq(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmResultInq"));
    setWindowTitle(QStringLiteral("List of Results"));
    setTwipsSize(12600, 7200);
    auto* frame = new QGroupBox(QStringLiteral("Patient's Information"), this);
    frame->setObjectName(QStringLiteral("fraPatient"));
    place(frame, 120, 600, 12360, 1200);
    const auto box = [&](QLineEdit*& b, const char* name, const QString& label, int left, int top, int width) {
        auto* l = new QLabel(label, frame);
        place(l, left, top, 1200, 255);
        b = new QLineEdit(frame);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        place(b, left + 1200, top, width, 315);
    };
    box(txtLname, "txtLname", QStringLiteral("Family Name "), 120, 300, 2400);
    box(txtFname, "txtFname", QStringLiteral("Given Name  "), 3840, 300, 2400);
    box(txtMname, "txtMname", QStringLiteral("Middle Name "), 7560, 300, 2400);
    box(txtHospNum, "txtHospNum", QStringLiteral("Hospital No."), 120, 720, 2400);
    box(txtAge, "txtAge", QStringLiteral("Age"), 3840, 720, 900);
    box(txtSex, "txtSex", QStringLiteral("Sex"), 7560, 720, 900);

    tlbView = new QToolButton(this);
    tlbView->setObjectName(QStringLiteral("tlbView"));
    tlbView->setToolTip(QStringLiteral("View Exams"));
    tlbView->setText(QStringLiteral("View"));
    place(tlbView, 120, 60, 900, 420);
    tlbNextPatient = new QToolButton(this);
    tlbNextPatient->setObjectName(QStringLiteral("tlbNextPatient"));
    tlbNextPatient->setToolTip(QStringLiteral("Next Patient"));
    tlbNextPatient->setText(QStringLiteral("Next"));
    place(tlbNextPatient, 1080, 60, 900, 420);

    ssdbgrdExams = new orvan::ui::FlexGrid(this);
    ssdbgrdExams->setObjectName(QStringLiteral("ssdbgrdExams"));
    ssdbgrdExams->setSelectionBehavior(QAbstractItemView::SelectRows);
    ssdbgrdExams->setSelectionMode(QAbstractItemView::SingleSelection);
    place(ssdbgrdExams, 120, 1920, 12360, 4200);
    auto* hint1 = new QLabel(QStringLiteral("Select an exam and click Select Exam,"), this);
    hint1->setObjectName(QStringLiteral("lblHint1"));
    place(hint1, 120, 6180, 6000, 255);
    auto* hint2 = new QLabel(QStringLiteral("or double click the chosen exam to view its contents."), this);
    hint2->setObjectName(QStringLiteral("lblHint2"));
    place(hint2, 120, 6420, 6000, 255);
    cmdProcess = new QPushButton(QStringLiteral("&Select Exam"), this);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdProcess->setAutoDefault(false);
    place(cmdProcess, 9600, 6300, 1400, 420);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    place(cmdExit, 11080, 6300, 1400, 420);

    connect(tlbView, &QToolButton::clicked, this, &frmResultInq::View);
    connect(tlbNextPatient, &QToolButton::clicked, this, &QWidget::close);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdProcess, &QPushButton::clicked, this, &frmResultInq::SelectExam);
    connect(ssdbgrdExams, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { SelectExam(); });
}

frmResultInq::~frmResultInq() = default;

void frmResultInq::formLoad() {
    move(0, 0);
    g_open = this;
    Requestnum.clear();
    orvan::db::Recordset rs;
    try {
        if (modGlobals.gcnClinical)
            rs = modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetpatresult"), {CashPatient, PatHospNum});
    } catch (const orvan::db::DbError& e) {
        orvan::ui::msg(QStringLiteral("The data could not be read: ") + e.message(), orvan::ui::Buttons::Ok,
                       orvan::ui::Icon::None, QStringLiteral("Message"));
    }
    if (rs.isEmpty()) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    txtLname->setText(rs.text(0, QStringLiteral("last name")));
    txtFname->setText(rs.text(0, QStringLiteral("first name")));
    txtMname->setText(rs.text(0, QStringLiteral("middle name")));
    txtHospNum->setText(PatHospNum);
    txtAge->clear();
    txtSex->clear();
    if (CashPatient != QLatin1String("Y")) {
        orvan::suite::PatientMasterObject local;
        orvan::suite::PatientMasterObject* master = &local;
        if (modGlobals.gobjPatientSearch) master = &modGlobals.gobjPatientSearch->PatientMaster;
        else local.setConnection(modGlobals.gcnClinical);
        if (master->LoadPatient(PatHospNum)) {
            txtAge->setText(master->Age);
            txtSex->setText(master->Sex);
        }
    }
    ssdbgrdExams->setRows(1);
    ssdbgrdExams->setCols(5);
    const QStringList heads = {QString(), QStringLiteral("Trans. No."), QStringLiteral("Trans. Date"), QStringLiteral("Exam"),
                               QStringLiteral("User ID")};
    const int widths[] = {500, 1500, 3000, 5000, 2000};
    for (int c = 0; c < 5; ++c) {
        ssdbgrdExams->setTextMatrix(0, c, heads[c]);
        ssdbgrdExams->setColWidth(c, widths[c]);
    }
    ssdbgrdExams->setRows(rs.recordCount() + 1);
    const QStringList fields = {QStringLiteral("Trans. No."), QStringLiteral("trans. date"), QStringLiteral("Exam"),
                                QStringLiteral("user id")};
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < 4; ++c) ssdbgrdExams->setTextMatrix(r + 1, c + 1, cellText(rs.value(r, fields[c])));
    ssdbgrdExams->setRow(1);
    ssdbgrdExams->setCol(1);
}

void frmResultInq::formUnload() {
    if (g_open == this) g_open = nullptr;
}

void frmResultInq::paintEvent(QPaintEvent* e) {
    ++m_repaints;
    orvan::ui::Form::paintEvent(e);
}

void frmResultInq::SelectExam() {
    const int row = ssdbgrdExams->Row();
    if (row < 1) return;
    ssdbgrdExams->setCol(1);
    Requestnum = ssdbgrdExams->TextMatrix(row, 1);
    View();
}

void frmResultInq::View() {
    if (!modGlobals.gcnClinical) return;
    try {
        orvan::results::viewStoredResult(*modGlobals.gcnClinical, modGlobals.gstrClientName, Requestnum,
                                         orvan::results::screenDispatchCalls());
    } catch (const orvan::db::DbError& e) {
        orvan::ui::msg(QStringLiteral("The data could not be read: ") + e.message(), orvan::ui::Buttons::Ok,
                       orvan::ui::Icon::None, QStringLiteral("Message"));
    }
}

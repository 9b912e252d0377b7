#include "core/frmExport.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/DbError.h"
#include "platform/reports/ReportError.h"
#include "platform/widgets/UiService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace orvan;

frmExport::frmExport(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Date Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setTwipsSize(4200, 2550);
    setFixedSize(size());

    lblBanner = new QLabel(QStringLiteral("Report Date   "), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    QFont f = lblBanner->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 3);
    lblBanner->setFont(f);
    lblBanner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblBanner, 120, 90, 3960, 420);

    lblStart = new QLabel(QStringLiteral("Start Date"), this);
    lblStart->setObjectName(QStringLiteral("lblStart"));
    place(lblStart, 240, 720, 1200, 300);
    dtStart = new QDateEdit(this);
    dtStart->setObjectName(QStringLiteral("dtStart"));
    place(dtStart, 1500, 690, 2400, 360);

    lblEnd = new QLabel(QStringLiteral("End Date"), this);
    lblEnd->setObjectName(QStringLiteral("lblEnd"));
    place(lblEnd, 240, 1200, 1200, 300);
    dtEnd = new QDateEdit(this);
    dtEnd->setObjectName(QStringLiteral("dtEnd"));
    place(dtEnd, 1500, 1170, 2400, 360);
    for (QDateEdit* d : {dtStart, dtEnd}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    place(cmdOK, 1500, 1800, 1140, 420);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, 2760, 1800, 1140, 420);

    connect(cmdOK, &QPushButton::clicked, this, &frmExport::cmdOK_Click);
    // The cancel button has no action of its own; Esc or the close box end the dialog.
}

frmExport::~frmExport() = default;

void frmExport::formLoad() {
    const QDate today = modMain::ServerToday();
    dtStart->setDate(today);
    dtEnd->setDate(today);
}

void frmExport::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (qobject_cast<QAbstractButton*>(focusWidget())) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (e->text() == QLatin1String("'")) return;
    ui::Form::keyPressEvent(e);
}

void frmExport::cmdOK_Click() {
    const QString fmt = QStringLiteral("yyyy/MM/dd");
    const QString today = modMain::ServerToday().toString(fmt);
    const QString start = dtStart->date().toString(fmt);
    const QString end = dtEnd->date().toString(fmt);
    if (end > today || start > end) {
        ui::msg(QStringLiteral("Invalid Report Period..."), ui::Buttons::Ok, ui::Icon::None, ui::appTitle());
        return;
    }
    const QString path = modMain::ReportPath(QStringLiteral("\\reports\\OrvanMonthly.rpt"));
    const QVariantList values{dtStart->date().toString(QStringLiteral("MM/dd/yyyy")),
                              dtEnd->date().toString(QStringLiteral("MM/dd/yyyy")), modGlobals.gstrCompany};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        modMain::OpenReport(path, QStringLiteral("CLINICAL_AREA"), values);
    } catch (const reports::ReportError& e) {
        failure = e.message();
    }
    QApplication::restoreOverrideCursor();
    close();
    if (failure.isEmpty()) {
        try {
            modMain::ShowReport(true, QStringLiteral("Orvan Monthly Report"), false);
        } catch (const reports::ReportError& e) {
            failure = e.message();
        } catch (const db::DbError& e) {
            failure = e.message();
        }
    }
    if (!failure.isEmpty())
        ui::msg(modMain::ReportFailureText(path, failure), ui::Buttons::Ok, ui::Icon::Critical);
}

#include "requests/frmCdfViewing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmCdfViewing::frmCdfViewing(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setTwipsSize(5160, 3900);
    setFixedSize(size());

    auto* heading = new QLabel(QStringLiteral("CDF Details"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 2);
    heading->setFont(hf);
    place(heading, 120, 120, 4920, 360);
    const struct { const char* caption; const char* name; QLineEdit** box; } rows[] = {
        {"Hospital Bill :", "txtHospBill", &txtHospBill},
        {"Total CDF :", "txtTotalCDF", &txtTotalCDF},
        {"Utilized CDF :", "txtPaidCDF", &txtPaidCDF},
        {"CDF Balance :", "txtCDFBalance", &txtCDFBalance},
        {"Net Hosp. Bill After CDF :", "txtNetHospBill", &txtNetHospBill},
    };
    int top = 600;
    for (const auto& r : rows) {
        auto* l = new QLabel(QString::fromLatin1(r.caption), this);
        place(l, 120, top + 30, 2400, 255);
        *r.box = new QLineEdit(this);
        (*r.box)->setObjectName(QString::fromLatin1(r.name));
        (*r.box)->setReadOnly(true);
        (*r.box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(*r.box, 2640, top, 2400, 315);
        top += 420;
    }
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    place(cmdClose, 3720, 3300, 1320, 420);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

frmCdfViewing::~frmCdfViewing() = default;

void frmCdfViewing::setFigures(const modCDF::CdfFigures& f) {
    HospBill = f.HospBill;
    TotalCDF = f.TotalCDF;
    PaidCDF = f.PaidCDF;
    CDFBalance = f.CDFBalance;
    NetHospBill = f.NetHospBill;
}

void frmCdfViewing::formLoad() {
    txtHospBill->setText(modCDF::CdfText(HospBill));
    txtTotalCDF->setText(modCDF::CdfText(TotalCDF));
    txtPaidCDF->setText(modCDF::CdfText(PaidCDF));
    txtCDFBalance->setText(modCDF::CdfText(CDFBalance));
    txtNetHospBill->setText(modCDF::CdfText(NetHospBill));
}

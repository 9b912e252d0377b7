/*
 * Shows five fund figures in a fixed-size dialog. setFigures, or direct assignment, fills the
 * public Money fields, and formLoad writes each through modCDF::CdfText into its box, so the
 * figures must be set before the form loads. The close button and Esc only close it.
 */
#include "requests/frmCdfViewing.h"
#include "ui_frmCdfViewing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmCdfViewing::frmCdfViewing(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmCdfViewing>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window keeps the size the designer layout gives it.
    setFixedSize(size());
    // The public pointers alias the generated widgets, which the dialog owns.
    txtHospBill = m_ui->txtHospBill;
    txtTotalCDF = m_ui->txtTotalCDF;
    txtPaidCDF = m_ui->txtPaidCDF;
    txtCDFBalance = m_ui->txtCDFBalance;
    txtNetHospBill = m_ui->txtNetHospBill;
    cmdClose = m_ui->cmdClose;
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // Esc closes the view from any box, as "&Close" does.
    setCloseButton(cmdClose);
    setEscapeKey(EscapeKey::Anywhere);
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

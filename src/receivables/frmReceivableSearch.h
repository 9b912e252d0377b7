#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

// The billed patients, for late charges.
class frmReceivableSearch : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmReceivableSearch(QWidget* parent = nullptr);
    ~frmReceivableSearch() override;

    QString ListCaption;
    QString CurrentCaption;
    QString PatientRecord;

    QLabel* lblHeading = nullptr;
    QCheckBox* chkCurrent = nullptr;
    QLineEdit* txtSearch = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};

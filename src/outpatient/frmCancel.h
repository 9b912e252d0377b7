#pragma once
// The cancellation of a charged request, opened from the result entry list
// in cancel mode.  Its working part comes with the request cancellation.
#include "platform/widgets/Form.h"

class QPushButton;

class frmCancel : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCancel(QWidget* parent = nullptr);
    static frmCancel& Default();

    void setPatHospNum(const QString& v) { m_hospNum = v; }
    void setPatIdNum(const QString& v) { m_idNum = v; }
    void setPatRequestNum(const QString& v) { m_requestNum = v; }

    QPushButton* cmdCancel = nullptr;

    struct Given { QString hospNum, idNum, requestNum; };
    const Given& given() const { return m_given; }

protected:
    void formLoad() override;

private:
    QString m_hospNum, m_idNum, m_requestNum;
    Given m_given;
};

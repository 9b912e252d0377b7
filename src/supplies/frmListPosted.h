#pragma once
#include "platform/widgets/Form.h"

#include <QString>
#include <QStringList>

// The posted items of an admission, opened from the return entry.  Until its
// list comes it is a window that takes its members and keeps what it was
// given, in order.
class frmListPosted : public orvan::ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool isCSRMode READ csrMode WRITE setIsCSRMode)
    Q_PROPERTY(QString IdNum READ idNum WRITE setIdNum)
public:
    explicit frmListPosted(QWidget* parent = nullptr);
    ~frmListPosted() override;

    void setIsCSRMode(bool on);
    void setIdNum(const QString& text);
    bool csrMode() const { return isCSRMode; }
    QString idNum() const { return IdNum; }

    bool isCSRMode = false;
    QString IdNum;
    // "name=value" of every member written, in order.
    QStringList given;
};

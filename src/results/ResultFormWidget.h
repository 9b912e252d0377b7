#pragma once
// The protocol by which every result form is opened: the caller writes the
// request's identity and the opening mode into four write-only members, may
// wish the "  Print Only" button hidden for this opening, and shows the form
// modally.  Writing loads nothing; the form loads when it is shown, with the
// four members as they were last written (they outlive the opening), and a
// load that cannot read them does not open it.
#include "platform/widgets/Form.h"

#include <QString>

class QPushButton;

namespace orvan::results {

class ResultForm : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit ResultForm(QWidget* parent = nullptr);

    void setPatHospNum(const QString& v) { m_hospNum = v; }
    void setPatIdNum(const QString& v) { m_idNum = v; }
    void setPatRequestNum(const QString& v) { m_requestNum = v; }
    void setShowRecord(bool v) { m_showRecord = v; }
    // Hides "  Print Only" for the coming opening only.
    void hidePrintOnly() { m_hidePrintOnly = true; }

signals:
    // A result saved and printed: an open list of results shows it anew.
    void resultPrinted();

protected:
    // The members, for the form's own load and saves.
    const QString& PatHospNum() const { return m_hospNum; }
    const QString& PatIdNum() const { return m_idNum; }
    const QString& PatRequestNum() const { return m_requestNum; }
    bool ShowRecord() const { return m_showRecord; }

    // The form's "  Print Only" button, or nullptr when it has none.
    virtual QPushButton* printOnlyButton() { return nullptr; }
    // The form's load of one opening, run when it is shown.
    virtual void loadResult() = 0;

    void formLoad() final;

private:
    QString m_hospNum, m_idNum, m_requestNum;
    bool m_showRecord = false;
    bool m_hidePrintOnly = false;
};

} // namespace orvan::results

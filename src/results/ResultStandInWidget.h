#pragma once
// A result form whose working part comes with a later piece of work: a real,
// showable window that takes the protocol members, loads at the show and
// keeps what the last opening gave it.
#include "ResultFormWidget.h"

class QPushButton;

namespace orvan::results {

class ResultStandIn : public ResultForm {
    Q_OBJECT
public:
    ResultStandIn(const QString& name, const QString& caption, const QString& purpose, bool hasPrintOnly,
                  QWidget* parent = nullptr);

    QPushButton* cmdPrintOnly = nullptr;   // "  Print Only", on the forms that have it

    struct Given {
        QString hospNum, idNum, requestNum;
        bool showRecord = false;
        bool printOnlyVisible = false;
    };
    // What the last opening was given (its members and Print Only state).
    const Given& given() const { return m_given; }

protected:
    QPushButton* printOnlyButton() override { return cmdPrintOnly; }
    void loadResult() override;

private:
    Given m_given;
};

} // namespace orvan::results

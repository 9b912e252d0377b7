#pragma once
// "ABG Result": the blood-gas result form of site TARIV.  Both lists open it
// as a stored result; it shows the stored result where there is one, else
// the charged request, takes eight values beside their normal ranges, and
// every save marks the request resulted.  The interpretation is hidden and
// written back as stored.
#include "results/ResultEntryFormWidget.h"

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class QTextEdit;
namespace orvan::ui { class DateTimePicker; }
namespace Ui { class frmResult_TARIV; }

class frmResult_TARIV : public orvan::results::ResultEntryForm {
    Q_OBJECT
public:
    explicit frmResult_TARIV(QWidget* parent = nullptr);
    ~frmResult_TARIV() override;
    // The program's one instance.
    static frmResult_TARIV& Default();

    orvan::ui::DateTimePicker* txtResultDate = nullptr;
    std::array<QLineEdit*, 8> txtResult{};
    QTextEdit* txtInterpretation = nullptr;
    QPushButton *cmdSave = nullptr, *cmdPrint = nullptr, *cmdClose = nullptr;

    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    void clearFormValues() override;
    void loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    QString headerInterpretation() const override;
    orvan::results::EntryCall entryCall() const override;

private:
    std::unique_ptr<Ui::frmResult_TARIV> m_ui;
};

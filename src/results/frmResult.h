#pragma once
// "Brenmark Result": the generic blood-gas result form, for a ventilated
// patient's settings and arterial values.  No command opens it; a caller
// opens it through the result-form protocol.
#include "results/ResultEntryFormWidget.h"

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace Ui { class frmResult; }

class frmResult : public orvan::results::ResultEntryForm {
    Q_OBJECT
public:
    explicit frmResult(QWidget* parent = nullptr);
    ~frmResult() override;
    static frmResult& Default();

    QLineEdit* txtResultDate = nullptr;
    std::array<QLineEdit*, 11> txtEntry{};
    // The six range boxes, by their design indexes 0, 17, 8, 9, 10 and 11.
    std::array<QLineEdit*, 6> txtNormal{};
    QTabWidget* sstbResultEntry = nullptr;
    QPushButton* cmdListInterpretations = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdListInterpretations_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void clearFormValues() override;
    void loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    orvan::results::EntryCall entryCall() const override;

private:
    std::unique_ptr<Ui::frmResult> m_ui;
};

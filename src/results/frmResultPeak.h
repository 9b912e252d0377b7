/*
 * Declares the peak-flow result form. It overrides the ResultEntryForm hooks for clearing,
 * loading, the result date, the save call and the report values, while the base class runs the
 * sequence. Its result date is a DateTimePicker, whose value() gives the typed date as an
 * optional. headerInterpretation returns an empty string, because the form has no interpretation
 * box.
 */
#pragma once
// "Brenmark Result": the peak expiratory flow result, the patient's height
// and three trials.  No command opens it; a caller opens it through the
// result-form protocol.
#include "platform/widgets/DateTimePickerWidget.h"
#include "results/ResultEntryFormWidget.h"

#include <array>
#include <memory>

class QDateTimeEdit;

class QLineEdit;
class QPushButton;
namespace Ui { class frmResultPeak; }

class frmResultPeak : public orvan::results::ResultEntryForm {
    Q_OBJECT
public:
    explicit frmResultPeak(QWidget* parent = nullptr);
    ~frmResultPeak() override;
    static frmResultPeak& Default();

    orvan::ui::DateTimePicker* txtResultDate = nullptr;
    QLineEdit* txtHeight = nullptr;
    // Value-initialised to null pointers until the constructor finds the three boxes by name.
    std::array<QLineEdit*, 3> txtTrials{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void clearFormValues() override;
    void loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    QString headerInterpretation() const override { return {}; }
    orvan::results::EntryCall entryCall() const override;
    QVariantList reportValues() const override;

private:
    std::unique_ptr<Ui::frmResultPeak> m_ui;
};

#pragma once
// The older blood-gas result form: fifteen values taken as typed, the
// interpretation, the doctor and the Orvanologist; Print saves first and
// prints the official result, Save saves and closes.  Site TOV's form and its
// versions of sites PYRT, KWE and JEB are this one form over their own
// layouts; how they differ is their row of the result-form table.
#include "results/ResultEntryFormWidget.h"

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace orvan::ui { class DateTimePicker; }

namespace orvan::results::sites {

class OlderResultFormBase : public ResultEntryForm {
    Q_OBJECT
public:
    explicit OlderResultFormBase(QWidget* parent = nullptr);

    QLineEdit* txtResultDate = nullptr;
    std::array<QLineEdit*, 15> txtEntry{};
    // The analyzer's options, by their design indexes: never read.
    std::array<QRadioButton*, 2> Option1{};
    QTabWidget* sstbResultEntry = nullptr;
    QPushButton* cmdListInterpretations = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ui::DateTimePicker* txtTimeCollect = nullptr;   // site KWE's collection time

    void cmdListInterpretations_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    // After setupUi: finds the controls and reads the form's rows.
    void bindOlderControls();

    void clearFormValues() override;
    void loadStoredValues(ResultStore& store, const QString& requestNum) override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    EntryCall entryCall() const override;
    QVariantList reportValues() const override;

private:
    bool orvanologistGiven(const char* message);
};

} // namespace orvan::results::sites

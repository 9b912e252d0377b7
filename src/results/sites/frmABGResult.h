#pragma once
// "Brenmark Result": the blood-gas result form of sites RELVON and RELKAS.
// Beside the values it keeps the sample's particulars (number, accession,
// type, the patient's temperature, FIO2, when it was drawn and analysed) and
// an interpretation that travels with the values, not in the header.  Save
// keeps the form open; Print / Save saves, prints and closes.
#include "results/ResultEntryFormWidget.h"

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace orvan::ui { class DateTimePicker; }
namespace Ui { class frmABGResult; }

class frmABGResult : public orvan::results::ResultEntryForm {
    Q_OBJECT
public:
    explicit frmABGResult(QWidget* parent = nullptr);
    ~frmABGResult() override;
    // The program's one instance.
    static frmABGResult& Default();

    QLineEdit* txtResultDate = nullptr;
    QLineEdit *txtSample = nullptr, *txtAccession = nullptr, *txtSampleType = nullptr, *txtTemp = nullptr,
              *txtResult19 = nullptr;
    orvan::ui::DateTimePicker *txtTimeAnalysis = nullptr, *txtTimeDrawn = nullptr;
    std::array<QLineEdit*, 9> txtResult{};   // the values; BE-ECF (4), SBC (6) and TCO3 (8) hidden
    QTextEdit* txtInterpretation = nullptr;
    QTabWidget* sstbResultEntry = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdSave = nullptr, *cmdClose = nullptr;

    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void clearFormValues() override;
    void loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) override;
    void finishLoad() override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    QString headerInterpretation() const override { return {}; }
    QVariantList reportValues() const override;
    orvan::results::EntryCall entryCall() const override;

private:
    std::unique_ptr<Ui::frmABGResult> m_ui;
};

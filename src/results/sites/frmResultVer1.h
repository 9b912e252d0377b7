#pragma once
// "Result Entry": the older blood-gas result form of site TOV.  Fifteen
// values taken as typed, the interpretation, the doctor and the Orvanologist;
// Print saves first and prints the official result, Save saves and closes.
#include "results/ResultEntryFormWidget.h"

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace Ui { class frmResultVer1; }

class frmResultVer1 : public orvan::results::ResultEntryForm {
    Q_OBJECT
public:
    explicit frmResultVer1(QWidget* parent = nullptr);
    ~frmResultVer1() override;
    // The program's one instance.
    static frmResultVer1& Default();

    QLineEdit* txtResultDate = nullptr;
    std::array<QLineEdit*, 15> txtEntry{};
    // The analyzer's options, by their design indexes: shown, never read.
    std::array<QRadioButton*, 2> Option1{};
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
    bool orvanologistGiven();
    std::unique_ptr<Ui::frmResultVer1> m_ui;
};

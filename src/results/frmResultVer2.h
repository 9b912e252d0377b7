#pragma once
// "Brenmark Result": the blood-gas result form of site ZOKEL.  Eleven values
// taken as typed, the oxygen devices in use, a diagnosis and the
// interpretation; it prints the site's own official result.
#include "results/ResultEntryFormWidget.h"

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace Ui { class frmResultVer2; }

class frmResultVer2 : public orvan::results::ResultEntryForm {
    Q_OBJECT
public:
    explicit frmResultVer2(QWidget* parent = nullptr);
    ~frmResultVer2() override;
    // The program's one instance.
    static frmResultVer2& Default();

    QLineEdit* txtResultDate = nullptr;
    QLineEdit* txtDiagnosis = nullptr;
    std::array<QLineEdit*, 11> txtEntry{};
    std::array<QCheckBox*, 5> chkABG{};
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

    // The O2-device string of the current ticks.
    QString deviceString() const;

protected:
    void clearFormValues() override;
    void loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) override;
    void finishLoad() override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    orvan::results::EntryCall entryCall() const override;
    QVariantList reportValues() const override;

private:
    bool orvanologistGiven();
    std::unique_ptr<Ui::frmResultVer2> m_ui;
};

#pragma once
// "RESULT ENTRY" of site ZUL: the two-stage blood-gas result form, arterial
// or venous by its variant.  Stage 1 ("Save", "Save/Print" on the values
// page) stores the values and marks a new request resulted; stage 2 (the
// same buttons on the interpretation page) stores the ticked boxes, the
// interpretation and the second RT on the stored row.
#include "results/ResultEntryFormWidget.h"
#include "results/sites/TwoStageResult.h"

#include <QVector>
#include <functional>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orvan::results::sites {

class TwoStageResultForm : public ResultEntryForm {
    Q_OBJECT
public:
    QLineEdit* txtResultDate = nullptr;
    QLineEdit* txtCaseNum = nullptr;
    QVector<QLineEdit*> txtEntry;   // 18
    QVector<QLabel*> lblEntry;      // the labels of boxes 0 to 5
    QVector<QLabel*> lblNormal;     // 6
    QVector<QCheckBox*> chkABG;     // 19
    QTabWidget* sstbResultEntry = nullptr;
    QPushButton *cmdSave = nullptr, *cmdPrint = nullptr, *cmdSave2 = nullptr, *cmdPrint2 = nullptr;

    const TwoStageVariant& variant() const { return m_variant; }

    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdSave2_Click();
    void cmdPrint2_Click();

protected:
    TwoStageResultForm(const TwoStageVariant& variant, const std::function<void(QDialog*)>& setupUi, QWidget* parent);

    void clearFormValues() override;
    void loadStoredValues(ResultStore& store, const QString& requestNum) override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    EntryCall entryCall() const override;

private:
    // Stage 2: the checks, the stored row, the signer, then one transaction.
    bool SaveInterpretation();
    bool interpretationReady();
    void ReadInterpretFlags(const QString& stored);

    const TwoStageVariant& m_variant;
};

} // namespace orvan::results::sites

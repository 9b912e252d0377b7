#pragma once
// The standard blood-gas result form: the patient, the request and the
// result on one window; 18 values and 18 interpretation boxes typed by hand,
// the requesting doctor and the reading Orvanologist picked, then saved,
// saved and printed, or marked and printed.  The loads, checks, signer,
// saves and marks are the result-form base's; this form adds its boxes, the
// site's layout and entry shape, and its buttons.
#include "results/BloodGasResult.h"
#include "results/ResultEntryFormWidget.h"

#include <QVector>
#include <functional>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmResultVer3 : public orvan::results::ResultEntryForm {
    Q_OBJECT
public:
    explicit frmResultVer3(QWidget* parent = nullptr);
    ~frmResultVer3() override;
    // The program's one instance.
    static frmResultVer3& Default();

    QLineEdit *txtResultDate = nullptr, *txtCaseNum = nullptr;
    QTabWidget* sstbResultEntry = nullptr;
    QVector<QLabel*> lblEntry;        // 18
    QVector<QLineEdit*> txtEntry;     // 18
    QVector<QLineEdit*> txtNormal;    // the ranges of slots 10 to 17
    QVector<QCheckBox*> chkABG;       // 18
    QPushButton *cmdPrint = nullptr, *cmdSave = nullptr, *cmdCancel = nullptr, *cmdPrintOnly = nullptr;

    // What the last opening was given (its members and Print Only state).
    struct Given {
        QString hospNum, idNum, requestNum;
        bool showRecord = false;
        bool printOnlyVisible = false;
    };
    const Given& given() const { return m_given; }
    bool changed() const { return unsavedChanges(); }

protected:
    // A variant of the form (the FOLM form): its own layout file, set up by
    // `setupUi`, with the same control names; its differences are its row
    // and the virtual functions below.
    frmResultVer3(QWidget* parent, const std::function<void(QDialog*)>& setupUi);

    // The site's labels and hidden rows.
    virtual void applyLayout();
    // The stored entry row into the boxes.
    virtual void fillStored(const orvan::results::ResultEntry& e);
    virtual int openingTab() const { return 0; }
    // The values as typed, with the saving RT.
    orvan::results::BloodGasValues typedValues() const;

    const QString& site() const { return m_site; }

    QPushButton* printOnlyButton() override { return cmdPrintOnly; }
    void clearFormValues() override;
    void loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) override;
    void finishLoad() override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    QString headerInterpretation() const override;
    orvan::results::EntryCall entryCall() const override;

    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdPrintOnly_Click();
    void cmdCancel_Click();

private:
    bool orvanologistGiven();

    QString m_site;
    Given m_given;
};

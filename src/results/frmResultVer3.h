#pragma once
// The standard blood-gas result form: the patient, the request and the
// result on one window; 18 values and 18 interpretation boxes typed by hand,
// the requesting doctor and the reading Orvanologist picked, then saved,
// saved and printed, or marked and printed.
#include "results/BloodGasResult.h"
#include "results/ResultFormWidget.h"

#include <QDateTime>
#include <QVector>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QDialog;

class frmResultVer3 : public orvan::results::ResultForm {
    Q_OBJECT
public:
    explicit frmResultVer3(QWidget* parent = nullptr);
    ~frmResultVer3() override;
    // The program's one instance.
    static frmResultVer3& Default();

    QLineEdit *txtLname, *txtFname, *txtMname, *txtBdate, *txtAge, *txtSex;
    QLineEdit *txtHospNum, *txtIdNum, *txtAdmDate, *txtRoom;
    QLineEdit *txtRequestNum, *txtTransDate, *txtResultDate, *txtExamName, *txtDoctor, *txtOrvanologist, *txtCaseNum;
    QPushButton *cmdDoctor, *cmdOrvanologist;
    QTabWidget* sstbResultEntry;
    QVector<QLabel*> lblEntry;        // 18
    QVector<QLineEdit*> txtEntry;     // 18
    QVector<QLineEdit*> txtNormal;    // the ranges of slots 10 to 17
    QVector<QCheckBox*> chkABG;       // 18
    QLineEdit* txtUserName;
    QPlainTextEdit* txtResult;
    QPushButton *cmdPrint, *cmdSave, *cmdCancel, *cmdPrintOnly;

    // The status-only save and the full save; each sets blnSaved.
    void SaveResult();
    void MarkResulted();

    // What the last opening was given (its members and Print Only state).
    struct Given {
        QString hospNum, idNum, requestNum;
        bool showRecord = false;
        bool printOnlyVisible = false;
    };
    const Given& given() const { return m_given; }
    bool saved() const { return blnSaved; }
    bool changed() const { return blnChanged; }

protected:
    // A variant of the form (the FOLM form): its own layout file, set up by
    // `setupUi`, with the same control names; its differences are the
    // virtual functions below.
    frmResultVer3(QWidget* parent, const std::function<void(QDialog*)>& setupUi);

    // The site's labels and hidden rows.
    virtual void applyLayout();
    // The stored entry row into the boxes.
    virtual void fillStored(const orvan::results::ResultEntry& e);
    // The entry call of the save (everything after the mode).
    virtual orvan::results::EntryCall entryCall(const QString& requestNum, const orvan::results::BloodGasValues& v);
    // The standard form has no interpretation of its own: an empty hidden
    // box keeps the stored one.
    virtual bool keepsStoredInterpretation() const { return true; }
    // The standard form sees every key first and turns apostrophes into backticks.
    virtual bool filtersApostrophes() const { return true; }
    virtual int openingTab() const { return 0; }
    virtual void printResult();

    const QString& site() const { return m_site; }
    void setOrvanologist(const QString& code);

    QPushButton* printOnlyButton() override { return cmdPrintOnly; }
    void loadResult() override;
    bool formQueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

protected:
    void clearState();
    void loadStored();
    void loadNew();
    bool searchDoctor(QString& code, QString& name);
    QString examName(const QString& itemId);
    orvan::results::BloodGasValues typedValues() const;
    orvan::results::StationRequest station() const;
    // The checks before anything is written; false after the message.
    bool readyToSave();
    QString employeeCode() const;
    void closeWindow();

    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdPrintOnly_Click();
    void cmdCancel_Click();
    void cmdDoctor_Click();
    void cmdOrvanologist_Click();

    QString m_site;
    QString strRTCode, strItemID, strPatientType, strDoctorCode, strOrvanologistCode, strNurseRequestNum,
        strInterpretFlags;
    bool blnChanged = false;
    bool blnSaved = false;
    QDateTime m_transDate;
    QString m_refNum;
    Given m_given;
};

#pragma once
// The common ground of the single-request result forms (site ZOKEL's form,
// the generic form and the peak-flow form): the patient and request frames,
// the doctor and Orvanologist picks, the keys, the changed flag with the exit
// question, and the save through the result store with its checks.  Each
// form adds its value boxes, its entry call and its print.
#include "results/ResultFormWidget.h"
#include "results/ResultStore.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace orvan::results {

class ResultEntryForm : public ResultForm {
    Q_OBJECT
public:
    explicit ResultEntryForm(QWidget* parent = nullptr);

    // What closing with an unsaved interpretation does: ask and write the exit
    // entry, write the entry without asking, or nothing.
    enum class ExitRule { Ask, EntryOnly, Silent };

    QLineEdit *txtLname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtBdate = nullptr, *txtAge = nullptr,
              *txtSex = nullptr;
    QLineEdit *txtHospNum = nullptr, *txtIdNum = nullptr, *txtAdmDate = nullptr, *txtRoom = nullptr;
    QLineEdit *txtRequestNum = nullptr, *txtTransDate = nullptr, *txtExamName = nullptr, *txtDoctor = nullptr,
              *txtOrvanologist = nullptr;
    QLineEdit* txtPatName = nullptr;    // the one name box, on the forms that join the name
    QLineEdit* txtUserName = nullptr;   // the RT's name, on the forms that show it
    QPushButton *cmdDoctor = nullptr, *cmdOrvanologist = nullptr;
    QTextEdit* txtResult = nullptr;   // the interpretation, on the forms that have one

    void cmdDoctor_Click();
    void cmdOrvanologist_Click();

    // The working values of this opening.
    const QString& doctorCode() const { return m_doctorCode; }
    const QString& orvanologistCode() const { return m_orvanologistCode; }
    bool unsavedChanges() const { return m_unsaved; }
    // The employee whose name the RT box shows: the logged-in user, or a
    // stored result's RT.
    const QString& rtId() const { return m_rtId; }
    // True after this opening's last save (or status-only save) completed; a
    // refused signer or a failed save leaves it false.
    bool saved() const { return m_saved; }

    // An apostrophe left in a text that goes into a save.
    static QString backticked(QString text);

protected:
    // Finds the common controls by their object names (after setupUi).
    void bindCommonControls();
    // Enter in these boxes moves on as Tab does.
    void setValueBoxes(const QVector<QWidget*>& boxes) { m_valueBoxes = boxes; }

    void loadResult() final;
    void formActivate() override;
    bool formQueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The form's own boxes, emptied at each opening.
    virtual void clearFormValues() = 0;
    // A stored result's own rows, after the header (ShowRecord true).
    virtual void loadStoredValues(ResultStore& store, const QString& requestNum) = 0;
    // The last step of the load.
    virtual void finishLoad() {}

    virtual void showResultDate(const QDateTime& d) = 0;
    // The result date as it will be stored; nothing when it reads as no date.
    virtual std::optional<QDateTime> typedResultDate() const = 0;
    virtual QWidget* resultDateBox() const = 0;

    // The interpretation the header takes, and the form's entry call.
    virtual QString headerInterpretation() const;
    virtual EntryCall entryCall() const = 0;

    // Checks, then the signer where the form asks for one, then the whole
    // save in one transaction; says what went wrong and returns false, or says
    // "Data Successfully Saved!" and returns true.  A refused signature
    // returns false without a message (lastSaveUnsigned()).
    bool saveResult();
    // The checks before a save, with their messages: a request is loaded and
    // the result date reads as a date.
    bool readyToSave();
    // How the last save ended: saved, stopped by a check before the signer
    // (with its message), by a refused signature (no message), or failed.
    enum class SaveOutcome { Saved, Refused, Unsigned, Failed };
    SaveOutcome lastSave() const { return m_outcome; }

    // The RT a save records: the logged-in user, or, on a form that asks for
    // a signer while the site wants one (gblnIsAllowValidate), who signed.
    struct Signer {
        QString code, name;
    };
    // The RT of the save under way (set before entryCall() is asked).
    const Signer& savingRt() const { return m_rt; }
    // The signer of a save: the validation dialog's user on a form that asks
    // while the site validates, else the logged-in user; nothing when the
    // dialog gave no user.  Asked before any transaction.
    std::optional<Signer> askSigner() const;
    // The header call carries the interpretation (false: the call leaves the
    // stored one as it stands).
    virtual bool headerTakesInterpretation() const { return true; }
    // A stored result without a header (a request marked without a save)
    // takes its request frame from the request row, so a save stores it under
    // its number; unlike m_storedOrRequest, the save still marks nothing.
    virtual bool storedWithoutHeaderReadsRequest() const { return false; }
    // The status-only save: for a new result the request and its station
    // rows marked resulted, the logged-in user as `resultby`; says what went
    // wrong and returns false, or sets the saved flag.
    bool markResulted();
    // An audit remark: prefix, the patient's name (the one box, or last and
    // first), the request number.
    QString auditText(const QString& prefix) const;
    // A button's own audit row (Save / Print, Print Only) under the logged-in
    // user, outside any save: a failure is said and the button goes on.
    void writeButtonAudit(const QString& prefix) const;
    void setRtId(const QString& code) { m_rtId = code; }
    void setSaved(bool on) { m_saved = on; }
    void setUnsaved(bool on) { m_unsaved = on; }
    bool m_asksSigner = false;
    // A form whose callers always say ShowRecord: the load takes the request
    // row where no result is stored, and every save marks the request.
    bool m_storedOrRequest = false;
    // When set, the save writes this audit row (prefix, then the patient and
    // the request) under its RT inside its transaction.
    QString m_saveAuditPrefix;

    // Puts the Orvanologist's name into the box when the code search knows the code.
    void showOrvanologist(const QString& code);
    static QString employeeCode();

    ExitRule m_exitRule = ExitRule::Ask;

private:
    void clearWorkingValues();
    void loadPatient();
    bool loadStoredRequest(ResultStore& store);
    void loadNewRequest(ResultStore& store);
    void showExam();
    bool pickDoctor(QLineEdit* box, QString& code);

    bool m_requestLoaded = false;
    QString m_doctorCode, m_orvanologistCode, m_itemId, m_patientType, m_nurseRequestNum, m_refNum, m_rtId;
    bool m_unsaved = false;
    bool m_saved = false;
    SaveOutcome m_outcome = SaveOutcome::Saved;
    Signer m_rt;
    QVector<QWidget*> m_valueBoxes;
};

} // namespace orvan::results

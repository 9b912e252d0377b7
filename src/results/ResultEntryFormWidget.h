#pragma once
// The one base of every result form (the standard form and FOLM's, ZOKEL's,
// the generic and the peak-flow form, and every site form): the patient and
// request frames, the doctor and Orvanologist picks, the keys, the changed
// flag with the exit question, the stored and new loads, the checks before a
// save, the signer, the full and status-only saves with their station marks,
// the audit texts and the report call.  Each form adds its value boxes, its
// entry call and its report's values; how it differs otherwise is its row
// of the result-form table (ResultFormRows.h), which this base reads.
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/ValueBox.h"
#include "results/ResultFormRows.h"
#include "results/ResultFormWidget.h"
#include "results/ResultStore.h"

#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QString>
#include <QVariantList>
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

    QLineEdit *txtLname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtBdate = nullptr, *txtAge = nullptr,
              *txtSex = nullptr;
    QLineEdit *txtHospNum = nullptr, *txtIdNum = nullptr, *txtAdmDate = nullptr, *txtRoom = nullptr;
    QLineEdit *txtRequestNum = nullptr, *txtTransDate = nullptr;
    // The doctor's and the Orvanologist's searches, each showing the doctor
    // picked whole over its lines (scrolling past the second).
    orvan::ui::PickedNameBox *txtDoctor = nullptr, *txtOrvanologist = nullptr;
    // The exam's name, read-only and broken over its lines where one will
    // not hold it.
    orvan::ui::ValueBox* txtExamName = nullptr;
    QTextEdit* txtPatName = nullptr;    // the one name, joined and wrapped, on the forms that join it
    // The RT's name, on the forms that show it: whole over its lines,
    // scrolling past the second.
    orvan::ui::ValueBox* txtUserName = nullptr;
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
    // The form's row of the result-form table.
    const ResultFormRow& row() const;

    // An apostrophe left in a text that goes into a save.
    static QString backticked(QString text);

    // The caption a box is known by on the form: its buddy label, else the
    // label on its left in the same row, else the one above it; without
    // the colon that ends it.
    QString captionOf(const QLineEdit* box) const;

protected:
    // Finds the common controls by their object names (after setupUi).
    void bindCommonControls();
    // Enter in these boxes moves on as Tab does (the row may take fewer).
    void setValueBoxes(const QVector<QWidget*>& boxes);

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

    // The request this opening loaded (its number as the request row or the
    // stored header gives it): the key of every save, mark and print,
    // whatever a box shows.  Empty when none was found.
    const QString& loadedRequestNum() const { return m_requestNum; }
    // The loaded request's trans. date as read.
    const QDateTime& loadedTransDate() const { return m_transDate; }

    // Checks, then the signer where the form asks for one, then the whole
    // save in one transaction; says what went wrong and returns false, or says
    // "Data Successfully Saved!" and returns true.  A refused signature
    // returns false without a message (lastSave() == Unsigned).
    bool saveResult();
    // The checks before a save, with their messages: a request is loaded and
    // the result date reads as a date.
    bool readyToSave();
    // The checks before "  Print Only": a save's for a new result, which the
    // marks date; for a stored result, which it prints as stored, only that
    // a request is loaded.
    bool readyToMark();
    // How the last save ended: saved, stopped by a check before the signer
    // (with its message), by a refused signature (no message), or failed.
    enum class SaveOutcome { Saved, Refused, Unsigned, Failed };
    SaveOutcome lastSave() const { return m_outcome; }
    // Whether a Save or Save/Print that ended so writes its trail entry (the
    // row's failedSaveTrail).
    bool trailsAfter(SaveOutcome o) const;

    // The RT a save records: the logged-in user, or, on a form whose row asks
    // for a signer while the site wants one (gblnIsAllowValidate), who signed.
    struct Signer {
        QString code, name;
    };
    // The RT of the save under way (set before entryCall() is asked).
    const Signer& savingRt() const { return m_rt; }
    // The signer of a save: the validation dialog's user on a form that asks
    // while the site validates, else the logged-in user; nothing when the
    // dialog gave no user.  Asked before any transaction.
    std::optional<Signer> askSigner() const;
    // The status-only save: for a new result the request and its station
    // rows marked resulted, the logged-in user as `resultby`; says what went
    // wrong and returns false, or sets the saved flag.
    bool markResulted();
    // An audit remark: prefix, the patient's name (the one box, or last and
    // first), the request number.
    QString auditText(const QString& prefix) const;
    // A button's own audit row (Save / Print, Print Only) under the logged-in
    // user, outside any save, where the row wants one: a failure is said and
    // the button goes on.
    void writeButtonAudit(const QString& prefix) const;
    void setRtId(const QString& code) { m_rtId = code; }
    void setSaved(bool on) { m_saved = on; }
    void setUnsaved(bool on) { m_unsaved = on; }

    // The official result: the row's report (or `report` where the form has
    // more than one) with the form's values, shown in the viewer; a failure
    // is said.  Then, where the row says so, an open list of results repaints.
    void printReport(const QString& report = {});
    // The values the form's report takes, in its order: by default the
    // request, the hospital's name and address, the section and the title.
    virtual QVariantList reportValues() const;
    // After a print: the close where the row says so, then the repaint of an
    // open list of results where the row says so.
    void afterPrint();

    // Puts the Orvanologist's name into the box when the code search knows the
    // code (and, where the row says so, takes the code it found).
    void showOrvanologist(const QString& code);
    static QString employeeCode();

private:
    void clearWorkingValues();
    void limitValueBoxes();
    bool valuesFit() const;
    void loadPatient();
    bool loadStoredRequest(ResultStore& store);
    void loadNewRequest(ResultStore& store);
    void showExam();
    void showExamName(const QString& name);
    bool pickDoctor(orvan::ui::PickedNameBox* box, QString& code);
    StationRequest station() const;

    QString m_requestNum;
    QDateTime m_transDate;
    QString m_doctorCode, m_orvanologistCode, m_itemId, m_patientType, m_nurseRequestNum, m_refNum, m_rtId;
    bool m_unsaved = false;
    bool m_saved = false;
    SaveOutcome m_outcome = SaveOutcome::Saved;
    Signer m_rt;
    QVector<QWidget*> m_valueBoxes;
    // The column of the save each box sends its text to, as this opening's
    // entry call places it, in the order of the form's boxes (a box whose
    // text is stored nowhere is absent).
    QVector<QPair<QLineEdit*, QString>> m_boxColumns;
    QHash<QLineEdit*, int> m_designedLength;
};

} // namespace orvan::results

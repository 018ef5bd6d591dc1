#pragma once
// The modal progress dialogs: a text, a progress bar and (except for mail) a Cancel
// button, while a worker thread does the work and drives the dialog through
// IProgressDlg. The dialog lives on the user-interface thread; the worker never touches
// a widget: its calls update the dialog's state under a lock and carry the widget
// changes over to the dialog's thread as queued calls; a message box is shown there, through
// the process's prompter (Platform/Prompter), while the worker waits for the answer. The
// dialog's modal run goes through the prompter too.
//
// A run ends when the worker calls Destroy, or when the worker thread ends: a worker
// that forgets Destroy still closes its dialog. Cancel signals the worker once and
// keeps the dialog open until then.

#include "IProgressDlg.h"

#include <QtWidgets/QDialog>

#include <atomic>
#include <functional>
#include <mutex>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace DProgress {

class CProgressDLG : public QDialog, public IProgressDlg
{
    Q_OBJECT
public:
    /// Layouts: 5441 the plain dialog, 5446 the FTP dialog, 1001 the mail dialog.
    enum Template { IDD_PROGRESS = 5441, IDD_FTP_PROGRESS = 5446, IDD_MAIL_PROGRESS = 1001 };

    /// `worker`: a thread not yet started, to be started when the dialog opens (the dialog
    /// owns it), or null to make one from the thread function. `cancelEvent` is the
    /// caller's and must outlive the dialog.
    CProgressDLG(int templateId, int progressCtrlId, IProgressOnInitDialogSink *sink,
                 QThread *worker, CProgressCancelEvent *cancelEvent, QWidget *parent = nullptr);
    ~CProgressDLG() override;

    /// A run with the plain dialog: the final eProgressEvent, -1 when it could not run.
    static int DoProgressBar(ProgressCallback callback, void *userData,
                             IProgressOnInitDialogSink *sink = nullptr,
                             ProgressThreadFunc threadFunc = nullptr);

    /// Runs a built dialog modally with the worker; the state it ended in, or -1 at once
    /// without a dialog or cancel event.
    static int RunDlg(CProgressDLG *dlg, ProgressCallback callback, void *userData,
                      ProgressThreadFunc threadFunc, CProgressCancelEvent *cancelEvent);

    void SetThreadFunc(ProgressThreadFunc func);
    void SetThreadParam(const ThrProcessParam *param);
    void SetStopedThread(QThread *worker);
    void SetAbortEvt(CProgressCancelEvent *cancelEvent);
    int GetCurProgressEvent() const;
    /// What the thread function answered; -1 until it has run.
    int GetThreadResult() const { return m_threadResult.load(); }

    /// Position and upper bound as the worker left them (any thread).
    int progressPosition() const;
    int progressLimit() const;
    QProgressBar *progressBar() const { return m_bar; }
    QLabel *textLabel() const { return m_text; }
    QPushButton *cancelButton() const { return m_cancel; }

    // IProgressDlg
    void SetCaption(const QString &text) override;
    bool SetDescriptionText(const QString &text) override;
    void SetTaskName(const QString &text) override;
    void SetLimit(int upper) override;
    void ResetProgress(int upper) override;
    bool StepIt(int count) override;
    bool StepIt() override;
    bool IsAbort() override;
    int Abort() override;
    int Finish() override;
    int Init() override;
    int Destroy() override;
    QWidget *GetHWNDDlg() override;
    int ShowMessage(const QString &text, unsigned type) override;

public slots:
    /// Enter never closes the dialog.
    void accept() override;
    /// Cancel, Escape or the close box: signals the worker while it runs; closes only
    /// once closing is allowed.
    void reject() override;

protected:
    /// Sets the text line; for the FTP and mail dialogs' description text.
    bool setTextLine(const QString &text);

private:
    void OnInitDialog();
    void onWorkerFinished();
    /// Runs f on the dialog's thread: at once when already there, else queued.
    void onDialogThread(std::function<void()> f);
    bool isOpen() const;

    int m_templateId;
    int m_progressCtrlId;
    IProgressOnInitDialogSink *m_sink;
    QThread *m_worker;
    CProgressCancelEvent *m_cancelEvent;
    ProgressThreadFunc m_threadFunc = nullptr;
    ThrProcessParam m_param;
    std::atomic<int> m_threadResult{-1};

    mutable std::mutex m_mutex;
    bool m_open = false;        ///< between the start of the modal run and its end
    bool m_initialised = false; ///< set by the first Init
    bool m_closingAllowed = false;
    int m_state = eProgressRunning;
    int m_position = 0;
    int m_upper = 100;

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancel = nullptr;
};

/// The FTP upload dialog: bar above the text; SetDescriptionText sets the text.
class CFtpProgressDlg : public CProgressDLG
{
    Q_OBJECT
public:
    using CProgressDLG::CProgressDLG;
    static int DoProgressBar(ProgressCallback callback, void *userData,
                             ProgressThreadFunc threadFunc = nullptr);
    bool SetDescriptionText(const QString &text) override;
};

/// The mail-sending dialog: titled, no Cancel button; SetDescriptionText sets the text.
class CMailProgressDlg : public CProgressDLG
{
    Q_OBJECT
public:
    using CProgressDLG::CProgressDLG;
    static int DoProgressBar(ProgressCallback callback, void *userData,
                             ProgressThreadFunc threadFunc = nullptr);
    bool SetDescriptionText(const QString &text) override;
};

} // namespace DProgress

#pragma once
// The interface through which a worker thread drives a modal progress dialog, and the
// parameter block the worker receives. Nothing here needs widgets: workers include
// only this header. The dialogs themselves are in ProgressDlg.h.

#include <QtCore/QString>

#include <atomic>

class QWidget;

namespace DProgress {

/// The state of a run: -1 running (also the state of a new dialog), 0 finished, 1 aborted.
enum eProgressEvent : int {
    eProgressRunning = -1,
    eProgressFinished = 0,
    eProgressAborted = 1,
};

/// The cancel signal: an auto-reset event. Testing it consumes the signal, so one
/// cancel is reported once. Safe from any thread.
class CProgressCancelEvent
{
public:
    void set() { m_signalled.store(true); }
    void reset() { m_signalled.store(false); }
    /// True when signalled; the signal is consumed.
    bool testAndReset() { return m_signalled.exchange(false); }

private:
    std::atomic<bool> m_signalled{false};
};

/// Driven by the worker from its own thread; the dialog carries every change over to
/// its own thread. Operations other than IsAbort, GetHWNDDlg and ShowMessage do nothing
/// and answer false or -1 while the dialog is not open.
class IProgressDlg
{
public:
    virtual void SetCaption(const QString &text) = 0;
    virtual bool SetDescriptionText(const QString &text) = 0;
    virtual void SetTaskName(const QString &text) = 0;
    virtual void SetLimit(int upper) = 0;
    virtual void ResetProgress(int upper) = 0;
    virtual bool StepIt(int count) = 0;
    virtual bool StepIt() = 0;
    virtual bool IsAbort() = 0;
    virtual int Abort() = 0;
    virtual int Finish() = 0;
    virtual int Init() = 0;
    virtual int Destroy() = 0;
    /// The dialog's window; use it only on the user-interface thread.
    virtual QWidget *GetHWNDDlg() = 0;
    /// Shows a message box on the dialog's thread (the worker waits) and answers the
    /// box's result (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7, ...). `type` takes the
    /// message-box style bits (MB_OK 0, MB_OKCANCEL 1, MB_YESNOCANCEL 3, MB_YESNO 4, ...).
    virtual int ShowMessage(const QString &text, unsigned type) = 0;

protected:
    ~IProgressDlg() = default;
};

/// Told when the dialog opens, before the worker starts (to set a caption or texts).
class IProgressOnInitDialogSink
{
public:
    virtual void OnProgressInitDialog(IProgressDlg *dlg) = 0;

protected:
    ~IProgressOnInitDialogSink() = default;
};

/// The caller's work: runs on the worker thread.
using ProgressCallback = int (*)(IProgressDlg *dlg, void *userData);

/// What the worker thread receives.
struct ThrProcessParam
{
    ProgressCallback callback = nullptr;
    IProgressDlg *dlg = nullptr;
    void *userData = nullptr;
    CProgressCancelEvent *cancelEvent = nullptr;
};

/// What the worker thread runs; the default calls the callback (-1 without one).
using ProgressThreadFunc = int (*)(ThrProcessParam *param);

} // namespace DProgress

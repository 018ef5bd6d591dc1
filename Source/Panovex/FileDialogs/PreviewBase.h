#pragma once
// CPreviewBase: the small window that shows what a chart or template file looks like beside a
// list of files (the open and save dialogs, the template and chart pickers), and the IPreview
// interface through which those hosts drive it. The file is read on one low-priority worker
// at a time while the window stays responsive; the derived class reads the file and draws it.
//
// The reload protocol. LoadFile of a new file cancels the read in progress, marks a reload as
// pending and posts the reload call to itself. The reload starts a worker for the pending file
// at once, whatever an earlier (cancelled) read is still doing: a read stuck in the system
// never stops the previews of later selections, and its result, when it comes, is dropped.
// Each worker copies its file, reads it with a cancel token of its own and hands what it built
// back to the window as a queued call (files selected between two reloads are skipped). Only
// regular files are read, checked without blocking before anything opens them: a pipe, a
// device or a folder named like a chart shows nothing. Nothing on the user-interface thread
// ever waits for a worker, except the window's destruction, which cancels the read first.
//
// A worker that cannot be started leaves the preview empty; the next selection tries again.
//
// What a read opened and no longer needs (a large chart takes a while to take apart) may be
// handed to LetGoAfterRead: the worker lets go of it after the read has been counted ended,
// so that neither the result nor the next read waits for it. The next read starts on a
// thread of its own meanwhile; the window's destruction waits for both.

#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/FileDialogs/PreviewToken.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kvx {

class XChartApp;

/// What a worker built for one file, drawn by the window on the user-interface thread.
class CPreviewContent
{
public:
    virtual ~CPreviewContent() = default;
    /// Draws into `painter` over a client area of `client`.
    virtual void Draw(QPainter &painter, const QSize &client) = 0;
};

class CPreviewBase : public QWidget, public IPreview
{
    Q_OBJECT

public:
    explicit CPreviewBase(XChartApp *app, QWidget *parent = nullptr);
    ~CPreviewBase() override;

    // ---- IPreview ----
    bool LoadFile(const QString &path) override;
    bool SubclassDlgItem(QWidget *placeholder) override;
    QWidget *GetWnd() override { return this; }
    void Enable(bool on) override;
    void Abort() override;

    /// Whether the read in progress (or the last one) was asked to stop.
    bool IsAborted() const;
    bool IsEnabled() const { return m_enabled; }
    bool IsEmpty() const { return m_empty; }
    /// Whether the read of the newest selection runs.
    bool IsLoading() const;
    /// Whether something read is shown.
    bool HasContent() const { return m_content != nullptr; }
    const CPreviewContent *Content() const { return m_content.get(); }
    /// The files the workers started on, in order.
    QStringList WorkerStarts() const;
    /// Whether a worker whose read has ended still lets go of what it opened.
    bool IsLettingGo() const;
    /// The reads whose end the window has taken in (their result shown or dropped).
    int ReadsEnded() const { return m_readsEnded; }
    QColor BackgroundColor() const { return m_background; }

protected:
    /// Reads `path` on the worker; `token` tells whether to stop. Null: nothing to show.
    virtual std::unique_ptr<CPreviewContent> LoadFileAction(const QString &path,
                                                            const PreviewTokenPtr &token) = 0;
    /// Stops the read in progress and waits for its worker. Every derived class calls it in
    /// its destructor, so that no worker reads through a window that is being destroyed.
    void StopReading();
    /// Starts `job` on a new low-priority thread; false when no thread can be had.
    virtual bool StartWorker(std::function<void()> job);
    /// On the worker, within LoadFileAction: `leftover` is destroyed on this worker after the
    /// read has been counted ended.
    static void LetGoAfterRead(std::shared_ptr<void> leftover);
    void SetBackgroundColor(const QColor &color) { m_background = color; }
    XChartApp *App() const { return m_app; }

    void paintEvent(QPaintEvent *event) override;

private:
    void onFileReload();
    /// Takes in the reads that have ended (queued by their workers).
    Q_INVOKABLE void onReadEnded();
    void runWorker(QString path, PreviewTokenPtr token, quint64 serial);
    void joinWorker();
    void joinRetiredWorkers(bool finishedOnly);

    XChartApp *m_app;
    QColor m_background;
    QString m_pendingFile;
    QString m_requestedFile;
    bool m_enabled = true;
    bool m_reloadPending = false;
    bool m_empty = true;
    /// The current read's token (user-interface thread).
    PreviewTokenPtr m_token;
    /// The serial of the read whose result may be taken.
    quint64 m_serial = 0;
    std::shared_ptr<CPreviewContent> m_content;
    int m_readsEnded = 0;

    mutable std::mutex m_stateLock;
    std::vector<quint64> m_running; // the serials of the reads that run, under m_stateLock
    QStringList m_workerStarts;   // under m_stateLock
    struct SEndedRead
    {
        quint64 serial = 0;
        std::shared_ptr<CPreviewContent> content;
    };
    std::vector<SEndedRead> m_ended; // under m_stateLock
    struct SWorker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    SWorker m_worker;
    /// Workers whose read has ended that may still be letting go of what they opened.
    std::vector<SWorker> m_retired;
};

} // namespace kvx

#include "Panovex/FileDialogs/PreviewBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>

#include <algorithm>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kvx {

namespace {

/// What the running read of this worker handed to LetGoAfterRead.
thread_local std::shared_ptr<void> *t_previewLeftover = nullptr;

/// Whether `path` is a regular file that can be opened for reading, asked without blocking:
/// opening a pipe for reading without the non-blocking flag waits for a writer for good.
bool previewIsRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

} // namespace

void CPreviewBase::LetGoAfterRead(std::shared_ptr<void> leftover)
{
    if (t_previewLeftover)
        *t_previewLeftover = std::move(leftover);
}

CPreviewBase::CPreviewBase(XChartApp *app, QWidget *parent)
    : QWidget(parent)
    , m_app(app)
    , m_background(QApplication::palette().color(QPalette::Button))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPreviewBase::~CPreviewBase()
{
    StopReading();
}

void CPreviewBase::StopReading()
{
    Abort();
    joinWorker();
}

void CPreviewBase::joinWorker()
{
    if (m_worker.thread.joinable())
        m_worker.thread.join();
    joinRetiredWorkers(false);
}

void CPreviewBase::joinRetiredWorkers(bool finishedOnly)
{
    std::erase_if(m_retired, [finishedOnly](SWorker &worker) {
        if (finishedOnly && !worker.finished->load(std::memory_order_acquire))
            return false;
        worker.thread.join();
        return true;
    });
}

bool CPreviewBase::LoadFile(const QString &path)
{
    m_requestedFile = path;
    if (path.isEmpty()) {
        m_empty = true;
        update();
        return true;
    }
    m_empty = false;
    if (!m_enabled)
        return true;
    if (path != m_pendingFile) {
        Abort();
        m_reloadPending = true;
        m_pendingFile = path;
        QMetaObject::invokeMethod(this, [this] { onFileReload(); }, Qt::QueuedConnection);
    } else {
        update();
    }
    return true;
}

bool CPreviewBase::SubclassDlgItem(QWidget *placeholder)
{
    QWidget *parent = placeholder ? placeholder->parentWidget() : nullptr;
    if (!parent)
        return false;
    setParent(parent);
    setObjectName(placeholder->objectName());
    if (QLayout *layout = parent->layout()) {
        if (QLayoutItem *old = layout->replaceWidget(placeholder, this))
            delete old;
    }
    setGeometry(placeholder->geometry());
    setVisible(placeholder->isVisibleTo(parent));
    placeholder->hide();
    placeholder->deleteLater();
    return true;
}

void CPreviewBase::Enable(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (!m_requestedFile.isEmpty() && m_requestedFile != m_pendingFile)
        LoadFile(m_requestedFile);
    else
        update();
}

void CPreviewBase::Abort()
{
    if (m_token)
        m_token->Cancel();
}

bool CPreviewBase::IsAborted() const
{
    return m_token && m_token->IsCancelled();
}

bool CPreviewBase::IsLoading() const
{
    const std::lock_guard lock(m_stateLock);
    return std::find(m_running.begin(), m_running.end(), m_serial) != m_running.end();
}

bool CPreviewBase::IsLettingGo() const
{
    return std::any_of(m_retired.begin(), m_retired.end(), [](const SWorker &worker) {
        return !worker.finished->load(std::memory_order_acquire);
    });
}

QStringList CPreviewBase::WorkerStarts() const
{
    const std::lock_guard lock(m_stateLock);
    return m_workerStarts;
}

bool CPreviewBase::StartWorker(std::function<void()> job)
{
    // The last worker's read has ended or was cancelled; it may still be reading or letting
    // go of what it opened, and is joined once it has finished.
    if (m_worker.thread.joinable())
        m_retired.push_back(std::move(m_worker));
    joinRetiredWorkers(true);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        m_worker.thread = std::thread([job = std::move(job), finished] {
            job();
            finished->store(true, std::memory_order_release);
        });
    } catch (const std::system_error &) {
        return false;
    }
    m_worker.finished = std::move(finished);
    // Below the user-interface thread: the batch policy, which the scheduler serves after
    // the interactive threads of the same niceness.
    sched_param parameters = {};
    parameters.sched_priority = 0;
    pthread_setschedparam(m_worker.thread.native_handle(), SCHED_BATCH, &parameters);
    return true;
}

void CPreviewBase::onFileReload()
{
    if (!m_reloadPending)
        return;
    m_reloadPending = false;
    // An earlier read still running was cancelled by the selection that made this reload.
    m_token = std::make_shared<CPreviewToken>();
    m_content.reset();
    const quint64 serial = ++m_serial;
    {
        const std::lock_guard lock(m_stateLock);
        m_running.push_back(serial);
    }
    const QString path = m_pendingFile;
    const PreviewTokenPtr token = m_token;
    setCursor(Qt::WaitCursor);
    update();
    if (!StartWorker([this, path, token, serial] { runWorker(path, token, serial); })) {
        const std::lock_guard lock(m_stateLock);
        std::erase(m_running, serial);
        unsetCursor();
        // Nothing waits for a worker that never came: the next selection tries again.
        m_pendingFile.clear();
    }
}

void CPreviewBase::runWorker(QString path, PreviewTokenPtr token, quint64 serial)
{
    {
        const std::lock_guard lock(m_stateLock);
        m_workerStarts << path;
    }
    std::unique_ptr<CPreviewContent> content;
    std::shared_ptr<void> leftover;
    t_previewLeftover = &leftover;
    if (!token->IsCancelled() && previewIsRegularFile(path))
        content = LoadFileAction(path, token);
    t_previewLeftover = nullptr;
    {
        // The result is left under the state lock, which the window takes before it reads
        // it. The call that takes it is queued by name: nothing of ours reads what Qt queues
        // (Qt's own locks order it, which the thread sanitizer does not see). Queued calls to
        // a window that is gone are dropped.
        const std::lock_guard lock(m_stateLock);
        std::erase(m_running, serial);
        m_ended.push_back({serial, std::shared_ptr<CPreviewContent>(std::move(content))});
        QMetaObject::invokeMethod(this, "onReadEnded", Qt::QueuedConnection);
    }
    leftover.reset();
}

void CPreviewBase::onReadEnded()
{
    std::vector<SEndedRead> ended;
    {
        const std::lock_guard lock(m_stateLock);
        ended.swap(m_ended);
    }
    for (SEndedRead &read : ended) {
        // Only the newest read's result is shown, and only when it was not asked to stop.
        if (read.serial == m_serial && !IsAborted())
            m_content = std::move(read.content);
        ++m_readsEnded;
    }
    if (!IsLoading())
        unsetCursor();
    update();
    // A file selected meanwhile whose reload has not run yet is read now.
    onFileReload();
}

void CPreviewBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (!m_enabled || m_empty || IsLoading() || IsAborted() || !m_content)
        return;
    m_content->Draw(painter, size());
}

} // namespace kvx

#include "Panovex/Files/FileWatch.h"

#include "Panovex/Files/FileWatchRelay.h"

#include <QtCore/QEvent>

#include <algorithm>
#include <pthread.h>
#include <sched.h>

namespace kvx {

namespace {

std::mutex fileWatchTypeLock;

bool fileWatchIsFolderPath(const QString &path)
{
    return path.endsWith(u'/');
}

/// The worker's scheduling: idle while it waits, normal when it is asked to stop.
void fileWatchSetPolicy(std::thread &worker, int policy)
{
    sched_param parameters = {};
    parameters.sched_priority = 0;
    pthread_setschedparam(worker.native_handle(), policy, &parameters);
}

} // namespace

unsigned int CFileWatch::NoticeType()
{
    const std::lock_guard<std::mutex> guard(fileWatchTypeLock);
    if (m_msgFileWatchNotify == 0)
        m_msgFileWatchNotify = unsigned(QEvent::registerEventType());
    return m_msgFileWatchNotify;
}

QString CFileWatch::FolderOf(const QString &path)
{
    QString folder = path;
    if (!fileWatchIsFolderPath(folder)) {
        const qsizetype slash = folder.lastIndexOf(u'/');
        folder = slash < 0 ? QStringLiteral(".") : folder.left(slash + 1);
    }
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

CFileWatch::CFileWatch()
    : m_changes(std::make_unique<zt::platform::CFolderChanges>())
    , m_relay(std::make_unique<CFileWatchRelay>(*this))
{}

CFileWatch::~CFileWatch()
{
    Guard guard(m_lock);
    Leave(guard);
}

int CFileWatch::AddWatchItem(const QString &path, QObject *window, IFileWatchDocument *document,
                             bool watchSubtree, unsigned int data)
{
    FILEWATCHITEM item;
    item.path = path;
    item.folder = FolderOf(path);
    if (!fileWatchIsFolderPath(path)
        && !zt::platform::CFolderChanges::ModificationTime(path, item.lastWriteTime))
        return 0;
    item.document = document;
    item.window = window;
    item.target = window;
    item.data = data;

    NoticeType();
    Guard guard(m_lock);
    int id = m_nextId++;
    const QString folder = item.folder;
    m_items.emplace(id, std::move(item));
    if (std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end()) {
        const int key = m_changes->Watch(folder, watchSubtree);
        if (key == 0) {
            m_items.erase(id);
            id = 0;
        } else {
            m_folders.push_back(folder);
            m_keys.push_back(key);
        }
    }
    Enter(guard);
    return id;
}

bool CFileWatch::FolderInUse(const QString &folder) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const auto &entry) { return entry.second.folder == folder; });
}

void CFileWatch::RetireFolder(const QString &folder)
{
    const auto found = std::find(m_folders.begin(), m_folders.end(), folder);
    if (found == m_folders.end())
        return;
    const auto index = found - m_folders.begin();
    m_retiredKeys.push_back(m_keys[std::size_t(index)]);
    m_folders.erase(found);
    m_keys.erase(m_keys.begin() + index);
    m_changes->Wake();
}

void CFileWatch::RemoveByHITM(int id)
{
    Guard guard(m_lock);
    const auto found = m_items.find(id);
    if (found == m_items.end())
        return;
    const QString folder = found->second.folder;
    m_items.erase(found);
    if (!FolderInUse(folder))
        RetireFolder(folder);
    if (m_items.empty())
        Leave(guard);
}

void CFileWatch::RemoveByHWND(const QObject *window)
{
    Guard guard(m_lock);
    std::vector<QString> folders;
    for (auto entry = m_items.begin(); entry != m_items.end();) {
        if (entry->second.window == window) {
            folders.push_back(entry->second.folder);
            entry = m_items.erase(entry);
        } else {
            ++entry;
        }
    }
    for (const QString &folder : folders) {
        if (!FolderInUse(folder))
            RetireFolder(folder);
    }
    if (m_items.empty())
        Leave(guard);
}

void CFileWatch::Enter(Guard &)
{
    if (!m_workerRunning) {
        m_workerRunning = true;
        m_worker = std::thread(&CFileWatch::Watch, this);
        fileWatchSetPolicy(m_worker, SCHED_IDLE);
    }
    m_changes->Wake();
    m_stop = false;
}

void CFileWatch::Leave(Guard &guard)
{
    if (!m_worker.joinable())
        return;
    fileWatchSetPolicy(m_worker, SCHED_OTHER);
    m_changes->Wake();
    m_stop = true;
    std::thread worker = std::move(m_worker);
    guard.unlock();
    worker.join();
    guard.lock();
}

unsigned int CFileWatch::Watch(CFileWatch *watch)
{
    for (;;) {
        const bool woke = watch->m_changes->Wait();
        const Guard guard(watch->m_lock);
        if (woke) {
            for (const int key : watch->m_retiredKeys)
                watch->m_changes->Unwatch(key);
            watch->m_retiredKeys.clear();
            if (watch->m_stop) {
                for (const int key : watch->m_keys)
                    watch->m_changes->Unwatch(key);
                watch->m_keys.clear();
                watch->m_folders.clear();
                watch->m_items.clear();
                watch->m_workerRunning = false;
                return 0;
            }
        }
        for (const int key : watch->m_changes->ReadChanges()) {
            const auto found = std::find(watch->m_keys.begin(), watch->m_keys.end(), key);
            if (found != watch->m_keys.end())
                watch->ReportFolder(watch->m_folders[std::size_t(found - watch->m_keys.begin())]);
        }
    }
}

void CFileWatch::ReportFolder(const QString &folder)
{
    for (auto &[id, item] : m_items) {
        if (item.folder != folder)
            continue;
        std::int64_t time = 0;
        if (!fileWatchIsFolderPath(item.path)
            && (!zt::platform::CFolderChanges::ModificationTime(item.path, time)
                || time == item.lastWriteTime))
            continue;
        if (!item.document && item.target.isNull())
            continue;
        item.lastWriteTime = time;
        m_relay->Post(id, item.data, item.path, item.target, item.document != nullptr);
    }
}

QObject *CFileWatch::DeliveryTarget(int id, const QPointer<QObject> &window, bool viaDocument)
{
    if (!viaDocument)
        return window.data();
    IFileWatchDocument *document = nullptr;
    {
        const Guard guard(m_lock);
        const auto found = m_items.find(id);
        if (found != m_items.end())
            document = found->second.document;
    }
    return document ? document->FileWatchView() : nullptr;
}

bool CFileWatch::IsWorkerRunning() const
{
    const Guard guard(m_lock);
    return m_workerRunning;
}

std::size_t CFileWatch::ItemCount() const
{
    const Guard guard(m_lock);
    return m_items.size();
}

std::size_t CFileWatch::FolderCount() const
{
    const Guard guard(m_lock);
    return m_folders.size();
}

std::size_t CFileWatch::WatchCount() const
{
    const Guard guard(m_lock);
    return m_changes->WatchCount();
}

} // namespace kvx

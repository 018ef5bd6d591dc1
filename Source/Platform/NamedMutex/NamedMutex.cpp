#include "Platform/NamedMutex/NamedMutex.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QLockFile>
#include <QtCore/QStandardPaths>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>

namespace zt::platform {

namespace {

/// One in-process lock per name, shared by every NamedMutex of that name.
std::shared_ptr<std::timed_mutex> inProcessLockFor(const QString &name)
{
    static std::mutex guard;
    static std::map<QString, std::weak_ptr<std::timed_mutex>> locks;
    std::lock_guard<std::mutex> hold(guard);
    std::shared_ptr<std::timed_mutex> lock = locks[name].lock();
    if (!lock) {
        lock = std::make_shared<std::timed_mutex>();
        locks[name] = lock;
    }
    return lock;
}

QString namedMutexFileName(const QString &name)
{
    QString safe;
    for (QChar c : name)
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-' || c == u'.'
                    ? c
                    : QChar(u'_');
    return QStringLiteral("zentrel-mutex-") + safe + QStringLiteral(".lock");
}

} // namespace

struct NamedMutex::State
{
    std::shared_ptr<std::timed_mutex> inProcess;
    std::unique_ptr<QLockFile> file;
};

QString runtimeFolder()
{
    QString folder = QString::fromLocal8Bit(std::getenv("XDG_RUNTIME_DIR"));
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

NamedMutex::NamedMutex(const QString &name)
    : m_name(name)
    , m_state(std::make_unique<State>())
{
    m_state->inProcess = inProcessLockFor(name);
    m_state->file = std::make_unique<QLockFile>(lockFilePath());
    // Only a dead owner makes the file stale, never its age: a long hold stays a hold.
    m_state->file->setStaleLockTime(0);
}

NamedMutex::~NamedMutex() = default;

QString NamedMutex::lockFilePath() const
{
    return runtimeFolder() + namedMutexFileName(m_name);
}

bool NamedMutex::lock()
{
    m_state->inProcess->lock();
    // Another process may hold the file for as long as it likes: wait for it.
    if (m_state->file->lock())
        return true;
    m_state->inProcess->unlock();
    return false;
}

bool NamedMutex::tryLock(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs < 0 ? 0 : timeoutMs);
    // A deadline on the system clock: the timed wait the thread sanitizer sees (a wait on the
    // steady clock locks through a call it does not follow, and the unlock looks unpaired).
    const auto until =
        std::chrono::system_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    if (!m_state->inProcess->try_lock_until(until))
        return false;
    if (m_state->file->tryLock(int(deadline.remainingTime())))
        return true;
    m_state->inProcess->unlock();
    return false;
}

void NamedMutex::unlock()
{
    m_state->file->unlock();
    m_state->inProcess->unlock();
}

} // namespace zt::platform

#pragma once
// Stands for a named mutex (CreateMutex with a name, WaitForSingleObject, ReleaseMutex): one
// lock shared by every thread of the process and by every process of the user that opens the
// same name. Inside the process the threads meet at one std::mutex per name; across processes
// at a lock file in the user's runtime folder ($XDG_RUNTIME_DIR, else Qt's runtime location),
// taken with QLockFile. The file of a process that exits or is killed no longer holds the
// lock: the next taker finds its owner gone and takes it. The lock is not recursive: a thread
// that holds it must not take it again.

#include <QtCore/QString>

#include <memory>

namespace zt::platform {

class NamedMutex
{
public:
    /// The lock called `name`; letters, digits, "_", "-" and "." keep their place in the file
    /// name, every other character becomes "_".
    explicit NamedMutex(const QString &name);
    ~NamedMutex();
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    QString name() const { return m_name; }
    /// The lock file that holds the lock across processes.
    QString lockFilePath() const;

    /// Waits until the lock is this caller's. False only when the lock file cannot be made
    /// (the runtime folder is missing or not writable); nothing is held then.
    bool lock();
    /// Takes the lock when it is free within `timeoutMs` milliseconds (0: only when free now).
    bool tryLock(int timeoutMs = 0);
    /// Lets the lock go; the caller must hold it.
    void unlock();

private:
    struct State;
    QString m_name;
    std::unique_ptr<State> m_state;
};

/// The folder of the user's runtime files with a trailing "/": $XDG_RUNTIME_DIR when it is set
/// to an absolute path, else Qt's runtime location.
QString runtimeFolder();

} // namespace zt::platform

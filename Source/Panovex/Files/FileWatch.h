#pragma once
// CFileWatch: tells windows that a file or a folder they show has changed on disk. A caller
// registers an item (a file path, or a folder path ending in "/"; the window or the document
// to tell; a value of its own) and gets its id; one worker thread waits on the change
// notifications of the folders concerned and, when a folder changes, posts a
// `CFileWatchNotice` to the target of every item of that folder whose file really changed
// (its modification time differs from the one last seen) and of every folder item. The
// program owns one watcher; its windows add items when they open a file or a folder and
// remove them by id or by window when they close.
//
// Each distinct folder has one watch, shared by its items; the subtree choice of its first
// item stays in force (subfolders, also those made later, are watched with it). Folder texts
// keep their case: paths are case-sensitive. Ids start at 1, grow with every registration
// that got as far as its folder's watch, and are never reused.
//
// Threads: registrations, removals and destruction come from the thread that made the
// watcher, which also delivers the notices (its event loop); the worker runs at the idle
// priority, takes the watcher's lock only to look at the items, never while it waits, and
// only posts. A window gone before a notice is delivered gets nothing; a notice carries a
// copy of the path, so it stays valid when the item is removed meanwhile.

#include "Panovex/Files/FileWatchNotice.h"
#include "Platform/FolderChanges/FolderChanges.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QObject;

namespace kvx {

class CFileWatchRelay;

/// One registration.
struct FILEWATCHITEM
{
    QString path;   ///< as the caller gave it; ending in "/" for a folder item
    QString folder; ///< the folder of the path, without trailing separators ("/" for the root)
    /// The file's modification time when last seen (nanoseconds since 1970); 0 for a folder.
    std::int64_t lastWriteTime = 0;
    IFileWatchDocument *document = nullptr; ///< when set, told through its first view
    const QObject *window = nullptr;        ///< the window the item was registered for
    QPointer<QObject> target;               ///< the same window, null once it is gone
    unsigned int data = 0;                  ///< the caller's value, sent back in the notice
};

class CFileWatch
{
public:
    /// The number of the event type "FileWatchNotify"; 0 until the first registration (or
    /// the first notice made) registers it. Receivers compare their events' type with it.
    static inline std::atomic<unsigned int> m_msgFileWatchNotify{0};
    /// The event type, registered when it is not yet.
    static unsigned int NoticeType();

    /// The folder text of `path`: its folder part without trailing separators ("/" for the
    /// root); for a path ending in a separator, the path itself so trimmed.
    static QString FolderOf(const QString &path);

    CFileWatch();
    /// Stops the worker and waits until it has ended.
    ~CFileWatch();
    CFileWatch(const CFileWatch &) = delete;
    CFileWatch &operator=(const CFileWatch &) = delete;

    /// Registers one item and answers its id, or 0: a file that cannot be opened for reading
    /// or whose modification time cannot be read is not registered (the id counter stays);
    /// a folder the system refuses to watch is not registered either (its id is spent).
    /// `window` may be null when `document` is given.
    int AddWatchItem(const QString &path, QObject *window, IFileWatchDocument *document,
                     bool watchSubtree, unsigned int data);
    /// Removes the item with that id; an id not registered does nothing.
    void RemoveByHITM(int id);
    /// Removes every item of `window`; with no item left the worker stops.
    void RemoveByHWND(const QObject *window);

    /// What tests look at.
    bool IsWorkerRunning() const;
    std::size_t ItemCount() const;
    std::size_t FolderCount() const;
    std::size_t WatchCount() const;

protected:
    using Guard = std::unique_lock<std::mutex>;
    /// Starts the worker when none runs, wakes it and clears the stop flag; with the lock.
    void Enter(Guard &guard);
    /// Asks the worker to stop, releases the lock while it waits for its end, takes it again.
    void Leave(Guard &guard);
    /// The worker's procedure.
    static unsigned int Watch(CFileWatch *watch);

private:
    friend class CFileWatchRelay;
    void RetireFolder(const QString &folder);
    bool FolderInUse(const QString &folder) const;
    void ReportFolder(const QString &folder);
    /// On the owner's thread: the target of a notice that the worker posted.
    QObject *DeliveryTarget(int id, const QPointer<QObject> &window, bool viaDocument);

    mutable std::mutex m_lock;
    std::unique_ptr<zt::platform::CFolderChanges> m_changes;
    std::int32_t m_nextId = 1;
    bool m_stop = false;
    std::thread m_worker;
    bool m_workerRunning = false;
    std::map<std::int32_t, FILEWATCHITEM> m_items;
    std::vector<QString> m_folders;
    std::vector<int> m_keys;        ///< the watch key of each folder, same index
    std::vector<int> m_retiredKeys; ///< watches of folders no longer watched
    std::unique_ptr<CFileWatchRelay> m_relay;
};

} // namespace kvx

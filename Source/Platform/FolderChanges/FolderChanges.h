#pragma once
// Stands for the directory change notifications and the wait on them: one inotify descriptor
// holds a watch on every folder asked for (and, for a folder watched with its subtree, on
// every subfolder, also those that appear later), an eventfd wakes the waiting thread, and
// `Wait` polls both. Each folder asked for gets a key of its own; the changes read are
// answered as the keys of the folders they concern. Every event of a file's or a folder's
// name, size, content, times or permissions counts as a change.
//
// A folder asked for that goes away (deleted, or moved) keeps its key: while any such folder
// is missing, `Wait` wakes every half second, and `ReadChanges` watches each missing folder
// again as soon as it exists again, answering its key as changed.
//
// Threads: `Wait` and `Wake` may run on any thread at the same time as the rest; `Watch`,
// `Unwatch` and `ReadChanges` are called by one thread at a time (the caller's lock).

#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace zt::platform {

class CFolderChanges
{
public:
    /// Opens the descriptor and the wake event; `IsOpen` tells whether both could be had.
    CFolderChanges();
    ~CFolderChanges();
    CFolderChanges(const CFolderChanges &) = delete;
    CFolderChanges &operator=(const CFolderChanges &) = delete;

    bool IsOpen() const { return m_notify >= 0 && m_wake >= 0; }

    /// Watches the folder `path` (with its subfolders when `subtree`) and answers its key
    /// (above 0), or 0 when the system refuses the watch (a missing or unreadable folder, the
    /// watch limit reached); nothing stays watched then.
    int Watch(const QString &path, bool subtree);
    /// Stops watching the folder of `key`; an unknown key does nothing.
    void Unwatch(int key);

    /// Waits until a change can be read or the wake event is signalled, without time limit
    /// while no folder asked for is missing (half a second at most otherwise);
    /// answers whether the wake event was (it is then reset). A wait the system fails (other
    /// than for a signal) pauses a little and answers as a wake, so that a caller looping on
    /// it looks at its stop flag and does not spin.
    bool Wait();
    /// Signals the wake event (a pending signal stays one signal).
    void Wake();

    /// Reads every change pending and answers the keys of the folders concerned, each once.
    /// New subfolders of a folder watched with its subtree are watched from here on, and a
    /// folder asked for that had gone and exists again is watched again (its key answered).
    std::set<int> ReadChanges();

    /// The modification time of the file `path` (nanoseconds since 1970) when the file can
    /// be opened for reading and its status read; false otherwise.
    static bool ModificationTime(const QString &path, std::int64_t &time);

    /// How many system watches are held (tests).
    std::size_t WatchCount() const { return m_keysOf.size(); }

private:
    struct SFolder
    {
        QString root;         ///< the folder asked for
        int rootDescriptor = -1; ///< its own watch; -1 while it is missing
        bool subtree = false;
        std::vector<int> descriptors;
    };
    void AddTree(int key, const QString &path, bool subtree);
    bool AddOne(int key, const QString &path);
    /// Watches again the folders asked for that had gone and exist again; adds their keys.
    void ReviveMissing(std::set<int> &changed);

    int m_notify = -1;
    int m_wake = -1;
    int m_nextKey = 1;
    /// How many folders asked for are missing (read by `Wait` on any thread).
    std::atomic<int> m_missing{0};
    std::map<int, SFolder> m_folders;
    /// Watch descriptor -> the keys that share it (a folder inside another one's subtree).
    std::map<int, std::set<int>> m_keysOf;
    std::map<int, QString> m_pathOf; ///< watch descriptor -> folder path
};

} // namespace zt::platform

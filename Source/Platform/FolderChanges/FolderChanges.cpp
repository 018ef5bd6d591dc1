#include "Platform/FolderChanges/FolderChanges.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt::platform {

namespace {

/// Names, sizes, contents, times and permissions of what a folder holds.
constexpr std::uint32_t folderChangesMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

CFolderChanges::CFolderChanges()
    : m_notify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    , m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{}

CFolderChanges::~CFolderChanges()
{
    if (m_notify >= 0)
        ::close(m_notify);
    if (m_wake >= 0)
        ::close(m_wake);
}

bool CFolderChanges::AddOne(int key, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int descriptor = inotify_add_watch(m_notify, native.constData(), folderChangesMask);
    if (descriptor < 0)
        return false;
    m_keysOf[descriptor].insert(key);
    m_pathOf[descriptor] = path;
    m_folders[key].descriptors.push_back(descriptor);
    return true;
}

void CFolderChanges::AddTree(int key, const QString &path, bool subtree)
{
    if (!AddOne(key, path) || !subtree)
        return;
    const QDir folder(path);
    const QStringList children =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &child : children)
        AddTree(key, folder.filePath(child), true);
}

int CFolderChanges::Watch(const QString &path, bool subtree)
{
    if (!IsOpen() || path.isEmpty())
        return 0;
    const int key = m_nextKey++;
    m_folders[key].subtree = subtree;
    m_folders[key].root = path;
    if (!AddOne(key, path)) {
        m_folders.erase(key);
        return 0;
    }
    m_folders[key].rootDescriptor = m_folders[key].descriptors.front();
    if (subtree) {
        const QDir folder(path);
        const QStringList children = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot
                                                      | QDir::Hidden | QDir::NoSymLinks);
        for (const QString &child : children)
            AddTree(key, folder.filePath(child), true);
    }
    return key;
}

void CFolderChanges::Unwatch(int key)
{
    const auto found = m_folders.find(key);
    if (found == m_folders.end())
        return;
    for (const int descriptor : found->second.descriptors) {
        const auto keys = m_keysOf.find(descriptor);
        if (keys == m_keysOf.end())
            continue;
        keys->second.erase(key);
        if (keys->second.empty()) {
            inotify_rm_watch(m_notify, descriptor);
            m_keysOf.erase(keys);
            m_pathOf.erase(descriptor);
        }
    }
    if (found->second.rootDescriptor < 0)
        --m_missing;
    m_folders.erase(found);
}

bool CFolderChanges::Wait()
{
    if (!IsOpen())
        return true;
    pollfd waited[2] = {{m_wake, POLLIN, 0}, {m_notify, POLLIN, 0}};
    for (;;) {
        // A missing folder is looked for again every half second.
        const int timeout = m_missing.load() > 0 ? 500 : -1;
        const int ready = ::poll(waited, 2, timeout);
        if (ready == 0)
            return false;
        if (ready > 0)
            break;
        if (errno != EINTR) {
            ::usleep(20000);
            return true;
        }
    }
    if (!(waited[0].revents & POLLIN))
        return false;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
    return true;
}

void CFolderChanges::Wake()
{
    if (m_wake < 0)
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

bool CFolderChanges::ModificationTime(const QString &path, std::int64_t &time)
{
    const QByteArray native = QFile::encodeName(path);
    const int file = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return false;
    struct stat status = {};
    const bool read = ::fstat(file, &status) == 0;
    ::close(file);
    if (!read)
        return false;
    time = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

void CFolderChanges::ReviveMissing(std::set<int> &changed)
{
    for (auto &[key, folder] : m_folders) {
        if (folder.rootDescriptor >= 0)
            continue;
        const std::size_t before = folder.descriptors.size();
        AddTree(key, folder.root, folder.subtree);
        if (folder.descriptors.size() == before)
            continue;
        folder.rootDescriptor = folder.descriptors[before];
        --m_missing;
        changed.insert(key);
    }
}

std::set<int> CFolderChanges::ReadChanges()
{
    std::set<int> changed;
    if (!IsOpen())
        return changed;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t length = ::read(m_notify, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            const auto keys = m_keysOf.find(event->wd);
            if (keys == m_keysOf.end())
                continue;
            changed.insert(keys->second.begin(), keys->second.end());
            if (event->mask & IN_IGNORED) {
                // The folder went away: its watch is gone with it. A folder asked for is
                // looked for again until it is back.
                for (const int key : keys->second) {
                    SFolder &folder = m_folders[key];
                    std::erase(folder.descriptors, event->wd);
                    if (folder.rootDescriptor == event->wd) {
                        folder.rootDescriptor = -1;
                        ++m_missing;
                    }
                }
                m_pathOf.erase(event->wd);
                m_keysOf.erase(keys);
                continue;
            }
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))
                && event->len > 0) {
                const QString child =
                    m_pathOf[event->wd] + u'/' + QFile::decodeName(event->name);
                const std::set<int> owners = keys->second;
                for (const int key : owners) {
                    if (m_folders[key].subtree)
                        AddTree(key, child, true);
                }
            }
        }
    }
    if (m_missing.load() > 0)
        ReviveMissing(changed);
    return changed;
}

} // namespace zt::platform

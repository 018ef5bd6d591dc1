#include "Platform/KeptFile/KeptFile.h"

#include "Platform/FileAccess/FileAccess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zt::platform {
namespace {

/// An open-file-description lock of `type` over the whole file; false when another
/// description holds a conflicting one (or the descriptor refuses the lock).
bool keptFileLock(int fd, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    int result;
    do
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

/// Whether another open file description holds a lock that a write lock of ours would meet.
bool keptFileLockedByOther(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return false;
    return lock.l_type != F_UNLCK;
}

QByteArray keptFileBytes(const QString &path)
{
    return QFile::encodeName(path);
}

/// The file a replacement of `path` is renamed over: an existing file with its symbolic
/// links resolved (the link stays a link), else the path itself.
QByteArray keptFileRenameTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return keptFileBytes(canonical);
    }
    return keptFileBytes(path);
}

} // namespace

KeptFile::KeptFile(QString path, int fd, bool readOnly)
    : m_path(std::move(path))
    , m_fd(fd)
    , m_readOnly(readOnly)
{
    if (m_fd >= 0)
        attachDevice(m_keptDevice, m_fd, !m_readOnly);
}

KeptFile::~KeptFile()
{
    abandonReplacement();
    m_keptDevice.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void KeptFile::attachDevice(std::unique_ptr<QFile> &device, int fd, bool writing)
{
    device = std::make_unique<QFile>();
    device->open(fd, writing ? QIODevice::ReadWrite : QIODevice::ReadOnly,
                 QFileDevice::DontCloseHandle);
}

std::unique_ptr<KeptFile> KeptFile::open(const QString &path, bool allowReadOnly, bool &readOnly)
{
    readOnly = false;
    const QByteArray name = keptFileBytes(path);
    if (name.isEmpty())
        return nullptr;
    struct stat status;
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 && keptFileLock(fd, F_WRLCK))
        return std::unique_ptr<KeptFile>(new KeptFile(path, fd, false));
    // Opened for writing but not locked: another program holds it. Not opened for writing at
    // all: the file may only be read here.
    const bool inUse = fd >= 0;
    if (fd >= 0)
        ::close(fd);
    if (!allowReadOnly)
        return nullptr;
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    readOnly = true;
    std::unique_ptr<KeptFile> kept(new KeptFile(path, fd, true));
    kept->m_inUse = inUse;
    return kept;
}

KeptFile::TargetState KeptFile::probeTarget(const QString &path)
{
    const QByteArray name = keptFileBytes(path);
    if (name.isEmpty() || name.endsWith('/'))
        return TargetState::Refused;
    struct stat status;
    if (::stat(name.constData(), &status) == 0) {
        if (!S_ISREG(status.st_mode) || ::access(name.constData(), W_OK) != 0)
            return TargetState::Refused;
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return TargetState::Refused;
        const bool inUse = keptFileLockedByOther(fd);
        ::close(fd);
        if (inUse)
            return TargetState::InUse;
    } else if (errno != ENOENT) {
        return TargetState::Refused;
    }
    // The replacement is made in the target's folder.
    const QByteArray folder = folderOfPath(keptFileRenameTarget(path));
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return TargetState::Refused;
    return TargetState::Writable;
}

std::unique_ptr<KeptFile> KeptFile::openTarget(const QString &path, TargetState &state)
{
    state = probeTarget(path);
    if (state != TargetState::Writable)
        return nullptr;
    if (!QFileInfo::exists(path))
        return std::unique_ptr<KeptFile>(new KeptFile(path, -1, false));
    bool readOnly = false;
    std::unique_ptr<KeptFile> file = open(path, false, readOnly);
    if (!file)
        state = TargetState::InUse;
    return file;
}

QString KeptFile::canonicalPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

QIODevice &KeptFile::device()
{
    if (m_newDevice)
        return *m_newDevice;
    if (!m_keptDevice)
        m_keptDevice = std::make_unique<QFile>(); // a closed device: reads and writes fail
    return *m_keptDevice;
}

bool KeptFile::rewind()
{
    return m_keptDevice && m_keptDevice->isOpen() && m_keptDevice->seek(0);
}

bool KeptFile::beginReplacement()
{
    abandonReplacement();
    if (m_readOnly)
        return false;
    const QByteArray target = keptFileRenameTarget(m_path);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    QByteArray pattern = folderOfPath(target) + "/." + name + ".save-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat replaced;
    const bool known =
        m_fd >= 0 ? ::fstat(m_fd, &replaced) == 0 : ::stat(target.constData(), &replaced) == 0;
    if (known && S_ISREG(replaced.st_mode)) {
        // The owner first: a change of owner may clear the set-id bits set afterwards.
        if (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid())
            (void)::fchown(fd, replaced.st_uid, replaced.st_gid);
        (void)::fchmod(fd, replaced.st_mode & 07777);
    } else {
        (void)::fchmod(fd, 0666 & ~currentFileCreationMask());
    }
    m_newFd = fd;
    m_newPath = pattern;
    attachDevice(m_newDevice, fd, true);
    return m_newDevice->isOpen();
}

bool KeptFile::flush()
{
    if (!m_newDevice)
        return false;
    return m_newDevice->flush() && m_newDevice->error() == QFileDevice::NoError;
}

bool KeptFile::commitReplacement()
{
    if (m_newFd < 0)
        return false;
    bool ok = flush();
    ok = ok && ::fsync(m_newFd) == 0;
    ok = ok && keptFileLock(m_newFd, F_WRLCK);
    const QByteArray target = keptFileRenameTarget(m_path);
    ok = ok && ::rename(m_newPath.constData(), target.constData()) == 0;
    if (!ok) {
        abandonReplacement();
        return false;
    }
    // The new file is the kept one now; the old descriptor goes, and its lock with it.
    m_keptDevice.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = m_newFd;
    m_keptDevice = std::move(m_newDevice);
    m_keptDevice->seek(0);
    m_newFd = -1;
    m_newPath.clear();
    return syncFolder(folderOfPath(target));
}

void KeptFile::abandonReplacement()
{
    if (m_newFd < 0)
        return;
    m_newDevice.reset();
    ::close(m_newFd);
    ::unlink(m_newPath.constData());
    m_newFd = -1;
    m_newPath.clear();
}

} // namespace zt::platform

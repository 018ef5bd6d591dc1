#include "Corvalin/Boundary/FileSaveBytes.h"

#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a path ("." for a bare name) and the name part.
QByteArray folderOfPath(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray nameOfPath(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a save to `path` replaces: symbolic links are followed (also to a destination that
// does not exist yet), so that the link itself survives the save.
QByteArray resolveSaveTarget(const QByteArray &path)
{
    QByteArray target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status;
        if (::lstat(target.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(target.constData(), link, sizeof link - 1);
        if (length <= 0)
            return target;
        QByteArray next(link, length);
        if (!next.startsWith('/'))
            next = folderOfPath(target) + '/' + next;
        target = next;
    }
    return target;
}

// The process's file-creation mask, read without changing it (umask() would, for a moment,
// for every thread).
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    return 022;
}

bool syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

CFileSaveBytes::CFileSaveBytes(const QString &path)
    : m_path(path)
{}

CFileSaveBytes::~CFileSaveBytes()
{
    Close(0);
}

void CFileSaveBytes::OpenTemporary()
{
    m_storage.reset();
    m_opened = true;
    m_error = btCreateForWrite;
    const QByteArray path = m_path.toUtf8();
    if (path.isEmpty() || path.endsWith('/'))
        return;
    m_target = resolveSaveTarget(path);
    QByteArray pattern =
        folderOfPath(m_target) + "/." + nameOfPath(m_target) + ".save-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    m_fd = fd;
    m_temporary = pattern;
    struct stat replaced;
    if (::stat(m_target.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
        // The owner first: a change of owner may clear the set-id bits set afterwards.
        if (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid())
            (void)::fchown(fd, replaced.st_uid, replaced.st_gid);
        (void)::fchmod(fd, replaced.st_mode & 07777);
    } else {
        (void)::fchmod(fd, 0666 & ~currentUmask());
    }
    m_error = btNoError;
}

bool CFileSaveBytes::CreateStorage(zt::platform::Storage *storage)
{
    if (!m_opened) {
        m_storage = std::make_unique<zt::platform::Storage>(
            zt::platform::Storage::createTemporary());
        m_error = m_storage->isValid() ? btNoError : std::uint32_t(zt::platform::E_FAIL);
        if (!m_storage->isValid())
            m_storage.reset();
        m_opened = true;
    }
    if (!m_storage)
        return XSaveBytes::CreateStorage(storage);
    if (storage)
        *storage = *m_storage;
    return true;
}

bool CFileSaveBytes::Write(long count, const void *data)
{
    if (!m_opened)
        OpenTemporary();
    if (m_error != btNoError || m_storage || m_fd < 0)
        return false;
    if (count <= 0)
        return true;
    if (!data) {
        m_error = btShortWrite;
        return false;
    }
    const auto *bytes = static_cast<const char *>(data);
    long written = 0;
    while (written < count) {
        const ssize_t n = ::write(m_fd, bytes + written, std::size_t(count - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = btShortWrite;
            return false;
        }
        written += long(n);
    }
    return true;
}

void CFileSaveBytes::FinishPlainFile()
{
    if (m_error == btNoError && ::fsync(m_fd) != 0)
        m_error = btFlushFailed;
    if (::close(m_fd) != 0 && m_error == btNoError)
        m_error = btFlushFailed;
    m_fd = -1;
    if (m_error == btNoError && ::rename(m_temporary.constData(), m_target.constData()) != 0)
        m_error = btFlushFailed;
    if (m_error != btNoError) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
        return;
    }
    m_temporary.clear();
    // The rename is durable only once the folder's entry is on disk.
    if (!syncFolder(folderOfPath(m_target)))
        m_error = btFlushFailed;
}

void CFileSaveBytes::FinishStorage()
{
    if (m_error == btNoError) {
        const QByteArray target = resolveSaveTarget(m_path.toUtf8());
        struct stat replaced;
        const bool hadFile =
            ::stat(target.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);
        // The storage writes a file beside the target and renames it over the target.
        const zt::platform::HResult result =
            m_storage->saveToFile(QString::fromUtf8(target));
        m_error = std::uint32_t(result);
        if (zt::platform::succeeded(result)) {
            m_error = btNoError;
            if (hadFile)
                (void)::chmod(target.constData(), replaced.st_mode & 07777);
        }
    }
    m_storage.reset();
}

bool CFileSaveBytes::Close(int code)
{
    if (m_error == btNoError)
        m_error = std::uint32_t(code);
    if (m_opened) {
        if (m_fd >= 0)
            FinishPlainFile();
        else if (m_storage)
            FinishStorage();
        m_opened = false;
    }
    return m_error == btNoError;
}

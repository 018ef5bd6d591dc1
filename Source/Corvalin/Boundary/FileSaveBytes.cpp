#include "Corvalin/Boundary/FileSaveBytes.h"

#include "Platform/CompoundFile/CompoundFile.h"
#include "Platform/FileAccess/FileAccess.h"

#include <QtCore/QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The name part of a path.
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
            next = zt::platform::folderOfPath(target) + '/' + next;
        target = next;
    }
    return target;
}

// Whether the user may not write `target`, a file that exists: the save then refuses, as an
// open of the file for writing would, rather than let a rename in a writable folder put new
// bytes in place of a file the user may only read. A file that does not exist yet is written.
bool targetRefusesWriting(const QByteArray &target)
{
    if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) == 0)
        return false;
    return errno != ENOENT;
}

// A new temporary file beside `target` with the replaced file's mode bits (and owner, where
// allowed), or the usual mode of a new file; -1 when it cannot be made. Its path goes to
// `temporary`.
int makeTemporaryBeside(const QByteArray &target, QByteArray &temporary)
{
    QByteArray pattern =
        zt::platform::folderOfPath(target) + "/." + nameOfPath(target) + ".save-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    temporary = pattern;
    struct stat replaced;
    if (::stat(target.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
        // The owner first: a change of owner may clear the set-id bits set afterwards.
        if (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid())
            (void)::fchown(fd, replaced.st_uid, replaced.st_gid);
        (void)::fchmod(fd, replaced.st_mode & 07777);
    } else {
        (void)::fchmod(fd, 0666 & ~zt::platform::currentFileCreationMask());
    }
    return fd;
}

// Makes the temporary open at `fd` durable, closes it and renames it over the target; false
// (the temporary removed, the target untouched) when any step up to the rename fails.
bool putInPlace(int fd, const QByteArray &temporary, const QByteArray &target)
{
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk.
    return zt::platform::syncFolder(zt::platform::folderOfPath(target));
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
    if (targetRefusesWriting(m_target))
        return;
    m_fd = makeTemporaryBeside(m_target, m_temporary);
    if (m_fd >= 0)
        m_error = btNoError;
}

bool CFileSaveBytes::CreateStorage(zt::platform::Storage *storage)
{
    if (!m_opened) {
        m_storage =
            std::make_unique<zt::platform::Storage>(zt::platform::Storage::createTemporary());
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
    if (m_error != btNoError) {
        ::close(m_fd);
        ::unlink(m_temporary.constData());
    } else if (!putInPlace(m_fd, m_temporary, m_target)) {
        m_error = btFlushFailed;
    }
    m_fd = -1;
    m_temporary.clear();
}

void CFileSaveBytes::FinishStorage()
{
    if (m_error == btNoError) {
        // The compound file is written into a temporary of ours beside the target, so that
        // it is made durable and renamed like a plain file's bytes.
        const QByteArray path = m_path.toUtf8();
        m_target = resolveSaveTarget(path);
        const int fd = path.isEmpty() || targetRefusesWriting(m_target)
                           ? -1
                           : makeTemporaryBeside(m_target, m_temporary);
        if (fd < 0) {
            m_error = std::uint32_t(zt::platform::STG_E_ACCESSDENIED);
        } else {
            ::close(fd);
            struct stat made;
            const bool madeKnown = ::stat(m_temporary.constData(), &made) == 0;
            const zt::platform::HResult result =
                m_storage->saveToFile(QString::fromUtf8(m_temporary));
            if (!zt::platform::succeeded(result)) {
                m_error = std::uint32_t(result);
                ::unlink(m_temporary.constData());
            } else {
                // The storage's writer made a new file: give it the temporary's mode again.
                if (madeKnown)
                    (void)::chmod(m_temporary.constData(), made.st_mode & 07777);
                const int written = ::open(m_temporary.constData(), O_RDONLY | O_CLOEXEC);
                if (!putInPlace(written, m_temporary, m_target))
                    m_error = btFlushFailed;
            }
            m_temporary.clear();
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

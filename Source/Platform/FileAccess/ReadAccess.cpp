#include "Platform/FileAccess/ReadAccess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zt::platform {

namespace {

/// The first folder of `absolute`'s path, from the root down, that this process may not
/// search; the file's own folder when each answers that it may (the rights changed between
/// the calls).
QString readAccessClosedFolder(const QString &absolute)
{
    const QString folder = QFileInfo(absolute).absolutePath();
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString prefix;
    for (const QString &part : parts) {
        prefix += QLatin1Char('/') + part;
        if (::faccessat(AT_FDCWD, QFile::encodeName(prefix).constData(), X_OK, AT_EACCESS) != 0 &&
            errno == EACCES)
            return prefix;
    }
    return folder;
}

} // namespace

ReadAccessAnswer probeReadAccess(const QString &path)
{
    ReadAccessAnswer answer;
    if (path.isEmpty()) {
        answer.access = ReadAccess::Missing;
        answer.error = ENOENT;
        return answer;
    }
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray name = QFile::encodeName(absolute);
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        answer.error = errno;
        if (answer.error == EACCES) {
            answer.access = ReadAccess::FolderNotEnterable;
            answer.folder = readAccessClosedFolder(absolute);
        } else if (answer.error == ENOENT || answer.error == ENOTDIR) {
            answer.access = ReadAccess::Missing;
        }
        return answer;
    }
    if (S_ISDIR(status.st_mode)) {
        answer.access = ReadAccess::NotAFile;
        answer.error = EISDIR;
        return answer;
    }
    // Opened without waiting (a pipe), closed at once: the read itself comes later.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        answer.error = errno;
        if (answer.error == EACCES || answer.error == EPERM)
            answer.access = ReadAccess::NotReadable;
        return answer;
    }
    ::close(descriptor);
    answer.access = ReadAccess::Readable;
    return answer;
}

} // namespace zt::platform

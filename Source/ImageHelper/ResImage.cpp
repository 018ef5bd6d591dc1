#include "ResImage.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace zt {

CXResImage::CXResImage(const ResName &name, const ResName &type, const QString &module)
{
    load(name, type, module);
}

CXResImage::~CXResImage() = default;

bool CXResImage::createTmpImage(EImgType type, QString &path, const ResName &id,
                                const ResName &resType, const QString &module)
{
    const CXResImage resource(id, resType, module);
    if (!resource.picture())
        return false;
    return resource.saveTmpImage(type, path);
}

namespace resimage {
namespace {

/// Whether the folder a descriptor holds is this user's own and closed to others.
bool isPrivateFolder(int folder)
{
    struct stat facts = {};
    return ::fstat(folder, &facts) == 0 && S_ISDIR(facts.st_mode) && facts.st_uid == ::geteuid() &&
           (facts.st_mode & 077) == 0;
}

/// Opens a folder for the files to go in, never through a link; -1 unless it is private.
int openPrivateFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && !isPrivateFolder(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// A fresh folder of our own for the rest of the session, for when the usual one is
/// taken by someone else (made before us, or a link). Made again when it vanished or the
/// temporary folder changed.
QString fallbackFolder(const QString &tempRoot)
{
    static std::mutex guard;
    static QString made;
    const std::lock_guard<std::mutex> lock(guard);
    if (!made.isEmpty() && made.startsWith(tempRoot + QLatin1Char('/'))) {
        const int fd = openPrivateFolder(made);
        if (fd >= 0) {
            ::close(fd);
            return made;
        }
    }
    QByteArray pattern = QFile::encodeName(tempRoot + QStringLiteral("/zentrel-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return QString();
    made = QFile::decodeName(pattern);
    return made;
}

} // namespace
} // namespace resimage

QString CXResImage::privateTempFolder()
{
    const QString tempRoot = QDir::tempPath();
    const QString folder = tempRoot + QStringLiteral("/zentrel-%1").arg(qulonglong(::geteuid()));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return resimage::fallbackFolder(tempRoot);
    // Whatever is there now must be our own private folder, not something planted; when
    // it is not, pictures go to a folder made fresh for us.
    const int fd = resimage::openPrivateFolder(folder);
    if (fd < 0)
        return resimage::fallbackFolder(tempRoot);
    ::close(fd);
    return folder;
}

bool CXResImage::saveTmpImage(EImgType type, QString &path) const
{
    const QImage *image = picture();
    if (!image)
        return false;
    QByteArray format;
    EImgType written = eImgUnknown;
    QString ext;
    QString ext2;
    if (!CXImgConverter::getEncoderCLSID(type, format, &written) ||
        !CXImgConverter::getExtForImg(written, ext, ext2))
        return false;
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    if (!writer.write(*image))
        return false;
    const QString folder = privateTempFolder();
    if (folder.isEmpty())
        return false;
    // The file is made inside the folder that was checked, through its descriptor: the
    // path cannot be swapped for a link between the check and the write.
    const int dir = resimage::openPrivateFolder(folder);
    if (dir < 0)
        return false;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = QStringLiteral("~ri");
        for (int i = 0; i < 8; ++i)
            name += QLatin1Char(letters[QRandomGenerator::system()->bounded(62)]);
        name += ext;
        fd = ::openat(dir, QFile::encodeName(name).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        ::close(dir);
        return false;
    }
    const QByteArray &bytes = encoded.data();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    const bool ok = done == bytes.size() && ::close(fd) == 0;
    if (!ok) {
        if (done != bytes.size())
            ::close(fd);
        ::unlinkat(dir, QFile::encodeName(name).constData(), 0);
    }
    ::close(dir);
    if (ok)
        path = folder + QLatin1Char('/') + name;
    return ok;
}

void CXResImage::removeFile(const QString &path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

} // namespace zt

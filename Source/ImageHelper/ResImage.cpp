#include "ResImage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryFile>
#include <QtGui/QImageWriter>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

QString CXResImage::privateTempFolder()
{
    const QString folder =
        QDir::tempPath() + QStringLiteral("/zentrel-%1").arg(qulonglong(::geteuid()));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // Whatever is there now must be our own private folder, not something planted.
    struct stat facts = {};
    if (::lstat(native.constData(), &facts) != 0 || !S_ISDIR(facts.st_mode) ||
        facts.st_uid != ::geteuid() || (facts.st_mode & 077) != 0)
        return QString();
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
    const QString folder = privateTempFolder();
    if (folder.isEmpty())
        return false;
    QTemporaryFile file(folder + QStringLiteral("/~riXXXXXX") + ext);
    if (!file.open())
        return false;
    QImageWriter writer(&file, format);
    if (!writer.write(*image) || !file.flush())
        return false; // the file removes itself
    file.setAutoRemove(false);
    path = file.fileName();
    return true;
}

void CXResImage::removeFile(const QString &path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

} // namespace zt

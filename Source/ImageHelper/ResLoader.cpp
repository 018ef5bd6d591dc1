#include "ResLoader.h"

#include "ImgTypes.h"
#include "PictureCodec_p.h"

#include <QtCore/QFile>
#include <QtGui/QImage>

namespace zt {

namespace resloader {
namespace {

/// A part of a resource path: one folder level, no way up or across.
bool isPlainPart(const QString &part)
{
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..") &&
           !part.contains(QLatin1Char('/')) && !part.contains(QLatin1Char('\\'));
}

} // namespace
} // namespace resloader

CXResLoader::~CXResLoader() = default;

QString CXResLoader::resourcePath(const ResName &name, const ResName &type, const QString &module)
{
    const QString owner = module.isEmpty() ? QString::fromLatin1(ownModule) : module;
    if (!resloader::isPlainPart(owner) || !resloader::isPlainPart(type.text()) ||
        !resloader::isPlainPart(name.text()))
        return QString();
    return QStringLiteral(":/res/%1/%2/%3").arg(owner, type.text(), name.text());
}

void CXResLoader::freeBuf()
{
    m_bytes = QByteArray();
    m_loaded = false;
}

bool CXResLoader::loadBuf(const ResName &name, const ResName &type, const QString &module)
{
    freeBuf();
    const QString path = resourcePath(name, type, module);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError)
        return false;
    m_bytes = std::move(bytes);
    m_loaded = true;
    return true;
}

bool CXResLoader::loadPicture(const ResName &name, const ResName &type, const QString &module,
                              QImage &picture, int &status)
{
    picture = QImage();
    status = eStatusGenericError;
    if (!loadBuf(name, type, module))
        return false;
    picture = detail::decodePicture(m_bytes, eImgUnknown, &status);
    if (picture.isNull() && status == eStatusOk)
        status = eStatusUnknownImageFormat;
    return !picture.isNull() && status == eStatusOk;
}

bool CXResLoader::loadPictureFile(const QString &fileName, QImage &picture, int &status)
{
    freeBuf();
    picture = QImage();
    status = eStatusGenericError;
    CXImgConvHelper helper(fileName);
    status = helper.status();
    if (helper.isOk())
        picture = *helper.getImg();
    return !picture.isNull() && status == eStatusOk;
}

} // namespace zt

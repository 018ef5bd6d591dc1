#include "ImgTypes.h"

#include "GifWriter.h"
#include "PictureCodec_p.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <QtGui/QIcon>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

namespace zt {

namespace {

struct TypeRow
{
    const char16_t *ext;
    const char16_t *ext2;
    const char *mime;
};

const TypeRow typeTable[eImgLast + 1] = {
    {u"", u"", ""},
    {u".bmp", u".dib", "image/bmp"},
    {u".gif", u"", "image/gif"},
    {u".png", u"", "image/png"},
    {u".jpg", u".jpeg", "image/jpeg"},
    {u".ico", u"", ""},
    {u".emf", u"", "image/x-emf"},
    {u".wmf", u"", ""},
    {u".tif", u".tiff", "image/tiff"},
    {u".exif", u"", ""},
    {u".pcx", u"", ""},
    {u".tga", u"", ""},
};

bool needsConversion(EImgType type)
{
    return type == eImgPcx || type == eImgTga;
}

EImgType typeOfExtension(const QString &extension)
{
    if (extension.isEmpty())
        return eImgUnknown;
    for (int type = 1; type <= eImgLast; ++type) {
        const TypeRow &row = typeTable[type];
        if (extension.compare(QStringView(row.ext), Qt::CaseInsensitive) == 0 ||
            (row.ext2[0] && extension.compare(QStringView(row.ext2), Qt::CaseInsensitive) == 0))
            return EImgType(type);
    }
    return eImgUnknown;
}

/// The writer format for a MIME type, or empty when Qt has no writer for it.
QByteArray writerFormatFor(const QByteArray &mime)
{
    if (mime.isEmpty() || !QImageWriter::supportedMimeTypes().contains(mime))
        return QByteArray();
    if (mime == "image/jpeg")
        return "jpeg";
    return mime.mid(6); // "image/png" -> "png", also bmp, gif, tiff
}

} // namespace

CXImgConverter::CXImgConverter() = default;
CXImgConverter::~CXImgConverter() = default;

bool CXImgConverter::getEncoderCLSID(int type, QByteArray &format, EImgType *writtenType)
{
    format.clear();
    if (writtenType)
        *writtenType = eImgUnknown;
    auto tryType = [&](int candidate) {
        if (candidate < 0 || candidate > eImgLast)
            return false;
        format = writerFormatFor(typeTable[candidate].mime);
        if (format.isEmpty())
            return false;
        if (writtenType)
            *writtenType = EImgType(candidate);
        return true;
    };
    if (type >= 0 && type <= eImgLast && typeTable[type].mime[0])
        if (tryType(type))
            return true;
    for (int fallback : {eImgJpeg, eImgBmp, eImgGif, eImgPng, eImgTiff}) {
        if (tryType(fallback))
            return true;
    }
    return false;
}

bool CXImgConverter::encodeAs(const QImage &picture, QIODevice &device, int type)
{
    if (picture.isNull())
        return false;
    if (type == eImgGif)
        return CGifWriter::write(picture, device);
    QByteArray format;
    EImgType written = eImgUnknown;
    if (!getEncoderCLSID(type, format, &written) || written != type)
        return false;
    QImageWriter writer(&device, format);
    return writer.write(picture);
}

int CXImgConverter::encoderIndex(const QByteArray &mimeType)
{
    return int(QImageWriter::supportedMimeTypes().indexOf(mimeType));
}

bool CXImgConverter::getExtForImg(int type, QString &ext, QString &ext2)
{
    ext.clear();
    ext2.clear();
    if (type < 0 || type > eImgLast)
        return false;
    ext = QString::fromUtf16(typeTable[type].ext);
    ext2 = QString::fromUtf16(typeTable[type].ext2);
    return true;
}

QString CXImgConverter::mimeTypeOf(int type)
{
    if (type < 0 || type > eImgLast)
        return QString();
    return QString::fromLatin1(typeTable[type].mime);
}

EImgType CXImgConverter::typeOfFileName(const QString &fileName, bool *needsConv)
{
    // Both separators: names may come from files written on other systems.
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const QString element = fileName.mid(slash + 1);
    const qsizetype dot = element.lastIndexOf(u'.');
    const EImgType type = dot < 0 ? eImgUnknown : typeOfExtension(element.mid(dot));
    if (needsConv)
        *needsConv = needsConversion(type);
    return type;
}

EImgType CXImgConverter::typeOfUrl(const QString &url, bool *needsConv)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString path = parsed.isValid() ? parsed.path(QUrl::FullyDecoded) : QString();
    return typeOfFileName(path, needsConv);
}

QImage CXImgConverter::makeThumbnail(const QString &fileName, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    CXImgConvHelper helper(fileName);
    if (!helper.isOk())
        return QImage();
    // The proportions are not kept: the thumbnail fills the whole box.
    return helper.getImg()->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool CXImgConverter::convertFile(const QString &fileName)
{
    m_result.reset();
    const EImgType type = typeOfFileName(fileName);
    if (!needsConversion(type))
        return false;
    QFile file(fileName);
    QByteArray jpeg;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        const QImage image =
            type == eImgPcx ? detail::readPcx(bytes) : detail::decodePicture(bytes, eImgTga);
        jpeg = detail::encodeJpeg(image);
    }
    // An unreadable picture still leaves a (empty) result: loading it then fails.
    m_result = std::make_unique<platform::MemoryStream>(jpeg);
    return true;
}

QImage CXImgConverter::renderMetafile(const QByteArray &bytes)
{
    return detail::renderMetafile(bytes);
}

bool CXImgConverter::convertStream(platform::Stream &input, platform::Stream &output, int type)
{
    m_streamResult = false;
    QImage image;
    const QByteArray bytes = input.readAll();
    switch (type) {
    case eImgEmf:
        // The metafile reader takes both metafile kinds, but never other formats.
        image = detail::renderMetafile(bytes);
        break;
    case eImgPcx:
        image = detail::readPcx(bytes);
        break;
    case eImgTga:
        if (!detail::looksLikeEmf(bytes) && !detail::looksLikeWmf(bytes))
            image = detail::decodePicture(bytes, eImgTga);
        break;
    default:
        return false;
    }
    const QByteArray jpeg = detail::encodeJpeg(image);
    if (jpeg.isEmpty())
        return false;
    if (output.write(jpeg) != jpeg.size())
        return false;
    m_streamResult = true;
    return true;
}

CXImgConvHelper::CXImgConvHelper(const QString &fileName)
{
    bool convert = false;
    const EImgType type = CXImgConverter::typeOfFileName(fileName, &convert);
    if (type == eImgUnknown) {
        m_status = eStatusUnknownImageFormat;
        return;
    }
    if (convert) {
        if (!QFile::exists(fileName)) {
            m_status = eStatusFileNotFound;
            return;
        }
        CXImgConverter converter;
        if (converter.convertFile(fileName) && converter.result())
            m_image = detail::decodePicture(converter.result()->bytes(), eImgJpeg, &m_status);
        else
            m_status = eStatusUnknownImageFormat;
        return;
    }
    m_image = detail::loadPictureFile(fileName, type, &m_status);
}

QImage g_fnDecodePicture(const QByteArray &bytes)
{
    return detail::decodePicture(bytes, eImgUnknown);
}

bool g_fnSaveBitmap(const QImage &bitmap, const QString &fileName, int type)
{
    if (bitmap.isNull() || fileName.isEmpty())
        return false;
    // Written through a temporary file in exactly the type's format: a failure leaves the
    // old file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !CXImgConverter::encodeAs(bitmap, file, type)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool g_fnIconToBitmap(const QIcon &icon, QImage &bitmap, uint32_t argb)
{
    bitmap = QImage();
    if (icon.isNull())
        return false;
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.first();
    const QPixmap pixmap = icon.pixmap(size);
    if (pixmap.isNull())
        return false;
    QImage image(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(argb));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    bitmap = image;
    return true;
}

} // namespace zt

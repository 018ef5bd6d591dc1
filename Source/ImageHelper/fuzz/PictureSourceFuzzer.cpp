// Feeds arbitrary names and bytes to what finds a picture before it is read: the address of a
// picture to download, the path of a library's picture resource, and a picture file read as a
// resource picture. The first byte picks the case; the rest is UTF-8 text (the names of the
// module, the type and the resource split at the first two NUL bytes) or the file's bytes.
// Checks what the downloads and the resources rely on:
// - an address is fetched only with the http or https scheme and a host, and the address
//   handed to the transfer is fetched as the same address again;
// - a resource path is made only of parts that stay in their folder (none empty, ".", ".."
//   or holding a separator), as exactly ":/res/<module>/<type>/<name>" with the library's own
//   module for an empty one, and a name read from a refused path loads nothing;
// - a picture file (its reader chosen by the ending the first byte picks) gives a picture with
//   the status Ok, or no picture and a failure status, and one read directly reads as the
//   decoder reads its bytes for its type.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "ImageHelper/ImgDwnldr.h"
#include "ImageHelper/ImgTypes.h"
#include "ImageHelper/PictureCodec_p.h"
#include "ImageHelper/ResImage.h"
#include "ImageHelper/ResLoader.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <cstdint>
#include <iterator>

namespace {

bool pictureSourcePlainPart(const QString &part)
{
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..") &&
           !part.contains(u'/') && !part.contains(u'\\');
}

void pictureSourceAddress(const QString &text)
{
    if (!zt::CXImgDwnldr::isFetchableUrl(text))
        return;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    ZT_FUZZ_REQUIRE(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    ZT_FUZZ_REQUIRE(!url.host().isEmpty());
    // What the transfer is handed.
    const QString handed = QString::fromLatin1(url.toEncoded());
    ZT_FUZZ_REQUIRE(zt::CXImgDwnldr::isFetchableUrl(handed));
    ZT_FUZZ_REQUIRE(QUrl(handed, QUrl::StrictMode).host() == url.host());
}

void pictureSourceResource(const QString &text)
{
    const QStringList parts = text.split(QChar(u'\0'));
    const QString module = parts.value(0);
    const QString type = parts.value(1);
    const QString name = parts.size() > 2 ? parts.mid(2).join(QChar(u'\0')) : QString();
    const QString path = zt::CXResLoader::resourcePath(name, type, module);
    const QString owner = module.isEmpty() ? QString::fromLatin1(zt::CXResLoader::ownModule)
                                           : module;
    const bool plain = pictureSourcePlainPart(owner) && pictureSourcePlainPart(type) &&
                       pictureSourcePlainPart(name);
    ZT_FUZZ_REQUIRE(plain != path.isEmpty());
    if (plain) {
        ZT_FUZZ_REQUIRE(path == QStringLiteral(":/res/") + owner + u'/' + type + u'/' + name);
        return;
    }
    zt::CXResLoader loader;
    ZT_FUZZ_REQUIRE(!loader.loadBuf(name, type, module) && !loader.getHBufer());
}

// The file names' endings that choose the reader of a picture file.
const char *const kPictureSourceEndings[] = {"png", "jpg", "bmp", "gif", "pcx", "tga",
                                             "emf", "wmf", "tif", "dib"};

void pictureSourceFile(const QByteArray &bytes, int ending)
{
    static QTemporaryDir folder;
    ZT_FUZZ_REQUIRE(folder.isValid());
    const QString fileName =
        folder.filePath(QStringLiteral("picture.") + QLatin1String(kPictureSourceEndings[ending]));
    {
        QFile file(fileName);
        ZT_FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ZT_FUZZ_REQUIRE(file.write(bytes) == bytes.size());
    }
    zt::CXResImage picture;
    const bool read = picture.loadFile(fileName);
    if (read) {
        ZT_FUZZ_REQUIRE(picture.status() == zt::eStatusOk && picture.picture());
        ZT_FUZZ_REQUIRE(picture.picture()->width() > 0 && picture.picture()->height() > 0);
    } else {
        ZT_FUZZ_REQUIRE(picture.status() != zt::eStatusOk && !picture.picture());
    }
    ZT_FUZZ_REQUIRE(!picture.getHBufer()); // a file leaves no resource bytes held
    // A file read directly reads as the decoder reads its bytes for that type.
    bool convert = false;
    const zt::EImgType type = zt::CXImgConverter::typeOfFileName(fileName, &convert);
    if (type != zt::eImgUnknown && !convert) {
        int status = -1;
        const QImage decoded = zt::detail::decodePicture(bytes, type, &status);
        ZT_FUZZ_REQUIRE(read == !decoded.isNull());
        if (read)
            ZT_FUZZ_REQUIRE(decoded.size() == picture.picture()->size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        pictureSourceAddress(QString::fromUtf8(rest));
        break;
    case 1:
        pictureSourceResource(QString::fromUtf8(rest));
        break;
    default:
        pictureSourceFile(rest, (data[0] / 3) % int(std::size(kPictureSourceEndings)));
        break;
    }
    return 0;
}

#include "Panovex/Resources/PanovexResources.h"

#include "ImageHelper/ResLoader.h"
#include "Platform/StringTable/StringTable.h"

#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <atomic>

namespace kvx {
namespace {

std::atomic<bool> panovexLanguageChosen{false};

/// The image library's loader over the module's pictures.
class CPanovexPictureLoader final : public zt::CXResLoader
{
public:
    bool load(const zt::ResName &name, const zt::ResName &type, QImage &picture)
    {
        int status = 0;
        QImage decoded;
        if (!loadPicture(name, type, getPanovexResHinstance(), decoded, status)
            || decoded.isNull())
            return false;
        picture = decoded;
        return true;
    }
};

} // namespace

QString getPanovexResHinstance()
{
    return QStringLiteral("Panovex");
}

QString panovexSatelliteName()
{
    return QString::asprintf(kPanovexSatellitePattern, kPanovexResourceVersion);
}

QString panovexString(std::uint32_t id)
{
    if (!panovexLanguageChosen.exchange(true))
        zt::platform::loadTranslationsForCurrentLanguage(getPanovexResHinstance());
    return zt::platform::loadString(getPanovexResHinstance(), id);
}

bool loadPanovexTranslations(const QString &langCode)
{
    panovexLanguageChosen = true;
    return zt::platform::loadTranslations(getPanovexResHinstance(), langCode);
}

bool loadPanovexPicture(const zt::ResName &name, const zt::ResName &type, QImage &picture)
{
    CPanovexPictureLoader loader;
    return loader.load(name, type, picture);
}

QIcon loadPanovexIcon(const zt::ResName &name)
{
    QImage picture;
    if (!loadPanovexPicture(name, zt::ResName(kPanovexIconType), picture))
        return QIcon();
    return QIcon(QPixmap::fromImage(picture));
}

bool loadPanovexCursor(const zt::ResName &name, int hotX, int hotY, QCursor &cursor)
{
    QImage picture;
    if (!loadPanovexPicture(name, zt::ResName(kPanovexCursorType), picture))
        return false;
    cursor = QCursor(QPixmap::fromImage(picture), hotX, hotY);
    return true;
}

} // namespace kvx

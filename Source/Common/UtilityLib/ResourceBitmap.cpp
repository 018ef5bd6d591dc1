#include "Common/UtilityLib/ResourceBitmap.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <limits>

namespace zt {

bool LoadBitmapFromResource(QImage &image, const void *data, std::size_t size)
{
    if (!data || size == 0 || size > std::size_t(std::numeric_limits<qsizetype>::max()))
        return false;
    // A deep copy: the decoded image must not depend on the resource's memory.
    const QByteArray bytes(static_cast<const char *>(data), qsizetype(size));
    QImage decoded;
    if (!decoded.loadFromData(bytes) || decoded.isNull())
        return false;
    image = decoded;
    return true;
}

} // namespace zt

#include "Widgora/Pickers/PickerPictures.h"

#include <QtGui/QPixmapCache>

namespace kvx::nmZTUI::Popup {
namespace {

/// The shipped picture `name` at `width` by `height` pixels (scaled when it is drawn at
/// another size); null when none ships.
QPixmap shipped(const QString &name, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const QString key = QStringLiteral("zt-picker:%1:%2x%3").arg(name).arg(width).arg(height);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    if (!picture.load(QStringLiteral(":/widgora/pickers/") + name))
        return {};
    if (picture.width() != width || picture.height() != height)
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

QPixmap CPickerPictures::Picture(unsigned icon, int size)
{
    if (icon == unsigned(-1) || size <= 0)
        return {};
    // The large drawing where one ships (the shadow directions), else the small one scaled.
    if (size > 16) {
        QPixmap large = shipped(QStringLiteral("%1-64.png").arg(icon), size, size);
        if (!large.isNull())
            return large;
    }
    return shipped(QStringLiteral("%1.png").arg(icon), size, size);
}

QPixmap CPickerPictures::PathPicture(std::int32_t path, int height)
{
    if (path < 0 || path > 2)
        return {};
    return shipped(QStringLiteral("path%1.png").arg(path), int(height * kPathRatio), height);
}

} // namespace kvx::nmZTUI::Popup

#include "PictureDraw.h"

#include "ImgPlacement.h"
#include "ImgTypes.h"
#include "ResBmp.h"

#include <QtGui/QPainter>

namespace zt {

namespace picturedraw {
namespace {

QRectF rectFOf(const platform::Rect &rect)
{
    return QRectF(rect.left, rect.top, double(rect.width()), double(rect.height()));
}

void drawInto(QPainter &painter, const platform::Rect &where, const QImage &picture)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rectFOf(where), picture);
    painter.restore();
}

/// The picture scaled to fit the rectangle with its proportions, centred. False when
/// the picture has no size to keep.
bool drawFitted(QPainter &painter, const platform::Rect &rect, const QImage &picture)
{
    const platform::Rect place =
        CZtImgPlacement::aspectFit(rect, picture.width(), picture.height());
    if (place == platform::Rect{})
        return false;
    drawInto(painter, place, picture);
    return true;
}

} // namespace
} // namespace picturedraw

bool g_fnDrawImage(const CXImgConvHelper *helper, QPainter *dc, const platform::Rect &rect,
                   bool keepAspect)
{
    if (!helper || !helper->isOk() || !dc)
        return false;
    const QImage &picture = *helper->getImg();
    if (!keepAspect) {
        picturedraw::drawInto(*dc, rect, picture);
        return true;
    }
    if (picture.width() <= rect.width() && picture.height() <= rect.height()) {
        const auto left = int32_t(rect.left + (rect.width() - picture.width()) / 2);
        const auto top = int32_t(rect.top + (rect.height() - picture.height()) / 2);
        picturedraw::drawInto(
            *dc, platform::Rect{left, top, left + picture.width(), top + picture.height()},
            picture);
        return true;
    }
    return picturedraw::drawFitted(*dc, rect, picture);
}

bool g_fnDrawLocalImage(const QString &fileName, QPainter *dc, const platform::Rect &rect,
                        bool keepAspect)
{
    const CXImgConvHelper helper(fileName);
    return g_fnDrawImage(&helper, dc, rect, keepAspect);
}

bool g_fnDrawResImage(uint32_t resId, QPainter *dc, const platform::Rect &rect,
                      const ResName &resType, const QString &module, bool keepAspect)
{
    const CXResBmp resource(resId, resType, module);
    if (!resource.bitmap() || !dc)
        return false;
    if (keepAspect)
        picturedraw::drawFitted(*dc, rect, *resource.bitmap());
    else
        picturedraw::drawInto(*dc, rect, *resource.bitmap());
    return true;
}

} // namespace zt

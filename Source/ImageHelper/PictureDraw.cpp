#include "PictureDraw.h"

#include "ImgDraw_p.h"
#include "ImgPlacement.h"
#include "ImgTypes.h"
#include "ResBmp.h"

#include <QtGui/QPainter>

namespace zt {

namespace picturedraw {
namespace {

/// The picture scaled to fit the rectangle with its proportions, centred. False when
/// the picture has no size to keep.
bool drawFitted(QPainter &painter, const platform::Rect &rect, const QImage &picture)
{
    const platform::Rect place =
        CZtImgPlacement::aspectFit(rect, picture.width(), picture.height());
    if (place == platform::Rect{})
        return false;
    imgdraw::drawPicture(painter, imgdraw::toRectF(place), picture);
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
        imgdraw::drawPicture(*dc, imgdraw::toRectF(rect), picture);
        return true;
    }
    if (picture.width() <= rect.width() && picture.height() <= rect.height()) {
        const auto left = int32_t(rect.left + (rect.width() - picture.width()) / 2);
        const auto top = int32_t(rect.top + (rect.height() - picture.height()) / 2);
        imgdraw::drawPicture(*dc,
                             imgdraw::toRectF(platform::Rect{left, top, left + picture.width(),
                                                             top + picture.height()}),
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
        imgdraw::drawPicture(*dc, imgdraw::toRectF(rect), *resource.bitmap());
    return true;
}

} // namespace zt

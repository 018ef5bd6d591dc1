#include "ImgPainter.h"

#include "ImgDraw_p.h"
#include "ImgPlacement.h"
#include "PictureCodec_p.h"
#include "ZtImage.h"
#include "ZtImgMgr.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace zt {

namespace imgpainter {
namespace {

using imgdraw::drawPicture;
using imgdraw::toRectF;
using imgdraw::transparencyEpsilon;
/// The background stops this far (in the painter's units, 1/36 inch when they are
/// inches) inside the picture's edge, so no seam shows between the two.
constexpr double backgroundOverlap = 0.027777778;
/// Sides beyond this many device pixels are refused for a frame: the cuts are ints.
constexpr double largestFrameSide = 1 << 30;

QColor colourOf(uint32_t colorref, int alpha = 255)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF),
                  alpha);
}

/// The four cut positions of a length split by two insets, each held inside the length.
std::array<int, 4> nineGridCuts(int length, int first, int last)
{
    first = std::clamp(first, 0, length);
    last = std::clamp(last, 0, length - first);
    return {0, first, length - last, length};
}

QSizeF pixelProportions(const QImage &picture)
{
    return QSizeF(picture.width(), picture.height());
}

} // namespace
} // namespace imgpainter

using namespace imgpainter;

QImage CZtImgPainter::okPicture()
{
    QImage picture = m_image.getGdiImage();
    if (picture.isNull() || !m_image.isStatusOk())
        return QImage();
    return picture;
}

QImage CZtImgPainter::failedPicture() const
{
    if (IZtImgMgr *manager = m_image.getImgMgr()) {
        if (const QImage *picture = manager->getDefaultPicture(eDefaultFailed))
            return *picture;
    }
    return detail::placeholderPicture(true);
}

QImage CZtImgPainter::makeThumbnailBitmap(int width, int height, bool keepAspect, uint32_t colour)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const QImage picture = m_image.getGdiImage();
    if (picture.isNull())
        return QImage();
    const platform::Rect whole{0, 0, width, height};
    platform::Rect place = whole;
    if (keepAspect) {
        QSizeF proportions;
        if (!m_image.getPhysicalSize(proportions) || proportions.isEmpty())
            proportions = pixelProportions(picture);
        place = CZtImgPlacement::aspectFit(whole, proportions.width(), proportions.height());
    }
    QImage thumbnail(width, height, QImage::Format_RGB32);
    if (thumbnail.isNull())
        return QImage();
    thumbnail.fill(colourOf(colour));
    if (!place.isEmpty()) {
        const QImage scaled = picture.scaled(int(place.width()), int(place.height()),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&thumbnail);
        painter.drawImage(place.left, place.top, scaled);
    }
    return thumbnail;
}

bool CZtImgPainter::drawNineGrid(QPainter &painter, const QImage &picture, const ImgDrawInfo &info)
{
    QRectF target;
    if (const auto *rect = std::get_if<platform::Rect>(&info.target))
        target = toRectF(*rect);
    else if (const auto *rectF = std::get_if<QRectF>(&info.target))
        target = *rectF;
    else
        return false;
    // The borders keep as many device pixels as the insets say, so a painter that works in
    // inches (or any other scale) still gets borders of the picture's own width. The
    // parts go straight onto the painter: a frame as large as the target would take
    // memory in proportion to its area.
    const QTransform device = painter.deviceTransform();
    const double scaleX = std::hypot(device.m11(), device.m12());
    const double scaleY = std::hypot(device.m21(), device.m22());
    if (!(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY))
        return false;
    const double width = std::trunc(target.width() * scaleX);
    const double height = std::trunc(target.height() * scaleY);
    if (!(width >= 1 && height >= 1 && width <= largestFrameSide && height <= largestFrameSide))
        return false;
    // Each side keeps its own inset too, so frames whose sides differ keep their border
    // widths instead of taking the left one everywhere.
    const auto srcX = nineGridCuts(picture.width(), info.insetLeft, info.insetRight);
    const auto srcY = nineGridCuts(picture.height(), info.insetTop, info.insetBottom);
    const auto dstX = nineGridCuts(int(width), info.insetLeft, info.insetRight);
    const auto dstY = nineGridCuts(int(height), info.insetTop, info.insetBottom);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false); // parts are mostly 1:1
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect source(srcX[column], srcY[row], srcX[column + 1] - srcX[column],
                               srcY[row + 1] - srcY[row]);
            const QRectF dest(target.x() + dstX[column] / scaleX, target.y() + dstY[row] / scaleY,
                              (dstX[column + 1] - dstX[column]) / scaleX,
                              (dstY[row + 1] - dstY[row]) / scaleY);
            if (source.isEmpty() || dest.isEmpty())
                continue;
            painter.drawImage(dest, picture, QRectF(source));
        }
    }
    painter.restore();
    return true;
}

bool CZtImgPainter::drawToGraphics(QPainter *graphics, const ImgDrawInfo &info)
{
    if (!graphics)
        return false;
    const QImage picture = m_image.getGdiImage();
    if (!picture.isNull() && (info.flags & ImgDrawInfo::eNineGrid))
        return drawNineGrid(*graphics, picture, info);
    const auto *target = std::get_if<QRectF>(&info.target);
    if (!target || !target->isValid() || picture.isNull() || !m_image.isStatusOk())
        return false;
    QRectF place = *target;
    if (const ImgStyleView *style = info.style) {
        QSizeF physical;
        m_image.getPhysicalSize(physical);
        place = CZtImgPlacement::fitRectF(physical, *target, *style);
        if (!style->stretches() && style->hasBackground()) {
            const bool faded = info.transparency > transparencyEpsilon;
            const int alpha = faded ? int((1.0 - double(info.transparency)) * 255) : 255;
            QPainterPath around;
            around.addRect(*target);
            QPainterPath inner;
            inner.addRect(place.adjusted(backgroundOverlap, backgroundOverlap, -backgroundOverlap,
                                         -backgroundOverlap));
            graphics->save();
            graphics->setClipPath(around.subtracted(inner), Qt::IntersectClip);
            graphics->fillRect(*target, colourOf(style->background, std::clamp(alpha, 0, 255)));
            graphics->restore();
        }
    }
    drawPicture(*graphics, place, picture, info.transparency);
    return true;
}

bool CZtImgPainter::drawToDC(QPainter *dc, const ImgDrawInfo &info)
{
    if (!dc)
        return false;
    QImage picture = m_image.getGdiImage();
    if (!picture.isNull() && (info.flags & ImgDrawInfo::eNineGrid))
        return drawNineGrid(*dc, picture, info);
    const auto *target = std::get_if<platform::Rect>(&info.target);
    if (!target || target->isEmpty())
        return false;
    const bool ok = !picture.isNull() && m_image.isStatusOk();
    QSizeF physical;
    if (ok) {
        m_image.getPhysicalSize(physical);
    } else {
        picture = failedPicture();
        physical = pixelProportions(picture);
    }
    platform::Rect place = CZtImgPlacement::fitRect(physical, *target, info.style);
    if (const ImgStyleView *style = info.style) {
        if (style->hasBackground())
            dc->fillRect(toRectF(*target), colourOf(style->background));
        if (style->stretches())
            place = *target;
    }
    drawPicture(*dc, toRectF(place), picture);
    return ok;
}

bool CZtImgPainter::drawFaded(QPainter *graphics, const QRectF &rect, float transparency)
{
    if (!graphics)
        return false;
    QImage picture = okPicture();
    const bool ok = !picture.isNull();
    if (!ok)
        picture = failedPicture();
    drawPicture(*graphics, rect, picture, transparency);
    return ok;
}

bool CZtImgPainter::tile(QPainter &painter, const QRectF &rect, const QTransform *matrix)
{
    const QImage picture = okPicture();
    if (picture.isNull())
        return false;
    QBrush brush(picture);
    if (matrix)
        brush.setTransform(*matrix);
    painter.fillRect(rect, brush);
    return true;
}

bool CZtImgPainter::tileToDC(QPainter *dc, const platform::Rect &rect)
{
    // An inverted rectangle holds no pixel; drawn as it is, Qt would fill it turned over.
    return dc && !rect.isEmpty() && tile(*dc, toRectF(rect), nullptr);
}

bool CZtImgPainter::tileToGraphics(QPainter *graphics, const QRectF &rect, bool skipWhenTurned,
                                   const QTransform *matrix, double turn)
{
    if (!graphics)
        return false;
    if (!rect.isValid())
        return false;
    if (skipWhenTurned && std::abs(turn) > transparencyEpsilon)
        return !okPicture().isNull();
    return tile(*graphics, rect, matrix);
}

} // namespace zt

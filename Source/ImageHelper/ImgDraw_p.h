#pragma once
// What every drawing of a picture into a painter shares: the rectangle in painter units and
// one smoothly scaled draw, faded when asked.

#include "Platform/Gdi/Geometry.h"

#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace zt::imgdraw {

inline constexpr double transparencyEpsilon = 1e-6;

inline QRectF toRectF(const platform::Rect &rect)
{
    return QRectF(rect.left, rect.top, double(rect.width()), double(rect.height()));
}

inline void drawPicture(QPainter &painter, const QRectF &where, const QImage &picture,
                        float transparency = 0)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (transparency > transparencyEpsilon)
        painter.setOpacity(painter.opacity() * (1.0 - double(transparency)));
    painter.drawImage(where, picture);
    painter.restore();
}

} // namespace zt::imgdraw

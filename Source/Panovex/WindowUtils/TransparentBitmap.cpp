#include "Panovex/WindowUtils/TransparentBitmap.h"

#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace kvx {

void DrawTransparentBitmap(QPainter &painter, const QPixmap &bitmap, int x, int y,
                           const QColor &transparent)
{
    if (bitmap.isNull())
        return;
    QPixmap masked = bitmap; // a copy: the caller's bitmap keeps its own mask
    masked.setMask(bitmap.createMaskFromColor(transparent, Qt::MaskInColor));
    painter.drawPixmap(x, y, masked);
}

} // namespace kvx

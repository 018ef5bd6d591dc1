#pragma once
// Drawing a picture with one colour left out: its pixels of that colour let the target show
// through.

#include <QtGui/QColor>

class QPainter;
class QPixmap;

namespace kvx {

/// Draws `bitmap` at (`x`, `y`) in the painter's coordinates, leaving the target as it was
/// where the bitmap has the colour `transparent`. The bitmap itself is not changed.
void DrawTransparentBitmap(QPainter &painter, const QPixmap &bitmap, int x, int y,
                           const QColor &transparent);

} // namespace kvx

#pragma once
// Cursors composed of two icons: a base icon, shown lightened, with an overlay icon
// drawn over it. The overlay's hot spot becomes the cursor's.

#include <QtCore/QPoint>
#include <QtGui/QCursor>
#include <QtGui/QImage>

#include <optional>

namespace zt {

/// An icon as its two bitmaps. The mask is black where the icon shows its colour
/// picture and not black where the screen shows through. A monochrome icon has no
/// colour picture; its mask is twice as high, the lower half being the picture that
/// is combined by exclusive or.
struct IconInfo
{
    QImage color;
    QImage mask;
    QPoint hotSpot;
};

/// Both icons at the origin; mode 0 limits the cursor to 32 by 32 pixels. Null when an
/// icon is missing, has no mask or an empty size.
std::optional<QCursor> g_fnCreateCursor(const IconInfo *base, const IconInfo *overlay, int mode);
/// The overlay placed at `a - b` and the cursor as large as both need (without limit
/// of 32, but no side beyond 1024 pixels: null then).
std::optional<QCursor> g_fnCreateCursor(const IconInfo *base, const IconInfo *overlay, QPoint a,
                                        QPoint b);

} // namespace zt

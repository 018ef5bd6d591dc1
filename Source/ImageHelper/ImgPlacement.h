#pragma once
// Where a picture goes: the records that callers fill to place and draw a managed image
// (what the image reads of a picture style, the sizing record, the drawing record) and
// the geometry computed from them. The geometry works on a picture's physical size in
// inches, so it can be had without loading any pixels.

#include "Platform/Gdi/Geometry.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <cstdint>
#include <variant>

namespace zt {

/// What a managed image reads of a picture style. The chart library fills it from the
/// style of a box or field; sizes are in inches, or in percent of the picture's own size.
struct ImgStyleView
{
    enum EOption : uint32_t {
        eAlignHorzMask = 0x006,
        eAlignRight = 0x002,
        eAlignCentre = 0x006,
        eAlignVertMask = 0x018,
        eAlignBottom = 0x008,
        eAlignMiddle = 0x018,
        eStretch = 0x100,
        eSizeInPercent = 0x200,
    };
    enum EFlag : uint32_t { eHasBackground = 0x10 };
    /// The background colour that means "none".
    static constexpr uint32_t noBackground = 0xFF000000u;

    uint32_t options = 0;
    double width = 0;
    double height = 0;
    uint32_t flags = 0;
    /// COLORREF: 0x00BBGGRR.
    uint32_t background = noBackground;

    bool stretches() const { return (options & eStretch) != 0; }
    bool hasBackground() const
    {
        return (flags & eHasBackground) != 0 && background != noBackground;
    }
};

/// The second sizing record: a percentage of the picture's own size, or a rectangle.
struct ImgSizing
{
    enum EMode : int32_t { eRect = 0, ePercent = 1, ePercentToo = 2 };
    struct DRect
    {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    int32_t mode = eRect;
    double widthPercent = 0;
    double heightPercent = 0;
    DRect rect;
};

/// What the drawing operations of a managed image draw into and how.
struct ImgDrawInfo
{
    enum EFlag : uint32_t { eNineGrid = 0x01 };

    /// An integer target (right and bottom exclusive) or a floating one (x, y, width,
    /// height); the device-context drawing takes only the first, the other the second.
    std::variant<std::monostate, platform::Rect, QRectF> target;
    uint32_t flags = 0;
    const ImgStyleView *style = nullptr;
    /// 0 opaque to 1 invisible.
    float transparency = 0;
    /// Insets of the nine-part grid in pixels of the picture.
    int32_t insetLeft = 0;
    int32_t insetTop = 0;
    int32_t insetRight = 0;
    int32_t insetBottom = 0;
};

/// The geometry of a picture of a known physical size (inches; empty when unknown).
class CZtImgPlacement
{
public:
    /// Size used for percentages when the picture's own size is unknown: 20 by 25 points.
    static constexpr double fallbackWidth = 20.0 / 72.0;
    static constexpr double fallbackHeight = 25.0 / 72.0;

    /// The display size under a style: a percentage of the picture (or of the fall-back
    /// size) when the style says so, else the style's own width and height.
    static QSizeF styleSize(const QSizeF &physical, const ImgStyleView &style);
    /// The display size under a sizing record; `percentModes` is how many of the modes
    /// 1 and 2 take percentages (1: mode 1 only; 2: both).
    static QSizeF sizingSize(const QSizeF &physical, const ImgSizing &sizing, int percentModes);
    /// The picture's rectangle inside an integer target: fitted keeping its proportions,
    /// aligned by the style (centred without one). The target when the size is unknown.
    static platform::Rect fitRect(const QSizeF &physical, const platform::Rect &target,
                                  const ImgStyleView *style);
    /// The picture's rectangle for a style in a floating target: the style's size, fitted
    /// to the picture's proportions unless it stretches, aligned by the style.
    static QRectF fitRectF(const QSizeF &physical, const QRectF &target, const ImgStyleView &style);
    /// The largest rectangle of a picture's proportions (width by height in any unit)
    /// centred in a box. An empty rectangle when either magnitude is below 0.0001.
    static platform::Rect aspectFit(const platform::Rect &box, double width, double height);
};

} // namespace zt

#include "ImgPlacement.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zt {

namespace imgplacement {
namespace {

/// Shift of a span inside `room` of free length: all of it for the far alignment (right,
/// bottom), half for the middle one, none otherwise.
template <typename T> T alignedShift(uint32_t options, uint32_t mask, uint32_t far, T room)
{
    const uint32_t value = options & mask;
    if (value == mask)
        return room / 2;
    return value == far ? room : T(0);
}

template <typename T> T horizontalShift(uint32_t options, T room)
{
    return alignedShift<T>(options, ImgStyleView::eAlignHorzMask, ImgStyleView::eAlignRight, room);
}

template <typename T> T verticalShift(uint32_t options, T room)
{
    return alignedShift<T>(options, ImgStyleView::eAlignVertMask, ImgStyleView::eAlignBottom, room);
}

/// A coordinate or length held in the 32-bit range: huge targets give huge values, and
/// converting a double outside the range to an integer is undefined.
int32_t clampedCoordinate(double value)
{
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

QSizeF percentOf(const QSizeF &physical, double widthPercent, double heightPercent)
{
    const bool known = physical.width() > 0 && physical.height() > 0;
    const double w = known ? physical.width() : CZtImgPlacement::fallbackWidth;
    const double h = known ? physical.height() : CZtImgPlacement::fallbackHeight;
    return QSizeF(w * widthPercent / 100.0, h * heightPercent / 100.0);
}

} // namespace
} // namespace imgplacement

QSizeF CZtImgPlacement::styleSize(const QSizeF &physical, const ImgStyleView &style)
{
    if (style.options & ImgStyleView::eSizeInPercent)
        return imgplacement::percentOf(physical, style.width, style.height);
    return QSizeF(style.width, style.height);
}

QSizeF CZtImgPlacement::sizingSize(const QSizeF &physical, const ImgSizing &sizing,
                                   int percentModes)
{
    const bool percent = sizing.mode == ImgSizing::ePercent ||
                         (percentModes >= 2 && sizing.mode == ImgSizing::ePercentToo);
    if (percent)
        return imgplacement::percentOf(physical, sizing.widthPercent, sizing.heightPercent);
    return QSizeF(sizing.rect.right - sizing.rect.left, sizing.rect.bottom - sizing.rect.top);
}

platform::Rect CZtImgPlacement::fitRect(const QSizeF &physical, const platform::Rect &target,
                                        const ImgStyleView *style)
{
    platform::Rect result = target;
    const double w = physical.width();
    const double h = physical.height();
    if (!(w > 0) || !(h > 0))
        return result;
    // Without a style the picture sits in the middle both ways.
    const uint32_t options =
        style ? style->options : uint32_t(ImgStyleView::eAlignCentre | ImgStyleView::eAlignMiddle);
    // In doubles: a target spanning the whole 32-bit range has a width no int32 holds.
    const double W = double(target.width());
    const double H = double(target.height());
    const double sx = W / w;
    const double sy = H / h;
    if (sy > sx) {
        const double height = std::floor(h * sx + 0.5);
        const double top = double(target.top) +
                           std::trunc(imgplacement::verticalShift<double>(options, H - height));
        result.top = imgplacement::clampedCoordinate(top);
        result.bottom = imgplacement::clampedCoordinate(top + height);
    } else if (sy < sx) {
        const double width = std::floor(w * sy + 0.5);
        const double left = double(target.left) +
                            std::trunc(imgplacement::horizontalShift<double>(options, W - width));
        result.left = imgplacement::clampedCoordinate(left);
        result.right = imgplacement::clampedCoordinate(left + width);
    }
    return result;
}

QRectF CZtImgPlacement::fitRectF(const QSizeF &physical, const QRectF &target,
                                 const ImgStyleView &style)
{
    const QSizeF size = styleSize(physical, style);
    double width = float(size.width());
    double height = float(size.height());
    const double pw = physical.width();
    const double ph = physical.height();
    // A picture of unknown size has no proportions to keep: the style's size stands.
    if (!style.stretches() && pw > 0 && ph > 0) {
        const double fullWidthHeight = width * ph / pw;
        if (height < fullWidthHeight)
            width = pw * height / ph;
        else
            height = fullWidthHeight;
    }
    const double x =
        target.x() + imgplacement::horizontalShift<double>(style.options, target.width() - width);
    const double y =
        target.y() + imgplacement::verticalShift<double>(style.options, target.height() - height);
    return QRectF(x, y, width, height);
}

platform::Rect CZtImgPlacement::aspectFit(const platform::Rect &box, double width, double height)
{
    if (!(std::abs(width) >= 0.0001) || !(std::abs(height) >= 0.0001))
        return platform::Rect{};
    const double W = double(box.width());
    const double H = double(box.height());
    double fitWidth = W;
    double fitHeight = W * height / width;
    if (H < fitHeight) {
        fitWidth = H * width / height;
        fitHeight = H;
    }
    const double w = std::floor(fitWidth + 0.5);
    const double h = std::floor(fitHeight + 0.5);
    double left = box.left;
    double top = box.top;
    if (w < W)
        left += std::trunc((W - w) / 2);
    else if (h < H)
        top += std::trunc((H - h) / 2);
    return platform::Rect{
        imgplacement::clampedCoordinate(left), imgplacement::clampedCoordinate(top),
        imgplacement::clampedCoordinate(left + w), imgplacement::clampedCoordinate(top + h)};
}

} // namespace zt

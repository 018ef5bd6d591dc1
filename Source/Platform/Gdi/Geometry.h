#pragma once
// Stands for the Windows RECT, POINT and SIZE records. Values keep the Windows rules so
// that coordinates computed or stored by the chart code mean what they always meant:
// a Rect's right and bottom edges are exclusive (its width is right - left), unlike
// QRect whose right() and bottom() are the last pixel inside. Convert at the edge.

#include <climits>
#include <cstdint>

namespace zt::platform {

struct Point
{
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const Point &, const Point &) = default;
};

struct Size
{
    int32_t cx = 0;
    int32_t cy = 0;
    friend constexpr bool operator==(const Size &, const Size &) = default;
};

/// left and top are inside, right and bottom are one past the last inside pixel.
struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int64_t width() const { return int64_t(right) - left; }
    constexpr int64_t height() const { return int64_t(bottom) - top; }
    /// Empty when it holds no pixel (zero or negative width or height).
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};

/// a * b / c as the Windows MulDiv gives it: the product taken whole, rounded half away from
/// zero; -1 when c is 0 or the result does not fit an int.
inline int32_t mulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = product < 0 ? -product : product;
    const int64_t divisor = c < 0 ? -int64_t(c) : int64_t(c);
    const int64_t rounded = (magnitude + divisor / 2) / divisor;
    if (rounded > INT_MAX)
        return -1;
    return int32_t(negative ? -rounded : rounded);
}

} // namespace zt::platform

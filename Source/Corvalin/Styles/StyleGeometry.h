#pragma once

// Sizes, points and rectangles in inches, y growing downwards: the records of the styles and
// the geometry of every drawn chart element. Two coordinates are equal when they differ by at
// most `geometryTolerance`. Converting to integers adds 0.5 and truncates toward zero (so -0.7
// gives 0, -1.5 gives -1), as stored charts expect; no normalising happens unless asked for.

#include "Platform/Gdi/Geometry.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kvx {

/// The one tolerance of every comparison of lengths and coordinates, in inches.
inline constexpr double geometryTolerance = 1e-6;

/// Rounds a length to an integer the way stored charts expect: + 0.5, truncated toward zero.
inline std::int32_t RoundHalfUpTruncated(double value)
{
    return static_cast<std::int32_t>(value + 0.5);
}

struct CDSize
{
    double cx = 0.0;
    double cy = 0.0;

    constexpr CDSize() = default;
    constexpr CDSize(double width, double height)
        : cx(width)
        , cy(height)
    {}
    explicit constexpr CDSize(const zt::platform::Size &size)
        : cx(size.cx)
        , cy(size.cy)
    {}

    CDSize &operator+=(const CDSize &other)
    {
        cx += other.cx;
        cy += other.cy;
        return *this;
    }
    CDSize &operator-=(const CDSize &other)
    {
        cx -= other.cx;
        cy -= other.cy;
        return *this;
    }
    constexpr CDSize operator-() const { return {-cx, -cy}; }
    bool operator==(const CDSize &other) const
    {
        return std::abs(cx - other.cx) <= geometryTolerance &&
               std::abs(cy - other.cy) <= geometryTolerance;
    }
    /// Each value + 0.5, truncated toward zero.
    operator zt::platform::Size() const
    {
        return {RoundHalfUpTruncated(cx), RoundHalfUpTruncated(cy)};
    }
};

struct CDPoint
{
    double x = 0.0;
    double y = 0.0;

    constexpr CDPoint() = default;
    constexpr CDPoint(double px, double py)
        : x(px)
        , y(py)
    {}
    explicit constexpr CDPoint(const zt::platform::Point &point)
        : x(point.x)
        , y(point.y)
    {}
    explicit constexpr CDPoint(const zt::platform::Size &size)
        : x(size.cx)
        , y(size.cy)
    {}
    explicit constexpr CDPoint(const CDSize &size)
        : x(size.cx)
        , y(size.cy)
    {}

    CDPoint &operator+=(const CDPoint &delta)
    {
        x += delta.x;
        y += delta.y;
        return *this;
    }
    CDPoint &operator-=(const CDPoint &delta)
    {
        x -= delta.x;
        y -= delta.y;
        return *this;
    }
    constexpr CDPoint operator-() const { return {-x, -y}; }
    bool operator==(const CDPoint &other) const
    {
        return std::abs(x - other.x) <= geometryTolerance &&
               std::abs(y - other.y) <= geometryTolerance;
    }
    /// Each value + 0.5, truncated toward zero.
    operator zt::platform::Size() const
    {
        return {RoundHalfUpTruncated(x), RoundHalfUpTruncated(y)};
    }
    /// Both values narrowed to float, as painting takes them.
    operator QPointF() const { return {float(x), float(y)}; }
};

struct CDRect
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    constexpr CDRect() = default;
    constexpr CDRect(double l, double t, double r, double b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {}
    constexpr CDRect(const CDPoint &origin, const CDSize &size)
        : left(origin.x)
        , top(origin.y)
        , right(origin.x + size.cx)
        , bottom(origin.y + size.cy)
    {}
    explicit constexpr CDRect(const zt::platform::Rect &rect)
        : left(rect.left)
        , top(rect.top)
        , right(rect.right)
        , bottom(rect.bottom)
    {}
    /// From the float rectangle of painting: the floats are widened to double.
    explicit CDRect(const QRectF &rect)
        : left(float(rect.x()))
        , top(float(rect.y()))
        , right(double(float(rect.x())) + float(rect.width()))
        , bottom(double(float(rect.y())) + float(rect.height()))
    {}

    void SetRect(double l, double t, double r, double b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0.0, 0.0, 0.0, 0.0); }

    /// Each coordinate + 0.5, truncated toward zero.
    operator zt::platform::Rect() const
    {
        return {RoundHalfUpTruncated(left), RoundHalfUpTruncated(top), RoundHalfUpTruncated(right),
                RoundHalfUpTruncated(bottom)};
    }
    /// The float rectangle of painting (each value narrowed to float).
    operator QRectF() const
    {
        return {float(left), float(top), float(right - left), float(bottom - top)};
    }

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CDSize Size() const { return {Width(), Height()}; }
    CDPoint TopLeft() const { return {left, top}; }
    CDPoint BottomRight() const { return {right, bottom}; }
    CDPoint BottomLeft() const { return {left, bottom}; }
    CDPoint TopRight() const { return {right, top}; }
    CDPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    /// All four coordinates together closer to 0 than the tolerance.
    bool IsNull() const
    {
        return std::abs(left) + std::abs(top) + std::abs(right) + std::abs(bottom) <
               geometryTolerance;
    }
    bool IsEmpty() const { return bottom <= top || right <= left; }

    bool operator==(const CDRect &other) const
    {
        return std::abs(left - other.left) <= geometryTolerance &&
               std::abs(top - other.top) <= geometryTolerance &&
               std::abs(right - other.right) <= geometryTolerance &&
               std::abs(bottom - other.bottom) <= geometryTolerance;
    }

    void OffsetRect(double dx, double dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(const CDPoint &delta) { OffsetRect(delta.x, delta.y); }
    /// Moves by (-delta.x, -delta.y).
    void OffsetRectBack(const CDPoint &delta) { OffsetRect(-delta.x, -delta.y); }
    void InflateRect(double dx, double dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(double l, double t, double r, double b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(double dx, double dy) { InflateRect(-dx, -dy); }
    void DeflateRect(double l, double t, double r, double b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(const CDRect &margins)
    {
        DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    }
    void NormalizeRect()
    {
        if (right < left)
            std::swap(left, right);
        if (bottom < top)
            std::swap(top, bottom);
    }
    /// Plain minimum and maximum of each coordinate: a default rectangle pulls in the origin.
    void UnionRect(const CDRect &other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
    /// Closed rectangles: a shared edge or corner counts.
    bool Intersects(const CDRect &other) const
    {
        return !(left > other.right || right < other.left || top > other.bottom ||
                 bottom < other.top);
    }
    /// The right and bottom edges are outside.
    bool PtInRect(double x, double y) const
    {
        return left <= x && x < right && top <= y && y < bottom;
    }
    bool PtInRect(const CDPoint &point) const { return PtInRect(point.x, point.y); }
};

} // namespace kvx

#pragma once
// The values a canvas draws with, in place of the GDI+ and GDI value types the chart code was
// written against: colours with alpha, points, sizes and rectangles in floating point, pens,
// brushes, fonts and text formats. Plain values, copied freely; converted to Qt types only by
// the Qt backend.

#include <QtCore/QString>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace zt::gfx {

/// 0xAARRGGBB, as GDI+ colours are.
struct Color
{
    uint32_t argb = 0xFF000000u;

    static constexpr Color fromArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
    {
        return {uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b};
    }
    /// An opaque colour from a COLORREF (0x00BBGGRR, red in the low byte).
    static constexpr Color fromColorRef(uint32_t colorRef, uint8_t alpha = 255)
    {
        return fromArgb(alpha, uint8_t(colorRef), uint8_t(colorRef >> 8), uint8_t(colorRef >> 16));
    }
    constexpr uint8_t alpha() const { return uint8_t(argb >> 24); }
    constexpr uint8_t red() const { return uint8_t(argb >> 16); }
    constexpr uint8_t green() const { return uint8_t(argb >> 8); }
    constexpr uint8_t blue() const { return uint8_t(argb); }
    constexpr Color withAlpha(uint8_t a) const { return {(argb & 0x00FFFFFFu) | uint32_t(a) << 24}; }
    friend constexpr bool operator==(const Color &, const Color &) = default;
};

struct PointF
{
    double x = 0.0;
    double y = 0.0;
    friend constexpr bool operator==(const PointF &, const PointF &) = default;
};

struct SizeF
{
    double width = 0.0;
    double height = 0.0;
    friend constexpr bool operator==(const SizeF &, const SizeF &) = default;
};

/// GDI+ RectF: left, top, width and height.
struct RectF
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr bool isEmpty() const { return !(width > 0.0) || !(height > 0.0); }
    /// The rectangle spanned by two corners in any order.
    static RectF spanning(PointF a, PointF b)
    {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x),
                std::fabs(b.y - a.y)};
    }
    friend constexpr bool operator==(const RectF &, const RectF &) = default;
};

/// True when every value is a finite number: anything else draws nothing.
inline bool isFinite(double v) { return std::isfinite(v); }
inline bool isFinite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool isFinite(const RectF &r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

/// GDI+ Unit, as a page unit: what one unit of page space is.
enum class PageUnit : int {
    World = 0,
    Display = 1,
    Pixel = 2,
    Point = 3,
    Inch = 4,
    Document = 5,
    Millimeter = 6,
};

/// GDI+ SmoothingMode values the chart code uses.
enum class SmoothingMode : int {
    Default = 0,
    HighSpeed = 1,
    HighQuality = 2,
    None = 3,
    AntiAlias = 4,
};

/// How a new clip meets the current one.
enum class CombineMode : int {
    Replace = 0,
    Intersect = 1,
    Exclude = 4,
};

enum class DashStyle : int {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Custom = 5,
};

enum class LineCap : int {
    Flat = 0,
    Square = 1,
    Round = 2,
    Triangle = 3,
};

enum class LineJoin : int {
    Miter = 0,
    Bevel = 1,
    Round = 2,
};

/// The end decoration of one pen end beyond its plain cap.
struct CustomCap
{
    enum class Kind : int {
        None = 0,
        Arrow = 1,  ///< filled adjustable arrow: height and width in line widths
        Square = 2, ///< filled square of two line widths starting at the end point
    };
    Kind kind = Kind::None;
    double height = 0.0;
    double width = 0.0;
    double middleInset = 0.0;
    friend bool operator==(const CustomCap &, const CustomCap &) = default;
};

enum class HatchStyle : int {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5,
    LargeCheckerBoard = 50,
};

/// A brush: solid, linear gradient, path gradient (centre colour to surround colour),
/// texture (a tiled image) or hatch.
struct Brush
{
    enum class Kind : int {
        Solid = 0,
        Hatch = 1,
        Texture = 2,
        PathGradient = 3,
        LinearGradient = 4,
    };
    Kind kind = Kind::Solid;
    Color color;         ///< solid colour, hatch foreground, gradient start, path centre
    Color color2;        ///< hatch background, gradient end, path surround
    PointF from, to;     ///< linear gradient end points
    HatchStyle hatch = HatchStyle::Horizontal;
    std::shared_ptr<const QImage> texture;
    /// A path gradient made on a path of its own (GDI+ PathGradientBrush on a path): the
    /// gradient spans `pathBounds` from `center` rather than the filled shape from its middle.
    bool hasPath = false;
    RectF pathBounds;
    PointF center;

    /// A path gradient over the rectangle `bounds`, centre colour at `centerPoint`.
    static Brush pathGradient(const RectF &bounds, PointF centerPoint, Color centerColor,
                              Color surround)
    {
        Brush out;
        out.kind = Kind::PathGradient;
        out.color = centerColor;
        out.color2 = surround;
        out.hasPath = true;
        out.pathBounds = bounds;
        out.center = centerPoint;
        return out;
    }

    static Brush solid(Color c)
    {
        Brush out;
        out.color = out.color2 = c;
        return out;
    }
    static Brush hatched(HatchStyle style, Color fore, Color back)
    {
        Brush out;
        out.kind = Kind::Hatch;
        out.color = fore;
        out.color2 = back;
        out.hatch = style;
        return out;
    }
    static Brush linear(PointF a, PointF b, Color ca, Color cb)
    {
        Brush out;
        out.kind = Kind::LinearGradient;
        out.color = ca;
        out.color2 = cb;
        out.from = a;
        out.to = b;
        return out;
    }
};

/// A pen: width in the current page unit (0 is one device pixel), dashes, a custom dash
/// pattern in line widths, compound widths (fractions across the line), caps and joins, or
/// a brush of its own (a hatched line).
struct Pen
{
    Color color;
    double width = 1.0;
    DashStyle dash = DashStyle::Solid;
    std::vector<double> pattern;  ///< with DashStyle::Custom: dash, gap, dash, ... in widths
    std::vector<double> compound; ///< pairs of fractions 0..1 across the line; empty for one
    LineCap startCap = LineCap::Flat;
    LineCap endCap = LineCap::Flat;
    CustomCap startDecoration;
    CustomCap endDecoration;
    LineJoin join = LineJoin::Miter;
    bool hasBrush = false;
    Brush brush;
};

/// A font in GDI+ terms: face, size in points, style bits (1 bold, 2 italic, 4 underline,
/// 8 strike-out).
struct FontSpec
{
    QString face;
    double points = 10.0;
    int style = 0;
    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

enum class TextAlign : int {
    Near = 0,
    Center = 1,
    Far = 2,
};

/// GDI+ StringFormat, the parts the chart code sets.
struct TextFormat
{
    enum Flag : int {
        MeasureTrailingSpaces = 2048,
        NoWrap = 4096,
        LineLimit = 8192,
        NoClip = 16384,
    };
    int flags = 0;
    TextAlign align = TextAlign::Near;
    TextAlign lineAlign = TextAlign::Near;
    int trimming = 0; ///< 0 none, 2 word, 3 ellipsis character
    friend bool operator==(const TextFormat &, const TextFormat &) = default;
};

} // namespace zt::gfx

#pragma once

// CZTShape: the outline a box is drawn in, and the one door to every outline. Each outline
// class derives from CZTShape; one object of each lives for the whole life of the library
// (made at static initialisation, never destroyed). The static operations take a shape code
// (EBoxShape), find that code's object and call its virtual operation of the same name, so
// box drawing, background clipping, connector attachment and the shape pickers never name an
// outline class. Codes without an outline of their own (0, unknown values) draw rectangles.
//
// Rectangles are in drawing units (inches in the chart); `unit` says what one unit is where a
// path is made for a canvas.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Canvas/CanvasTypes.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace zt::gfx {
class Canvas;
class CanvasPath;
class GdiDc;
} // namespace zt::gfx

namespace kvx {

class CBoxStyle;

class CZTShape
{
public:
    CZTShape() = default;
    CZTShape(const CZTShape &) = delete;
    CZTShape &operator=(const CZTShape &) = delete;

    // The outline's own operations
    /// The outline of `rect` as a path.
    virtual void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                zt::gfx::PageUnit unit) const = 0;
    /// The path of `rect` widened by b - a on every side (a negative difference narrows it).
    virtual void GetInnerGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path, double a,
                                     double b) const;
    /// `rect` widened by b - a on every side.
    virtual void GetInnerGraphicRect(const CDRect &rect, CDRect &out, double a, double b) const;
    /// The outline of `rect` shrunk by the four insets of `by` (left, top, right, bottom).
    virtual void GetShrinkedShapePath(const CDRect &rect, const CDRect &by,
                                      zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const;
    /// The outline of `rect` grown by the four insets of `by`.
    virtual void GetEnlargedShapePath(const CDRect &rect, const CDRect &by,
                                      zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const;
    /// The outline of `rect` moved by (by.left, by.top).
    virtual void GetMovePath(const CDRect &rect, const CDRect &by, zt::gfx::CanvasPath &path,
                             zt::gfx::PageUnit unit) const;
    /// The band between the outline and the outline shrunk by `by` (alternate fill).
    virtual void GetShrinkPath(const CDRect &rect, const CDRect &by, zt::gfx::CanvasPath &path,
                               zt::gfx::PageUnit unit) const;
    /// The band between the outline grown by `by` and the outline (alternate fill).
    virtual void GetEnlargePath(const CDRect &rect, const CDRect &by, zt::gfx::CanvasPath &path,
                                zt::gfx::PageUnit unit) const;
    virtual void FillShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                           const zt::gfx::Brush &brush) const;
    /// Draws the outline with the device context's pen; only for outlines that answer
    /// IsEnableDCDrawShape.
    virtual void DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const;
    /// Strokes the outline with `pen`; `width` is the line width the outline is inset by.
    virtual void DrawShape(zt::gfx::Canvas &canvas, const CDRect &rect, const zt::gfx::Pen &pen,
                           double width) const;
    virtual bool IsEnableDCDrawShape() const { return false; }
    /// Where the horizontal line at `y` enters and leaves the outline of `rect`; false when
    /// it misses the outline.
    virtual bool GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                                       double &right) const;
    /// Where the vertical line at `x` enters and leaves the outline of `rect`.
    virtual bool GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                                       double &bottom) const;
    /// How far the bottom-right corner of a symbol of `symbolSize` sits from the bottom-right
    /// corner of `rect`, for a frame inset by `size`: (-size, -size) for a rectangle.
    virtual CDPoint GetSymbolPointOffset(bool flag, const CDRect &rect, double size,
                                         const CDSize &symbolSize) const;
    virtual bool IsRectangle() const { return true; }
    virtual bool IsNeedClipForGrid() const { return false; }
    virtual zt::gfx::LineJoin GetLineJoin() const { return zt::gfx::LineJoin::Miter; }
    /// The text area of the outline in `rect` (rect in, result out); `option` is the style's
    /// shape option flag.
    virtual void MakeInner(CDRect &rect, bool option) const = 0;
    /// The inverse of MakeInner: the rectangle whose text area is `rect`.
    virtual void MakeOuter(CDRect &rect, bool option) const = 0;
    /// The outline holds a second outline inside (the border then counts twice).
    virtual bool IsInternalShape() const { return false; }
    virtual void DrawInternalShape(zt::gfx::Canvas &canvas, const CDRect &rect, double width,
                                   const zt::gfx::Pen &pen) const;
    /// The id of the outline's name in the library's texts.
    virtual std::uint32_t GetNameID() const = 0;
    /// The id of the outline's icon; 0 where the library has no icon for it.
    virtual std::uint32_t GetIconID() const = 0;

    // The façade: each takes the shape code first
    /// The object of the code; codes without an outline of their own answer the rectangle.
    static const CZTShape &ForCode(std::int32_t code);
    static void GetGraphicPath(std::int32_t code, const CDRect &rect, zt::gfx::CanvasPath &path,
                               zt::gfx::PageUnit unit);
    static void GetInnerGraphicPath(std::int32_t code, const CDRect &rect,
                                    zt::gfx::CanvasPath &path, double a, double b);
    static void GetInnerGraphicRect(std::int32_t code, const CDRect &rect, CDRect &out, double a,
                                    double b);
    static void GetShrinkedShapePath(std::int32_t code, const CDRect &rect, const CDRect &by,
                                     zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void GetEnlargedShapePath(std::int32_t code, const CDRect &rect, const CDRect &by,
                                     zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void GetMovePath(std::int32_t code, const CDRect &rect, const CDRect &by,
                            zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void GetShrinkPath(std::int32_t code, const CDRect &rect, const CDRect &by,
                              zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void GetEnlargePath(std::int32_t code, const CDRect &rect, const CDRect &by,
                               zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void FillShape(std::int32_t code, zt::gfx::Canvas &canvas, const CDRect &rect,
                          const zt::gfx::Brush &brush);
    static void DrawShape(std::int32_t code, zt::gfx::GdiDc &dc, const CDRect &rect);
    static void DrawShape(std::int32_t code, zt::gfx::Canvas &canvas, const CDRect &rect,
                          const zt::gfx::Pen &pen, double width);
    static bool GetHorzBoundIntersect(std::int32_t code, const CDRect &rect, double y,
                                      double &left, double &right);
    static bool GetVertBoundIntersect(std::int32_t code, const CDRect &rect, double x,
                                      double &top, double &bottom);
    static CDPoint GetSymbolPointOffset(std::int32_t code, bool flag, const CDRect &rect,
                                        double size, const CDSize &symbolSize);
    static bool IsRectangle(std::int32_t code);
    static bool IsNeedClipForGrid(std::int32_t code);
    static zt::gfx::LineJoin GetLineJoin(std::int32_t code);
    static bool IsEnableDCDrawShape(std::int32_t code);

    /// The outline's name in the user interface's language; false when the library has none.
    static bool GetShapeName(std::int32_t code, QString &text);
    /// The number of outlines offered to users.
    static int GetShapesNumber() { return 9; }
    /// The codes offered to users, 1 to 9 in order.
    static void GetShapesArray(std::vector<std::int32_t> &codes);

    /// The border inset of a style in inches: the border style's width in points (doubled
    /// for an internal outline without the option flag) over 72.
    static double GetBorderInset(const CBoxStyle &style);
    /// The same inset for `shape` in place of the style's own outline.
    static double GetBorderInset(const CZTShape &shape, const CBoxStyle &style);
    /// The text area of a box of `style` framed on `rect`: shrunk by the border inset, then
    /// the outline's MakeInner.
    static CDRect GetInnerRect(const CBoxStyle &style, const CDRect &rect);
    /// The inverse: the outline's MakeOuter, then grown by the border inset.
    static CDRect GetOuterRect(const CBoxStyle &style, const CDRect &rect);

protected:
    ~CZTShape() = default;
};

} // namespace kvx

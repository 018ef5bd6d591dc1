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

class QImage;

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
    /// The interior outline used for clipping: GetGraphicPath (inch) of GetInnerGraphicRect.
    virtual void GetInnerGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                     double borderWidth, double adjust) const;
    /// The rectangle the interior outline is built on: `rect` deflated by borderWidth -
    /// adjust on every side.
    virtual void GetInnerGraphicRect(const CDRect &rect, CDRect &out, double borderWidth,
                                     double adjust) const;
    // The paths of a shadow copy of the outline (source) moved, narrowed or widened into
    // `target`. The Shrinked and Enlarged shape paths are the outline in the target; the
    // bands are what the outline sweeps on its way, so that the two outlines and the band
    // together cover the whole way. A band of a rectangle without area adds nothing.
    virtual void GetShrinkedShapePath(const CDRect &source, const CDRect &target,
                                      zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const;
    virtual void GetEnlargedShapePath(const CDRect &source, const CDRect &target,
                                      zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const;
    /// The band swept by moving the outline from `source` to `target`.
    virtual void GetMovePath(const CDRect &source, const CDRect &target,
                             zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const;
    /// The band towards a copy narrowed into `target` (base: the move band).
    virtual void GetShrinkPath(const CDRect &source, const CDRect &target,
                               zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const;
    /// The band towards a copy widened into `target` (base: the move band).
    virtual void GetEnlargePath(const CDRect &source, const CDRect &target,
                                zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const;
    virtual void FillShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                           const zt::gfx::Brush &brush) const;
    /// Draws the outline with the device context's pen and brush (base: a rectangle); a
    /// drawing of the outline's own where IsEnableDCDrawShape answers true.
    virtual void DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const;
    /// Strokes the outline with `pen`, kept inside `rect`: the outline of `rect` deflated by
    /// width / 2; an internal figure follows inside a further width / 2.
    virtual void DrawShape(zt::gfx::Canvas &canvas, const CDRect &rect, const zt::gfx::Pen &pen,
                           double width) const;
    virtual bool IsEnableDCDrawShape() const { return false; }
    /// Where the horizontal line at `y` enters and leaves the outline of `rect`: the points
    /// connectors attach to. False, the outputs untouched, when the line misses the box (the
    /// triangles answer any level from their edges' lines).
    virtual bool GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                                       double &right) const;
    /// Where the vertical line at `x` enters and leaves the outline of `rect`.
    virtual bool GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                                       double &bottom) const;
    /// How far the bottom-right corner of a symbol of `symbolSize` sits from the bottom-right
    /// corner of `rect` so that it stays inside the outline, for a frame inset by `size`
    /// (border width and one line width): (-size, -size) for a rectangle. `deviceUnits`: the
    /// caller measures in screen pixels.
    virtual CDPoint GetSymbolPointOffset(bool deviceUnits, const CDRect &rect, double size,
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
    /// The id of the outline's icon; kNoShapeResource where the library has none.
    virtual std::uint32_t GetIconID() const = 0;

    /// The name or icon id of an outline that has none (the comment balloon).
    static constexpr std::uint32_t kNoShapeResource = 0xFFFFFFFFu;
    /// The special codes: comment balloons and the round rectangle of pixel-sized corners.
    /// (The rhombus, 101, is a box style code: bsRhombus.)
    static constexpr std::int32_t kCommentShape = 100;
    static constexpr std::int32_t kPixelRoundRectShape = 102;

    // The façade: each takes the shape code first
    /// The object of the code; codes without an outline of their own answer the rectangle.
    static const CZTShape &ForCode(std::int32_t code);
    static void GetGraphicPath(std::int32_t code, const CDRect &rect, zt::gfx::CanvasPath &path,
                               zt::gfx::PageUnit unit);
    static void GetInnerGraphicPath(std::int32_t code, const CDRect &rect,
                                    zt::gfx::CanvasPath &path, double borderWidth,
                                    double adjust);
    static void GetInnerGraphicRect(std::int32_t code, const CDRect &rect, CDRect &out,
                                    double borderWidth, double adjust);
    static void GetShrinkedShapePath(std::int32_t code, const CDRect &source, const CDRect &target,
                                     zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void GetEnlargedShapePath(std::int32_t code, const CDRect &source, const CDRect &target,
                                     zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void GetMovePath(std::int32_t code, const CDRect &source, const CDRect &target,
                            zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void GetShrinkPath(std::int32_t code, const CDRect &source, const CDRect &target,
                              zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit);
    static void GetEnlargePath(std::int32_t code, const CDRect &source, const CDRect &target,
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
    static CDPoint GetSymbolPointOffset(std::int32_t code, bool deviceUnits, const CDRect &rect,
                                        double size, const CDSize &symbolSize);
    static bool IsRectangle(std::int32_t code);
    static bool IsNeedClipForGrid(std::int32_t code);
    static zt::gfx::LineJoin GetLineJoin(std::int32_t code);
    static bool IsEnableDCDrawShape(std::int32_t code);

    /// The outline's name in the user interface's language; false when the library has none.
    static bool GetShapeName(std::int32_t code, QString &text);
    /// The outline's icon at `cx` by `cy` pixels (the pickers' 16 x 16, 32 x 32 and 96 x 48),
    /// drawn from the outline itself; a null image for a code whose outline has no icon or
    /// for a size without area. `loadFlags` are the pickers' load flags; the drawn icons
    /// look the same under every flag.
    static QImage GetIcon(std::int32_t code, int cx, int cy, unsigned loadFlags = 0);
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

    /// What of a box style frames its rectangles: the outline code, the border style and the
    /// shape option (the outer figure). A box's measuring takes it without a whole style.
    struct SFrame
    {
        std::int32_t shape = 0;
        std::int32_t borderStyle = 0;
        std::uint8_t outerFigure = 0;
    };
    /// The frame of `style`.
    static SFrame FrameOf(const CBoxStyle &style);
    /// GetInnerRect and GetOuterRect of a style of `frame`, its outline looked up once.
    static CDRect GetInnerRect(const SFrame &frame, const CDRect &rect);
    static CDRect GetOuterRect(const SFrame &frame, const CDRect &rect);

protected:
    ~CZTShape() = default;
};

} // namespace kvx

#include "Tessarin/Shapes/ZTShape.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ZTCircleInSquareShape.h"
#include "Tessarin/Shapes/ZTCircleInTriangleShape.h"
#include "Tessarin/Shapes/ZTCircleShape.h"
#include "Tessarin/Shapes/ZTCommentShape.h"
#include "Tessarin/Shapes/ZTInvTriangleInRectangleShape.h"
#include "Tessarin/Shapes/ZTOWMRoundRectShape.h"
#include "Tessarin/Shapes/ZTOctagonShape.h"
#include "Tessarin/Shapes/ZTRectShape.h"
#include "Tessarin/Shapes/ZTRhombusShape.h"
#include "Tessarin/Shapes/ZTRoundRectShape.h"
#include "Tessarin/Shapes/ZTTriangleInRectangleShape.h"
#include "Tessarin/Shapes/ZTTriangleShape.h"

namespace kvx {

namespace {

using zt::gfx::CanvasPath;
using zt::gfx::PageUnit;

/// The one rectangle outline; built at static initialisation, never destroyed (the outline
/// objects outlive every chart, including those torn down at exit).
const CRectShape &rectShapeObject()
{
    static const CRectShape *const object = new CRectShape;
    return *object;
}

/// The code table: each code stored or offered and its outline object. Codes 0 to 9 are the
/// box style's outlines, 100 to 102 the special ones of comment balloons, free objects and
/// the pixel-cornered round rectangle; every other code draws a rectangle.
struct ShapeCodeEntry
{
    std::int32_t code;
    const CZTShape &(*object)();
};

template <class Shape> const CZTShape &shapeInstance()
{
    return Shape::Instance();
}

const CZTShape &rectShapeEntry()
{
    return rectShapeObject();
}

constexpr ShapeCodeEntry kShapeCodes[] = {
    {0, &rectShapeEntry},
    {bsRectangle, &rectShapeEntry},
    {bsRoundRect, &shapeInstance<CRoundRectShape>},
    {bsOctagon, &shapeInstance<COctagonShape>},
    {bsTriangle, &shapeInstance<CTriangleShape>},
    {bsCircle, &shapeInstance<CCircleShape>},
    {bsTriangleInRect, &shapeInstance<CTriangleInRectangleShape>},
    {bsCircleInSquare, &shapeInstance<CCircleInSquareShape>},
    {bsCircleInTriangle, &shapeInstance<CCircleInTriangleShape>},
    {bsInvTriangleInRect, &shapeInstance<CInvTriangleInRectangleShape>},
    {CZTShape::kCommentShape, &shapeInstance<CCommentShape>},
    {bsRhombus, &shapeInstance<CRhombusShape>},
    {CZTShape::kPixelRoundRectShape, &shapeInstance<COWMRoundRectShape>},
};

// Builds every outline before main, so no first use races another thread.
[[maybe_unused]] const bool shapeObjectsBuilt = [] {
    for (const ShapeCodeEntry &entry : kShapeCodes)
        entry.object();
    return true;
}();

/// Points of inset of each border style code.
double borderInsetPoints(std::int32_t borderStyle)
{
    switch (borderStyle) {
    case brSingle:
        return 1;
    case brDouble:
        return 2;
    case brTriple:
        return 3;
    case brQuadruple:
    case brSingleSingle:
        return 4;
    case brDoubleSingle:
    case brSingleDouble:
        return 5;
    case brTripleSingle:
    case brSingleTriple:
        return 6;
    case brQuadSingle:
    case brSingleQuad:
        return 7;
    default:
        return 0;
    }
}

} // namespace

// Base bodies

void CZTShape::GetInnerGraphicPath(const CDRect &rect, CanvasPath &path, double borderWidth,
                                   double adjust) const
{
    CDRect inner;
    GetInnerGraphicRect(rect, inner, borderWidth, adjust);
    GetGraphicPath(inner, path, PageUnit::Inch);
}

void CZTShape::GetInnerGraphicRect(const CDRect &rect, CDRect &out, double borderWidth,
                                   double adjust) const
{
    out = rect;
    out.DeflateRect(borderWidth - adjust, borderWidth - adjust);
}

void CZTShape::GetShrinkedShapePath(const CDRect &, const CDRect &target, CanvasPath &path,
                                    PageUnit unit) const
{
    GetGraphicPath(target, path, unit);
}

void CZTShape::GetEnlargedShapePath(const CDRect &, const CDRect &target, CanvasPath &path,
                                    PageUnit unit) const
{
    GetGraphicPath(target, path, unit);
}

void CZTShape::GetMovePath(const CDRect &source, const CDRect &target, CanvasPath &path,
                           PageUnit) const
{
    if (shapegeometry::hasArea(source) && shapegeometry::hasArea(target))
        shapegeometry::addRectangleSweepBand(path, source, target);
}

void CZTShape::GetShrinkPath(const CDRect &source, const CDRect &target, CanvasPath &path,
                             PageUnit unit) const
{
    GetMovePath(source, target, path, unit);
}

void CZTShape::GetEnlargePath(const CDRect &source, const CDRect &target, CanvasPath &path,
                              PageUnit unit) const
{
    GetMovePath(source, target, path, unit);
}

void CZTShape::FillShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                         const zt::gfx::Brush &brush) const
{
    CanvasPath path;
    GetGraphicPath(rect, path, canvas.pageUnit());
    canvas.fillPath(brush, path);
}

void CZTShape::DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const
{
    dc.rectangle(zt::platform::Rect(rect));
}

void CZTShape::DrawShape(zt::gfx::Canvas &canvas, const CDRect &rect, const zt::gfx::Pen &pen,
                         double width) const
{
    // The pen is centred on the outline: half its width inside keeps it within the box.
    CDRect outline = rect;
    outline.DeflateRect(width / 2.0, width / 2.0);
    CanvasPath path;
    GetGraphicPath(outline, path, canvas.pageUnit());
    canvas.drawPath(pen, path);
    if (IsInternalShape()) {
        CDRect inner = outline;
        inner.DeflateRect(width / 2.0, width / 2.0);
        DrawInternalShape(canvas, inner, width, pen);
    }
}

bool CZTShape::GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                                     double &right) const
{
    if (y < rect.top || y > rect.bottom)
        return false;
    left = rect.left;
    right = rect.right;
    return true;
}

bool CZTShape::GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                                     double &bottom) const
{
    if (x < rect.left || x > rect.right)
        return false;
    top = rect.top;
    bottom = rect.bottom;
    return true;
}

CDPoint CZTShape::GetSymbolPointOffset(bool, const CDRect &, double size, const CDSize &) const
{
    return {-size, -size};
}

void CZTShape::DrawInternalShape(zt::gfx::Canvas &, const CDRect &, double,
                                 const zt::gfx::Pen &) const
{
}

// The façade

const CZTShape &CZTShape::ForCode(std::int32_t code)
{
    for (const ShapeCodeEntry &entry : kShapeCodes)
        if (entry.code == code)
            return entry.object();
    return rectShapeObject();
}

void CZTShape::GetGraphicPath(std::int32_t code, const CDRect &rect, CanvasPath &path,
                              PageUnit unit)
{
    ForCode(code).GetGraphicPath(rect, path, unit);
}

void CZTShape::GetInnerGraphicPath(std::int32_t code, const CDRect &rect, CanvasPath &path,
                                   double borderWidth, double adjust)
{
    ForCode(code).GetInnerGraphicPath(rect, path, borderWidth, adjust);
}

void CZTShape::GetInnerGraphicRect(std::int32_t code, const CDRect &rect, CDRect &out,
                                   double borderWidth, double adjust)
{
    ForCode(code).GetInnerGraphicRect(rect, out, borderWidth, adjust);
}

void CZTShape::GetShrinkedShapePath(std::int32_t code, const CDRect &source, const CDRect &target,
                                    CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetShrinkedShapePath(source, target, path, unit);
}

void CZTShape::GetEnlargedShapePath(std::int32_t code, const CDRect &source, const CDRect &target,
                                    CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetEnlargedShapePath(source, target, path, unit);
}

void CZTShape::GetMovePath(std::int32_t code, const CDRect &source, const CDRect &target,
                           CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetMovePath(source, target, path, unit);
}

void CZTShape::GetShrinkPath(std::int32_t code, const CDRect &source, const CDRect &target,
                             CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetShrinkPath(source, target, path, unit);
}

void CZTShape::GetEnlargePath(std::int32_t code, const CDRect &source, const CDRect &target,
                              CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetEnlargePath(source, target, path, unit);
}

void CZTShape::FillShape(std::int32_t code, zt::gfx::Canvas &canvas, const CDRect &rect,
                         const zt::gfx::Brush &brush)
{
    ForCode(code).FillShape(canvas, rect, brush);
}

void CZTShape::DrawShape(std::int32_t code, zt::gfx::GdiDc &dc, const CDRect &rect)
{
    ForCode(code).DrawShape(dc, rect);
}

void CZTShape::DrawShape(std::int32_t code, zt::gfx::Canvas &canvas, const CDRect &rect,
                         const zt::gfx::Pen &pen, double width)
{
    ForCode(code).DrawShape(canvas, rect, pen, width);
}

bool CZTShape::GetHorzBoundIntersect(std::int32_t code, const CDRect &rect, double y,
                                     double &left, double &right)
{
    return ForCode(code).GetHorzBoundIntersect(rect, y, left, right);
}

bool CZTShape::GetVertBoundIntersect(std::int32_t code, const CDRect &rect, double x,
                                     double &top, double &bottom)
{
    return ForCode(code).GetVertBoundIntersect(rect, x, top, bottom);
}

CDPoint CZTShape::GetSymbolPointOffset(std::int32_t code, bool deviceUnits, const CDRect &rect,
                                       double size, const CDSize &symbolSize)
{
    return ForCode(code).GetSymbolPointOffset(deviceUnits, rect, size, symbolSize);
}

bool CZTShape::IsRectangle(std::int32_t code)
{
    return ForCode(code).IsRectangle();
}

bool CZTShape::IsNeedClipForGrid(std::int32_t code)
{
    return ForCode(code).IsNeedClipForGrid();
}

zt::gfx::LineJoin CZTShape::GetLineJoin(std::int32_t code)
{
    return ForCode(code).GetLineJoin();
}

bool CZTShape::IsEnableDCDrawShape(std::int32_t code)
{
    return ForCode(code).IsEnableDCDrawShape();
}

bool CZTShape::GetShapeName(std::int32_t code, QString &text)
{
    text = tessarinString(ForCode(code).GetNameID());
    return !text.isEmpty();
}

void CZTShape::GetShapesArray(std::vector<std::int32_t> &codes)
{
    codes.clear();
    for (std::int32_t code = 1; code <= GetShapesNumber(); ++code)
        codes.push_back(code);
}

double CZTShape::GetBorderInset(const CBoxStyle &style)
{
    return GetBorderInset(ForCode(style.m_shape), style);
}

namespace {
/// The border inset of a frame of `borderStyle` and `outerFigure` around `shape`.
double frameBorderInset(const CZTShape &shape, std::int32_t borderStyle, std::uint8_t outerFigure)
{
    double points = borderInsetPoints(borderStyle);
    if (shape.IsInternalShape() && outerFigure == 0)
        points *= 2;
    return points / 72.0;
}
} // namespace

double CZTShape::GetBorderInset(const CZTShape &shape, const CBoxStyle &style)
{
    return frameBorderInset(shape, style.m_borderStyle, style.m_outerFigure);
}

CDRect CZTShape::GetInnerRect(const CBoxStyle &style, const CDRect &rect)
{
    return GetInnerRect(FrameOf(style), rect);
}

CDRect CZTShape::GetOuterRect(const CBoxStyle &style, const CDRect &rect)
{
    return GetOuterRect(FrameOf(style), rect);
}

CZTShape::SFrame CZTShape::FrameOf(const CBoxStyle &style)
{
    return SFrame{style.m_shape, style.m_borderStyle, style.m_outerFigure};
}

CDRect CZTShape::GetInnerRect(const SFrame &frame, const CDRect &rect)
{
    const CZTShape &shape = ForCode(frame.shape);
    const double inset = frameBorderInset(shape, frame.borderStyle, frame.outerFigure);
    CDRect inner = rect;
    inner.DeflateRect(inset, inset);
    shape.MakeInner(inner, frame.outerFigure != 0);
    return inner;
}

CDRect CZTShape::GetOuterRect(const SFrame &frame, const CDRect &rect)
{
    const CZTShape &shape = ForCode(frame.shape);
    CDRect outer = rect;
    shape.MakeOuter(outer, frame.outerFigure != 0);
    const double inset = frameBorderInset(shape, frame.borderStyle, frame.outerFigure);
    outer.InflateRect(inset, inset);
    return outer;
}

} // namespace kvx

#include "Tessarin/ZTShape.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/TessarinResources.h"
#include "Tessarin/ZTRectShape.h"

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

/// The code table: each code offered or stored and its outline object. The outline classes
/// of the other codes join this table as they are built; until then those codes draw
/// rectangles, as any unknown code does.
struct ShapeCodeEntry
{
    std::int32_t code;
    const CZTShape &(*object)();
};

const CZTShape &rectShapeEntry()
{
    return rectShapeObject();
}

constexpr ShapeCodeEntry kShapeCodes[] = {
    {0, &rectShapeEntry},
    {bsRectangle, &rectShapeEntry},
};

// Builds every outline before main, so no first use races another thread.
[[maybe_unused]] const CZTShape &shapeObjectsBuilt = rectShapeObject();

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

CDRect grownBy(const CDRect &rect, const CDRect &by)
{
    CDRect out = rect;
    out.InflateRect(by.left, by.top, by.right, by.bottom);
    return out;
}

CDRect shrunkBy(const CDRect &rect, const CDRect &by)
{
    CDRect out = rect;
    out.DeflateRect(by.left, by.top, by.right, by.bottom);
    return out;
}

/// The figures of `from` appended to `to`.
void appendFigures(CanvasPath &to, const CanvasPath &from)
{
    for (const auto &figure : from.figures()) {
        switch (figure.kind) {
        case CanvasPath::Figure::Kind::Rectangle:
            to.addRectangle(zt::gfx::RectF::spanning(figure.points[0], figure.points[1]));
            break;
        case CanvasPath::Figure::Kind::Ellipse:
            to.addEllipse(zt::gfx::RectF::spanning(figure.points[0], figure.points[1]));
            break;
        case CanvasPath::Figure::Kind::Lines:
            to.addLines(figure.points, figure.closed);
            break;
        }
    }
}

} // namespace

// Base bodies

void CZTShape::GetInnerGraphicPath(const CDRect &rect, CanvasPath &path, double a,
                                   double b) const
{
    CDRect widened;
    GetInnerGraphicRect(rect, widened, a, b);
    GetGraphicPath(widened, path, PageUnit::Inch);
}

void CZTShape::GetInnerGraphicRect(const CDRect &rect, CDRect &out, double a, double b) const
{
    out = rect;
    out.InflateRect(b - a, b - a);
}

void CZTShape::GetShrinkedShapePath(const CDRect &rect, const CDRect &by, CanvasPath &path,
                                    PageUnit unit) const
{
    GetGraphicPath(shrunkBy(rect, by), path, unit);
}

void CZTShape::GetEnlargedShapePath(const CDRect &rect, const CDRect &by, CanvasPath &path,
                                    PageUnit unit) const
{
    GetGraphicPath(grownBy(rect, by), path, unit);
}

void CZTShape::GetMovePath(const CDRect &rect, const CDRect &by, CanvasPath &path,
                           PageUnit unit) const
{
    CDRect moved = rect;
    moved.OffsetRect(by.left, by.top);
    GetGraphicPath(moved, path, unit);
}

void CZTShape::GetShrinkPath(const CDRect &rect, const CDRect &by, CanvasPath &path,
                             PageUnit unit) const
{
    CanvasPath outer, inner;
    GetGraphicPath(rect, outer, unit);
    GetGraphicPath(shrunkBy(rect, by), inner, unit);
    path.setWinding(false);
    appendFigures(path, outer);
    appendFigures(path, inner);
}

void CZTShape::GetEnlargePath(const CDRect &rect, const CDRect &by, CanvasPath &path,
                              PageUnit unit) const
{
    CanvasPath outer, inner;
    GetGraphicPath(grownBy(rect, by), outer, unit);
    GetGraphicPath(rect, inner, unit);
    path.setWinding(false);
    appendFigures(path, outer);
    appendFigures(path, inner);
}

void CZTShape::FillShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                         const zt::gfx::Brush &brush) const
{
    CanvasPath path;
    GetGraphicPath(rect, path, canvas.pageUnit());
    canvas.fillPath(brush, path);
}

void CZTShape::DrawShape(zt::gfx::GdiDc &, const CDRect &) const {}

void CZTShape::DrawShape(zt::gfx::Canvas &canvas, const CDRect &rect, const zt::gfx::Pen &pen,
                         double) const
{
    CanvasPath path;
    GetGraphicPath(rect, path, canvas.pageUnit());
    canvas.drawPath(pen, path);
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
                                   double a, double b)
{
    ForCode(code).GetInnerGraphicPath(rect, path, a, b);
}

void CZTShape::GetInnerGraphicRect(std::int32_t code, const CDRect &rect, CDRect &out, double a,
                                   double b)
{
    ForCode(code).GetInnerGraphicRect(rect, out, a, b);
}

void CZTShape::GetShrinkedShapePath(std::int32_t code, const CDRect &rect, const CDRect &by,
                                    CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetShrinkedShapePath(rect, by, path, unit);
}

void CZTShape::GetEnlargedShapePath(std::int32_t code, const CDRect &rect, const CDRect &by,
                                    CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetEnlargedShapePath(rect, by, path, unit);
}

void CZTShape::GetMovePath(std::int32_t code, const CDRect &rect, const CDRect &by,
                           CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetMovePath(rect, by, path, unit);
}

void CZTShape::GetShrinkPath(std::int32_t code, const CDRect &rect, const CDRect &by,
                             CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetShrinkPath(rect, by, path, unit);
}

void CZTShape::GetEnlargePath(std::int32_t code, const CDRect &rect, const CDRect &by,
                              CanvasPath &path, PageUnit unit)
{
    ForCode(code).GetEnlargePath(rect, by, path, unit);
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

CDPoint CZTShape::GetSymbolPointOffset(std::int32_t code, bool flag, const CDRect &rect,
                                       double size, const CDSize &symbolSize)
{
    return ForCode(code).GetSymbolPointOffset(flag, rect, size, symbolSize);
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

double CZTShape::GetBorderInset(const CZTShape &shape, const CBoxStyle &style)
{
    double points = borderInsetPoints(style.m_borderStyle);
    if (shape.IsInternalShape() && style.m_outerFigure == 0)
        points *= 2;
    return points / 72.0;
}

CDRect CZTShape::GetInnerRect(const CBoxStyle &style, const CDRect &rect)
{
    const double inset = GetBorderInset(style);
    CDRect inner = rect;
    inner.DeflateRect(inset, inset);
    ForCode(style.m_shape).MakeInner(inner, style.m_outerFigure != 0);
    return inner;
}

CDRect CZTShape::GetOuterRect(const CBoxStyle &style, const CDRect &rect)
{
    CDRect outer = rect;
    ForCode(style.m_shape).MakeOuter(outer, style.m_outerFigure != 0);
    const double inset = GetBorderInset(style);
    outer.InflateRect(inset, inset);
    return outer;
}

} // namespace kvx

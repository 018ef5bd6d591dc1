#include "Tessarin/Shapes/ZTCommentShape.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Shapes/ShapeGeometry.h"

namespace kvx {

namespace sg = shapegeometry;

namespace {

/// The pointer size in a path's unit: half an inch as 36 points or 48 pixels.
double balloonPointerSize(zt::gfx::PageUnit unit)
{
    switch (unit) {
    case zt::gfx::PageUnit::Point:
        return 36.0;
    case zt::gfx::PageUnit::Pixel:
        return 48.0;
    default:
        return 0.5;
    }
}

/// How far the text area keeps right of the pointer, inches.
constexpr double kBalloonPointerReach = 0.125;

} // namespace

const CCommentShape &CCommentShape::Instance()
{
    static const CCommentShape *const object = new CCommentShape;
    return *object;
}

std::vector<zt::gfx::PointF> CCommentShape::BalloonPoints(const CDRect &rect, double penWidth,
                                                          zt::gfx::PageUnit unit)
{
    const double s = balloonPointerSize(unit);
    const double q = s / 4.0;
    const double p = penWidth / 2.0;
    const double left = rect.left + q + p, pointer = rect.left + p;
    const double right = rect.right - p;
    const double top = rect.top + p, bottom = rect.bottom - p;
    return {{left, top},
            {right, top},
            {right, bottom},
            {left, bottom},
            {left, rect.top + 1.5 * s},
            {pointer, rect.top + 1.25 * s},
            {left, rect.top + s}};
}

void CCommentShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                   zt::gfx::PageUnit unit) const
{
    sg::addFigure(path, BalloonPoints(rect, 0.0, unit));
}

void CCommentShape::GetMovePath(const CDRect &source, const CDRect &target,
                                zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const
{
    if (!sg::hasArea(source) || !sg::hasArea(target))
        return;
    // The band of the balloon's body, right of the pointer.
    const double reach = balloonPointerSize(unit) / 4.0;
    CDRect from = source, to = target;
    from.left += reach;
    to.left += reach;
    sg::addRectangleSweepBand(path, from, to);
}

void CCommentShape::FillShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                              const zt::gfx::Brush &brush) const
{
    canvas.fillPolygon(brush, BalloonPoints(rect, 0.0, canvas.pageUnit()));
}

void CCommentShape::DrawShape(zt::gfx::Canvas &canvas, const CDRect &rect, const zt::gfx::Pen &pen,
                              double width) const
{
    canvas.drawPolygon(pen, BalloonPoints(rect, width, canvas.pageUnit()));
}

void CCommentShape::DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const
{
    const int s = int(dc.canvas().dpiX() * 0.5 + 0.5);
    const int q = s / 4;
    const zt::platform::Rect r(rect);
    dc.polygon({{r.left + q, r.top},
                {r.right, r.top},
                {r.right, r.bottom},
                {r.left + q, r.bottom},
                {r.left + q, r.top + s + s / 2},
                {r.left, r.top + s + q},
                {r.left + q, r.top + s}});
}

void CCommentShape::MakeInner(CDRect &rect, bool) const
{
    rect.left += kBalloonPointerReach;
}

void CCommentShape::MakeOuter(CDRect &rect, bool) const
{
    rect.left -= kBalloonPointerReach;
}

} // namespace kvx

#include "Tessarin/BoxStyles/ZTBorderPen.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/ChartSmoothing.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Views/ViewInfo.h"

namespace kvx {

namespace {
constexpr double borderPenTolerance = 1e-6;
}

CZTBorderPen::Widths CZTBorderPen::PointWidths(std::int32_t borderStyle, bool inches)
{
    int outer = 0, inner = 0;
    CZTBoxStyle::GetBorderExtInner(borderStyle, outer, inner);
    Widths out{double(outer + inner + (inner > 0 ? 2 : 0)), double(outer), double(inner)};
    if (inches) {
        out.whole /= 72;
        out.outer /= 72;
        out.inner /= 72;
    }
    return out;
}

CZTBorderPen::Widths CZTBorderPen::SelectWidths(const zt::gfx::Canvas &canvas,
                                                const CBoxStyle &style)
{
    const auto *own = dynamic_cast<const CZTBoxStyle *>(&style);
    if (!own || canvas.pageUnit() != zt::gfx::PageUnit::Inch)
        return PointWidths(style.m_borderStyle, false);
    if (own->IsIgnoreBorderWidth())
        return {};
    return {own->GetBorderWidth(), own->GetExtLineWidth(), own->GetInnerLineWidth()};
}

zt::gfx::Color CZTBorderPen::BorderColor(std::uint32_t colorRef, const CViewInfo *view)
{
    const zt::gfx::Color opaque = zt::gfx::Color::fromColorRef(colorRef & 0xFFFFFFu);
    if (!view || !view->IsIntermediate())
        return opaque;
    if (view->IsMetafileOrPrinting())
        return zt::gfx::Color::fromArgb(255, 170, 170, 170);
    return opaque.withAlpha(32);
}

zt::gfx::Pen CZTBorderPen::Make(zt::gfx::Color color, const Widths &widths,
                                std::int32_t pattern, zt::gfx::LineJoin join)
{
    zt::gfx::Pen pen;
    pen.color = color;
    pen.width = widths.whole;
    pen.dash = CLineDrawing::GetDashStyle(pattern);
    pen.join = join;
    if (widths.inner > borderPenTolerance && widths.whole > borderPenTolerance)
        pen.compound = {0.0, widths.outer / widths.whole,
                        (widths.whole - widths.inner) / widths.whole, 1.0};
    return pen;
}

zt::gfx::SmoothingMode CZTBorderPen::Smoothing(const Widths &widths, const zt::gfx::Pen &pen,
                                               bool rounded)
{
    const bool fine = widths.inner > borderPenTolerance || rounded ||
                      widths.whole < borderPenTolerance || pen.dash != zt::gfx::DashStyle::Solid;
    return fine ? CChartSmoothing::m_highQualitySmoothingMode
                : CChartSmoothing::m_defaultSmoothingMode;
}

} // namespace kvx

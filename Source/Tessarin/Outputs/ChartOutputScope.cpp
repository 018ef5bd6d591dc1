#include "Tessarin/Outputs/ChartOutputScope.h"

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Outputs/ChartOutputHost.h"
#include "Tessarin/Views/ChartRecords.h"

namespace kvx {

CChartOutputScope::CChartOutputScope(IChartOutputHost &chart)
    : m_chart(chart)
    , m_symbols(chart.GetAttributes().m_enableShowSymbols)
{
    chart.Geometry().RemoveViewMargins();
    chart.Attributes().m_enableShowSymbols = false;
}

CChartOutputScope::~CChartOutputScope()
{
    m_chart.Attributes().m_enableShowSymbols = m_symbols;
    m_chart.Geometry().RestoreViewMargins();
}

void CChartOutputScope::FillCornerMarks(zt::gfx::Canvas &canvas, const CDRect &rect, double side)
{
    const auto white = zt::gfx::Brush::solid(zt::gfx::Color::fromArgb(255, 255, 255, 255));
    canvas.fillRectangle(white, {rect.left, rect.top, side, side});
    canvas.fillRectangle(white, {rect.right - side, rect.bottom - side, side, side});
}

void CChartOutputScope::OutlineCornerMarks(zt::gfx::Canvas &canvas, const CDRect &rect,
                                           double side)
{
    zt::gfx::Pen white;
    white.color = zt::gfx::Color::fromArgb(255, 255, 255, 255);
    white.width = 0.0;
    canvas.drawRectangle(white, {rect.left, rect.top, side, side});
    canvas.drawRectangle(white, {rect.right - side, rect.bottom - side, side, side});
}

} // namespace kvx

// The symbols drawn inside a box: the expand or collapse symbol, the dotted-report symbol and
// the dotted-report list under its header. The two symbols keep their size in screen pixels;
// they are drawn in pixels, the list in inches.

#include "Tessarin/Boxes/ZTBox.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Boxes/ZTBoxPainter.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>

namespace kvx {

namespace {

using zt::gfx::Brush;
using zt::gfx::Color;
using zt::gfx::Pen;
using zt::gfx::PointF;
using zt::gfx::RectF;

constexpr double symbolsEpsilon = 1e-6;

RectF symbolRectF(const CDRect &rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

Pen symbolPen(std::uint32_t colour, double width)
{
    Pen pen;
    pen.color = Color::fromColorRef(colour);
    pen.width = width;
    return pen;
}

/// The symbol's square in pixels with its outline and fill; the canvas is switched to pixels
/// (the caller saved its state).
RectF symbolSquare(zt::gfx::Canvas &canvas, const CDRect &inches, std::uint32_t fill,
                   std::uint32_t line)
{
    RectF rect = symbolRectF(inches);
    CChartUnits::InchToPixels(&canvas, &rect);
    canvas.fillRectangle(Brush::solid(Color::fromColorRef(fill)), rect);
    canvas.drawRectangle(symbolPen(line, 1), rect);
    return rect;
}

} // namespace

void CZTBoxPainter::insideColours(std::uint32_t &fill, std::uint32_t &line) const
{
    const CZTBoxStyle &style = m_box.PaintStyle();
    fill = style.m_background.m_type == bkSimple ? style.m_background.m_color : 0xFFFFFFu;
    line = style.m_borderColor == fill ? CZTBoxPainter::InvertColor(fill) : style.m_borderColor;
}

bool CZTBoxPainter::symbolOutput(const CViewInfo *viewInfo, int type) const
{
    const IElementHost *chart = m_box.GetChart();
    if (!viewInfo || viewInfo->IsPrinting() || viewInfo->IsDCMetafile() || viewInfo->IsPanMode() ||
        !chart || !chart->GetXSubChart() || !chart->Settings().IsShowSymbols() ||
        !chart->GetAttributes().m_enableShowSymbols)
        return false;
    if (type == CZTBox::stCollapse && !chart->Settings().IsCollapseBranches())
        return false;
    return m_box.SymbolGeometry().IsSymbolRectVisible(viewInfo, type);
}

void CZTBoxPainter::DrawCollapsedBox(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics || !symbolOutput(viewInfo, CZTBox::stCollapse))
        return;
    const CDRect symbol = m_box.SymbolGeometry().GetSymbolRect(viewInfo, CZTBox::stCollapse);
    const CDRect box = m_box.GetRect(false);
    // Only a symbol that fits inside the box.
    if (box.left > symbol.left || box.top > symbol.top)
        return;
    std::uint32_t fill = 0, line = 0;
    insideColours(fill, line);
    const int state = graphics->save();
    const RectF r = symbolSquare(*graphics, symbol, fill, line);
    const double midX = r.x + r.width / 2, midY = r.y + r.height / 2;
    graphics->drawLine(symbolPen(line, 1), {r.x + r.width / 4, midY},
                       {r.right() - r.width / 4, midY});
    if (m_box.IsCollapsed())
        graphics->drawLine(symbolPen(line, 1), {midX, r.y + r.height / 4},
                           {midX, r.bottom() - r.height / 4});
    graphics->restore(state);
}

void CZTBoxPainter::DrawDotReportBox(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost *chart = m_box.GetChart();
    if (!graphics || !chart)
        return;
    std::uint32_t fill = 0, line = 0;
    insideColours(fill, line);
    if (m_box.GetDottedLineAreaSize().cy <= symbolsEpsilon) {
        if (!symbolOutput(viewInfo, CZTBox::stDotReport))
            return;
        const CDRect symbol = m_box.SymbolGeometry().GetSymbolRect(viewInfo, CZTBox::stDotReport);
        const CDRect box = m_box.GetRect(false);
        if (box.left > symbol.left || box.top > symbol.top)
            return;
        const int state = graphics->save();
        const RectF r = symbolSquare(*graphics, symbol, fill, line);
        const double u = std::max(r.height / 9, 1.0);
        const PointF c{r.x + r.width / 2, r.y + r.height / 2};
        const Brush ink = Brush::solid(Color::fromColorRef(line));
        for (int dot = 0; dot < 3; ++dot)
            graphics->fillEllipse(ink, {c.x - 2 * u * dot - u / 2, c.y - u / 2, u, u});
        graphics->fillPolygon(ink, {{c.x + 2 * u, c.y - 2 * u}, {c.x + 4 * u, c.y},
                                    {c.x + 2 * u, c.y + 2 * u}});
        graphics->restore(state);
        return;
    }
    if (!(chart->Settings().IsShowSymbols() && chart->GetAttributes().m_enableShowSymbols) &&
        !chart->GetAttributes().m_includeShowManagers)
        return;
    QStringList names;
    CZTBoxDottedRing(m_box).GetAllDottedPositions(names);
    std::vector<int> order;
    CZTBoxDottedRing::SortStrings(names, order);
    if (names.isEmpty())
        return;

    double innerLeft = 0, innerRight = 0;
    CDRect r = m_box.DotReport().GetDotReportRect(&innerLeft, &innerRight);
    double top = r.top - chart->Flags().GetDotReportHeaderHeight();
    const double separator = top + 1.0 / 72;
    graphics->drawLine(symbolPen(line, 1.0 / 72), {innerLeft, separator},
                       {innerRight, separator});
    CTextStyle text(CTextStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    CZTBoxPainter::ChartTextStyles(chart, text, shadow);
    const bool hasShadow = shadow.m_style != ssNone;
    const double row = (m_box.GetDottedLineAreaSize().cy - 1.0 / 18) / (names.size() + 1);
    top += 1.0 / 24;
    auto textRect = [&](double rowTop) {
        CDRect rect(r.left, rowTop, r.right, r.bottom);
        if (hasShadow)
            CChartUnits::GetBoxRectFromShadowRect(rect, shadow);
        return symbolRectF(rect);
    };
    CTextStyle header = text;
    header.m_font.lfWeight = 700;
    header.m_alignment = 0;
    CTextDrawing::DrawTextW(graphics, viewInfo, tessarinString(IDS_TS_ALSO_REPORTS_TO),
                            textRect(top), header, &shadow, false, -1, false);
    top += row;
    r.left += 0.15;
    for (const QString &name : names) {
        const double g = top + row / 2;
        const CDRect marker(r.left - 0.15, g - 0.05, r.left - 0.04, g + 0.04);
        graphics->drawRectangle(symbolPen(text.m_color, 1.0 / 144), symbolRectF(marker));
        double width = 0.025;
        PointF from{marker.left + 1.0 / 72, g}, to{marker.right - 1.0 / 72, g};
        // A metafile takes the line in points (1.8 points wide).
        const bool points =
            viewInfo && viewInfo->IsDCMetafile() && graphics->pageUnit() == zt::gfx::PageUnit::Inch;
        const int state = points ? graphics->save() : -1;
        if (points)
            CChartUnits::InchToPoints(graphics, &from, &to, &width);
        Pen arrow = symbolPen(text.m_color, width);
        // An arrow anchor: a filled arrow two line widths long and wide at the end.
        arrow.endDecoration = {zt::gfx::CustomCap::Kind::Arrow, 2, 2, 0};
        graphics->drawLine(arrow, from, to);
        if (points)
            graphics->restore(state);
        CTextDrawing::DrawTextW(graphics, viewInfo, name, textRect(top), text, &shadow, false,
                                -1, false);
        top += row;
    }
}

} // namespace kvx

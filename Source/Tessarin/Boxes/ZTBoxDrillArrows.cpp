// The drill arrows of a box: a down drill leads into the sub-chart of its position, an up
// drill back to the chart above. Each is drawn on the side of the box the chart's label side
// gives (mirrored for the up drill) in one of the arrow styles, with its optional label. All
// lengths are inches.

#include "Tessarin/Boxes/ZTBox.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/AutoText/HFModel.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBoxPainter.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Services/HLinkFactoryHolder.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvx {

namespace {

using zt::gfx::Brush;
using zt::gfx::Color;
using zt::gfx::Pen;
using zt::gfx::PointF;
using zt::gfx::RectF;

/// The button band: the outer part of the drill rectangle, away from the box.
constexpr double drillBand = 0.11;
constexpr double drillOutline = 0.02;
constexpr double tabRadius = 0.03;

struct DrillColours
{
    Color fore;
    Color back;
};

RectF drillRectF(const CDRect &rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

Pen drillPen(Color colour, double width, bool roundJoins)
{
    Pen pen;
    pen.color = colour;
    pen.width = width;
    if (roundJoins)
        pen.join = zt::gfx::LineJoin::Round;
    return pen;
}

/// The band of `d` away from the box on `side`.
CDRect buttonBand(const CDRect &d, int side)
{
    switch (side) {
    case 1: return {d.right - drillBand, d.top, d.right, d.bottom};
    case 2: return {d.left, d.top, d.left + drillBand, d.bottom};
    case 3: return {d.left, d.top, d.right, d.top + drillBand};
    default: return {d.left, d.bottom - drillBand, d.right, d.bottom};
    }
}

/// The middle of the box edge on `side`.
PointF edgeMiddle(const CDRect &r, int side)
{
    switch (side) {
    case 1: return {r.right, (r.top + r.bottom) / 2};
    case 2: return {r.left, (r.top + r.bottom) / 2};
    case 3: return {(r.left + r.right) / 2, r.top};
    default: return {(r.left + r.right) / 2, r.bottom};
    }
}

/// `anchor` moved `across` the side and `away` from the box on `side`.
PointF awayFrom(PointF anchor, int side, double across, double away)
{
    switch (side) {
    case 1: return {anchor.x + away, anchor.y + across};
    case 2: return {anchor.x - away, anchor.y + across};
    case 3: return {anchor.x + across, anchor.y - away};
    default: return {anchor.x + across, anchor.y + away};
    }
}

/// A triangle in `rect` pointing away from the box on `side`.
std::vector<PointF> awayTriangle(const CDRect &t, int side)
{
    const double midX = (t.left + t.right) / 2, midY = (t.top + t.bottom) / 2;
    switch (side) {
    case 1: return {{t.left, t.top}, {t.left, t.bottom}, {t.right, midY}};
    case 2: return {{t.right, t.top}, {t.right, t.bottom}, {t.left, midY}};
    case 3: return {{t.left, t.bottom}, {t.right, t.bottom}, {midX, t.top}};
    default: return {{t.left, t.top}, {t.right, t.top}, {midX, t.bottom}};
    }
}

/// `rect` deflated by `alongLonger` across its longer side and `alongShorter` the other way.
CDRect deflatedByShape(CDRect rect, double alongLonger, double alongShorter)
{
    if (rect.Width() > rect.Height())
        rect.DeflateRect(alongLonger, alongShorter);
    else
        rect.DeflateRect(alongShorter, alongLonger);
    return rect;
}

void fillButton(zt::gfx::Canvas &canvas, const CDRect &drill, int side, const DrillColours &c)
{
    CDRect band = buttonBand(drill, side);
    canvas.fillRectangle(Brush::solid(c.fore), drillRectF(band));
    band.DeflateRect(drillOutline, drillOutline);
    canvas.fillRectangle(Brush::solid(c.back), drillRectF(band));
}

/// Points of a quarter arc of radius `radius` about `centre`, from `from` to `to` degrees.
void addArc(std::vector<PointF> &points, PointF centre, double radius, double from, double to)
{
    constexpr int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        const double angle = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
}

/// The tab of style 5: straight at the box, its two corners away from it rounded.
std::vector<PointF> tabOutlinePoints(const CDRect &t, int side)
{
    const double r = tabRadius;
    std::vector<PointF> points;
    switch (side) {
    case 1:
        points = {{t.left, t.top}};
        addArc(points, {t.right - r, t.top + r}, r, 270, 360);
        addArc(points, {t.right - r, t.bottom - r}, r, 0, 90);
        points.push_back({t.left, t.bottom});
        break;
    case 2:
        addArc(points, {t.left + r, t.top + r}, r, 180, 270);
        points.push_back({t.right, t.top});
        points.push_back({t.right, t.bottom});
        addArc(points, {t.left + r, t.bottom - r}, r, 90, 180);
        break;
    case 3:
        addArc(points, {t.left + r, t.top + r}, r, 180, 270);
        addArc(points, {t.right - r, t.top + r}, r, 270, 360);
        points.push_back({t.right, t.bottom});
        points.push_back({t.left, t.bottom});
        break;
    default:
        points = {{t.left, t.top}, {t.right, t.top}};
        addArc(points, {t.right - r, t.bottom - r}, r, 0, 90);
        addArc(points, {t.left + r, t.bottom - r}, r, 90, 180);
        break;
    }
    return points;
}

/// The sub-chart a drill of `box` leads to: the position's linked sub-chart for the down
/// drill, the sub-chart above the chart's for the up drill; none.
XChSubChart *drillArrowsTarget(const CZTBox &box, const IElementHost &chart, bool up)
{
    if (!up)
        return box.GetChildSubChart();
    return hf_model::ParentOf(hf_model::SubChartOf(chart.GetXSubChart()));
}

/// On an output that records link comments, the drill rectangle and the drill label's
/// rectangles of each drill the box shows become links to the sub-chart the drill leads to.
void drillArrowsRecordLinks(CZTBox &box, IElementHost &chart, zt::gfx::Canvas *graphics,
                            CViewInfo *viewInfo, const CChartStyle &style)
{
    if (!chart.IsEnableGDIComment(viewInfo))
        return;
    CHLinkFactoryHolder factory;
    if (!factory.HasFactory())
        return;
    for (const bool up : {false, true}) {
        if (!(up ? box.IsUpDrill() : box.IsDownDrill()))
            continue;
        auto *target = dynamic_cast<XObject *>(drillArrowsTarget(box, chart, up));
        if (!target)
            continue;
        const std::int64_t key = target->GetKey64();
        factory.AddSubChartLink(
            graphics, key,
            chart.GetPFDRect(graphics, box.SymbolGeometry().GetDrillRect(up, viewInfo)));
        if (style.m_drillLabelType == CChartStyle::dltNone)
            continue;
        for (const bool second : {false, true}) {
            const CDRect label =
                box.SymbolGeometry().GetDrillLabelRect(up, viewInfo, style, second);
            if (!label.IsEmpty())
                factory.AddSubChartLink(graphics, key, chart.GetPFDRect(graphics, label));
        }
    }
}

} // namespace

void CZTBoxPainter::DrawDrillArrow(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost *chart = m_box.GetChart();
    if (!graphics || !viewInfo || !chart || !(m_box.m_downDrill || m_box.m_upDrill))
        return;
    const bool output = viewInfo->IsPrinting() || viewInfo->IsDCMetafile() ||
                        viewInfo->IsPreviewMode();
    const bool screen = !viewInfo->IsPrinting() && !viewInfo->IsDCMetafile();
    if (!(output && chart->GetAttributes().m_includeDrillButtons) &&
        !(screen && chart->Settings().IsShowSymbols() &&
          chart->GetAttributes().m_enableShowSymbols))
        return;
    CChartStyle style(CChartStyle::AllMembers);
    XChart *model = chart->GetXChart();
    if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), style))
        style = CChartStyle(CChartStyle::AllMembers);

    // The colours: the box's (its first real co-manager's for arrows outside the box), or
    // the chart's two drill colours.
    const bool external = CZTBoxSymbolGeometry::IsExternalDrill(style.m_arrowStyle);
    CZTGroupBox *colourSource = external ? m_box.GetFirstRealComanagerBox() : &m_box;
    const CZTBoxStyle boxStyle(colourSource ? colourSource : &m_box, false);
    const bool solid = boxStyle.m_background.m_type == bkSimple;
    const std::uint32_t border = boxStyle.m_borderColor;
    DrillColours colours;
    if (style.m_useBoxColors) {
        if (external) {
            colours.fore = Color::fromColorRef(border);
            colours.back = Color::fromColorRef(solid ? boxStyle.m_background.m_color
                                                     : CZTBoxPainter::InvertColor(border));
        } else {
            const std::uint32_t fill = solid ? boxStyle.m_background.m_color : 0xFFFFFFu;
            colours.back = Color::fromColorRef(fill);
            colours.fore =
                Color::fromColorRef(border == fill ? CZTBoxPainter::InvertColor(fill) : border);
        }
    } else {
        colours.fore = Color::fromColorRef(style.m_arrowBorderColor);
        colours.back = Color::fromColorRef(style.m_arrowFillColor);
    }

    const CDRect r = m_box.GetRect(false);
    for (const bool up : {false, true}) {
        if (!(up ? m_box.m_upDrill : m_box.m_downDrill))
            continue;
        const int stored = std::clamp(style.m_orientation, 0, 3);
        const int side = up ? MirroredOrientation(stored) : stored;
        const CDRect d = m_box.SymbolGeometry().GetDrillRect(up, viewInfo);
        zt::gfx::Canvas &canvas = *graphics;
        switch (style.m_arrowStyle) {
        case casOutside0: {
            fillButton(canvas, d, side, colours);
            const PointF anchor = edgeMiddle(r, side);
            static constexpr double arrow[7][2] = {{-0.04, 0.01}, {0.04, 0.01}, {0.04, 0.08},
                                                   {0.07, 0.08},  {0, 0.16},    {-0.07, 0.08},
                                                   {-0.04, 0.08}};
            std::vector<PointF> points;
            for (const auto &offset : arrow)
                points.push_back(awayFrom(anchor, side, offset[0], offset[1]));
            canvas.fillPolygon(Brush::solid(colours.back), points);
            canvas.drawPolygon(drillPen(colours.fore, drillOutline, true), points);
            break;
        }
        case casOutside1: {
            fillButton(canvas, d, side, colours);
            PointF from = edgeMiddle(r, side);
            PointF to = awayFrom(from, side, 0, 0.21);
            double width = 0.06;
            // A metafile takes the line in points.
            const bool points =
                viewInfo->IsDCMetafile() && canvas.pageUnit() == zt::gfx::PageUnit::Inch;
            const int state = points ? canvas.save() : -1;
            if (points)
                CChartUnits::InchToPoints(&canvas, &from, &to, &width);
            Pen pen = drillPen(colours.fore, width, false);
            // The arrow anchor: a filled arrow two line widths long and wide at the end.
            pen.endDecoration = {zt::gfx::CustomCap::Kind::Arrow, 2, 2, 0};
            canvas.drawLine(pen, from, to);
            if (points)
                canvas.restore(state);
            break;
        }
        case casOutside2: {
            CDRect button = d;
            button.DeflateRect(0.01, 0.01);
            canvas.fillRectangle(Brush::solid(colours.back), drillRectF(button));
            canvas.drawRectangle(drillPen(colours.fore, drillOutline, true), drillRectF(button));
            canvas.fillPolygon(Brush::solid(colours.fore),
                               awayTriangle(deflatedByShape(button, 0.11, 0.02), side));
            break;
        }
        case casInside3:
        case casInside4: {
            const CDRect s = m_box.SymbolGeometry().GetSymbolRect(viewInfo, CZTBox::stDrill);
            if (s.left < r.left || s.top < r.top)
                break;
            const int state = canvas.save();
            if (!style.m_useBoxColors)
                canvas.fillRectangle(Brush::solid(colours.back), drillRectF(s));
            constexpr double d1 = 1.0 / 144;
            canvas.drawRectangle(drillPen(colours.fore, d1, false), drillRectF(s));
            const double w = s.Width(), h = s.Height(), midX = (s.left + s.right) / 2;
            const std::vector<PointF> triangle =
                up ? std::vector<PointF>{{midX, s.top + h / 4},
                                         {s.right - w / 8, s.bottom - d1 - h / 4},
                                         {s.left + w / 8, s.bottom - d1 - h / 4}}
                   : std::vector<PointF>{{midX, s.bottom - d1 - h / 4},
                                         {s.left + d1 + w / 8, s.top + d1 + h / 4},
                                         {s.right - d1 - w / 8, s.top + d1 + h / 4}};
            canvas.fillPolygon(Brush::solid(colours.fore), triangle);
            canvas.restore(state);
            break;
        }
        case casOutside5: {
            CDRect tab = d;
            tab.DeflateRect(0.005, 0.005);
            const std::vector<PointF> outline = tabOutlinePoints(tab, side);
            canvas.fillPolygon(Brush::solid(colours.back), outline);
            // Light grey (0xFFD3D3D3).
            canvas.drawPolygon(drillPen(Color::fromArgb(0xFF, 0xD3, 0xD3, 0xD3), 0.01, false),
                               outline);
            canvas.fillPolygon(Brush::solid(colours.fore),
                               awayTriangle(deflatedByShape(tab, 0.27, 0.06), side));
            break;
        }
        default:
            break;
        }
        DrawDrillLabel(graphics, viewInfo, up);
    }
    drillArrowsRecordLinks(m_box, *chart, graphics, viewInfo, style);
}

void CZTBoxPainter::DrawDrillLabel(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, bool up)
{
    IElementHost *chart = m_box.GetChart();
    if (!graphics || !chart)
        return;
    CChartStyle style(CChartStyle::AllMembers);
    XChart *model = chart->GetXChart();
    if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), style))
        style = CChartStyle(CChartStyle::AllMembers);
    if (style.m_drillLabelType == CChartStyle::dltNone)
        return;
    QString texts[2];
    m_box.GetDrillLabel(up, style, texts[0], texts[1]);
    CTextStyle text(CTextStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    CZTBoxPainter::ChartTextStyles(chart, text, shadow);
    for (int line = 0; line < 2; ++line) {
        if (texts[line].isEmpty())
            continue;
        const CDRect rect =
            m_box.SymbolGeometry().GetDrillLabelRect(up, viewInfo, style, line == 1);
        CTextDrawing::DrawTextW(graphics, viewInfo, texts[line], drillRectF(rect), text,
                                &shadow, text.m_wordWrap != 0, -1, false);
    }
}

} // namespace kvx

// CZTBox's dotted reports: whether the box is a dot-report box and the symbol row that holds
// the box's symbols; CZTBoxDotReport: the size of the list under it and the place of the
// label of the connector ending at the box.

#include "Tessarin/Boxes/ZTBoxDotReport.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Boxes/ZTBoxMeasureTrace.h"
#include "Tessarin/Boxes/ZTBoxPainter.h"
#include "Tessarin/Boxes/ZTBoxSizeHold.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/LineLabelAnswers.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Views/ChartRecords.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace kvx {

namespace {

constexpr double dotReportEpsilon = 1e-6;
/// Each line of the list (and its header) is at least this high, in inches.
constexpr double leastListLineHeight = 0.1;
/// The room left of the lines for their markers, and below the last line, in inches.
constexpr double listMarkerWidth = 0.15;
constexpr double listBottomRoom = 1.0 / 18;
/// An unplaced connector label keeps this far off the box, in inches.
constexpr double labelDistance = 7.0 / 72;

/// The size of a text of the list in `style`, grown to take in its shadow.
CDSize listTextSize(const QString &text, const CTextStyle &style, const CShadowStyle &shadow)
{
    const CDSize size = CTextDrawing::GetTextSize(text, style, 0);
    CDRect bounds(0, 0, size.cx, size.cy);
    CDRect shadowed = bounds;
    if (CChartUnits::GetShadowRect(shadowed, shadow))
        bounds.UnionRect(shadowed);
    return bounds.Size();
}

} // namespace

void CZTBoxPainter::ChartTextStyles(IElementHost *chart, CTextStyle &text, CShadowStyle &shadow)
{
    XChart *model = chart ? chart->GetXChart() : nullptr;
    CDataUnknown *object = model ? model->AsDataUnknown() : nullptr;
    text = CTextStyle(CTextStyle::AllMembers);
    shadow = CShadowStyle(CShadowStyle::AllMembers);
    if (!chart_access::GetTypedStyle<CTextStyleProp>(object, text))
        text = CTextStyle(CTextStyle::AllMembers);
    if (!chart_access::GetTypedStyle<CProjectShadowProp>(object, shadow))
        shadow = CShadowStyle(CShadowStyle::AllMembers);
}

CZTBoxDotReport CZTBox::DotReport()
{
    return CZTBoxDotReport(*this);
}

bool CZTBox::IsDotReport()
{
    if (bool held = false; CZTBoxSizeHold::FindDotReport(*this, held))
        return held;
    return GetRecord() && isDotReportOf(GetPositionFlags());
}

bool CZTBox::isDotReportOf(std::uint32_t flags)
{
    return (flags & zpfIntermediate) == 0 && HasPosFlag(flags, EPosFlagTest::DotReport) &&
           CZTBoxDottedRing(*this).GetNextDottedPosition(0);
}

void CZTBoxDotReport::SetDottedLineAreaSize()
{
    m_box.setDottedLineAreaSize(CDSize());
    IElementHost *chart = m_box.GetChart();
    if (!chart || chart->Settings().GetDottedReportStyle() != CChartStyle::drtAlphabetical ||
        !m_box.IsDotReport())
        return;
    if (!(chart->Settings().IsShowSymbols() && chart->GetAttributes().m_enableShowSymbols) &&
        !chart->GetAttributes().m_includeShowManagers)
        return;
    CTextStyle text(CTextStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    CZTBoxPainter::ChartTextStyles(chart, text, shadow);

    CTextStyle header = text;
    header.m_font.lfWeight = 700;
    const CDSize headerSize =
        listTextSize(tessarinString(IDS_TS_ALSO_REPORTS_TO), header, shadow);
    const double headerHeight = std::max(headerSize.cy, leastListLineHeight);
    chart->Flags().SetDotReportHeaderHeight(headerHeight);

    QStringList lines;
    CZTBoxDottedRing(m_box).GetAllDottedPositions(lines);
    double width = headerSize.cx;
    double height = headerHeight;
    for (const QString &line : lines) {
        const CDSize size = listTextSize(line, text, shadow);
        width = std::max(width, size.cx);
        height += std::max(size.cy, leastListLineHeight);
    }
    m_box.setDottedLineAreaSize(CDSize(width + listMarkerWidth, height + listBottomRoom));
}

bool CZTBoxSymbolGeometry::IsControlString(bool byArea) const
{
    if (bool held = false; !byArea && CZTBoxSizeHold::FindSymbolRowShown(m_box, held))
        return held;
    const IElementHost *chart = m_box.GetChart();
    if (m_box.HasChilds() && (!chart || chart->Settings().IsCollapseBranches()))
        return true;
    if (const_cast<CZTBox &>(m_box).IsDotReport() &&
        (!byArea || std::abs(m_box.GetDottedLineAreaSize().cy) < dotReportEpsilon))
        return true;
    return chart && (m_box.m_downDrill || m_box.m_upDrill) &&
           !CZTBoxSymbolGeometry::IsExternalDrill(chart->Settings().GetChartArrowStyle());
}

namespace {
/// The symbol row's symbol height in the chart of `chart` (may be null).
double controlStripHeight(const IElementHost *chart)
{
    if (chart)
        return chart->Settings().GetControlStripHeight();
    const int pixels = CZTBoxSymbolGeometry::GetSymbolPixelSize(nullptr, CZTBox::stCollapse).cy;
    return double(pixels) / std::max(CChartUnits::GetDCResolution().cy, 1);
}
} // namespace

double CZTBox::GetControlStringSize(bool symbolOnly) const
{
    if (double held = 0; CZTBoxSizeHold::FindSymbolRow(*this, symbolOnly, held))
        return held;
    if (symbolOnly)
        return controlStripHeight(GetChart());
    double row = 0, symbol = 0;
    GetControlStringSizes(row, symbol, nullptr);
    return row;
}

void CZTBox::GetControlStringSizes(double &row, double &symbol, bool *shown) const
{
    const IElementHost *chart = GetChart();
    symbol = controlStripHeight(chart);
    // The row's three reasons, as IsControlString(false) and the row's height weigh them: a
    // branch to collapse, a dotted-report mark (with no list shown, for the height) and a
    // drill mark inside the box.
    const bool branch = HasChilds() && (!chart || chart->Settings().IsCollapseBranches());
    const bool drill =
        chart && (m_downDrill || m_upDrill) &&
        !CZTBoxSymbolGeometry::IsExternalDrill(chart->Settings().GetChartArrowStyle());
    const double area = GetDottedLineAreaSize().cy;
    bool needed = (branch && chart) || drill;
    bool dotReport = false;
    if (!needed) {
        dotReport = const_cast<CZTBox *>(this)->IsDotReport();
        needed = dotReport && std::abs(area) < dotReportEpsilon;
    }
    if (shown)
        *shown = branch || dotReport || drill;
    row = (needed ? symbol : 0.0) + area;
}

void CZTBox::GetControlStringSizes(double &row, double &symbol, bool &shown,
                                   const SZTTracedChart &walk, bool dotReport) const
{
    assert(walk.chart && walk.chart == GetChart());
    // The three reasons as above, the chart's settings as the walk asked them.
    symbol = walk.symbolHeight;
    const bool branch = HasChilds() && walk.collapseBranches;
    const bool drill = (m_downDrill || m_upDrill) && walk.drillSymbols;
    const double area = GetDottedLineAreaSize().cy;
    bool needed = branch || drill;
    const bool dot = !needed && dotReport;
    needed = needed || (dot && std::abs(area) < dotReportEpsilon);
    shown = branch || dot || drill;
    row = (needed ? symbol : 0.0) + area;
#ifndef NDEBUG
    double rowAsked = 0, symbolAsked = 0;
    bool shownAsked = false;
    GetControlStringSizes(rowAsked, symbolAsked, &shownAsked);
    assert(std::bit_cast<std::uint64_t>(row) == std::bit_cast<std::uint64_t>(rowAsked) &&
           std::bit_cast<std::uint64_t>(symbol) == std::bit_cast<std::uint64_t>(symbolAsked) &&
           shown == shownAsked);
#endif
}

CDSize CZTBox::GetSymbolRectSize(int type) const
{
    const zt::platform::Size pixels = CZTBoxSymbolGeometry::GetSymbolPixelSize(nullptr, type);
    const zt::platform::Size resolution = CChartUnits::GetDCResolution();
    return {double(pixels.cx) / std::max(resolution.cx, 1),
            double(pixels.cy) / std::max(resolution.cy, 1)};
}

bool CZTBoxDotReport::GetConnectorLabelRect(CDRect &rect) const
{
    const IElementHost *chart = m_box.GetChart();
    if (!chart || !chart->LineLabelAnswers().HasConnectorLabels() ||
        !chart->LineLabelAnswers().FindLineLabelRect(&m_box, false, rect))
        return false;
    const CZTGroupBox *parent = m_box.GetParent();
    if (rect.left >= 0 || !parent)
        return true;
    // An unplaced label goes on the side its connector comes from: the chart's orientation,
    // turned for the parent's arrangements that hang their boxes left or right of a line.
    const int orientation = chart->RunState().GetChartOrientation();
    const bool acrossLevels = orientation == 0 || orientation == 3;
    int side = orientation;
    switch (parent->GetLayoutStyle() & 0x1f) {
    case 10: case 12: case 14: case 17: case 23:
        side = acrossLevels ? 1 : 0;
        break;
    case 11: case 13: case 15: case 18: case 24:
        side = acrossLevels ? 2 : 3;
        break;
    default:
        break;
    }
    const CDRect r = m_box.GetRect(false);
    const double w = rect.Width(), h = rect.Height();
    const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    CDPoint centre;
    switch (side) {
    case 0: centre = {midX, r.top - h / 2 - labelDistance}; break;
    case 1: centre = {r.left - w / 2 - labelDistance, midY}; break;
    case 2: centre = {r.right + w / 2 + labelDistance, midY}; break;
    default: centre = {midX, r.bottom + h / 2 + labelDistance}; break;
    }
    rect.OffsetRect(centre);
    return true;
}

} // namespace kvx

// CZTBox's painted and small rectangles: the draw rectangle with shadow and drill arrows, the
// highlight, the drill labels' texts, the rows of the dotted-report list and the comment mark.

#include "Tessarin/Boxes/ZTBox.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFModel.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>

namespace kvx {

namespace {

constexpr double rectsEpsilon = 1e-6;
/// The side of the comment mark's square, in inches.
constexpr double commentMarkSide = 0.1;
/// A box at most this many device pixels each way is too small to draw in detail.
constexpr double rectsSmallBoxPixels = 5;

} // namespace

CZTBoxRects CZTBox::Rects() const
{
    return CZTBoxRects(*this);
}

CDRect CZTBox::GetDrawRect()
{
    const CDRect layout = GetRect(false);
    CDRect rect = layout;
    // The shadow the box's style draws (none while the box is not filled); only the shadow
    // is read, as this is asked of every box a pass meets.
    CShadowStyle shadow(0);
    if (BoxIsFilled()) {
        XPropAuto<CBoxShadowProp> own(CShadowStyle::AllMembers);
        CDataUnknown *object = GetRecord() ? GetRecord()->AsDataUnknown() : nullptr;
        const IElementHost *chart = GetChart();
        if (object && object->GetProp(&own, chart && chart->Flags().IsCondFormInUse()))
            shadow = own;
    }
    CDRect shadowed = layout;
    if (CChartUnits::GetShadowRect(shadowed, shadow))
        rect = CDRect(std::min(rect.left, shadowed.left), std::min(rect.top, shadowed.top),
                      std::max(rect.right, shadowed.right), std::max(rect.bottom, shadowed.bottom));
    // The drill arrows grow the shadowed rectangle by what they add to the layout one.
    const CDRect grown = SymbolGeometry().GetDrillGrownRect();
    rect.left += grown.left - layout.left;
    rect.top += grown.top - layout.top;
    rect.right += grown.right - layout.right;
    rect.bottom += grown.bottom - layout.bottom;
    return rect;
}

CDRect CZTBoxRects::GetHighlightRect() const
{
    if (m_box.IsMultiRecord() && !m_box.IsMRBInnerBox() && m_box.IsSubboxMode())
        return GetFirstSubBoxRect();
    return m_box.GetRect(false);
}

void CZTBox::GetDrillLabel(bool up, const CChartStyle &style, QString &first,
                           QString &second) const
{
    first.clear();
    second.clear();
    const IElementHost *chart = GetChart();
    XChSubChart *target = nullptr;
    if (up) {
        CSubChart *parent = chart ? hf_model::ParentOf(hf_model::SubChartOf(
                                        chart->GetXSubChart()))
                                  : nullptr;
        target = parent;
    } else {
        target = GetChildSubChart();
    }
    if (!target)
        return;
    QString name, number;
    GetTagValue(attSubchart, name, 0, target);
    GetTagValue(attSubchartNum, number, 0, target);
    switch (style.m_drillLabelType) {
    case CChartStyle::dltName: first = name; break;
    case CChartStyle::dltNumber: first = number; break;
    case CChartStyle::dltNameThenNumber: first = name; second = number; break;
    case CChartStyle::dltNumberThenName: first = number; second = name; break;
    default: break;
    }
}

CDRect CZTBoxDotReport::GetDotReportRect(double *left, double *right)
{
    const CDRect inner = m_box.GetInnerRect(nullptr);
    if (left)
        *left = inner.left;
    if (right)
        *right = inner.right;
    CDRect rect = inner;
    const double areaWidth = m_box.GetDottedLineAreaSize().cx;
    if (inner.Width() - areaWidth > rectsEpsilon) {
        const double narrow = (inner.Width() - areaWidth) / 2;
        rect.left += narrow;
        rect.right -= narrow;
    }
    const IElementHost *chart = m_box.GetChart();
    rect.top = m_box.SymbolGeometry().GetSymbolPoint(false, CZTBox::stCollapse, nullptr).y -
               m_box.GetControlStringSize(false);
    rect.bottom = rect.top + m_box.GetDottedLineAreaSize().cy - 1.0 / 72;
    rect.top += chart ? chart->Flags().GetDotReportHeaderHeight() : 0.0;
    return rect;
}

CDRect CZTBoxRects::GetCommentRect(const CViewInfo *view) const
{
    (void)view;
    const CDRect inner = CZTShape::GetInnerRect(GetGeometryStyle(), m_box.GetBorderRect(false));
    return {inner.right - commentMarkSide, inner.top, inner.right, inner.top + commentMarkSide};
}

bool CZTBoxRects::IsSmallBox() const
{
    const CDSize size = m_box.GetAdjustedSize();
    return size.cx <= 0.1 && size.cy <= 0.1;
}

bool CZTBoxRects::IsSmallBox(zt::gfx::GdiDc *dc, const CViewInfo *viewInfo) const
{
    if (!dc || dc->isPrinting() || (viewInfo && viewInfo->IsDCMetafile()))
        return false;
    // The logical size, through the context's mapping.
    CDSize size = m_box.GetAdjustedSize();
    if (const IElementHost *chart = m_box.GetChart()) {
        chart->ABStoDP(size, dc);
    } else {
        const zt::platform::Size viewport = dc->viewportExt(), window = dc->windowExt();
        size = CDSize(double(viewport.cx) * size.cx / window.cx,
                      double(viewport.cy) * size.cy / window.cy);
    }
    return size.cx <= rectsSmallBoxPixels && size.cy <= rectsSmallBoxPixels;
}

} // namespace kvx

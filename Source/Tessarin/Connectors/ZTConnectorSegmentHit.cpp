// The connector segment as the chart view's hit tests and selection marks see it.

#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ViewInfo.h"

#include <cmath>

namespace kvx {

namespace {
/// Below this both ways a segment has no length to hit.
constexpr double segmentDegenerate = 1e-6;

/// The selection square in chart inches for `view`.
CDSize segmentHandleSize(const CViewInfo &view)
{
    const int pixels = CChartUnits::GetSelSquareSize();
    return view.GetABSSize(pixels, pixels);
}
} // namespace

bool CZTConnectorSegment::PtIn(CDPoint point, CViewInfo *view)
{
    CDRect rect(m_start.x, m_start.y, m_end.x, m_end.y);
    rect.NormalizeRect();
    if (rect.Width() < segmentDegenerate && rect.Height() < segmentDegenerate)
        return false;
    double margin = GetLineWidth() / 2;
    if (view)
        margin += segmentHandleSize(*view).cx;
    rect.InflateRect(margin, margin);
    return rect.PtInRect(point);
}

bool CZTConnectorSegment::InRect(CDRect rect, CViewInfo *)
{
    return rect.PtInRect(m_start) && rect.PtInRect(m_end);
}

int CZTConnectorSegment::PtInSelector(CDPoint point, CViewInfo *view)
{
    if (!view || !IsSelect(view->GetSelection()))
        return 0;
    const CDSize size = segmentHandleSize(*view);
    const CDRect line(m_start.x, m_start.y, m_end.x, m_end.y);
    if (CSelectionInfo::GetSelTrackRect(line, size, htLineStart).PtInRect(point))
        return htLineStart;
    if (CSelectionInfo::GetSelTrackRect(line, size, htLineEnd).PtInRect(point))
        return htLineEnd;
    return 0;
}

CElHitTestInfo *CZTConnectorSegment::CreateElHitTestInfo(CDPoint, EHitTestType type, CViewInfo *)
{
    return new CElHitTestInfo(type);
}

bool CZTConnectorSegment::GetSelInfo(CSelectionInfo &info)
{
    info.m_rect = CDRect(m_start.x, m_start.y, m_end.x, m_end.y);
    info.m_kind = CSelectionInfo::skLine;
    info.m_lineWidth = GetLineWidth();
    CLineStyle style(0);
    GetLineStyle(style);
    info.m_lineColor = style.m_color;
    return true;
}

} // namespace kvx

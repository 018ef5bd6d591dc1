// The chart's margins element: four dotted lines along the chart rectangle, each running
// across the whole background, each hit-tested on its own so that the view knows which margin
// the point is on.

#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Views/ViewInfo.h"

#include <array>

namespace kvx {

namespace {

/// Edge codes the margins hit test leaves in the view's hit code.
enum EMarginHit : int {
    mhTop = 2,
    mhRight = 4,
    mhBottom = 6,
    mhLeft = 8,
};

struct CMarginLine
{
    CDPoint from;
    CDPoint to;
    int code;
};

/// The four lines in hit-test order: left, right, top, bottom.
std::array<CMarginLine, 4> marginLines(const IElementHost &chart)
{
    const CDRect b = chart.Geometry().GetBackgroundRect(false);
    const CDRect c = chart.FreeObjectHost().Geometry().GetChartRect(false);
    return {CMarginLine{{c.left, b.top}, {c.left, b.bottom}, mhLeft},
            CMarginLine{{c.right, b.top}, {c.right, b.bottom}, mhRight},
            CMarginLine{{b.left, c.top}, {b.right, c.top}, mhTop},
            CMarginLine{{b.left, c.bottom}, {b.right, c.bottom}, mhBottom}};
}

} // namespace

bool CZTMargins::PtIn(CDPoint point, CViewInfo *viewInfo)
{
    IElementHost *chart = GetChart();
    if (!chart)
        return false;
    for (const CMarginLine &line : marginLines(*chart)) {
        CZTConnectorSegment segment(line.from, line.to);
        if (segment.PtIn(point, viewInfo)) {
            if (viewInfo)
                viewInfo->m_hitCode = line.code;
            return true;
        }
    }
    return false;
}

CElHitTestInfo *CZTMargins::CreateElHitTestInfo(CDPoint, EHitTestType type, CViewInfo *)
{
    return new CElHitTestInfo(type);
}

void CZTMargins::Render(zt::gfx::Canvas *graphics, CViewInfo *)
{
    IElementHost *chart = GetChart();
    if (!graphics || !chart)
        return;
    zt::gfx::Pen pen;
    pen.color = zt::gfx::Color::fromArgb(255, 0, 0, 0);
    pen.width = 0;
    pen.dash = zt::gfx::DashStyle::Dot;
    for (const CMarginLine &line : marginLines(*chart))
        graphics->drawLine(pen, zt::gfx::PointF{line.from.x, line.from.y},
                           zt::gfx::PointF{line.to.x, line.to.y});
}

} // namespace kvx

#include "TessarinEdit/Trackers/AuxLineTracker.h"

#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Routing/PathConstructInfo.h"
#include "TessarinEdit/Trackers/TrackerOwner.h"

#include <algorithm>
#include <vector>

namespace kvx {

CZTBox *CAuxLineTracker::TargetAt(const zt::platform::Rect &rect) const
{
    ITrackerOwner *owner = GetOwner();
    if (!owner)
        return nullptr;
    CHitTestInfo hit;
    if (!owner->HitTest({rect.right, rect.bottom}, hit))
        return nullptr;
    auto *box = dynamic_cast<CZTBox *>(hit.GetHitElement());
    if (!box || box == m_source || box->IsHiddenBox() || box->IsIntermediate())
        return nullptr;
    return box;
}

void CAuxLineTracker::DrawLine(CTrackerFigure &figure, const zt::platform::Rect &rect)
{
    ITrackerOwner *owner = GetOwner();
    if (!owner || !m_source)
        return;
    zt::platform::Rect r = rect;
    ClampLine(r, false);
    CDPoint end(r.right, r.bottom);
    owner->DPtoABS(end);
    Utils::Path::lst_auxpoints path{};
    int count = 0;
    if (CZTBox *target = TargetAt(r)) {
        const char edge = CZTBoxEdges(*target).GetEdge(end);
        if ((edge & 0x0F) != 0) {
            if (IElementHost *chart = m_source->GetChart()) {
                // The grid as the chart's lines book it now: the route goes round them.
                chart->Items().GetPathConstructInfo().DoRebuild(
                    chart, CZTAuxLine::ModelsOf(chart->Items().GetAuxLineList()), false);
                count = CZTAuxLine::GetTrackShadowPoints(m_source, m_side, target, edge, path);
            }
        }
    } else {
        CDPoint points[5];
        count = CZTBoxEdges(*m_source).GetAuxLinePoints(m_side, end, points);
        for (int at = 0; at < int(path.size()); ++at)
            path[std::size_t(at)] = points[std::min(at, std::max(count, 1) - 1)];
    }
    if (count <= 1)
        return;
    std::vector<zt::platform::Point> line;
    line.reserve(path.size());
    for (const CDPoint &point : path)
        line.push_back(ToDevicePoint(point));
    figure.Polyline(line);
}

} // namespace kvx

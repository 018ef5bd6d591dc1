#include "Tessarin/ZTConnector.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Tessarin/Painting/LineDrawing.h"
#include "Tessarin/ViewInfo.h"
#include "Tessarin/ZTConnectorSegment.h"
#include "Tessarin/ZTGroupBox.h"

#include <memory>

namespace kvx {

CZTConnector::~CZTConnector()
{
    Clear();
    for (CZTConnectorSegment *segment : m_spare)
        delete segment;
}

nsLayout::ISegment *CZTConnector::NewSegment(XChConnector *connector)
{
    // The chart tells the segment whether hidden lines are shown.
    CTessarin *chart = m_owner ? m_owner->GetTessarin() : nullptr;
    std::unique_ptr<CZTConnectorSegment> segment;
    if (m_spare.empty()) {
        segment = std::make_unique<CZTConnectorSegment>(connector);
        segment->SetTessarin(chart);
    } else {
        // The storage of a segment the last layout made, made new.
        segment.reset(m_spare.back());
        m_spare.pop_back();
        segment->Remake(connector, chart);
    }
    m_segments.push_back(segment.get());
    return segment.release();
}

CZTConnectorSegment *CZTConnector::SegmentAt(int index) const
{
    if (index < 0 || index >= SegmentCount())
        return nullptr;
    return m_segments[static_cast<std::size_t>(index)];
}

CZTConnectorSegment *CZTConnector::FindSegment(const XChConnector *connector) const
{
    for (CZTConnectorSegment *segment : m_segments) {
        if (segment->GetConnector() == connector)
            return segment;
    }
    return nullptr;
}

void CZTConnector::Clear()
{
    // Kept last first, so that a layout making the same segments again reuses them in order.
    m_spare.insert(m_spare.end(), m_segments.rbegin(), m_segments.rend());
    m_segments.clear();
}

void CZTConnector::OffsetSegments(const CDPoint &delta)
{
    for (CZTConnectorSegment *segment : m_segments)
        segment->Offset(delta);
}

CDRect CZTConnector::GetSegmentsRect(bool all) const
{
    CDRect bound;
    bool first = true;
    for (CZTConnectorSegment *segment : m_segments) {
        if (!all && segment->FreeForm())
            continue;
        const CDRect rect = segment->GetDrawRect();
        if (first)
            bound = rect;
        else
            bound.UnionRect(rect);
        first = false;
    }
    return bound;
}

void CZTConnector::RenderSegments(zt::gfx::Canvas *graphics, CViewInfo *view) const
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    bool shadowRead = false;
    for (CZTConnectorSegment *segment : m_segments) {
        if (view && view->IsSmallLine(segment->GetStart(), segment->GetEnd()))
            continue;
        if (!shadowRead) {
            segment->GetLineShadow(shadow);
            shadowRead = true;
        }
        segment->Render(graphics, view, erShadowOnly, &shadow);
    }
    for (CZTConnectorSegment *segment : m_segments)
        segment->Render(graphics, view, erLineOnly, nullptr);
}

} // namespace kvx

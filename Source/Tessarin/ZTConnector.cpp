#include "Tessarin/ZTConnector.h"

#include "Tessarin/ZTConnectorSegment.h"

#include <memory>

namespace kvx {

CZTConnector::~CZTConnector()
{
    Reset();
}

nsLayout::ISegment *CZTConnector::NewSegment(XChConnector *connector)
{
    auto segment = std::make_unique<CZTConnectorSegment>(connector);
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

void CZTConnector::Reset()
{
    for (CZTConnectorSegment *segment : m_segments)
        delete segment;
    m_segments.clear();
}

void CZTConnector::Offset(const CDPoint &delta)
{
    for (CZTConnectorSegment *segment : m_segments)
        segment->Offset(delta);
}

CDRect CZTConnector::GetBoundRect(bool all) const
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

} // namespace kvx

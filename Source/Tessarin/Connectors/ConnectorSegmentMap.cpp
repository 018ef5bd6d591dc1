#include "Tessarin/Connectors/ConnectorSegmentMap.h"

#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Elements/ZTGroupBox.h"

namespace kvx {

long CConnectorSegmentMap::TargetOf(const CZTConnectorSegment *segment)
{
    if (!segment || !segment->ConnectorRef())
        return -1;
    const CConnectorRef &connector = segment->ConnectorRef();
    const int kind = connector.Id();
    if (kind != 1 && kind != 4)
        return -1;
    XChPosition *target = connector.Position();
    return target ? target->GetID() : -1;
}

CZTConnectorSegment *CConnectorSegmentMap::Walk(CZTGroupBox *parent, long positionId)
{
    if (!parent)
        return nullptr;
    const CZTConnector &connector = parent->GetConnector();
    for (int i = 0; i < connector.SegmentCount(); ++i) {
        CZTConnectorSegment *segment = connector.SegmentAt(i);
        if (TargetOf(segment) == positionId)
            return segment;
    }
    return nullptr;
}

void CConnectorSegmentMap::index(CZTGroupBox *parent)
{
    const CZTConnector &connector = parent->GetConnector();
    for (int i = 0; i < connector.SegmentCount(); ++i) {
        CZTConnectorSegment *segment = connector.SegmentAt(i);
        const long target = TargetOf(segment);
        if (target != -1)
            m_segments.emplace(std::make_pair(parent, target), segment); // the first wins
    }
    m_indexed.insert(parent);
}

CZTConnectorSegment *CConnectorSegmentMap::Find(CZTGroupBox *parent, long positionId)
{
    if (!parent)
        return nullptr;
    if (!m_indexed.count(parent))
        index(parent);
    auto found = m_segments.find(std::make_pair(parent, positionId));
    return found == m_segments.end() ? nullptr : found->second;
}

} // namespace kvx

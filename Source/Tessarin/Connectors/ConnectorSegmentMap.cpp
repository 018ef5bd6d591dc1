#include "Tessarin/Connectors/ConnectorSegmentMap.h"

#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Elements/ZTGroupBox.h"

namespace kvx {

long CConnectorSegmentMap::TargetOf(const CZTConnectorSegment *segment)
{
    XChConnector *connector = segment ? segment->GetConnector() : nullptr;
    if (!connector)
        return -1;
    const int kind = connector->GetConnectorId();
    if (kind != 1 && kind != 4)
        return -1;
    XPtr<XChPosition> target;
    connector->GetPosition(&target);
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

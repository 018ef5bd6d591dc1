#include "Tessarin/HitTest/ChartSegmentWidths.h"

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Model/ExactCast.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

namespace kvx {

double CChartSegmentWidths::HalfWidthOf(const CZTConnectorSegment &segment)
{
    // The segment's own width (the rules') and a connector of another kind answer as the
    // segment does; a model connector's width is asked of its line's box alone.
    XChConnector *model = segment.GetConnector();
    if (!model || (segment.GetOwnLineStyle().m_members & CLineStyle::mWidth))
        return segment.GetLineWidth() / 2;
    const COnnector *connector = ExactCast<COnnector>(model);
    const CPosition *box = connector ? connector->LineBox() : nullptr;
    if (!box)
        return segment.GetLineWidth() / 2;
    if (box == m_lastBox)
        return m_lastHalf;
    const auto [at, made] = m_byBox.try_emplace(box, 0.0);
    if (made)
        at->second = segment.GetLineWidth() / 2;
    m_lastBox = box;
    m_lastHalf = at->second;
    return m_lastHalf;
}

void CChartSegmentWidths::AskAheadForBox(XChConnector *model)
{
    if (!model)
        return;
    const COnnector *connector = ExactCast<COnnector>(model);
    if (!connector)
        return;
    const auto *box = reinterpret_cast<const char *>(connector->GetHolder());
    if (box)
        __builtin_prefetch(box);
}

} // namespace kvx

#include "Tessarin/HitTest/ChartSegmentWidths.h"

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Model/ExactCast.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

namespace kvx {

double CChartSegmentWidths::HalfWidthOf(const CZTConnectorSegment &segment)
{
    // The segment's own width (the rules') and a connector of another kind answer as the
    // segment does; a model connector's width is asked of its line's box alone.
    const CConnectorRef &model = segment.ConnectorRef();
    if (!model || (segment.GetOwnLineStyle().m_members & CLineStyle::mWidth))
        return segment.GetLineWidth() / 2;
    const CPosition *box = model.LineBox();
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

void CChartSegmentWidths::AskAheadForBox(const CConnectorRef &model)
{
    if (!model)
        return;
    if (model.NamesImplied()) {
        // The connector's own box: its holder is read for the line's box.
        __builtin_prefetch(model.Address());
        return;
    }
    const COnnector *connector = ExactCast<COnnector>(model.Present());
    if (!connector)
        return;
    const auto *box = reinterpret_cast<const char *>(connector->GetHolder());
    if (box)
        __builtin_prefetch(box);
}

} // namespace kvx

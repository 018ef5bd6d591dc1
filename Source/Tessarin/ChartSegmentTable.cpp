// The dense table of the chart's connector segments and their ends.

#include "Tessarin/ChartSegmentTable.h"

namespace kvx {

void CChartSegmentTable::Enter(std::uint32_t run, CMark &connectorMark,
                               CZTConnectorSegment &segment, CMark &segmentMark,
                               XChConnector *model, int index, const CDPoint &start,
                               const CDPoint &end)
{
    if (run != m_run) {
        // A new layout run makes every segment again: what the last one entered goes (its
        // room is kept for this one's).
        m_run = run;
        m_connectors = 0;
        m_entries.clear();
    }
    if (connectorMark.run != run) {
        connectorMark.run = run;
        connectorMark.slot = m_connectors++;
    }
    const std::uint32_t place = std::uint32_t(index < 0 ? 0 : index);
    const CEntry entry{&segment, model, connectorMark.slot, place, start, end};
    // A segment made again within the run (its connector emptied and filled again: a layout
    // laying the tree out twice) keeps its entry.
    if (segmentMark.run == run && segmentMark.slot < m_entries.size() &&
        m_entries[segmentMark.slot].segment == &segment) {
        m_entries[segmentMark.slot] = entry;
        return;
    }
    segmentMark.run = run;
    segmentMark.slot = std::uint32_t(m_entries.size());
    m_entries.push_back(entry);
}

} // namespace kvx

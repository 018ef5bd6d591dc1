// The dense table of the chart's connector segments and their ends.

#include "Tessarin/Elements/ChartSegmentTable.h"

#include "Tessarin/Elements/ZTConnector.h"

namespace kvx {

void CChartSegmentTable::startRun(std::uint32_t run)
{
    // A new layout run makes every segment again: what the last one entered goes, once
    // what waits of it is written.
    SettleTakings();
    m_run = run;
    m_connectors = 0;
    m_widthsEpoch = 0;
    m_writtenMoving = 0;
    m_entries.clear();
    if (m_entries.capacity() < m_expected)
        m_entries.reserve(m_expected);
}

void CChartSegmentTable::TakeMovesAhead(std::uint32_t run, const CDPoint *deltas, int count)
{
    m_ahead.run = run;
    m_ahead.count = std::min(count, movesAheadRoom);
    std::copy_n(deltas, m_ahead.count, m_ahead.deltas);
    m_ahead.before = CDRect();
    m_ahead.beforeNull = true;
    m_ahead.broken = count > movesAheadRoom;
    m_ahead.connectors = 0;
    std::fill(m_ahead.written.begin(), m_ahead.written.end(), 0);
}

void CChartSegmentTable::SettleTakings()
{
    // Each writing drops its own taking (nothing written adds one); mostly the moving walk
    // has written them all.
    for (std::size_t number = 0; m_waiting != 0 && number < m_deferred.size(); ++number)
        if (CZTConnector *connector = m_deferred[number].connector)
            connector->SettleTaking();
    m_deferred.clear();
    m_waiting = 0;
}

} // namespace kvx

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

void CChartSegmentTable::ForgetTree()
{
    // The connectors of waiting takings went with the tree: nothing is settled.
    m_deferred.clear();
    m_waiting = 0;
    m_run = 0;
    m_connectors = 0;
    m_widthsEpoch = 0;
    m_writtenMoving = 0;
    m_entries.clear();
    ++m_changes;
}

const CChartSegmentTable::SMovesAhead CChartSegmentTable::noMovesAhead;

CChartSegmentTable::SMovesAhead &CChartSegmentTable::movesAhead()
{
    if (!m_ahead)
        m_ahead = std::make_unique<SMovesAhead>();
    return *m_ahead;
}

void CChartSegmentTable::changedAhead(const CMark &mark)
{
    SMovesAhead &ahead = *m_ahead;
    if (mark.run != ahead.run || mark.run != m_run)
        return;
    const std::size_t word = mark.slot / 64;
    if (word < ahead.written.size() && (ahead.written[word] >> (mark.slot % 64) & 1) != 0)
        ahead.broken = true;
}

void CChartSegmentTable::TakeMovesAhead(std::uint32_t run, const CDPoint *deltas, int count)
{
    SMovesAhead &ahead = movesAhead();
    ahead.run = run;
    ahead.count = std::min(count, movesAheadRoom);
    std::copy_n(deltas, ahead.count, ahead.deltas);
    ahead.before = CDRect();
    ahead.beforeNull = true;
    ahead.broken = count > movesAheadRoom;
    ahead.connectors = 0;
    std::fill(ahead.written.begin(), ahead.written.end(), 0);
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

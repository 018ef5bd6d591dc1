// The dense table of the chart's connector segments and their ends.

#include "Tessarin/Elements/ChartSegmentTable.h"

namespace kvx {

void CChartSegmentTable::startRun(std::uint32_t run)
{
    // A new layout run makes every segment again: what the last one entered goes.
    m_run = run;
    m_connectors = 0;
    m_widthsEpoch = 0;
    m_entries.clear();
}

} // namespace kvx

// The chart's aux lines made from its sub-chart. Their routing grid is among the chart's items
// (CChartItems): made on first use and kept with the chart; the aux-line pass rebuilds it
// before its lines are routed and clears it afterwards.

#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/Tessarin.h"

namespace kvx {

void CTessarin::InitAuxLines()
{
    m_items.m_auxLines.Clear();
    // The label sizes are the lines' own: each new line notes its label's size again.
    m_lineLabels.ClearAuxLineLabelSizes();
    auto *subChart = dynamic_cast<CSubChart *>(m_subChart);
    XPtr<XIterator> lines;
    if (!subChart || !subChart->GetAuxLines(&lines) || !lines)
        return;
    for (const XPtr<XObj> &line : IteratedObjects(lines.Get())) {
        if (line)
            m_items.m_auxLines.AddTail(new CZTAuxLine(line.Get(), this));
    }
}

} // namespace kvx

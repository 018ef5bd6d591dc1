// The chart's aux lines made from its sub-chart, and its routing grid: made on first use and
// kept with the chart; the aux-line pass rebuilds it before its lines are routed and clears it
// afterwards.

#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Routing/PathConstructInfo.h"

namespace kvx {

void CTessarin::CPathGridDeleter::operator()(Utils::Path::CPathConstructInfo *grid) const
{
    delete grid;
}

Utils::Path::CPathConstructInfo &CTessarin::GetPathConstructInfo()
{
    if (!m_pathGrid)
        m_pathGrid.reset(new Utils::Path::CPathConstructInfo());
    return *m_pathGrid;
}

void CTessarin::InitAuxLines()
{
    m_auxLines.Clear();
    // The label sizes are the lines' own: each new line notes its label's size again.
    m_lineLabels.ClearAuxLineLabelSizes();
    auto *subChart = dynamic_cast<CSubChart *>(m_subChart);
    XPtr<XIterator> lines;
    if (!subChart || !subChart->GetAuxLines(&lines) || !lines)
        return;
    for (const XPtr<XObj> &line : IteratedObjects(lines.Get())) {
        if (line)
            m_auxLines.AddTail(new CZTAuxLine(line.Get(), this));
    }
}

} // namespace kvx

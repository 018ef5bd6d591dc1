// The chart's routing grid: made on first use and kept with the chart; the aux-line pass
// rebuilds it before its lines are routed and clears it afterwards.

#include "Tessarin/Routing/PathConstructInfo.h"
#include "Tessarin/Tessarin.h"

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

} // namespace kvx

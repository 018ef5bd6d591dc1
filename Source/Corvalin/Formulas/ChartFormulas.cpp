// The chart's members that hand over to the formulas: its grouped view and the aggregates of
// its formula fields. They live beside the formulas they run, so that Chart/ needs none of them.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formulas/Aggregates.h"
#include "Corvalin/Formulas/BranchRecount.h"
#include "Corvalin/Formulas/GroupView.h"

namespace kvx {

bool CChart::RebuildGroupView()
{
    return rebuildGroupView(&kvxutils::BuildGroupView);
}

void CChart::ResetGroupView(std::vector<CPosition *> *out)
{
    m_groupViewState = 0;
    if (out)
        *out = kvxutils::GroupedBoxes(*this);
}

void CChart::RecalcAggregates()
{
    kvxutils::RecalcChartAggregates(*this);
    m_formulaRecountBasis = kvxutils::BranchRecountBasis(*this);
}

} // namespace kvx

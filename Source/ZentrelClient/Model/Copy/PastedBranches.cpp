#include "ZentrelClient/Model/Copy/PastedBranches.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"

namespace kvx {

std::vector<XPtr<CPosition>> CPastedBranches::TopBoxes(XChSubChart *source)
{
    std::vector<XPtr<CPosition>> tops;
    CSubChart *subChart = CSubChart::Of(static_cast<XObj *>(source));
    CPosition *root = subChart ? subChart->Root() : nullptr;
    if (!root)
        return tops;
    if (root->GetKind() != CPosition::pkSubChartTop) {
        tops.emplace_back(root);
        return tops;
    }
    for (const XPtr<CPosition> &child : root->Children())
        if (child)
            tops.push_back(child);
    return tops;
}

std::vector<CPastedBranches::CPair> CPastedBranches::Pairs(CPosition *source, CPosition *copy)
{
    std::vector<CPair> pairs;
    std::vector<CPair> pending{{source, copy}};
    while (!pending.empty()) {
        const CPair pair = pending.back();
        pending.pop_back();
        if (!pair.first || !pair.second)
            continue;
        pairs.push_back(pair);
        const auto &sources = pair.first->Children();
        const auto &copies = pair.second->Children();
        if (sources.size() != copies.size())
            continue;
        for (std::size_t i = 0; i < sources.size(); ++i)
            pending.emplace_back(sources[i].Get(), copies[i].Get());
    }
    return pairs;
}

} // namespace kvx

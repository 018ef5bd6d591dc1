// The paint order of a chart's tree and the steps a partial paint runs.

#include "Tessarin/HitTest/ChartPaintCull.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>

namespace kvx {

void CChartPaintCull::Build(CZTGroupBox *root)
{
    m_root = root;
    m_steps.clear();
    m_places.clear();
    m_framed.clear();
    if (!root)
        return;
    // The walk of CZTGroupBox::Render with every branch that is not collapsed entered.
    const CViewInfo walkAll;
    struct Frame
    {
        CZTGroupBox *node;
        CZTGroupBoxList::POSITION next;
        std::size_t placed;
    };
    std::vector<Frame> open;
    std::size_t records = 0;
    auto enter = [&](CZTGroupBox *node) {
        const std::size_t placed = m_places.size();
        m_places.push_back({node, {std::uint32_t(m_steps.size()), 0}});
        m_steps.push_back({node, false});
        if (node->GroupBorder() != 0)
            m_framed.push_back(node);
        if (CZTBox *box = node->AsBox(); box && !box->GetMRBChildList().IsEmpty())
            ++records;
        if (node->RendersChildren(&walkAll)) {
            open.push_back({node, node->GetChildList().GetHeadPosition(), placed});
        } else {
            m_places[placed].second.close = std::uint32_t(m_steps.size());
            m_steps.push_back({node, true});
        }
    };
    enter(root);
    while (!open.empty()) {
        Frame &top = open.back();
        if (top.next) {
            CZTGroupBox *child = top.node->GetChildList().GetNext(top.next);
            if (child)
                enter(child);
            continue;
        }
        CZTGroupBox *done = top.node;
        const std::size_t placed = top.placed;
        open.pop_back();
        m_places[placed].second.close = std::uint32_t(m_steps.size());
        m_steps.push_back({done, true});
    }
    // Record boxes are painted by their head box (a node of the walk keeps its own steps).
    const std::size_t walked = m_places.size();
    for (std::size_t at = 0; records > 0 && at < walked; ++at) {
        auto *box = const_cast<CZTGroupBox *>(m_places[at].first)->AsBox();
        if (!box || box->GetMRBChildList().IsEmpty())
            continue;
        --records;
        const Places places = m_places[at].second;
        for (CZTBox *record : box->GetMRBChildList())
            if (record)
                m_places.push_back({record, places});
    }
    // By address; of one node's entries the first made stays (the walk's before a record's).
    std::stable_sort(m_places.begin(), m_places.end(),
                     [](const Placed &a, const Placed &b) { return a.first < b.first; });
    m_places.erase(std::unique(m_places.begin(), m_places.end(),
                               [](const Placed &a, const Placed &b) { return a.first == b.first; }),
                   m_places.end());
}

void CChartPaintCull::take(const CZTGroupBox *node)
{
    const auto at = std::lower_bound(
        m_places.begin(), m_places.end(), node,
        [](const Placed &entry, const CZTGroupBox *key) { return entry.first < key; });
    if (at == m_places.end() || at->first != node)
        return;
    m_chosen.push_back(at->second.open);
    m_chosen.push_back(at->second.close);
}

std::size_t CChartPaintCull::Select(const CChartSpatialIndex &index, const CDRect &rect)
{
    m_chosen.clear();
    CDRect reach = rect;
    reach.NormalizeRect();
    reach.InflateRect(paintReach, paintReach);
    m_ranks.clear();
    index.RectCandidates(CChartSpatialIndex::ikBoxes, reach, m_ranks);
    for (const std::uint32_t rank : m_ranks)
        take(index.BoxAt(rank));
    m_ranks.clear();
    index.RectCandidates(CChartSpatialIndex::ikSegments, reach, m_ranks);
    for (const std::uint32_t rank : m_ranks)
        take(index.SegmentOwnerAt(rank));
    for (const CZTGroupBox *node : m_framed)
        take(node);
    std::sort(m_chosen.begin(), m_chosen.end());
    m_chosen.erase(std::unique(m_chosen.begin(), m_chosen.end()), m_chosen.end());
    return m_chosen.size();
}

void CChartPaintCull::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) const
{
    for (const std::uint32_t at : m_chosen) {
        const Step &step = m_steps[at];
        if (step.close)
            step.node->RenderClose(graphics, viewInfo);
        else
            step.node->RenderOwn(graphics, viewInfo);
    }
}

} // namespace kvx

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
    };
    std::vector<Frame> open;
    auto enter = [&](CZTGroupBox *node) {
        m_places[node].open = std::uint32_t(m_steps.size());
        m_steps.push_back({node, false});
        if (node->GroupBorder() != 0)
            m_framed.push_back(node);
        if (node->RendersChildren(&walkAll)) {
            open.push_back({node, node->GetChildList().GetHeadPosition()});
        } else {
            m_places[node].close = std::uint32_t(m_steps.size());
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
        open.pop_back();
        m_places[done].close = std::uint32_t(m_steps.size());
        m_steps.push_back({done, true});
    }
    // Record boxes are painted by their head box.
    std::vector<std::pair<const CZTGroupBox *, Places>> records;
    for (const auto &[node, places] : m_places)
        if (CZTBox *box = const_cast<CZTGroupBox *>(node)->AsBox())
            for (CZTBox *record : box->GetMRBChildList())
                if (record)
                    records.emplace_back(record, places);
    for (const auto &[record, places] : records)
        m_places.emplace(record, places);
}

void CChartPaintCull::take(const CZTGroupBox *node)
{
    const auto at = m_places.find(node);
    if (at == m_places.end())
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

// The per-level tables of a chart's tree, counted in one walk without recursion.

#include "Tessarin/Elements/ChartLevelTables.h"

#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <algorithm>
#include <cstddef>

namespace kvx {

int CChartLevelTables::GetMaxContoures(int level) const
{
    if (level < 1 || std::size_t(level) > m_largestBranch.size())
        return 1;
    return m_largestBranch[std::size_t(level - 1)];
}

int CChartLevelTables::GetContourWithoutChilds(int level) const
{
    if (level < 1 || std::size_t(level) > m_leafCount.size())
        return 1;
    return m_leafCount[std::size_t(level - 1)];
}

void CChartLevelTables::UpdateForEpoch(std::uint32_t epoch)
{
    const bool enterCollapsed = m_chart.IsIgnoreCollapsed();
    if (epoch != 0 && epoch == m_keptEpoch && enterCollapsed == m_keptEnterCollapsed)
        return;
    Update();
    m_keptEpoch = epoch;
    m_keptEnterCollapsed = enterCollapsed;
}

int CChartLevelTables::CountForLayout(std::uint32_t epoch)
{
    m_keptEpoch = 0;
    const bool enterCollapsed = m_chart.IsIgnoreCollapsed();
    if (epoch != 0 && epoch == m_countedEpoch && enterCollapsed == m_countedEnterCollapsed) {
        m_largestBranch = m_countedLargest;
        m_leafCount = m_countedLeaves;
        m_visibleLevels = m_countedLevels;
        return m_visibleLevels;
    }
    // The walk's notes of this epoch against those of the last count's: the count reads the
    // child lists and node kinds (fixed with the numbering) and the collapsed flags of the
    // nodes it enters, every one of which the walk read and noted if collapsed.
    const bool noted = epoch != 0 && m_notes.epoch == epoch;
    if (noted && m_countedNotes.epoch != 0 && m_countedEpoch != 0 &&
        m_notes.SameTree(m_countedNotes) && enterCollapsed == m_countedEnterCollapsed) {
        m_largestBranch = m_countedLargest;
        m_leafCount = m_countedLeaves;
        m_visibleLevels = m_countedLevels;
        m_countedEpoch = epoch;
        return m_visibleLevels;
    }
    ++m_countWalks;
    m_largestBranch.clear();
    m_leafCount.clear();
    m_visibleLevels = 0;
    if (CZTGroupBox *root = m_chart.GetRootGroupBox())
        root->CountChildsBox(m_visibleLevels, true, 0);
    // Both tables have the same length.
    const std::size_t length = std::max(m_largestBranch.size(), m_leafCount.size());
    m_largestBranch.resize(length, 0);
    m_leafCount.resize(length, 0);
    m_countedEpoch = epoch;
    m_countedEnterCollapsed = enterCollapsed;
    m_countedLevels = m_visibleLevels;
    m_countedLargest = m_largestBranch;
    m_countedLeaves = m_leafCount;
    if (noted)
        m_countedNotes = m_notes;
    else
        m_countedNotes.epoch = 0;
    return m_visibleLevels;
}

void CChartLevelTables::Update()
{
    m_keptEpoch = 0;
    m_largestBranch.clear();
    m_leafCount.clear();
    m_visibleLevels = 0;
    CZTGroupBox *root = m_chart.GetRootGroupBox();
    if (!root)
        return;
    // Depth first with a stack of its own; a node's level is its box's, or that of the
    // nearest box above it (0 above the top box).
    struct SPending
    {
        CZTGroupBox *node;
        int level;
    };
    std::vector<SPending> pending{{root, 0}};
    auto entry = [](std::vector<int> &table, int level) -> int & {
        if (table.size() < std::size_t(level))
            table.resize(std::size_t(level), 0);
        return table[std::size_t(level - 1)];
    };
    const bool enterCollapsed = m_chart.IsIgnoreCollapsed();
    while (!pending.empty()) {
        const SPending item = pending.back();
        pending.pop_back();
        CZTGroupBox *node = item.node;
        const bool box = node->AsBox() != nullptr;
        const int level = box ? node->GetLevel() : item.level;
        const int children = node->CountChildren();
        if (box)
            m_visibleLevels = std::max(m_visibleLevels, level);
        if (level >= 1) {
            int &largest = entry(m_largestBranch, level);
            largest = std::max(largest, children);
        }
        if (level >= 2 && children == 0)
            ++entry(m_leafCount, level - 1);
        if (box && node->IsCollapsed() && !enterCollapsed)
            continue;
        for (CZTGroupBox *child : node->GetChildList())
            pending.push_back({child, level});
    }
    // Both tables have the same length.
    const std::size_t length = std::max(m_largestBranch.size(), m_leafCount.size());
    m_largestBranch.resize(length, 0);
    m_leafCount.resize(length, 0);
}

} // namespace kvx

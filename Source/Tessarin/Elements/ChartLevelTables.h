#pragma once

// CChartLevelTables: a chart's tree counted by box level (ChartLevelTables.cpp): per level
// the largest number of children a box has and the number of childless boxes one level
// below, and the deepest level reached. The automatic styles of the outline engine, the box
// sizing and the layout optimisers read them. The chart's outline (CChartOutline) owns one
// and reaches it as LevelTables().

#include <cstdint>
#include <vector>

namespace kvx {

class IElementHost;

class CChartLevelTables
{
public:
    explicit CChartLevelTables(IElementHost &chart)
        : m_chart(chart)
    {}
    CChartLevelTables(const CChartLevelTables &) = delete;
    CChartLevelTables &operator=(const CChartLevelTables &) = delete;

    /// Counts the tree into both tables and the number of visible levels (hidden boxes
    /// counted, collapsed branches not entered unless the chart ignores collapsing). The
    /// layout runs it before the outline engine.
    void Update();
    /// As Update, but keeps the tables counted in an earlier run of the same styles epoch
    /// (`epoch` not 0): the tree and the collapsed flags are as they were then. Taking a
    /// table to change it (below) forgets what was kept.
    void UpdateForEpoch(std::uint32_t epoch);
    /// The layout's count: both tables emptied, then refilled by the box counting walk of the
    /// chart's root (collapsed boxes not walked into, from level 0); its deepest level becomes
    /// the number of visible levels, which it answers. With `epoch` (not 0) the count of an
    /// earlier run of the same styles epoch is taken again without the walk: the tree, the
    /// child counts and the collapsed flags are as they were then.
    int CountForLayout(std::uint32_t epoch = 0);
    /// The deepest box level reached without entering collapsed branches (Update).
    int GetVisibleLevels() const { return m_visibleLevels; }
    /// Entry `level` - 1 of the largest-branch table; 1 outside the table.
    int GetMaxContoures(int level) const;
    /// Entry `level` - 1 of the leaf-count table; 1 outside the table.
    int GetContourWithoutChilds(int level) const;
    /// Both tables as the box counting walk (CZTGroupBox::CountChildsBox) grows them: the
    /// largest child count of a box per level, the childless boxes below a level.
    std::vector<int> &LargestBranchTable()
    {
        m_keptEpoch = 0;
        return m_largestBranch;
    }
    std::vector<int> &LeafCountTable()
    {
        m_keptEpoch = 0;
        return m_leafCount;
    }
    /// The length of both tables.
    int GetLength() const { return static_cast<int>(m_largestBranch.size()); }

private:
    IElementHost &m_chart;
    std::vector<int> m_largestBranch;
    std::vector<int> m_leafCount;
    int m_visibleLevels = 0;
    /// The styles epoch the tables were counted in (0: none kept) and whether collapsed
    /// branches were entered then.
    std::uint32_t m_keptEpoch = 0;
    bool m_keptEnterCollapsed = false;
    /// The layout's last count and the styles epoch it was made in (0: none); kept apart,
    /// since the tables may be taken and changed meanwhile.
    std::uint32_t m_countedEpoch = 0;
    bool m_countedEnterCollapsed = false;
    int m_countedLevels = 0;
    std::vector<int> m_countedLargest;
    std::vector<int> m_countedLeaves;
};

} // namespace kvx

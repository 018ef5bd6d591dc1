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
    /// A count of an earlier epoch is also taken again when the epoch's first walk down the
    /// outline's records (below) noted the same numbering and the same collapsed nodes as the
    /// walk before that count did: the tree and every flag the count reads are as they were.
    int CountForLayout(std::uint32_t epoch = 0);
    /// The visible levels the count of styles epoch `epoch` found (entering collapsed boxes
    /// or not as `enterCollapsed`), while no count of another epoch was made since; -1 otherwise.
    int CountedIn(std::uint32_t epoch, bool enterCollapsed) const
    {
        return epoch != 0 && epoch == m_countedEpoch && enterCollapsed == m_countedEnterCollapsed
                   ? m_countedLevels
                   : -1;
    }
    /// The epoch's first walk down the outline's records notes, in its order, the number of
    /// every node it found collapsed among those it read (all nodes but those below a
    /// collapsed one, or all of them where the chart ignores collapsing): the list the count
    /// of that epoch compares. Begun by StartCollapsedNotes, which empties it; it answers for
    /// `epoch` only once EndCollapsedNotes has closed it (a walk that stops early leaves it
    /// open).
    std::vector<std::uint32_t> &StartCollapsedNotes()
    {
        m_notes.epoch = 0;
        m_notes.collapsed.clear();
        return m_notes.collapsed;
    }
    void EndCollapsedNotes(std::uint32_t epoch, std::uint32_t numbering, bool enterCollapsed)
    {
        m_notes.epoch = epoch;
        m_notes.numbering = numbering;
        m_notes.enterCollapsed = enterCollapsed;
    }
    /// What decides a count: the records' numbering the first walk went down, whether it
    /// read below collapsed boxes, and the collapsed nodes it read (see StartCollapsedNotes).
    struct STreeNotes
    {
        std::uint32_t epoch = 0; ///< the notes' epoch (0: none)
        std::uint32_t numbering = 0;
        bool enterCollapsed = false;
        std::vector<std::uint32_t> collapsed;
        /// Whether the walks that made both notes found the same tree: the same numbering (the
        /// child lists and node kinds), read the same way, with the same collapsed nodes among
        /// those read. A walk over the tree that stops at collapsed boxes then visits the same
        /// nodes under either epoch.
        bool SameTree(const STreeNotes &other) const
        {
            return numbering == other.numbering && enterCollapsed == other.enterCollapsed &&
                   collapsed == other.collapsed;
        }
    };
    /// The notes of `epoch`'s first walk once closed (EndCollapsedNotes); null otherwise.
    const STreeNotes *NotesFor(std::uint32_t epoch) const
    {
        return epoch != 0 && m_notes.epoch == epoch ? &m_notes : nullptr;
    }
    /// How many times the layout's count walked the tree.
    std::uint64_t CountWalks() const { return m_countWalks; }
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
    /// The present epoch's notes, and those the last count was made with (epoch 0: none).
    STreeNotes m_notes;
    STreeNotes m_countedNotes;
    std::uint64_t m_countWalks = 0;
};

} // namespace kvx

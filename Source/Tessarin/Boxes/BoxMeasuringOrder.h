#pragma once

// CBoxMeasuringOrder: the boxes of the chart's measuring walk in the order it measured them,
// kept from one layout run to the next. The walk's order follows from the tree's nodes and
// child lists (the box index counts every node made or deleted, and the children are sorted
// again only when one is added), each node's collapsed flag (kept for the styles epoch, which
// moves with the model but for values no style reads, and with the box index's count) and
// whether the chart shows collapsed branches. A run over the tree as the last one found it (a
// run after a value edit, which takes the other boxes' measuring from their traces) measures
// the boxes down this flat array instead of the child lists; its width and height passes go
// down the same array, each box's measured size kept as its height pass leaves it. Any other
// run walks the tree and writes the order anew; a run whose walk was stopped or whose tree
// changed while it measured forgets it.

#include <cstdint>
#include <vector>

namespace kvx {

class CLayoutInfo;
class CZTBox;
class CZTGroupBox;

class CBoxMeasuringOrder
{
public:
    /// What the order was written for: the box index's count of changes, the styles epoch of
    /// the run (0 outside one) and whether the chart showed collapsed branches.
    struct SStamp
    {
        std::uint64_t treeChanges = 0;
        std::uint32_t stylesEpoch = 0;
        bool showsCollapsed = false;

        bool operator==(const SStamp &other) const = default;
    };

    /// Whether the kept order answers for a run over the tree as `stamp` gives it.
    bool Holds(const SStamp &stamp) const
    {
        return m_valid && stamp.stylesEpoch != 0 && stamp == m_stamp;
    }
    /// Measures the kept boxes in their order (CZTBox::Layout); false when the run was asked
    /// to stop before the last.
    bool MeasureInOrder(CLayoutInfo &info);
    /// The nodes of `root`'s measuring walk (CZTGroupBox::CalcChildrenSizes), measured into
    /// `walked`, taken as the order: their boxes, the groups left out (they measure nothing).
    void Take(const std::vector<CZTGroupBox *> &walked);
    /// The width pass, then the height pass over the boxes in order; each box's measured size
    /// kept after its height pass.
    void FitToLevels(CLayoutInfo &info) const;
    /// The order as the run stamped `stamp` left it.
    void Note(const SStamp &stamp)
    {
        m_stamp = stamp;
        m_valid = true;
    }
    void Forget()
    {
        m_valid = false;
        m_lastWalkKept = false;
    }
    std::size_t Size() const { return m_boxes.size(); }
    /// Whether the last measuring walk went down the kept order (written by MeasureInOrder,
    /// Take and Forget: one run's).
    bool LastWalkKept() const { return m_lastWalkKept; }

private:
    std::vector<CZTBox *> m_boxes;
    SStamp m_stamp;
    bool m_valid = false;
    bool m_lastWalkKept = false;
};

} // namespace kvx

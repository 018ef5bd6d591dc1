#pragma once

// CBoxMeasuringOrder: the nodes of the chart's measuring walk in the order it measured them,
// kept from one layout run to the next. The walk's order follows from the tree's nodes and
// child lists (the children are sorted again only when a node is added), each node's collapsed
// flag and whether the chart shows collapsed branches (its attributes, fixed for its life, and
// its settings, read when its tree is built). The styles epoch holds all of them: it moves with
// the model (but for values no style reads) and, as a run opens, with the box index's count of
// nodes made or deleted (the count is kept as well, for a measuring again inside one run after
// nodes were made). A run of the epoch the order was written in (a run after a value edit, which
// takes the other boxes' measuring from their traces) measures the nodes down this flat array
// instead of the child lists; its width and height passes go down the same array, each
// box's measured size kept as its height pass leaves it. Any other run walks the tree and writes
// the order anew; a run whose walk was stopped or whose tree changed while it measured forgets
// it.

#include <cstdint>
#include <vector>

namespace kvx {

class CLayoutInfo;
class CZTBox;
class CZTBoxIndex;
class CZTGroupBox;

class CBoxMeasuringOrder
{
public:
    /// Whether the kept order answers for a run of the styles epoch `stylesEpoch` (0: none, as
    /// outside a run) over a tree whose box index counted `treeChanges`.
    bool Holds(std::uint32_t stylesEpoch, std::uint64_t treeChanges) const
    {
        return m_valid && stylesEpoch != 0 && stylesEpoch == m_stylesEpoch &&
               treeChanges == m_treeChanges;
    }
    /// Measures the kept nodes in their order (CZTGroupBox::Layout); false when the run was
    /// asked to stop before the last, or when a box's measuring changed the tree of `index`
    /// (its count of changes no longer `changes`: the nodes after it may be gone).
    bool MeasureInOrder(CLayoutInfo &info, const CZTBoxIndex &index, std::uint64_t changes);
    /// The nodes of the measuring walk (CZTGroupBox::CalcChildrenSizes) taken from `walked` as
    /// the order; `walked` is left with the storage of the order before.
    void Take(std::vector<CZTGroupBox *> &walked);
    /// The width pass, then the height pass over the nodes in order; each box's measured size
    /// kept after its height pass.
    void FitToLevels(CLayoutInfo &info);
    /// The order as the run of `stylesEpoch` left it, over a tree whose box index counted
    /// `treeChanges`.
    void Note(std::uint32_t stylesEpoch, std::uint64_t treeChanges)
    {
        m_stylesEpoch = stylesEpoch;
        m_treeChanges = treeChanges;
        m_valid = true;
    }
    void Forget()
    {
        m_valid = false;
        m_lastWalkKept = false;
    }
    /// How many nodes the order holds (boxes and groups).
    std::size_t Size() const { return m_nodes.size(); }
    /// Whether the last measuring walk went down the kept order (written by MeasureInOrder,
    /// Take and Forget: one run's).
    bool LastWalkKept() const { return m_lastWalkKept; }

private:
    std::vector<CZTGroupBox *> m_nodes;
    /// Each node of `m_nodes` as a box (null for a group), written by the first FitToLevels
    /// after Take, so that a walk asks for a box's lines ahead without reading its node.
    std::vector<CZTBox *> m_boxes;
    std::uint32_t m_stylesEpoch = 0;
    std::uint64_t m_treeChanges = 0;
    bool m_valid = false;
    bool m_lastWalkKept = false;
};

} // namespace kvx

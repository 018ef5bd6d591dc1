#pragma once

// CBoxMeasuringOrder: the nodes of the chart's measuring walk in the order it measured them,
// kept from one layout run to the next. The walk's order follows from the tree's nodes and
// child lists (the children are sorted again only when a node is added), each node's collapsed
// flag and whether the chart shows collapsed branches (its attributes, fixed for its life, and
// its settings, read when its tree is built). The styles epoch holds all of them: it moves with
// the model (but for values no style reads) and, as a run opens, with the box index's count of
// nodes made or deleted (the count is kept as well, for a measuring again inside one run after
// nodes were made). A run of the epoch the order was written in (a run after a value edit, which
// takes the other boxes' measuring from their traces), or of an epoch that a step only sizing
// boxes opened over it (the tree, its child lists and the nodes' flags kept: see
// CChartOutline::OpenRunKeepingLayout), measures the nodes down this flat array instead of the
// child lists; its width and height passes go down the same array, each
// box's measured size kept as its height pass leaves it. A box that takes neither size from
// its level has its passes settled as it is measured (CZTBoxSizing::SettleFixedPasses), and
// the passes pass it by without touching it. Any other run walks the tree and writes
// the order anew; a run whose walk was stopped or whose tree changed while it measured forgets
// it.
// A box that took its trace in such a walk and had its passes settled is left as the trace
// gave it till the next run: a run taking the traces of that walk's run, with the chart's
// answers as they were, passes it by (CZTBoxSizing::KeepTracedMeasuring: the sizes the engine
// wrote over, the extents and the trace's run), noting its level's symbol row from the order.
// Whatever changes such a box's content, sizes, flags or trace meanwhile (its fields laid out
// or forced anew, its content layout or drill marks set: the boxes a value edit wrote among
// them) takes it off that list first (NoteChanged), and the walk measures it as before.

#include "Tessarin/Boxes/ZTBoxMeasureTrace.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace kvx {

class CLayoutInfo;
class CZTBox;
class CZTBoxIndex;
class CZTGroupBox;
class IElementHost;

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
    /// Measures the kept boxes in their order (CZTBox::Layout; a group measures nothing);
    /// false when the run was asked to stop before the last, or when a box's measuring changed
    /// the tree of `index` (its count of changes no longer `changes`: the nodes after it may be
    /// gone).
    bool MeasureInOrder(CLayoutInfo &info, const CZTBoxIndex &index, std::uint64_t changes);
    /// The kept boxes measured as another walk of the run meets them (the epoch's first walk
    /// down the outline's records, which meets the order's nodes in its order), each as
    /// MeasureInOrder measures it: false, and nothing begun, where that walk would take the
    /// boxes' traces or the order did not note every box. The walk then hands every node it
    /// meets to MeasureInWalk, and EndInWalk measures the nodes it did not meet in turn.
    bool StartInWalk(const CLayoutInfo &info, const CZTBoxIndex &index, std::uint64_t changes);
    /// The walk met `node`: measured when it is the order's next node to measure.
    void MeasureInWalk(CLayoutInfo &info, CZTGroupBox *node)
    {
        if (m_inWalkAt < m_nodes.size() && m_nodes[m_inWalkAt] == node && !m_inWalkEnded)
            measureInWalk(info);
    }
    /// After the walk: the order's nodes it did not measure measured in turn; answers as
    /// MeasureInOrder would have. How many it measured is kept (MeasuredInWalk).
    bool EndInWalk(CLayoutInfo &info);
    /// How many of the order's nodes the last walk begun by StartInWalk measured as it met them.
    std::size_t MeasuredInWalk() const { return m_measuredInWalk; }
    /// The tree's measuring walk (CZTGroupBox::CalcChildrenSizes) about to list its nodes:
    /// what NoteMeasured gathers is emptied.
    void StartWalk();
    /// Called by the tree's measuring walk right after `node` was measured: the node as a box
    /// and whether the growing passes must reach it (CZTBoxSizing::SettleFixedPasses).
    void NoteMeasured(CZTGroupBox *node);
    /// NoteMeasured of the order `order`, as the walk calls it.
    static void NoteMeasuredOf(void *order, CZTGroupBox *node)
    {
        static_cast<CBoxMeasuringOrder *>(order)->NoteMeasured(node);
    }
    /// The nodes of the measuring walk taken from `walked` as the order, with what the walk
    /// noted of them when it noted every one; `walked` is left with the storage of the order
    /// before.
    void Take(std::vector<CZTGroupBox *> &walked);
    /// The width pass, then the height pass over the nodes in order, each box's measured size
    /// kept after its height pass; boxes the measuring settled for both passes are left out.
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
        m_keptSince = 0;
        m_valid = false;
        m_lastWalkKept = false;
        m_lastPassesVisited = 0;
        m_lastKeptAsTraced = 0;
        m_keptRun = 0;
    }
    /// The box `box`, which the last walk noted at `index` as left as its trace gave it, was
    /// changed since: the next walk measures it (the box's trace forgets the index).
    void NoteChanged(std::uint32_t index, const CZTBox *box);
    /// How many boxes the last walk down the order passed by as their traces held
    /// (CZTBoxSizing::KeepTracedMeasuring); 0 after Forget.
    std::size_t LastWalkKeptAsTraced() const { return m_lastKeptAsTraced; }
    /// The boxes the last walk measured (did not pass by) when it passed by the others as the
    /// walk of the run `run` left them: null after any other walk. Every box not listed then
    /// holds the sizes and content that run's measuring gave it.
    const std::vector<CZTGroupBox *> *MeasuredSince(std::uint32_t run) const
    {
        return run != 0 && m_keptSince == run ? &m_measuredAgain : nullptr;
    }
    /// How many nodes the order holds (boxes and groups).
    std::size_t Size() const { return m_nodes.size(); }
    /// Whether the last measuring walk went down the kept order (written by MeasureInOrder,
    /// Take and Forget: one run's).
    bool LastWalkKept() const { return m_lastWalkKept; }
    /// How many nodes the last FitToLevels took through the passes (the boxes their measuring
    /// did not settle; every node when nothing was noted of them); 0 after Forget.
    std::size_t LastPassesVisited() const { return m_lastPassesVisited; }

private:
    /// Fills m_traced and m_chart from the nodes of the order.
    void noteTraced();
    /// m_passesTaken filled with the places of the marks passesTaken, in order.
    void listPassesTaken();
    /// Measures the order's node at m_inWalkAt and moves on (MeasureInWalk, EndInWalk).
    void measureInWalk(CLayoutInfo &info);

    /// Whether the chart's answers `chart` are those of the walk that left boxes as their
    /// traces gave them (its run aside).
    bool sameKeptAnswers(const SZTTracedChart &chart) const;

    /// What the measuring noted of each node: whether the growing passes reach it, and for a
    /// box they do not, whether it was left as its trace gave it (the next walk of the traces
    /// of the run `m_keptRun` passes it by, noting `m_keptLevels`).
    enum : std::uint8_t { passesSettled = 0, passesTaken = 1, passesKeptAsTraced = 2 };

    std::vector<CZTGroupBox *> m_nodes;
    /// Each node of `m_nodes` as a box (null for a group) and whether the passes reach it
    /// this run: both written as the node is measured (empty when not every node was), so
    /// that a walk asks for a box's lines ahead and passes by settled boxes without reading
    /// their nodes.
    std::vector<CZTBox *> m_boxes;
    std::vector<std::uint8_t> m_passes;
    /// The places of the boxes the last FitToLevels took through the passes (its storage kept).
    std::vector<std::uint32_t> m_passesTaken;
    /// What a box taking its trace would read of its node (SZTTracedInWalk): whether it has
    /// children (shown or not), whether its flag word marks it a dotted report, and whether it
    /// never takes a trace (a multi-record box or a record box). Read by the first walk down
    /// the order that takes traces (noteTraced) and held with the order: nodes are added to
    /// and taken from child lists only as they are made or deleted, or with a change of the
    /// model that moves the styles epoch, and a flag word changes only with the model. So a box
    /// taking its trace in a later walk leaves the lines of its node's kind and flags alone.
    enum : std::uint8_t { withChildren = 1, dotReportFlag = 2, neverTraced = 4 };
    std::vector<std::uint8_t> m_traced;
    /// The chart of every node of the order (a node's chart is given as it is made); null when
    /// they are not all of one chart.
    IElementHost *m_chart = nullptr;
    bool m_tracedNoted = false;
    /// The same, gathered by the tree's walk (NoteMeasured) until Take.
    std::vector<CZTBox *> m_walkBoxes;
    std::vector<std::uint8_t> m_walkPasses;
    std::uint32_t m_stylesEpoch = 0;
    std::uint64_t m_treeChanges = 0;
    std::size_t m_lastPassesVisited = 0;
    /// For each node whose passes are passesKeptAsTraced, the level whose symbol row its size
    /// noted (-1 for none); the run whose walk left them, with the chart's answers then.
    std::vector<std::int32_t> m_keptLevels;
    std::uint32_t m_keptRun = 0;
    SZTTracedChart m_keptAnswers;
    std::size_t m_lastKeptAsTraced = 0;
    /// The boxes of the last walk that passed boxes by, not passed by (MeasuredSince), and
    /// the run whose walk left the others so (0: the last walk passed none by).
    std::vector<CZTGroupBox *> m_measuredAgain;
    std::uint32_t m_keptSince = 0;
    bool m_valid = false;
    bool m_lastWalkKept = false;
    /// A walk begun by StartInWalk: the next node to measure, the index whose count of changes
    /// it started from, and whether it ended early (asked to stop, or the tree changed).
    std::size_t m_inWalkAt = 0;
    std::size_t m_measuredInWalk = 0;
    const CZTBoxIndex *m_inWalkIndex = nullptr;
    std::uint64_t m_inWalkChanges = 0;
    const std::atomic<bool> *m_inWalkStop = nullptr;
    bool m_inWalkEnded = false;
};

} // namespace kvx

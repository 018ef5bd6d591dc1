// How much room the laid-out boxes take (with connectors, drill arrows and drill labels, and
// when asked the free objects and aux lines hanging on them), and the box ratio.

#include "Tessarin/LayoutRun/ChartBoxExtents.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Model/ChartModel_p.h"

#include <algorithm>
#include <cassert>

namespace kvx {

namespace {

/// The running extent of one walk over the nodes.
struct SBoxExtentWalk
{
    bool withFreeForm = true;
    bool haveStyle = false;
    bool externalDrill = true;
    bool drillLabels = false;
    XChSubChart *subChart = nullptr;
    CChartStyle style{CChartStyle::mArrowStyle | CChartStyle::mDrillLabelType |
                      CChartStyle::mDrillLabelPlacement};
    CDRect running;
    bool null = true;
    /// The tree's waiting moves, made node by node as the walk visits them (null: none).
    const CChartBoxExtents::STreeMoves *moves = nullptr;
    /// What the walk reads of `moves` at every node, read once.
    const CDPoint *deltas = nullptr;
    int count = 0;
    bool ahead = false;
    CDRect *connectorsBefore = nullptr;
    CChartBoxExtents::SHeld *held = nullptr;
    /// *connectorsBefore holds the zero rectangle (a connector's without segments) and is no
    /// null rectangle: uniting the zero rectangle again leaves it to the bit (a union only
    /// widens it, so it stays no null one).
    bool beforeHoldsZero = false;
    /// The styles epoch the walk reads the nodes' kept collapsed flags in.
    std::uint32_t epoch = 0;
    /// The connectors whose segments were written at their final places, visited so far.
    std::uint32_t aheadConnectors = 0;

    void add(const CDRect &rect)
    {
        if (null)
            running = rect;
        else
            running.UnionRect(rect);
        null = false;
    }
    void readStyle()
    {
        // Read once per walk, at the first box with a drill.
        if (haveStyle)
            return;
        haveStyle = true;
        ChartModelChartStyle(subChart, style);
        externalDrill = CChartBoxExtents::IsExternalDrill(style.m_arrowStyle);
        drillLabels = style.m_drillLabelType != CChartStyle::dltNone;
    }
};

/// Whether the walk leaves branches below `node` that its move moves: the children of a
/// collapsed box (where the walk goes no further; wfHidden: hidden boxes are visited). Record
/// boxes are no such branch: they lie inside their head box.
bool leavesBranches(CZTGroupBox *node, std::uint32_t epoch)
{
    return !node->GetChildList().IsEmpty() && node->IsCollapsedIn(epoch);
}

/// Moves `node` as the tree's move would, with what the extents' walk does not visit below
/// it (see leavesBranches) when `mayLeaveBranches`; its connector too unless `connectorStill`
/// (it holds nothing to move).
void moveVisitedNode(CZTGroupBox *node, const SBoxExtentWalk &walk, bool mayLeaveBranches,
                     bool connectorStill)
{
    const CChartBoxExtents::STreeMoves &moves = *walk.moves;
    CChartBoxExtents::SHeld *held = walk.held;
    if (held)
        held->groupRects.emplace_back(node, node->GetGroupRect());
    if (connectorStill)
        node->MoveOwnAloneInTurn(walk.deltas, walk.count);
    else
        node->MoveAloneInTurn(walk.deltas, walk.count);
    if (!mayLeaveBranches)
        return;
    // Record boxes stay: their places are offsets inside their head box's sub-box, which
    // moves with the head box.
    CZTGroupBoxList &children = node->GetChildList();
    if (!children.IsEmpty() && node->IsCollapsedIn(walk.epoch))
        for (CZTGroupBox *child : children) {
            if (held)
                held->branches.push_back(child);
            else
                child->OffsetInTurn(moves.deltas, moves.count);
        }
}

/// Unites `rect` into the reach's running union `running` (the first taken as it is).
void uniteBefore(CDRect &running, const CDRect &rect)
{
    if (running.IsNull())
        running = rect;
    else
        running.UnionRect(rect);
}

void boxExtentOf(CZTGroupBox *node, SBoxExtentWalk &walk, bool mayLeaveBranches)
{
    // The connector's union was just kept by its settling, which the ask below takes.
    bool unionSettled = false;
    CZTConnector &connector = node->GetConnector();
    if (walk.moves) {
        const bool still = connector.HoldsNothing();
        if (still) {
            // Nothing to settle or move, and the zero rectangle to unite (a leaf's, mostly).
            if (walk.connectorsBefore) {
                const CDRect rect = connector.GetSegmentsRect(true, walk.deltas);
                if (!walk.beforeHoldsZero) {
                    uniteBefore(*walk.connectorsBefore, rect);
                    walk.beforeHoldsZero = !walk.connectorsBefore->IsNull();
                }
            }
        } else {
            // Segments taken as their last making left them are written here, moved, once; the
            // move below then leaves them. Their union is kept from here for the walk's ask
            // below, moved with the segments.
            CDRect *const connectorsBefore = walk.connectorsBefore;
            CDRect before;
            // Segments written at their final places by the takings: the union of all of them
            // before the moves is united at the first (a union of the same rectangles in
            // another order, to the bit), those made after them here as any others.
            const CZTConnector::EAhead ahead =
                walk.ahead ? connector.SettleAhead(walk.deltas, walk.count,
                                                   connectorsBefore ? &before : nullptr)
                           : CZTConnector::EAhead::None;
            if (ahead != CZTConnector::EAhead::None) {
                if (connectorsBefore && walk.aheadConnectors == 0 && walk.moves->aheadBefore) {
                    CDRect rect = *walk.moves->aheadBefore;
                    rect.OffsetRect(walk.deltas[0]);
                    uniteBefore(*connectorsBefore, rect);
                }
                ++walk.aheadConnectors;
            }
            const bool settled = ahead == CZTConnector::EAhead::Later ||
                                 (ahead == CZTConnector::EAhead::None &&
                                  connector.SettleMoving(walk.deltas, walk.count,
                                                         connectorsBefore ? &before : nullptr));
            if (connectorsBefore && ahead != CZTConnector::EAhead::Whole) {
                CDRect rect;
                if (settled) {
                    rect = before;
                    rect.OffsetRect(walk.deltas[0]);
                } else {
                    rect = connector.GetSegmentsRect(true, walk.deltas);
                }
                uniteBefore(*connectorsBefore, rect);
            }
            unionSettled = settled || ahead == CZTConnector::EAhead::Whole;
        }
        moveVisitedNode(node, walk, mayLeaveBranches, still);
    }
    if (!walk.withFreeForm && node->IsFreeFormOrChild())
        return;
    if (connector.SegmentCount() > 0) {
        CDRect rect;
        if (!unionSettled || !connector.SettledSegmentsRect(walk.withFreeForm, rect))
            rect = connector.GetSegmentsRect(walk.withFreeForm);
        walk.add(rect);
    }
    // As AsBox answers, CZTBox GetRect(false), IsDownDrill and IsUpDrill, without their
    // calls: the walk visits no record box (the one kind of box answering its rectangle
    // otherwise).
    assert(node->IsBoxNode() == (node->AsBox() != nullptr));
    if (!node->IsBoxNode())
        return;
    CZTBox *box = static_cast<CZTBox *>(node);
    assert(!box->IsMRBInnerBox());
    CDRect r(box->CZTGroupBox::GetPosition(), box->GetAdjustedSize());
    const bool down = box->CZTBox::IsDownDrill(), up = box->CZTBox::IsUpDrill();
    if ((down || up) && box->GetChart()) {
        walk.readStyle();
        for (const bool upward : {false, true}) {
            if (!(upward ? up : down))
                continue;
            if (walk.externalDrill)
                r.UnionRect(box->SymbolGeometry().GetDrillRect(upward, nullptr));
            if (!walk.drillLabels)
                continue;
            for (const bool second : {false, true}) {
                const CDRect label =
                    box->SymbolGeometry().GetDrillLabelRect(upward, nullptr, walk.style, second);
                if (!label.IsNull())
                    r.UnionRect(label);
            }
        }
    }
    walk.add(r);
}

void boxExtentOfNode(CZTGroupBox *node, void *data)
{
    boxExtentOf(node, *static_cast<SBoxExtentWalk *>(data), true);
}

/// Asks for the lines of `node` a moving walk over a kept order reads and writes: its first
/// (its kind and chart) and those from its point through its connector and group rectangle,
/// whose last line also holds a box's drill flags (CZTBox::LayoutStateLine). The lines between
/// (the contour's kept answers and styles) are read only at the nodes that leave branches.
void prefetchNode(CZTGroupBox *node)
{
    constexpr std::uintptr_t line = 64;
    __builtin_prefetch(node, 1);
    const auto first = reinterpret_cast<std::uintptr_t>(node->PlacingStart()) & ~(line - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(node->PlacingLast()) & ~(line - 1);
    for (std::uintptr_t at = first; at <= last; at += line)
        __builtin_prefetch(reinterpret_cast<const void *>(at), 1);
}

/// The walk over a kept order: each node's memory asked for a few nodes ahead, its
/// connector's list once that has come, its segments once the list has. Only the nodes the
/// order notes as leaving branches are asked about them.
void walkInOrder(const CChartBoxExtents::SWalkOrder &order, SBoxExtentWalk &walk)
{
    constexpr std::size_t nodeAhead = 12, listAhead = 6, segmentsAhead = 3;
    const std::size_t count = order.nodes.size();
    CZTGroupBox *const *at = order.nodes.data();
    const std::uint32_t *branching = order.branching.data();
    const std::uint32_t *const branchingEnd = branching + order.branching.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + nodeAhead < count)
            prefetchNode(at[i + nodeAhead]);
        if (i + listAhead < count)
            at[i + listAhead]->GetConnector().PrefetchList();
        if (i + segmentsAhead < count)
            at[i + segmentsAhead]->GetConnector().PrefetchSegments();
        const bool leaves = branching != branchingEnd && *branching == i;
        if (leaves)
            ++branching;
        boxExtentOf(at[i], walk, leaves);
    }
}

/// A walk that notes the order it visits the nodes in as it takes their extents.
struct SOrderRecording
{
    SBoxExtentWalk *walk;
    CChartBoxExtents::SWalkOrder *order;
};

void recordedExtentOfNode(CZTGroupBox *node, void *data)
{
    auto &recording = *static_cast<SOrderRecording *>(data);
    CChartBoxExtents::SWalkOrder &order = *recording.order;
    if (leavesBranches(node, recording.walk->epoch))
        order.branching.push_back(std::uint32_t(order.nodes.size()));
    order.nodes.push_back(node);
    boxExtentOf(node, *recording.walk, true);
}

} // namespace

CDRect CChartBoxExtents::GetBoxSizes(bool withFreeObjects, bool withFreeFormBoxes, CDRect *core)
{
    return boxSizes(nullptr, withFreeObjects, withFreeFormBoxes, core);
}

CDRect CChartBoxExtents::GetBoxSizesMoving(const STreeMoves &moves, bool withFreeObjects,
                                           bool withFreeFormBoxes, CDRect *core)
{
    return boxSizes(moves.count > 0 ? &moves : nullptr, withFreeObjects, withFreeFormBoxes, core);
}

CDRect CChartBoxExtents::boxSizes(const STreeMoves *moves, bool withFreeObjects,
                                  bool withFreeFormBoxes, CDRect *core)
{
    IElementHost &self = chart();
    SBoxExtentWalk walk;
    walk.subChart = self.GetXSubChart();
    walk.withFreeForm = withFreeFormBoxes || !self.Flags().HasFreeFormBoxes();
    walk.moves = moves;
    if (moves) {
        walk.deltas = moves->deltas;
        walk.count = moves->count;
        walk.ahead = moves->ahead;
        walk.connectorsBefore = moves->connectorsBefore;
        walk.held = moves->held;
    }
    CZTGroupBox *root = moves ? self.GetRootGroupBox() : nullptr;
    if (root)
        walk.epoch = root->WalkStylesEpoch();
    SWalkOrder *order = root && walk.epoch != 0 ? moves->order : nullptr;
    const SWalkOrder::SKey key{root, moves ? moves->treeChanges : 0, walk.epoch};
    // The epoch's first walk's notes of the tree: an order of another epoch whose notes are
    // the same over the same tree holds the nodes this walk visits.
    const CChartLevelTables::STreeNotes *notes =
        order && !self.Flags().HasMRBBoxes() ? self.Outline().LevelTables().NotesFor(walk.epoch)
                                             : nullptr;
    const auto holds = [&key, notes](const SWalkOrder::SKey &kept,
                                     const CChartLevelTables::STreeNotes &keptNotes) {
        if (kept == key)
            return true;
        return notes && kept.epoch != 0 && keptNotes.epoch == kept.epoch && kept.root == key.root &&
               kept.treeChanges == key.treeChanges && keptNotes.SameTree(*notes);
    };
    if (order && holds(order->made, order->madeNotes)) {
        walkInOrder(*order, walk);
        ++order->taken;
        if (order->made != key) {
            order->made = key;
            order->madeNotes.epoch = key.epoch;
        }
    } else if (order && holds(order->walked, order->walkedNotes)) {
        // The order answers only once its walk has ended.
        order->made = {};
        order->nodes.clear();
        order->branching.clear();
        SOrderRecording recording{&walk, order};
        self.ForEachBox(recordedExtentOfNode, wfHidden, &recording);
        order->made = key;
        order->madeNotes = notes ? *notes : CChartLevelTables::STreeNotes{};
    } else {
        self.ForEachBox(boxExtentOfNode, wfHidden, &walk);
    }
    if (order) {
        order->walked = key;
        order->walkedNotes = notes ? *notes : CChartLevelTables::STreeNotes{};
    }
    if (moves && moves->aheadConnectors)
        *moves->aheadConnectors = walk.aheadConnectors;
    CDRect extent = walk.running;
    if (!withFreeObjects)
        return extent;
    if (core)
        *core = extent;
    const bool leaveOutFreeForm = self.Flags().HasFreeFormBoxes() && !withFreeFormBoxes;
    // Free objects and aux lines are united without the null test.
    for (CZTFreeObj *object : self.Items().GetFreeObjList()) {
        if (!object->IsAnchorToPosition() || !object->IsVisible())
            continue;
        if (leaveOutFreeForm && object->IsAnchorToFreeFormBox())
            continue;
        const CDRect rect = object->GetDrawRect();
        extent.UnionRect(rect);
        if (core && object->GetType() != zteComment)
            core->UnionRect(rect);
    }
    for (CZTAuxLine *line : self.Items().GetAuxLineList()) {
        if (leaveOutFreeForm && line->IsConnectToFreeFormBox())
            continue;
        const CDRect rect = line->GetDrawRect();
        extent.UnionRect(rect);
        if (core)
            core->UnionRect(rect);
    }
    return extent;
}

void CChartBoxExtents::FinishHeldMoves(const STreeMoves &moves, bool stands)
{
    if (!moves.held)
        return;
    if (stands) {
        // Each branch moves alone, so it moves later as it would have in the walk.
        for (CZTGroupBox *branch : moves.held->branches)
            branch->OffsetInTurn(moves.deltas, moves.count);
    } else {
        for (const auto &[node, rect] : moves.held->groupRects)
            node->PutGroupRectBack(rect);
    }
}

CDSize CChartBoxExtents::GetMaxBoxSize()
{
    CDSize most;
    chart().ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox()) {
                auto &size = *static_cast<CDSize *>(data);
                const CDSize adjusted = box->GetAdjustedSize();
                size.cx = std::max(size.cx, adjusted.cx);
                size.cy = std::max(size.cy, adjusted.cy);
            }
        },
        wfHidden, &most);
    return most;
}

double CChartBoxExtents::GetBoxRatio(bool withoutExtension)
{
    IElementHost &self = chart();
    double width = self.FreeObjectHost().Geometry().GetSizeWithMargins(false).cx;
    if (withoutExtension)
        width -= self.FreeObjectHost().Geometry().GetExtSize(false).cx;
    if (!(width > 1e-6))
        return 1.0;
    return GetMaxBoxSize().cx / width;
}

} // namespace kvx

#pragma once

// What one layout run of a chart keeps between its steps (CChartLayoutRun's sources only).

#include "Tessarin/Chart/ChartLayoutRun.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/LayoutRun/ChartExtent.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/Pages/PageSettings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kvx::nsLayout {
class CLayoutMaker;
}

namespace kvx {

/// What the normalisation's reach decides, from the chart's size before it: the tree's move
/// right and down and the chart's size (the normalisation's own arithmetic).
struct SReachOutcome
{
    CDPoint move;
    CDSize size;
    bool operator==(const SReachOutcome &) const = default;
};
inline SReachOutcome ReachOutcome(CDSize size, const CDRect &reach)
{
    SReachOutcome out;
    if (reach.left < 0) {
        out.move.x += -reach.left;
        size.cx += -reach.left;
    }
    if (reach.top < 0) {
        out.move.y += -reach.top;
        size.cy += -reach.top;
    }
    out.size = CDSize(std::max(size.cx, reach.Width()), std::max(size.cy, reach.Height()));
    return out;
}

struct SChartLayoutRun;
/// Whether the connectors' reach `corner` (their union's left and top edges) decides the
/// normalisation's reach as their whole union `connectors` does, with the run's other reach.
bool CornerDecidesReach(const SChartLayoutRun &run, const CDRect &connectors,
                        const CDPoint &corner);

struct SChartLayoutRun
{
    explicit SChartLayoutRun(CLayoutInfo &layoutInfo)
        : info(layoutInfo)
    {}

    CLayoutInfo &info;
    bool masterPage = false;
    bool hasFreeObjects = false;
    /// The page settings the chart keeps for the run.
    const CPageSettings *pageSettings = nullptr;
    SChartGeometry geometry;
    /// Moves of the tree held back until the next one, so that one walk makes them all in
    /// turn (only while nothing reads the tree's places in between): the normalisation's and
    /// the frame's wait for the bands', and those three for the root's placing, whose extents'
    /// walk makes them (CChartBoxExtents::GetBoxSizesMoving). Their deltas in order, and how
    /// many wait.
    static constexpr int treeWaitRoom = 4;
    CDPoint treeWaiting[treeWaitRoom];
    int treeWaitCount = 0;
    CDSize minimumSize;
    bool savedRemoveHeadersFooters = false;
    bool savedRemoveTitle = false;
    double headerBand = 0.0;
    double footerBand = 0.0;
    nsLayout::CLayoutMaker *engineResult = nullptr;
    /// The epoch of the nodes' choices and the tree's change count as the final engine pass
    /// began, and whether its first pass was left out: its tree may then be kept for the next
    /// run.
    std::pair<std::uint32_t, std::uint64_t> outlineStamps{0, 0};
    bool outlineMayBeKept = false;
    bool sizeChanged = false;
    // Root placement
    bool centreHorizontally = false;
    bool centreVertically = false;
    CDPoint storedRootOffset;
    CDRect content;
    CDRect core;
    /// A run over the whole chart that may be kept for the next, with what it read.
    bool keepable = false;
    CLayoutKeep::SInputs keepInputs;
    /// The normalisation took the connectors' reach ahead (CChartLayoutSteps): the chart's
    /// size before the reach and the reach of everything else, for the extents walk's check.
    bool reachAhead = false;
    CDSize reachSize;
    CDRect reachOthers;
    /// The normalisation and the frame were taken before the engine's connecting walk, from
    /// the root maker's outline `outlineAhead` (the root's child extents its store writes),
    /// and the bands' move `bandsAhead` as the last run found it: the tree's moves all known
    /// there, both checked once the store and the bands are done.
    bool movesAhead = false;
    CDRect outlineAhead;
    CDPoint bandsAhead;
};

} // namespace kvx

// CChartLayoutRun: the steps of a layout run in their order, from the preparation through box
// measuring, the outline engine and the normalisation to the frame and margins; and the
// chart's layout optimisation.

#include "Tessarin/Chart/ChartLayoutRun.h"

#include "Corvalin/BoxDesigns/DesignDefaultsRun.h"
#include "Corvalin/LayoutPrep/PreparedLayoutShare.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxContent/BoxContentRun.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/BoxMeasuringOrder.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxMeasureTrace.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"
#include "Tessarin/Chart/ChartLayoutRun_p.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/LayoutRun/ExtChartStyle.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/LayoutRun/LayoutOptimizer.h"
#include "Tessarin/Model/ChartModel_p.h"
#include "Tessarin/Resources/ZTWaitCursor.h"
#include "Tessarin/Services/ChartStopRequest.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace kvx {

namespace {

/// Closes the chart's layout run however the driver leaves: the segments' takings that
/// wait for their first reader (the moving walk, mostly) are written by then.
struct SLayoutRunGuard
{
    CTessarin &chart;
    ~SLayoutRunGuard()
    {
        chart.SegmentTable().DeferTakings(false);
        chart.SegmentTable().EndMovesAhead();
        chart.Outline().CloseLayoutRun();
    }
};

/// The boxes' traces a request names are for its one run.
struct STracedMeasuringGuard
{
    CLayoutInfo &info;
    ~STracedMeasuringGuard() { info.m_tracedMeasuringRun = 0; }
};

} // namespace

void CTessarin::Layout(CLayoutInfo &info)
{
    CChartLayoutRun(*this).Run(info);
    // The connectors' reach taken ahead was wrong: laid out again with the union walked.
    if (m_layoutSteps.TakeConnectorsReachMiss())
        CChartLayoutRun(*this).Run(info);
}

void CChartLayoutRun::Run(CLayoutInfo &info)
{
    // 1. The wait cursor spans the whole run when the chart shows one.
    std::unique_ptr<CZTWaitCursor> wait;
    if (m_chart.Flags().IsWaitCursorEnabled())
        wait = std::make_unique<CZTWaitCursor>();

    const STracedMeasuringGuard traced{info};
    // 2. - 4. The run opens: the chart style's orientation, alignment and drill settings are
    // read once here, and the nodes read each position's styles once until it closes.
    if (m_chart.m_outline.LayoutRun() != 0)
        return; // not re-entrant for one chart
    SLayoutRunGuard guard{m_chart};
    m_chart.m_outline.OpenRunKeepingLayout();
    m_chart.SegmentTable().DeferTakings(true);
    // Boxes whose layout's conditions give equal results draw with one prepared copy.
    kvxutils::CPreparedLayoutShare layouts(m_chart.m_subChart);
    // The box designs' field formats that the boxes' stand-in fields take, read once a run.
    CDesignDefaultsRun designDefaults;
    // The layout items' borders and the definitions' link marks the boxes read, once a run.
    CBoxContentRun contentReads(m_chart.m_subChart);
    SChartLayoutRun run(info);
    // 2. The chart's level count walks the sub-chart: read again, when next asked, only when
    // the model or the tree changed since it was read.
    if (m_chart.m_chartLevelEpoch == 0 ||
        m_chart.m_chartLevelEpoch != m_chart.m_outline.StylesEpoch()) {
        m_chart.m_chartLevelToRead = true;
        m_chart.m_chartLevelEpoch = m_chart.m_outline.StylesEpoch();
    }
    m_chart.m_outline.SetChartOrientation();

    // 3. Master-page layout is the project's mode (none without a sub-chart or project).
    run.masterPage = ChartModelMasterPageMode(m_chart.m_subChart);
    m_chart.SetLayoutMPMode(run.masterPage);
    m_chart.SetUniformMPO(false, m_chart.PageState().GetUniformMPOScale());
    m_chart.Flags().SetShowHiddenLinesFlag();

    // 4. The uniform box settings come from the chart style.
    CChartStyle chartStyle(CChartStyle::mUniformSize);
    ChartModelChartStyle(m_chart.m_subChart, chartStyle);
    m_chart.m_flags.m_uniformBoxSize = chartStyle.m_uniformBoxSize != 0;
    m_chart.m_flags.m_uniformBoxMaxWidthSet = chartStyle.m_uniformMaxWidthOn != 0;
    m_chart.m_flags.m_uniformBoxMaxWidth = chartStyle.m_uniformMaxWidth;
    m_chart.m_geometry.m_freeObjDis = 0.0;

    // 5. The page settings: kept by the chart, made afresh when the request asks for a page
    // setup, from the caller's when given.
    run.pageSettings = m_chart.GetPageSettings(info.IsPageSetup(), info.m_pageSettings);
    run.hasFreeObjects = !m_chart.PageState().GetFreeMPObjList().IsEmpty() ||
                         !m_chart.m_items.m_freeObjects.IsEmpty();
    boxKindsAndMeasuring(run);
    // A run of the external scope over what the last run over the whole chart read, on the
    // chart as that run left it, keeps its result.
    if (kept(run))
        return;

    // 6. The margins start from the page's; everything the run owns starts from nothing.
    m_chart.m_geometry.m_pageMargins = run.pageSettings ? run.pageSettings->m_margins : CDRect();
    m_chart.m_geometry.m_innerMargins = CDRect();
    m_chart.m_geometry.m_viewMargin = CDSize();
    m_chart.m_geometry.m_viewMarginsRemoved = false;
    m_chart.m_geometry.m_extSize = CDSize();
    m_chart.LineLabels().SetLineLabelSizes();

    // A box's connector makes about two segments (2.1 a box in an organisation or a plain
    // tree of 100,000 boxes).
    m_chart.SegmentTable().ExpectEntries(3 * m_chart.BoxIndex().Size());
    if (m_chart.m_root)
        measureAndOutline(run);
    // A run asked to stop ends here, its boxes left as far as it came.
    if (CChartStopRequest::IsStopRequested()) {
        nsLayout::DestroyMakerTree(std::exchange(run.engineResult, nullptr));
        return;
    }
    if (!run.movesAhead) {
        normalise(run);
        frameAndMargins(run);
    }
    bands(run);
    // Moves taken before the connecting walk from an outline the store did not write: the
    // run ends below, the tree unmoved, and is laid out again (as below).
    const bool writtenStands = writtenAheadStands(run);
    if (!writtenStands)
        ++m_chart.SegmentTable().AheadCounts().missed;
    if (run.movesAhead && (!outlineAheadStands(run) || !writtenStands)) {
        m_chart.m_layoutSteps.m_reachAhead.missedInRun = true;
        ++m_chart.m_layoutSteps.m_movesAhead.missed;
    }
    if (!m_chart.m_layoutSteps.m_reachAhead.missedInRun) {
        // Only the root's placing takes moves that wait past the bands.
        if (!m_chart.m_root || !movesMayWaitForExtents(run))
            moveWaitingTree(run);
        if (m_chart.m_root)
            placeRoot(run);
    }
    // A reach taken ahead that the extents walk found wrong, or moves taken ahead that the
    // bands or the store found otherwise: the run ends here, as it began but for the places,
    // and CTessarin::Layout runs again.
    if (m_chart.m_layoutSteps.m_reachAhead.missedInRun) {
        m_chart.m_attributes.m_removeHeadersFooters = run.savedRemoveHeadersFooters;
        m_chart.m_attributes.m_removeTitle = run.savedRemoveTitle;
        if (run.engineResult) {
            nsLayout::FreeOutline(run.engineResult);
            run.engineResult = nullptr;
        }
        return;
    }

    // 34. The free objects keep themselves on the chart; free-form boxes go to their stored
    // places. The engine's result lives until then.
    m_chart.LayoutSteps().FreeObjectLayout().AdjustFreeObject(run.masterPage);
    if (m_chart.Flags().HasFreeFormBoxes() &&
        m_chart.LayoutSteps().FreeFormLayout().SetFreeFormBoxPositions())
        m_chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredObjects(run.masterPage);
    freeOrKeepOutline(run);
    removals(run);
    records(run);
    keepResult(run);
}

void CChartLayoutRun::measureAndOutline(SChartLayoutRun &run)
{
    // 7. A free-objects-only run keeps every box where it was (unless multi-record or
    // free-form boxes depend on the free objects) and only brings the tree back to the origin.
    if (run.info.m_scopeMask == CLayoutInfo::scFreeObjects && !m_chart.Flags().HasMRBBoxes() &&
        !m_chart.Flags().HasFreeFormBoxes()) {
        const CDPoint at = m_chart.m_root->GetPosition();
        if (at.x != 0.0 || at.y != 0.0)
            m_chart.m_root->Offset(CDPoint(-at.x, -at.y));
        return;
    }
    // 7.1 - 7.2 The per-level tables emptied and counted again by the box counting walk,
    // which does not walk into collapsed boxes; its deepest level is the visible levels'. A
    // run of the styles epoch of the last count (a value edit's) takes that count again.
    const int levels =
        m_chart.m_outline.LevelTables().CountForLayout(m_chart.m_outline.StylesEpoch());
    if (!walkMeasuringStands(levels, false))
        run.info.InitAdjustedInfo(levels);
    // A maker tree the chart kept for other choices or another tree gives its memory back
    // before the engine makes one. The makers are made from the nodes' choice records alone
    // (and the run's settings and context, which the left-out first pass answers for): a tree
    // kept in an earlier styles epoch whose choices the records still answer is the one the
    // final pass would make.
    nsLayout::CKeptOutline &keptOutline = m_chart.m_layoutSteps.m_keptOutline;
    keptOutline.DropUnlessFor(m_chart.m_outline.ChoicesEpoch(), m_chart.BoxIndex().Changes());
    // 7.3 The first engine pass hands the styles to the contours; its maker tree is kept for
    // the final pass (measuring changes the boxes' sizes, not the tree or its styles).
    struct SPrepared
    {
        nsLayout::CLayoutMaker *tree = nullptr;
        ~SPrepared() { nsLayout::DestroyMakerTree(tree); }
    } prepared{nsLayout::PrepareOutlineTree(m_chart.m_outline, &run.info)};
    // 7.4 The boxes are measured, unless the epoch's first walk measured them.
    m_chart.m_layoutSteps.m_firstPassLeftOutIn =
        prepared.tree ? 0 : m_chart.m_outline.StylesEpoch();
    if (m_measuredInWalk && !walkMeasuringStands(levels, prepared.tree != nullptr))
        run.info.InitAdjustedInfo(levels);
    sizeBoxes(run.info);
    if (CChartStopRequest::IsStopRequested())
        return;
    // 7.5 The final engine pass places the boxes and makes the connectors. Where the first
    // pass was left out (the contours' tree and styles as the run before found them) it builds
    // that run's maker tree again when the chart kept it, instead of making one.
    run.outlineStamps = {m_chart.m_outline.ChoicesEpoch(), m_chart.BoxIndex().Changes()};
    if (prepared.tree) {
        keptOutline.Drop();
        run.engineResult = nsLayout::MakeOutline(m_chart.m_outline, &run.info,
                                                 std::exchange(prepared.tree, nullptr));
        return;
    }
    run.outlineMayBeKept = true;
    const std::uint32_t laidOutIn = keptOutline.LaidOutIn();
    if (nsLayout::CLayoutMaker *kept =
            keptOutline.Take(run.outlineStamps.first, run.outlineStamps.second)) {
        // Where the measuring passed by every box but a few as the run that laid the tree out
        // left them, only the branches above those few are laid out again; in that run's
        // styles epoch alone (an epoch is numbered by the run that opened it), since another
        // epoch's spacing may differ where no box changed.
        std::vector<nsLayout::IContour *> &changed = m_chart.m_layoutSteps.m_changedPaths;
        changed.clear();
        const bool sameStyles = laidOutIn != 0 && m_chart.m_outline.StylesEpoch() <= laidOutIn;
        // A run laid out top down may know the tree's moves before the engine connects it.
        struct SAhead final : nsLayout::IBeforeConnect
        {
            CChartLayoutRun &layoutRun;
            SChartLayoutRun &run;
            SAhead(CChartLayoutRun &self, SChartLayoutRun &chartRun)
                : layoutRun(self)
                , run(chartRun)
            {}
            void BeforeConnect(const CDRect &rootOutline) override
            {
                layoutRun.movesAhead(run, rootOutline);
            }
        } ahead{*this, run};
        nsLayout::IBeforeConnect *const beforeConnect =
            movesMayBeTakenAhead(run) ? &ahead : nullptr;
        if (!sameStyles) {
            run.engineResult =
                nsLayout::MakeOutlineAgainWhole(m_chart.m_outline, &run.info, kept, beforeConnect);
        } else {
            const bool known = changedSince(laidOutIn, run.info, changed);
            run.engineResult = nsLayout::MakeOutlineAgain(
                m_chart.m_outline, &run.info, kept, known ? &changed : nullptr, beforeConnect);
        }
    } else {
        run.engineResult = nsLayout::MakeOutline(m_chart.m_outline, &run.info);
    }
}

bool CChartLayoutRun::changedSince(std::uint32_t run, const CLayoutInfo &info,
                                   std::vector<nsLayout::IContour *> &changed) const
{
    const CBoxMeasuringOrder &order = m_chart.m_outline.MeasuringOrder();
    const std::vector<CZTGroupBox *> *measured = order.MeasuredSince(run);
    // The peer columns' widths go to boxes the walk passed by too.
    if (!measured || !order.LastWalkKept() || info.m_peerColumnBoxes != 0)
        return false;
    CZTGroupBox *root = m_chart.m_root;
    // The path of the node before, from its top down: a node whose parent lies on it takes
    // that path up to its parent (a prefix of a path is its last node's own path), else its
    // path is walked up from the node.
    std::vector<nsLayout::IContour *> path;
    for (CZTGroupBox *node : *measured) {
        nsLayout::IContour *const parent = node->GetParent();
        std::size_t upTo = path.size();
        while (upTo > 0 && path[upTo - 1] != parent)
            --upTo;
        if (upTo == 0 && parent) {
            path.clear();
            for (CZTGroupBox *at = node; at; at = at->GetParent())
                path.push_back(at);
            std::reverse(path.begin(), path.end());
        } else {
            path.resize(upTo);
            path.push_back(node);
        }
        if (path.front() != static_cast<nsLayout::IContour *>(root))
            return false;
        changed.insert(changed.end(), path.begin(), path.end());
        changed.push_back(nullptr);
    }
    return true;
}

void CChartLayoutRun::freeOrKeepOutline(SChartLayoutRun &run)
{
    if (!run.engineResult)
        return;
    // Kept only from a run whose first pass was left out: a chart laid out once keeps no
    // tree, the memory goes with the run as before.
    if (run.outlineMayBeKept && nsLayout::MayMakeOutlineAgain(run.engineResult) &&
        run.outlineStamps.first == m_chart.m_outline.ChoicesEpoch() &&
        run.outlineStamps.second == m_chart.BoxIndex().Changes()) {
        m_chart.m_layoutSteps.m_keptOutline.Keep(std::exchange(run.engineResult, nullptr),
                                                run.outlineStamps.first,
                                                run.outlineStamps.second);
        m_chart.m_layoutSteps.m_keptOutline.NoteLaidOutIn(m_chart.m_outline.LayoutRun());
        return;
    }
    nsLayout::FreeOutline(run.engineResult);
    run.engineResult = nullptr;
}

void CChartLayoutRun::normalise(SChartLayoutRun &run, const CDRect *outlineAhead)
{
    // 8. The tree starts at (0, 0) and the chart is as large as the tree's child extents.
    // Where nothing up to the bands reads the tree's places but the reach below (no aux
    // lines to route, no free objects to lay out against it, no free-form or multi-record
    // boxes, not on a master page), the move waits for the frame's and the bands', and the
    // reach is taken as the moved tree would give it.
    CDRect extents;
    const CDPoint *waiting = nullptr;
    if (m_chart.m_root) {
        if (outlineAhead)
            extents = *outlineAhead;
        else
            static_cast<nsLayout::IContour *>(m_chart.m_root)
                ->Extents(extents.left, extents.top, extents.right, extents.bottom, true);
        if (extents.left != 0.0 || extents.top != 0.0) {
            const CDPoint toOrigin(-extents.left, -extents.top);
            if (normalisationMayWait(run)) {
                run.treeWaiting[0] = toOrigin;
                run.treeWaitCount = 1;
                waiting = &run.treeWaiting[0];
            } else {
                m_chart.m_root->Offset(toOrigin);
            }
        }
    }
    m_chart.m_geometry.m_size = CDSize(extents.Width(), extents.Height());
    // 9. A master page starts from no size: the paper sets it.
    if (run.masterPage) {
        m_chart.m_geometry.m_size = CDSize();
        return;
    }
    // 10. The aux lines and anchored free objects are laid out (the connectors' segments know
    // their chart: each is made by its node's connector, with the node's chart); with the
    // shadows they may reach beyond the tree: the tree moves right and down by the overhang
    // and the chart grows over them.
    m_chart.LayoutSteps().LinePasses().AuxLinesLayout();
    m_chart.LayoutSteps().FreeObjectLayout().LayoutAnchoredObjects();
    // The reach is a union (the order of its parts gives the same bits). Where the moves wait
    // for the extents walk, which reads every segment, and the last run's connectors lay
    // within the chart but for their corner, that corner stands for them here and the walk
    // checks it (placeRoot); a run that finds it wrong is laid out again, the union walked.
    CDRect reach = m_chart.LayoutSteps().LinePasses().GetAuxlinesRect(false);
    reach.UnionRect(m_chart.LayoutSteps().FreeFormLayout().GetShadowsRect(false, waiting));
    reach.UnionRect(m_chart.LayoutSteps().FreeObjectLayout().GetAnchoredFreeObjectsRect(false));
    auto &ahead = m_chart.m_layoutSteps.m_reachAhead;
    const bool mayTakeAhead = waiting && ahead.on && movesMayWaitForExtents(run);
    run.reachSize = m_chart.m_geometry.m_size;
    run.reachOthers = reach;
    if (mayTakeAhead && ahead.known) {
        run.reachAhead = true;
        ++ahead.taken;
        reach.UnionRect(CDRect(ahead.corner.x, ahead.corner.y, ahead.corner.x, ahead.corner.y));
    } else {
        const CDRect connectors =
            m_chart.LayoutSteps().LinePasses().GetConnectorsRect(false, waiting);
        reach.UnionRect(connectors);
        if (mayTakeAhead)
            learnConnectorsReach(run, connectors);
    }
    const SReachOutcome outcome = ReachOutcome(m_chart.m_geometry.m_size, reach);
    if (reach.left < 0)
        run.geometry.pending.x += outcome.move.x;
    if (reach.top < 0)
        run.geometry.pending.y += outcome.move.y;
    m_chart.m_geometry.m_size = outcome.size;
}

bool CornerDecidesReach(const SChartLayoutRun &run, const CDRect &connectors, const CDPoint &corner)
{
    CDRect with = run.reachOthers;
    with.UnionRect(connectors);
    CDRect cornerOnly = run.reachOthers;
    cornerOnly.UnionRect(CDRect(corner.x, corner.y, corner.x, corner.y));
    return ReachOutcome(run.reachSize, with) == ReachOutcome(run.reachSize, cornerOnly);
}

void CChartLayoutRun::learnConnectorsReach(const SChartLayoutRun &run, const CDRect &connectors)
{
    auto &ahead = m_chart.m_layoutSteps.m_reachAhead;
    ahead.corner = CDPoint(connectors.left, connectors.top);
    ahead.known = CornerDecidesReach(run, connectors, ahead.corner);
}

bool CChartLayoutRun::normalisationMayWait(const SChartLayoutRun &run)
{
    return !run.masterPage && !run.hasFreeObjects &&
           m_chart.Items().GetAuxLineList().IsEmpty() && !m_chart.Flags().HasFreeFormBoxes() &&
           !m_chart.Flags().HasMRBBoxes();
}

bool CChartLayoutRun::movesMayWaitForExtents(const SChartLayoutRun &run)
{
    return m_chart.m_root && !run.hasFreeObjects && m_chart.m_layoutSteps.MovesWaitForExtents();
}

void CChartLayoutRun::frameAndMargins(SChartLayoutRun &run)
{
    SChartGeometry &g = run.geometry;
    // 11. The chart's frame: its border space, its shadow (not in a book) and the inner
    // margins.
    g.reservedWidth = 0.0;
    g.reservedHeight = 0.0;
    const CZTBoxStyle frame(&m_chart);
    m_chart.m_geometry.m_borderWidth = frame.GetBorderWidth();
    g.size = m_chart.m_geometry.m_size;
    g.pageMargins = m_chart.m_geometry.m_pageMargins;
    g.innerMargins = m_chart.m_geometry.m_innerMargins;
    CDRect shadowed(0, 0, m_chart.m_geometry.m_size.cx, m_chart.m_geometry.m_size.cy);
    const CShadowStyle &shadow = frame;
    const bool withShadow = !m_chart.IsBookModeLayout() && shadow.m_style != 0 &&
                            m_chart.GetShadowRect(shadowed, shadow);
    CChartExtent::ApplyFrame(g, m_chart.m_geometry.m_borderWidth, withShadow ? &shadowed : nullptr);
    // 12. The minimum margins (not on a master page).
    if (!run.masterPage)
        CChartExtent::ApplyMinimumMargins(g);
    m_chart.m_geometry.m_size = g.size;
    m_chart.m_geometry.m_pageMargins = g.pageMargins;
    m_chart.m_geometry.m_innerMargins = g.innerMargins;
    // 13. The bands' steps that follow read the chart's size, its titles and its free
    // objects, never the tree's places (unless free objects are laid out against the chart):
    // the tree's move waits for the bands' own, and one walk makes both.
    applyPending(run, !run.hasFreeObjects);
}

void CChartLayoutRun::applyPending(SChartLayoutRun &run, bool treeMayWait)
{
    CDPoint &pending = run.geometry.pending;
    if (pending.x == 0.0 && pending.y == 0.0) {
        if (!treeMayWait)
            moveWaitingTree(run);
        return;
    }
    // The tree, the aux lines and the free objects anchored to positions move together; the
    // tree moves by the waiting deltas first, then by this one, as a walk for each would move
    // it. A move may wait while there is room for the next one.
    if (m_chart.m_root) {
        run.treeWaiting[run.treeWaitCount++] = pending;
        if (!treeMayWait || run.treeWaitCount == SChartLayoutRun::treeWaitRoom) {
            m_chart.m_root->OffsetInTurn(run.treeWaiting, run.treeWaitCount);
            run.treeWaitCount = 0;
        }
    }
    m_chart.LayoutSteps().LinePasses().OffsetAuxLines(pending);
    m_chart.LayoutSteps().FreeObjectLayout().OffsetFreeObjects(pending, 1);
    pending = CDPoint();
}

void CChartLayoutRun::moveWaitingTree(SChartLayoutRun &run)
{
    if (run.treeWaitCount == 0)
        return;
    if (m_chart.m_root)
        m_chart.m_root->OffsetInTurn(run.treeWaiting, run.treeWaitCount);
    run.treeWaitCount = 0;
}

void CChartLayoutRun::moveAll(const CDPoint &delta)
{
    if (m_chart.m_root)
        m_chart.m_root->Offset(delta);
    m_chart.LayoutSteps().LinePasses().OffsetAuxLines(delta);
    m_chart.LayoutSteps().FreeObjectLayout().OffsetFreeObjects(delta, 0);
}

} // namespace kvx

// The later steps of the chart's layout run: the minimum size and the title, header and
// footer bands, the root's place (stored offset, page fitting, centring), the removals of
// bands and spaces, the view margins, and what the run records (print information,
// publishing, the sub-chart's root position).

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"
#include "Tessarin/Chart/ChartLayoutRun_p.h"
#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/HitTest/ChartLineOverlaps.h"
#include "Tessarin/Model/ChartModel_p.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kvx {

namespace {

double layoutHeaderBand(CTessarin &chart)
{
    const CZTTitle *title = chart.Items().GetTitle(0);
    return (title ? title->GetHeight() : 0.0) + chart.Items().GetHeaderHeight(false);
}

/// The sub-chart's own centring options and stored root offset; all off without a sub-chart.
CSubChartStyle layoutSubChartStyle(XChSubChart *subChart)
{
    CSubChartStyle style(CSubChartStyle::mCentreHorz | CSubChartStyle::mCentreVert |
                         CSubChartStyle::mChartOffset);
    auto *own = dynamic_cast<CSubChart *>(subChart);
    if (!own || !own->GetSubChartStyle(style))
        style = CSubChartStyle(0);
    return style;
}

SPageFit layoutPageFit(const CPageSettings &settings)
{
    SPageFit page;
    page.paper = settings.m_paperSize;
    page.margins = settings.m_margins;
    page.fitToPages = settings.m_fitToPages;
    page.pagesAcross = settings.m_pagesAcross;
    page.pagesDown = settings.m_pagesDown;
    page.overlap = settings.m_pageOverlap;
    return page;
}

} // namespace

void CChartLayoutRun::bands(SChartLayoutRun &run)
{
    SChartGeometry &g = run.geometry;
    // 14. The minimum size: the paper, raised to a uniform size asked for.
    run.minimumSize = run.pageSettings ? run.pageSettings->m_paperSize : CDSize();
    if (run.info.m_uniformSizeRequest) {
        run.minimumSize.cx = std::max(run.minimumSize.cx, run.info.m_uniformSizeAsked.cx);
        run.minimumSize.cy = std::max(run.minimumSize.cy, run.info.m_uniformSizeAsked.cy);
    }
    const double widthWithMargins = m_chart.Geometry().GetSizeWithMargins(false).cx;
    if (run.minimumSize.cx > widthWithMargins)
        m_chart.m_geometry.m_size.cx += run.minimumSize.cx - widthWithMargins;
    // 16. Bound free objects widen the chart.
    if (run.hasFreeObjects)
        m_chart.LayoutSteps().FreeObjectLayout().AdjustChartSizebyNonAnchoredFreeObjects(
            true, run.masterPage);

    // 15. - 18. The titles, headers and footers are measured and their room reserved even
    // when they are removed at the end.
    run.savedRemoveHeadersFooters = m_chart.m_attributes.m_removeHeadersFooters;
    run.savedRemoveTitle = m_chart.m_attributes.m_removeTitle;
    const CSubChartStyle subChartStyle = layoutSubChartStyle(m_chart.m_subChart);
    run.centreHorizontally = (subChartStyle.m_pageFlags & CSubChartStyle::pfCentreHorz) != 0;
    run.centreVertically = (subChartStyle.m_pageFlags & CSubChartStyle::pfCentreVert) != 0;
    run.storedRootOffset =
        CDPoint(subChartStyle.m_chartOffset[0], subChartStyle.m_chartOffset[1]);
    m_chart.m_attributes.m_removeHeadersFooters = false;
    m_chart.m_attributes.m_removeTitle = false;

    // 19. - 21. The bands the title, headers and footers take as they are measured; under a
    // title wider than the tree the tree stays centred (when no free objects are placed by
    // the chart's edges).
    const double widthGrowth = m_chart.LayoutSteps().TitlesLayout(run.masterPage, false);
    run.headerBand = layoutHeaderBand(m_chart);
    run.footerBand = m_chart.LayoutSteps().TitleLayout().GetFooterHeight(false);
    if (widthGrowth > CChartExtent::tolerance && !run.hasFreeObjects && m_chart.m_root)
        g.pending.x += widthGrowth / 2;

    // 22. The chart grows by both bands; the footers' room is reserved below the content.
    m_chart.m_geometry.m_size.cy += run.headerBand + run.footerBand;
    g.reservedHeight += run.footerBand;
    // 23. Bound free objects make the chart taller.
    m_chart.LayoutSteps().FreeObjectLayout().AdjustChartSizebyNonAnchoredFreeObjects(
        false, run.masterPage);
    // 24. The tree moves below the title and headers.
    if (m_chart.m_root)
        g.pending.y += run.headerBand;
    // 25. The minimum height.
    const double heightWithMargins = m_chart.Geometry().GetSizeWithMargins(false).cy;
    if (run.minimumSize.cy > heightWithMargins)
        m_chart.m_geometry.m_size.cy += run.minimumSize.cy - heightWithMargins;
    // 26. The tree's move may wait for the root's placing, which makes it in its extents'
    // walk (where it was taken ahead, it waits already).
    bandsMoveTaken(run);
    applyPending(run, movesMayWaitForExtents(run));
    // 27. The free objects not anchored to positions.
    if (run.hasFreeObjects)
        m_chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredWithAdjustment(run.masterPage);
}

bool CChartLayoutRun::movesMayBeTakenAhead(const SChartLayoutRun &run)
{
    const auto &reach = m_chart.m_layoutSteps.m_reachAhead;
    const auto &ahead = m_chart.m_layoutSteps.m_movesAhead;
    return ahead.bandsKnown && reach.on && reach.known && !run.masterPage &&
           normalisationMayWait(run) && movesMayWaitForExtents(run) &&
           m_chart.LayoutSteps().FreeFormLayout().ShadowsReachNothing(false);
}

void CChartLayoutRun::movesAhead(SChartLayoutRun &run, const CDRect &outline)
{
    // The normalisation and the frame read the tree's extents (the outline the store writes
    // as the root's child extents) and the chart's styles, never a place; the bands' move
    // is the last run's unless the titles, the headers or the chart's width moved their
    // bands, which the bands' step checks after the store.
    run.movesAhead = true;
    run.outlineAhead = outline;
    ++m_chart.m_layoutSteps.m_movesAhead.taken;
    normalise(run, &outline);
    frameAndMargins(run);
    run.bandsAhead = m_chart.m_layoutSteps.m_movesAhead.bands;
    if (run.bandsAhead.x != 0.0 || run.bandsAhead.y != 0.0)
        run.treeWaiting[run.treeWaitCount++] = run.bandsAhead;
    // The takings write their segments with these moves made; the root placing's walk,
    // which makes them, leaves those segments.
    if (run.treeWaitCount > 0)
        m_chart.SegmentTable().TakeMovesAhead(m_chart.RunState().GetLayoutGeneration(),
                                              run.treeWaiting, run.treeWaitCount);
}

void CChartLayoutRun::bandsMoveTaken(SChartLayoutRun &run)
{
    auto &ahead = m_chart.m_layoutSteps.m_movesAhead;
    const CDPoint move = run.geometry.pending;
    if (run.movesAhead) {
        if (std::bit_cast<std::array<std::uint64_t, 2>>(move) !=
            std::bit_cast<std::array<std::uint64_t, 2>>(run.bandsAhead)) {
            m_chart.m_layoutSteps.m_reachAhead.missedInRun = true;
            ++ahead.missed;
        }
        run.geometry.pending = CDPoint();
    }
    // A title wider than the tree widens the chart by what the tree's width leaves, which
    // the next run's tree changes: only the header band's move is held.
    ahead.bands = move;
    ahead.bandsKnown = m_chart.m_root && !run.masterPage && !run.hasFreeObjects &&
                       movesMayWaitForExtents(run) && std::bit_cast<std::uint64_t>(move.x) == 0;
}

bool CChartLayoutRun::writtenAheadStands(const SChartLayoutRun &run) const
{
    // The segments written at their final places took the moves the run makes, and none
    // changed after.
    const CChartSegmentTable::SMovesAhead &ahead = m_chart.SegmentTable().MovesAhead();
    if (ahead.run == 0)
        return true;
    if (ahead.broken || ahead.count != run.treeWaitCount)
        return false;
    for (int i = 0; i < ahead.count; ++i)
        if (std::bit_cast<std::array<std::uint64_t, 2>>(ahead.deltas[i]) !=
            std::bit_cast<std::array<std::uint64_t, 2>>(run.treeWaiting[i]))
            return false;
    return true;
}

bool CChartLayoutRun::outlineAheadStands(const SChartLayoutRun &run) const
{
    CDRect extents;
    static_cast<nsLayout::IContour *>(m_chart.m_root)
        ->Extents(extents.left, extents.top, extents.right, extents.bottom, true);
    return std::bit_cast<std::array<std::uint64_t, 4>>(extents) ==
           std::bit_cast<std::array<std::uint64_t, 4>>(run.outlineAhead);
}

void CChartLayoutRun::placeRoot(SChartLayoutRun &run)
{
    SChartGeometry &g = run.geometry;
    // 28. A branch shown alone is centred both ways.
    if (m_chart.IsBranchMode())
        run.centreHorizontally = run.centreVertically = true;
    const bool centring = run.centreHorizontally || run.centreVertically;
    // 29. The content with its comments, and the core without them; the tree's waiting
    // moves are made in the same walk, each node moved as it is visited.
    if (run.treeWaitCount > 0) {
        CChartBoxExtents::STreeMoves moves{run.treeWaiting, run.treeWaitCount};
        moves.order = &m_chart.m_layoutSteps.m_extentsOrder;
        moves.treeChanges = m_chart.BoxIndex().Changes();
        // With the reach taken ahead the walk unites the connectors as the normalisation
        // would have (its move is the first waiting), before it moves them.
        CDRect connectors;
        if (run.reachAhead) {
            CChartBoxExtents::SHeld &held = m_chart.m_layoutSteps.m_reachAhead.held;
            held.groupRects.clear();
            held.branches.clear();
            moves.connectorsBefore = &connectors;
            moves.held = &held;
        }
        // Segments the takings wrote at their final places (the moves taken ahead) are left.
        CChartSegmentTable &segmentTable = m_chart.SegmentTable();
        const CChartSegmentTable::SMovesAhead &writtenAhead = segmentTable.MovesAhead();
        std::uint32_t aheadConnectors = 0;
        if (writtenAhead.run != 0) {
            moves.ahead = true;
            moves.aheadBefore = writtenAhead.beforeNull ? nullptr : &writtenAhead.before;
            moves.aheadConnectors = &aheadConnectors;
        }
        run.content = m_chart.BoxExtents().GetBoxSizesMoving(moves, true, false, &run.core);
        run.treeWaitCount = 0;
        ++m_chart.m_layoutSteps.m_movesInExtentsWalk;
        // A connector written so that the walk did not visit would have its union before the
        // moves in the connectors' reach, which the walk unites from the visited ones.
        const bool aheadWalked = !moves.ahead || aheadConnectors == writtenAhead.connectors;
        segmentTable.EndMovesAhead();
        if (!aheadWalked)
            ++segmentTable.AheadCounts().missed;
        if (!aheadWalked && !run.reachAhead) {
            CChartBoxExtents::FinishHeldMoves(moves, false);
            m_chart.m_layoutSteps.m_reachAhead.missedInRun = true;
            run.keepable = false;
            return;
        }
        if (run.reachAhead) {
            auto &ahead = m_chart.m_layoutSteps.m_reachAhead;
            const bool stands = aheadWalked && CornerDecidesReach(run, connectors, ahead.corner);
            CChartBoxExtents::FinishHeldMoves(moves, stands);
            if (!stands) {
                ahead.missedInRun = true;
                run.keepable = false;
                return;
            }
            learnConnectorsReach(run, connectors);
        }
    } else {
        run.content = m_chart.GetBoxSizes(true, false, &run.core);
    }
    const CDPoint root = m_chart.GetRootPosition();
    if (centring)
        CChartExtent::WidenForComments(run.content, run.core, run.centreHorizontally,
                                       run.centreVertically);
    // 30. The stored root offset (not on a master page): the tree moves to where the
    // sub-chart keeps it, and the chart grows over it.
    if (!run.masterPage) {
        const CDPoint shift = CChartExtent::StoredOffsetShift(
            run.storedRootOffset, root, run.centreHorizontally, run.centreVertically);
        if (std::abs(shift.x) > CChartExtent::tolerance ||
            std::abs(shift.y) > CChartExtent::tolerance) {
            g.pending.x += shift.x;
            g.pending.y += shift.y;
            applyPending(run);
            run.content.OffsetRect(shift);
        }
        g.size = m_chart.m_geometry.m_size;
        CChartExtent::GrowToContent(g, run.content);
        m_chart.m_geometry.m_size = g.size;
    }
    // 31. Page fitting, with page settings.
    if (run.pageSettings) {
        g.size = m_chart.m_geometry.m_size;
        g.pageMargins = m_chart.m_geometry.m_pageMargins;
        if (CChartExtent::FitToPages(g, layoutPageFit(*run.pageSettings)))
            run.sizeChanged = true;
        m_chart.m_geometry.m_size = g.size;
    }
    // 32. Centring between the bands (not on a master page).
    if (centring && !run.masterPage) {
        const CDPoint shift = CChartExtent::CentringShift(
            m_chart.m_geometry.m_size, run.core, layoutHeaderBand(m_chart),
            m_chart.LayoutSteps().TitleLayout().GetFooterHeight(false), run.centreHorizontally,
            run.centreVertically);
        if (std::abs(shift.x) > CChartExtent::tolerance ||
            std::abs(shift.y) > CChartExtent::tolerance) {
            g.pending.x += shift.x;
            g.pending.y += shift.y;
            applyPending(run);
            run.content.OffsetRect(shift);
        }
        g.size = m_chart.m_geometry.m_size;
        if (CChartExtent::GrowToContent(g, run.content))
            run.sizeChanged = true;
        m_chart.m_geometry.m_size = g.size;
    }
    // 33. A chart that changed size places its non-anchored free objects again.
    if (run.sizeChanged)
        m_chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredObjects(run.masterPage);
}

void CChartLayoutRun::removals(SChartLayoutRun &run)
{
    // 35. The callers' remove flags come back; removed bands are cut, no further than the
    // free objects that lie in them.
    m_chart.m_attributes.m_removeHeadersFooters = run.savedRemoveHeadersFooters;
    m_chart.m_attributes.m_removeTitle = run.savedRemoveTitle;
    if (run.savedRemoveHeadersFooters || run.savedRemoveTitle) {
        m_chart.LayoutSteps().TitlesLayout(run.masterPage, false);
        const CDRect anchored =
            m_chart.LayoutSteps().FreeObjectLayout().GetAnchoredFreeObjectsRect(true);
        const CDRect free =
            m_chart.LayoutSteps().FreeObjectLayout().GetNonAnchoredFreeObjectsRect(run.masterPage);
        double top = 0, bottom = 0;
        CChartExtent::BandCut(m_chart.m_geometry.m_size.cy, run.headerBand, run.footerBand,
                              anchored, free, top, bottom);
        if (top > CChartExtent::tolerance)
            moveAll(CDPoint(0, -top));
        m_chart.m_geometry.m_size.cy -= top + bottom;
    }
    // 36. The view margins.
    if (!m_chart.GetAttributes().m_removeSpaces && m_chart.GetAttributes().m_enableViewMargins) {
        m_chart.m_geometry.m_viewMargin = CChartExtent::ViewMargin(m_chart.m_geometry.m_size);
        m_chart.m_geometry.m_pageMargins.left += m_chart.m_geometry.m_viewMargin.cx;
        m_chart.m_geometry.m_pageMargins.right += m_chart.m_geometry.m_viewMargin.cx;
        m_chart.m_geometry.m_pageMargins.top += m_chart.m_geometry.m_viewMargin.cy;
        m_chart.m_geometry.m_pageMargins.bottom += m_chart.m_geometry.m_viewMargin.cy;
    }
    // 37. The empty space around the content is trimmed (not on a master page).
    if (m_chart.GetAttributes().m_removeSpaces && !run.masterPage) {
        m_chart.m_geometry.m_pageMargins =
            run.pageSettings ? run.pageSettings->m_minMargins : CDRect();
        if (m_chart.m_geometry.m_borderWidth > CChartExtent::tolerance) {
            const double d = CChartExtent::frameFactor * m_chart.m_geometry.m_borderWidth;
            m_chart.m_geometry.m_pageMargins.left += d;
            m_chart.m_geometry.m_pageMargins.top += d;
            m_chart.m_geometry.m_pageMargins.right += d;
            m_chart.m_geometry.m_pageMargins.bottom += d;
        }
        CDRect content = m_chart.GetBoxSizes(true, true, nullptr);
        const CDRect free =
            m_chart.LayoutSteps().FreeObjectLayout().GetNonAnchoredFreeObjectsRect(run.masterPage);
        if (!free.IsNull())
            content.UnionRect(free);
        double minWidth = 0.0;
        if (!m_chart.GetAttributes().m_removeHeadersFooters)
            for (int item = 0; item < 6; ++item)
                if (CZTHeader *header = m_chart.Items().GetHeader(item))
                    minWidth = std::max(minWidth, header->GetMinWidth());
        if (!m_chart.GetAttributes().m_removeTitle)
            minWidth = std::max(minWidth, m_chart.m_items.m_title.GetMinWidth());
        SChartGeometry g;
        g.size = m_chart.m_geometry.m_size;
        bool moved = false;
        const CDPoint shift = CChartExtent::RemoveSpaces(
            g, content, minWidth, layoutHeaderBand(m_chart),
            m_chart.LayoutSteps().TitleLayout().GetFooterHeight(false), moved);
        m_chart.m_geometry.m_size = g.size;
        if (moved)
            moveAll(shift);
    }
}

void CChartLayoutRun::records(SChartLayoutRun &run)
{
    // 38. The title, headers and footers take their places.
    m_chart.LayoutSteps().TitleLayout().SetTitlesRects(run.masterPage);
    m_chart.SetChartFactors();
    // 39. The print information of the run's page settings replaces the chart's.
    if (run.pageSettings)
        m_chart.RenewZTPrintInfo(run.pageSettings);
    // 40. The uniform master-page scale.
    m_chart.MPOScale();
    // 41. A chart laid out for publishing records its size with the publication.
    IZTPubAdvancedDataInterface *publish = m_chart.GetZTPubAdvancedDataInterface().Get();
    if (publish && m_chart.GetAttributes().m_postLayoutForPublish) {
        const int target = publish->GetPublishTarget();
        if (m_chart.IsBookModeLayout()) {
            m_chart.Geometry().RemoveViewAndPrintMargins();
            m_chart.HeaderFooterLayout();
            m_chart.MPOLayout(nullptr);
            m_chart.Geometry().RestoreViewAndPrintMargins();
        } else if (target == 2) {
            CZTPrintInfo pages;
            if (publish->LoadPrintInfo(pages))
                m_chart.SetPageCount(pages.GetPageCount());
        }
        m_chart.Geometry().RemoveViewMargins();
        std::int64_t id = 0;
        m_chart.GetSubchartId(&id);
        const CDSize size = target == 2 ? m_chart.Geometry().GetSizeWithoutPrintMargins(false)
                                        : m_chart.Geometry().GetSizeWithoutViewMargins(false);
        publish->RecordSubChartSize(id, size, m_chart.BoxExtents().GetBoxRatio(false));
    }
    // 42. The sub-chart keeps the root's place for the next run, only when it moved.
    if (m_chart.m_subChart && !run.savedRemoveHeadersFooters && !run.savedRemoveTitle &&
        !run.masterPage && !m_chart.IsBranchMode() && m_chart.m_root) {
        const CDPoint root = m_chart.GetRootPosition();
        if (std::abs(root.x - run.storedRootOffset.x) > CChartExtent::tolerance ||
            std::abs(root.y - run.storedRootOffset.y) > CChartExtent::tolerance) {
            XPropAuto<CSubChartStyleProp> place(CSubChartStyle::mChartOffset);
            place.m_chartOffset = {std::max(0.0, root.x), std::max(0.0, root.y)};
            std::uint64_t before = 0, besideBefore = 0;
            const bool followed = ChartModelSerialBesideReadMade(m_chart.m_subChart, before) &&
                                  ChartModelSerialBesideSizes(m_chart.m_subChart, besideBefore);
            if (XProject *project = m_chart.GetXProject()) {
                // In a document the place is the views' own bookkeeping, kept out of its
                // history (ZTEditActions.h); a project alone keeps it as a step of its own.
                CZTEditStep step(project, EZTEditAction::LayoutPlace);
                const int written = step.Execute(XCommand(m_chart.m_subChart, &place));
                step.End();
                if (written == 0) {
                    ++m_chart.m_layoutSteps.m_storedRootPositions;
                    // No node's style reads the place: the styles read in the run hold.
                    if (followed)
                        m_chart.m_outline.FollowRunOwnChange(before, besideBefore);
                }
            }
        }
    }
    // 43. Master-page objects bound below the titles keep their place on the page; the
    // overlaps of the aux lines are found on the final places.
    m_chart.LayoutSteps().FreeObjectLayout().RebindMPO();
    m_chart.LineOverlaps().GetOverlappedRects();
}

} // namespace kvx

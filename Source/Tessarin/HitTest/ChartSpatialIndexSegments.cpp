// The connector segments of the chart's spatial index, and the places of boxes and segments
// in the forward walk of the tree.

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/HitTest/ChartSegmentWidths.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/HitTest/IndexBlockJoin.h"
#include "Tessarin/HitTest/IndexNotedSegments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kvx {

using spatial_index::CIndexEntryRanks;
using spatial_index::indexEntryHalfWidth;
using spatial_index::indexEntryPassedOver;
using spatial_index::indexEntryRankTaken;
using spatial_index::indexSegmentsWhileWaiting;

namespace {
/// How many nodes ahead of the one it reads the segment pass asks for a node's list of
/// segments, and how many segments ahead for the segments.
constexpr std::size_t indexSegmentsListsAhead = 32;
constexpr std::size_t indexSegmentsSegmentsAhead = 16;
/// How many table entries ahead of the one read the table's pass asks for the segments, for
/// their model connectors (read from the segments, asked for by then) and for the connectors'
/// own boxes (found through the connectors, asked for by then).
constexpr std::size_t indexSegmentsEntriesAhead = 24;
constexpr std::size_t indexSegmentsModelsAhead = 16;
constexpr std::size_t indexSegmentsBoxesAhead = 8;

/// Each node's subtree weight in `size`: its own (`weigh`) and its subtree's; the walk's order
/// puts a node before its subtree, so one pass from the back adds every subtree to its parent.
template <class Visit, class Weigh>
void indexSegmentsSubtreeSizes(const Visit *visits, std::size_t visited,
                               std::vector<std::uint32_t> &size, Weigh weigh)
{
    size.assign(visited, 0);
    for (std::size_t i = visited; i-- > 0;) {
        size[i] += weigh(visits[i]);
        if (visits[i].parent >= 0)
            size[std::size_t(visits[i].parent)] += size[i];
    }
}

/// Every node but the record boxes, in the walk's order, handed to `place` with the first
/// place of its subtree in the connector scan's order (the scan takes children from the
/// first, the walk from the last: each younger sibling takes the end of what its parent's
/// subtree leaves). Stops when `place` answers false; answers the roots' total, or -1 then.
template <class Visit, class Place>
std::int64_t indexSegmentsPlaceInScanOrder(const Visit *visits, std::size_t visited,
                                           std::int32_t recordParent,
                                           const std::vector<std::uint32_t> &size,
                                           std::vector<std::uint32_t> &next, Place place)
{
    next.resize(visited);
    std::uint32_t roots = 0;
    for (std::size_t i = 0; i < visited; ++i) {
        const std::int32_t parent = visits[i].parent;
        if (parent == recordParent)
            continue;
        std::uint32_t first;
        if (parent < 0) {
            first = roots;
            roots += size[i];
        } else {
            std::uint32_t &end = next[std::size_t(parent)];
            end -= size[i];
            first = end;
        }
        next[i] = first + size[i];
        if (!place(i, first))
            return -1;
    }
    return roots;
}

/// The table's pass over its `count` entries when the segments may give other widths than
/// the ones noted: the width is the model connector's, read once a run of segments of one
/// connector (a segment without one is a point wide); the width the layout run noted stands
/// for the model's while the model is as that run found it (`widthsHold`), and otherwise it
/// is read once a build for the connectors whose lines take it from one box. `rankOf` and
/// `put` as the pass has them; false when an entry meets a rank taken already. The segments
/// that took a noted width counted into `notedTaken`, a run of one connector's at a time.
template <class RankOf, class Put>
bool indexSegmentsOfModels(const CChartSegmentTable::CEntry *entries, std::size_t count,
                           bool widthsHold, CChartSegmentWidths &widths, RankOf rankOf, Put put,
                           std::size_t &notedTaken)
{
    CConnectorRef lastModel;
    double half = CZTConnectorSegment::pointWidth / 2;
    bool halfKnown = false;
    bool ordered = false;
    // A segment, its model connector and the connector's own box lie far apart and apart from
    // the table: each segment's first line (its model connector and its style's flag) is asked
    // for well ahead of the entry read; while the noted widths do not hold, the model
    // connectors (read from their segments) nearer, and the boxes (found through the
    // connectors) nearer still. While they hold, a model connector and its box are read only
    // for a segment whose width was not noted: they are not asked for ahead (finding the box
    // reads the connector).
    const bool modelsAhead = !widthsHold;
    // Only an entry the pass takes names a live segment (one of a connector gone, or not
    // listed here, may name a segment freed with its tree): no other is read ahead.
    const auto modelAt = [entries, &rankOf](std::size_t e) {
        const CChartSegmentTable::CEntry &entry = entries[e];
        CZTGroupBox *node = nullptr;
        const std::size_t rank = rankOf.Unmarked(entry, node);
        if (rank == indexEntryPassedOver || rank == indexEntryRankTaken || !entry.segment)
            return CConnectorRef();
        return entry.segment->ConnectorRef();
    };
    // The segments that took a noted width, counted a run of one connector's segments at a
    // time (from `notedFrom`, the first taken of the run).
    std::size_t noted = 0, notedFrom = 0, taken = 0;
    bool halfNoted = false;
    for (std::size_t e = 0; e < count; ++e) {
        if (e + indexSegmentsEntriesAhead < count)
            __builtin_prefetch(entries[e + indexSegmentsEntriesAhead].segment);
        if (modelsAhead && e + indexSegmentsModelsAhead < count) {
            if (const auto *model =
                    static_cast<const char *>(modelAt(e + indexSegmentsModelsAhead).Address())) {
                __builtin_prefetch(model);
                __builtin_prefetch(model + 64);
            }
        }
        if (modelsAhead && e + indexSegmentsBoxesAhead < count) {
            const CConnectorRef model = modelAt(e + indexSegmentsBoxesAhead);
            if (model != modelAt(e + indexSegmentsBoxesAhead - 1))
                CChartSegmentWidths::AskAheadForBox(model);
        }
        const CChartSegmentTable::CEntry &entry = entries[e];
        CZTGroupBox *owner = nullptr;
        const std::size_t rank = rankOf(entry, owner);
        if (rank == indexEntryPassedOver)
            continue;
        if (rank == indexEntryRankTaken)
            return false;
        const CConnectorRef &model = entry.segment->ConnectorRef();
        if (!halfKnown || model != lastModel) {
            lastModel = model;
            noted += halfNoted ? taken - notedFrom : 0;
            notedFrom = taken;
            halfNoted = false;
            if (!model) {
                half = CZTConnectorSegment::pointWidth / 2;
            } else if (widthsHold && !std::isnan(entry.modelWidth)) {
                half = entry.segment->GetLineWidthGiven(entry.modelWidth) / 2;
                halfNoted = true;
            } else {
                half = widths.HalfWidthOf(*entry.segment);
            }
            halfKnown = true;
            ordered = half >= 0.0;
        }
        put(rank, entry, owner, half, ordered);
        ++taken;
    }
    notedTaken = noted + (halfNoted ? taken - notedFrom : 0);
    return true;
}
} // namespace

void CChartSpatialIndex::scanOrderOf()
{
    // The box scan's walk takes a node before its children and the children from the last;
    // the connector scan takes them from the first. From the one order and the parents the
    // walk noted the other follows: a node's subtree size, then each child placed after its
    // elder siblings' subtrees. Record boxes have no place in it. The lists keep their room
    // from the build before.
    const std::size_t visited = m_visits.size();
    const CVisit *const visits = m_visits.data();
    indexSegmentsSubtreeSizes(visits, visited, m_orderSize, [](const CVisit &visit) {
        return std::uint32_t(visit.parent == recordParent ? 0 : 1);
    });
    std::uint32_t roots = 0;
    for (std::size_t i = 0; i < visited; ++i)
        if (visits[i].parent == -1)
            roots += m_orderSize[i];
    m_scanNodes.resize(roots);
    m_scanLists.resize(roots);
    indexSegmentsPlaceInScanOrder(
        visits, visited, recordParent, m_orderSize, m_orderNext,
        [&](std::size_t i, std::uint32_t place) {
            CZTGroupBox *node = visits[i].node;
            const CZTConnector &connector = node->GetConnector();
            m_scanNodes[place] = node;
            m_scanLists[place] = {connector.SegmentList(), connector.SegmentCount()};
            return true;
        });
}

void CChartSpatialIndex::MakeSegments()
{
    if (m_segmentsReady)
        return;
    m_segmentsReady = true;
    CChartIndexGrid &segments = m_grids[ikSegments];
    segments.Clear();
    // The segments are not emptied here: the table's pass writes every rank's segment or
    // leaves for the lists, which empty them first, so the last build's room is taken as it
    // stands, not filled with nulls first.
    m_segmentOwners.clear();
    // The segments join the boxes and lie within their bounds: the grid is laid over those
    // and each segment counted in its cells as the pass makes its rectangle, so the
    // rectangles are not read again (without boxes the grid is made after the pass).
    const CChartIndexGrid &boxes = m_grids[ikBoxes];
    const bool overBoxes = boxes.columns > 0;
    const std::size_t listedAll = m_listed;
    // A refresh leaves the cells to the first queries that need them (see LayCells): the
    // table's pass then makes the rectangles only.
    const bool cellsWait = m_cellsMayWait && overBoxes;
    if (cellsWait)
        segments.LayLater(boxes.bounds, listedAll);
    else
        segments.Lay(overBoxes ? boxes.bounds : CDRect(), listedAll);
    if (!m_segmentTable || !segmentsFromTable(*m_segmentTable, listedAll, !cellsWait)) {
        m_notedWidthsTaken = 0;
        segments.Clear();
        m_segments.clear();
        m_segmentOwners.clear();
        segments.Lay(overBoxes ? boxes.bounds : CDRect(), listedAll);
        scanOrderOf();
        segmentsFromLists();
    }
    if (segments.CellsWait())
        return;
    if (overBoxes)
        segments.Place(m_segments.size());
    else
        segments.Make();
}

bool CChartSpatialIndex::tablePlacesOf(const CChartSegmentTable &table, std::size_t listed)
{
    // A node's segments come in the connector scan's order after those of the nodes before
    // it: its ancestors' and the subtrees of the elder siblings on its way up. So each node's
    // subtree counts its segments (the walk's order puts a node before its subtree), and its
    // first rank follows from its parent's as the connector scan's places follow from the
    // subtree sizes (see scanOrderOf), without putting the nodes in that order.
    const std::uint32_t run = table.Run();
    m_tablePlaces.assign(table.Connectors(), {nullptr, 0, 0});
    const std::size_t visited = m_visits.size();
    const CVisit *const visits = m_visits.data();
    // A record box lists nothing and is no one's parent.
    indexSegmentsSubtreeSizes(visits, visited, m_orderSize,
                              [](const CVisit &visit) { return std::uint32_t(visit.listed); });
    CTablePlace *const places = m_tablePlaces.data();
    const std::size_t placeCount = m_tablePlaces.size();
    m_visitFirsts.resize(visited);
    std::uint32_t *const firsts = m_visitFirsts.data();
    const std::int64_t roots = indexSegmentsPlaceInScanOrder(
        visits, visited, recordParent, m_orderSize, m_orderNext,
        [&](std::size_t i, std::uint32_t first) {
            const CVisit &visit = visits[i];
            if (visit.listed == 0)
                return true;
            const CChartSegmentTable::CMark &mark = visit.mark;
            if (mark.run != run || mark.slot >= placeCount || places[mark.slot].node)
                return false;
            places[mark.slot] = {visit.node, first, std::uint32_t(visit.listed)};
            firsts[i] = first;
            return true;
        });
    m_firstsHold = roots >= 0 && std::size_t(roots) == listed;
    return m_firstsHold;
}

bool CChartSpatialIndex::segmentsFromTable(const CChartSegmentTable &table, std::size_t listed,
                                           bool count)
{
    // Each listing connector's number in the table's run gives its first rank; a connector of
    // another run (made or emptied without this run's segments) sends the pass to the lists.
    // A refresh that found every connector's count as it was wrote the places as it went.
    const bool placesTaken = m_placesTaken;
    m_placesTaken = false;
    if (table.Run() == 0 || !(placesTaken || tablePlacesOf(table, listed)))
        return false;
    // The entries come in the order the layout made the segments: each goes to its rank.
    // An entry whose connector is gone, not listed here or no longer lists its place is
    // passed over; one that meets a rank already taken (a connector emptied and filled again
    // within the run) sends the pass to the lists, as does a listed segment no entry gave.
    CChartIndexGrid &segments = m_grids[ikSegments];
    // Each rank's owner and rectangle are written once below (every rank is taken, or the
    // pass goes to the lists): the room the last build left is taken as it stands.
    // While the tree and every connector's count stand as when the owners were last written
    // in full, each rank's owner stands too: they are not written again.
    const bool ownersHold = placesTaken && m_ownersHold;
    m_ownersHold = false;
    m_segments.resize(listed);
    // Which ranks are taken, a bit each (a rank met again sends the pass to the lists).
    m_ranksTaken.assign((listed + 63) / 64, 0);
    std::uint64_t *const rankTaken = m_ranksTaken.data();
    if (m_segmentOwners.empty())
        m_segmentOwners.swap(m_spareSegmentOwners);
    m_segmentOwners.resize(listed);
    if (segments.rects.empty())
        segments.rects.swap(m_spareSegmentRects);
    segments.rects.resize(listed);
    // The cells' counter only over a grid laid with its cells (Lay); else the blocks' unions,
    // each joined as the ranks stay in its block.
    std::optional<CChartIndexGrid::CCounter> counter;
    if (count)
        counter.emplace(segments);
    else
        segments.StartBlocks(listed);
    spatial_index::CIndexBlockJoin blocks(segments);
    const CTablePlace *const places = m_tablePlaces.data();
    const std::size_t placeCount = m_tablePlaces.size();
    CZTConnectorSegment **const segmentOf = m_segments.data();
    CZTGroupBox **const ownerOf = m_segmentOwners.data();
    CDRect *const rectOf = segments.rects.data();
    CChartSegmentWidths widths;
    std::size_t taken = 0;
    const CChartSegmentTable::CEntry *const entries = table.Entries().data();
    const std::size_t entryCount = table.Entries().size();
    // Where an entry's segment goes: its rank (its owner into `owner`), passed over, or a rank
    // taken that sends the pass to the lists (CIndexEntryRanks).
    const CIndexEntryRanks<CTablePlace> rankOf{places, placeCount, rankTaken};
    // The entry's segment put at its rank with the rectangle of its ends widened by `half`
    // (`ordered`: half is not below 0).
    auto put = [&](std::size_t rank, const CChartSegmentTable::CEntry &entry, CZTGroupBox *owner,
                   double half, bool ordered) {
        segmentOf[rank] = entry.segment;
        if (!ownersHold)
            ownerOf[rank] = owner;
        // The ends put in order as NormalizeRect orders them (the lesser first, an undefined
        // comparison leaving them as they are), then widened: with a width not below 0 the
        // finite edges stay in order and give the cells as they stand.
        const CDRect rect(std::min(entry.start.x, entry.end.x) - half,
                          std::min(entry.start.y, entry.end.y) - half,
                          std::max(entry.end.x, entry.start.x) + half,
                          std::max(entry.end.y, entry.start.y) + half);
        rectOf[rank] = rect;
        bool finite;
        if (counter) {
            finite = ordered ? counter->AddOrdered(rank, rect) : counter->Add(rank, rect);
        } else {
            // A line of some width has its finite edges in order, none a zero of the sign
            // opposite to its own.
            finite = CChartIndexGrid::IsFinite(rect);
            if (finite && half > 0.0)
                blocks.JoinOrdered(rank, rect);
            else
                segments.JoinBlock(rank, rect);
        }
        if (!finite)
            segments.always.push_back(std::uint32_t(rank));
        ++taken;
    };
    // While the noted widths hold and no segment has a line style of its own, a noted width
    // is the segment's width (the entry names the segment's model connector, written with
    // its every making and move): nothing but the table is read, in order, each entry taking
    // its own width, the segments that took one counted as they come.
    if (m_tableWidthsHold && CZTConnectorSegment::NoneStyled() && !counter) {
        // While the cells wait: the usual entries in runs that call nothing.
        if (!indexSegmentsWhileWaiting(entries, entryCount, rankOf, segmentOf,
                                       ownersHold ? nullptr : ownerOf, rectOf, segments, widths,
                                       taken, m_notedWidthsTaken))
            return false;
    } else if (m_tableWidthsHold && CZTConnectorSegment::NoneStyled()) {
        std::size_t noted = 0;
        for (std::size_t e = 0; e < entryCount; ++e) {
            const CChartSegmentTable::CEntry &entry = entries[e];
            CZTGroupBox *owner = nullptr;
            const std::size_t rank = rankOf(entry, owner);
            if (rank == indexEntryPassedOver)
                continue;
            if (rank == indexEntryRankTaken)
                return false;
            const double half = indexEntryHalfWidth(entry, widths, noted);
            put(rank, entry, owner, half, half >= 0.0);
        }
        m_notedWidthsTaken = noted;
    } else if (!indexSegmentsOfModels(entries, entryCount, m_tableWidthsHold, widths, rankOf, put,
                                      m_notedWidthsTaken)) {
        return false;
    }
    if (counter)
        counter->Finish();
    if (taken != listed)
        return false;
    std::sort(segments.always.begin(), segments.always.end());
    m_ownersHold = true;
    return true;
}

void CChartSpatialIndex::segmentsFromLists()
{
    CChartIndexGrid &segments = m_grids[ikSegments];
    CConnectorRef lastConnector;
    CChartSegmentWidths widths;
    double half = 0.0;
    const std::size_t count = m_scanNodes.size();
    CChartIndexGrid::CCounter counter(segments);
    // The segments lie apart from their lists: the lists the walk noted are asked for well
    // ahead by node, the segments (whose ends lie past their first cache line) a fixed number
    // of segments ahead of the one read, whatever the nodes they belong to (a node over many
    // children has a segment for each). The nodes themselves are not read again.
    std::size_t aheadAt = 0;
    int aheadIndex = 0;
    auto askAhead = [&] {
        while (aheadAt < count && aheadIndex >= m_scanLists[aheadAt].second) {
            ++aheadAt;
            aheadIndex = 0;
        }
        if (aheadAt == count)
            return;
        const auto *segment =
            reinterpret_cast<const char *>(m_scanLists[aheadAt].first[aheadIndex++]);
        __builtin_prefetch(segment);
        __builtin_prefetch(segment + 64);
    };
    for (std::size_t i = 0; i < indexSegmentsSegmentsAhead; ++i)
        askAhead();
    for (std::size_t at = 0; at < count; ++at) {
        if (at + indexSegmentsListsAhead < count)
            __builtin_prefetch(m_scanLists[at + indexSegmentsListsAhead].first);
        CZTGroupBox *node = m_scanNodes[at];
        const auto [list, listed] = m_scanLists[at];
        for (int i = 0; i < listed; ++i) {
            askAhead();
            CZTConnectorSegment *segment = list[i];
            if (!segment)
                continue;
            const CDPoint from = segment->GetStart(), to = segment->GetEnd();
            CDRect rect(from.x, from.y, to.x, to.y);
            rect.NormalizeRect();
            // A connector's segments follow each other and share its width (the chart's
            // rules give a segment its own pattern and arrows, never a width).
            if (segment->ConnectorRef() != lastConnector || !lastConnector) {
                lastConnector = segment->ConnectorRef();
                half = widths.HalfWidthOf(*segment);
            }
            rect.InflateRect(half, half);
            const std::size_t rank = m_segments.size();
            m_segments.push_back(segment);
            m_segmentOwners.push_back(node);
            segments.rects.push_back(rect);
            if (!counter.Add(rank, rect))
                segments.always.push_back(std::uint32_t(rank));
        }
    }
    counter.Finish();
}

void CChartSpatialIndex::MakeForwardRanks()
{
    if (m_forwardReady)
        return;
    MakeSegments();
    m_forwardReady = true;
    m_boxForward.assign(m_boxes.size(), noRank);
    m_segmentForward.assign(m_segments.size(), noRank);
    if (!m_root)
        return;
    std::vector<CZTGroupBox *> nodes;
    m_root->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden, &nodes);
    // The rank of each box by its address: the ranks sorted by box once.
    std::vector<std::uint32_t> byAddress(m_boxes.size());
    for (std::uint32_t i = 0; i < byAddress.size(); ++i)
        byAddress[i] = i;
    std::sort(byAddress.begin(), byAddress.end(),
              [&](std::uint32_t a, std::uint32_t b) { return m_boxes[a] < m_boxes[b]; });
    std::uint32_t place = 0;
    std::vector<std::pair<CZTConnectorSegment *, std::uint32_t>> segments;
    std::uint32_t segmentPlace = 0;
    for (CZTGroupBox *node : nodes) {
        for (int i = 0; i < node->SegmentCount(); ++i)
            if (CZTConnectorSegment *segment = node->SegmentAt(i))
                segments.emplace_back(segment, segmentPlace++);
        CZTBox *box = node->AsBox();
        if (!box || box->IsMRBInnerBox())
            continue;
        auto at =
            std::lower_bound(byAddress.begin(), byAddress.end(), box,
                             [&](std::uint32_t rank, CZTBox *key) { return m_boxes[rank] < key; });
        if (at != byAddress.end() && m_boxes[*at] == box)
            m_boxForward[*at] = place;
        ++place;
    }
    std::sort(segments.begin(), segments.end());
    for (std::uint32_t rank = 0; rank < m_segments.size(); ++rank) {
        auto at = std::lower_bound(segments.begin(), segments.end(),
                                   std::make_pair(m_segments[rank], std::uint32_t(0)));
        if (at != segments.end() && at->first == m_segments[rank])
            m_segmentForward[rank] = at->second;
    }
}

} // namespace kvx

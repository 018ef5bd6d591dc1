#pragma once

// The spatial index's pass over the layout's table of segments while the segment grid's cells
// wait and the widths the layout run noted are the segments' (a refresh after a run that kept
// the tree): where an entry's segment goes, and the pass itself in runs that call nothing.
// Only ChartSpatialIndexSegments.cpp includes it.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ChartSegmentTable.h"
#include "Tessarin/HitTest/ChartIndexGrid.h"
#include "Tessarin/HitTest/ChartSegmentWidths.h"
#include "Tessarin/HitTest/IndexBlockJoin.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvx {
class CZTGroupBox;
} // namespace kvx

namespace kvx::spatial_index {

/// Where the table's pass puts an entry's segment (see CChartSpatialIndex::segmentsFromTable):
/// its rank, or one of these.
inline constexpr std::size_t indexEntryPassedOver = SIZE_MAX, indexEntryRankTaken = SIZE_MAX - 1;

/// Half the line width of an entry's segment while the noted widths are the segments': the
/// width noted with the entry (counted into `noted`; none is noted without a model connector),
/// else its model connector's, else a point's.
inline double indexEntryHalfWidth(const CChartSegmentTable::CEntry &entry,
                                  CChartSegmentWidths &widths, std::size_t &noted)
{
    if (!std::isnan(entry.modelWidth)) {
        ++noted;
        return entry.modelWidth / 2;
    }
    return widths.HalfWidthOf(*entry.segment);
}

/// Where an entry's segment goes: its rank (its owner into `owner`), or passed over for an
/// entry of a connector gone, not listed here or no longer listing its place, or a rank
/// taken for one that meets a rank already taken (a connector emptied and filled again
/// within the run) or has no segment, which sends the pass to the lists. `places` by
/// connector number (a node, its first rank and its count), `taken` a bit a rank. Held by
/// value: a pass keeps it in registers.
template <class Place> struct CIndexEntryRanks
{
    const Place *places;
    std::size_t placeCount;
    std::uint64_t *taken;

    std::size_t operator()(const CChartSegmentTable::CEntry &entry, CZTGroupBox *&owner) const
    {
        CZTGroupBox *node = nullptr;
        const std::size_t rank = Unmarked(entry, node);
        if (rank == indexEntryPassedOver || rank == indexEntryRankTaken)
            return rank;
        const std::uint64_t bit = std::uint64_t(1) << (rank % 64);
        if (taken[rank / 64] & bit)
            return indexEntryRankTaken;
        taken[rank / 64] |= bit;
        owner = node;
        return rank;
    }
    /// As the call, but the rank is neither checked nor marked taken (its caller marks a row
    /// of ranks at once: indexTakeRanks).
    std::size_t Unmarked(const CChartSegmentTable::CEntry &entry, CZTGroupBox *&owner) const
    {
        if (entry.connector >= placeCount)
            return indexEntryPassedOver;
        const Place &place = places[entry.connector];
        if (!place.node || entry.index >= place.listed)
            return indexEntryPassedOver;
        if (!entry.segment)
            return indexEntryRankTaken;
        owner = place.node;
        return std::size_t(place.first) + entry.index;
    }
};

/// Where a run of the table's pass over noted widths stopped (indexSegmentsNotedRun): at
/// entry `at` (the entries' count when it took them all), with the rank and owner it found
/// for that entry.
struct CIndexNotedStop
{
    std::size_t at;
    std::size_t rank;
    CZTGroupBox *owner;
};

/// The ranks [from, to) taken in `taken` (a bit a rank); false, taking none, when one was
/// taken already.
inline bool indexTakeRanks(std::uint64_t *taken, std::size_t from, std::size_t to)
{
    while (from < to) {
        const std::size_t word = from / 64, upto = std::min(to, (word + 1) * 64);
        const std::size_t width = upto - from;
        const std::uint64_t bits =
            (width == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << width) - 1) << (from % 64);
        if (taken[word] & bits)
            return false;
        taken[word] |= bits;
        from = upto;
    }
    return true;
}

/// A run of the table's pass while the grid's cells wait and the noted widths are the
/// segments' (see CChartSpatialIndex::segmentsFromTable), from entry `from`: only the table
/// is read, in order. Each entry of a noted width whose rectangle is finite and wider than a
/// line of no width has its segment put at its rank (its owner too when `withOwners`, else
/// `ownerOf` is null) with the rectangle of its ends widened by half the width, made an edge pair
/// at once, and joined to its block's union, kept in registers while the ranks stay in the block.
/// The run stops at any other entry (without a noted width, or a rectangle the grid joins as it
/// stands) for its caller to put, and at an entry that meets a rank taken already. It calls
/// nothing, so that what it keeps stays in registers (across a call the unions would be kept in
/// memory). The segments it put are counted into `taken`. A connector's entries come one after the
/// other in the order of its list: an entry that follows the one before in its connector's list
/// takes the next rank without its place being read again, and the ranks of such a row of entries
/// are marked taken (and checked) together as the row ends; the pass answers as if each entry's
/// rank were checked as it came, since a rank met twice sends the whole pass to the lists wherever
/// it is found.
template <bool withOwners, class Ranks>
[[gnu::noinline]] CIndexNotedStop
indexSegmentsNotedRun(const CChartSegmentTable::CEntry *entries, std::size_t from,
                      std::size_t count, const Ranks ranks, CZTConnectorSegment **segmentOf,
                      CZTGroupBox **ownerOf, CDRect *rectOf, CChartIndexGrid &grid,
                      std::size_t &taken)
{
#if defined(__SSE2__)
    // The union of the block the ranks are in, as CIndexBlockJoin keeps it, in locals (the
    // compiler keeps that object's members in memory here).
    constexpr std::size_t noBlock = SIZE_MAX;
    std::size_t block = noBlock;
    __m128d blockLeast = _mm_set1_pd(HUGE_VAL), blockMost = _mm_set1_pd(-HUGE_VAL);
    const auto joinBlock = [&] {
        if (block != noBlock)
            joinBlockEdges(grid, block, blockLeast, blockMost);
    };
#else
    spatial_index::CIndexBlockJoin blocks(grid);
    const auto joinBlock = [] {};
#endif
    // The row of one connector's entries the pass is in: its first rank, the next one, the
    // end of the connector's ranks, its owner, and the connector and list place (as the
    // entry holds them, side by side: one word, the place its upper half) an entry
    // continuing it has.
    std::size_t rowFrom = 0, next = 0, rowEnd = 0;
    CZTGroupBox *rowOwner = nullptr;
    std::uint64_t rowKey = 0;
    static_assert(offsetof(CChartSegmentTable::CEntry, index) ==
                      offsetof(CChartSegmentTable::CEntry, connector) + sizeof(std::uint32_t) &&
                  std::endian::native == std::endian::little);
    const auto keyOf = [](std::uint32_t connector, std::uint32_t index) {
        return std::uint64_t(connector) | std::uint64_t(index) << 32;
    };
    std::size_t put = 0;
    const CChartSegmentTable::CEntry *const last = entries + count;
    for (const CChartSegmentTable::CEntry *at = entries + from; at != last; ++at) {
        const CChartSegmentTable::CEntry &entry = *at;
        const auto e = [&] { return std::size_t(at - entries); };
        std::uint64_t key;
        std::memcpy(&key, &entry.connector, sizeof key);
        std::size_t rank;
        if (key == rowKey && next < rowEnd && entry.segment) {
            rank = next++;
        } else {
            CZTGroupBox *owner = nullptr;
            rank = ranks.Unmarked(entry, owner);
            if (rank == indexEntryPassedOver)
                continue;
            if (rank == indexEntryRankTaken || !indexTakeRanks(ranks.taken, rowFrom, next)) {
                joinBlock();
                taken += put;
                return {e(), indexEntryRankTaken, owner};
            }
            rowFrom = rank;
            next = rank + 1;
            rowEnd = rank + (ranks.places[entry.connector].listed - entry.index);
            rowOwner = owner;
        }
        rowKey = key + keyOf(0, 1);
        const double half = entry.modelWidth / 2;
        // The ends put in order as NormalizeRect orders them (the lesser first, an undefined
        // comparison leaving them as they are), then widened: with a width above 0 the finite
        // edges stay in order. A width not noted (NaN) stops the run as one of no width does.
#if defined(__SSE2__)
        // min_pd and max_pd answer their second operand unless the first is less (greater):
        // std::min(start, end) and std::max(end, start), bit for bit.
        const __m128d start = _mm_loadu_pd(&entry.start.x), end = _mm_loadu_pd(&entry.end.x);
        const __m128d widen = _mm_set1_pd(half);
        const __m128d least = _mm_sub_pd(_mm_min_pd(end, start), widen);
        const __m128d most = _mm_add_pd(_mm_max_pd(start, end), widen);
        if (!(half > 0.0) || !edgesFinite(least, most)) {
            joinBlock();
            taken += put;
            if (!indexTakeRanks(ranks.taken, rowFrom, next))
                return {e(), indexEntryRankTaken, rowOwner};
            return {e(), rank, rowOwner};
        }
        CDRect &rect = rectOf[rank];
        _mm_storeu_pd(&rect.left, least);
        _mm_storeu_pd(&rect.right, most);
        if (rank / CChartIndexGrid::blockSize != block) {
            joinBlock();
            block = rank / CChartIndexGrid::blockSize;
            blockLeast = least;
            blockMost = most;
        } else {
            blockLeast = _mm_min_pd(least, blockLeast);
            blockMost = _mm_max_pd(most, blockMost);
        }
#else
        const CDRect rect(std::min(entry.start.x, entry.end.x) - half,
                          std::min(entry.start.y, entry.end.y) - half,
                          std::max(entry.end.x, entry.start.x) + half,
                          std::max(entry.end.y, entry.start.y) + half);
        if (!(half > 0.0) || !CChartIndexGrid::IsFinite(rect)) {
            taken += put;
            if (!indexTakeRanks(ranks.taken, rowFrom, next))
                return {e(), indexEntryRankTaken, rowOwner};
            return {e(), rank, rowOwner};
        }
        rectOf[rank] = rect;
        blocks.JoinOrdered(rank, rect);
#endif
        segmentOf[rank] = entry.segment;
        if constexpr (withOwners)
            ownerOf[rank] = rowOwner;
        ++put;
    }
    joinBlock();
    taken += put;
    if (!indexTakeRanks(ranks.taken, rowFrom, next))
        return {count, indexEntryRankTaken, nullptr};
    return {count, 0, nullptr};
}

/// The table's pass while the grid's cells wait and the noted widths are the segments' (see
/// CChartSpatialIndex::segmentsFromTable): runs of indexSegmentsNotedRun, and each entry they
/// stop at put here as the pass puts it (its width asked of the model when none was noted,
/// its rectangle joined to its block's union in the grid or made a candidate of every query),
/// the segments put counted into `taken`, those that took a noted width into `noted`. False
/// when an entry meets a rank taken already.
template <class Ranks>
[[gnu::noinline]] bool
indexSegmentsWhileWaiting(const CChartSegmentTable::CEntry *entries, std::size_t count,
                          const Ranks ranks, CZTConnectorSegment **segmentOf, CZTGroupBox **ownerOf,
                          CDRect *rectOf, CChartIndexGrid &grid, CChartSegmentWidths &widths,
                          std::size_t &taken, std::size_t &noted)
{
    noted = 0;
    for (std::size_t from = 0;;) {
        const std::size_t before = taken;
        const CIndexNotedStop stop =
            ownerOf ? indexSegmentsNotedRun<true>(entries, from, count, ranks, segmentOf, ownerOf,
                                                  rectOf, grid, taken)
                    : indexSegmentsNotedRun<false>(entries, from, count, ranks, segmentOf, ownerOf,
                                                   rectOf, grid, taken);
        noted += taken - before;
        if (stop.rank == indexEntryRankTaken)
            return false;
        if (stop.at == count)
            return true;
        const CChartSegmentTable::CEntry &entry = entries[stop.at];
        const double half = indexEntryHalfWidth(entry, widths, noted);
        segmentOf[stop.rank] = entry.segment;
        if (ownerOf)
            ownerOf[stop.rank] = stop.owner;
        const CDRect rect(std::min(entry.start.x, entry.end.x) - half,
                          std::min(entry.start.y, entry.end.y) - half,
                          std::max(entry.end.x, entry.start.x) + half,
                          std::max(entry.end.y, entry.start.y) + half);
        rectOf[stop.rank] = rect;
        const bool finite = CChartIndexGrid::IsFinite(rect);
        if (finite && half > 0.0)
            grid.JoinOrderedBlock(stop.rank, rect);
        else
            grid.JoinBlock(stop.rank, rect);
        if (!finite)
            grid.always.push_back(std::uint32_t(stop.rank));
        ++taken;
        from = stop.at + 1;
    }
}
} // namespace kvx::spatial_index

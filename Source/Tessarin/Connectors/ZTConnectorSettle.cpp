// CZTConnector's segments settled and moved by the layout run's extents walk: the waiting
// takings settled as the walk moves the connector (SettleMoving), the moves of segments already
// placed (OffsetSegments), and the takings written ahead at their final places (SettleAhead).

#include "Tessarin/Connectors/SegmentsAhead_p.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <cassert>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvx {

namespace {

/// A taken segment's rectangle as placeTaken makes it (its ends' box widened by its line's
/// width), then its ends and rectangle moved by each of the `count` deltas in turn, as
/// OffsetSegments moves them. `before` gets the rectangle before the moves, `rect` after them.
void makeAndMoveTaken(const CDPoint *deltas, int count, double width, CDPoint &start, CDPoint &end,
                      CDRect &before, CDRect &rect)
{
    rect = CDRect(start.x, start.y, end.x, end.y);
    rect.NormalizeRect();
    rect.InflateRect(width, width);
    before = rect;
    for (int turn = 0; turn < count; ++turn) {
        const CDPoint delta = deltas[turn];
        start += delta;
        end += delta;
        rect.OffsetRect(delta);
    }
}

#if defined(__SSE2__)
/// A rectangle as its lesser edges (left, top) and its greater ones (right, bottom), two
/// coordinates a register: the taking's rectangles made, moved and united with the same
/// operations on the same values as CDRect's, two at a time.
class CTakenEdges
{
public:
    CTakenEdges() = default;
    explicit CTakenEdges(const CDRect &rect)
        : m_least(_mm_loadu_pd(&rect.left))
        , m_most(_mm_loadu_pd(&rect.right))
    {}
    CTakenEdges(__m128d least, __m128d most)
        : m_least(least)
        , m_most(most)
    {}
    /// UnionRect: a coordinate of `other` taken only where it is less (lesser edges) or
    /// greater (greater ones), as std::min and std::max take it.
    void Unite(const CTakenEdges &other)
    {
        m_least = _mm_min_pd(other.m_least, m_least);
        m_most = _mm_max_pd(other.m_most, m_most);
    }
    void Offset(__m128d delta)
    {
        m_least = _mm_add_pd(m_least, delta);
        m_most = _mm_add_pd(m_most, delta);
    }
    void Write(CDRect &rect) const
    {
        _mm_storeu_pd(&rect.left, m_least);
        _mm_storeu_pd(&rect.right, m_most);
    }

private:
    __m128d m_least;
    __m128d m_most;
};

/// The moves taken ahead, applied to a taken segment as makeAndMoveTaken applies them.
class CTakenMoves
{
public:
    /// The count of moves known only when the taking runs.
    static constexpr int any = -1;

    /// The first `count` of `deltas` (the room's every one loaded: a loop up to the count
    /// would be a call to copy them).
    CTakenMoves(const CDPoint (&deltas)[CChartSegmentTable::movesAheadRoom], int count)
        : m_count(count)
    {
        for (int turn = 0; turn < CChartSegmentTable::movesAheadRoom; ++turn)
            m_deltas[turn] = _mm_loadu_pd(&deltas[turn].x);
    }
    /// makeAndMoveTaken, the moves' count `known` (or any: m_count).
    template <int known>
    void MakeAndMove(double width, CDPoint &start, CDPoint &end, CTakenEdges &before,
                     CTakenEdges &rect) const
    {
        __m128d from = _mm_loadu_pd(&start.x), to = _mm_loadu_pd(&end.x);
        // NormalizeRect swaps a pair of coordinates where the end's is less: the lesser is
        // the end's only then, the greater the start's only then.
        const __m128d widths = _mm_set1_pd(width);
        rect = CTakenEdges(_mm_sub_pd(_mm_min_pd(to, from), widths),
                           _mm_add_pd(_mm_max_pd(from, to), widths));
        before = rect;
        const int count = known == any ? m_count : known;
        for (int turn = 0; turn < count; ++turn) {
            const __m128d delta = m_deltas[turn];
            from = _mm_add_pd(from, delta);
            to = _mm_add_pd(to, delta);
            rect.Offset(delta);
        }
        _mm_storeu_pd(&start.x, from);
        _mm_storeu_pd(&end.x, to);
    }

private:
    __m128d m_deltas[CChartSegmentTable::movesAheadRoom];
    int m_count;
};
#else
/// The taking's rectangles as CDRect makes, moves and unites them.
class CTakenEdges
{
public:
    CTakenEdges() = default;
    explicit CTakenEdges(const CDRect &rect)
        : m_rect(rect)
    {}
    void Unite(const CTakenEdges &other) { m_rect.UnionRect(other.m_rect); }
    void Write(CDRect &rect) const { rect = m_rect; }

private:
    friend class CTakenMoves;
    CDRect m_rect;
};

class CTakenMoves
{
public:
    static constexpr int any = -1;

    CTakenMoves(const CDPoint (&deltas)[CChartSegmentTable::movesAheadRoom], int count)
        : m_deltas(deltas)
        , m_count(count)
    {}
    template <int known>
    void MakeAndMove(double width, CDPoint &start, CDPoint &end, CTakenEdges &before,
                     CTakenEdges &rect) const
    {
        makeAndMoveTaken(m_deltas, m_count, width, start, end, before.m_rect, rect.m_rect);
    }

private:
    const CDPoint *m_deltas;
    int m_count;
};
#endif

} // namespace

bool CZTConnector::settleWaiting(const CDPoint *deltas, int count, CDRect *before)
{
    IElementHost *chart = nullptr;
    std::uint32_t slot = 0;
    CChartSegmentTable *segmentTable = takeDeferred(chart, slot);
    if (!segmentTable)
        return false;
    CZTConnectorSegment *const *list = m_list->segments();
    const int live = m_live;
    const CSegmentsAhead segments(list, live);
    const std::uint32_t layoutRun = segmentTable->DeferredLayoutRun();
    const std::uint32_t epoch = segmentTable->DeferredEpoch();
    // Each segment as the taking leaves it (takeReserved's state, entry and rectangle),
    // united as GetSegmentsRect unites the segments before or after the move, then moved as
    // offsetByConnector moves it: its ends and rectangle made and moved before they are
    // written, each once, and its entry written once, with its ends as they end.
    CDRect every;
    const auto unite = [&every](int i, const CDRect &rect) {
        if (i == 0)
            every = rect;
        else
            every.UnionRect(rect);
    };
    bool freeForm = false;
    for (int i = 0; i < live; ++i) {
        segments.Next(i);
        CZTConnectorSegment *kept = list[i];
        const std::uint32_t entry = slot + std::uint32_t(i);
        CDPoint start, end;
        segmentTable->ReservedEnds(entry, start, end);
        takeKeptState(kept, chart);
        segmentTable->EnterReserved(entry, kept->m_tableMark);
        // placeTaken's rectangle, then moved.
        CDRect placed, rect;
        makeAndMoveTaken(deltas, count, kept->takenWidth(chart, layoutRun, epoch, segmentTable),
                         start, end, placed, rect);
        if (before)
            unite(i, placed);
        kept->m_start = start;
        kept->m_end = end;
        kept->m_drawRect = rect;
        if (!before)
            unite(i, rect);
        freeForm = freeForm || kept->FreeForm();
        segmentTable->SetEnds(kept->m_tableMark, kept, start, end, true);
    }
    // The union kept as GetSegmentsRect keeps it (every segment is in the run's table now),
    // moved as OffsetSegments moves it.
    SBound &bound = m_list->bound;
    if (before) {
        *before = every;
        for (int turn = 0; turn < count; ++turn)
            every.OffsetRect(deltas[turn]);
    }
    bound.rect = every;
    bound.changes = segmentTable->Changes();
    bound.run = segmentTable->Run();
    bound.freeForm = freeForm;
    segmentTable->NoteWrittenMoving(live);
    m_deferredRun = movedAhead;
    return true;
}

void CZTConnector::offsetSegments(const CDPoint *deltas, int count)
{
    if (m_deferredRun == movedAhead) {
        // SettleMoving made this move.
        m_deferredRun = 0;
        return;
    }
    settle();
    int first = 0;
    if (m_writtenAhead != 0) {
        // The segments the takings wrote at their final places have made the moves taken
        // ahead (the first move of the connector in their run is those moves).
        first = writtenAhead(nullptr);
        m_writtenAhead = 0;
        if (first > 0) {
#ifndef NDEBUG
            const CChartSegmentTable::SMovesAhead &ahead = table()->MovesAhead();
            assert(count == ahead.count);
            for (int turn = 0; turn < count; ++turn)
                assert(deltas[turn].x == ahead.deltas[turn].x &&
                       deltas[turn].y == ahead.deltas[turn].y);
#endif
            if (first < m_live)
                dropBound();
        }
    }
    // The segments lie apart: all of them are asked for before the first moves.
    for (int i = first; i < m_live; ++i) {
        // A move writes the segment's first two lines.
        const auto *segment = reinterpret_cast<const char *>(at(i));
        __builtin_prefetch(segment, 1);
        __builtin_prefetch(segment + 64, 1);
    }
    // The segments' chart's table, asked again only where a segment's chart is another.
    IElementHost *chart = nullptr;
    CChartSegmentTable *table = nullptr;
    for (int i = first; i < m_live; ++i) {
        CZTConnectorSegment *segment = at(i);
        if (segment->GetChart() != chart) {
            chart = segment->GetChart();
            table = chart ? &chart->SegmentTable() : nullptr;
        }
        segment->offsetByConnector(deltas, count, table);
    }
    // The kept union moves as the segments did, delta by delta (rounding keeps the order of
    // coordinates moved alike, so it stays their union to the last bit).
    if (first == 0 && m_live > 0 && m_list->bound.run != 0)
        for (int turn = 0; turn < count; ++turn)
            m_list->bound.rect.OffsetRect(deltas[turn]);
}

int CZTConnector::writtenAhead(const CChartSegmentTable *segmentTable) const
{
    if (!m_list || m_writtenAhead == 0)
        return 0;
    if (!segmentTable)
        segmentTable = table();
    // A count another run left (or this one's, once its moves are made) is no longer one.
    if (!segmentTable || segmentTable->MovesAhead().run == 0 ||
        m_tableMark.run != segmentTable->MovesAhead().run)
        return 0;
    return int(std::min<std::uint32_t>(m_writtenAhead, std::uint32_t(m_live)));
}

bool CZTConnector::takeAhead(CChartSegmentTable &segmentTable, IElementHost *chart,
                             std::uint32_t generation, std::uint32_t layoutRun, std::uint32_t epoch,
                             const CDPoint *ends, int taken)
{
    // Only after segments all written so (or none): a segment made here in between, at the
    // engine's place, is moved by the walk with every one after it.
    const int before = writtenAhead(&segmentTable);
    if (before != m_live || m_deferredTaking != 0)
        return false;
    const CChartSegmentTable::SMovesAhead &ahead = segmentTable.MovesAhead();
    CZTConnectorSegment *const *list = m_list->segments() + m_live;
    prefetchTaking(taken);
    const CSegmentsAhead segments(list, taken);
    // What holds for the whole taking, taken once: the table's run and the connector's number
    // in it (each segment's EnterTable), the table's count of entries, the moves, whether a
    // segment's noted width is answered from its note (takenWidth: the segment's mark is then
    // of the run `generation`), and the room of the written bits.
    segmentTable.EnterConnector(generation, m_tableMark);
    const std::uint32_t connector = m_tableMark.slot;
    std::uint32_t entries = segmentTable.EntryCount();
    const int count = ahead.count;
    const bool notesRun = layoutRun == generation && epoch != 0;
    std::uint64_t *const writtenBits = segmentTable.ReserveWrittenAhead(taken);
    // Whether the table notes the widths of the epoch: asked at the first width noted, and
    // the same answer after it (only the first width noted in a run sets the table's epoch).
    int notesWidths = -1;
    // The two unions (the table's before the moves, the connector's after them), united in
    // turn as each segment's rectangles are made, and written once.
    SBound &bound = m_list->bound;
    bool freeForm = before > 0 && bound.freeForm;
    const bool placedNull = ahead.beforeNull;
    CTakenEdges placedAll(ahead.before), every(bound.rect);
    const CTakenMoves moves(ahead.deltas, count);
    // The segments, with the moves' count known where it is one of the usual ones (the loop
    // over the moves unrolled, the moves kept in registers).
    const auto takeEach = [&]<int known>() {
        for (int i = 0; i < taken; ++i) {
            segments.Next(i);
            CZTConnectorSegment *kept = list[i];
            // The segments the walk takes next nearly always follow this one in memory (see
            // prefetchTaking): the two lines a taking writes of the slot `far` segments on
            // are asked for by their address alone, without waiting for the list's line,
            // which the asking of the list's own next ones does. A hint: a slot holding
            // another segment, or none, changes no value.
            constexpr std::size_t far = 24 * sizeof(CZTConnectorSegment);
            __builtin_prefetch(reinterpret_cast<const char *>(kept) + far, 1);
            __builtin_prefetch(reinterpret_cast<const char *>(kept) + far + 64, 1);
            // Its entry is written at the table's end (EnterTaken), where the entries of the
            // takings after it follow: the line of the one 32 places on is asked for too.
            segmentTable.PrefetchEntryAhead(32);
            const auto index = std::uint32_t(before + i);
            // As TakeMadeSegments writes it (placeTaken's ends and rectangle), then moved as
            // the walk's OffsetSegments would move it: its ends and rectangle made and moved
            // before they are written, each once, and its entry written once, with its ends
            // as they end and the width noted. A width the segment has no note of is asked as
            // takenWidth asks it, of the segment entered already (rare: a segment taken the
            // first time as made).
            double width;
            bool noted = false;
            if (notesRun) [[likely]]
                noted = takeKeptNoted(kept, chart, width);
            else
                takeKeptState(kept, chart);
            CDPoint start = ends[2 * i], end = ends[2 * i + 1];
            CChartSegmentTable::CEntry *entry = nullptr;
            if (!noted) [[unlikely]] {
                entry = &segmentTable.EnterTakenCounted(generation, entries, connector, *kept,
                                                        kept->m_tableMark, index, start, end,
                                                        std::numeric_limits<double>::quiet_NaN());
                width = kept->takenWidth(chart, layoutRun, epoch, &segmentTable);
            }
            CTakenEdges placed, rect;
            moves.MakeAndMove<known>(width, start, end, placed, rect);
            kept->m_start = start;
            kept->m_end = end;
            rect.Write(kept->m_drawRect);
            if (entry) [[unlikely]] {
                entry->start = start;
                entry->end = end;
            } else {
                if (notesWidths < 0)
                    notesWidths = segmentTable.NotesWidthsOf(epoch) ? 1 : 0;
                segmentTable.EnterTakenCounted(
                    generation, entries, connector, *kept, kept->m_tableMark, index, start, end,
                    notesWidths != 0 ? width : std::numeric_limits<double>::quiet_NaN());
            }
            CChartSegmentTable::NoteWrittenBit(writtenBits, kept->m_tableMark.slot);
            if (i == 0 && placedNull)
                placedAll = placed;
            else
                placedAll.Unite(placed);
            // The union the walk keeps for the connector (SettleAhead), as GetSegmentsRect
            // unites the moved segments.
            if (i == 0 && before == 0)
                every = rect;
            else
                every.Unite(rect);
            freeForm = freeForm | kept->FreeForm();
        }
    };
    switch (count) {
    case 1:
        takeEach.template operator()<1>();
        break;
    case 2:
        takeEach.template operator()<2>();
        break;
    case 3:
        takeEach.template operator()<3>();
        break;
    default:
        takeEach.template operator()<CTakenMoves::any>();
        break;
    }
    m_live += taken;
    CDRect placedRect;
    placedAll.Write(placedRect);
    segmentTable.NoteWrittenAheadTaking(placedRect, taken, before == 0);
    every.Write(bound.rect);
    bound.freeForm = freeForm;
    m_writtenAhead = std::uint32_t(m_live);
    segmentTable.NoteWrittenMoving(taken);
    return true;
}

CZTConnector::EAhead CZTConnector::settleWrittenAhead(const CDPoint *deltas, int count,
                                                      CDRect *before)
{
    CChartSegmentTable *segmentTable = table();
    const int ahead = writtenAhead(segmentTable);
    if (ahead == 0)
        return EAhead::None;
    SBound &bound = m_list->bound;
    m_writtenAhead = 0;
    // The walk's next move (OffsetSegments) is the one made here.
    m_deferredRun = movedAhead;
    if (ahead == m_live) {
        // Nothing changed the segments since their takings wrote them and their union (the
        // table's MovesAhead().broken, checked before the walk): it is kept from here.
        bound.changes = segmentTable->Changes();
        bound.run = segmentTable->Run();
        return EAhead::Whole;
    }
    // Segments made after those, at the engine's places: moved as OffsetSegments moves them.
    // The union is made again when next asked.
    ++segmentTable->AheadCounts().later;
    dropBound();
    CZTConnectorSegment *const *list = m_list->segments();
    const CSegmentsAhead segments(list + ahead, m_live - ahead);
    for (int i = ahead; i < m_live; ++i) {
        segments.Next(i - ahead);
        CZTConnectorSegment *segment = list[i];
        if (before) {
            if (i == ahead)
                *before = segment->GetDrawRect();
            else
                before->UnionRect(segment->GetDrawRect());
        }
        segment->offsetByConnector(deltas, count, segmentTable);
    }
    return EAhead::Later;
}

} // namespace kvx

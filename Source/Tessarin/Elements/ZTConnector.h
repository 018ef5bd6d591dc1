#pragma once

// CZTConnector: the connector segments of one group box, joining it to its children, in the
// order the outline engine made them. It owns its segments and draws them: all their shadows
// first, then all their lines, so that no shadow falls across a line of the same connector.
// Every group box holds one, so it is declared here with the node; what it does with its
// segments is the connectors' (Connectors/ZTConnector.cpp).

#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ChartSegmentTable.h"

#include <cstddef>
#include <cstdint>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class CChartSegmentTable;
class CViewInfo;
class CZTConnectorSegment;
class CZTGroupBox;
class IElementHost;
class XChConnector;

namespace nsLayout {
class ISegment;
}

class CZTConnector
{
public:
    explicit CZTConnector(CZTGroupBox *owner)
        : m_owner(owner)
    {}
    ~CZTConnector();
    CZTConnector(const CZTConnector &) = delete;
    CZTConnector &operator=(const CZTConnector &) = delete;

    CZTGroupBox *GetOwner() const { return m_owner; }
    /// Makes a segment over `connector` (may be null) for the owner's chart, appends it and
    /// answers it.
    nsLayout::ISegment *NewSegment(CConnectorRef connector);
    int SegmentCount() const { return m_live; }
    /// The segment at `index`; null when there is none.
    CZTConnectorSegment *SegmentAt(int index) const;
    /// Where the segments are listed (SegmentCount of them), for a reader that asks for
    /// their memory ahead; null before the first segment.
    CZTConnectorSegment *const *SegmentList() const
    {
        settle();
        return m_list ? m_list->segments() : nullptr;
    }
    /// Where the connector stands in its chart's table of segments (CChartSegmentTable).
    const CChartSegmentTable::CMark &TableMark() const { return m_tableMark; }
    /// The segment showing `connector`; null when none does.
    CZTConnectorSegment *FindSegment(const XChConnector *connector) const;
    /// What a maker noted of the segments it made here last (see NoteMade): their number and
    /// a digest of what decided them, in one segments epoch; the run that last took them as
    /// they were (TakeMadeSegment).
    struct SMadeShape
    {
        std::uint32_t epoch = 0; ///< 0: nothing noted, or made since by another way
        std::uint32_t keptRun = 0;
        std::uint64_t shape = 0;
        int count = 0;
        /// The split of the children about the stem the making had (-1: none noted).
        int split = -1;
    };
    /// Nothing noted without segments.
    const SMadeShape &MadeShape() const;
    /// Notes that the `count` segments now listed were made by one maker's step whose inputs
    /// other than places `shape` digests, in segments epoch `epoch`. Any NewSegment forgets it.
    void NoteMade(std::uint32_t epoch, std::uint64_t shape, int count)
    {
        if (!m_list)
            return;
        SMadeShape &made = madeShape();
        made.epoch = epoch;
        made.shape = shape;
        made.count = count;
        made.split = -1;
    }
    /// Notes the split of the maker's children about the stem with the making's note.
    void NoteMadeSplit(int split)
    {
        if (m_list)
            madeShape().split = split;
    }
    /// Lists the first 2 `children` + 1 segments of the last making, made with its children
    /// split at `splitThen` about the stem (the drop and bar of each child left of it in
    /// their order, then of those right of it from the last, then the stem), in the order a
    /// making split at `split` makes them, and chains each drop and the stem after the segment
    /// now listed before it (the first drop after none), as a making chains a tree whose
    /// children bring no chain of their own; each bar still follows its own drop. The note
    /// is left as it was: the segments are then taken as made (TakeMadeSegments). Only where
    /// MadeAlike answered them.
    void ListForSplit(int children, int splitThen, int split);
    /// Whether the next `count` segments listed may be taken as the last making left them:
    /// nothing listed yet in this run, `count` noted with `shape` in `epoch` (never 0).
    bool MadeAlike(std::uint32_t epoch, std::uint64_t shape, int count) const
    {
        if (epoch == 0 || m_live != 0 || !m_list)
            return false;
        const SMadeShape &made = madeShape();
        return made.epoch == epoch && made.shape == shape && made.count == count &&
               static_cast<std::uint32_t>(count) <= m_made;
    }
    /// The next segment of the last making, as that making left it (chain, caps, flags, line
    /// style and model connector), listed again and entered in the run's table as NewSegment
    /// enters a segment; its ends are the caller's to set. Null when none is kept. `run`
    /// notes the run that took it.
    nsLayout::ISegment *TakeMadeSegment(std::uint32_t run);
    /// The next `count` segments of the last making taken in turn as TakeMadeSegment takes
    /// each, the i-th given the ends `ends[2 i]`, `ends[2 i + 1]` as Segment gives them; the
    /// chart's run state asked once for all. Answers how many were taken (fewer when fewer
    /// are kept). While the chart's table defers takings, what the taking writes of the
    /// segments and their entries waits for the first reader of the segments (every one
    /// of this class's questions about them, and the table's entries), which writes it as
    /// it would have been written here, the segments' first touch in the run.
    int TakeMadeSegments(std::uint32_t run, const CDPoint *ends, int count);
    /// Writes a waiting taking (see TakeMadeSegments); nothing without one.
    void SettleTaking() { settle(); }
    /// For a walk that next moves the connector by each of the `count` deltas in turn
    /// (OffsetSegments, which then moves nothing more) and asks for its segments' union:
    /// a waiting taking is written with that move made, each segment written once, and the
    /// union kept as GetSegmentsRect and the move would keep it. With `before` (not null)
    /// it receives the union before the move, as GetSegmentsRect(true) answers it then;
    /// false (nothing done) without a waiting taking.
    bool SettleMoving(const CDPoint *deltas, int count, CDRect *before)
    {
        // Most connectors a walk meets hold no waiting taking: answered without a call.
        return m_deferredTaking != 0 && settleWaiting(deltas, count, before);
    }
    /// What SettleAhead found of the segments.
    enum class EAhead : std::uint8_t {
        None,  ///< none was written at its final place
        Whole, ///< every one was, and the kept union is theirs
        Later, ///< some were made after those (unmoved), moved now
    };
    /// For the walk that makes the moves the chart's table took ahead (its MovesAhead,
    /// `count` deltas `deltas`), in place of SettleMoving: segments the takings wrote at
    /// their final places are left, those made after them in the connector moved, and the
    /// walk's next OffsetSegments moves nothing more. With Later and `before` (not null),
    /// `before` receives the union of the moved ones before the move.
    EAhead SettleAhead(const CDPoint *deltas, int count, CDRect *before)
    {
        // Nothing written ahead (a leaf's empty connector, mostly): answered without a call.
        if (m_writtenAhead == 0 || !m_list)
            return EAhead::None;
        return settleWrittenAhead(deltas, count, before);
    }
    /// Whether the connector holds nothing a moving walk settles, moves or unites (no segment,
    /// no waiting taking, nothing written ahead, no move made ahead: a leaf's, mostly):
    /// SettleAhead then answers None, SettleMoving false, OffsetSegments moves nothing and
    /// GetSegmentsRect answers the zero rectangle.
    bool HoldsNothing() const
    {
        return m_live == 0 && m_deferredTaking == 0 && m_writtenAhead == 0 &&
               m_deferredRun != movedAhead;
    }
    /// Whether a taking waits (for the tests).
    bool TakingWaits() const { return m_deferredTaking != 0; }
    /// Asks for the memory a later MadeAlike and taking read first (the list's head and the
    /// making's note), without waiting for it.
    void PrefetchMade() const
    {
        if (!m_list)
            return;
        __builtin_prefetch(m_list);
        __builtin_prefetch(m_list->segments() + m_room);
    }
    /// Asks for the list's head (the kept union and the first segments' addresses) ahead of
    /// a walk that moves the segments or unites their rectangles, without waiting for it.
    void PrefetchList() const
    {
        if (m_list && m_live > 0)
            __builtin_prefetch(m_list, 1);
        if (m_deferredTaking != 0)
            prefetchDeferred(false);
    }
    /// Asks for the first lines of every segment a move writes, ahead of the move; the list's
    /// addresses are read.
    void PrefetchSegments() const
    {
        if (!m_list)
            return;
        if (m_deferredTaking != 0)
            prefetchDeferred(true);
        else if (m_writtenAhead != 0 && m_writtenAhead == std::uint32_t(m_live))
            return; // written at their final places by the takings
        CZTConnectorSegment *const *list = m_list->segments();
        for (int i = 0; i < m_live; ++i) {
            const auto *segment = reinterpret_cast<const char *>(list[i]);
            __builtin_prefetch(segment, 1);
            __builtin_prefetch(segment + 64, 1);
        }
    }
    /// Drops every segment. Their storage is kept for the segments made next (a layout makes
    /// its segments again each time, in the same order) and freed with the connector; nothing
    /// but the count is touched.
    void Clear();
    void OffsetSegments(const CDPoint &delta) { OffsetSegments(&delta, 1); }
    /// Moves every segment by each of the `count` deltas of `deltas` in turn (as that many
    /// moves would leave it), in one pass over the segments.
    void OffsetSegments(const CDPoint *deltas, int count)
    {
        // Nothing to move and nothing noted to end (most connectors: a leaf's): no call.
        if (!HoldsNothing())
            offsetSegments(deltas, count);
    }
    /// The union of the segments' draw rectangles (free-form segments only with `all`);
    /// all zero without segments. With `move` each rectangle as a move of the segment by it
    /// would leave it (the union of the rectangles moved, to the last bit).
    /// A layout run asks it in more than one walk: the union of all the segments is kept
    /// from the first ask when every segment is entered in the table's run, while the table
    /// counts no change of a segment since (its ends set, its flags' free-form bit, its state
    /// copied over or made again but by this connector) and the connector made no segment. The
    /// connector's own moves move the kept union with the segments, exactly: coordinates moved
    /// alike by one rounded addition keep their order.
    CDRect GetSegmentsRect(bool all, const CDPoint *move = nullptr) const
    {
        // Without segments and without a waiting taking (most connectors: a leaf's) the
        // answer needs no call.
        if (m_live == 0 && m_deferredTaking == 0) {
            if (m_list)
                m_list->bound.answered = false;
            return CDRect();
        }
        return segmentsRectKept(all, move);
    }
    /// What GetSegmentsRect(all) answers from the kept union, for the walk that has just
    /// settled the connector and made its move (SettleMoving true, SettleAhead Whole) with no
    /// change since: that union as the settling kept it, without asking the chart's table
    /// again. False (`rect` left) where GetSegmentsRect would not answer from it.
    bool SettledSegmentsRect(bool all, CDRect &rect) const
    {
        if (m_live == 0 || m_tableMark.run == 0)
            return false;
        SBound &kept = m_list->bound;
        if (kept.run == 0 || (!all && kept.freeForm))
            return false;
        kept.answered = true;
        rect = kept.rect;
        return true;
    }
    /// Whether the last GetSegmentsRect answered from the kept union (for the tests).
    bool SegmentsRectWasKept() const { return m_list && m_list->bound.answered; }
    /// The shadow pass over the segments long enough to see, with the shadow of the first of
    /// them for all, then the line pass over every segment.
    void RenderSegments(zt::gfx::Canvas *graphics, CViewInfo *view) const;

private:
    /// The union of every segment's draw rectangle, kept for a layout run (GetSegmentsRect).
    struct SBound
    {
        CDRect rect;
        /// The chart table's count of changes it holds for (with run 0: none kept).
        std::uint64_t changes = 0;
        std::uint32_t run = 0;
        /// Some segment is free-form: the union without them is not the kept one.
        bool freeForm = false;
        /// The last ask was answered from it.
        bool answered = false;
    };
    static_assert(sizeof(SBound) == 48, "the kept union and the first two addresses share a line");
    /// The segments' list in one allocation: the kept union first, so that a walk asking for
    /// the rectangle reads the line it would read for the first segments' addresses, then
    /// room for `m_room` segments' addresses, then what the last making noted (SMadeShape,
    /// read by the connecting walk alone).
    struct SList
    {
        SBound bound;
        CZTConnectorSegment **segments()
        {
            return reinterpret_cast<CZTConnectorSegment **>(this + 1);
        }
        CZTConnectorSegment *const *segments() const
        {
            return reinterpret_cast<CZTConnectorSegment *const *>(this + 1);
        }
    };
    static_assert(sizeof(SList) % alignof(CZTConnectorSegment *) == 0);

    /// The table of the owner's chart; null without a chart.
    CChartSegmentTable *table() const;
    /// Writes a waiting taking, before anything reads the segments.
    void settle() const
    {
        if (m_deferredTaking != 0)
            settleDeferred();
    }
    void settleDeferred() const;
    /// Ends the waiting taking: the chart and the first slot of its segments, and the
    /// table; null when it no longer waits there.
    CChartSegmentTable *takeDeferred(IElementHost *&chart, std::uint32_t &slot) const;
    /// Asks for a waiting taking's note, or (`entries`, once the note has come) its first
    /// entries.
    void prefetchDeferred(bool entries) const;
    /// Takes `count` segments from the m_live-th waiting (TakeMadeSegments); false when
    /// the table does not defer them here.
    bool deferTaking(CChartSegmentTable *table, std::uint32_t generation,
                     std::uint32_t layoutRun, std::uint32_t epoch, const CDPoint *ends,
                     int count);
    CDRect segmentsRect(bool all, const CDPoint *move) const;
    /// GetSegmentsRect with segments or a waiting taking.
    CDRect segmentsRectKept(bool all, const CDPoint *move) const;
    /// OffsetSegments with segments, or a taking or a move to end.
    void offsetSegments(const CDPoint *deltas, int count);
    /// SettleMoving with a waiting taking.
    bool settleWaiting(const CDPoint *deltas, int count, CDRect *before);
    /// SettleAhead with something written ahead noted.
    EAhead settleWrittenAhead(const CDPoint *deltas, int count, CDRect *before);
    /// How many of the first segments were written at their final places in the moves' run
    /// of `segmentTable` (null: the owner's chart's), while that run's moves are taken
    /// ahead; 0 otherwise.
    int writtenAhead(const CChartSegmentTable *segmentTable) const;
    /// Forgets what an earlier run wrote ahead, at the first segment the layout run
    /// `generation` enters.
    void forgetEarlierAhead(std::uint32_t generation)
    {
        if (m_writtenAhead != 0 && m_tableMark.run != generation)
            m_writtenAhead = 0;
    }
    /// TakeMadeSegments while `segmentTable` takes the moves ahead: the `taken` segments
    /// written at their final places; false (nothing done) where they may not be.
    bool takeAhead(CChartSegmentTable &segmentTable, IElementHost *chart, std::uint32_t generation,
                   std::uint32_t layoutRun, std::uint32_t epoch, const CDPoint *ends, int taken);
    /// Asks for the segments a taking of `taken` from the m_live-th writes, and the ones
    /// after them.
    void prefetchTaking(int taken) const;
    /// Room for one segment more than made (the list's size doubled, the addresses kept).
    void grow();
    static std::size_t listBytes(std::uint32_t room);
    CZTConnectorSegment *at(int index) const { return m_list->segments()[index]; }
    /// The making's note behind the list's room; only with a list.
    SMadeShape &madeShape() const
    {
        return *reinterpret_cast<SMadeShape *>(m_list->segments() + m_room);
    }
    void dropBound()
    {
        if (m_list)
            m_list->bound.run = 0;
    }
    /// A segment of the last making taken again (the m_live-th, just counted) for `chart`:
    /// the element's state as Remake leaves it, listed in the chart's `table` (of layout
    /// generation `generation`) as NewSegment lists a segment; in none without a table.
    void takeKept(CZTConnectorSegment *kept, IElementHost *chart, CChartSegmentTable *table,
                  std::uint32_t generation);
    /// takeKept's element state alone.
    static void takeKeptState(CZTConnectorSegment *kept, IElementHost *chart);
    /// takeKeptState for a taking in a run that notes the segments' widths: true with the
    /// width takenWidth would answer from the segment's note, once the segment is entered.
    static bool takeKeptNoted(CZTConnectorSegment *kept, IElementHost *chart, double &width);
    /// A segment whose taking waited, taken as the taking would have done it: its state, its
    /// entry reserved at `slot` of `table` and the ends noted there (not counted, as the
    /// taking counted them). SettleMoving takes its segments so with their moves made.
    static void takeReserved(CZTConnectorSegment *kept, IElementHost *chart,
                             CChartSegmentTable &table, std::uint32_t slot, std::uint32_t layoutRun,
                             std::uint32_t epoch);

    CZTGroupBox *m_owner;
    /// The segments (the first m_live of them), then the dropped ones kept for the next ones
    /// made (m_made in all), in the order they were made. The connector keeps its size (48
    /// bytes): the node's members are placed for the walks' lines.
    SList *m_list = nullptr;
    std::uint32_t m_made = 0;
    std::uint32_t m_room = 0;
    int m_live = 0;
    CChartSegmentTable::CMark m_tableMark;
    /// 1 + the number of the waiting taking in the chart's table (0: none waits); the
    /// table's run it waits in. The connector keeps its 48 bytes.
    mutable std::uint32_t m_deferredTaking = 0;
    std::uint32_t m_deferredRun = 0;
    /// The first m_writtenAhead segments were written at their final places by the takings
    /// of the moves' run of the chart's table (see writtenAhead); in the connector's own
    /// line, which the walks that empty it read, not the list's.
    std::uint32_t m_writtenAhead = 0;
    /// m_deferredRun once SettleMoving has made the move the next OffsetSegments asks for.
    static constexpr std::uint32_t movedAhead = 0xffffffffu;
};

} // namespace kvx

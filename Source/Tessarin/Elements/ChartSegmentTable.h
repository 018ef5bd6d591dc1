#pragma once

// CChartSegmentTable: the ends of the chart's connector segments in one dense array, written
// where the segments are made and moved, so that the spatial index reads them in one pass
// instead of visiting every connector's list and every segment object (100,000 small lists
// and two cache lines of each segment, on pages far apart).
//
// A connector takes a number when its first segment of a layout run is made; each segment
// made after takes an entry noting it, its connector's number and its place in the
// connector's list, and writes its ends into that entry whenever it moves.
// A layout run makes every segment anew, so the table starts over at a run of another number
// (the entries of earlier runs are dropped with the marks that name them). The table is only
// a faster way to what the connectors list: a reader takes an entry only for a live connector
// whose mark is of the table's run (a connector deletes its segments only with itself, so the
// entries of such a connector name live segments), only while the connector lists that
// place, and checks that every listed segment came exactly once (see
// CChartSpatialIndex::MakeSegments). A segment made again within a run (its connector emptied
// and filled again) keeps its entry. A segment that asks its model connector for its line's
// width in the run notes that width in its entry, so that the index does not ask the model
// again while the model is as the run found it; the width is also noted by the box that gave
// it (LineBoxWidths), so that the other segments of that box's lines do not ask again.

#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Heap/LargePageBlocks.h"
#include "Tessarin/Elements/LineBoxWidths.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace kvx {

class CZTConnector;
class CZTConnectorSegment;
class XChConnector;

class CChartSegmentTable
{
public:
    /// Where a connector or a segment stands in the table: the run it was entered at (0:
    /// never) and its number there.
    struct CMark
    {
        std::uint32_t run = 0;
        std::uint32_t slot = 0;
    };
    /// 56 bytes: the model connector is the segment's own (ConnectorRef), not kept here; the
    /// segment tells the table when it takes another (ModelChanged).
    struct CEntry
    {
        CZTConnectorSegment *segment;
        /// The number of the connector that lists the segment, and its place in that list.
        std::uint32_t connector;
        std::uint32_t index;
        CDPoint start;
        CDPoint end;
        /// The line width the segment's model connector gave it in the table's run (see
        /// NoteModelWidth); NaN while none was noted, and from the segment's taking another
        /// model connector on. Never noted for a segment without one.
        double modelWidth;
    };

    CChartSegmentTable() = default;
    CChartSegmentTable(const CChartSegmentTable &) = delete;
    CChartSegmentTable &operator=(const CChartSegmentTable &) = delete;

    /// Notes `segment`, just made at `index` of `connector` (whose mark is `connectorMark`)
    /// in layout run `run`; the table starts over when `run` is not its own. Both marks are
    /// set. Every segment a layout makes comes here, so the usual way (a run already begun,
    /// a segment not yet entered in it) is written out here, with no call.
    void Enter(std::uint32_t run, CMark &connectorMark, CZTConnectorSegment &segment,
               CMark &segmentMark, int index, const CDPoint &start, const CDPoint &end)
    {
        EnterConnector(run, connectorMark);
        EnterTaken(connectorMark.slot, segment, segmentMark, std::uint32_t(index < 0 ? 0 : index),
                   start, end, std::numeric_limits<double>::quiet_NaN());
    }
    /// Enter's first part: the table of run `run` (started over when it is not its own), and
    /// the connector of `connectorMark` numbered in it.
    void EnterConnector(std::uint32_t run, CMark &connectorMark)
    {
        if (run != m_run)
            startRun(run);
        if (connectorMark.run != run) {
            connectorMark.run = run;
            connectorMark.slot = m_connectors++;
        }
    }
    /// Enter's second part, for a connector numbered `connector` in the table's run
    /// (EnterConnector): the segment's entry written at once with the ends and noted width it
    /// ends with (a connector's taking enters its segments so, one after another). Answers the
    /// entry, for a taking that writes its ends after it.
    CEntry &EnterTaken(std::uint32_t connector, CZTConnectorSegment &segment, CMark &segmentMark,
                       std::uint32_t index, const CDPoint &start, const CDPoint &end,
                       double modelWidth)
    {
        auto count = std::uint32_t(m_entries.size());
        return EnterTakenCounted(m_run, count, connector, segment, segmentMark, index, start, end,
                                 modelWidth);
    }
    /// How many entries the table holds (waiting takings' slots among them).
    std::uint32_t EntryCount() const { return std::uint32_t(m_entries.size()); }
    /// EnterTaken for a taking that holds the table's run `run` and its count of entries
    /// `count` (raised here with a new entry), so that neither is read from the table again
    /// at each of its segments (the writes of an entry may be the table's, for the compiler).
    CEntry &EnterTakenCounted(std::uint32_t run, std::uint32_t &count, std::uint32_t connector,
                              CZTConnectorSegment &segment, CMark &segmentMark, std::uint32_t index,
                              const CDPoint &start, const CDPoint &end, double modelWidth)
    {
        assert(run == m_run && count == m_entries.size());
        const CEntry entry{&segment, connector, index, start, end, modelWidth};
        // A segment made again within the run (its connector emptied and filled again: a
        // layout laying the tree out twice) keeps its entry.
        if (segmentMark.run == run && segmentMark.slot < count &&
            m_entries[segmentMark.slot].segment == &segment) {
            CEntry &kept = m_entries[segmentMark.slot];
            kept = entry;
            return kept;
        }
        segmentMark.run = run;
        segmentMark.slot = count++;
        return m_entries.emplace_back(entry);
    }
    /// Room for the `count` segments `segments` listed from `first` in the connector whose
    /// mark is `connectorMark`, taken as their last making left them in layout run `run`,
    /// each entered later in its slot as Enter would have entered it now (EnterReserved).
    /// Until then a slot holds the segment's ends to be (`ends`, two a segment). Each
    /// counts as the change its ends' setting counts. Answers the first slot.
    std::uint32_t ReserveEntries(std::uint32_t run, CMark &connectorMark,
                                 CZTConnectorSegment *const *segments, int first,
                                 const CDPoint *ends, int count)
    {
        if (run != m_run)
            startRun(run);
        if (connectorMark.run != run) {
            connectorMark.run = run;
            connectorMark.slot = m_connectors++;
        }
        const auto slot = std::uint32_t(m_entries.size());
        for (int i = 0; i < count; ++i)
            m_entries.push_back({segments[i], connectorMark.slot, std::uint32_t(first + i),
                                 ends[2 * i], ends[2 * i + 1],
                                 std::numeric_limits<double>::quiet_NaN()});
        m_changes += std::uint64_t(count);
        return slot;
    }
    /// The ends a reserved slot holds until its segment is entered.
    void ReservedEnds(std::uint32_t slot, CDPoint &start, CDPoint &end) const
    {
        start = m_entries[slot].start;
        end = m_entries[slot].end;
    }
    /// Enters `segment` in the slot ReserveEntries kept for it, as Enter would have (its
    /// ends are the segment's to write, SetEnds).
    void EnterReserved(std::uint32_t slot, CMark &segmentMark)
    {
        segmentMark.run = m_run;
        segmentMark.slot = slot;
    }

    /// A connector's taking of its last making's segments whose writes wait until its
    /// segments are first read (CZTConnector::TakeMadeSegments): within a layout run, while
    /// the run allows it (DeferTakings), the walk that later moves every segment writes each
    /// once instead of twice. Its segments are all the connector lists, in the slots from
    /// `entries`.
    struct SDeferredTaking
    {
        CZTConnector *connector; ///< null once written or dropped
        std::uint32_t entries;
    };
    /// Whether takings may wait (set for a layout run whose end writes them).
    bool DefersTakings() const { return m_defersTakings; }
    /// Allows or ends waiting takings; ending them writes every one that waits.
    void DeferTakings(bool on)
    {
        if (!on)
            SettleTakings();
        m_defersTakings = on;
    }
    /// Whether a taking of layout run `layoutRun` and segments epoch `epoch` may wait: all
    /// that wait at once share them.
    bool MayDeferTaking(std::uint32_t layoutRun, std::uint32_t epoch)
    {
        if (!m_defersTakings || layoutRun == 0)
            return false;
        if (m_deferred.empty()) {
            m_deferredRun = layoutRun;
            m_deferredEpoch = epoch;
        }
        return m_deferredRun == layoutRun && m_deferredEpoch == epoch;
    }
    /// The run and epoch of the takings that wait.
    std::uint32_t DeferredLayoutRun() const { return m_deferredRun; }
    std::uint32_t DeferredEpoch() const { return m_deferredEpoch; }
    /// Notes a waiting taking; answers its number.
    std::uint32_t AddDeferredTaking(CZTConnector *connector, std::uint32_t entries)
    {
        m_deferred.push_back({connector, entries});
        ++m_waiting;
        return std::uint32_t(m_deferred.size() - 1);
    }
    /// Whether the waiting taking `number` of `connector`, of `count` segments, may take
    /// more in turn: its slots are the last reserved.
    bool MayExtendDeferredTaking(std::uint32_t number, const CZTConnector *connector,
                                 int count) const
    {
        return number < m_deferred.size() && m_deferred[number].connector == connector &&
               m_deferred[number].entries + std::uint32_t(count) == m_entries.size();
    }
    const SDeferredTaking &DeferredTaking(std::uint32_t number) const
    {
        return m_deferred[number];
    }
    /// The memory the writing of taking `number` reads first, asked for without waiting:
    /// its note, or with `entries` (once the note has come) its first slots.
    void PrefetchDeferred(std::uint32_t number, bool entries) const
    {
        if (number >= m_deferred.size())
            return;
        const SDeferredTaking &taking = m_deferred[number];
        if (!entries) {
            __builtin_prefetch(&taking);
            return;
        }
        const CEntry *first = m_entries.data() + taking.entries;
        __builtin_prefetch(first, 1);
        __builtin_prefetch(reinterpret_cast<const char *>(first) + 64, 1);
    }
    /// The taking `number` written (or its connector gone).
    void DropDeferredTaking(std::uint32_t number)
    {
        if (number < m_deferred.size() && m_deferred[number].connector) {
            m_deferred[number].connector = nullptr;
            --m_waiting;
        }
    }
    /// Writes every waiting taking.
    void SettleTakings();
    /// The tree whose segments the table names is gone (the chart's tree deleted whole): its
    /// entries and waiting takings go unwritten and unread, and the next layout run starts the
    /// table over. No entry names a freed segment after this.
    void ForgetTree();
    /// How many segments of waiting takings the table's run wrote with their move made
    /// (CZTConnector::SettleMoving), for the tests.
    std::uint32_t WrittenMoving() const { return m_writtenMoving; }
    void NoteWrittenMoving(int count) { m_writtenMoving += std::uint32_t(count); }

    /// What the takings wrote at their final places since the table was made, for the tests:
    /// the segments, the connectors that made segments after those (moved by the walk), and
    /// the runs whose moves taken ahead did not stand once written so.
    struct SAheadCounts
    {
        std::uint64_t segments = 0;
        std::uint64_t later = 0;
        std::uint64_t missed = 0;
    };
    /// The tree's moves a layout run knows before its connecting walk (CChartLayoutRun::
    /// movesAhead): while they are taken ahead, a connector's takings write its segments at
    /// their final places (CZTConnector::TakeMadeSegments) and the root placing's moving walk
    /// leaves them. What the takings wrote so is noted here for that walk and its checks.
    struct SMovesAhead
    {
        /// The layout run (the chart's generation) they are taken in; 0: none.
        std::uint32_t run = 0;
        int count = 0;
        CDPoint deltas[4];
        /// The union of the rectangles of the segments written so, before the moves.
        CDRect before;
        bool beforeNull = true;
        /// A segment written so changed after (other than by its connector's moves), or its
        /// connector was emptied: the run does not stand.
        bool broken = false;
        /// How many connectors' segments were written so (each counted once).
        std::uint32_t connectors = 0;
        /// One bit an entry of the table's run: the segment was written so.
        std::vector<std::uint64_t> written;
        SAheadCounts counts;
    };
    static constexpr int movesAheadRoom = 4;
    /// Takes the `count` moves `deltas` (at most movesAheadRoom) ahead for layout run `run`.
    void TakeMovesAhead(std::uint32_t run, const CDPoint *deltas, int count);
    /// Ends the moves taken ahead: no connector's segments count as written so after.
    void EndMovesAhead()
    {
        if (m_ahead)
            m_ahead->run = 0;
    }
    const SMovesAhead &MovesAhead() const { return m_ahead ? *m_ahead : noMovesAhead; }
    /// Asks for the line of the entry `ahead` places past the table's last, to be written: a
    /// walk's takings enter their segments one after another, each at the table's end (a hint
    /// by address alone: past the room held it asks for nothing the table reads).
    void PrefetchEntryAhead(std::size_t ahead) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(m_entries.data()) +
                        (m_entries.size() + ahead) * sizeof(CEntry);
        __builtin_prefetch(reinterpret_cast<const void *>(at), 1);
    }
    /// The `count` segments of one taking were written at their final places, the first of
    /// their connector's with `firstOfConnector`: `every` is the union before the moves
    /// (MovesAhead().before, none while beforeNull) with their rectangles before the moves
    /// united in turn. Their ends were written into their entries uncounted; each segment
    /// counts here as one change. Each entry's bit is set apart (ReserveWrittenAhead before
    /// the first is entered, then NoteWrittenBit).
    void NoteWrittenAheadTaking(const CDRect &every, int count, bool firstOfConnector)
    {
        m_changes += std::uint64_t(count);
        SMovesAhead &ahead = *m_ahead;
        ahead.before = every;
        ahead.beforeNull = false;
        if (firstOfConnector)
            ++ahead.connectors;
        ahead.counts.segments += std::uint64_t(count);
    }
    /// Room for the bits of the entries up to the `count`-th (at least one) past the table's
    /// last, before they are set: answers the bits (they stay where they are until room is
    /// asked again).
    std::uint64_t *ReserveWrittenAhead(int count)
    {
        SMovesAhead &ahead = *m_ahead;
        const std::size_t word = (m_entries.size() + std::size_t(count) - 1) / 64;
        if (word >= ahead.written.size())
            ahead.written.resize(std::max<std::size_t>(2 * word + 1, m_expected / 64 + 1));
        return ahead.written.data();
    }
    /// The entry in `slot` holds a segment written at its final place (`bits` as
    /// ReserveWrittenAhead answered them).
    static void NoteWrittenBit(std::uint64_t *bits, std::uint32_t slot)
    {
        bits[slot / 64] |= std::uint64_t(1) << (slot % 64);
    }
    /// A connector some of whose segments were written at their final places in the moves'
    /// run was emptied: their rectangles are in the union before the moves.
    void NoteWrittenAheadDropped()
    {
        if (m_ahead)
            m_ahead->broken = true;
    }
    const SAheadCounts &AheadCounts() const { return MovesAhead().counts; }
    SAheadCounts &AheadCounts() { return movesAhead().counts; }

    /// The segment of `mark` moved. `byConnector`: moved with all the other segments of its
    /// connector by the connector, which moves its kept bound alike
    /// (CZTConnector::OffsetSegments); any other change counts.
    void SetEnds(const CMark &mark, const CZTConnectorSegment *segment, const CDPoint &start,
                 const CDPoint &end, bool byConnector = false)
    {
        if (!byConnector)
            countChange(mark);
        if (mark.run != m_run || mark.slot >= m_entries.size())
            return;
        CEntry &entry = m_entries[mark.slot];
        if (entry.segment != segment)
            return;
        entry.start = start;
        entry.end = end;
    }
    /// The segment of `mark` took another model connector than the one it had: a width
    /// noted for it is dropped (the segment tells its ends after, SetEnds).
    void ModelChanged(const CMark &mark, const CZTConnectorSegment *segment)
    {
        if (mark.run != m_run || mark.slot >= m_entries.size())
            return;
        CEntry &entry = m_entries[mark.slot];
        if (entry.segment == segment)
            entry.modelWidth = std::numeric_limits<double>::quiet_NaN();
    }
    /// The segment of `mark`, whose model connector is `model`, was given `width` by that
    /// connector in the table's run, read in the segments epoch `epoch` (never 0). The widths
    /// noted hold while the segments' styles are as that epoch found them (WidthsEpoch), and
    /// the segment's model connector while it takes no other (ModelChanged); none is noted
    /// without a model connector.
    void NoteModelWidth(const CMark &mark, const CZTConnectorSegment *segment, CConnectorRef model,
                        double width, std::uint32_t epoch)
    {
        if (mark.run != m_run || mark.slot >= m_entries.size() || epoch == 0 || !model)
            return;
        CEntry &entry = m_entries[mark.slot];
        if (entry.segment != segment)
            return;
        if (NotesWidthsOf(epoch))
            entry.modelWidth = width;
    }
    /// Whether a width read in the segments epoch `epoch` (never 0) is noted in the table's
    /// run: a run reads its segments' styles in one epoch, and a width of another is not
    /// kept. The first width noted takes its epoch.
    bool NotesWidthsOf(std::uint32_t epoch)
    {
        if (m_widthsEpoch != epoch) {
            if (m_widthsEpoch != 0)
                return false;
            m_widthsEpoch = epoch;
        }
        return true;
    }
    /// Room for `count` entries, made when a run starts with less (the table of a chart's
    /// first layout would otherwise double up to its size, copying every entry each time). An
    /// entry's memory is touched only when entered, so room a run does not take costs no page.
    void ExpectEntries(std::size_t count) { m_expected = count; }
    /// The line widths the line boxes gave in the segments epoch, by box (the epoch with each).
    CLineBoxWidths &LineBoxWidths() { return m_lineBoxWidths; }
    /// Whether the rules of a chart give no box of it a line style, as the segments of one
    /// layout run learnt it (asked of the chart once a run, not of every box's position).
    struct CRulesLine
    {
        std::uint32_t run = 0; ///< the run it was learnt in (0: none)
        const void *chart = nullptr;
        bool none = false;
    };
    CRulesLine &RulesLine() { return m_rulesLine; }
    /// A segment entered in the table's run changed other than by its connector's moves: its
    /// free-form flag set or cleared, or its state copied over.
    void SegmentChanged(const CMark &mark) { countChange(mark); }
    /// How many times a segment entered in a table changed other than by its connector's
    /// moves or making (which end that connector's own bound), since the table was made: a
    /// connector's kept bound of its segments holds while this count and the run are as they
    /// were when it was kept.
    std::uint64_t Changes() const { return m_changes; }
    /// The segments epoch the noted widths were read in; 0 when none was noted in the run.
    std::uint32_t WidthsEpoch() const { return m_widthsEpoch; }
    std::uint32_t Run() const { return m_run; }
    /// How many connectors took a number in the table's run.
    std::uint32_t Connectors() const { return m_connectors; }
    /// The entries lie on large pages once they are many: every walk of a run reads them.
    using EntryList = std::vector<CEntry, zt::platform::LargePageAllocator<CEntry>>;
    /// Every entry as the segments' takings leave them (none waits after this).
    const EntryList &Entries() const
    {
        if (!m_deferred.empty())
            const_cast<CChartSegmentTable *>(this)->SettleTakings();
        return m_entries;
    }

private:
    /// Drops what the last run entered (its room is kept for this one's).
    void startRun(std::uint32_t run);
    /// A change of the segment of `mark` other than its connector's moves; one written at
    /// its final place while the moves are taken ahead breaks them.
    void countChange(const CMark &mark)
    {
        ++m_changes;
        if (m_ahead && m_ahead->run != 0) [[unlikely]]
            changedAhead(mark);
    }
    void changedAhead(const CMark &mark);

    std::uint32_t m_run = 0;
    std::uint32_t m_connectors = 0;
    std::uint32_t m_widthsEpoch = 0;
    std::uint64_t m_changes = 0;
    std::size_t m_expected = 0;
    EntryList m_entries;
    bool m_defersTakings = false;
    std::vector<SDeferredTaking> m_deferred;
    /// How many of m_deferred still wait.
    std::uint32_t m_waiting = 0;
    std::uint32_t m_deferredRun = 0;
    std::uint32_t m_deferredEpoch = 0;
    std::uint32_t m_writtenMoving = 0;
    CLineBoxWidths m_lineBoxWidths;
    CRulesLine m_rulesLine;
    /// Made at the first moves taken ahead (a table whose chart never takes them keeps its
    /// size).
    SMovesAhead &movesAhead();
    std::unique_ptr<SMovesAhead> m_ahead;
    static const SMovesAhead noMovesAhead;
};

static_assert(sizeof(CChartSegmentTable::CEntry) == 56, "an entry is seven words");

} // namespace kvx

#include "Tessarin/Elements/ZTConnector.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Connectors/SegmentsAhead_p.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/NodePool_p.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace kvx {

static_assert(sizeof(CZTConnector) == 48, "the node's members are placed for the walks' lines");

CZTConnector::~CZTConnector()
{
    // A taking waits only within a layout run, whose chart and table outlive the node.
    if (m_deferredTaking != 0)
        if (CChartSegmentTable *segmentTable = table())
            segmentTable->DropDeferredTaking(m_deferredTaking - 1);
    if (!m_list)
        return;
    for (std::uint32_t i = 0; i < m_made; ++i)
        delete m_list->segments()[i];
    m_list->~SList();
    FreeChartNode(m_list, listBytes(m_room));
}

std::size_t CZTConnector::listBytes(std::uint32_t room)
{
    return sizeof(SList) + room * sizeof(CZTConnectorSegment *) + sizeof(SMadeShape);
}

const CZTConnector::SMadeShape &CZTConnector::MadeShape() const
{
    static const SMadeShape none;
    return m_list ? madeShape() : none;
}

void CZTConnector::grow()
{
    // Lists of 144, 288, 576 bytes and on, doubled: from the chart's node blocks, whose slots
    // of these sizes the other nodes share (a block of 2 MB for every size of list would
    // cost more than the lists), the larger ones from the ordinary heap. Not 128: those
    // slots are the segments', which lie in the order they were made.
    const std::size_t bytes = m_list ? 2 * listBytes(m_room) : 144;
    const auto room =
        std::uint32_t((bytes - sizeof(SList) - sizeof(SMadeShape)) / sizeof(CZTConnectorSegment *));
    auto *list = new (AllocateChartNode(listBytes(room))) SList;
    SMadeShape made;
    if (m_list) {
        std::copy_n(m_list->segments(), m_made, list->segments());
        list->bound = m_list->bound;
        made = madeShape();
        m_list->~SList();
        FreeChartNode(m_list, listBytes(m_room));
    }
    m_list = list;
    m_room = room;
    new (&madeShape()) SMadeShape(made);
}

nsLayout::ISegment *CZTConnector::NewSegment(CConnectorRef connector)
{
    // The chart tells the segment whether hidden lines are shown.
    settle();
    IElementHost *chart = m_owner ? m_owner->GetChart() : nullptr;
    // A segment made here by any step no longer matches what a maker noted.
    if (m_list)
        madeShape().epoch = 0;
    const std::uint32_t generation = chart ? chart->RunState().GetLayoutGeneration() : 0;
    if (chart)
        forgetEarlierAhead(generation);
    CZTConnectorSegment *made;
    dropBound();
    if (static_cast<std::uint32_t>(m_live) < m_made) {
        // The storage of the segment the last layout made here, made new (entered below,
        // which the table counts).
        made = at(m_live++);
        // A making writes the segments of a list one after the other: the next one's first
        // lines are asked for, to be written, while this one is made.
        if (static_cast<std::uint32_t>(m_live) < m_made) {
            const auto *next = reinterpret_cast<const char *>(at(m_live));
            __builtin_prefetch(next, 1);
            __builtin_prefetch(next + 64, 1);
        }
        made->remake(connector, chart);
    } else {
        if (m_made == m_room)
            grow();
        auto segment = std::make_unique<CZTConnectorSegment>(connector);
        segment->SetTessarin(chart);
        m_list->segments()[m_made++] = segment.get();
        ++m_live;
        made = segment.release();
    }
    // The chart's table notes it at its place in the list (the layout run numbers it).
    if (chart)
        made->EnterTable(chart->SegmentTable(), generation, m_tableMark, m_live - 1);
    return made;
}

void CZTConnector::ListForSplit(int children, int splitThen, int split)
{
    // Where the making split at `at` lists child i's drop (its bar follows it).
    const auto dropAt = [children](int at, int i) {
        return i < at ? 2 * i : 2 * (at + children - 1 - i);
    };
    CZTConnectorSegment **list = m_list->segments();
    const auto count = std::size_t(2 * children + 1);
    CZTConnectorSegment *few[64];
    std::vector<CZTConnectorSegment *> many;
    CZTConnectorSegment **then = few;
    if (count > std::size(few)) {
        many.resize(count);
        then = many.data();
    }
    std::copy_n(list, count, then);
    for (int i = 0; i < children; ++i) {
        list[dropAt(split, i)] = then[dropAt(splitThen, i)];
        list[dropAt(split, i) + 1] = then[dropAt(splitThen, i) + 1];
    }
    // The stem stays last; the drops and it follow the segment before them in the new order.
    for (std::size_t at = 0; at < count; at += 2)
        list[at]->m_prev = at == 0 ? nullptr : list[at - 1];
}

nsLayout::ISegment *CZTConnector::TakeMadeSegment(std::uint32_t run)
{
    if (!m_list || static_cast<std::uint32_t>(m_live) >= m_made)
        return nullptr;
    settle();
    dropBound();
    IElementHost *chart = m_owner ? m_owner->GetChart() : nullptr;
    const std::uint32_t generation = chart ? chart->RunState().GetLayoutGeneration() : 0;
    if (chart)
        forgetEarlierAhead(generation);
    CZTConnectorSegment *kept = at(m_live++);
    madeShape().keptRun = run;
    if (chart)
        takeKept(kept, chart, &chart->SegmentTable(), generation);
    else
        takeKept(kept, nullptr, nullptr, 0);
    return kept;
}

void CZTConnector::takeKept(CZTConnectorSegment *kept, IElementHost *chart,
                            CChartSegmentTable *table, std::uint32_t generation)
{
    takeKeptState(kept, chart);
    if (table)
        kept->EnterTable(*table, generation, m_tableMark, m_live - 1);
}

bool CZTConnector::deferTaking(CChartSegmentTable *segmentTable, std::uint32_t generation,
                               std::uint32_t layoutRun, std::uint32_t epoch,
                               const CDPoint *ends, int count)
{
    if (!segmentTable->MayDeferTaking(layoutRun, epoch))
        return false;
    CZTConnectorSegment *const *list = m_list->segments() + m_live;
    if (m_deferredTaking != 0) {
        // The next block of the same taking: its slots follow the last ones.
        if (m_deferredRun != generation || segmentTable->Run() != generation ||
            !segmentTable->MayExtendDeferredTaking(m_deferredTaking - 1, this, m_live))
            return false;
        segmentTable->ReserveEntries(generation, m_tableMark, list, m_live, ends, count);
        m_live += count;
        return true;
    }
    // Only a connector none of whose segments is in the run's table yet: each segment then
    // takes the slot Enter would give it now.
    if (m_live != 0 || m_tableMark.run == generation)
        return false;
    const std::uint32_t slot =
        segmentTable->ReserveEntries(generation, m_tableMark, list, m_live, ends, count);
    m_deferredTaking = segmentTable->AddDeferredTaking(this, slot) + 1;
    m_deferredRun = generation;
    m_live += count;
    return true;
}

void CZTConnector::prefetchDeferred(bool entries) const
{
    if (CChartSegmentTable *segmentTable = table())
        segmentTable->PrefetchDeferred(m_deferredTaking - 1, entries);
}

CChartSegmentTable *CZTConnector::takeDeferred(IElementHost *&chart, std::uint32_t &slot) const
{
    const std::uint32_t number = m_deferredTaking - 1;
    m_deferredTaking = 0;
    chart = m_owner ? m_owner->GetChart() : nullptr;
    CChartSegmentTable *segmentTable = chart ? &chart->SegmentTable() : nullptr;
    if (!segmentTable || segmentTable->Run() != m_deferredRun ||
        segmentTable->DeferredTaking(number).connector != this)
        return nullptr;
    slot = segmentTable->DeferredTaking(number).entries;
    segmentTable->DropDeferredTaking(number);
    return segmentTable;
}

void CZTConnector::takeReserved(CZTConnectorSegment *kept, IElementHost *chart,
                                CChartSegmentTable &table, std::uint32_t slot,
                                std::uint32_t layoutRun, std::uint32_t epoch)
{
    CDPoint start, end;
    table.ReservedEnds(slot, start, end);
    takeKeptState(kept, chart);
    table.EnterReserved(slot, kept->m_tableMark);
    kept->placeTaken(chart, layoutRun, epoch, start, end,
                     CZTConnectorSegment::ETakenEnds::NotCounted);
}

void CZTConnector::settleDeferred() const
{
    IElementHost *chart = nullptr;
    std::uint32_t slot = 0;
    CChartSegmentTable *segmentTable = takeDeferred(chart, slot);
    if (!segmentTable)
        return;
    // What TakeMadeSegments would have written, in its order: each segment's state, its
    // entry and its ends (counted as changes when taken).
    CZTConnectorSegment *const *list = m_list->segments();
    const int count = m_live;
    const CSegmentsAhead segments(list, count);
    const std::uint32_t layoutRun = segmentTable->DeferredLayoutRun();
    const std::uint32_t epoch = segmentTable->DeferredEpoch();
    for (int i = 0; i < count; ++i) {
        segments.Next(i);
        CZTConnectorSegment *kept = list[i];
        takeReserved(kept, chart, *segmentTable, slot + std::uint32_t(i), layoutRun, epoch);
    }
}

int CZTConnector::TakeMadeSegments(std::uint32_t run, const CDPoint *ends, int count)
{
    if (!m_list || count <= 0 || static_cast<std::uint32_t>(m_live) >= m_made)
        return 0;
    const int taken =
        int(std::min<std::uint32_t>(std::uint32_t(count), m_made - std::uint32_t(m_live)));
    dropBound();
    madeShape().keptRun = run;
    IElementHost *chart = m_owner ? m_owner->GetChart() : nullptr;
    CChartSegmentTable *table = chart ? &chart->SegmentTable() : nullptr;
    std::uint32_t generation = 0, layoutRun = 0, epoch = 0;
    if (chart) {
        const IChartRunState &state = chart->RunState();
        generation = state.GetLayoutGeneration();
        layoutRun = state.LayoutRun();
        epoch = state.SegmentsEpoch();
        forgetEarlierAhead(generation);
    }
    if (table && generation != 0 && table->MovesAhead().run == generation &&
        takeAhead(*table, chart, generation, layoutRun, epoch, ends, taken))
        return taken;
    if (table && deferTaking(table, generation, layoutRun, epoch, ends, taken))
        return taken;
    settle();
    CZTConnectorSegment *const *list = m_list->segments() + m_live;
    prefetchTaking(taken);
    const CSegmentsAhead segments(list, taken);
    for (int i = 0; i < taken; ++i) {
        segments.Next(i);
        CZTConnectorSegment *kept = list[i];
        ++m_live;
        takeKept(kept, chart, table, generation);
        kept->placeTaken(chart, layoutRun, epoch, ends[2 * i], ends[2 * i + 1]);
    }
    return taken;
}

void CZTConnector::prefetchTaking(int taken) const
{
    // A segment may lie apart from the one before: the first `ahead` are asked for before the
    // first is taken (CSegmentsAhead), each later one as the one `ahead` before it is. The
    // taking writes a segment's first two lines and reads its noted width there. The segments
    // a walk takes next mostly follow these in memory (a layout makes them in the walks'
    // order, the next connector's after the last of this one's): the `ahead` slots after the
    // last are asked for too, a connector's few segments being too few to ask ahead.
    constexpr int ahead = CSegmentsAhead::ahead;
    const char *past = reinterpret_cast<const char *>(m_list->segments()[m_live + taken - 1]);
    for (int i = 1; i <= ahead; ++i) {
        __builtin_prefetch(past + i * sizeof(CZTConnectorSegment), 1);
        __builtin_prefetch(past + i * sizeof(CZTConnectorSegment) + 64, 1);
    }
}

CZTConnectorSegment *CZTConnector::SegmentAt(int index) const
{
    if (index < 0 || index >= m_live)
        return nullptr;
    settle();
    return at(index);
}

CZTConnectorSegment *CZTConnector::FindSegment(const XChConnector *connector) const
{
    settle();
    for (int i = 0; i < m_live; ++i) {
        CZTConnectorSegment *segment = at(i);
        // Without a connector: a segment without one.
        const CConnectorRef &held = segment->ConnectorRef();
        if (connector ? held.Refers(connector) : !held)
            return segment;
    }
    return nullptr;
}

void CZTConnector::Clear()
{
    // Without segments the rectangle is answered without the kept union; the next segment
    // made drops it.
    settle();
    if (m_writtenAhead != 0) {
        // Segments written at their final places while the moves are taken ahead are united
        // in the table's union before the moves: gone, they leave it wrong.
        if (writtenAhead(nullptr) > 0)
            table()->NoteWrittenAheadDropped();
        m_writtenAhead = 0;
    }
    m_live = 0;
}

CChartSegmentTable *CZTConnector::table() const
{
    IElementHost *chart = m_owner ? m_owner->GetChart() : nullptr;
    return chart ? &chart->SegmentTable() : nullptr;
}

CDRect CZTConnector::segmentsRectKept(bool all, const CDPoint *move) const
{
    settle();
    if (m_live == 0) {
        if (m_list)
            m_list->bound.answered = false;
        return CDRect();
    }
    SBound &kept = m_list->bound;
    kept.answered = false;
    CChartSegmentTable *segmentTable = m_tableMark.run != 0 ? table() : nullptr;
    const bool holds = segmentTable && kept.run != 0 && kept.changes == segmentTable->Changes();
    if (holds && (all || !kept.freeForm)) {
        kept.answered = true;
        CDRect bound = kept.rect;
        if (move)
            bound.OffsetRect(*move);
        return bound;
    }
    if (!segmentTable || holds)
        return segmentsRect(all, move);
    // Made afresh, and kept when every segment is entered in the table's run (any later
    // change of one is then counted there; a connector the run did not make again holds
    // segments of an earlier run).
    const std::uint32_t run = segmentTable->Run();
    bool entered = true;
    bool freeForm = false;
    CDRect every;
    for (int i = 0; i < m_live; ++i) {
        CZTConnectorSegment *segment = at(i);
        entered = entered && segment->m_tableMark.run == run;
        freeForm = freeForm || segment->FreeForm();
        // United as segmentsRect unites them.
        if (i == 0)
            every = segment->GetDrawRect();
        else
            every.UnionRect(segment->GetDrawRect());
    }
    if (!entered) {
        kept.run = 0;
        return segmentsRect(all, move);
    }
    kept.rect = every;
    kept.changes = segmentTable->Changes();
    kept.run = run;
    kept.freeForm = freeForm;
    if (!all && freeForm)
        return segmentsRect(all, move);
    if (move)
        every.OffsetRect(*move);
    return every;
}

CDRect CZTConnector::segmentsRect(bool all, const CDPoint *move) const
{
    CDRect bound;
    bool first = true;
    for (int i = 0; i < m_live; ++i) {
        CZTConnectorSegment *segment = at(i);
        if (!all && segment->FreeForm())
            continue;
        CDRect rect = segment->GetDrawRect();
        if (move)
            rect.OffsetRect(*move);
        if (first)
            bound = rect;
        else
            bound.UnionRect(rect);
        first = false;
    }
    return bound;
}

void CZTConnector::RenderSegments(zt::gfx::Canvas *graphics, CViewInfo *view) const
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    bool shadowRead = false;
    // The model connector's line style is read once for both passes over the segments.
    CZTConnectorSegment::SConnectorLineRead lineRead;
    CZTConnectorSegment *const *const list = SegmentList();
    CZTConnectorSegment *const *const live = list + m_live;
    for (auto at = list; at != live; ++at) {
        CZTConnectorSegment *segment = *at;
        if (view && view->IsSmallLine(segment->GetStart(), segment->GetEnd()))
            continue;
        if (!shadowRead) {
            segment->GetLineShadow(shadow);
            shadowRead = true;
        }
        segment->Render(graphics, view, erShadowOnly, &shadow, &lineRead);
    }
    // A line the drawing would drop as below its smallest size is left before its style is
    // read: a whole chart at a small zoom (the overview) holds mostly such lines.
    const bool inches = graphics && graphics->pageUnit() == zt::gfx::PageUnit::Inch;
    for (auto at = list; at != live; ++at) {
        CZTConnectorSegment *segment = *at;
        if (inches && view && view->IsSmallLine(segment->GetStart(), segment->GetEnd()))
            continue;
        segment->Render(graphics, view, erLineOnly, nullptr, &lineRead);
    }
}

} // namespace kvx

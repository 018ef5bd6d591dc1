// The connector's segments written at their final places while a layout run knows the tree's
// moves before its connecting walk (CChartSegmentTable::MovesAhead): the takings write each
// segment once, moved, and the root placing's moving walk leaves them.

#include "Tessarin/Connectors/SegmentsAhead_p.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <algorithm>

namespace kvx {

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
    SBound &bound = m_list->bound;
    bool freeForm = before > 0 && bound.freeForm;
    for (int i = 0; i < taken; ++i) {
        segments.Next(i);
        CZTConnectorSegment *kept = list[i];
        ++m_live;
        takeKept(kept, chart, &segmentTable, generation);
        // As TakeMadeSegments writes it, then moved as the walk's OffsetSegments would move
        // it: its entry written once, with its ends as they end.
        kept->placeTaken(chart, layoutRun, epoch, ends[2 * i], ends[2 * i + 1],
                         CZTConnectorSegment::ETakenEnds::Later);
        segmentTable.NoteWrittenAhead(kept->m_tableMark, kept->m_drawRect, m_live == 1);
        for (int turn = 0; turn < ahead.count; ++turn) {
            const CDPoint delta = ahead.deltas[turn];
            kept->m_start += delta;
            kept->m_end += delta;
            kept->m_drawRect.OffsetRect(delta);
        }
        segmentTable.SetEnds(kept->m_tableMark, kept, kept->m_start, kept->m_end, true);
        // The union the walk keeps for the connector (SettleAhead), as GetSegmentsRect
        // unites the moved segments.
        if (m_live == 1)
            bound.rect = kept->m_drawRect;
        else
            bound.rect.UnionRect(kept->m_drawRect);
        freeForm = freeForm || kept->FreeForm();
    }
    bound.freeForm = freeForm;
    m_writtenAhead = std::uint32_t(m_live);
    segmentTable.NoteWrittenMoving(taken);
    return true;
}

CZTConnector::EAhead CZTConnector::SettleAhead(const CDPoint *deltas, int count, CDRect *before)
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

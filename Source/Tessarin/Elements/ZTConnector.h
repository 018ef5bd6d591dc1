#pragma once

// CZTConnector: the connector segments of one group box, joining it to its children, in the
// order the outline engine made them. It owns its segments and draws them: all their shadows
// first, then all their lines, so that no shadow falls across a line of the same connector.
// Every group box holds one, so it is declared here with the node; what it does with its
// segments is the connectors' (Connectors/ZTConnector.cpp).

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ChartSegmentTable.h"

#include <cstdint>
#include <vector>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class CViewInfo;
class CZTConnectorSegment;
class CZTGroupBox;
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
    nsLayout::ISegment *NewSegment(XChConnector *connector);
    int SegmentCount() const { return m_live; }
    /// The segment at `index`; null when there is none.
    CZTConnectorSegment *SegmentAt(int index) const;
    /// Where the segments are listed (SegmentCount of them), for a reader that asks for
    /// their memory ahead.
    CZTConnectorSegment *const *SegmentList() const { return m_segments.data(); }
    /// Where the connector stands in its chart's table of segments (CChartSegmentTable).
    const CChartSegmentTable::CMark &TableMark() const { return m_tableMark; }
    /// The segment showing `connector`; null when none does.
    CZTConnectorSegment *FindSegment(const XChConnector *connector) const;
    /// What a maker noted of the segments it made here last (see NoteMade): their number and
    /// a digest of what decided them, in one styles epoch; the run that last took them as
    /// they were (TakeMadeSegment).
    struct SMadeShape
    {
        std::uint32_t epoch = 0; ///< 0: nothing noted, or made since by another way
        std::uint32_t keptRun = 0;
        std::uint64_t shape = 0;
        int count = 0;
    };
    const SMadeShape &MadeShape() const { return m_made; }
    /// Notes that the `count` segments now listed were made by one maker's step whose inputs
    /// other than places `shape` digests, in styles epoch `epoch`. Any NewSegment forgets it.
    void NoteMade(std::uint32_t epoch, std::uint64_t shape, int count)
    {
        m_made.epoch = epoch;
        m_made.shape = shape;
        m_made.count = count;
    }
    /// Whether the next `count` segments listed may be taken as the last making left them:
    /// nothing listed yet in this run, `count` noted with `shape` in `epoch` (never 0).
    bool MadeAlike(std::uint32_t epoch, std::uint64_t shape, int count) const
    {
        return epoch != 0 && m_live == 0 && m_made.epoch == epoch && m_made.shape == shape &&
               m_made.count == count && static_cast<std::size_t>(count) <= m_segments.size();
    }
    /// The next segment of the last making, as that making left it (chain, caps, flags, line
    /// style and model connector), listed again and entered in the run's table as NewSegment
    /// enters a segment; its ends are the caller's to set. Null when none is kept. `run`
    /// notes the run that took it.
    nsLayout::ISegment *TakeMadeSegment(std::uint32_t run);
    /// Drops every segment. Their storage is kept for the segments made next (a layout makes
    /// its segments again each time, in the same order) and freed with the connector; nothing
    /// but the count is touched.
    void Clear();
    void OffsetSegments(const CDPoint &delta) { OffsetSegments(&delta, 1); }
    /// Moves every segment by each of the `count` deltas of `deltas` in turn (as that many
    /// moves would leave it), in one pass over the segments.
    void OffsetSegments(const CDPoint *deltas, int count);
    /// The union of the segments' draw rectangles (free-form segments only with `all`);
    /// all zero without segments. With `move` each rectangle as a move of the segment by it
    /// would leave it (the union of the rectangles moved, to the last bit).
    CDRect GetSegmentsRect(bool all, const CDPoint *move = nullptr) const;
    /// The shadow pass over the segments long enough to see, with the shadow of the first of
    /// them for all, then the line pass over every segment.
    void RenderSegments(zt::gfx::Canvas *graphics, CViewInfo *view) const;

private:
    CZTGroupBox *m_owner;
    /// The segments (the first m_live of them), then the dropped ones kept for the next ones
    /// made, in the order they were made.
    std::vector<CZTConnectorSegment *> m_segments;
    int m_live = 0;
    CChartSegmentTable::CMark m_tableMark;
    SMadeShape m_made;
};

} // namespace kvx

#pragma once

// CZTConnector: the connector segments of one group box, joining it to its children, in the
// order the outline engine made them. It owns its segments and draws them: all their shadows
// first, then all their lines, so that no shadow falls across a line of the same connector.
// Every group box holds one, so it is declared here with the node; what it does with its
// segments is the connectors' (Connectors/ZTConnector.cpp).

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ChartSegmentTable.h"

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
};

} // namespace kvx

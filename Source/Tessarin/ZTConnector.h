#pragma once

// CZTConnector: the connector segments of one group box, joining it to its children, in the
// order the outline engine made them. It owns its segments.

#include "Corvalin/Styles/StyleGeometry.h"

#include <vector>

namespace kvx {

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
    /// Makes a segment over `connector` (may be null), appends it and answers it.
    nsLayout::ISegment *NewSegment(XChConnector *connector);
    int SegmentCount() const { return static_cast<int>(m_segments.size()); }
    /// The segment at `index`; null when there is none.
    CZTConnectorSegment *SegmentAt(int index) const;
    /// The segment showing `connector`; null when none does.
    CZTConnectorSegment *FindSegment(const XChConnector *connector) const;
    /// Deletes every segment.
    void Reset();
    void Offset(const CDPoint &delta);
    /// The union of the segments' draw rectangles (free-form segments only with `all`);
    /// all zero without segments.
    CDRect GetBoundRect(bool all) const;

private:
    CZTGroupBox *m_owner;
    std::vector<CZTConnectorSegment *> m_segments;
};

} // namespace kvx

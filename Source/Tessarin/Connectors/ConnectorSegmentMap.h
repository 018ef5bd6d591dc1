#pragma once

// CConnectorSegmentMap: for one placing pass of the connector labels, the segment that a
// label of a box rides on, found by the box's parent and the box's position id. A parent's
// connector is walked once, the first time one of its children asks, so that a manager with
// many labelled children costs one walk instead of one per child. The map holds raw segment
// pointers: it lives no longer than the pass, in which the connectors are not rebuilt.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace kvx {

class CZTConnectorSegment;
class CZTGroupBox;
class XChPosition;

class CConnectorSegmentMap
{
public:
    /// The first segment of `parent`'s connector whose model connector is a reporting line
    /// (id 1 or 4) into the position with `positionId`; null for none.
    CZTConnectorSegment *Find(CZTGroupBox *parent, long positionId);
    /// The same search as a plain walk of `parent`'s connector, without a map.
    static CZTConnectorSegment *Walk(CZTGroupBox *parent, long positionId);
    /// Whether a segment's model connector counts, and for which position (-1: it does not).
    static long TargetOf(const CZTConnectorSegment *segment);

private:
    void index(CZTGroupBox *parent);

    struct KeyHash
    {
        std::size_t operator()(const std::pair<const CZTGroupBox *, long> &key) const
        {
            return std::hash<const void *>()(key.first) ^
                   (std::hash<long>()(key.second) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<std::pair<const CZTGroupBox *, long>, CZTConnectorSegment *, KeyHash>
        m_segments;
    std::unordered_set<const CZTGroupBox *> m_indexed;
};

} // namespace kvx

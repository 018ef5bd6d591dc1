#pragma once

// CChartSegmentWidths: the line widths of the connector segments, as one build of the spatial
// index reads them.

#include <unordered_map>

namespace kvx {

class CPosition;
class CZTConnectorSegment;
class CConnectorRef;

/// The half widths of connector segments within one build of the index (nothing changes
/// the chart meanwhile). A segment whose width is its model connector's (the chart's rules
/// gave it none) has the width of the box the connector's line is formatted on, which the
/// lines to a manager's subordinates share: each such box is asked once, and every other
/// segment answers as the segment itself does (CZTConnectorSegment::GetLineWidth).
class CChartSegmentWidths
{
public:
    double HalfWidthOf(const CZTConnectorSegment &segment);
    /// Asks for the memory HalfWidthOf will read of `model`'s own box (a model connector
    /// whose own memory was asked for some time before): it is only asked for, nothing is
    /// read of the box.
    static void AskAheadForBox(const CConnectorRef &model);

private:
    const CPosition *m_lastBox = nullptr;
    double m_lastHalf = 0.0;
    std::unordered_map<const CPosition *, double> m_byBox;
};

} // namespace kvx

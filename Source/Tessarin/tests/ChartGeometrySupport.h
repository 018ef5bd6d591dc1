#pragma once

// The whole geometry of a laid-out chart as one list of numbers, for tests that compare a
// chart laid out again after edits with a chart made afresh over the same sub-chart: the
// chart's size and margins, and every node's place, extents, size and connector segments
// (their count and both ends).

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include <vector>

namespace kvx::test::chartgeometry {

/// Every node of `chart` that the walk with `flags` visits, in chart order.
inline std::vector<CZTGroupBox *> nodesOf(CTessarin &chart, int flags)
{
    std::vector<CZTGroupBox *> nodes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        flags, &nodes);
    return nodes;
}

inline std::vector<double> geometry(CTessarin &chart)
{
    std::vector<double> values;
    const CDRect margins = chart.Geometry().GetPageMargins(),
                 inner = chart.Geometry().GetInnerMargins();
    const CDSize viewMargin = chart.Geometry().GetViewMargin();
    values.insert(values.end(),
                  {chart.Geometry().GetSize().cx, chart.Geometry().GetSize().cy, margins.left,
                   margins.top, margins.right, margins.bottom, inner.left, inner.top, inner.right,
                   inner.bottom, viewMargin.cx, viewMargin.cy});
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<double> *>(data);
            const CDPoint at = node->GetPosition();
            const CDRect extents = node->GetExtents();
            out.insert(out.end(), {at.x, at.y, extents.left, extents.top, extents.right,
                                   extents.bottom, double(node->SegmentCount())});
            if (CZTBox *box = node->AsBox())
                out.insert(out.end(), {box->GetAdjustedSize().cx, box->GetAdjustedSize().cy});
            for (int i = 0; i < node->SegmentCount(); ++i) {
                const CZTConnectorSegment *segment = node->SegmentAt(i);
                out.insert(out.end(), {segment->GetStart().x, segment->GetStart().y,
                                       segment->GetEnd().x, segment->GetEnd().y});
            }
        },
        wfHidden, &values);
    return values;
}

} // namespace kvx::test::chartgeometry

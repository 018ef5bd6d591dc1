#pragma once

// The chart-layout tests' helpers: box sizes given by the model's own command, the undo steps
// taken, a chart's boxes and geometry, the rules a laid-out chart breaks, and a layout run again
// as an update asks.

#include "BoxSizesSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::ChartLayoutSupport {

using BoxSizesSupport::giveBoxSizes;

using Shape = COrgGenerator::EShape;
constexpr double tolerance = 1e-6;

inline int undoSteps(CGeneratedChart &org)
{
    XPtr<XIterator> steps;
    return org.project->GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize()) : 0;
}

inline std::vector<CZTGroupBox *> nodesOf(CTessarin &chart)
{
    return chartgeometry::nodesOf(chart, wfHidden);
}

inline bool inside(const CDRect &rect, const CDSize &size)
{
    return rect.left >= -tolerance && rect.top >= -tolerance && rect.right <= size.cx + tolerance &&
           rect.bottom <= size.cy + tolerance;
}

inline bool overlap(const CDRect &a, const CDRect &b)
{
    return a.left < b.right - tolerance && b.left < a.right - tolerance &&
           a.top < b.bottom - tolerance && b.top < a.bottom - tolerance;
}

/// The broken rules of a laid-out chart (at most a few).
inline std::vector<std::string> check(CTessarin &chart)
{
    std::vector<std::string> broken;
    const CDSize size = chart.Geometry().GetSize();
    std::vector<CDRect> shown;
    for (CZTGroupBox *node : nodesOf(chart)) {
        // The root has no box: the stub above the top box starts at the chart's edge and is
        // not drawn.
        if (node != chart.GetRootGroupBox() && node->SegmentCount() > 0 &&
            !inside(node->GetConnector().GetSegmentsRect(true), size)) {
            const CDRect rect = node->GetConnector().GetSegmentsRect(true);
            std::ostringstream text;
            text << "a connector outside the chart: (" << rect.left << "," << rect.top << ","
                 << rect.right << "," << rect.bottom << ") in " << size.cx << " x " << size.cy
                 << ", " << node->SegmentCount() << " segments, box " << (node->AsBox() != nullptr);
            broken.push_back(text.str());
        }
        CZTBox *box = node->AsBox();
        if (!box || !node->IsVisible())
            continue;
        const CDRect rect = box->GetRect(false);
        if (!inside(rect, size)) {
            std::ostringstream text;
            text << "a box outside the chart: (" << rect.left << "," << rect.top << ","
                 << rect.right << "," << rect.bottom << ") in " << size.cx << " x " << size.cy;
            broken.push_back(text.str());
        }
        if (node->GetPositionKind() != zpkCoBox)
            shown.push_back(rect);
    }
    for (std::size_t i = 0; i < shown.size() && broken.size() < 5; ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (overlap(shown[i], shown[j])) {
                broken.push_back("two boxes overlap");
                break;
            }
    return broken;
}

inline std::vector<double> geometry(CTessarin &chart)
{
    std::vector<double> values;
    const CDRect margins = chart.Geometry().GetPageMargins(),
                 inner = chart.Geometry().GetInnerMargins();
    values.insert(values.end(), {chart.Geometry().GetSize().cx, chart.Geometry().GetSize().cy,
                                 margins.left, margins.top, margins.right, margins.bottom,
                                 inner.left, inner.top, inner.right, inner.bottom});
    for (CZTGroupBox *node : nodesOf(chart)) {
        const CDPoint at = node->GetPosition();
        const CDRect extents = node->GetExtents();
        values.insert(values.end(), {at.x, at.y, extents.left, extents.top, extents.right,
                                     extents.bottom, double(node->SegmentCount())});
    }
    return values;
}

/// Lays the chart out again as an update of `scope` asks.
inline void relayout(CTessarin &chart, int scope)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = scope;
    chart.Reconstruct(update);
}

} // namespace kvx::test::ChartLayoutSupport

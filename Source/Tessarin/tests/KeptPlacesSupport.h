// What the tests of charts laid out again after edits compare, beyond the nodes' places, with
// a chart made afresh: every node's child extents and group rectangle as the layout left
// them, and what the chart's hit tests answer through its spatial index at the places the
// fresh chart has its boxes and segments. A node the layout left unmoved, or moved twice, in
// any of its rectangles, and an index whose rectangles are not the boxes' and segments', show
// here.

#pragma once

#include "ChartGeometrySupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace kvx::test::keptplaces {

inline std::vector<CZTGroupBox *> nodesOf(CTessarin &chart)
{
    return chartgeometry::nodesOf(chart, wfHidden);
}

/// Every node's child extents, and the group rectangle of each node with a group border (the
/// others keep one no output reads), node by node, exactly.
inline std::vector<double> nodeOutlines(CTessarin &chart)
{
    std::vector<double> values;
    for (CZTGroupBox *node : nodesOf(chart)) {
        const CDRect child = node->GetChildExtents();
        values.insert(values.end(), {child.left, child.top, child.right, child.bottom});
        if (node->GroupBorder() != 0) {
            const CDRect group = node->GetGroupRect();
            values.insert(values.end(), {group.left, group.top, group.right, group.bottom});
        }
    }
    return values;
}

/// The middle of every box and of every segment of `chart`, node by node.
inline std::vector<CDPoint> hitPoints(CTessarin &chart)
{
    std::vector<CDPoint> points;
    for (CZTGroupBox *node : nodesOf(chart)) {
        if (CZTBox *box = node->AsBox()) {
            const CDRect r = box->GetRect(false);
            points.emplace_back((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        }
        for (int i = 0; i < node->SegmentCount(); ++i)
            if (const CZTConnectorSegment *segment = node->SegmentAt(i))
                points.emplace_back((segment->GetStart().x + segment->GetEnd().x) / 2,
                                    (segment->GetStart().y + segment->GetEnd().y) / 2);
    }
    return points;
}

/// What the chart's hit tests answer through its spatial index at `points`: for each, whether
/// it hit, the hit node's number in the chart's walk and the hit segment's in its node's list
/// (-1: a node itself; -2 both: nothing of the walk's nodes), and the hit type. Charts of one
/// tree number alike.
inline std::vector<int> hitAnswers(CTessarin &chart, const std::vector<CDPoint> &points)
{
    std::map<const CZTElement *, std::pair<int, int>> numbers;
    const std::vector<CZTGroupBox *> nodes = nodesOf(chart);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        numbers[nodes[n]] = {int(n), -1};
        for (int i = 0; i < nodes[n]->SegmentCount(); ++i)
            numbers[nodes[n]->SegmentAt(i)] = {int(n), i};
    }
    chart.SetHitTestIndexEnabled(true);
    std::vector<int> answers;
    for (const CDPoint &point : points) {
        CHitTestInfo info;
        const bool hit = chart.HitTest(point, info, nullptr, nullptr);
        const auto found = numbers.find(info.GetHitElement());
        const std::pair<int, int> number =
            found != numbers.end() ? found->second : std::pair<int, int>{-2, -2};
        answers.insert(answers.end(),
                       {hit ? 1 : 0, number.first, number.second, hit ? info.GetHitType() : 0});
    }
    return answers;
}

/// The child extents and group rectangles of `chart` and of a chart made afresh over
/// `subChart`, and the hit answers of both at the fresh chart's boxes and segments.
struct SPlacesBeside
{
    std::vector<double> outlines;
    std::vector<double> freshOutlines;
    std::vector<int> hits;
    std::vector<int> freshHits;
};

template <typename SubChart> SPlacesBeside placesBeside(CTessarin &chart, SubChart *subChart)
{
    CTessarin fresh(subChart);
    fresh.Init();
    SPlacesBeside beside;
    beside.outlines = nodeOutlines(chart);
    beside.freshOutlines = nodeOutlines(fresh);
    const std::vector<CDPoint> points = hitPoints(fresh);
    beside.hits = hitAnswers(chart, points);
    beside.freshHits = hitAnswers(fresh, points);
    return beside;
}

} // namespace kvx::test::keptplaces

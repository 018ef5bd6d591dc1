#pragma once

// The spatial index a chart answers from compared with one built afresh over the same chart:
// every element at the same rank with the same rectangle to the last bit, the same candidates,
// forward ranks and paint steps, the paint through the index the whole walk's, and the hit
// tests at every box's and segment's middle the plain scans' answers.

#include "HitTestAnswerSupport.h"
#include "Tessarin/HitTest/ChartPaintCull.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kvx::test::hittestfresh {

using hittestanswers::paintOf;
using hittestanswers::pointAnswer;

inline bool sameRect(const CDRect &a, const CDRect &b)
{
    return std::memcmp(&a, &b, sizeof(CDRect)) == 0;
}

/// Compares the index the chart answers from with one built afresh, element by element, and
/// the hit tests at the middle of every box and segment with the plain scans'.
inline void expectAsAFreshIndex(CTessarin &chart, CViewInfo &view, const std::string &what)
{
    CChartSpatialIndex *index = chart.HitTestIndex(&view);
    ASSERT_NE(index, nullptr) << what;
    CChartSpatialIndex fresh;
    fresh.Build(chart, &view);
    index->MakeForwardRanks();
    fresh.MakeForwardRanks();
    using K = CChartSpatialIndex;
    // The candidates as the index answers after the step (a refresh leaves its cells waiting,
    // every rectangle tested), then with its cells laid, as the hit tests have them.
    for (const bool laid : {false, true}) {
        if (laid) {
            index->Ask(K::iaHitTests);
            ASSERT_FALSE(index->CellsWait()) << what;
        }
        const std::string state = what + (laid ? " (cells laid)" : " (as asked)");
        for (const K::EKind kind : {K::ikBoxes, K::ikSegments, K::ikAuxLines}) {
            ASSERT_EQ(index->Count(kind), fresh.Count(kind)) << state << " kind " << kind;
            for (std::uint32_t rank = 0; rank < index->Count(kind); ++rank) {
                ASSERT_TRUE(sameRect(index->RectAt(kind, rank), fresh.RectAt(kind, rank)))
                    << state << " kind " << kind << " rank " << rank;
                std::vector<std::uint32_t> found, freshFound;
                const CDRect &rect = fresh.RectAt(kind, rank);
                index->RectCandidates(kind, rect, found);
                fresh.RectCandidates(kind, rect, freshFound);
                ASSERT_EQ(found, freshFound) << state << " kind " << kind << " rank " << rank;
                const CDPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
                found.clear();
                freshFound.clear();
                index->PointCandidates(kind, middle, 0.01, found);
                fresh.PointCandidates(kind, middle, 0.01, freshFound);
                ASSERT_EQ(found, freshFound) << state << " kind " << kind << " rank " << rank;
                // A rectangle across a quarter of the chart's elements from this one on (many
                // cells, and the grid's edges).
                const CDRect &far =
                    fresh.RectAt(kind, std::uint32_t(std::min<std::size_t>(
                                           rank + fresh.Count(kind) / 4, fresh.Count(kind) - 1)));
                CDRect across(std::min(rect.left, far.left), std::min(rect.top, far.top),
                              std::max(rect.right, far.right), std::max(rect.bottom, far.bottom));
                found.clear();
                freshFound.clear();
                index->RectCandidates(kind, across, found);
                fresh.RectCandidates(kind, across, freshFound);
                ASSERT_EQ(found, freshFound) << state << " kind " << kind << " rank " << rank;
            }
        }
    }
    for (std::uint32_t rank = 0; rank < index->Count(K::ikBoxes); ++rank) {
        ASSERT_EQ(index->BoxAt(rank), fresh.BoxAt(rank)) << what << " box " << rank;
        ASSERT_EQ(index->BoxForwardRank(rank), fresh.BoxForwardRank(rank)) << what;
    }
    for (std::uint32_t rank = 0; rank < index->Count(K::ikSegments); ++rank) {
        ASSERT_EQ(index->SegmentAt(rank), fresh.SegmentAt(rank)) << what << " segment " << rank;
        ASSERT_EQ(index->SegmentOwnerAt(rank), fresh.SegmentOwnerAt(rank)) << what;
        ASSERT_EQ(index->SegmentForwardRank(rank), fresh.SegmentForwardRank(rank)) << what;
    }
    for (std::uint32_t rank = 0; rank < index->Count(K::ikAuxLines); ++rank)
        ASSERT_EQ(index->AuxLineAt(rank), fresh.AuxLineAt(rank)) << what << " aux line " << rank;
    // The paint steps a clip over each quarter of the chart takes.
    CChartPaintCull &cull = index->PaintCull();
    CChartPaintCull &freshCull = fresh.PaintCull();
    ASSERT_EQ(cull.GetRoot(), freshCull.GetRoot()) << what;
    ASSERT_EQ(cull.StepCount(), freshCull.StepCount()) << what;
    CDRect all = fresh.RectAt(K::ikBoxes, 0);
    for (std::uint32_t rank = 1; rank < fresh.Count(K::ikBoxes); ++rank)
        all.UnionRect(fresh.RectAt(K::ikBoxes, rank));
    for (int part = 0; part < 4; ++part) {
        const double left = all.left + all.Width() * part / 4;
        const CDRect clip(left, all.top, left + all.Width() / 4, all.bottom);
        EXPECT_EQ(cull.Select(*index, clip), freshCull.Select(fresh, clip))
            << what << " part " << part;
    }
    // The pixels a paint clipped to the chart draws through the index are the whole walk's.
    const CDRect chartRect = chart.Geometry().GetChartRect(false);
    const QImage culled = paintOf(chart, chartRect, true);
    const QImage whole = paintOf(chart, chartRect, false);
    QImage blank(culled.size(), culled.format());
    blank.fill(Qt::white);
    ASSERT_FALSE(culled == blank) << what << ": nothing was painted";
    EXPECT_TRUE(culled == whole) << what << ": the paint through the index differs";
    // The hit tests at every box's and every segment's middle.
    std::vector<CDPoint> points;
    for (const K::EKind kind : {K::ikBoxes, K::ikSegments})
        for (std::uint32_t rank = 0; rank < fresh.Count(kind); ++rank) {
            const CDRect &rect = fresh.RectAt(kind, rank);
            points.emplace_back((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        }
    for (const CDPoint &point : points) {
        chart.SetHitTestIndexEnabled(false);
        const std::string plain = pointAnswer(chart, point, &view);
        chart.SetHitTestIndexEnabled(true);
        ASSERT_EQ(pointAnswer(chart, point, &view), plain)
            << what << " at (" << point.x << ", " << point.y << ")";
    }
    ASSERT_EQ(chart.HitTestIndex(&view), index) << what;
}

} // namespace kvx::test::hittestfresh

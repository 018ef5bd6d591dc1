// The overlapped and transparent rectangles of aux lines: the cases of the piece test on
// lines laid where a case needs them, and on generated charts with many aux lines the lists
// the chart finds through its spatial index against a plain walk of the whole tree and of the
// lines before each line.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "LaidOutChartSupport.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kvx::test::OverlappedRectsTest {

using Shape = COrgGenerator::EShape;

using laidout::CLaidOutChart;
using laidout::nodesOf;

// ---- The reference: the plain walk ---------------------------------------------------------

struct SPiece
{
    CDPoint a, b;
    double half;
};

bool flat(const CDPoint &p, const CDPoint &q)
{
    return std::abs(p.y - q.y) < 1e-6;
}

CDRect boxOf(const SPiece &p)
{
    CDRect r(std::min(p.a.x, p.b.x), std::min(p.a.y, p.b.y), std::max(p.a.x, p.b.x),
             std::max(p.a.y, p.b.y));
    r.InflateRect(p.half, p.half);
    return r;
}

bool meet(const CDRect &a, const CDRect &b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

CDRect square(const CDPoint &p, double h)
{
    return CDRect(p.x - h, p.y - h, p.x + h, p.y + h);
}

bool pieceTest(const SPiece &a, const SPiece &b, CDRect &common)
{
    const CDRect ba = boxOf(a), bb = boxOf(b);
    const bool hit = flat(a.a, a.b) == flat(b.a, b.b)
                         ? meet(ba, bb)
                         : meet(square(a.a, a.half), bb) || meet(square(a.b, a.half), bb) ||
                               meet(square(b.b, b.half), ba) || meet(square(b.a, b.half), ba);
    if (!hit)
        return false;
    const CDRect c(std::max(ba.left, bb.left), std::max(ba.top, bb.top),
                   std::min(ba.right, bb.right), std::min(ba.bottom, bb.bottom));
    common = c.right > c.left && c.bottom > c.top ? c : CDRect();
    return true;
}

std::vector<SPiece> piecesOf(CZTAuxLine &line)
{
    std::vector<CDPoint> points;
    line.GetPointsForDrawing(points);
    std::vector<SPiece> out;
    if (points.size() < 2)
        return out;
    std::vector<CDPoint> kept{points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        if (flat(kept.back(), points[i]) != flat(points[i], points[i + 1]))
            kept.push_back(points[i]);
    kept.push_back(points.back());
    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        out.push_back({kept[i], kept[i + 1], line.GetLineWidth() / 2});
    return out;
}

std::uint32_t colorOf(CZTAuxLine &line)
{
    CLineStyle style(0);
    line.GetLineStyle(style);
    return style.m_color;
}

struct SFound
{
    CZTAuxLine *line;
    CDRect rect;
    std::uint32_t other;
};

/// Every overlap of every visible line, by the whole-tree walk per line.
std::vector<SFound> plainWalk(CTessarin &chart)
{
    std::vector<SFound> out;
    std::vector<CZTAuxLine *> list(chart.Items().GetAuxLineList().begin(),
                                   chart.Items().GetAuxLineList().end());
    const std::vector<CZTGroupBox *> nodes = nodesOf(chart, wfHidden);
    for (std::size_t i = 0; i < list.size(); ++i) {
        CZTAuxLine &line = *list[i];
        if (!line.IsVisible())
            continue;
        const CDRect near = line.GetDrawRect();
        const std::vector<SPiece> mine = piecesOf(line);
        CDRect common;
        for (CZTGroupBox *node : nodes)
            for (int k = 0; k < node->SegmentCount(); ++k) {
                CZTConnectorSegment *s = node->SegmentAt(k);
                if (!s || !meet(s->GetDrawRect(), near) || s->IsHidden())
                    continue;
                CLineStyle style(0);
                s->GetLineStyle(style);
                const SPiece theirs{s->GetStart(), s->GetEnd(), s->GetLineWidth() / 2};
                for (const SPiece &p : mine)
                    if (pieceTest(p, theirs, common))
                        out.push_back({&line, common, style.m_color});
            }
        for (std::size_t j = 0; j < i; ++j) {
            CZTAuxLine &other = *list[j];
            if (!other.IsVisible() || !meet(other.GetDrawRect(), near))
                continue;
            for (const SPiece &theirs : piecesOf(other))
                for (const SPiece &p : mine)
                    if (pieceTest(p, theirs, common))
                        out.push_back({&line, common, colorOf(other)});
        }
    }
    return out;
}

bool longAndThin(const CDRect &r)
{
    if (r.Width() <= 1.0 / 24 && r.Height() <= 1.0 / 24)
        return false;
    return 3 * r.Height() < r.Width() || 3 * r.Width() < r.Height();
}

bool sameRect(const CDRect &a, const CDRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// ---- Generated charts: the index against the walk ------------------------------------------

struct CCase
{
    int size;
    Shape shape;
    int lines;
};

class OverlappedRects : public ::testing::TestWithParam<CCase>
{};

TEST_P(OverlappedRects, TheIndexFindsWhatThePlainWalkFinds)
{
    const CCase c = GetParam();
    CLaidOutChart laid(c.size, c.shape, std::uint32_t(c.size * 3 + 1));
    ASSERT_TRUE(laid.org.built);
    ASSERT_GE(laid.boxes.size(), 8u);
    CTessarin &chart = laid.chart;
    std::mt19937 random(std::uint32_t(c.size));
    std::uniform_int_distribution<std::size_t> pick(0, laid.boxes.size() - 1);
    // Routed lines between boxes (some pairs twice, so that lines run on each other), and
    // lines laid along reporting-line segments.
    std::vector<CZTConnectorSegment *> segments;
    for (CZTGroupBox *node : nodesOf(chart, wfHidden))
        for (int k = 0; k < node->SegmentCount(); ++k)
            if (CZTConnectorSegment *s = node->SegmentAt(k))
                segments.push_back(s);
    ASSERT_FALSE(segments.empty());
    std::uniform_int_distribution<std::size_t> pickSegment(0, segments.size() - 1);
    for (int i = 0; i < c.lines; ++i) {
        if (i % 3 == 2) {
            CZTConnectorSegment *s = segments[pickSegment(random)];
            const CDPoint a = s->GetStart(), b = s->GetEnd();
            ASSERT_NE(laid.addLineAlong({a, CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2), b,
                                         CDPoint(b.x + 0.3, b.y)}),
                      nullptr);
        } else {
            CZTBox *from = laid.boxes[pick(random)], *to = laid.boxes[pick(random)];
            if (from == to)
                continue;
            ASSERT_NE(laid.addLine(from, to), nullptr);
            if (i % 4 == 0) {
                ASSERT_NE(laid.addLine(from, to), nullptr);
            }
        }
    }
    const std::vector<SFound> walk = plainWalk(chart);

    chart.LineOverlaps().GetOverlappedRects();
    const std::vector<COverlappedRect> &found = chart.LineOverlaps().GetOverlappedRectList();
    std::vector<SFound> expected;
    for (const SFound &f : walk)
        if (longAndThin(f.rect))
            expected.push_back(f);
    ASSERT_FALSE(expected.empty()) << "the chart has no overlaps to compare";
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_TRUE(sameRect(found[i].rect, expected[i].rect)) << i;
        EXPECT_EQ(found[i].otherColor, expected[i].other) << i;
        EXPECT_EQ(found[i].lineColor, colorOf(*expected[i].line)) << i;
    }
    EXPECT_TRUE(chart.LineOverlaps().HasOverlappedRects());

    chart.LineOverlaps().GetAuxLinesTransparentRects();
    std::size_t at = 0;
    for (CZTAuxLine *line : chart.Items().GetAuxLineList()) {
        std::vector<CDRect> mine;
        while (at < walk.size() && walk[at].line == line)
            mine.push_back(walk[at++].rect);
        const std::vector<CDRect> &rects = line->GetTransparentRects();
        ASSERT_EQ(rects.size(), mine.size());
        for (std::size_t k = 0; k < rects.size(); ++k)
            EXPECT_TRUE(sameRect(rects[k], mine[k]));
    }
    EXPECT_EQ(at, walk.size());
    EXPECT_TRUE(chart.LineOverlaps().HasTransparentRects());
}

INSTANTIATE_TEST_SUITE_P(Charts, OverlappedRects,
                         ::testing::Values(CCase{60, Shape::Organisation, 40},
                                           CCase{150, Shape::Flat, 60},
                                           CCase{120, Shape::Chain, 45},
                                           CCase{300, Shape::Organisation, 90}));

// ---- The cases of the piece test -----------------------------------------------------------

class OverlapCases : public ::testing::Test
{
protected:
    CLaidOutChart laid{40, Shape::Organisation, 11};
};

TEST_F(OverlapCases, TwoLinesOnOneYSharingTwoInchesGiveOneLongThinRect)
{
    ASSERT_TRUE(laid.org.built);
    CZTAuxLine *first = laid.addLineAlong({{0, 40}, {3, 40}});
    CZTAuxLine *second = laid.addLineAlong({{1, 40}, {5, 40}});
    ASSERT_TRUE(first && second && first->IsVisible() && second->IsVisible());
    const double h1 = first->GetLineWidth() / 2, h2 = second->GetLineWidth() / 2;
    laid.chart.LineOverlaps().GetOverlappedRects();
    const auto &rects = laid.chart.LineOverlaps().GetOverlappedRectList();
    ASSERT_EQ(rects.size(), 1u); // the second against the first, never the other way round
    EXPECT_NEAR(rects[0].rect.left, 1 - h2, 1e-9);
    EXPECT_NEAR(rects[0].rect.right, 3 + h1, 1e-9);
    EXPECT_NEAR(rects[0].rect.Height(), 2 * std::min(h1, h2), 1e-9);
    EXPECT_NEAR(rects[0].rect.Width(), 2.0 + h1 + h2, 1e-9);
    EXPECT_EQ(rects[0].lineColor, colorOf(*second));
    EXPECT_EQ(rects[0].otherColor, colorOf(*first));
    laid.chart.LineOverlaps().GetAuxLinesTransparentRects();
    EXPECT_TRUE(first->GetTransparentRects().empty());
    EXPECT_EQ(second->GetTransparentRects().size(), 1u);
}

TEST_F(OverlapCases, LinesCrossingInTheirMiddlesGiveNothing)
{
    ASSERT_TRUE(laid.org.built);
    laid.addLineAlong({{0, 41}, {4, 41}});
    laid.addLineAlong({{2, 39}, {2, 43}});
    laid.chart.LineOverlaps().GetOverlappedRects();
    EXPECT_FALSE(laid.chart.LineOverlaps().HasOverlappedRects());
    laid.chart.LineOverlaps().GetAuxLinesTransparentRects();
    EXPECT_FALSE(laid.chart.LineOverlaps().HasTransparentRects());
}

TEST_F(OverlapCases, ALineEndingOnAVerticalReportingLineIsOnlyTransparent)
{
    ASSERT_TRUE(laid.org.built);
    CZTConnectorSegment *vertical = nullptr;
    for (CZTGroupBox *node : nodesOf(laid.chart, wfHidden))
        for (int k = 0; k < node->SegmentCount() && !vertical; ++k) {
            CZTConnectorSegment *s = node->SegmentAt(k);
            if (s && !s->IsHidden() && s->GetStart().x == s->GetEnd().x &&
                std::abs(s->GetStart().y - s->GetEnd().y) > 0.2)
                vertical = s;
        }
    ASSERT_NE(vertical, nullptr);
    const double x = vertical->GetStart().x;
    const double y = (vertical->GetStart().y + vertical->GetEnd().y) / 2;
    CZTAuxLine *line = laid.addLineAlong({{x - 2, y}, {x, y}});
    ASSERT_NE(line, nullptr);
    laid.chart.LineOverlaps().GetOverlappedRects();
    EXPECT_FALSE(laid.chart.LineOverlaps().HasOverlappedRects());
    laid.chart.LineOverlaps().GetAuxLinesTransparentRects();
    ASSERT_EQ(line->GetTransparentRects().size(), 1u);
    const CDRect r = line->GetTransparentRects().front();
    EXPECT_NEAR(r.Height(), line->GetLineWidth(), 1e-9);
    EXPECT_NEAR(r.Width(), line->GetLineWidth() / 2 + vertical->GetLineWidth() / 2, 1e-9);
}

TEST_F(OverlapCases, AnInvisibleLineIsNeverTestedAndKeepsItsRects)
{
    ASSERT_TRUE(laid.org.built);
    CZTAuxLine *shown = laid.addLineAlong({{0, 45}, {3, 45}});
    CZTAuxLine *unbound = laid.addLineAlong({{0, 45}, {3, 45}}, false);
    ASSERT_TRUE(shown && unbound && shown->IsVisible() && !unbound->IsVisible());
    unbound->GetTransparentRects().push_back(CDRect(1, 2, 3, 4));
    laid.chart.LineOverlaps().GetOverlappedRects();
    EXPECT_FALSE(laid.chart.LineOverlaps().HasOverlappedRects());
    laid.chart.LineOverlaps().GetAuxLinesTransparentRects();
    EXPECT_FALSE(laid.chart.LineOverlaps().HasTransparentRects());
    ASSERT_EQ(unbound->GetTransparentRects().size(), 1u);
    EXPECT_TRUE(sameRect(unbound->GetTransparentRects().front(), CDRect(1, 2, 3, 4)));
}

TEST_F(OverlapCases, AChartWithoutAuxLinesEndsWithAnEmptyList)
{
    ASSERT_TRUE(laid.org.built);
    laid.addLineAlong({{0, 50}, {3, 50}});
    laid.addLineAlong({{0, 50}, {3, 50}});
    laid.chart.LineOverlaps().GetOverlappedRects();
    ASSERT_TRUE(laid.chart.LineOverlaps().HasOverlappedRects());
    laid.chart.Items().GetAuxLineList().Clear();
    laid.chart.LineOverlaps().GetOverlappedRects();
    EXPECT_FALSE(laid.chart.LineOverlaps().HasOverlappedRects());
}

TEST_F(OverlapCases, EachLayoutFindsTheOverlapsAnew)
{
    // Two lines laid on each other overlap; the layout routes them afresh between their boxes
    // and finds the overlaps on the new routes, as the plain walk does.
    ASSERT_TRUE(laid.org.built);
    laid.addLineAlong({{0, 60}, {3, 60}});
    laid.addLineAlong({{0, 60}, {3, 60}});
    laid.chart.LineOverlaps().GetOverlappedRects();
    ASSERT_TRUE(laid.chart.LineOverlaps().HasOverlappedRects());
    std::vector<CDRect> before;
    for (const COverlappedRect &found : laid.chart.LineOverlaps().GetOverlappedRectList())
        before.push_back(found.rect);
    {
        // The layout measures the boxes by their least size in the model.
        CDoingScope step(laid.org.project.Get());
        for (CPosition *position : laid.org.generator->Boxes()) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(2, 1);
            position->SetProp(&layout);
        }
    }
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = 0x3F;
    laid.chart.Reconstruct(update);
    ASSERT_EQ(laid.chart.Items().GetAuxLineList().GetCount(), 2);
    std::size_t expected = 0;
    for (const SFound &f : plainWalk(laid.chart))
        expected += longAndThin(f.rect) ? 1 : 0;
    EXPECT_EQ(laid.chart.LineOverlaps().GetOverlappedRectList().size(), expected);
    std::vector<CDRect> after;
    for (const COverlappedRect &found : laid.chart.LineOverlaps().GetOverlappedRectList())
        after.push_back(found.rect);
    EXPECT_NE(after, before) << "the new routes lie elsewhere";
}

} // namespace kvx::test::OverlappedRectsTest
